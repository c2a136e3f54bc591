// A story match on the whole road, against the stand-in game server's library attached to the
// harness as its world: the server computes the match (calcMatch), the club's level table and
// squad come from it, and every call the screens send on the way is answered by it. From the
// stage menu the preview shows the opponent, the playback plays the computed match to its end,
// the result screen leads to the settlement, whose experience crosses a level with the level-up
// popup, and the return-loading screen unwinds to the stage menu. Watched again from the
// settlement, the replay's result leads back to the first playback's result and on the same road.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "autoLogin_types.h"
#include "calcMatch_types.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "game/AClub.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "tests/match/MatchScreens.h"
#include "tests/screens/GameServiceWorld.h"
#include "tests/support/PackagedResources.h"
#include "tools/gameserver/GameService.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"

namespace matchtest {
namespace {

namespace ts = clubsim::transport;
namespace gs = clubsim::gameserver;
using tq::ScreenType;

using ServerWorld = testsupport::GameServiceWorld;

class StoryMatchTest : public MatchScreenTest {
protected:
    void SetUp() override {
        MatchScreenTest::SetUp();
        // The world of the server, its new clubs starting 20 short of level 2 (entry 1 of the
        // level table, 200); a won first stage gives 30.
        const std::string world = roots().base() + "/world";
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        std::ifstream in(world + "/starter.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string starter = text.str();
        const std::string level = "\"Level\": 1,";
        const size_t at = starter.find(level);
        ASSERT_NE(at, std::string::npos);
        starter.insert(at + level.size(), " \"Exp\": 180,");
        std::ofstream(world + "/starter.json") << starter;

        gs::ServerOptions options;
        options.worldDir = world;
        options.resourcesDir = testsupport::packagedResourceRoot();
        options.logSink = [](const std::string&) {};
        options.clock = [this] { return nowSeconds(); };
        service = std::make_unique<gs::GameService>(options);
        std::string error;
        ASSERT_TRUE(service->open(&error)) << error;
        server().setWorld(std::make_shared<ServerWorld>(*service));

        // The demo account's club logs in; the harness's user becomes that club.
        ts::autoLogin::Request login;
        login.__set_UserId(kUserId);
        login.__set_AccountToken("demo-account-token");
        ts::autoLogin::Response session;
        ASSERT_TRUE(call("/tq_login_server/autoLogin.php", login, session));
        ASSERT_EQ(session.Result, 0) << session.Message;
        store().getAccountSystem().ActiveLoginInfo.__set_GameToken(session.NewGameToken);
    }

    void TearDown() override {
        MatchScreenTest::TearDown();
        service.reset();
    }

    // One call of the server, as the menus outside the match road send it.
    template <class Request, class Response>
    bool call(const std::string& path, Request request, Response& answer) {
        request.__set_ClientInfo(store().makeClientInfo());
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
        gs::HttpCall http;
        http.method = "POST";
        http.path = path;
        http.body.assign(bytes.get(), size_t(length));
        http.remoteAddress = "127.0.0.1";
        const gs::HttpReply reply = service->handle(http);
        EXPECT_EQ(reply.status, 200) << path;
        return Thriftserialize::deserialize(&answer, reply.body.data(), int(reply.body.size()));
    }

    // What the start-up and the stage map read before a challenge: the level table, the club's
    // record and squad, the normal campaign's chapters with the first stage chosen.
    void loadClub() {
        ts::getGlobalVals::Request config;
        config.__set_UserId(kUserId);
        ts::getGlobalVals::Response vals;
        ASSERT_TRUE(call("/tq/getGlobalVals.php", config, vals));
        ASSERT_EQ(vals.Result, 0);
        store().getGlobalVals().UserLevelExp = vals.GlobalVals.UserLevelExp;

        ts::getUserGameData::Request data;
        data.__set_UserId(kUserId);
        ts::getUserGameData::Response game;
        ASSERT_TRUE(call("/tq/getUserGameData.php", data, game));
        ASSERT_EQ(game.Result, 0);
        store().setUserbase(game.UserBaseInfo);
        store().setUserTeam(game.UserTeam);

        ts::getChapters::Request chapters;
        chapters.__set_UserId(kUserId);
        ts::getChapters::Response campaign;
        ASSERT_TRUE(call("/tq/getChapters.php", chapters, campaign));
        ASSERT_EQ(campaign.Result, 0);
        ASSERT_FALSE(campaign.ChaptersNormal.empty());
        ASSERT_GE(campaign.ChaptersNormal[0].ClubList.size(), 2u);
        store().getChapterList() = campaign.ChaptersNormal;
        store().setCurChapter(0);
        store().setCurStage(0);
        store().setReplayOldStage(false);
    }

    // The stage menu's challenge: the server computes the match, and its answer is stored as the
    // match starters store it; the preview comes next.
    ts::calcMatch::Response challenge(int32_t stage) {
        // The menus' own requests are answered first: a user record they fetched before the
        // match must not land over the one the match's answer stores.
        settle();
        ts::calcMatch::Request request;
        request.__set_UserId(kUserId);
        request.__set_TeamId0(kUserId);
        request.__set_TeamId1(stage);
        request.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
        request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        request.__set_MatchMode(MatchMode::MODE_NORMAL);
        ts::calcMatch::Response answer;
        EXPECT_TRUE(call("/tq/calcMatch.php", request, answer));
        if (answer.Result != 0) return answer;
        clubsim::structs::GameResult result = answer.MatchResult;
        auto club0 = boost::make_shared<tq::AClub>(store().getUserTeam());
        auto club1 = boost::make_shared<tq::AClub>(answer.opTeam);
        club0->initHpsFromServer(result.InitialHps);
        club1->initHpsFromServer(result.InitialHps);
        store().setCurrentClub0(club0);
        store().setCurrentClub1(club1);
        store().setGameResult(result);
        store().setCurGameMode(MatchMode::MODE_NORMAL);
        store().setCurStageStars(answer.Stars);
        store().setOldUserbase(answer.oldUserBase);
        store().setUserbase(answer.UserBase);
        store().setWinLoseInfo(answer.bothGotFansMoney);
        store().setMatchGoods(answer.GoodsGot);
        store().setDeltaSoftMoney(answer.UserBase.SoftMoney - answer.oldUserBase.SoftMoney);
        store().setReplayMode(false);
        return answer;
    }

    // The match starter's road from the stored challenge: the preview of the opponent, then the
    // playback in its place; null when the playback did not come.
    tq::ScnAmazingBattle* previewThenPlayback(const ts::calcMatch::Response& answer,
                                              const std::string& shot) {
        auto* preview =
            dynamic_cast<tq::ScnPreview*>(tq::ScreenCreators::shared().make(ScreenType::ScnPreview));
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr) return nullptr;
        QuorvelLib::Director::pushScene(preview);
        untilRunning(preview);
        EXPECT_EQ(textOf("teamName"), answer.opTeam.Name);
        if (!shot.empty()) picture(shot);
        tq::ScnAmazingBattle* battle = nullptr;
        EXPECT_TRUE(
            stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
        return battle;
    }

    // On the settlement: its level-up popup shows and is closed by back.
    void closeLevelUp(tq::ScnAccount* settlement) {
        ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr; }, 60));
        EXPECT_EQ(textOf("level"), "2");
        press(Key::Back);
        ASSERT_TRUE(stepUntil([&] { return running() == settlement; }, 30));
    }

