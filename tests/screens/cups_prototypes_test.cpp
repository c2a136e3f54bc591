// The prototypes of the cups' folder: the camp reward list's rank bands, the camp hub's place and
// its requests that are prepared but not sent, and the bet dialog's stake and its answer.
#include <gtest/gtest.h>

#include "bidGambling_types.h"
#include "getCampLeaderBoard_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cups/MenuCampMatch.h"
#include "screens/cups/MenuGambling.h"
#include "tests/screens/cups_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/ConfirmDialog.h"

namespace {

using namespace cupstest;

// Drives the cups' screens through the fixture's shared store and user: a test fills the store,
// opens the screen, calls its handlers directly and then reads the getters, the store and what the
// server received. The bet tests go through openBet, which resets the money and the stakes on
// match 77 for each dialog. The last test leaves the screens out and sends bids to a started
// server. The store and the scene stack outlast one table case, so the loops clear or pop what
// they used.
class CupPrototypesTest : public CupTest {};

TEST_F(CupPrototypesTest, TheCampRewardListLabelsItsRankBands) {
    const std::vector<std::vector<int>> tables = {{1, 2, 4, 10}, {3}, {}};
    for (const auto& table : tables) {
        SCOPED_TRACE(testing::PrintToString(table));
        auto& rewards = store().getGlobalVals().mapCampRewards;
        rewards.clear();
        for (int key : table) rewards[key].__set_SoftMoney(100 * key);
        auto* screen = open<tq::MenuCampBonusInfo>();
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstBonusInfo"));
        ASSERT_NE(list, nullptr);
        // One row more than the table (raised to the view's height when shorter).
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height,
                        std::max(640.0f, 220.0f * float(table.size() + 1)));
        // Scroll through so every row is built once.
        for (int step = 0; step < 10; ++step) {
            // Ten steps of 110 move the container from 0 to -990. That is far less than the view's
            // height at a time, so no row is jumped over, and the frame after each step lets the
            // screen build what came into view.
            list->getInnerContainer()->setPositionY(-220.0f * float(step) * 0.5f);
            frame();
        }
        std::vector<std::string> labels;
        std::vector<float> ys;
        for (engine::Node* row : list->getInnerContainer()->getChildren()) {
            labels.push_back(textOf("name", row));
            ys.push_back(row->getPositionY());
        }
        std::vector<std::string> expected = testsupport::bandLabels(table);
        std::vector<float> places;
        // The extra row's worth of height stays free at the bottom: four bands lie at 880, 660,
        // 440 and 220, a single one at 220, and nothing at 0.
        for (size_t i = 0; i < table.size(); ++i) places.push_back(220.0f * float(table.size() - i));
        std::sort(labels.begin(), labels.end());
        std::sort(expected.begin(), expected.end());
        std::sort(ys.begin(), ys.end());
        std::sort(places.begin(), places.end());
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(ys, places);
        EXPECT_TRUE(screen->getRows().pending().empty());
        QuorvelLib::Director::popScene();
        frame();
    }
    EXPECT_EQ(tq::MenuCampBonusInfo::bandLabel({1, 2, 4, 10}, 1), testsupport::bandLabels({1, 2, 4, 10})[1]);
}

