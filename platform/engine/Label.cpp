/*
 * Keeps a text with its font, area and look, and copies them into a draw entry on each draw.
 * Setters for the text, size, area and alignment store the value and end in updateLayout, which
 * lays out again only when its inputs differ from the last ones. Font, outline and mirroring take
 * no part in the layout, so their setters just store and the next draw picks the values up.
 */
#include "platform/engine/Label.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

const char* const Label::kDefaultSystemFont = "system";

Label* Label::create() {
    auto* label = new Label();
    return finishCreate(label, label->init());
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = create();
    label->setSystemFontName(fontName);
    // Fields are written directly so that the single setString at the end lays out once for all of
    // them.
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label =
        createWithSystemFont(text, kDefaultSystemFont, fontSize, dimensions, hAlignment, vAlignment);
    label->setTTFFontFile(fontFile);
    return label;
}

bool Label::isFontFileName(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto endsWith = [&lower](const char* suffix) {
        const std::string s(suffix);
        // The strict comparison keeps the subtraction from wrapping and refuses a bare suffix:
        // "A.TTF" passes (5 > 4), ".ttf" does not.
        return lower.size() > s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

void Label::setFontName(const std::string& fontName) {
    if (isFontFileName(fontName)) {
        setTTFFontFile(fontName);
    } else {
        setSystemFontName(fontName);
    }
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateLayout();
    return true;
}

const SharedText& Label::defaultFontName() {
    // Built on the first call, so a label made during static initialisation finds it ready.
    static const SharedText name(kDefaultSystemFont);
    return name;
}

void Label::setString(const std::string& text) {
    // The layout runs even for an equal text, because createWithSystemFont relies on this call to
    // apply the fields it set before.
    if (text_ != text) text_ = text;
    updateLayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName.empty()) {
        fontName_ = defaultFontName();
    } else if (fontName_ != fontName) {
        fontName_ = fontName;
    }
    // An empty path is what marks a system font, for isSystemFont and for draw.
    fontPath_.clear();
}

void Label::setTTFFontFile(const std::string& fontFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        log("Label: font file \"%s\" not found, the system font is used", fontFile.c_str());
    }
    if (fontName_ != fontFile) fontName_ = fontFile;
    // A failed lookup stores the empty path too, which drops the path of an earlier font file.
    if (fontPath_ != path) fontPath_ = path;
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    updateLayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    // Stored directly, so the layout runs once, in setVerticalAlignment; an override of
    // setHorizontalAlignment is not called.
    hAlignment_ = h;
    setVerticalAlignment(v);
}

void Label::enableOutline(const Color4B& color, int width) {
    outline_ = true;
    outlineColor_ = color;
    outlineSize_ = width;
}

void Label::disableOutline() {
    outline_ = false;
    outlineSize_ = 0;
}

const Label::Letter* Label::getLetter(size_t index) const {
    // The pointer leads into layout_, so it must not be kept across a change that lays the text
    // out again.
    return index < layout_.letters().size() ? &layout_.letters()[index] : nullptr;
}

void Label::updateLayout() {
    TextLayout::Options options;
    options.fontSize = fontSize_;
    options.areaWidth = dimensions_.width;
    options.areaHeight = dimensions_.height;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    // A setter that changed nothing the layout depends on keeps the letters laid out before.
    const bool same =
        laidOut_ && laidOutText_ == text_ && laidOutFor_.fontSize == options.fontSize &&
        laidOutFor_.areaWidth == options.areaWidth && laidOutFor_.areaHeight == options.areaHeight &&
        laidOutFor_.hAlignment == options.hAlignment && laidOutFor_.vAlignment == options.vAlignment;
    // laidOut_ forces the first layout even if the inputs equal the record's defaults. An option
    // added above must join the comparison, or changing it alone would keep the old letters.
    if (!same) {
        layout_ = TextLayout::layOut(text_, options);
        laidOut_ = true;
        laidOutText_ = text_;
        laidOutFor_ = options;
    }
    // Runs for a kept layout as well, so a content size set from elsewhere lasts only until the
    // next updateLayout.
    setContentSize(layout_.size());
}

namespace {
// The kind of the entries drawn here, made once at start-up (no guard checked each draw).
const SharedText kKindDrawn("label");
}  // namespace

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry& e = newDrawEntry(renderer, kKindDrawn, transform);
    e.textArea = dimensions_;
    e.hAlignment = hAlignment_;
    e.vAlignment = vAlignment_;
    e.text = text_;
    e.font = fontPath_.empty() ? fontName_ : fontPath_;
    e.fontSize = fontSize_;
    // disableOutline leaves outlineColor_ as it was, so the flag decides here and a disabled
    // outline records the default colour and width 0.
    e.outlineColor = outline_ ? outlineColor_ : Color4B();
    e.outlineWidth = outline_ ? outlineSize_ : 0;
    e.flippedX = flippedX_;
    e.flippedY = flippedY_;
    e.textColor = textColor_;
    renderer.keepEntry();
}

}  // namespace engine
