#pragma once
// The small looping animations that menus put on buttons and icons (floating, spinning,
// heartbeat, bouncing), texture filtering of a whole subtree, and switching a subtree between
// the grey and the normal program (locked features). Stateless, main thread only; every function
// ignores a null node.
//
// The floating animation carries tag kFlowActionTag; spinning and heartbeat share
// kSpinActionTag, so starting one of them on a node stops the other.
namespace engine {
class Node;
}

namespace QuorvelLib {

constexpr int kFlowActionTag = 1111;
constexpr int kSpinActionTag = 1112;

// Floats up by the distance and back, down by it and back, for ever; one cycle lasts 2 / speed
// seconds (quarter cycles with sine easing). Replaces an earlier floating animation of the node
// and makes the node visible.
void flowNode(engine::Node* node, float distance, float speed);
// One full turn per |seconds| for ever, clockwise for a positive value, else anticlockwise.
void rotateNode(engine::Node* node, float secondsPerTurn);
// Squash to 1.05 × 0.95, stretch to 0.95 × 1.05, back to 1 (0.1 s each), rest 1 s; for ever.
void heartBeat(engine::Node* node);
// Scale to a (sine ease-out) then to b (sine ease-in), each in the given seconds, for ever.
// Untagged: a second call adds a second animation. Makes the node visible.
void scaleBounceNode(engine::Node* node, float scaleA, float scaleB, float seconds);

// Linear (smoothed) or nearest-texel (sharp) filtering for every texture in the subtree.
void setAntiAlias(engine::Node* node);
void setAlias(engine::Node* node);

// Every node of the subtree gets a program state of its own on the grey-scale program, or back
// on the textured, coloured one.
void shaderGray(engine::Node* node);
void resetShaderGray(engine::Node* node);

// Effects that this build does not draw: they visit the subtree and change nothing.
void shaderFSB(engine::Node* node);
void resetShaderFSB(engine::Node* node);
void shaderBorder(engine::Node* node);
void resetShaderBorder(engine::Node* node);

}  // namespace QuorvelLib
