#pragma once
// The fixture of the match tests: the engine reset around each test, a temporary writable
// directory, the demo tree of the build (packaged layouts, the command-sequence table, the test
// world's tactics and skills, one stored match) as the resources, the game's script initialiser,
// a seeded random source and the logged stand-in for the result screens. startMatch builds the
// playback by its creation protocol and runs it, as the desktop host's --match does. When the
// screen harness arrives, this is the one place to switch over.
#include <memory>
#include <string>
#include <vector>

#include "match/MatchEndScreens.h"
#include "match/MatchStart.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempRoots.h"

namespace engine {
class Node;
}
namespace tq {
class ScnAmazingBattle;
}

namespace matchtest {

class MatchTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo's stored match (12 rounds, every tactic of the table).
    tq::StoredMatch storedMatch();
    // Two small clubs: players 101-104 (left) and 201-204 (right) on the codes given, and a
    // result with the rounds given. Captains have a lead skill when asked.
    tq::StoredMatch smallMatch(std::vector<clubsim::structs::RoundRecord> rounds, bool leadSkills = false);
    // Builds the playback, runs it as the only scene and steps one frame (the machine's start).
    tq::ScnAmazingBattle* startMatch(const tq::StoredMatch& match);
    // Steps frames of 1/30 s until the machine is in the state, at most the limit; the frames
    // stepped, or -1.
    int stepUntilState(tq::ScnAmazingBattle* scene, int state, int frameLimit = 3000);
    // Whether the log holds a line containing the text.
    static bool logged(const std::string& text);

    tq::LoggedEndScreens endScreens;
    std::unique_ptr<testsupport::TempRoots> roots;
};

// A round of the small clubs: left attacks when side is 0.
clubsim::structs::RoundRecord makeRound(int side, const std::string& tactic, int a0, int a1, int a2, int d0,
                                        int d1, int d2, bool win, int time);

}  // namespace matchtest
