#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Label.h"

namespace engine {
namespace ui {
namespace {

bool isFontFile(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto endsWith = [&lower](const char* suffix) {
        const std::string s(suffix);
        return lower.size() > s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

}  // namespace

Text* Text::create() {
    auto* t = new Text();
    return finishCreate(t, t->init());
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (t) {
        t->setFontName(fontName);
        t->setFontSize(fontSize);
        t->setString(text);
    }
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    // Owned as a child.
    Node::addChild(label_);
    fitLabel();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitLabel();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& font) {
    if (isFontFile(font)) {
        label_->setTTFFontFile(font);
    } else {
        label_->setSystemFontName(font);
    }
    fitLabel();
}

const std::string& Text::getFontName() const {
    return label_->getFontName();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitLabel();
}

float Text::getFontSize() const {
    return label_->getFontSize();
}

void Text::setTextColor(const Color4B& color) {
    label_->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return label_->getTextColor();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fitLabel();
}

const Size& Text::getTextAreaSize() const {
    return label_->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
    fitLabel();
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}

void Text::setContentSize(const Size& size) {
    followLabel_ = false;
    Widget::setContentSize(size);
    fitLabel();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    followLabel_ = ignore;
    fitLabel();
}

void Text::fitLabel() {
    if (!label_) return;
    if (followLabel_) Widget::setContentSize(label_->getContentSize());
    const Size& size = getContentSize();
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace ui
}  // namespace engine
