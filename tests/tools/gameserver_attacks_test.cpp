// The stand-in server's PvP on its clock, each through its calls over loopback: the world's clubs
// attack a club from its first PvP match on (at the times of calendar.json, never under its
// shield), each attack a defence log told once in the login's notices, with what it cost and a
// revenge; the week's credit reward paid once in the week after, by the club's place on the
// credit board; the record's own credit and the ladder's clubs on the reputation board. Kept over
// a restart.
#include "tests/tools/gameserver_fixture.h"

#include <rapidjson/document.h>

#include <set>

#include "all_record_headers.h"
#include "codec/Thriftserialize.h"
#include "tools/gameserver/ServerClock.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace cal = clubsim::gameserver::calendar;
using Log = ts::getPvPMatchLog::structPvPMatchLog;

// A Wednesday of the fixture's week; the Monday after is day 5.
const int64_t kFirstDay = cal::dayOf(1'700'000'000) + 1;
// The world's old logs (answers/getPvPMatchLog.json) have ids below the clubs' own.
constexpr int32_t kFirstOwnLog = 1000;

class AttacksTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        at(0, 8);
        ASSERT_NO_FATAL_FAILURE(logInAccount(1002, "demo-veteran-token"));
    }

    void at(int day, int hour, int minute = 0) { clockNow = cal::moment(kFirstDay + day, hour, minute); }

    clubsim::structs::Userbase base() { return ask<0>().UserBase; }

    // A search and a PvP match against its rival with that score.
    ts::calcMatch::Response pvp(int goals, int conceded) {
        EXPECT_EQ(ask<34>().Result, 0);
        server->faults().setNextMatch({goals, conceded});
        ts::calcMatch::Request match;
        match.__set_TeamId0(userId);
        match.__set_TeamId1(9001);
        match.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP);
        return ask<38>(match);
    }

    std::vector<Log> logs(bool notices) {
        ts::getPvPMatchLog::Request request;
        request.__set_AttackNotice(notices);
        const auto answer = ask<64>(request);
        EXPECT_EQ(answer.Result, 0);
        return answer.PvPMatchLogList;
    }

    std::vector<Log> ownDefences() {
        std::vector<Log> defences;
        for (const Log& log : logs(false))
            if (log.beAttack && log.Id >= kFirstOwnLog) defences.push_back(log);
        return defences;
    }

    int pieces() {
        int count = 0;
        for (const auto& [key, goods] : ask<1>().UserBag)
            if (goods.Category == clubsim::structs::CategoryType::Piece) count += goods.Quantity;
        return count;
    }

    ts::receiveCreditRewards::Response claimCredit() { return ask<153>(); }
};

// A club that never played PvP is never attacked: the login's notices tell nothing over days,
// and its logs are the world's old ones.
TEST_F(AttacksTest, NoClubAttacksAClubThatNeverPlayedPvP) {
    at(2, 23);
    EXPECT_TRUE(logs(true).empty());
    const auto all = logs(false);
    ASSERT_EQ(all.size(), 2u);
    for (const Log& log : all) EXPECT_LT(log.Id, kFirstOwnLog);
}

