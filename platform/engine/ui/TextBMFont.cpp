/*
 * Lays out and draws a string at the line height read from a bitmap font's description. Choosing a
 * font goes through a table shared by all the texts, which reads a file only when the name is not
 * yet known or the file utilities report a change. The line height then acts as the font size of
 * the layout, and the layout's size becomes the widget's while it follows its text. Drawing
 * records the string and font names and does no layout of its own.
 */
#include "platform/engine/ui/TextBMFont.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace engine {
namespace ui {
namespace {

// The fonts that were logged, the parsed fonts by name and the reads, kept until a reset.
struct Fonts {
    // Kept apart from the fonts, so a file that is read again after a change is not logged again.
    std::set<std::string> reported;
    std::map<std::string, std::shared_ptr<const TextBMFont::Font>> byName;
    // The file utilities' count for which byName holds; a different count empties the map.
    uint64_t changeCount = 0;
    uint64_t reads = 0;
};

Fonts& fonts() {
    static Fonts* fonts = [] {
        auto* f = new Fonts();
        // The reset assigns into the same object, so the pointer stays good. It is never deleted,
        // which keeps it usable while the program shuts down.
        Runtime::onReset([f] { *f = Fonts(); });
        return f;
    }();
    return *fonts;
}

// The "lineHeight=" of the "common" line, or 0.
float readLineHeight(const std::string& description) {
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 7, "common ") != 0) continue;
        const size_t at = line.find(" lineHeight=");
        if (at == std::string::npos) return 0.0f;
        // The search text is 12 characters long, its leading space included. In "common
        // lineHeight=32 base=26" it is found at 6, so the number is read from 18 and ends at the
        // next space, giving 32.
        const float value = std::strtof(line.c_str() + at + 12, nullptr);
        // Zero, negative, not-a-number and values from 10000 up all count as no line height.
        return value > 0 && value < 10000 ? value : 0.0f;
    }
    return 0.0f;
}

// The parsed font of the name: the shared one, or read now when the file utilities changed.
std::shared_ptr<const TextBMFont::Font> fontNamed(const std::string& name) {
    Fonts& all = fonts();
    FileUtils* files = FileUtils::getInstance();
    if (all.changeCount != files->getChangeCount()) {
        // Only the table lets go of the fonts: texts that hold one keep it until their font is set
        // again.
        all.byName.clear();
        all.changeCount = files->getChangeCount();
    }
    auto known = all.byName.find(name);
    if (known != all.byName.end()) return known->second;
    auto font = std::make_shared<TextBMFont::Font>();
    font->name = SharedText(name);
    font->path = SharedText(files->fullPathForFilename(name));
    // A font that was not found is stored as well, with an empty path and height 0, so the lookup
    // is not repeated for each text until the files change.
    if (!font->path.empty()) {
        ++all.reads;
        font->lineHeight = readLineHeight(files->getStringFromFile(font->path));
    }
    all.byName.emplace(name, font);
    return font;
}

}  // namespace

uint64_t TextBMFont::fontFileReads() {
    return fonts().reads;
}

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    return finishCreate(t, t->init());
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* t = create();
    if (t) {
        t->setFntFile(fontFile);
        t->setString(text);
    }
    return t;
}

void TextBMFont::setFntFile(const std::string& path) {
    font_ = path.empty() ? nullptr : fontNamed(path);
    if (!font_) {
        fontFile_.clear();
        fontPath_.clear();
    } else {
        fontFile_ = font_->name;
        fontPath_ = font_->path;
    }
    lineHeight_ = font_ ? font_->lineHeight : 0.0f;
    if (lineHeight_ <= 0) {
        lineHeight_ = kDefaultLineHeight;
        if (!path.empty() && fonts().reported.insert(path).second) {
            log("TextBMFont: font \"%s\" %s; a line height of %g is used", path.c_str(),
                fontPath_.empty() ? "not found" : "gives no line height", kDefaultLineHeight);
        }
    }
    layOut();
}

void TextBMFont::setString(const std::string& text) {
    // An equal string leaves text_ as it is, still shared with entries drawn earlier, but the
    // layout and size are renewed all the same.
    if (text_ != text) text_ = text;
    layOut();
}

void TextBMFont::layOut() {
    TextLayout::Options options;
    options.fontSize = lineHeight_;
    layout_ = TextLayout::layOut(text_, options);
    // The base version, because the override would end the following.
    if (followText_) Widget::setContentSize(layout_.size());
}

void TextBMFont::setContentSize(const Size& size) {
    followText_ = false;
    Widget::setContentSize(size);
}

void TextBMFont::ignoreContentAdaptWithSize(bool ignore) {
    followText_ = ignore;
    layOut();
}

void TextBMFont::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kTextBMFont("textBMFont");
    DrawEntry& e = newDrawEntry(renderer, kTextBMFont, transform);
    e.text = text_;
    e.texture = fontFile_;
    e.font = fontPath_.empty() ? fontFile_ : fontPath_;
    e.fontSize = lineHeight_;
    e.flippedX = isFlippedX();
    e.flippedY = isFlippedY();
    renderer.keepEntry();
}

Widget* TextBMFont::createCloneInstance() const {
    return TextBMFont::create();
}

// Takes over the source's shared font without looking it up or reading it again. The following is
// restored last, because a content size copied by the base class switches it off.
void TextBMFont::copyProperties(const Widget* source) {
    const auto* t = dynamic_cast<const TextBMFont*>(source);
    if (t) {
        fontFile_ = t->fontFile_;
        font_ = t->font_;
        fontPath_ = t->fontPath_;
        lineHeight_ = t->lineHeight_;
        text_ = t->text_;
        layOut();
    }
    Widget::copyProperties(source);
    if (t) ignoreContentAdaptWithSize(t->followText_);
}

}  // namespace ui
}  // namespace engine
