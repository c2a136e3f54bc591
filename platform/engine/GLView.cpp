/*
 * Converts points between frame pixels and design points with a separate ratio for each axis. The
 * ratios are worked out from the two stored sizes at each call, so a new frame or design size
 * takes effect at once. Until a design size is set the frame size stands in for it, which makes
 * both ratios 1 and leaves only the y flip.
 */
#include "platform/engine/GLView.h"

#include "platform/engine/Log.h"

namespace engine {

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    GLView* view = new GLView();
    view->viewName_ = viewName;
    view->viewRect_ = rect;
    view->frameZoom_ = frameZoomFactor;
    view->frameSize_ = rect.size;
    return finishCreate(view, true);
}

void GLView::setFrameSize(float width, float height) {
    // Written as a negation so that NaN is refused too; the size in force stays.
    if (!(width > 0 && height > 0)) {
        log("GLView: frame size %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    frameSize_ = Size(width, height);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        log("GLView: design resolution %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

Size GLView::getDesignResolutionSize() const { return hasDesignResolution() ? designSize_ : frameSize_; }

float GLView::getScaleX() const {
    const Size design = getDesignResolutionSize();
    return design.width > 0 ? frameSize_.width / design.width : 1.0f;
}

float GLView::getScaleY() const {
    const Size design = getDesignResolutionSize();
    return design.height > 0 ? frameSize_.height / design.height : 1.0f;
}

// With a 960x640 frame and a 480x320 design, view (240, 160) gives x = 240 * 480 / 960 = 120 and y
// = (640 - 160) * 320 / 640 = 240.
Vec2 GLView::viewToWorld(const Vec2& view) const {
    const Size design = getDesignResolutionSize();
    // createWithRect stores the rectangle's size unchecked, so the frame may be empty here.
    if (!(frameSize_.width > 0 && frameSize_.height > 0)) return view;
    const double x = static_cast<double>(view.x) * design.width / frameSize_.width;
    const double y = (static_cast<double>(frameSize_.height) - view.y) * design.height / frameSize_.height;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vec2 GLView::worldToView(const Vec2& world) const {
    const Size design = getDesignResolutionSize();
    if (!(design.width > 0 && design.height > 0)) return world;
    const double x = static_cast<double>(world.x) * frameSize_.width / design.width;
    const double y = frameSize_.height - static_cast<double>(world.y) * frameSize_.height / design.height;
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine
