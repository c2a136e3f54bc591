/*
 * Edits one line of UTF-8 text that the shared input method feeds in while the field is attached
 * to it. Typed text and deletions arrive as calls from the input method, change the text, refit
 * the field and then raise an event, so a listener sees the finished state. Opening starts here,
 * but closing ends in the input method's call back, which is where the attached flag is cleared.
 * Listeners may release the field, so code that goes on after an event holds a reference to it.
 */
#include "platform/engine/ui/TextField.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/TextLayout.h"

namespace engine {
namespace ui {
namespace {

bool isContinuation(unsigned char byte) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx: 0xA9 & 0xC0 is
    // 0x80, while a first byte such as 0xC3 gives 0xC0.
    return (byte & 0xC0u) == 0x80u;
}

size_t codePoints(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char byte : utf8) n += isContinuation(byte) ? 0 : 1;
    return n;
}

// The first `count` code points.
std::string firstCodePoints(const std::string& utf8, size_t count) {
    // Cuts just before the first byte of the character after the last one wanted, so no character
    // is split. For "aéb" (4 bytes) and a count of 2, the "b" at index 3 is reached with two seen,
    // and the first 3 bytes are returned. A count of 0 gives an empty string.
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (seen == count) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

float lineWidth(const std::string& utf8, float fontSize) {
    TextLayout::Options options;
    options.fontSize = fontSize;
    return TextLayout::layOut(utf8, options).size().width;
}

}  // namespace

const Color4B TextField::kDefaultPlaceHolderColor = Color4B(127, 127, 127, 255);

TextField* TextField::create() {
    auto* f = new TextField();
    return finishCreate(f, f->init());
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* f = create();
    if (f) {
        f->setFontName(fontName);
        f->setFontSize(fontSize);
        f->setPlaceHolder(placeholder);
    }
    return f;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    fit();
    return true;
}

TextField::~TextField() {
    // The input method was handed this pointer by attach and must not use it after the field is
    // gone.
    InputMethod::shared().forget(this);
}

void TextField::setString(const std::string& text) {
    text_ = maxLength_ > 0 ? firstCodePoints(text, static_cast<size_t>(maxLength_)) : text;
    fit();
}

size_t TextField::getStringLength() const {
    return codePoints(text_);
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    fit();
}

void TextField::setFontName(const std::string& font) {
    font_ = font;
    // Empty for a system font, in which case draw passes the name itself. The field is not
    // refitted, as the width is laid out from the font size alone.
    fontPath_ =
        Label::isFontFileName(font) ? FileUtils::getInstance()->fullPathForFilename(font) : std::string();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    fit();
}

void TextField::setMaxLength(int length) {
    // A negative length means no limit. Setting the text to itself then applies the new limit;
    // setString builds the new string before it assigns, so the shared argument does no harm.
    maxLength_ = length < 0 ? 0 : length;
    setString(text_);
}

void TextField::setContentSize(const Size& size) {
    followText_ = false;
    Widget::setContentSize(size);
}

void TextField::ignoreContentAdaptWithSize(bool ignore) {
    followText_ = ignore;
    fit();
}

void TextField::fit() {
    if (!followText_) return;
    const std::string& shown = shownText();
    // With nothing to show, not even a placeholder, the height is 0 too. The base version is
    // called because the override would end the following.
    Widget::setContentSize(Size(lineWidth(shown, fontSize_), shown.empty() ? 0.0f : fontSize_));
}

bool TextField::attachWithIME() {
    if (attached_) return true;
    RefGuard keep(this);
    if (!InputMethod::shared().attach(this)) return false;
    // Set before the event, so a listener that calls detachWithIME really closes the keyboard and
    // one that attaches again returns at once.
    attached_ = true;
    raise(TextFieldEventType::AttachWithIME);
    return true;
}

void TextField::detachWithIME() {
    // The input method calls back didDetachWithIME.
    if (attached_) InputMethod::shared().detach(this);
}

void TextField::didDetachWithIME() {
    if (!attached_) return;
    // Cleared before the event, so that a listener may attach the field again without its new
    // state being overwritten.
    attached_ = false;
    raise(TextFieldEventType::DetachWithIME);
}

void TextField::insertText(const std::string& utf8) {
    RefGuard keep(this);
    const size_t newline = utf8.find('\n');
    // Text after the first line break is dropped; without a break the whole string is taken. With
    // a limit of 5 and "abc" in the field, typing "defg" and a break leaves room for 2: "de" is
    // added, InsertText is raised, and the keyboard closes. A full field takes nothing and raises
    // no InsertText, but a break still closes it.
    std::string typed = utf8.substr(0, newline);
    if (maxLength_ > 0) {
        const size_t length = codePoints(text_);
        const size_t room = length < static_cast<size_t>(maxLength_) ? maxLength_ - length : 0;
        typed = firstCodePoints(typed, room);
    }
    if (!typed.empty()) {
        text_ += typed;
        fit();
        raise(TextFieldEventType::InsertText);
    }
    if (newline != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Steps back from the last byte to the first byte of its character: in "aé" (3 bytes) from
    // index 2 to 1, leaving "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text_[cut]))) --cut;
    text_.erase(cut);
    fit();
    raise(TextFieldEventType::DeleteBackward);
}

void TextField::raise(TextFieldEventType type) {
    if (!callback_) return;
    RefGuard keep(this);
    // A copy: the callback may replace itself.
    const TextFieldCallback callback = callback_;
    callback(this, type);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    RefGuard keep(this);
    // Read before the base class handles the touch, since that may end the highlight.
    const bool pressed = isHighlighted() && isEnabled();
    Widget::onTouchEnded(touch, event);
    if (pressed) attachWithIME();
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kTextField("textField");
    DrawEntry& e = newDrawEntry(renderer, kTextField, transform);
    e.text = shownText();
    e.font = fontPath_.empty() ? font_ : fontPath_;
    e.fontSize = fontSize_;
    e.textColor = text_.empty() ? placeholderColor_ : textColor_;
    renderer.keepEntry();
    if (!isCursorShown()) return;
    static const SharedText kTextCursor("textCursor");
    DrawEntry& cursor = newDrawEntry(renderer, kTextCursor, transform);
    const float x = text_.empty() ? 0.0f : lineWidth(text_, fontSize_);
    // Centres the cursor's height in the box: 40 high with a font size of 20 puts it at 10. When
    // the field follows its text the two heights are equal and the offset is 0.
    cursor.transform = transform * Mat4::translation(x, (getContentSize().height - fontSize_) / 2);
    cursor.contentSize = Size(2, fontSize_);
    cursor.textColor = textColor_;
    renderer.keepEntry();
}

Widget* TextField::createCloneInstance() const {
    return TextField::create();
}

// The listener and the keyboard attachment stay with the source. The text needs no cutting, as it
// already met the limit copied with it.
void TextField::copyProperties(const Widget* source) {
    const auto* f = dynamic_cast<const TextField*>(source);
    if (f) {
        font_ = f->font_;
        fontPath_ = f->fontPath_;
        fontSize_ = f->fontSize_;
        maxLength_ = f->maxLength_;
        text_ = f->text_;
        placeholder_ = f->placeholder_;
        textColor_ = f->textColor_;
        placeholderColor_ = f->placeholderColor_;
        cursorEnabled_ = f->cursorEnabled_;
        fit();
    }
    Widget::copyProperties(source);
    if (f) ignoreContentAdaptWithSize(f->followText_);
}

}  // namespace ui
}  // namespace engine
