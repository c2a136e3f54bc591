// The stand-in server's PvP figures: the weekly credit, kept over a restart and started again
// every Monday, and today's PvP count started again every day.
#include "tests/tools/gameserver_fixture.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// 1'700'000'000 is a Tuesday, 22:13 UTC.
constexpr int64_t kTuesday = 1'700'000'000;

class PvPServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        logIn();
    }

    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }


    // The saved state of the user changed while no server runs, then a server over it again.
    void editSavedUser(
        const std::function<void(rapidjson::Value& user, rapidjson::Document::AllocatorType&)>& edit) {
        rapidjson::Document json;
        json.Parse(savedState().c_str());
        ASSERT_TRUE(json.IsObject());
        bool found = false;
        for (auto& user : json["Users"].GetArray()) {
            if (user["Id"].GetInt() != userId) continue;
            edit(user, json.GetAllocator());
            found = true;
        }
        ASSERT_TRUE(found);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        json.Accept(writer);
        replaceSavedState(text.GetString());
        startServer();
        logIn();
    }
};

TEST_F(PvPServerTest, TheWeeklyCreditIsKeptUntilMonday) {
    clockNow = kTuesday;
    const auto fresh = ask<37>();
    EXPECT_EQ(fresh.Result, 0);
    EXPECT_EQ(fresh.weeklyPvPCredit, 0) << "a new club has no credit";
    editSavedUser([](rapidjson::Value& user, auto&) { user["WeeklyPvPCredit"].SetInt(140); });
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 140) << "kept over a restart";
    // Sunday 23:59 is still the same week; Monday 00:00 starts a new one.
    const int64_t monday = (kTuesday / 86400 + 6) * 86400;
    clockNow = monday - 60;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 140);
    clockNow = monday;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 0);
    clockNow = monday + 86400;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 0);
}

TEST_F(PvPServerTest, TodaysPvPCountStartsAgainEveryDay) {
    clockNow = kTuesday;
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 0);
    editSavedUser([](rapidjson::Value& user, auto& a) {
        rapidjson::Value& base = user["UserBase"];
        if (base.HasMember("pvpCount"))
            base["pvpCount"].SetInt(3);
        else
            base.AddMember("pvpCount", 3, a);
    });
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 3) << "the same day";
    clockNow = (kTuesday / 86400 + 1) * 86400;
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 0) << "the next day";
}

