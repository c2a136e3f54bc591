#pragma once
// The fixture of the match playback's tests: the engine reset around each test, a temporary
// writable directory, the packaged resource tree of the build as the resources (with the stored
// matches beside it), the game's script initialiser and a seeded random source. The result
// screens are the table of screen creators' stand-ins (the table is not installed here).
// startMatch builds the playback by its creation protocol and runs it, as the desktop host's
// --match does. The screens around a match are tested through the screen harness instead.
#include <memory>
#include <string>
#include <vector>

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

    // The stored match (12 rounds, six tactics of the table).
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
    // The result screens the playback made through the table of screen creators.
    static int endScreensMade();

    std::unique_ptr<testsupport::TempRoots> roots;
};

// A round of the small clubs: left attacks when side is 0.
clubsim::structs::RoundRecord makeRound(int side, const std::string& tactic, int a0, int a1, int a2, int d0,
                                        int d1, int d2, bool win, int time);

}  // namespace matchtest
