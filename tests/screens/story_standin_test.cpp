// The story against the stand-in game server in-process: the harness's server hands every call
// the test did not queue to the server's own service, so the chapters, the stage's club and the
// challenge's computed match are the world's and the progress is kept in a state folder that a
// second service (a restarted server) reads back. The first stage is won on the whole road: the
// preview, the playback of the computed match, its result and settlement, and the way back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "autoLogin_types.h"
#include "calcMatch_types.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "game/AClub.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getServerList_types.h"
#include "getUserBase_types.h"
#include "getUserGameData_types.h"
#include "getUserVals_types.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "net/Server.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Button.h"
#include "quickStart_types.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuWipeOutResult.h"
#include "tests/screens/StandInStory.h"
#include "tests/screens/StoryFixture.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/TempRoots.h"
#include "tools/gameserver/GameService.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenTypes.h"

namespace {

namespace gs = clubsim::gameserver;
namespace ts = clubsim::transport;
using storytest::playing;

class StoryStandInTest : public storytest::StandInStoryTest {
protected:
    // The login road's share of the story: a new club, its token, its user record, its squad and
    // the chapters with its stars, kept where the login chain keeps them.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("story-player")));
        refresh();
    }

    // The level and VIP tables, the user record, squad and chapters as the server has them now.
    void refresh() {
        const ts::getGlobalVals::Response vals = fetchGlobalVals();
        store().getGlobalVals().UserLevelExp = vals.GlobalVals.UserLevelExp;
        // The sweep allowances and prices the server enforces.
        store().getGlobalVals().VIPDef = vals.GlobalVals.VIPDef;
        store().getGlobalVals().__set_RefreshWipeOutCountCost(vals.GlobalVals.RefreshWipeOutCountCost);
        store().getGlobalVals().RefreshClubCost = vals.GlobalVals.RefreshClubCost;
        loadUserGameData();
        loadChapters();
    }

    engine::ui::Button* stageButton(tq::MenuStage* menu, int id) {
        return tq::seek<engine::ui::Button>(menu->getStageButton(id), "curStageBtn");
    }
};