TEST_F(CupPrototypesTest, TheCampHubFindsItsPlaceAndPreparesRequestsWithoutSendingThem) {
    user().__set_Id(kUserId);
    user().__set_HardMoney(500);
    auto& board = store().getCampLeadboard();
    board.__set_MyPos(42);
    for (int id : {7, 8, kUserId, 9}) {
        clubsim::campUserInfo::structCampUserInfo entry;
        entry.__set_UserId(id);
        board.userCampLeadBoardList.push_back(entry);
    }
    store().getMyCamp().__set_RouseCost(30);
    store().getMyCamp().__set_ClearCDCost(20);
    auto* hub = open<tq::MenuCampMatch>();
    hub->refreshMyPos();
    // Places count from 1: the user is third among 7, 8, kUserId and 9, and this wins over the 42
    // in MyPos.
    EXPECT_EQ(hub->getMyPos(), 3);
    // Index 2 is the user's own entry. With it gone the 42 comes back, so the first refresh did
    // not write its 3 into MyPos.
    board.userCampLeadBoardList.erase(board.userCampLeadBoardList.begin() + 2);
    hub->refreshMyPos();
    EXPECT_EQ(hub->getMyPos(), 42) << "a user not on the board keeps its own place";

    hub->onMatch(nullptr);
    EXPECT_EQ(int(store().getCurGameMode()), 15);
    EXPECT_EQ(hub->getIntTable()["RouseCost"], 0);
    EXPECT_FALSE(hub->getPreparedMatch().Rouse);
    hub->onMatchCritical(nullptr);
    EXPECT_TRUE(hub->getPreparedMatch().Rouse);
    EXPECT_EQ(hub->getPreparedMatch().TeamId1, -1);
    EXPECT_EQ(hub->getIntTable()["RouseCost"], 30);
    hub->onClearCDTime(nullptr);
    EXPECT_TRUE(hub->getPreparedCamp().ClearCDTime);
    hub->onGetRewards(nullptr);
    // Settling first gives a request time to arrive, so the empty record means more than "not
    // yet".
    settle();
    EXPECT_TRUE(server().sent().empty()) << "the hub sends nothing yet";
    EXPECT_FALSE(loadingShown());

    // Short of diamonds, the critical match stops at the shop's question.
    user().__set_HardMoney(10);
    hub->onMatchCritical(nullptr);
    frame();
    EXPECT_NE(dialog(), nullptr);
}

class BetTest : public CupTest {
protected:
    // Opens the dialog on one side of match 77, where 0 is A, 1 is B and 2 is the draw, with 10, 5
    // and 2 already placed. Money, side and stakes go into the store before the dialog opens. The
    // bet is the side's new total, not an addition to it.
    tq::MenuGamblingBet* openBet(int side, int bet, int money) {
        user().__set_GamblingMoney(money);
        store().setCurGamblingMatch(77);
        store().setCurGamblingBet(side);
        auto& placed = store().getGambingMatchInfo()[77];
        placed.__set_AWin(10);
        placed.__set_BWin(5);
        placed.__set_Draw(2);
        auto* dialog = open<tq::MenuGamblingBet>([&](tq::MenuGamblingBet* d) { d->setBetMax(100); });
        dialog->setBetValue(bet);
        return dialog;
    }
};

TEST_F(BetTest, PlusAndMinusStopAtTheLargestStakeAndAtNone) {
    // The largest stake is 100.
    const struct {
        int from;
        bool plus;
        int to;
    } cases[] = {{99, true, 100}, {100, true, 100}, {50, true, 51},
                 {1, false, 0},   {0, false, 0},    {50, false, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.plus ? " plus" : " minus"));
        // The money of 500 is far above the limit of 100, so only the limit and zero can stop the
        // buttons.
        auto* bet = openBet(0, c.from, 500);
        ASSERT_NE(bet, nullptr);
        if (c.plus) {
            bet->onInc(nullptr);
        } else {
            bet->onDec(nullptr);
        }
        EXPECT_EQ(bet->getBet(), c.to);
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
    }
    EXPECT_EQ(server().count(142), 0u) << "plus and minus send nothing";
}

