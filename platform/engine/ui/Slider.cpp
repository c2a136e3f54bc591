/*
 * Turns touches along a bar into a value and draws the bar, its filled part and the ball from that
 * value. The touch handlers reduce a point to a fraction from 0 to 1 for touchAt; Slider makes it
 * a whole percent, FloatSlider a value between its limits. User changes run the callback when the
 * stored value really changed, while setPercent and setValue stay silent. Drawing asks
 * getShownPercent for the position.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace ui {

Slider* Slider::create() {
    auto* s = new Slider();
    return finishCreate(s, s->init());
}

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type) {
    Slider* s = create();
    if (s) {
        s->loadBarTexture(bar, type);
        s->loadSlidBallTextureNormal(ball, type);
    }
    return s;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& path, TextureResType type) {
    if (bar_.load(path, type, pictureOwner("Slider", getName()))) setContentSize(bar_.size());
}

// Unlike the bar picture, the progress and ball pictures do not change the slider's size.
void Slider::loadProgressBarTexture(const std::string& path, TextureResType type) {
    progress_.load(path, type, pictureOwner("Slider", getName()));
}

void Slider::loadSlidBallTextureNormal(const std::string& path, TextureResType type) {
    ball_.load(path, type, pictureOwner("Slider", getName()));
}

void Slider::setPercent(int percent) {
    percent_ = std::min(100, std::max(0, percent));
}

// The comparison follows the clamp, so asking for 130 while at 100 raises no event.
void Slider::setPercentByUser(int percent) {
    const int before = percent_;
    setPercent(percent);
    if (percent_ != before) raiseSliderEvent(SliderEventType::PercentChanged);
}

void Slider::raiseSliderEvent(SliderEventType type) {
    if (!sliderCallback_) return;
    // The callback may release the slider; the guard keeps it alive until the call returns.
    RefGuard keep(this);
    // A copy: the callback may replace itself.
    const SliderCallback callback = sliderCallback_;
    callback(this, type);
}

float Slider::fractionAt(const Vec2& worldPoint) const {
    const float width = getContentSize().width;
    // A slider without width has no position to measure, and the division below would be by zero.
    if (width <= 0) return 0.0f;
    const float x = convertToNodeSpace(worldPoint).x;
    // On a slider 200 wide, x 50 gives 0.25; points beyond either end give 0 or 1, so a drag may
    // leave the bar.
    return std::min(1.0f, std::max(0.0f, x / width));
}

void Slider::touchAt(float fraction) {
    // Rounds to the nearest percent: 0.256 becomes 26, where a bare cast would give 25.
    setPercentByUser(static_cast<int>(std::lround(fraction * 100.0f)));
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    RefGuard keep(this);
    if (!Widget::onTouchBegan(touch, event)) return false;
    // An accepted touch moves the value at once, without waiting for a drag.
    touchAt(fractionAt(touch->getLocation()));
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefGuard keep(this);
    Widget::onTouchMoved(touch, event);
    if (isEnabled()) touchAt(fractionAt(touch->getLocation()));
}

void Slider::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    const float shown = getShownPercent();
    const Size& size = getContentSize();
    static const SharedText kSlider("slider");
    DrawEntry& bar = newDrawEntry(renderer, kSlider, transform);
    bar_.fill(bar);
    bar.percent = shown;
    renderer.keepEntry();
    if (!progress_.name().empty()) {
        static const SharedText kSliderProgress("sliderProgress");
        DrawEntry& e = newDrawEntry(renderer, kSliderProgress, transform);
        progress_.fill(e);
        // The drawn width and the texture width shrink by the same factor, so the picture is
        // uncovered, not squeezed: at 25 percent a slider 200 wide shows the left quarter in a
        // strip 50 wide.
        e.contentSize.width = size.width * shown / 100.0f;
        e.textureRect.size.width *= shown / 100.0f;
        e.percent = shown;
        renderer.keepEntry();
    }
    if (!ball_.name().empty()) {
        static const SharedText kSliderBall("sliderBall");
        DrawEntry& e = newDrawEntry(renderer, kSliderBall, transform);
        ball_.fill(e);
        // The ball keeps its picture's size and is centred on the end of the fill. On a 200 by 20
        // slider at 25 percent, a 30 by 30 ball is shifted by x 50 - 15 = 35 and y 10 - 15 = -5.
        // At 0 and 100 percent half of it reaches past the bar.
        const Size ballSize = ball_.size();
        e.contentSize = ballSize;
        e.transform = transform * Mat4::translation(size.width * shown / 100.0f - ballSize.width / 2,
                                                    size.height / 2 - ballSize.height / 2);
        e.percent = shown;
        renderer.keepEntry();
    }
}

Widget* Slider::createCloneInstance() const {
    return Slider::create();
}

void Slider::copyProperties(const Widget* source) {
    if (const auto* s = dynamic_cast<const Slider*>(source)) {
        bar_.copyFrom(s->bar_);
        progress_.copyFrom(s->progress_);
        ball_.copyFrom(s->ball_);
        percent_ = s->percent_;
    }
    Widget::copyProperties(source);
}

// --- FloatSlider ------------------------------------------------------------------------------

FloatSlider* FloatSlider::create() {
    auto* s = new FloatSlider();
    return finishCreate(s, s->init());
}

void FloatSlider::setMinimumValue(float value) {
    if (std::isnan(value)) {
        log("FloatSlider \"%s\": minimum is not a number; ignored", getName().c_str());
        return;
    }
    // Keeps minimum_ <= maximum_, which the clamp in moveTo relies on: a minimum of 150 on a range
    // of 0 to 100 makes both limits 150. The value is then fitted to the new range without a
    // callback.
    minimum_ = value;
    maximum_ = std::max(maximum_, value);
    moveTo(value_);
}

void FloatSlider::setMaximumValue(float value) {
    if (std::isnan(value)) {
        log("FloatSlider \"%s\": maximum is not a number; ignored", getName().c_str());
        return;
    }
    // A maximum below the minimum pulls the minimum down with it, so the limit set last wins.
    maximum_ = value;
    minimum_ = std::min(minimum_, value);
    moveTo(value_);
}

// Stores the value before asking for the shown percent, which is computed from it. The base's
// whole percent is a rounded copy: 0.256 in a range of 0 to 1 gives 26. The result compares
// clamped values, so pushing past an end reports no change.
bool FloatSlider::moveTo(float value) {
    const float before = value_;
    value_ = std::min(maximum_, std::max(minimum_, value));
    setPercent(static_cast<int>(std::lround(getShownPercent())));
    return value_ != before;
}

void FloatSlider::setValue(float value) {
    if (std::isnan(value)) {
        log("FloatSlider \"%s\": value is not a number; ignored", getName().c_str());
        return;
    }
    moveTo(value);
}

void FloatSlider::setValueByUser(float value) {
    if (std::isnan(value)) {
        log("FloatSlider \"%s\": value is not a number; ignored", getName().c_str());
        return;
    }
    // moveTo stands first in the condition so that the value is stored even when no callback is
    // set.
    if (!moveTo(value) || !valueCallback_) return;
    RefGuard keep(this);
    // Copied so that the callback can replace valueCallback_ while it runs.
    const ValueCallback callback = valueCallback_;
    callback(this, FloatSliderEventType::ValueChanged);
}

float FloatSlider::getShownPercent() const {
    const float span = maximum_ - minimum_;
    // Value 5 in a range of -10 to 10 gives 15 / 20, or 75 percent. Equal limits give 0 instead of
    // a division by zero.
    return span > 0 ? (value_ - minimum_) / span * 100.0f : 0.0f;
}

void FloatSlider::touchAt(float fraction) {
    // In a range of -10 to 10, a fraction of 0.25 gives -5, with no rounding to whole percents.
    setValueByUser(minimum_ + (maximum_ - minimum_) * fraction);
}

Widget* FloatSlider::createCloneInstance() const {
    return FloatSlider::create();
}

void FloatSlider::copyProperties(const Widget* source) {
    Slider::copyProperties(source);
    if (const auto* s = dynamic_cast<const FloatSlider*>(source)) {
        // Assigned directly, since the setters would clamp each field against limits not yet
        // copied.
        minimum_ = s->minimum_;
        maximum_ = s->maximum_;
        value_ = s->value_;
    }
}

}  // namespace ui
}  // namespace engine
