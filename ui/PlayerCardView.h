#pragma once
// The full card of one player, as the card layout "res/uis/ccbPlayerCard.csb" shows it in the
// shops' confirm popup and the collection's card view: the four abilities (whole, cut toward
// zero) "Attack", "Control", "Defence", "GKAbility"; the markers of the positions the player
// plays ("GK" .. "RFR"); "level"; the rank stars in "Rank"; the position tags "posTag1".."4";
// "flair"; and the portrait in "touxiang".
#include "Player_types.h"

namespace tq {

class MenuCommon;

// Fills the card into the screen's layout.
void fillPlayerCard(MenuCommon& screen, clubsim::structs::Player& player);

}  // namespace tq
