// The stand-in server's grade-league match: a club of the caller's group (a world friend) is
// played; a win gives Result 0 and a new card batch whose six cards and prices 177 answers, a
// match not won Result 1 and no batch; only the latest batch has cards, also after a restart.
// The draws (176) on that batch: each number once, for its price, each dealing one of the
// batch's cards not dealt yet, credited to the club.
#include "tests/tools/gameserver_fixture.h"

#include <algorithm>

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
// each draw credits the card it deals. The starter club holds 2,000 coins and 300 diamonds.
TEST_F(GradeMatchServerTest, EachDrawOfTheLatestBatchIsMadeOnceForItsPriceAndCredited) {
    const int batch = challenge(2002, 2, 0).CardBatch;
    ASSERT_NE(batch, 0);
    const struct {
        int index;
        int result;
        int softCost, hardCost;
    } draws[] = {
        {1, 0, 0, 0},     // free
        {1, -3, 0, 0},    // drawn already
        {0, -1, 0, 0},    // no such draw
        {7, -1, 0, 0},    // past the last
        {2, 0, 1000, 0},  // 1,000 coins
        {3, 0, 0, 20},    // 20 diamonds
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(d.index);
        const clubsim::structs::Userbase before = base();
        const ts::drawRewardCard::Response drawn = draw(batch, d.index);
        EXPECT_EQ(int(drawn.Result), d.result) << drawn.Message;
        if (d.result == 0) EXPECT_EQ(int(drawn.DrawIndex), d.index);
        const clubsim::structs::Userbase after = base();
        EXPECT_EQ(after.SoftMoney, before.SoftMoney - d.softCost + drawn.Rewards.SoftMoney);
        EXPECT_EQ(after.HardMoney, before.HardMoney - d.hardCost + drawn.Rewards.HardMoney);
        EXPECT_EQ(after.SkillDrug, before.SkillDrug + drawn.Rewards.SkillDrug);
        EXPECT_EQ(after.Crystal, before.Crystal + drawn.Rewards.Crystal);
        if (d.result != 0) EXPECT_TRUE(drawn.Rewards == clubsim::structs::structRewards()) << "nothing credited";
    }
    // Short of the diamonds of a draw: refused, nothing spent, the draw still to make.
    const clubsim::structs::Userbase rich = base();
    // Diamonds spent on skill resets of a card, 20 each, until fewer than draw 6's 200 are left.
    ts::skillReset::Request reset;
    reset.__set_TargetPlayerId(ask<1>().UserTeam.Players.begin()->first);
    for (int resets = 0; base().HardMoney >= 200 && resets < 100; ++resets)
        if (ask<151>(reset).Result != 0) break;
    const clubsim::structs::Userbase poor = base();
    ASSERT_LT(poor.HardMoney, 200) << "spent on skill resets, from " << rich.HardMoney;
    EXPECT_EQ(draw(batch, 6).Result, -2);
    EXPECT_EQ(base().HardMoney, poor.HardMoney);
    EXPECT_EQ(base().SoftMoney, poor.SoftMoney);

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

// The six draws of a batch deal the six cards it showed, each once, shuffled: the draw numbers
// do not give the cards away (draw k is not card k). The same draws of a second club's batch in
// a fresh state folder deal the same way for the same club id, batch and draw: the deal replays.
TEST_F(GradeMatchServerTest, TheSixDrawsDealTheBatchsSixCardsEachOnceShuffled) {
    // Diamonds for every priced draw (20 + 50 + 100 + 200): a pack of 300, bought for the first time.
    ts::iapCheck::Request order;
    order.AppleRequest.__set_OrderGUID("grade-draws");
    order.__set_ProductId("com.clubsim.tv.d2");
    ASSERT_EQ(ask<129>(order).Result, 0);
    const auto dealOf = [this](int batch) {
        const auto shown = cards(batch).RewardCards;
        std::vector<int> dealt;
        for (int d = 1; d <= 6; ++d) {
            const auto drawn = draw(batch, d);
            EXPECT_EQ(drawn.Result, 0) << d << ": " << drawn.Message;
            for (size_t c = 0; c < shown.size(); ++c) {
                const auto& brief = shown[c].Rewards;
                if (brief.SoftMoney == drawn.Rewards.SoftMoney && brief.HardMoney == drawn.Rewards.HardMoney &&
                    brief.SkillDrug == drawn.Rewards.SkillDrug && brief.Crystal == drawn.Rewards.Crystal)
                    dealt.push_back(int(c));
            }
        }
        return dealt;
    };
    const int batch = challenge(2002, 2, 0).CardBatch;
    const std::vector<int> dealt = dealOf(batch);
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "each card once";
    EXPECT_NE(dealt, sorted) << "not in the cards' order";
    EXPECT_EQ(draw(batch, 6).Result, -3);

    // The same club in a fresh state folder: the same batch deals the same way.
    auto o = options();
    o.stateDir = roots.base() + "/again";
    ASSERT_EQ(::mkdir(o.stateDir.c_str(), 0700), 0);
    startServer(o);
    logIn();
    ASSERT_EQ(ask<129>(order).Result, 0);
    EXPECT_EQ(challenge(2002, 2, 0).CardBatch, batch);
    EXPECT_EQ(dealOf(batch), dealt);
}

}  // namespace
}  // namespace gameservertest
