#pragma once
// The Lua globals of the working-player queries and the tutorial hooks, in registration order:
// what a script may call to read the player, the opponent and the skill it runs for.
#include <string>
#include <vector>

namespace clubtest {

inline const std::vector<std::string>& workingPlayerGlobals() {
    static const std::vector<std::string> names = {
        "PPL",
        "OPPL",
        "PPS",
        "PP",
        "PFP",
        "HS",
        "SHK",
        "OPPS",
        "StartResultParticle",
        "CallFight0",
        "CallFight1",
        "CallFight2",
        "ASP",
        "HP",
        "TTP",
        "RESET_TTP",
        "SETTID",
        "SET_CHECKD",
        "SCROLLTO",
        "SCROLL_TO_RIGHT",
        "LOCKSCROLL",
        "UNLOCKSCROLL",
        "UNLOCKSCROLL2",
        "TUTORAIL_SCROLLTO",
        "SET_DRAG_DRAGGABLE",
        "SET_DRAG_TAPPABLE",
        "POPTOMAINMENU",
        "UNFOLD_MANAGE_BTNS",
        "INPUT_NICK_NAME",
    };
    return names;
}

}  // namespace clubtest
