/*
 * Prepares and drives a match playback for tests, from match data to a running scene. A test takes
 * a StoredMatch from storedMatch, or from smallMatch with rounds of makeRound, passes it to
 * startMatch and advances the scene with stepUntilState. Afterwards endScreensMade and logged read
 * what the playback left in the screen creators' record and in the log. SetUp has to come first,
 * since it puts the resources, the script initialiser and the user in place.
 */
#include "tests/match/MatchFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdlib>

#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/support/Frames.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/TempRoots.h"
#include "ui/ScreenCreators.h"

namespace matchtest {

void MatchTest::SetUp() {
    EngineTest::SetUp();
    roots = std::make_unique<testsupport::TempRoots>();
    // The resource root is set before the search paths and the configuration are loaded, so that
    // both work on the packaged tree.
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::packagedResourceRoot());
    QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    tq::GlobalData* store = tq::GlobalData::sharedGlobalData();
    store->loadConfig();
    // Set after loadConfig, so that loading cannot replace it.
    store->getUserbase().Id = 7;
    // A fixed seed gives the drand48 family the same sequence in each test, whatever ran before.
    srand48(20261227);
}

void MatchTest::TearDown() {
    // The engine is reset while the temporary directory still exists; the base fixture goes last,
    // the reverse of SetUp.
    engine::Runtime::resetAll();
    roots.reset();
    EngineTest::TearDown();
}

tq::StoredMatch MatchTest::storedMatch() {
    tq::StoredMatch match;
    const std::string dir = std::string(CLUBSIM_STORED_MATCHES) + "/";
    // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
    // After a failed read the test goes on with whatever the match holds.
    EXPECT_TRUE(tq::readStoredMatch(dir + "club0.bin", dir + "club1.bin", dir + "result.bin", match));
    return match;
}

namespace {

// A captain's skill of the packaged skill table.
constexpr int16_t kLeadSkill = 1201;

// With base 100 the ids are 101 to 104, placed as 10 to 101, 25 to 102, 60 to 103 and 145 to 104.
// The id in the player, the key in Players and the entry in the formation have to agree.
clubsim::structs::Userteam smallTeam(int base, const char* name, bool leadSkill) {
    clubsim::structs::Userteam team;
    team.Name = name;
    team.TeamID = base;
    team.CurrentFormationId = 1;
    clubsim::structs::TeamFormation formation;
    formation.FormationId = 1;
    formation.Captain = base + 1;
    const short codes[] = {10, 25, 60, 145};
    for (int i = 0; i < 4; ++i) {
        clubsim::structs::Player player;
        player.PlayerId = base + i + 1;
        player.Name = std::string(name) + std::to_string(i + 1);
        player.Form = -1;
        // Index 0 is player base + 1, the formation's captain, so the skill lands on the captain.
        if (leadSkill && i == 0) {
            clubsim::structs::Skill lead;
            lead.Id = kLeadSkill;
            player.LeadSkills.push_back(lead);
        }
        team.Players[base + i + 1] = player;
        formation.TeamPositions.position2players[codes[i]] = base + i + 1;
    }
    team.Formations[1] = formation;
    return team;
}

}  // namespace

tq::StoredMatch MatchTest::smallMatch(std::vector<clubsim::structs::RoundRecord> rounds, bool leadSkills) {
    tq::StoredMatch match;
    clubsim::structs::Userteam left = smallTeam(100, "Left", leadSkills);
    clubsim::structs::Userteam right = smallTeam(200, "Right", leadSkills);
    match.club0 = boost::make_shared<tq::AClub>(left);
    match.club1 = boost::make_shared<tq::AClub>(right);
    // Only the rounds are filled in; the score keeps its defaults and is not derived from them.
    match.result.RoundRecords = std::move(rounds);
    return match;
}

clubsim::structs::RoundRecord makeRound(int side, const std::string& tactic, int a0, int a1, int a2, int d0,
                                        int d1, int d2, bool win, int time) {
    clubsim::structs::RoundRecord round;
    round.TacticsID = tactic;
    round.AttackClub = short(side);
    // Works for sides 0 and 1 only: side 1 gives defender 0.
    round.DefendClub = short(1 - side);
    round.AttackPlayer0 = a0;
    round.AttackPlayer1 = a1;
    round.AttackPlayer2 = a2;
    round.DefendPlayer0 = d0;
    round.DefendPlayer1 = d1;
    round.DefendPlayer2 = d2;
    // The powers do not follow the outcome: a round with win false still has 800 against 600. They
    // are also set for slots whose player id is 0.
    round.AttackPower0 = round.AttackPower1 = round.AttackPower2 = 800;
    round.DefendPower0 = round.DefendPower1 = round.DefendPower2 = 600;
    round.IsAttackWin = win;
    round.Time = short(time);
    return round;
}

tq::ScnAmazingBattle* MatchTest::startMatch(const tq::StoredMatch& match) {
    tq::ScnAmazingBattle* scene = tq::createAmazingBattle(match);
    if (scene == nullptr) return nullptr;
    // A second match of one test replaces the first, as a new match would.
    engine::Director& director = engine::Director::shared();
    // The framework keeps its own scene stack beside the engine's director, so each branch tells
    // both of the same change. Without a running scene there is nothing to replace, hence the
    // first branch.
    if (director.getRunningScene() == nullptr) {
        QuorvelLib::Director::_pushSceneInStack(scene);
        director.runWithScene(scene);
    } else {
        QuorvelLib::Director::_replaceSceneInStack(scene);
        director.replaceScene(scene);
    }
    testsupport::step();
    return scene;
}

int MatchTest::stepUntilState(tq::ScnAmazingBattle* scene, int state, int frameLimit) {
    // The state is checked before each step, so a scene already there returns 0, and a limit of 0
    // still checks once. On a miss with limit 3000, 3001 frames have been stepped.
    for (int frame = 0; frame <= frameLimit; ++frame) {
        // The qualified name picks the state machine's own getState and bypasses any override.
        if (scene->QuorvelLib::StateMachine::getState() == state) return frame;
        testsupport::step();
    }
    return -1;
}

int MatchTest::endScreensMade() {
    int made = 0;
    for (tq::ScreenType type : tq::ScreenCreators::shared().opened()) {
        // Each comparison adds 0 or 1, so normal and replay end screens go into one count.
        made += type == tq::ScreenType::ScnGameEnd || type == tq::ScreenType::ScnGameEndReplay;
    }
    return made;
}

bool MatchTest::logged(const std::string& text) {
    for (const std::string& line : engine::Log::captured()) {
        // A case-sensitive substring match; an empty text matches as soon as one line was
        // captured.
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace matchtest