TEST_F(StoryStandInTest, TheFirstStageIsWonOnTheWholeRoadAndTheProgressOutlivesARestart) {
    logIn();
    ASSERT_FALSE(store().getChaptersNormal().empty());
    const int firstStage = store().getChaptersNormal()[0].ClubList.at(0).Id;
    const int secondStage = store().getChaptersNormal()[0].ClubList.at(1).Id;
    EXPECT_EQ(user().LastNormalId, firstStage);
    const int energy = user().Energy;

    // From the main menu: its story button opens the chapter map, its first chapter the stage
    // map, and the first stage its detail with the world's club. The button picks the normal
    // campaign whatever was played last.
    store().setCurGameMode(clubsim::structs::MatchMode::MODE_HARD);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuMain));
    ASSERT_TRUE(tap("jixulucheng"));
    untilRunning(top());
    auto* chapterMap = dynamic_cast<tq::MenuChapter*>(top());
    ASSERT_NE(chapterMap, nullptr);
    EXPECT_EQ(int(store().getCurGameMode()), int(clubsim::structs::MatchMode::MODE_NORMAL));
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(chapterMap->getCard(0), "chBtn")));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
    auto* stageMap = static_cast<tq::MenuStage*>(top());
    wait(1.0);
    ASSERT_TRUE(tap(stageButton(stageMap, firstStage)));
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuStageDetail*>(top()), nullptr);
    ASSERT_TRUE(store().CurrentClub1 != nullptr);
    EXPECT_EQ(store().CurrentClub1->getTeamData().Players.size(), 11u);
    ASSERT_EQ(store().getMatchGoods().size(), 1u) << "the stage's drops";
    const int drop = store().getMatchGoods()[0].Id;
    const int held = store().getBag().count(drop) ? store().getBag().at(drop).Quantity : 0;

    // The challenge: the stand-in computes a won match (forced 2:0), the preview takes the place.
    world_->service.faults().setNextMatch({2, 0});
    ASSERT_TRUE(tap("btnChallenge"));
    settle();
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::ScnPreview));
    EXPECT_EQ(store().getGameResult().Score0, 2);
    EXPECT_EQ(store().getGameResult().Score1, 0);
    EXPECT_EQ(store().getCurStageStars(), 2);
    EXPECT_EQ(store().getChaptersNormal()[0].ClubList[0].Stars, 2);
    EXPECT_EQ(user().LastNormalId, secondStage);
    EXPECT_LT(user().Energy, energy);
    // The drop won goes into the bag.
    ASSERT_EQ(store().getMatchGoods().size(), 1u);
    EXPECT_EQ(store().getMatchGoods()[0].Id, drop);
    ASSERT_EQ(store().getBag().count(drop), 1u);
    EXPECT_EQ(store().getBag().at(drop).Quantity, held + 1);

    // The computed match plays to its end, the result leads to the settlement, which counts the
    // coins up (past a level-up popup when the experience crosses a level).
    tq::ScnAmazingBattle* battle = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
    ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
    EXPECT_EQ(battle->getScore0(), 2);
    EXPECT_EQ(battle->getScore1(), 0);
    ASSERT_TRUE(topIs(tq::ScreenType::ScnGameEnd));
    untilRunning(top());
    settle();
    press(testsupport::Key::Enter);
    auto* settlement = dynamic_cast<tq::ScnAccount*>(top());
    ASSERT_NE(settlement, nullptr);
    untilRunning(settlement);
    wait(1.0);
    if (dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr) {
        press(testsupport::Key::Back);
        ASSERT_TRUE(
            stepUntil([&] { return engine::Director::shared().getRunningScene() == settlement; }, 30));
    }
    wait(2.0);
    EXPECT_EQ(textOf("coin"), std::to_string(store().getDeltaSoftMoney()));
    EXPECT_GT(store().getDeltaSoftMoney(), 0);

    // Out of the match: a fresh stage map above the chapter map, the first stage with its stars
    // and the second one current.
    press({testsupport::Key::Right, testsupport::Key::Enter});
    ASSERT_TRUE(stepUntil(
        [&] {
            return topIs(tq::ScreenType::MenuStage) && engine::Director::shared().getRunningScene() == top();
        },
        120));
    auto* returned = dynamic_cast<tq::MenuStage*>(top());
    ASSERT_NE(returned, nullptr);
    EXPECT_NE(returned, stageMap);
    const auto& stack = QuorvelLib::Director::s_sceneStack;
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[2], chapterMap);
    wait(1.0);
    EXPECT_EQ(playing(returned->getStageButton(firstStage)), "star2");
    EXPECT_EQ(playing(returned->getStageButton(secondStage)), "curStage");
    EXPECT_EQ(focusName(), "2");
    settle();

    // A restarted server reads the stars and the opened stage back from its state folder.
    startWorld();
    store().getChaptersNormal()[0].ClubList[0].__set_Stars(0);
    refresh();
    EXPECT_EQ(store().getChaptersNormal()[0].ClubList[0].Stars, 2);
    EXPECT_EQ(user().LastNormalId, secondStage);

    // A fresh stage map of the chapter shows them: the first stage with its stars, the second current.
    while (top() != base()) QuorvelLib::Director::popScene();
    untilRunning(base());
    store().setCurChapter(0);
    auto* fresh = open<tq::MenuStage>();
    EXPECT_EQ(playing(fresh->getStageButton(firstStage)), "star2");
    // The newest stage cleared carries the "passed" mark.
    EXPECT_TRUE(tq::seek<engine::Node>(fresh->getStageButton(firstStage), "passed")->isVisible());
    EXPECT_EQ(playing(fresh->getStageButton(secondStage)), "curStage");
    EXPECT_EQ(textOf("starNum"), "2/" + std::to_string(3 * store().getChaptersNormal()[0].ClubList.size()));
    frame();
    EXPECT_EQ(focusName(), "2");
}

// The tutorial reward of a new club (ChapterReward 1) offered by the hub and claimed against the
// stand-in: the card chosen joins the squad, and the hub offers nothing more.
TEST_F(StoryStandInTest, TheHubsTutorialRewardIsClaimedFromTheServer) {
    worldDir_ = roots().base() + "/world";
    ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + worldDir_ + "'").c_str()), 0);
    std::string starter = testsupport::TempRoots::readFile(worldDir_ + "/starter.json");
    const std::string tutorial = "\"Tutorial\": false,";
    const size_t at = starter.find(tutorial);
    ASSERT_NE(at, std::string::npos);
    starter.replace(at, tutorial.size(), tutorial + " \"ChapterReward\": 1,");
    std::ofstream(worldDir_ + "/starter.json") << starter;
    startWorld();
    logIn();
    ASSERT_EQ(user().ChapterReward, 1);
    ts::getGlobalVals::Request config;
    const auto tutorialPlayers = serve<4>(config).GlobalVals.TutorialRewardPlayerList;
    ASSERT_EQ(tutorialPlayers.size(), 3u);
    store().getGlobalVals().TutorialRewardPlayerList = tutorialPlayers;
    const size_t squad = store().getUserTeam().Players.size();

    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    auto* hub = top();
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuChapterRewards*>(top()) != nullptr; }));
    untilRunning(top());
    press({testsupport::Key::Right, testsupport::Key::Enter});  // the second card's claim
    settle();
    EXPECT_EQ(messageBox(), nullptr) << dialogMessage();
    EXPECT_EQ(user().ChapterReward, 0);
    EXPECT_EQ(store().getUserTeam().Players.size(), squad + 1);
    ASSERT_TRUE(stepUntil([hub] { return engine::Director::shared().getRunningScene() == hub; }, 30 * 4));
    wait(1.0);
    EXPECT_EQ(top(), hub) << "claimed: nothing more is offered";
    refresh();
    EXPECT_EQ(user().ChapterReward, 0) << "the server cleared the offer";
    EXPECT_EQ(store().getUserTeam().Players.size(), squad + 1);
}