// From the first PvP match on, the world's clubs attack at 07:00, 15:00 and 21:00: each attack a
// defence log, told once in the login's notices and counted unseen until its tab is read; a lost
// one costs fans, coins and a player fragment. One revenge each. The shield keeps them off, and a
// club long away meets two days of them at most.
TEST_F(AttacksTest, TheWorldsClubsAttackAClubFromItsFirstPvPMatchOn) {
    ts::inputCDKey::Request fragments;
    fragments.__set_CDKey("FRAGMENTS");
    ASSERT_EQ(ask<152>(fragments).Result, 0);
    const auto won = pvp(2, 0);
    ASSERT_EQ(won.Result, 0) << won.Message;
    auto mine = logs(false);
    ASSERT_FALSE(mine.empty());
    EXPECT_GE(mine.front().Id, kFirstOwnLog);
    EXPECT_FALSE(mine.front().beAttack) << "the club's own match";
    EXPECT_EQ(mine.front().opId, 9001);
    EXPECT_EQ(int(mine.front().myScore), 2);
    clubsim::structs::structGoodsList robbed;
    ASSERT_TRUE(Thriftserialize::deserialize(&robbed, mine.front().piecesList.data(),
                                             int(mine.front().piecesList.size())));
    EXPECT_EQ(robbed.GoodsList.size(), won.RobPieces.size());
    EXPECT_TRUE(logs(true).empty()) << "07:00 came before the club's first match";

    const auto before = base();
    const int piecesBefore = pieces();
    at(1, 8);  // 15:00 and 21:00 of the first day, 07:00 of the second
    const auto told = logs(true);
    ASSERT_EQ(told.size(), 3u);
    for (const Log& log : told) {
        EXPECT_TRUE(log.beAttack);
        EXPECT_GE(log.Id, kFirstOwnLog);
    }
    EXPECT_EQ(told[0].matchTime, 3600) << "the latest first, its age in seconds";
    EXPECT_EQ(told[2].matchTime, 17 * 3600);
    EXPECT_TRUE(logs(true).empty()) << "told once";
    EXPECT_EQ(ask<127>().UserVals.PvPBeAttackCount, 4) << "three new defences and the world's old one";

    // What the attacks cost is what their logs say.
    int fans = 0, coins = 0, lost = 0;
    for (const Log& log : told) {
        fans += log.myFansGot;
        coins += log.myMoneyGot;
        clubsim::structs::structGoodsList taken;
        if (!log.piecesList.empty())
            ASSERT_TRUE(
                Thriftserialize::deserialize(&taken, log.piecesList.data(), int(log.piecesList.size())));
        for (const auto& goods : taken.GoodsList) lost += goods.Quantity;
        if (log.myScore < log.opScore) {
            EXPECT_LT(log.myFansGot, 0);
            EXPECT_LT(log.myMoneyGot, 0);
            EXPECT_EQ(taken.GoodsList.size(), 1u) << "a lost defence takes a fragment";
        }
    }
    const auto after = base();
    EXPECT_EQ(after.Fans, before.Fans + fans);
    EXPECT_EQ(after.SoftMoney, before.SoftMoney + coins);
    EXPECT_EQ(pieces(), piecesBefore - lost);

    // Revenge on the latest attacker, once; the log shows it, also after a restart.
    ts::calcMatch::Request revenge;
    revenge.__set_TeamId0(userId);
    revenge.__set_TeamId1(told[0].opId);
    revenge.__set_MatchMode(clubsim::structs::MatchMode::MODE_PVP_REVENGE);
    EXPECT_EQ(ask<38>(revenge).Result, 0);
    server.reset();
    startServer();
    EXPECT_TRUE(logs(true).empty()) << "told once, also over a restart";
    bool revenged = false;
    for (const Log& log : ownDefences()) revenged = revenged || (log.Id == told[0].Id && log.Revenged);
    EXPECT_TRUE(revenged);
    EXPECT_EQ(ownDefences().size(), 3u);

    // A shield of 24 hours from now: the three attacks it covers do not come; the one after does.
    ts::buyShield::Request shield;
    shield.__set_ShieldId(2);
    ASSERT_EQ(ask<36>(shield).Result, 0);
    at(2, 7, 30);
    EXPECT_TRUE(logs(true).empty());
    at(2, 16);
    EXPECT_EQ(logs(true).size(), 1u);

    // Ten days away: two days' attacks at most.
    at(12, 8);
    EXPECT_EQ(logs(true).size(), 6u);
}

// A club away for weeks, its logs read every day: the marks of the attacks told and of the logs
// seen are kept only for the latest 30 logs, the ones that can still be listed; the world's old
// logs keep theirs.
TEST_F(AttacksTest, TheMarksOfLogsPastTheLatestThirtyArePruned) {
    ASSERT_EQ(pvp(2, 0).Result, 0);
    // 88, whose answer the game does not read: a tab's logs seen.
    auto markSeen = [this](bool attacks) {
        ts::readPvPMatchLog::Request seen;
        seen.__set_ClientInfo(header());
        seen.__set_UserId(userId);
        seen.__set_AttackNotice(attacks);
        screen->sendBinaryRequestone(88, &seen, nullptr);
        EXPECT_TRUE(waitFor(88).succeeded);
    };
    markSeen(true);
    markSeen(false);
    for (int day = 1; day <= 14; ++day) {
        at(day, 22);
        EXPECT_EQ(logs(true).size(), day == 1 ? 5u : 3u) << day;
        markSeen(false);
    }
    std::set<int32_t> listed;
    for (const Log& log : logs(false))
        if (log.Id >= kFirstOwnLog) listed.insert(log.Id);
    ASSERT_EQ(listed.size(), 30u) << "the latest 30";

    rapidjson::Document state;
    state.Parse(savedState().c_str());
    ASSERT_TRUE(state.IsObject());
    int marks = 0;
    bool worldsLogSeen = false;
    for (const auto& user : state["Users"].GetArray()) {
        if (user["Id"].GetInt() != userId) continue;
        for (const auto& key : user["TaskRewards"].GetArray()) {
            const int32_t value = key.GetInt();
            // The seen marks are −6,000,000 − id, the told ones −9,000,000 − id.
            for (const int32_t range : {-6000000, -9000000}) {
                const int32_t id = range - value;
                if (id >= kFirstOwnLog && id < 1000000) {
                    ++marks;
                    EXPECT_EQ(listed.count(id), 1u) << "a mark of log " << id;
                } else if (id > 0 && id < kFirstOwnLog && range == -6000000) {
                    worldsLogSeen = true;
                }
            }
        }
    }
    EXPECT_EQ(marks, 30 + 30) << "each listed defence told and seen";
    EXPECT_TRUE(worldsLogSeen);
}

