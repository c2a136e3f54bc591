#pragma once
// Applies one passive (or lead) skill at one level to a player's four ratings, in place: a Lua
// formula run with the ratings as the globals "Attack", "Defence", "Control" and "Keep", or a
// factor list that scales or raises named ratings by the skill's value at the level.
#include "skillSystem_types.h"

namespace tq {

// Defence comes before control. A skill without any value changes nothing (logged).
void calcPassiveSkillEffect(double* attack, double* defence, double* control, double* keep,
                            clubsim::structs::PassiveSkillInfo& skill, int level);

}  // namespace tq
