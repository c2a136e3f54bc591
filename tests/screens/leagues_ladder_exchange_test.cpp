// The reputation exchange as the ladder's exchange button opens it: the offers at their places,
// each row's limits and counts, the checks before an exchange, the exchange with its rewards and
// counts, and the reward strips the arrows page.
#include <gtest/gtest.h>

#include <algorithm>

#include "changeReputation_types.h"
#include "getRCHistory_types.h"
#include "getReputationOpList_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuGameMode.h"
#include "screens/leagues/MenuLadder.h"
#include "screens/leagues/MenuLadderExchange.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace rc = clubsim::transport::getRCHistory;

// Only SoftMoney goes into Contents, so a plain offer has a one-card reward strip; a test that
// needs more cards adds fields to the returned item. A limit of -1 or 0 stands for no limit.
clubsim::structs::structRCItem offer(int id, int cost, int limitAll, int limitDaily, int coins = 500) {
    clubsim::structs::structRCItem item;
    item.__set_Id(id);
    item.__set_Cost(cost);
    item.__set_Description("Offer " + std::to_string(id));
    item.Contents.__set_SoftMoney(coins);
    item.__set_LimitAll(limitAll);
    item.__set_LimitDaily(limitDaily);
    return item;
}

// Each key is an offer id, each pair the total taken and then the daily count. Ids are narrowed to
// int8_t, so they have to stay within 127. An offer left out of the map is absent from the answer,
// which the screen reads as nothing taken yet.
rc::Response counts(const std::map<int, std::pair<int, int>>& taken) {
    rc::Response answer;
    for (const auto& entry : taken) {
        rc::RCHistoryItem item;
        item.__set_Id(int8_t(entry.first));
        item.__set_TotalCount(entry.second.first);
        item.__set_DailyCount(entry.second.second);
        answer.RCHistory[int8_t(entry.first)] = item;
    }
    return answer;
}

// The offers and the user's fields are set first; openExchange then queues the counts and walks
// in, and rowOf and exchange address the offers by their index in the list.
class LadderExchangeTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(static_cast<int16_t>(kReputationLimit));
        // 100 reputation and 1000 coins are the starting sums behind the later expectations, such
        // as 100 - 30 = 70 and 1000 + 700 = 1700.
        user().__set_Reputation(100);
        user().__set_SoftMoney(1000);
    }

    // Replaces the whole list. An offer's index in it becomes its row's tag, which is what rowOf
    // searches for.
    void setOffers(const std::vector<clubsim::structs::structRCItem>& offers) {
        store().getGlobalVals().__set_RCItemList(offers);
    }

    // Main menu, game modes, ladder (its list answered), then its exchange button with the
    // counts' answer queued.
    tq::MenuLadderExchange* openExchange(const rc::Response& taken) {
        // Returns null when the game modes or the ladder did not come up, so callers assert the
        // result before using it.
        tq::MenuMain* hub = openHub();
        pressHubButton(hub, "btnMode");
        settle();
        auto* modes = dynamic_cast<tq::MenuGameMode*>(top());
        if (!modes) return nullptr;
        clubsim::transport::getReputationOpList::Response list;
        // The ladder takes a user record from this answer, so the test's own record goes back in
        // it and the reputation and coins set beforehand stay as they are.
        list.__set_UserBase(user());
        server().answer(tq::MenuLadder::kOpListCode, list);
        for (const auto& entry : modes->getKeyState().getButtons()) {
            if (entry.second.node == find("btnLadder")) KeyMgr::pressEntry(entry.second);
        }
        untilRunning(top());
        settle();
        ladder_ = dynamic_cast<tq::MenuLadder*>(top());
        if (!ladder_) return nullptr;
        // The counts are queued before Enter, because the exchange asks for them as it opens.
        server().answer(tq::MenuLadderExchange::kHistoryCode, taken);
        ladder_->getKeyState().setkeybyname("btnExchange");
        press(Key::Enter);
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuLadderExchange*>(top());
    }

    engine::ui::ScrollView* rows() { return dynamic_cast<engine::ui::ScrollView*>(find("lstBonus")); }

    // The built row of the offer at that index of RCItemList.
    engine::Node* rowOf(int index) {
        // Matching on the tag keeps the lookup independent of row order and position; the result
        // is null while no built row has that tag.
        for (engine::Node* row : testsupport::rowsOf(rows(), tq::MenuLadderExchange::kRowLayout))
            if (row->getTag() == index) return row;
        return nullptr;
    }

    // The centre key on the row's exchange button.
    void exchange(tq::MenuLadderExchange* screen, int index) {
        // The row's button is made the current one first, since Enter acts on the current button.
        // It is recognised as the entry whose node is a direct child of the row.
        engine::Node* row = rowOf(index);
        ASSERT_NE(row, nullptr);
        const auto& buttons = screen->getKeyState().getButtons();
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            if (it->second.node->getParent() == row) screen->getKeyState().setcurbtn(it);
        press(Key::Enter);
    }

    // The reward popup on top, closed with Back once it runs.
    void closePopup() {
        ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the reward popup";
        untilRunning(top());
        wait(1.5);
        press(Key::Back);
        settle();
    }

    // A reward strip: its cards side by side at 140 a card, letting drags through to the list.
    void expectStrip(engine::Node* node, size_t count) {
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(node);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getInnerContainer()->getChildren().size(), count);
        // The scrolled area is never narrower than the strip itself: seven cards make 7 * 140 =
        // 980, while a single card's 140 gives way to the strip's own width when that is larger.
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width,
                        std::max(140.0f * float(count), strip->getContentSize().width));
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().height, 162.0f);
        EXPECT_FALSE(strip->isSwallowTouches());
    }

    // Set by openExchange and not owned here; the tests compare it with top() to see that Back
    // from the exchange returns to the same ladder.
    tq::MenuLadder* ladder_ = nullptr;
};

