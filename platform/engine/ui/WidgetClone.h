#pragma once
// Copying nodes for Widget::clone: the properties every node has, and a copy of any node kind
// that a widget subtree holds. Widgets clone themselves (Widget::clone); labels, sprites,
// nine-slice sprites and plain nodes are copied here with their children; a node of any other
// kind is copied as a plain node with its common properties (and a log line), so a clone never
// fails half-way.
namespace engine {

class Node;

namespace ui {

// Name, tag, position, anchor, content size, scale, rotation, visibility, local z, anchor
// placement, colour, opacity, their cascading switches, premultiplied colour and program.
// Not copied: user data, actions, schedules, listeners.
void copyNodeProperties(Node* to, const Node* from);

// A copy of the node and its subtree (autoreleased, no parent); null for null.
Node* cloneNode(const Node* source);

}  // namespace ui
}  // namespace engine
