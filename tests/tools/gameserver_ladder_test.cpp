// The stand-in server's reputation ladder: a club joins below the world's clubs, sees the five
// above it nearest first, takes the rank of a club it beats (and only of one above it, within
// the day's challenges), both clubs log the match; the collection is due once per period at a
// rank that earns; the exchange keeps its limits; all of it is kept over a restart and the day's
// counts start again every day.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"
#include "tools/gameserver/Faults.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace cm = clubsim::transport::calcMatch;

class LadderServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        logIn();
    }

    void logIn(int id = 1001, const char* token = "demo-account-token") {
        ts::autoLogin::Request login;
        login.__set_UserId(id);
        login.__set_AccountToken(token);
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0);
        userId = id;
        gameToken = answer.NewGameToken;
    }


    cm::Response challenge(int opponent, int score0, int score1) {
        server->faults().setNextMatch({score0, score1});
        cm::Request request;
        request.__set_TeamId0(userId);
        request.__set_TeamId1(opponent);
        request.__set_TeamType0(cm::MatchTeamType::MTT_USER);
        request.__set_TeamType1(cm::MatchTeamType::MTT_USER);
        request.__set_MatchMode(clubsim::structs::MatchMode::MODE_REPUTATION);
        return ask<38>(request);
    }

    static std::vector<int> ranksOf(const ts::getReputationOpList::Response& list) {
        std::vector<int> ranks;
        for (const auto& entry : list.ReputationOpList) ranks.push_back(entry.ReputationRank);
        return ranks;
    }
};

TEST_F(LadderServerTest, AClubJoinsBelowTheWorldsClubsAndTakesTheRankOfAClubItBeats) {
    const auto joined = ask<100>();
    ASSERT_EQ(joined.Result, 0);
    EXPECT_EQ(joined.UserBase.ReputationRank, 7) << "one below the world's six";
    EXPECT_EQ(ranksOf(joined), (std::vector<int>{6, 5, 4, 3, 2})) << "the five above, nearest first";
    EXPECT_EQ(joined.UserBase.NextReputationTime, 0) << "the first collection is due at once";

    const struct {
        const char* what;
        int opponent;
        int score0, score1;
        int result;
        int rank;
    } cases[] = {
        {"a loss keeps the rank", 9106, 0, 1, 0, 7},
        {"a draw keeps it", 9106, 1, 1, 0, 7},
        {"a win takes the rank above", 9106, 2, 0, 0, 6},
    };
    int played = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cm::Response match = challenge(c.opponent, c.score0, c.score1);
        ASSERT_EQ(match.Result, c.result) << match.Message;
        ++played;
        EXPECT_EQ(match.UserBase.ReputationRank, c.rank);
        EXPECT_EQ(match.UserBase.ReputationCount, played);
        EXPECT_EQ(match.oldUserBase.ReputationCount, played - 1);
        EXPECT_EQ(match.opTeam.Players.empty(), false) << "the rival's line-up played";
    }
    // The beaten club is now below: it is no opponent any more, and the one at rank 5 is next.
    const auto after = ask<100>();
    EXPECT_EQ(ranksOf(after), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(challenge(9106, 3, 0).Result, -1) << "a club below is not challenged";
    // The beaten club went down to 7: the next club to join comes in at 8, below it.
    logIn(1002, "demo-veteran-token");
    const auto veteran = ask<100>();
    EXPECT_EQ(veteran.UserBase.ReputationRank, 8);
    ASSERT_FALSE(veteran.ReputationOpList.empty());
    EXPECT_EQ(veteran.ReputationOpList[0].Id, 9106);
    EXPECT_EQ(veteran.ReputationOpList[0].ReputationRank, 7);
    EXPECT_EQ(ask<104>().MatchLogList.size(), 0u);
    logIn();

    // Each match in the log, the latest first, with the server time it was played at.
    const auto log = ask<104>();
    ASSERT_EQ(log.MatchLogList.size(), 3u);
    EXPECT_EQ(log.MatchLogList[0].MatchMessage, "Won 2:0: up to rank 6");
    EXPECT_EQ(log.MatchLogList[1].MatchMessage, "Drew 1:1: rank 7 kept");
    EXPECT_EQ(log.MatchLogList[2].MatchMessage, "Lost 0:1: rank 7 kept");
    EXPECT_TRUE(log.MatchLogList[0].IsMyAttack);
    EXPECT_EQ(log.MatchLogList[0].opName, "Breakwater Albion");
    EXPECT_EQ(log.MatchLogList[0].MatchTime, int32_t(clockNow.load()));

    // The day's challenges: three at VIP 0; the next day starts again.
    EXPECT_EQ(challenge(9105, 2, 0).Result, -3);
    clockNow = clockNow + 86400;
    const cm::Response nextDay = challenge(9105, 2, 0);
    EXPECT_EQ(nextDay.Result, 0) << nextDay.Message;
    EXPECT_EQ(nextDay.UserBase.ReputationCount, 1);
    EXPECT_EQ(nextDay.UserBase.ReputationRank, 5);

    // Kept over a restart.
    startServer();
    logIn();
    const auto restarted = ask<100>();
    EXPECT_EQ(restarted.UserBase.ReputationRank, 5);
    EXPECT_EQ(ask<104>().MatchLogList.size(), 4u);
}