    std::unique_ptr<gs::GameService> service;
};

TEST_F(StoryMatchTest, AWonStageGoesFromThePreviewThroughThePlaybackAndSettlementBackToTheStageMenu) {
    ASSERT_NO_FATAL_FAILURE(loadClub());
    pushMenu(ScreenType::MenuMain);
    pushMenu(ScreenType::MenuChapter);
    const QuorvelLib::Scene* stageMenu = pushMenu(ScreenType::MenuStage);
    const int32_t stage = store().getChapterList()[0].ClubList[0].Id;

    service->faults().setNextMatch({2, 0});
    const ts::calcMatch::Response answer = challenge(stage);
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    ASSERT_FALSE(answer.MatchResult.RoundRecords.empty());
    EXPECT_EQ(answer.oldUserBase.Level, 1);
    EXPECT_EQ(answer.UserBase.Level, 2);
    const int coins = answer.UserBase.SoftMoney - answer.oldUserBase.SoftMoney;
    EXPECT_GT(coins, 0);

    // The preview of the opponent, then the playback in its place.
    tq::ScnAmazingBattle* battle = previewThenPlayback(answer, "story-preview");
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(stackNames().size(), 5u);

    // The whole computed match, then the result screen above it.
    ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
    EXPECT_EQ(battle->getScore0(), 2);
    EXPECT_EQ(battle->getScore1(), 0);
    auto* result = dynamic_cast<tq::ScnGameEnd*>(top());
    ASSERT_NE(result, nullptr);
    untilRunning(result);
    EXPECT_EQ(textOf("score0"), "2");
    EXPECT_EQ(textOf("score1"), "0");
    picture("story-result");
    // Its achievement question was answered by the server, not refused.
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialog(), nullptr);

    // Next: the settlement, whose experience crosses into level 2 with one popup.
    press(Key::Enter);
    auto* settlement = dynamic_cast<tq::ScnAccount*>(top());
    ASSERT_NE(settlement, nullptr);
    untilRunning(settlement);
    EXPECT_EQ(settlement->getExp(), 30);
    EXPECT_EQ(settlement->getNextLevelExp(), 200);
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr; }, 60));
    EXPECT_EQ(textOf("level"), "2");
    picture("story-level-up");
    press(Key::Back);
    ASSERT_TRUE(stepUntil([&] { return running() == settlement; }, 30));
    wait(1.0);
    EXPECT_EQ(settlement->getLevelUpsShown(), 1);
    EXPECT_EQ(textOf("exp"), "30");
    EXPECT_EQ(textOf("coin"), std::to_string(coins));
    picture("story-settlement");

    // Next again: back to the stage menu, a fresh one, as the first stage is a middle stage.
    press({Key::Right, Key::Enter});
    ASSERT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
    ASSERT_TRUE(stepUntil([&] { return topIs(ScreenType::MenuStage) && running() == top(); }, 120));
    EXPECT_EQ(stackNames(),
              (std::vector<std::string>{"harnessBase", "MenuMain", "MenuChapter", "MenuStage"}));
    EXPECT_NE(top(), stageMenu);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(logged("script error"));
}

