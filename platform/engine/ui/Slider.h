#pragma once
// Sliders: a bar picture (which gives the slider its size), a progress picture filled to the
// position and a ball at the position.
//
// Slider holds an integer percent from 0 to 100. A touch that begins on the slider, and each
// of its moves, put the position under the finger (its x along the bar, clamped to the bar's
// ends; percent = round(x / width × 100)); whenever that changes the percent, the slider event
// PercentChanged is raised after the touch event. A percent set in code (setPercent, clamped to
// [0, 100]) raises no event: screens that set the slider from their own count (the quick-buy
// popups, the number picker) would otherwise hear their own change back. setPercentByUser does
// what a finger would, event included (tests, the host).
//
// FloatSlider holds a float value within a range (minimum and maximum, 0 and 1 at first); a
// touch maps the bar linearly onto the range and raises ValueChanged when the value changes.
// The same rule holds: setValue raises nothing, setValueByUser raises the event.
//
// Drawing: a "slider" entry for the bar (the percent shown), then, when the slider has those
// pictures, a "sliderProgress" entry (box and texture rectangle cut to the percent from the
// left) and a "sliderBall" entry (the ball's picture size, centred on the position).
#include <functional>
#include <string>

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

enum class SliderEventType { PercentChanged = 0 };

class Slider : public Widget {
public:
    using SliderCallback = std::function<void(Ref* sender, SliderEventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& ball,
                          TextureResType type = TextureResType::Local);
    // Touches on.
    bool init() override;

    void loadBarTexture(const std::string& path, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& path, TextureResType type = TextureResType::Local);
    void loadSlidBallTextureNormal(const std::string& path, TextureResType type = TextureResType::Local);
    // The paths as given.
    const std::string& getBarTexturePath() const { return bar_.name(); }
    const std::string& getProgressBarTexturePath() const { return progress_.name(); }
    const std::string& getBallTexturePath() const { return ball_.name(); }
    const WidgetPicture& getBarPicture() const { return bar_; }

    // Replaces the callback set before; an empty function removes it.
    void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

    // Clamped to [0, 100]; no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // As a finger would: clamped, and the event when the percent changes.
    void setPercentByUser(int percent);

    // The position shown, 0 to 100 (the percent; a float slider's value within its range).
    virtual float getShownPercent() const { return static_cast<float>(percent_); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // The ball stands out of the bar's box: never left out of a frame.
    bool getOwnDrawBox(Rect&) const override { return false; }

protected:
    Slider() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

    // The finger is at this fraction of the bar (0 to 1): move there and raise the event.
    virtual void touchAt(float fraction);
    void raiseSliderEvent(SliderEventType type);

private:
    float fractionAt(const Vec2& worldPoint) const;

    WidgetPicture bar_;
    WidgetPicture progress_;
    WidgetPicture ball_;
    int percent_ = 0;
    SliderCallback sliderCallback_;
};

enum class FloatSliderEventType { ValueChanged = 0 };

class FloatSlider : public Slider {
public:
    using ValueCallback = std::function<void(Ref* sender, FloatSliderEventType type)>;

    static FloatSlider* create();

    // A minimum above the maximum moves the maximum up to it, and the other way round; the
    // value is clamped into the new range.
    void setMinimumValue(float value);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return maximum_; }

    // Clamped into the range; not-a-number is ignored with a log line; no event.
    void setValue(float value);
    float getValue() const { return value_; }
    void setValueByUser(float value);

    void addValueChangedListener(ValueCallback callback) { valueCallback_ = std::move(callback); }

    float getShownPercent() const override;

protected:
    FloatSlider() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;
    void touchAt(float fraction) override;

private:
    // Sets the value (clamped); true when it changed.
    bool moveTo(float value);

    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float value_ = 0.0f;
    ValueCallback valueCallback_;
};

}  // namespace ui
}  // namespace engine