TEST_F(LadderServerTest, TheCollectionIsDueOncePerPeriodAtARankThatEarns) {
    ask<100>();
    const auto first = ask<101>();
    ASSERT_EQ(first.Result, 0) << first.Message;
    EXPECT_EQ(first.ReputationGot, 20) << "rank 7 of the world's table";
    const auto early = ask<101>();
    EXPECT_EQ(early.Result, 2) << "not due again yet";
    const auto list = ask<100>();
    EXPECT_EQ(list.UserBase.Reputation, 20);
    EXPECT_EQ(list.UserBase.NextReputationTime, 8 * 3600) << "VIP 0's period";
    clockNow = clockNow + 8 * 3600;
    EXPECT_EQ(ask<100>().UserBase.NextReputationTime, 0);
    EXPECT_EQ(ask<101>().ReputationGot, 20);
    EXPECT_EQ(ask<100>().UserBase.Reputation, 40);
}

TEST_F(LadderServerTest, TheExchangeKeepsItsLimitsAndCreditsTheOffer) {
    ask<100>();
    ask<101>();  // 20 reputation
    const auto before = ask<100>().UserBase;
    ts::changeReputation::Request take;
    take.__set_ChangeId(2);  // 120 reputation
    EXPECT_EQ(ask<103>(take).Result, -2);
    take.__set_ChangeId(99);
    EXPECT_EQ(ask<103>(take).Result, -1);
    take.__set_ChangeId(1);  // 20 reputation for 2000 coins, five a day
    const auto done = ask<103>(take);
    ASSERT_EQ(done.Result, 0) << done.Message;
    EXPECT_EQ(done.Rewards.SoftMoney, 2000);
    const auto after = ask<100>().UserBase;
    EXPECT_EQ(after.Reputation, before.Reputation - 20);
    EXPECT_EQ(after.SoftMoney, before.SoftMoney + 2000);
    auto counts = ask<105>();
    ASSERT_EQ(counts.RCHistory.count(1), 1u);
    EXPECT_EQ(counts.RCHistory[1].TotalCount, 1);
    EXPECT_EQ(counts.RCHistory[1].DailyCount, 1);
    // A new day starts the daily count again and keeps the total.
    clockNow = clockNow + 86400;
    counts = ask<105>();
    EXPECT_EQ(counts.RCHistory[1].TotalCount, 1);
    EXPECT_EQ(counts.RCHistory[1].DailyCount, 0);
    startServer();
    logIn();
    EXPECT_EQ(ask<105>().RCHistory[1].TotalCount, 1) << "kept over a restart";
}

}  // namespace
}  // namespace gameservertest
