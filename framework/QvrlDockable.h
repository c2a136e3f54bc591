#pragma once
// A sprite that serves as a dock: it holds one draggable, centred in it, and remembers which.
// Docking a draggable into an occupied dock moves the occupant to the dock the draggable came
// from when that one is a dockable too (see QvrlDraggable::dockIn).
#include <string>

#include "platform/engine/Sprite.h"

namespace QuorvelLib {

class QvrlDraggable;

class QvrlDockable : public engine::Sprite {
public:
    static QvrlDockable* create();
    // Null when the picture does not load.
    static QvrlDockable* create(const std::string& picture);

    // The draggable this dock holds (not owned); null when empty.
    virtual QvrlDraggable* getDockChild() const { return dockChild_; }
    virtual void setDockChild(QvrlDraggable* child) { dockChild_ = child; }

protected:
    QvrlDockable() = default;

private:
    QvrlDraggable* dockChild_ = nullptr;
};

}  // namespace QuorvelLib