// The search charges its coins and shows the world's rival with the line-up the server plays; the
// match needs that search, counts for the day and, when won, takes the locked pieces for their
// diamonds and one more.
TEST_F(PvPServerTest, TheSearchFindsTheRivalAndTheMatchTakesItsPieces) {
    clockNow = kTuesday;
    const clubsim::structs::Userbase before = ask<0>().UserBase;
    const auto vals = ask<4>().GlobalVals;
    ts::calcMatch::Request match;
    match.__set_TeamId0(userId);
    match.__set_TeamId1(9001);
    match.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP);
    EXPECT_EQ(ask<38>(match).Result, -1) << "no search yet";

    const auto found = ask<34>();
    ASSERT_EQ(found.Result, 0) << found.Message;
    const auto& rival = found.opponentBriefInfo;
    EXPECT_EQ(rival.UserBriefBase.Id, 9001);
    EXPECT_EQ(rival.UserBriefBase.Name, "Gull Rock Rovers");
    EXPECT_EQ(rival.UserPlayersBrief.size(), 11u) << "the line-up the server keeps for it";
    EXPECT_EQ(rival.UserGoodsBrief.size(), 3u);
    EXPECT_EQ(
        found.myWinLoseInfo.at(ts::searchOpponent::WinLose::WIN).at(ts::searchOpponent::FansMoney::FANS), 22);
    const int cost = vals.SearchOpSoftCost * before.Level;
    EXPECT_GT(cost, 0);
    EXPECT_EQ(ask<0>().UserBase.SoftMoney, before.SoftMoney - cost);

    // Key 1 (rank 2, 30 diamonds) locked twice and an unknown key: one lock is charged.
    match.__set_PiecesIDsLocked({1, 1, 77});
    server->faults().setNextMatch({2, 0});
    const auto won = ask<38>(match);
    ASSERT_EQ(won.Result, 0) << won.Message;
    EXPECT_EQ(won.MatchResult.Score0, 2);
    ASSERT_EQ(won.RobPieces.size(), 2u) << "the locked piece and the first unlocked one";
    EXPECT_EQ(won.RobPieces[0].Id, 6001);
    EXPECT_EQ(won.RobPieces[1].Id, 5001);
    EXPECT_EQ(won.UserBase.HardMoney, before.HardMoney - 30);
    EXPECT_EQ(won.UserBase.pvpCount, 1);
    EXPECT_EQ(won.UserBase.Fans, before.Fans + 22);
    EXPECT_EQ(won.CreditGot, 10);
    EXPECT_GE(won.opTeam.Players.size(), 11u) << "the squad the server keeps for it";
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 10);
    // The credit board has the club first; the player board has it and the rival.
    ts::getLeaderBoard::Request credit;
    credit.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::CREDIT);
    const auto creditBoard = ask<55>(credit);
    EXPECT_EQ(creditBoard.MyPos, 1);
    ASSERT_EQ(creditBoard.userLeadBoardList.count(1), 1u);
    EXPECT_EQ(creditBoard.userLeadBoardList.at(1).Credit, 10);
    ts::getLeaderBoard::Request players;
    players.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::PLAYER);
    const auto playerBoard = ask<55>(players);
    EXPECT_GE(playerBoard.userLeadBoardList.size(), 2u);
    EXPECT_EQ(playerBoard.userLeadBoardList.at(1).Id, 9001) << "level 12 above the demo club's";
    EXPECT_EQ(playerBoard.MyPos, 2);
    ts::getLeaderBoard::Request ladder;
    ladder.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::REPUTATION);
    EXPECT_EQ(ask<55>(ladder).MyPos, -1) << "no reputation yet";
    EXPECT_EQ(ask<153>().Result, 1) << "no credit rewards due";
    const auto data = ask<1>();
    int robbed = 0;
    for (const auto& goods : data.UserBag) robbed += goods.second.Id == 6001 ? 1 : 0;
    EXPECT_EQ(robbed, 1) << "the piece is in the bag";
    EXPECT_EQ(ask<38>(match).Result, -1) << "a match for each search";

    // Kept over a restart; a loss costs fans and takes nothing.
    startServer();
    logIn();
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 1);
    ASSERT_EQ(ask<34>().Result, 0);
    match.__set_PiecesIDsLocked({});
    server->faults().setNextMatch({0, 1});
    const auto lost = ask<38>(match);
    ASSERT_EQ(lost.Result, 0);
    EXPECT_TRUE(lost.RobPieces.empty());
    EXPECT_EQ(lost.UserBase.Fans, before.Fans + 22 - 5);
    EXPECT_EQ(lost.UserBase.pvpCount, 2);
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 10);
}

TEST_F(PvPServerTest, TheDaysAllowanceAndTheCoinsAndDiamondsAreChecked) {
    clockNow = kTuesday;
    // Five matches a day at VIP 0.
    editSavedUser([](rapidjson::Value& user, auto& a) {
        rapidjson::Value& base = user["UserBase"];
        if (base.HasMember("pvpCount"))
            base["pvpCount"].SetInt(5);
        else
            base.AddMember("pvpCount", 5, a);
        base["HardMoney"].SetInt(20);
    });
    ASSERT_EQ(ask<34>().Result, 0);
    ts::calcMatch::Request match;
    match.__set_TeamId0(userId);
    match.__set_TeamId1(9001);
    match.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP);
    EXPECT_EQ(ask<38>(match).Result, -3) << "the day's allowance used";
    editSavedUser([](rapidjson::Value& user, auto&) { user["UserBase"]["pvpCount"].SetInt(0); });
    // 30 diamonds for the locked piece, 20 held.
    match.__set_PiecesIDsLocked({1});
    EXPECT_EQ(ask<38>(match).Result, -2);
    EXPECT_EQ(ask<0>().UserBase.HardMoney, 20);
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 0);
    // No coins: no search.
    editSavedUser([](rapidjson::Value& user, auto&) { user["UserBase"]["SoftMoney"].SetInt(0); });
    EXPECT_EQ(ask<34>().Result, -2);
}

}  // namespace
}  // namespace gameservertest