TEST_F(StoryMatchTest, WatchAgainReplaysTheMatchThenTheRoadGoesOnAsTheFirstTime) {
    ASSERT_NO_FATAL_FAILURE(loadClub());
    pushMenu(ScreenType::MenuMain);
    pushMenu(ScreenType::MenuChapter);
    const QuorvelLib::Scene* stageMenu = pushMenu(ScreenType::MenuStage);
    service->faults().setNextMatch({2, 0});
    const ts::calcMatch::Response answer = challenge(store().getChapterList()[0].ClubList[0].Id);
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    tq::ScnAmazingBattle* battle = previewThenPlayback(answer, "");
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));
    ASSERT_NE(dynamic_cast<tq::ScnGameEnd*>(top()), nullptr);
    untilRunning(top());
    ASSERT_TRUE(settle());
    press(Key::Enter);
    auto* settlement = dynamic_cast<tq::ScnAccount*>(top());
    ASSERT_NE(settlement, nullptr);
    untilRunning(settlement);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp(settlement));

    // Watch again, the button the settlement focuses: the same match plays in the settlement's
    // place, above the first playback.
    press(Key::Enter);
    auto* replay = dynamic_cast<tq::ScnAmazingBattle*>(top());
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(replay, battle);
    untilRunning(replay);
    EXPECT_EQ(stackNames().size(), 6u);
    EXPECT_EQ(replay->getParentScene(), battle);
    // A replay may be skipped at once.
    ASSERT_TRUE(stepUntil([&] { return shown("btnSkip"); }, 30));
    ASSERT_TRUE(tap("btnSkip"));
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::ScnGameEndReplay*>(top()) != nullptr; }, 30));
    untilRunning(top());
    EXPECT_EQ(textOf("score0"), "2");
    EXPECT_FALSE(store().getReplayMode());
    picture("watch-again-replay-result");

    // Its next: the return-loading screen in replay mode, which takes the replay away and
    // uncovers the first playback, which shows the match's result screen again.
    press(Key::Enter);
    ASSERT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
    EXPECT_TRUE(tq::MenuLoadingMainMenu::s_replayMode);
    tq::ScnGameEnd* resultAgain = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            resultAgain = dynamic_cast<tq::ScnGameEnd*>(top());
            return resultAgain != nullptr && running() == resultAgain;
        },
        120));
    EXPECT_EQ(resultAgain->getParentScene(), battle);
    EXPECT_EQ(stackNames().size(), 6u);
    EXPECT_EQ(battle->getEndScenesPushed(), 2);
    EXPECT_EQ(textOf("score0"), "2");
    EXPECT_EQ(textOf("score1"), "0");
    picture("watch-again-result");
    ASSERT_TRUE(settle());

    // From there as the first time: the settlement, then back to a fresh stage menu.
    press(Key::Enter);
    settlement = dynamic_cast<tq::ScnAccount*>(top());
    ASSERT_NE(settlement, nullptr);
    untilRunning(settlement);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp(settlement));
    press({Key::Right, Key::Enter});
    ASSERT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
    EXPECT_FALSE(tq::MenuLoadingMainMenu::s_replayMode);
    ASSERT_TRUE(stepUntil([&] { return topIs(ScreenType::MenuStage) && running() == top(); }, 120));
    EXPECT_EQ(stackNames(),
              (std::vector<std::string>{"harnessBase", "MenuMain", "MenuChapter", "MenuStage"}));
    EXPECT_NE(top(), stageMenu);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(logged("script error"));
}

}  // namespace
}  // namespace matchtest
