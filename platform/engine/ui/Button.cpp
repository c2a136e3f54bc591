#include "platform/engine/ui/Button.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Touch.h"

namespace engine {
namespace ui {
namespace {

// Tests put the scale back with every other process-wide setting.
const bool kResetRegistered = [] {
    Runtime::onReset([] { Button::s_buttonCancelDeltaScale = Button::kDefaultCancelDeltaScale; });
    return true;
}();

}  // namespace

float Button::s_buttonCancelDeltaScale = Button::kDefaultCancelDeltaScale;

Button* Button::create() {
    auto* b = new Button();
    return finishCreate(b, b->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
}

const std::string& Button::getCurrentTexturePath() const {
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isEnabled() && isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

bool Button::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (claimed) movedDistance_ = 0.0f;
    return claimed;
}

void Button::onTouchMoved(Touch* touch, Event* event) {
    RefGuard keep(this);
    Widget::onTouchMoved(touch, event);
    movedDistance_ += touch->getLocationInView().distance(touch->getPreviousLocationInView());
}

void Button::onTouchEnded(Touch* touch, Event* event) {
    RefGuard keep(this);
    const bool handled = movedDistance_ < cancelDistance();
    movedDistance_ = 0.0f;
    if (handled) {
        Widget::onTouchEnded(touch, event);
    } else {
        setHighlighted(false);
    }
}

void Button::onTouchCancelled(Touch* touch, Event* event) {
    movedDistance_ = 0.0f;
    Widget::onTouchCancelled(touch, event);
}

void Button::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("button", transform);
    e.texture = getCurrentTexturePath();
    e.text = titleText_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
