/*
 * Builds the match data that the screens around a match read from the state store, and offers
 * helpers to stack such screens and inspect them. squad makes a team, matchClub wraps it, and
 * storeMatch puts two clubs with a result into the store. SetUp already stores a goalless match,
 * so a test calls storeMatch again, before opening its screen, only when it needs another. The
 * remaining helpers read the scene stack, the recorded audio calls and the focus.
 */
#include "tests/match/MatchScreens.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <filesystem>

#include "framework/Director.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "platform/engine/AudioEngine.h"
#include "ui/ScreenCreators.h"
#include "ui/focus/keyControl_gezi.h"

namespace matchtest {

clubsim::structs::Userteam squad(int base, const std::string& name) {
    clubsim::structs::Userteam team;
    team.__set_Name(name);
    team.__set_TeamID(base);
    team.__set_CurrentFormationId(1);
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(1);
    // For base 100 the captain is 110, the tenth player, who stands on code 145.
    formation.__set_Captain(base + 10);
    const short codes[] = {10, 21, 25, 35, 39, 51, 57, 63, 69, 145, 155};
    for (int i = 0; i < 11; ++i) {
        clubsim::structs::Player player;
        player.__set_PlayerId(base + i + 1);
        player.__set_UniqueID(base + i + 1);
        player.__set_Name(name + " " + std::to_string(i + 1));
        // The portraits run from player_010.png to player_020.png.
        player.__set_Profile("player_0" + std::to_string(10 + i) + ".png");
        player.__set_Form(-1);
        team.Players[base + i + 1] = player;
        formation.TeamPositions.position2players[codes[i]] = base + i + 1;
    }
    team.Formations[1] = formation;
    return team;
}

// The club is built from this copy, so changes to a team have to be made before the call, as the
// analysis test does with a player's name.
boost::shared_ptr<tq::AClub> matchClub(clubsim::structs::Userteam team) {
    return boost::make_shared<tq::AClub>(team);
}

clubsim::structs::RoundRecord goalRound(int side, int a0, int a1, int a2, int d0, int d1, int d2, int time,
                                        bool goal) {
    clubsim::structs::RoundRecord round;
    round.__set_TacticsID("1_CTR");
    round.__set_AttackClub(short(side));
    // The side has to be 0 or 1, or the defending club is no valid index.
    round.__set_DefendClub(short(1 - side));
    round.__set_AttackPlayer0(a0);
    round.__set_AttackPlayer1(a1);
    round.__set_AttackPlayer2(a2);
    round.__set_DefendPlayer0(d0);
    round.__set_DefendPlayer1(d1);
    round.__set_DefendPlayer2(d2);
    // The same powers whether or not the goal fell, and also for slots with id 0. Tests that
    // depend on them overwrite them in the returned round.
    round.AttackPower0 = round.AttackPower1 = round.AttackPower2 = 800;
    round.DefendPower0 = round.DefendPower1 = round.DefendPower2 = 600;
    round.__set_IsAttackWin(goal);
    round.__set_Time(short(time));
    return round;
}

clubsim::structs::GameResult scoreOf(int score0, int score1) {
    clubsim::structs::GameResult result;
    result.__set_Score0(short(score0));
    result.__set_Score1(short(score1));
    return result;
}

void MatchScreenTest::SetUp() {
    ScreenTest::SetUp();
    storeMatch(scoreOf(0, 0));
}

void MatchScreenTest::storeMatch(const clubsim::structs::GameResult& result, MatchMode::type mode,
                                 int stars) {
    // Both clubs are rebuilt on each call, so a test with a club of its own has to set it after
    // storeMatch.
    store().setCurrentClub0(matchClub(squad(100, "Harbour")));
    store().setCurrentClub1(matchClub(squad(200, "Northgate")));
    store().setGameResult(result);
    store().setCurGameMode(mode);
    store().setCurStageStars(stars);
    // Replay mode is switched off here as well; a replay test turns it on afterwards.
    store().setReplayMode(false);
}

QuorvelLib::Scene* MatchScreenTest::pushPlayback() {
    auto* playback = new QuorvelLib::Scene();
    playback->setName("playback");
    // Gives up the reference that new made, so the push has to follow before the next frame is
    // stepped.
    playback->autorelease();
    QuorvelLib::Director::pushScene(playback);
    untilRunning(playback);
    return playback;
}

QuorvelLib::Scene* MatchScreenTest::pushMenu(tq::ScreenType type) {
    QuorvelLib::Scene* menu = tq::ScreenCreators::shared().make(type);
    // Records the failure without ending the function, which must return a value; the check below
    // then keeps a null screen off the stack.
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    QuorvelLib::Director::pushScene(menu);
    untilRunning(menu);
    return menu;
}

std::vector<std::string> MatchScreenTest::stackNames() const {
    std::vector<std::string> names;
    for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack) names.push_back(scene->getName());
    return names;
}

std::vector<std::string> MatchScreenTest::soundsFrom(size_t first) const {
    const std::vector<std::string> all = sounds();
    // A test notes the number of sounds before an action and passes it here: with five sounds and
    // first 3, the last two come back. An index at or past the end gives an empty list instead of
    // an invalid range.
    return first < all.size() ? std::vector<std::string>(all.begin() + long(first), all.end())
                              : std::vector<std::string>();
}

bool MatchScreenTest::musicStarted(const std::string& path) const {
    // Searches all recorded calls, so music started earlier in the test counts too, even if
    // another track has replaced it.
    for (const auto& call : engine::AudioEngine::getInstance()->calls()) {
        if (call.name == "playBackgroundMusic" && call.path == path) return true;
    }
    return false;
}

engine::Node* MatchScreenTest::focusedControl() const {
    auto* scene = dynamic_cast<QuorvelLib::Scene*>(running());
    if (!scene) return nullptr;
    // The installed focus state is asked first, because the scene's own current key stays on the
    // button it had while the list holds the focus.
    if (auto* state = dynamic_cast<keyControl_gezi*>(scene->getState())) {
        const buttonInfo* entry = state->getCurButton();
        return entry ? entry->node : nullptr;
    }
    // Looked up with find, so a key without a registered button gives null.
    const auto entry = scene->getButtons().find(scene->getCurKey());
    return entry == scene->getButtons().end() ? nullptr : entry->second.node;
}

}  // namespace matchtest