TEST_F(BetTest, TheStakePaysTheDifferenceToTheStakePlaced) {
    // toPay is the new stake less the one placed; a, b and draw are the three totals a request
    // must carry, left at 0 where nothing is sent.
    struct Case {
        const char* what;
        int side, bet, money;
        bool sends;
        int toPay;
        int a, b, draw;
    };
    // Raising A from 10 to 15 pays 5. Raising it to 80 would pay 70 out of 50, so nothing is sent.
    // B lowered from 5 to 1 pays -4, which goes through even with no money. The draw from 2 to 9
    // pays 7.
    const Case cases[] = {
        {"raise", 0, 15, 50, true, 5, 15, 5, 2},
        {"beyond the money", 0, 80, 50, false, 70, 0, 0, 0},
        {"lower, without a check", 1, 1, 0, true, -4, 10, 1, 2},
        {"equal", 0, 10, 50, false, 0, 0, 0, 0},
        {"side 2 is the draw", 2, 9, 50, true, 7, 10, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = server().count(142);
        auto* bet = openBet(c.side, c.bet, c.money);
        bet->onOk(nullptr);
        EXPECT_EQ(bet->getToPay(), c.toPay);
        settle();
        frame();
        EXPECT_EQ(server().count(142), before + (c.sends ? 1 : 0));
        if (c.sends) {
            ts::bidGambling::Request sent;
            ASSERT_TRUE(server().sent(142).back().decode(sent));
            EXPECT_EQ(sent.GamblingMatchId, 77);
            // The request carries the full stakes of the match, the two untouched sides included,
            // not the difference to be paid.
            EXPECT_EQ(sent.AWin, c.a);
            EXPECT_EQ(sent.BWin, c.b);
            EXPECT_EQ(sent.Draw, c.draw);
            settle();
        } else if (std::string(c.what) == "equal") {
            EXPECT_NE(top(), bet) << "closed";
        } else {
            EXPECT_NE(dialog(), nullptr) << "the betting money's shop question";
        }
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
        settle();
    }
}

TEST_F(BetTest, AnAcceptedStakeIsKeptAndPaidFor) {
    auto* bet = openBet(0, 25, 100);
    ts::bidGambling::Response accepted;
    // The cost is what raising A from 10 to 25 comes to, and it takes the 100 down to 85.
    accepted.__set_GamblingMoneyCost(15);
    server().answer(142, accepted);
    bet->onOk(nullptr);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(settle());
    frame();
    EXPECT_NE(top(), bet);
    EXPECT_EQ(user().GamblingMoney, 85);
    EXPECT_EQ(store().getGambingMatchInfo()[77].AWin, 25);
    EXPECT_EQ(store().getGambingMatchInfo()[77].BWin, 5);

    // A refusal keeps the dialog and the stakes.
    bet = openBet(1, 30, 100);
    ts::bidGambling::Response refused;
    refused.__set_Result(1);
    server().answer(142, refused);
    bet->onOk(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(top(), bet);
    // openBet has put the stakes back to 10, 5 and 2 and the money to 100, so both values here are
    // those from before the refused bid of 30.
    EXPECT_EQ(store().getGambingMatchInfo()[77].BWin, 5);
    EXPECT_EQ(user().GamblingMoney, 100);
}

TEST_F(BetTest, TheStandInChargesTheDifferenceOfTheTotalsAndNoMoreThanTheMoney) {
    // An ASSERT inside a helper only leaves the helper; this wrapper ends the test too, since
    // nothing below works without a server and a login.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(logInAsVeteran());
    using Bid = ts::bidGambling::Request;
    using Paid = ts::bidGambling::Response;
    ts::getUserBase::Request base;
    base.__set_ClientInfo(store().makeClientInfo());
    base.__set_UserId(kVeteranId);
    const int have =
        call<ts::getUserBase::Request, ts::getUserBase::Response>(0, base).UserBase.GamblingMoney;
    Bid stake;
    stake.__set_ClientInfo(store().makeClientInfo());
    stake.__set_UserId(kVeteranId);
    stake.__set_GamblingMatchId(5);
    stake.__set_AWin(have + 1);
    const Paid refused = call<Bid, Paid>(142, stake, false);
    EXPECT_EQ(refused.Result, 1) << "beyond the money";
    stake.__set_AWin(have);
    // Paying the whole of have shows that the refused bid left no stake: had have + 1 been kept,
    // the difference would be -1. The extra parentheses keep the comma of the template arguments
    // from splitting the macro's arguments.
    EXPECT_EQ((call<Bid, Paid>(142, stake).GamblingMoneyCost), have);
    // Only AWin falls, from have to 0, so the total drops by have and the cost turns negative; the
    // next read finds the starting money again.
    stake.__set_AWin(0);
    stake.__set_Draw(0);
    EXPECT_EQ((call<Bid, Paid>(142, stake).GamblingMoneyCost), -have) << "a lowered total gives back";
    EXPECT_EQ((call<ts::getUserBase::Request, ts::getUserBase::Response>(0, base).UserBase.GamblingMoney),
              have);
    stake.__set_BWin(-1);
    EXPECT_EQ((call<Bid, Paid>(142, stake, false).Result), -1);
}

}  // namespace
