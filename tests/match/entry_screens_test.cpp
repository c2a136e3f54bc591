// Into a match: the preview orders the opponent's cards, shows the story badge only in the story
// modes and hands over to the playback once, through a one-second tile fade, after more than two
// seconds; the replay's loading screen builds the playback of its own copy after a second; the
// script global "PLAYMATCH" shows the preview.
#include <gtest/gtest.h>

#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/MatchCommandBridge.h"
#include "match/MenuLoadingIngame.h"
#include "match/ScnAmazingBattle.h"
#include "match/ScnPreview.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/LoadingBar.h"
#include "tests/match/MatchScreens.h"
#include "tests/support/NodeFinder.h"

namespace matchtest {
namespace {

class EntryScreensTest : public MatchScreenTest {};

// Cards are looked up through their holder nodes C0 to C5, so the order on screen is the order of
// the holders' numbers. The team goes into the store before the preview is opened, because the
// preview takes its opponent from CurrentClub1.
TEST_F(EntryScreensTest, PlayersWithoutAPortraitComeFirstInReverseFormationOrder) {
    clubsim::structs::Userteam team = squad(200, "Northgate");
    // Five in the formation, in position order P1 .. P5; P2 and P4 have no real portrait.
    clubsim::structs::TeamFormation& formation = team.Formations[1];
    // Position 51 is held by player 0, an empty slot: its holder C5 exists in the layout but must
    // stay without a card. The five real players take positions 10 to 39.
    formation.TeamPositions.position2players = {{10, 201}, {21, 202}, {25, 203},
                                                {35, 204}, {39, 205}, {51, 0}};
    team.Players[202].__set_Profile("");
    team.Players[204].__set_Profile("default_face.png");
    store().setCurrentClub1(matchClub(team));
    auto* preview = open<tq::ScnPreview>();
    ASSERT_NE(preview, nullptr);

    // Formation order is 201, 202, 203, 204, 205. The group without a portrait moves to the front
    // and is reversed, giving 204, 202; the others keep their order behind it, giving 201, 203,
    // 205.
    const std::vector<std::string> expected = {"Northgate 4", "Northgate 2", "Northgate 1", "Northgate 3",
                                               "Northgate 5"};
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::Node* holder = find("C" + std::to_string(i));
        ASSERT_NE(holder, nullptr) << i;
        // A card carries tag 255 inside its holder. The assertion on it comes before the size and
        // anchor checks because those dereference the card.
        engine::Node* card = holder->getChildByTag(255);
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(textOf("name", card), expected[i]) << i;
        EXPECT_EQ(card->getContentSize().width, tq::ScnPreview::kCardWidth);
        EXPECT_EQ(card->getContentSize().height, tq::ScnPreview::kCardHeight);
        EXPECT_EQ(card->getAnchorPoint().y, 0.0f);
        EXPECT_FALSE(shown("state", holder)) << i;
    }
    EXPECT_EQ(find("C5")->getChildByTag(255), nullptr);
    EXPECT_EQ(textOf("teamName"), "Northgate");
    EXPECT_TRUE(musicStarted("res/sounds/battle.mp3"));

