#pragma once
// The headless window: its name, the rectangle and zoom it was created with, its frame size
// in pixels and the design resolution that maps it to design points. Only the exact-fit
// policy exists: each axis is scaled on its own so that the design rectangle fills the frame.
// View coordinates are frame pixels with y down, as touches report them; world coordinates
// are design points with y up.
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class GLView : public Ref {
public:
    // The frame size is the rectangle's size.
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);

    const std::string& getViewName() const { return viewName_; }
    const Rect& getViewRect() const { return viewRect_; }
    float getFrameZoomFactor() const { return frameZoom_; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return designSize_.width > 0 && designSize_.height > 0; }
    // The design size when one is set, else the frame size.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Frame pixels per design point on each axis.
    float getScaleX() const;
    float getScaleY() const;

    // x_w = x_v · W / frameW, y_w = (frameH − y_v) · H / frameH.
    Vec2 viewToWorld(const Vec2& view) const;
    Vec2 worldToView(const Vec2& world) const;

private:
    GLView() = default;

    std::string viewName_;
    Rect viewRect_;
    float frameZoom_ = 1.0f;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