// Sweeps on a fresh club: the first stage won with three stars, then swept once and three times
// more from its detail (opened from the hub as the player does), then the day's sweeps reset for
// diamonds; the stand-in keeps the same count the screen shows.
TEST_F(StoryStandInTest, AThreeStarStageIsSweptAndTheDaysSweepsAreResetForDiamonds) {
    logIn();
    const int firstStage = store().getChaptersNormal()[0].ClubList.at(0).Id;
    ASSERT_EQ(winTheFirstStage().Stars, 3);
    refresh();
    auto usedOnServer = [this] {
        ts::getUserVals::Request values;
        values.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return int(serve<127>(values).UserVals.WipeOutCount);
    };
    EXPECT_EQ(usedOnServer(), 0) << "a fresh club has swept nothing";

    // The hub asks for the user values as it opens; from it, the story, the chapter, the stage.
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    EXPECT_EQ(store().getUserValues().WipeOutCount, 0);
    ASSERT_TRUE(tap("jixulucheng"));
    untilRunning(top());
    auto* chapterMap = dynamic_cast<tq::MenuChapter*>(top());
    ASSERT_NE(chapterMap, nullptr);
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(chapterMap->getCard(0), "chBtn")));
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuStage*>(top()) != nullptr; }));
    auto* stageMap = static_cast<tq::MenuStage*>(top());
    wait(1.0);
    ASSERT_TRUE(tap(stageButton(stageMap, firstStage)));
    settle();
    untilRunning(top());
    auto* detail = dynamic_cast<tq::MenuStageDetail*>(top());
    ASSERT_NE(detail, nullptr);
    const int allowance = store().getGlobalVals().VIPDef.at(0).WipeOutCount;
    EXPECT_EQ(textOf("wipeOutCount"), "0/" + std::to_string(allowance));
    EXPECT_EQ(textOf("todyCount"), "1/5");

    // One sweep, then the ten-sweep button asks for the three attempts left today.
    const struct {
        const char* button;
        size_t rows;
        int used;
        const char* today;
    } sweeps[] = {{"btnWipeOut", 1, 1, "2/5"}, {"btnWipeOut10", 3, 4, "5/5"}};
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(sweep.button);
        ASSERT_TRUE(shown(sweep.button));
        ASSERT_TRUE(tap(sweep.button));
        settle();
        untilRunning(top());
        auto* result = dynamic_cast<tq::MenuWipeOutResult*>(top());
        ASSERT_NE(result, nullptr) << dialogMessage();
        EXPECT_EQ(result->getRewardsList().size(), sweep.rows);
        ASSERT_TRUE(stepUntil([this] { return shown("btnOk"); }, 30 * 8));
        ASSERT_TRUE(tap("btnOk"));
        ASSERT_TRUE(stepUntil([&] { return top() == detail || dynamic_cast<tq::MenuLevelUp*>(top()); }));
        if (top() != detail) {
            press(testsupport::Key::Back);
            untilRunning(detail);
        }
        EXPECT_EQ(textOf("wipeOutCount"), std::to_string(sweep.used) + "/" + std::to_string(allowance));
        EXPECT_EQ(textOf("todyCount"), sweep.today);
        EXPECT_EQ(usedOnServer(), sweep.used);
    }

    // The reset: its dialog, the reset button, the diamonds; the stages' attempts stay used.
    const int diamonds = user().HardMoney;
    const int cost = store().getGlobalVals().RefreshWipeOutCountCost;
    ASSERT_TRUE(tap("btnFullWipeOutCount"));
    ASSERT_NE(dialog(), nullptr);
    pressDialogButton(90);
    settle();
    untilRunning(detail);
    EXPECT_EQ(textOf("wipeOutCount"), "0/" + std::to_string(allowance));
    EXPECT_EQ(usedOnServer(), 0);
    // The server's record (the overlay's user-base refresh may bring it before the reset's own
    // answer lowers the diamonds on the client, so the server's figure is the one compared).
    refresh();
    EXPECT_EQ(user().HardMoney, diamonds - cost);
    EXPECT_EQ(store().getChaptersNormal()[0].ClubList[0].DailyCount, 5);
}

}  // namespace