// The week's credit reward: none while the week runs; from Monday on the band of the club's place
// on last week's credit board, once, that week only. The record's credit is this week's.
TEST_F(AttacksTest, LastWeeksCreditRewardIsPaidOnceInTheWeekAfterByThePlaceOnTheBoard) {
    ASSERT_EQ(pvp(2, 0).Result, 0);
    ASSERT_EQ(pvp(1, 0).Result, 0);
    EXPECT_EQ(base().Credit, 20) << "the leaderboard's own row reads it";
    ts::getLeaderBoard::Request board;
    board.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::CREDIT);
    const auto credits = ask<55>(board);
    EXPECT_EQ(credits.MyPos, 1);
    EXPECT_EQ(credits.userLeadBoardList.at(1).Credit, 20);
    EXPECT_EQ(claimCredit().Result, 1) << "this week's reward is next week's";
    EXPECT_EQ(ask<127>().UserVals.CreditRewardCount, 0);
    // A second club earns less: the second place's band.
    const int32_t veteran = userId;
    const std::string veteranToken = gameToken;
    ASSERT_NO_FATAL_FAILURE(newClub("second-place"));
    ASSERT_EQ(pvp(1, 0).Result, 0);
    const int32_t second = userId;
    const std::string secondToken = gameToken;

    at(5, 0);  // Monday
    server.reset();
    startServer();
    const auto bands = ask<4>().GlobalVals.mapCreditRewards;
    const struct {
        int32_t club;
        std::string token;
        int band;
    } cases[] = {{veteran, veteranToken, 1}, {second, secondToken, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.club);
        userId = c.club;
        gameToken = c.token;
        EXPECT_EQ(base().Credit, 0) << "a new week";
        EXPECT_EQ(ask<127>().UserVals.CreditRewardCount, 1);
        const int diamonds = base().HardMoney;
        const auto paid = claimCredit();
        ASSERT_EQ(paid.Result, 0) << paid.Message;
        ASSERT_EQ(paid.RewardsList.size(), 1u);
        EXPECT_EQ(paid.RewardsList[0].HardMoney, bands.at(c.band).HardMoney);
        EXPECT_EQ(base().HardMoney, diamonds + bands.at(c.band).HardMoney);
        EXPECT_EQ(claimCredit().Result, 1) << "once";
        EXPECT_EQ(ask<127>().UserVals.CreditRewardCount, 0);
    }
    server.reset();
    startServer();
    EXPECT_EQ(claimCredit().Result, 1) << "kept over a restart";
    // The Monday after: last week the club earned nothing.
    at(12, 0);
    EXPECT_EQ(claimCredit().Result, 1);
}

// The reputation board is the ladder: its clubs in the ladder's order, the club below them.
TEST_F(AttacksTest, TheLaddersClubsStandOnTheReputationBoard) {
    ASSERT_EQ(ask<100>().Result, 0);
    ts::getLeaderBoard::Request board;
    board.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::REPUTATION);
    const auto ladder = ask<55>(board);
    ASSERT_EQ(ladder.userLeadBoardList.size(), 7u);
    EXPECT_EQ(ladder.userLeadBoardList.at(1).Id, 9101);
    EXPECT_EQ(ladder.userLeadBoardList.at(6).Id, 9106);
    EXPECT_EQ(ladder.userLeadBoardList.at(7).Id, userId);
    EXPECT_EQ(ladder.MyPos, 7);
}

}  // namespace
}  // namespace gameservertest
