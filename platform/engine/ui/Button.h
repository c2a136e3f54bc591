#pragma once
// A push button: pictures for the normal, pressed and disabled states, a title, and the
// press-cancel rule that keeps a drag from counting as a press.
//
// Press-cancel rule: every move of the touch adds, after the usual move handling, the
// distance between the touch's previous and current view locations (pixels) to the button's
// moved distance. At the end of the touch the usual release handling (Ended, then the click)
// runs only when the moved distance is below 20 × s_buttonCancelDeltaScale; at that distance
// or more the release is swallowed: no event, and the highlight is cleared. The distance goes
// back to 0 at every end, and also when a touch begins or is cancelled, so each press counts
// only its own moves. The start-up sets the scale to 10 / screen dpi; until then it is
// 10 / 320 (the stand-in device's density).
//
// The pictures are paths (the texture each state would show); the content size is what the
// layout or the caller sets.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class Button : public Widget {
public:
    static constexpr float kDefaultCancelDeltaScale = 10.0f / 320.0f;
    // Process-wide; Runtime::resetAll() restores the default.
    static float s_buttonCancelDeltaScale;
    // The moved distance (view pixels) from which a release is swallowed.
    static float cancelDistance() { return 20.0f * s_buttonCancelDeltaScale; }

    static Button* create();
    // A missing pressed or disabled picture shows the normal one.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path) { normal_ = path; }
    void loadTexturePressed(const std::string& path) { pressed_ = path; }
    void loadTextureDisabled(const std::string& path) { disabled_ = path; }
    const std::string& getNormalTexturePath() const { return normal_; }
    const std::string& getPressedTexturePath() const { return pressed_; }
    const std::string& getDisabledTexturePath() const { return disabled_; }
    // The picture the button shows now: disabled, pressed (highlighted) or normal, falling
    // back to the normal one when the state has none.
    const std::string& getCurrentTexturePath() const;

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleSize_ = size; }
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

    // View pixels moved by the current touch so far.
    float getMovedDistance() const { return movedDistance_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // One "button" entry with the current picture and the title.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Button() = default;

private:
    std::string normal_;
    std::string pressed_;
    std::string disabled_;
    std::string titleText_;
    std::string titleFont_;
    float titleSize_ = 0.0f;
    Color3B titleColor_ = Color3B::white();
    float movedDistance_ = 0.0f;
};

}  // namespace ui
}  // namespace engine
