#pragma once
// The championship team's line-ups as the championship screens last received them; the
// formation screen edits them while the store's current formation type is 1.
#include <map>

#include "TeamFormation_types.h"

namespace tq {

struct ChampionFormation {
    // True once a championship team formation has been received.
    bool isSet = false;
    // The line-ups by formation id.
    std::map<int, clubsim::structs::TeamFormation> formationList;
    // The line-up in use, -1 for none.
    int currentFormationId = -1;
};

}  // namespace tq
