#pragma once
// A one-line text input: its text, the placeholder shown while it is empty, font and
// length limit. Typing and the input method come with the screens that take text.
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextField : public Widget {
public:
    static TextField* create();
    // Touches on.
    bool init() override;

    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    // 0 = no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }

    // One "textField" entry with the text, or the placeholder while the text is empty.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TextField() = default;

private:
    std::string text_;
    std::string placeholder_;
    std::string font_;
    float fontSize_ = 0.0f;
    int maxLength_ = 0;
};

}  // namespace ui
}  // namespace engine
