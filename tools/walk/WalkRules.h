#pragma once
// What each screen does by its own rules, so the walk does not count it against the screen, and
// the walk's options and its table row, the same for the remote walk test, the desktop host's
// walk and its gallery (docs/remote-walk.md).
#include <string>
#include <vector>

#include "tools/walk/RemoteWalker.h"

namespace clubsim::walk {

struct WalkTarget;

// A control a finger can use that the remote does not reach, with what stands in for it.
struct ListedControl {
    const char* screen;
    const char* control;
    const char* rule;
};
const std::vector<ListedControl>& listedControls();
const ListedControl* listedControl(const std::string& screen, const std::string& control);

// What Back does where it does not leave the screen, with the rule.
struct BackRule {
    const char* screen;
    BackResult result;
    const char* rule;
};
const BackRule* backRule(const std::string& screen);
BackResult expectedBack(const std::string& screen);

// A screen whose arrows follow their registration order, so a move may go against its arrow.
struct OrderRule {
    const char* screen;
    const char* rule;
};
const OrderRule* orderRule(const std::string& screen);

// A screen that hands over to the next one by itself as soon as it runs.
struct HandOverRule {
    const char* screen;
    const char* rule;
};
const HandOverRule* handOverRule(const std::string& screen);

// A screen class of the game the walk has no row for, with the reason: a base of other screens,
// a screen no player's road reaches, or one the walk meets only as another's part.
struct UnwalkedScreen {
    const char* screen;
    const char* reason;
};
const std::vector<UnwalkedScreen>& unwalkedScreens();
const UnwalkedScreen* unwalkedScreen(const std::string& screen);

// The walk's options for a target: the focus marks of the screens that show no pointer, the
// screens opened again before every probe, the tabs walked one by one, the screens only pressed
// Back on (the stand-ins and the other types of the table, walked on their own), the depth and
// the random walk's keys.
WalkOptions walkOptions(const WalkTarget& target, int depth, int randomKeys);
// The random walk's seed.
constexpr uint32_t kRandomSeed = 20261228;

// The table of the walk (docs/remote-walk.md): its head, and the rows of one walk: the walked
// screen in bold, then the screens its centre key opened and its tabs.
std::string tableHead();
std::string tableHeadWithoutRandomWalk();
std::string tableRows(const WalkReport& report);
// The same rows without their last column (the random walk), for comparing two walks of which
// only one played the random keys.
std::string tableRowsWithoutRandomWalk(const WalkReport& report);

// What the rules do not allow on a walked screen, one line each: a control the arrows do not
// reach that no rule lists, a fault of the focus, a trap, a move against its arrow where no order
// rule allows it, Back against the screen's rule (on it and on what its centre key opens), a
// finding of the drawn checks, and the random walk's faults. Empty when the walk is clean.
std::vector<std::string> ruleBreaks(const WalkReport& report);

}  // namespace clubsim::walk
