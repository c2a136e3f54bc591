#pragma once
// What the card, goods and reward fillers share: finding the layout children they fill (a
// missing child, or one of the wrong kind, is logged and its step skipped, so a layout that
// lacks a name shows the rest of the card), pictures set by sprite-map name or by file (a
// picture that does not load leaves the old one showing), layouts loaded with a log line on
// failure, timelines played once, and the breakthrough control. Main thread only.
#include <string>

#include "Player_types.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Text;
}
}  // namespace engine

namespace tq {
namespace cardfill {

// The first node of the name under the root (the root itself included), or null. A required
// child that is missing is logged as "<filler>: no <name>" and recorded by the widget search.
engine::Node* required(engine::Node* root, const char* name, const char* filler);
engine::Node* optional(engine::Node* root, const char* name);
// The same for a child that must be a sprite or a text label (a child of another kind is
// logged and skipped like a missing one).
engine::Sprite* requiredSprite(engine::Node* root, const char* name, const char* filler);
engine::Sprite* optionalSprite(engine::Node* root, const char* name, const char* filler);
engine::ui::Text* requiredText(engine::Node* root, const char* name, const char* filler);
engine::ui::Text* optionalText(engine::Node* root, const char* name, const char* filler);

// The picture of the sprite-map name: "not find %s" is logged at the name's first lookup (the
// name is then entered with an empty file).
void showNamedPicture(engine::Sprite* sprite, const std::string& name);
// The picture file through the texture cache; nothing changes when it does not load.
void showPictureFile(engine::Sprite* sprite, const std::string& file);
// Nothing for a null node.
void setVisible(engine::Node* node, bool visible);
void setText(engine::ui::Text* label, const std::string& text);

// The least height, in design points (1364 x 768), of a card's or a cell's name: what a player
// reads on a TV from three metres.
constexpr float kReadableNameHeight = 14.0f;
// Keeps the name readable at whatever scale its card is drawn: when the layout's font would be
// drawn under kReadableNameHeight, the font grows to that height and the line may take the
// given width (the card's, in the name's own space; the layout's area when that is wider), the
// text's ellipsis shortening what does not fit. Scaled back up, the card shows the layout's own
// font and area again. Screens scale cards after filling them, and grow a picked card, so the
// name is fitted now and again in any frame that draws it at another scale than before (just
// before it is drawn, by a node of no size added beside it); a second call on the same name
// changes nothing.
void keepNameReadable(engine::ui::Text* name, float width);
// keepNameReadable for the card's or cell's own "name" text, when it has one: the line may take
// the width of the card's frame ("bg" or "fragImage"), a point inside either edge, when that is
// wider than its area.
void keepCardNameReadable(engine::Node* card);

// A new tree of the layout, or null (logged).
engine::Node* loadLayout(const std::string& path, const char* filler);
// Places a new card in the middle of its target's box: a slot with a size and an anchor shows the
// card where the slot is drawn, a holder without a size has it centred on its own position.
void placeInBox(engine::Node* card, const engine::Node* target);
// Runs a new timeline of the layout on the node, in place of the node's earlier one, and
// plays the animation once.
void playOnce(engine::Node* node, const std::string& layout, const std::string& animation);

// "res/uis/ctrls/CtrlPlayerBT.csb" with its "BT" showing the breakthrough level's picture
// "res/images/ui/room/%02d_ui.png"; null when the layout does not load.
engine::Node* loadBreakthroughControl(int advance, const char* filler);
constexpr const char* kBreakthroughLayout = "res/uis/ctrls/CtrlPlayerBT.csb";
// The tag a filler gives its breakthrough control, so that a refill replaces it.
constexpr int kBreakthroughTag = 0x4254;

// The rank that picks a card's frame: RankMax - 1 below the top rank, RankMax at or above it.
int frameRank(const clubsim::structs::Player& player);

}  // namespace cardfill
}  // namespace tq
