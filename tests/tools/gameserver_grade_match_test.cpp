// The stand-in server's grade-league match: a club of the caller's group (a world friend) is
// played; a win gives Result 0 and a new card batch whose six cards and prices 177 answers, a
// match not won Result 1 and no batch; only the latest batch has cards, also after a restart.
// The draws (176) on that batch: each number once, for its price, credited to the club.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"
#include "tools/gameserver/Faults.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace cm = clubsim::transport::calcMatch;

class GradeMatchServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        logIn();
    }

    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }


    cm::Response challenge(int opponent, int score0, int score1) {
        server->faults().setNextMatch({score0, score1});
        cm::Request request;
        request.__set_TeamId0(1001);
        request.__set_TeamId1(opponent);
        request.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
        request.__set_Rouse(true);
        return ask<38>(request);
    }

    ts::getRewardCard::Response cards(int batch) {
        ts::getRewardCard::Request request;
        request.__set_CardBatch(batch);
        return ask<177>(request);
    }

    ts::drawRewardCard::Response draw(int batch, int index) {
        ts::drawRewardCard::Request request;
        request.__set_CardBatch(batch);
        request.__set_DrawIndex(int8_t(index));
        return ask<176>(request);
    }

    clubsim::structs::Userbase base() { return ask<0>().UserBase; }
};

TEST_F(GradeMatchServerTest, AWinGivesACardBatchAndAMatchNotWonGivesResultOne) {
    const struct {
        const char* what;
        int score0, score1;
        int result;
        bool batch;
    } cases[] = {
        {"a loss", 0, 2, 1, false},
        {"a draw", 1, 1, 1, false},
        {"a win", 3, 1, 0, true},
    };
    int last = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cm::Response match = challenge(2002, c.score0, c.score1);
        EXPECT_EQ(int(match.Result), c.result) << match.Message;
        EXPECT_EQ(match.MatchResult.Score0, c.score0);
        EXPECT_FALSE(match.opTeam.Players.empty()) << "the friend's line-up";
        EXPECT_EQ(match.CardBatch != 0, c.batch);
        if (c.batch) last = match.CardBatch;
    }
    const auto offered = cards(last);
    ASSERT_EQ(offered.Result, 0) << offered.Message;
    EXPECT_EQ(offered.RewardCards.size(), 6u);
    EXPECT_EQ(offered.DrawCardCosts.size(), 6u);

    // A second win: only its batch has cards; kept over a restart.
    const int next = challenge(2002, 2, 0).CardBatch;
    EXPECT_NE(next, last);
    EXPECT_EQ(cards(last).Result, -1) << "an earlier batch";
    EXPECT_EQ(cards(0).Result, -1);
    startServer();
    logIn();
    EXPECT_EQ(cards(next).Result, 0);
}

TEST_F(GradeMatchServerTest, OnlyClubsOfTheGroupArePlayed) {
    for (int opponent : {1001, 9999, 0}) {
        SCOPED_TRACE(opponent);
        const cm::Response match = challenge(opponent, 1, 0);
        EXPECT_EQ(int(match.Result), -1);
        EXPECT_EQ(match.CardBatch, 0);
    }
}

// The world's prices: draw 1 free, 2 for 1,000 coins, 3 to 6 for 20, 50, 100 and 200 diamonds;
// draw k yields the world's card k. The starter club holds 2,000 coins and 300 diamonds.
TEST_F(GradeMatchServerTest, EachDrawOfTheLatestBatchIsMadeOnceForItsPriceAndCredited) {
    const int batch = challenge(2002, 2, 0).CardBatch;
    ASSERT_NE(batch, 0);
    const struct {
        int index;
        int result;
        int softMoney, hardMoney;  // the club's after the draw
        int rewardSoft, rewardHard;
    } draws[] = {
        {1, 0, 2500, 300, 500, 0},   // free, +500 coins
        {1, -3, 2500, 300, 0, 0},    // drawn already
        {0, -1, 2500, 300, 0, 0},    // no such draw
        {7, -1, 2500, 300, 0, 0},    // past the last
        {2, 0, 2500, 300, 1000, 0},  // -1,000 coins, +1,000 coins
        {3, 0, 2500, 280, 0, 0},     // -20 diamonds, skill drugs
        {4, 0, 2500, 250, 0, 20},    // -50 diamonds, +20 diamonds
        {5, 0, 2500, 150, 0, 0},     // -100 diamonds, crystals
        {6, -2, 2500, 150, 0, 0},    // 200 diamonds: short
    };
    const int skillDrug = base().SkillDrug;
    for (const auto& d : draws) {
        SCOPED_TRACE(d.index);
        const ts::drawRewardCard::Response drawn = draw(batch, d.index);
        EXPECT_EQ(int(drawn.Result), d.result) << drawn.Message;
        if (d.result == 0) EXPECT_EQ(int(drawn.DrawIndex), d.index);
        EXPECT_EQ(drawn.Rewards.SoftMoney, d.rewardSoft);
        EXPECT_EQ(drawn.Rewards.HardMoney, d.rewardHard);
        const clubsim::structs::Userbase after = base();
        EXPECT_EQ(after.SoftMoney, d.softMoney);
        EXPECT_EQ(after.HardMoney, d.hardMoney);
    }
    EXPECT_EQ(base().SkillDrug, skillDrug + 5) << "card 3 credited";

    // Only the latest batch is drawn on; the draws made survive a restart; a new batch starts
    // its draws again.
    EXPECT_EQ(draw(batch + 1, 6).Result, -1);
    EXPECT_EQ(draw(0, 6).Result, -1);
    startServer();
    logIn();
    EXPECT_EQ(draw(batch, 3).Result, -3) << "kept over the restart";
    const int next = challenge(2002, 1, 0).CardBatch;
    EXPECT_EQ(draw(batch, 6).Result, -1) << "an earlier batch";
    EXPECT_EQ(draw(next, 1).Result, 0);
    EXPECT_EQ(draw(next, 3).Result, 0) << "draws are not bound to an order";
}

}  // namespace
}  // namespace gameservertest
