#pragma once
// A text widget: a string with a font, size and colour, optionally inside a fixed text area.
// The layout's own text shows until code changes it.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    virtual void setString(const std::string& text) { text_ = text; }
    virtual const std::string& getString() const { return text_; }
    virtual void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    virtual void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    virtual void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // A fixed area: width to wrap at (0 = no wrapping), height (0 = free).
    virtual void setTextAreaSize(const Size& size) { areaSize_ = size; }
    const Size& getTextAreaSize() const { return areaSize_; }

    // One "text" entry with the string.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Text() = default;

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 0.0f;
    Color4B textColor_ = Color4B::white();
    Size areaSize_;
};

}  // namespace ui
}  // namespace engine
