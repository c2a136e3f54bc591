#include "platform/engine/ui/ScrollView.h"

namespace engine {
namespace ui {

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    return finishCreate(v, v->init());
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_ = Layout::create();
    inner_->setName("innerContainer");
    // Owned as a child of the view.
    addChild(inner_);
    return true;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    inner_->setContentSize(size);
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

ListView* ListView::create() {
    auto* v = new ListView();
    return finishCreate(v, v->init());
}

}  // namespace ui
}  // namespace engine
