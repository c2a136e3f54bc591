#pragma once
// A full-window container node. Like scenes, layers are placed by their lower-left corner:
// their position is where the corner of the unscaled, unrotated box lies, whatever their
// anchor, and the anchor stays the pivot of rotation and scale. The game's screens were laid
// out for this rule: a layer anchored at its centre (0.5, 0.5) or at (0, 1) still has its
// lower-left corner at its position. setIgnoreAnchorPointForPosition(false) makes a layer
// place itself by its anchor like any other node.
#include "platform/engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    // Content size = the window size; anchor (0.5, 0.5); placed by the lower-left corner.
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
