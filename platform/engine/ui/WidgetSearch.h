#pragma once
// Finding widgets in a tree the way screens do after loading a layout: depth-first pre-order
// in child order, the root itself first, first match. A name that is not found is recorded
// (LayoutRecord::missingNames) unless the lookup is optional, for names a layout may or may
// not hold.
#include <string>

namespace engine {

class Node;

namespace ui {

class Widget;

enum class Lookup { Required, Optional };

// The first widget with the name (nodes that are not widgets are passed over).
Widget* findWidgetByName(Node* root, const std::string& name, Lookup lookup = Lookup::Required);
// The first node of any kind with the name.
Node* findNodeByName(Node* root, const std::string& name, Lookup lookup = Lookup::Required);
// The first widget with the tag; not recorded when missing.
Widget* findWidgetByTag(Node* root, int tag);

}  // namespace ui
}  // namespace engine
