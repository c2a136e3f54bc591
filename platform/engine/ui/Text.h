#pragma once
// A text widget built on a label (its child, centred in it): the string, font, size and
// colour, optionally inside a fixed text area that wraps the lines (width) and fixes the
// height (0 = free). The layout's own text shows until code changes it.
//
// Size: the widget follows its label's laid-out size, so a text area of (550, 0) gives a
// widget 550 wide and as high as its wrapped lines. A content size set by hand (or by a
// layout) is kept instead, with the label centred in it, until ignoreContentAdaptWithSize
// (true) makes the widget follow its label again.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class Text : public Widget {
public:
    static Text* create();
    // A font name ending in ".ttf" or ".otf" (any case) is a font file, else a system font.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const;
    virtual void setFontName(const std::string& font);
    const std::string& getFontName() const;
    virtual void setFontSize(float size);
    float getFontSize() const;
    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    virtual void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    virtual void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    virtual void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    // The label's outline (the glyphs' edge colour and width).
    virtual void enableOutline(const Color4B& color, int width = 1);
    virtual void disableOutline();
    // Mirrors the label's drawing.
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    // The label's laid-out letters (spaces count, line breaks do not); null past the last.
    size_t getStringLength() const;
    const TextLayout::Letter* getLetter(size_t index) const;

    void setContentSize(const Size& size) override;
    // True: the widget's size follows the label (the default).
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return followLabel_; }

    // The label that shows the text.
    Label* getVirtualRenderer() const { return label_; }

    // The text draws through its label; the widget itself adds no entry.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override {}

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;
    bool isInternalChild(const Node* child) const override;

private:
    // After every change of the label: take its size or centre it.
    void fitLabel();

    Label* label_ = nullptr;
    bool followLabel_ = true;
};

}  // namespace ui
}  // namespace engine
