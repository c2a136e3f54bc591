#pragma once
// The fixture of the tests of the screens around a match, on the screen harness: two stored
// clubs of eleven (the user's players 101-111, the opponent's 201-211), a result and a match mode
// in the state store, helpers for goal rounds, the playback below the result screens (a plain
// screen standing for it) and the menus of the road back (the table's stand-ins), and pictures.
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "GameResult_types.h"
#include "matchMode_types.h"
#include "tests/support/ScreenTest.h"
#include "userteam_types.h"

namespace tq {
class AClub;
}

namespace matchtest {

using clubsim::structs::MatchMode;
using testsupport::Key;

// Eleven players base+1 .. base+11 on the position codes 10 (keeper), 21, 25, 35, 39, 51, 57, 63,
// 69, 145 and 155 of formation 1, named "<name> <n>", with portraits; the captain is base+10.
clubsim::structs::Userteam squad(int base, const std::string& name);
boost::shared_ptr<tq::AClub> matchClub(clubsim::structs::Userteam team);

// A round of the side (0 the user's club attacks) with the attackers and defenders given (0 for
// none), its time in seconds and whether it ends in a goal; powers 800 against 600.
clubsim::structs::RoundRecord goalRound(int side, int a0, int a1, int a2, int d0, int d1, int d2, int time,
                                        bool goal = true);
// A result of the score without rounds.
clubsim::structs::GameResult scoreOf(int score0, int score1);

class MatchScreenTest : public testsupport::ScreenTest {
protected:
    void SetUp() override;

    // The match of the screens: clubs of squad(100, "Harbour") and squad(200, "Northgate"), the
    // result, the mode and the stars.
    void storeMatch(const clubsim::structs::GameResult& result, MatchMode::type mode = MatchMode::MODE_NORMAL,
                    int stars = 0);
    // A plain screen named "playback", pushed, standing for the match scene below the result.
    QuorvelLib::Scene* pushPlayback();
    // The table's screen of the type, pushed and running.
    QuorvelLib::Scene* pushMenu(tq::ScreenType type);
    // The screens of the framework stack, bottom first, by name.
    std::vector<std::string> stackNames() const;
    // Effects played from the index on.
    std::vector<std::string> soundsFrom(size_t first) const;
    // Whether the music was switched to the path (the music call recorded).
    bool musicStarted(const std::string& path) const;
    // The control the running screen's key manager focuses (its registration names are empty),
    // or the one its focus state focuses while a state is installed; null without one.
    engine::Node* focusedControl() const;
};

}  // namespace matchtest