    // The order is a key on the player alone.
    tq::APlayer* withPortrait = store().CurrentClub1->getPlayer(201);
    tq::APlayer* without = store().CurrentClub1->getPlayer(202);
    // The comparison is true just when the first player lacks a portrait and the second has one.
    // Two players of one group, 202 against 204 or 201 against 203, must give false, as a strict
    // ordering requires of equal keys.
    EXPECT_TRUE(tq::sorta(without, withPortrait));
    EXPECT_FALSE(tq::sorta(withPortrait, without));
    EXPECT_FALSE(tq::sorta(without, store().CurrentClub1->getPlayer(204)));
    EXPECT_FALSE(tq::sorta(withPortrait, store().CurrentClub1->getPlayer(203)));
}

TEST_F(EntryScreensTest, TheStoryBadgeShowsInTheStoryModesOnly) {
    const struct {
        MatchMode::type mode;
        bool badge;
    } cases[] = {{MatchMode::MODE_NORMAL, true},    {MatchMode::MODE_HARD, true},
                 {MatchMode::MODE_EVENT, false},    {MatchMode::MODE_PVP, false},
                 {MatchMode::MODE_FRIENDLY, false}, {MatchMode::MODE_GRADE, false}};
    // The mode is set before the preview opens, since the badge is checked right after opening.
    // Popping the screen and running a frame brings the stack back to its base, so the cases don't
    // pile up on each other. MODE_EVENT shows no badge here, although the result screen counts it
    // among the modes with an analysis button.
    for (const auto& c : cases) {
        store().setCurGameMode(c.mode);
        auto* preview = open<tq::ScnPreview>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(shown("mode", preview), c.badge) << int(c.mode);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(EntryScreensTest, ThePreviewHandsOverOnceAfterTwoSecondsThroughAOneSecondTileFade) {
    engine::Director& director = engine::Director::shared();
    // The director is shared and its counters carry over, so purges and transitions are compared
    // with the values read at the start rather than with fixed numbers. Opening the preview must
    // purge exactly once.
    const int purges = director.getPurgeCount();
    auto* preview = open<tq::ScnPreview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(director.getPurgeCount(), purges + 1);
    const size_t transitions = director.getTransitionLog().size();

    // Two seconds exactly is not yet more than two.
    while (preview->getElapsedTime() + testsupport::kFrame <= 2.0f) frame();
    // The loop stops at the last frame whose elapsed time is still no more than 2 seconds,
    // whatever the frame length. The single frame that follows is therefore the first one past the
    // limit and must hand over.
    EXPECT_FALSE(preview->hasHandedOver());
    EXPECT_EQ(top(), preview);
    frame();
    ASSERT_TRUE(preview->hasHandedOver());
    // The playback is on top of the stack as soon as the handover happens, while the fade runs
    // from the next frame on. That is why the top and the running scene are checked separately.
    auto* battle = dynamic_cast<tq::ScnAmazingBattle*>(top());
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(director.getTransitionLog().size(), transitions + 1);
    EXPECT_EQ(director.getTransitionLog().back().kind, "fadeBL");
    EXPECT_EQ(director.getTransitionLog().back().duration, 1.0f);
    EXPECT_EQ(battle->getGameResult().Score0, store().getGameResult().Score0);
    EXPECT_EQ(battle->getClub_1(), store().CurrentClub1);

    frame();
    EXPECT_TRUE(director.isRunningTransitionScene());
    // 1.2 seconds covers the one-second fade with some room for the frames at its start and end.
    wait(1.2);
    EXPECT_FALSE(director.isRunningTransitionScene());
    EXPECT_EQ(running(), battle);
    EXPECT_EQ(top(), battle);
    // An unchanged log after the wait shows that the preview did not start a second transition
    // during the fade. A stack of two, the base scene and the playback, shows that the preview was
    // replaced; a push would have left three.
    EXPECT_EQ(director.getTransitionLog().size(), transitions + 1);
    EXPECT_EQ(stackNames().size(), 2u);
}

TEST_F(EntryScreensTest, TheReplayLoadingScreenPlaysItsOwnCopyAfterASecond) {
    const size_t transitions = engine::Director::shared().getTransitionLog().size();
    clubsim::structs::GameResult replay = scoreOf(3, 2);
    replay.RoundRecords.push_back(goalRound(0, 101, 102, 103, 201, 202, 203, 600));
    const auto club0 = matchClub(squad(300, "Replay Home"));
    const auto club1 = matchClub(squad(400, "Replay Away"));
    // The callback hands the clubs and the result to the screen while it is being opened, so the
    // screen has its own match from the start.
    auto* loading = open<tq::MenuLoadingIngame>([&](tq::MenuLoadingIngame* l) {
        l->setClub_0(club0);
        l->setClub_1(club1);
        l->setGameResult(replay);
    });
    ASSERT_NE(loading, nullptr);
    // The stored match of the state store is another one: the screen plays its own.
    store().setGameResult(scoreOf(0, 0));

    while (loading->getElapsedTime() + testsupport::kFrame < 0.5f) frame();
    // The loop leaves the clock just short of half a second, and this frame takes it to the middle
    // of the load, where a bar or ball stuck at either end would be noticed.
    frame();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("progressSize"));
    ASSERT_NE(bar, nullptr);
    // Elapsed seconds times 100 is the percentage, so the bar is full after one second and stands
    // near 50 here. The ball moves with it, from the bar's x across the bar's width.
    EXPECT_NEAR(bar->getPercent(), loading->getElapsedTime() * 100, 0.01);
    EXPECT_NEAR(find("ball")->getPositionX(),
                bar->getPositionX() + bar->getContentSize().width * loading->getElapsedTime(), 0.01);

    while (loading->getElapsedTime() + testsupport::kFrame <= 1.0f) frame();
    EXPECT_EQ(top(), loading);
    frame();
    auto* battle = dynamic_cast<tq::ScnAmazingBattle*>(top());
    ASSERT_NE(battle, nullptr);
    // The store now holds 0:0, so a 3 can only come from the result given to the loading screen.
    // The single round record and the two club pointers are checked for the same reason.
    EXPECT_EQ(battle->getGameResult().Score0, 3);
    EXPECT_EQ(battle->getGameResult().RoundRecords.size(), 1u);
    EXPECT_EQ(battle->getClub_0(), club0);
    EXPECT_EQ(battle->getClub_1(), club1);
    frame();
    EXPECT_EQ(running(), battle);
    // Unlike the preview, this screen changes to the playback without a logged transition, so one
    // frame is enough for the playback to be the running scene.
    EXPECT_EQ(engine::Director::shared().getTransitionLog().size(), transitions);
    EXPECT_EQ(stackNames().size(), 2u);
}

TEST_F(EntryScreensTest, TheScriptsMatchStartShowsThePreview) {
    const std::string dir = std::string(CLUBSIM_STORED_MATCHES) + "/";
    // The joined path strings are temporaries that live until the end of this statement, so their
    // c_str() pointers are valid for the duration of the call.
    tq::playMatch((dir + "club0.bin").c_str(), (dir + "club1.bin").c_str(), (dir + "result.bin").c_str());
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::ScnPreview));
    EXPECT_NE(dynamic_cast<tq::ScnPreview*>(top()), nullptr);
    // The label matching CurrentClub1 shows that starting from files also filled the store the
    // preview reads from.
    EXPECT_EQ(textOf("teamName"), store().CurrentClub1->getTeamData().Name);
}

}  // namespace
}  // namespace matchtest
