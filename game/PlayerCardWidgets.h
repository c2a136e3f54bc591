#pragma once
// Fills player card widgets from a card record: the rank frame, the display name, the property
// badge, the form control, the breakthrough badge, the profile picture and the rank stars. The
// fillers keep no state; they read the store's sprite map and name dictionaries (and
// setPlayerCard brings the player's form recovery up to date first). Main thread only.
//
// Children are found by name; one that a layout lacks is logged and its step skipped. Picture
// names go through the store's sprite map: "back", "rank%d" (frame), "rank%d_big" (large
// frame), "bar_%d" (rank bar), "property%d_big" (property badge).
#include <string>

#include "Player_types.h"

namespace engine {
class Node;
}

namespace tq {

class PlayerCardWidgets {
public:
    static constexpr int kCardTag = 255;
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayer.csb";
    static constexpr const char* kMiniCardLayout = "res/uis/card/CardPlayerMini.csb";
    static constexpr const char* kMiniCardWithNameLayout = "res/uis/card/CardPlayerMiniWithName.csb";
    static constexpr const char* kStateLayout = "res/uis/ctrls/CtrlPlayerState.csb";
    static constexpr const char* kStarsLayout = "res/uis/ctrls/CtrlRankStars.csb";
    static constexpr const char* kStarSlotsLayout = "res/uis/ctrls/CtrlRankStarsShadow.csb";

    // The card under the target (its child tagged 255, else a new one of the full, small-with-
    // name or small layout, placed in the middle of the target's box as its size and anchor give
    // it; a reused card keeps its layout and place). With showBack only the frame shows
    // the picture "back" and the child "back" is hidden. Otherwise: "back" shown, the frame,
    // the name (unless small without name), the property badge, the form control "state%d_mini"
    // in "state" when that is visible (form -1 counts as 3), the breakthrough control in
    // "advance" (playing "advanceEffect" or "advance"; shown only for a level above 0), and the
    // profile picture in the target's "photo", packaged pictures showing at once.
    static void setPlayerCard(clubsim::structs::Player& player, engine::Node* target, bool mini,
                              bool withName, bool advanceEffect, bool showBack);
    // A list or reward card loaded by the caller: "photo", "bg", "bar" (optional), "name",
    // "property" (optional, only for a property of 1 or more) and "advance", whose breakthrough
    // control replaces the one an earlier fill added.
    static void setPlayerCardDataNew(clubsim::structs::Player& player, engine::Node* card);
    // A detail card loaded by the caller: "name" (font size 35 when the card's own name is longer
    // than 20 bytes), "nodeBT" (optional), the large frame in "bg" and the large picture in
    // "photo".
    static void setPlayerCardDetailNew(engine::Node* card, clubsim::structs::Player& player);
    // The sprite-map name of the card's frame, "rank%d" with the frame rank.
    static std::string getPlayerCardBgAnim(clubsim::structs::Player& player);
    // The rank stars (child tag 1) playing "rank%d", or "rankUp%d" when upgrading a rank of 1 or
    // more, and for a maximum rank of 2 or more the empty slots (child tag 2, z-order -1) playing
    // "rank%d" with the maximum; centred shifts both left by 20 units per pair of stars.
    static void setCardRank(engine::Node* target, int rank, int maxRank, bool upgrading, bool centred);
};

}  // namespace tq
