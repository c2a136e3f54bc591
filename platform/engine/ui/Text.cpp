/*
 * Shows a string through a child label that holds the text settings itself: the setters pass
 * values on to it and the getters read them back from it. Changes of string, font, text area or
 * alignment end in fitLabel, which takes over the label's size or keeps the widget's own, then
 * centres the label. Colour, outline and flip changes skip that step. The label exists only once
 * init has made it, so the text setters must come after init.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/Label.h"

namespace engine {
namespace ui {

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
    label_->setFontName(font);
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

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
    fitLabel();
}

TextVAlignment Text::getTextVerticalAlignment() const {
    return label_->getVerticalAlignment();
}

void Text::enableOutline(const Color4B& color, int width) {
    label_->enableOutline(color, width);
}

void Text::disableOutline() {
    label_->disableOutline();
}

void Text::setFlippedX(bool flipped) {
    Widget::setFlippedX(flipped);
    label_->setFlippedX(flipped);
}

void Text::setFlippedY(bool flipped) {
    Widget::setFlippedY(flipped);
    label_->setFlippedY(flipped);
}

size_t Text::getStringLength() const {
    return label_->getStringLength();
}

const TextLayout::Letter* Text::getLetter(size_t index) const {
    return label_->getLetter(index);
}

// A size given from outside ends the following first; otherwise fitLabel would put the label's
// size straight back. With it off, fitLabel only centres the label in the new box.
void Text::setContentSize(const Size& size) {
    followLabel_ = false;
    Widget::setContentSize(size);
    fitLabel();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    followLabel_ = ignore;
    fitLabel();
}

bool Text::isInternalChild(const Node* child) const {
    return child == label_;
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

// Writes to the label directly, so the widget is not fitted after each value; the one fit that
// counts comes at the end, once the base class has copied its part.
void Text::copyProperties(const Widget* source) {
    const auto* text = dynamic_cast<const Text*>(source);
    if (text) {
        const Label* from = text->label_;
        label_->setFontName(from->getFontName());
        label_->setFontSize(from->getFontSize());
        label_->setDimensions(from->getDimensions().width, from->getDimensions().height);
        label_->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
        label_->setTextColor(from->getTextColor());
        if (from->isOutlineEnabled()) label_->enableOutline(from->getOutlineColor(), from->getOutlineSize());
        label_->setString(from->getString());
    }
    Widget::copyProperties(source);
    // The copied content size turned the following off; take the source's choice.
    if (text) ignoreContentAdaptWithSize(text->followLabel_);
}

void Text::fitLabel() {
    // A content size may be set before init has made the label.
    if (!label_) return;
    // Calls the base version, since this class's own setContentSize would turn the following off
    // and call back here. With a label of 550 by 60 the widget becomes 550 by 60 and the label
    // goes to (275, 30).
    if (followLabel_) Widget::setContentSize(label_->getContentSize());
    const Size& size = getContentSize();
    label_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace ui
}  // namespace engine