// Rows step by 190. Two hang from the top of an inner height of 518, at 518 - 190 = 328 and then
// 138; three stand at 190 * (3 - index) in a height of 760, which is four steps.
TEST_F(LadderExchangeTest, RowsStandAtTheirPlacesWithTheirLimitsAndCounts) {
    const struct {
        const char* what;
        std::vector<clubsim::structs::structRCItem> offers;
        std::vector<float> places;
        engine::Size inner;
    } cases[] = {
        {"two offers, no scrolling",
         {offer(1, 50, -1, -1), offer(2, 80, 3, -1)},
         {328, 138},
         engine::Size(760, 518)},
        {"three offers",
         {offer(1, 50, -1, -1), offer(2, 80, 3, -1), offer(3, 90, -1, 2)},
         {570, 380, 190},
         engine::Size(760, 760)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setOffers(c.offers);
        tq::MenuLadderExchange* screen = openExchange(counts({{1, {4, 0}}}));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(server().count(tq::MenuLadderExchange::kHistoryCode), 1u);
        EXPECT_EQ(textOf("popularity"), tq::textWith(272, 100));
        EXPECT_TRUE(seenText(tq::textWith(272, 100)));
        // rowsOf gives the rows already built, so the list is scrolled through before the places
        // are compared.
        testsupport::scrollThrough(rows());
        std::vector<float> places;
        for (engine::Node* row : testsupport::rowsOf(rows(), tq::MenuLadderExchange::kRowLayout))
            places.push_back(row->getPositionY());
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(rows()->getInnerContainerSize().width, c.inner.width);
        EXPECT_EQ(rows()->getInnerContainerSize().height, c.inner.height);
        // No limit: "none" shows neither count, and the counts read as sent.
        engine::Node* free = rowOf(0);
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(textOf("allLimit", free), "4/-1");
        EXPECT_EQ(textOf("dailyLimit", free), "0/-1");
        EXPECT_FALSE(shown("allLimit", free));
        EXPECT_FALSE(shown("dailyLimit", free));
        EXPECT_EQ(textOf("prize", free), "50");
        EXPECT_EQ(find("prize", free)->getTag(), 50);
        EXPECT_EQ(textOf("desc", free), "Offer 1");
        // An offer the counts do not name starts at 0; only its total limit shows ("all").
        engine::Node* total = rowOf(1);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(textOf("allLimit", total), "0/3");
        EXPECT_TRUE(shown("allLimit", total));
        EXPECT_FALSE(shown("dailyLimit", total));
        if (c.offers.size() > 2) {
            EXPECT_FALSE(shown("allLimit", rowOf(2)));
            EXPECT_TRUE(shown("dailyLimit", rowOf(2))) << "daily";
        }
        expectStrip(find("bonusList", free), 1);
        press(Key::Back);
        settle();
        ASSERT_EQ(top(), ladder_);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        // The server's request log is cleared, or the next case would count two history requests
        // instead of one.
        server().forgetSent();
    }
}

// The cost and the total limit are tried on both sides of their edge: a cost of 100 passes with
// 100 reputation and fails with 99, and a total limit of 3 refuses at 3 taken but not at 2.
TEST_F(LadderExchangeTest, AnExchangeIsCheckedHereFirst) {
    const struct {
        const char* what;
        clubsim::structs::structRCItem offer;
        std::pair<int, int> taken;
        int reputation;
        int refusal;  // 0: sent
    } cases[] = {
        {"reputation equal to the cost", offer(1, 100, -1, -1), {9, 9}, 100, 0},
        {"one short", offer(1, 100, -1, -1), {0, 0}, 99, 274},
        {"the total limit reached", offer(1, 10, 3, -1), {3, 0}, 100, 275},
        {"one below the total limit", offer(1, 10, 3, -1), {2, 0}, 100, 0},
        {"the daily limit reached", offer(1, 10, -1, 2), {5, 2}, 100, 276},
        {"a limit of 0 is none", offer(1, 10, 0, 0), {7, 7}, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setOffers({c.offer});
        user().__set_Reputation(c.reputation);
        tq::MenuLadderExchange* screen = openExchange(counts({{1, c.taken}}));
        ASSERT_NE(screen, nullptr);
        // The answer names no rewards and leaves the result at its default; that still counts as a
        // success and still brings up the popup that closePopup expects.
        clubsim::transport::changeReputation::Response done;
        if (c.refusal == 0) server().answer(tq::MenuLadderExchange::kExchangeCode, done);
        exchange(screen, 0);
        settle();
        frame();
        if (c.refusal == 0) {
            ASSERT_EQ(server().count(tq::MenuLadderExchange::kExchangeCode), 1u);
            clubsim::transport::changeReputation::Request sent;
            ASSERT_TRUE(server().sent(tq::MenuLadderExchange::kExchangeCode).at(0).decode(sent));
            // ChangeId is the offer's Id, not its index in the list, which is 0 here.
            EXPECT_EQ(sent.ChangeId, 1);
            EXPECT_EQ(sent.UserId, kUserId);
            closePopup();
        } else {
            EXPECT_EQ(server().count(tq::MenuLadderExchange::kExchangeCode), 0u);
            EXPECT_EQ(riseUpText(screen), text(c.refusal));
            EXPECT_TRUE(seenText(text(c.refusal)));
            EXPECT_EQ(user().Reputation, c.reputation);
        }
        ASSERT_EQ(top(), screen);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        server().forgetSent();
    }
}

// The offer costs 30 and has limits of 5 in all and 1 a day. It was taken once before but not
// today, so one exchange uses up the day while leaving room in the total.
TEST_F(LadderExchangeTest, AnExchangeCreditsItsRewardsAndCountsOnceUntilTheDailyLimit) {
    setOffers({offer(1, 30, 5, 1, 700)});
    tq::MenuLadderExchange* screen = openExchange(counts({{1, {1, 0}}}));
    ASSERT_NE(screen, nullptr);
    engine::Node* row = rowOf(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf("allLimit", row), "1/5");
    EXPECT_EQ(textOf("dailyLimit", row), "0/1");
    EXPECT_TRUE(seenText("1/5"));

    clubsim::transport::changeReputation::Response done;
    done.Rewards.__set_SoftMoney(700);
    // The answer is held back so that the second press falls while the first request is still out;
    // releaseAll then delivers it.
    server().answerHeld(tq::MenuLadderExchange::kExchangeCode, done);
    exchange(screen, 0);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    exchange(screen, 0);
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_EQ(server().count(tq::MenuLadderExchange::kExchangeCode), 1u) << "not sent again while out";
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the reward popup";
    EXPECT_EQ(tq::MenuFragResult::s_rewardsData.SoftMoney, 700);
    EXPECT_EQ(user().SoftMoney, 1700) << "credited as sent";
    EXPECT_EQ(user().Reputation, 70) << "the cost is taken here";
    closePopup();
    frame();
    ASSERT_EQ(top(), screen);
    EXPECT_EQ(textOf("popularity"), tq::textWith(272, 70));
    // The row is the node found before the exchange, so its labels are expected to change in
    // place, each count going up by one.
    EXPECT_EQ(textOf("allLimit", row), "2/5");
    EXPECT_EQ(textOf("dailyLimit", row), "1/1");
    EXPECT_TRUE(seenText("2/5"));

    // With 70 reputation left against a cost of 30 and a total of 2/5, only the daily limit of 1
    // can refuse this one.
    exchange(screen, 0);
    frame();
    EXPECT_EQ(server().count(tq::MenuLadderExchange::kExchangeCode), 1u);
    EXPECT_EQ(riseUpText(screen), text(276));
}

// The cost and the counts are applied only after a successful answer: with Result -3 the
// reputation stays 100, the coins 1000 and the count 1/5, and the server's message is shown in a
// dialog.
TEST_F(LadderExchangeTest, ARefusedExchangeChangesNothing) {
    setOffers({offer(1, 30, 5, 3)});
    tq::MenuLadderExchange* screen = openExchange(counts({{1, {1, 0}}}));
    ASSERT_NE(screen, nullptr);
    clubsim::transport::changeReputation::Response refused;
    refused.__set_Result(-3);
    refused.__set_Message("Sold out");
    server().answer(tq::MenuLadderExchange::kExchangeCode, refused);
    exchange(screen, 0);
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Sold out");
    pressDialogButton(0);
    settle();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(user().Reputation, 100);
    EXPECT_EQ(user().SoftMoney, 1000);
    EXPECT_EQ(textOf("allLimit", rowOf(0)), "1/5");
}

TEST_F(LadderExchangeTest, TheArrowsMoveOverTheRowsAndPageTheirRewardStrips) {
    // Six more kinds of reward join the 500 coins from offer, which gives seven cards and a strip
    // wide enough to page.
    clubsim::structs::structRCItem wide = offer(1, 10, -1, -1);
    wide.Contents.__set_HardMoney(5);
    wide.Contents.__set_Crystal(5);
    wide.Contents.__set_SkillDrug(5);
    wide.Contents.__set_SkillLocker(5);
    wide.Contents.__set_Stimulant(5);
    wide.Contents.__set_Exp(5);
    setOffers({wide, offer(2, 10, -1, -1), offer(3, 10, -1, -1)});
    tq::MenuLadderExchange* screen = openExchange(counts({}));
    ASSERT_NE(screen, nullptr);
    engine::Node* first = rowOf(0);
    ASSERT_NE(first, nullptr);
    auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("bonusList", first));
    ASSERT_NE(strip, nullptr);
    expectStrip(strip, 7);
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 980);
    ASSERT_EQ(focusedNode()->getParent(), first) << "the first row has the focus";
    EXPECT_TRUE(seen(focusedNode()));
    press(Key::Right);
    EXPECT_GT(screen->getKeyState().pagePercents[strip], 0.0f) << "right pages the focused row's strip";
    EXPECT_EQ(focusedNode()->getParent(), first);
    press(Key::Left);
    EXPECT_FLOAT_EQ(screen->getKeyState().pagePercents[strip], 0.0f);
    press(Key::Down);
    EXPECT_EQ(focusedNode()->getParent(), rowOf(1));
    press(Key::Down);
    ASSERT_NE(rowOf(2), nullptr);
    EXPECT_EQ(focusedNode()->getParent(), rowOf(2));
    EXPECT_TRUE(seen(focusedNode())) << "the list follows the focus";
    press(Key::Up);
    EXPECT_EQ(focusedNode()->getParent(), rowOf(1));
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), ladder_);
}

TEST_F(LadderExchangeTest, TheExchangeAndTheLadderAsThePlayerSeesThem) {
    store().getGlobalVals().__set_ReputationGot({0, 60, 50, 40, 35, 30, 25, 20, 15, 10});
    setOffers({offer(1, 50, -1, 5), offer(2, 120, 3, 1), offer(3, 200, 10, -1)});
    tq::MenuLadderExchange* screen = openExchange(counts({{1, {4, 2}}, {2, {1, 0}}}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("ladder-exchange");
    press(Key::Back);
    settle();
    ASSERT_EQ(top(), ladder_);
    // "zuo" is the button that slides the rule bar in; the wait lets the slide finish before the
    // text is looked for on screen.
    ladder_->getKeyState().setkeybyname("zuo");
    press(Key::Enter);
    wait(1.0);
    EXPECT_TRUE(seenText(tq::textWith(270, 1)));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("ladder-rules");
}

}  // namespace
