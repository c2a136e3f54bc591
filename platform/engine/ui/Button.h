#pragma once
// A push button: pictures for the normal, pressed and disabled states, a title shown by a
// label, and the press-cancel rule that keeps a drag from counting as a press.
//
// Pictures load through the texture cache (WidgetPicture): loading the normal picture makes
// the content size the picture's, so a button made from a 120 × 60 picture is 120 × 60; a size
// set afterwards (by the layout or in code) wins. The pressed and disabled pictures leave the
// size alone. An empty path is no picture; a missing pressed or disabled picture shows the
// normal one. A picture that does not load is logged once per path and keeps the size.
//
// Title: a label child centred in the button, made when a title property is first set or the
// title label is asked for (getTitleLabel()), so screens reach it for an outline. A font name
// ending in ".ttf" or ".otf" is a font file, any other a system font; the title colour is the
// label's text colour.
//
// Press-cancel rule: every move of the touch adds, after the usual move handling, the
// distance between the touch's previous and current view locations (pixels) to the button's
// moved distance. At the end of the touch the usual release handling (Ended, then the click)
// runs only when the moved distance is below 20 × s_buttonCancelDeltaScale; at that distance
// or more the release is swallowed: no event, and the highlight is cleared. The distance goes
// back to 0 at every end, and also when a touch begins or is cancelled, so each press counts
// only its own moves. The start-up sets the scale to 10 / screen dpi; until then it is
// 10 / 320 (the stand-in device's density).
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {

class Label;

namespace ui {

class Button : public Widget {
public:
    static constexpr float kDefaultCancelDeltaScale = 10.0f / 320.0f;
    // Process-wide; Runtime::resetAll() restores the default.
    static float s_buttonCancelDeltaScale;
    // The moved distance (view pixels) from which a release is swallowed.
    static float cancelDistance() { return 20.0f * s_buttonCancelDeltaScale; }

    static Button* create();
    // One picture for every state, or a normal and a pressed (and a disabled) picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& path, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& path, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& path, TextureResType type = TextureResType::Local);
    // The paths as given.
    const std::string& getNormalTexturePath() const { return normal_.name(); }
    const std::string& getPressedTexturePath() const { return pressed_.name(); }
    const std::string& getDisabledTexturePath() const { return disabled_.name(); }
    // The picture the button shows now: disabled, pressed (highlighted) or normal, falling
    // back to the normal one when the state has none.
    const WidgetPicture& getCurrentPicture() const;
    // Its path as given.
    const std::string& getCurrentTexturePath() const { return getCurrentPicture().name(); }

    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& font);
    // Empty until a title font is set.
    const std::string& getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // The title's label, made now when there is none yet.
    Label* getTitleLabel();
    Label* getTitleRenderer() { return getTitleLabel(); }
    // The label if one has been made, else null.
    Label* findTitleLabel() const { return title_; }

    void setContentSize(const Size& size) override;

    // View pixels moved by the current touch so far.
    float getMovedDistance() const { return movedDistance_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // One "button" entry with the current picture (its full path, or the path as given when it
    // did not load) and the title text; the title itself is drawn by its label.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Button() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;
    bool isInternalChild(const Node* child) const override;

private:
    void placeTitle();

    WidgetPicture normal_;
    WidgetPicture pressed_;
    WidgetPicture disabled_;
    bool scale9_ = false;
    Label* title_ = nullptr;
    bool titleFontSet_ = false;
    float movedDistance_ = 0.0f;
};

}  // namespace ui
}  // namespace engine
