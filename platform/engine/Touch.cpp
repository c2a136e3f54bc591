/*
 * Keeps a touch's points in view coordinates and converts them through the director at each read,
 * so a read uses the conversion in force at that moment.
 */
#include "platform/engine/Touch.h"

#include "platform/engine/Director.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& viewPoint) {
    Touch* touch = new Touch();
    touch->id_ = id;
    touch->current_ = viewPoint;
    touch->previous_ = viewPoint;
    touch->start_ = viewPoint;
    return finishCreate(touch, true);
}

Vec2 Touch::getLocation() const {
    return Director::shared().convertViewToWorld(current_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::shared().convertViewToWorld(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::shared().convertViewToWorld(start_);
}

void Touch::moveTo(const Vec2& viewPoint) {
    // The old point must be saved before it is overwritten.
    previous_ = current_;
    current_ = viewPoint;
}

}  // namespace engine
