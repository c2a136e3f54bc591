#pragma once
// The four abilities of a player card that the menus show.
namespace tq {

enum PlayerAbilityTypes {
    ABILITY_ATTACK = 0,
    ABILITY_CONTROL = 1,
    ABILITY_DEFENCE = 2,
    ABILITY_KEEP = 3,
};

}  // namespace tq
