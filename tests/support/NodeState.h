#pragma once
// Readers of node state for assertions: one snapshot struct per node, the class name, the
// effective visibility, the world position, the running actions, what a label, picture or
// widget shows, and whether a clipping ancestor hides the node.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"

namespace engine {
class Node;
}

namespace testsupport {

struct ActionInfo {
    std::string type;
    int tag;
    // -1 for actions without a duration (repeat-forever).
    float duration;
};

struct NodeState {
    std::string kind;
    std::string name;
    int tag = 0;
    bool visible = false;
    // The node and all its ancestors visible.
    bool effectiveVisible = false;
    bool running = false;
    engine::Vec2 position;
    // Where the node's position lies in world space (its parent's conversion of it).
    engine::Vec2 worldPosition;
    engine::Vec2 anchor;
    engine::Size contentSize;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int localZOrder = 0;
    // Index among the parent's children in drawing order; -1 without a parent.
    int childIndex = -1;
    engine::Color3B color;
    engine::Color3B displayedColor;
    int opacity = 0;
    int displayedOpacity = 0;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
    // Empty for the default program.
    std::string program;
    std::vector<ActionInfo> actions;

    // What the node shows. text: a label's, text's, bitmap-font text's or text field's string
    // (a field's typed text, placeholder apart), or a button's title; title: a button's title.
    std::string text;
    std::string title;
    std::string placeholder;
    // The picture as the draw log names it: the texture's full path, or the name as given when
    // it did not load; textureLoaded tells which. spriteFrame: the sprite-frame name shown.
    std::string texture;
    bool textureLoaded = false;
    std::string spriteFrame;
    // Loading bars, sliders and radial and bar progress: the percent; -1 for other nodes.
    float percent = -1;
    // Widgets.
    bool highlighted = false;
    bool enabled = false;
    bool touchEnabled = false;
    // A text field holding the input method.
    bool attachedWithIME = false;
    // The node's own clipping switch (panels, scroll views).
    bool clipping = false;
    // The clip of its clipping ancestors (their intersection, world points), and whether the
    // node's box lies wholly outside it (drawn nowhere, touched nowhere).
    bool hasClip = false;
    engine::Rect clipRect;
    bool clippedAway = false;
};

// The demangled class name without namespaces ("LayerColor").
std::string className(const engine::Node* node);
bool isEffectivelyVisible(const engine::Node* node);
engine::Vec2 worldPosition(const engine::Node* node);
std::vector<ActionInfo> runningActions(const engine::Node* node);
NodeState describe(const engine::Node* node);
// The node's content rectangle in world points (the box around its corners).
engine::Rect worldBox(const engine::Node* node);

}  // namespace testsupport
