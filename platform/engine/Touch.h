#pragma once
// One finger on the screen: an id, and where it is now, where it was at the move before and
// where it went down, all in view coordinates (window pixels, y down), as the window reports
// touches. The world forms convert through the director's view (design points, y up).
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    // A touch at a view point: current, previous and start location all there.
    static Touch* create(int id, const Vec2& viewPoint);
    // The blank touch: id 0, every point at the origin.
    static Touch* createBlank() { return create(0, Vec2()); }

    int getId() const { return id_; }

    // View coordinates.
    const Vec2& getLocationInView() const { return current_; }
    const Vec2& getPreviousLocationInView() const { return previous_; }
    const Vec2& getStartLocationInView() const { return start_; }

    // World coordinates.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    // Current minus previous location, in world coordinates.
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    // A move: the current location becomes the previous one.
    void moveTo(const Vec2& viewPoint);

private:
    Touch() = default;

    int id_ = 0;
    Vec2 current_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
