// The rewards hub, opened the way the main menu's gift button opens it (the gift list answered
// by the test's server): the grid of gift buttons, their badges, what each press opens or
// claims, the claims' answers, and the focus coming back to the button pressed last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "receiveCampRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "screens/rewards/MenuDailyEnergy.h"
#include "screens/rewards/MenuFirstCharge.h"
#include "screens/rewards/MenuLevelBonus.h"
#include "screens/rewards/MenuNewUserRewards.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

using hubtest::Key;
using tq::ScreenType;
namespace ts = clubsim::transport;

// A RewardIndex is stored in eight bits, so an index given here has to stay at 127 or below. Tests
// that only care whether a gift waits leave it at 0.
ts::getTasks::structRewardInfo giftOf(bool canReceive, int index = 0) {
    ts::getTasks::structRewardInfo info;
    info.__set_CanReceive(canReceive);
    info.__set_RewardIndex(static_cast<int8_t>(index));
    return info;
}

// Result 0 is the good answer. The refresh test passes -4 with an empty list to see that a refused
// answer leaves the stored gifts alone.
ts::getTasks::Response tasksAnswer(const tq::GlobalData::Gifts_t& gifts, int result = 0) {
    ts::getTasks::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Tasks(gifts);
    return answer;
}

// openRewards() sets rewards_, and the lookups below (grid, tags, giftButton, badge) all start
// from it, so they describe the hub even while a popup lies on top of it.
class RewardsHubTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // A month card on offer; no camp rewards.
        clubsim::structs::structPaymentPlanBrief plan;
        // A plan with a cost above 0 is what puts button 12 in the grid. The grid test sets this
        // same plan's cost to 0 to see the button go, so the list must hold at least one plan.
        plan.__set_Cost(30);
        store().getGlobalVals().__set_PaymentPlans({plan});
    }

    // The main menu (its user values those given), its gift button pressed by remote; the gift
    // list answered with the gifts. The gifts stored before are none, so the menu offers no
    // sign-in of its own.
    tq::MenuRewards* openRewards(const tq::GlobalData::Gifts_t& gifts,
                                 const ts::getUserVals::structUserVals& values = {}) {
        store().setGifts({});
        tq::MenuMain* hub = openHub(values);
        // The answer is set before the press, so it is there when the hub asks for its gifts.
        server().answer(14, tasksAnswer(gifts));
        pressHubButton(hub, "btnjiangli");
        settle();
        untilRunning(top());
        frame();
        // Null when another screen ended up on top, so the tests assert the result before they use
        // it.
        rewards_ = dynamic_cast<tq::MenuRewards*>(top());
        return rewards_;
    }

    engine::Node* grid() { return rewards_ ? find("Grid", rewards_) : nullptr; }

    // The tags of the grid's buttons in child order.
    std::vector<int> tags() {
        // Without an open hub the list stays empty, and a comparison with the expected tags fails
        // instead of crashing.
        std::vector<int> out;
        if (engine::Node* node = grid())
            for (engine::Node* child : node->getChildren()) out.push_back(child->getTag());
        return out;
    }

    // Null when the gift has no button in the grid, as for button 13 once the camp rewards are
    // claimed.
    engine::Node* giftButton(int tag) { return grid() ? grid()->getChildByTag(tag) : nullptr; }

    // The badge of a gift ("" when it shows none).
    std::string badge(int tag) {
        // A missing button gives "" just like a hidden badge. Where the button's presence matters,
        // ask giftButton() or tags() as well.
        engine::Node* frame = giftButton(tag);
        if (!frame || !shown("badge", frame)) return "";
        return textOf("num", frame);
    }

    void pressGift(tq::MenuRewards* rewards, int tag) {
        // The grid's focus keys are the tags written as text, which is why focusName() can be
        // compared with a tag later. The method does not wait for what the press opens; callers
        // settle or wait for the new top screen.
        rewards->getGridFocus().setkeybyname(std::to_string(tag));
        frame();
        press(Key::Enter);
    }

    // The hub opened last, replaced by each openRewards() and null until the first one. The
    // fixture only looks at it and never deletes it.
    tq::MenuRewards* rewards_ = nullptr;
};

TEST_F(RewardsHubTest, TheGridPlacesFourButtonsARowInTheirFixedOrder) {
    // Buttons 3, 8, 9 and 11 stand in each case. Buttons 1, 2 and 6 need their task in the map,
    // whatever order it was written in, and tasks 258 and 77 get no button. With cost 0 button 12
    // is gone, and 13 with it, although the camp count is 5.
    const struct {
        const char* name;
        tq::GlobalData::Gifts_t gifts;
        float camp;
        int cost;
        std::vector<int> tags;
    } cases[] = {
        {"empty map", {}, 0, 30, {3, 8, 9, 11, 12}},
        {"tasks 1, 2, 6, camp",
         {{6, giftOf(false)}, {1, giftOf(false)}, {2, giftOf(false)}},
         2.0f,
         30,
         {1, 2, 6, 3, 8, 9, 11, 12, 13}},
        {"plan without cost", {{2, giftOf(true)}}, 5.0f, 0, {2, 3, 8, 9, 11}},
        {"VIP and unknown tasks", {{258, giftOf(true)}, {77, giftOf(true)}}, 0, 30, {3, 8, 9, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count and the cost are set before the hub opens, because the grid is built from them
        // on opening.
        store().setCampRewardCount(c.camp);
        store().getGlobalVals().PaymentPlans[0].__set_Cost(c.cost);
        tq::MenuRewards* rewards = openRewards(c.gifts);
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(tags(), c.tags);
        // Back closes the hub, and popScene then takes the screen left on top off the stack, so
        // the cases do not pile up their menus.
        press(Key::Back);
        QuorvelLib::Director::popScene();
        frame();
    }
    // The rows of a full grid: 1, 2, 6, 3 at y 236, then 8, 9, 11, 12 at −24, 13 at (0, −284).
    store().setCampRewardCount(2.0f);
    // The last case left the plan's cost at 30, so button 12 is back and the grid holds nine
    // buttons.
    tq::MenuRewards* rewards = openRewards({{1, giftOf(false)}, {2, giftOf(false)}, {6, giftOf(false)}});
    ASSERT_NE(rewards, nullptr);
    // The places follow from the child's position i, counted from 0: y is 236 - 260 * (i / 4), and
    // x is 0 in the first column and 846 in the fourth. Button 13 is the ninth, i = 8, so it
    // starts the third row at 236 - 520 = -284.
    const struct {
        int tag;
        float x, y;
    } places[] = {{1, 0, 236}, {3, 846, 236}, {8, 0, -24}, {12, 846, -24}, {13, 0, -284}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.tag);
        ASSERT_NE(giftButton(p.tag), nullptr);
        EXPECT_FLOAT_EQ(giftButton(p.tag)->getPositionX(), p.x);
        EXPECT_FLOAT_EQ(giftButton(p.tag)->getPositionY(), p.y);
        // A right position does not prove that the player sees the button, so its picture is
        // looked up in the draw log too.
        EXPECT_TRUE(drawLog().seen(find("gift" + std::to_string(p.tag), giftButton(p.tag))));
    }
    EXPECT_TRUE(drawLog().seenText("2")) << "the camp badge";
    EXPECT_EQ(missingGlyphs(), 0);
    picture("rewards-hub");
}

TEST_F(RewardsHubTest, BadgesCountWhatWaitsAtEachGift) {
    // The energy windows are laid around the store's server time, the clock the hub is expected to
    // compare them with.
    const int now = store().getCurServerTime();
    ts::getUserVals::structUserVals values;
    values.EnergyGiftTime[3] = {now - 10, now + 10};  // open
    values.EnergyGiftTime[4] = {now - 100, now};      // ends now: closed
    user().__set_HardMoneyBought(1);
    // A fraction on purpose: the badge is expected to read "2", so the count is cut down and not
    // rounded to 3.
    store().setCampRewardCount(2.7f);
    tq::GlobalData::MonthCards_t cards(1);
    // One card with a 1 in its status list is enough for badge 12 to show "1"; with no cards at
    // all, further down, the badge is gone.
    cards[0].__set_OfferStatus({0, 1});
    store().setMonthCardList(cards);
    tq::MenuRewards* rewards = openRewards({{1, giftOf(true)},
                                            {2, giftOf(true)},
                                            {3, giftOf(true)},
                                            {4, giftOf(true)},
                                            {6, giftOf(false)},
                                            {267, giftOf(true, 5)},
                                            {268, giftOf(true, 10)},
                                            {270, giftOf(true, 20)},
                                            {271, giftOf(false, 25)}},
                                           values);
    ASSERT_NE(rewards, nullptr);
    // Button 3 stands for tasks 3 and 4 and counts only the one whose window is open, so "1".
    // Button 11 sums the level gifts: 267, 268 and 270 can be received and 271 cannot, so "3".
    const struct {
        int tag;
        const char* badge;
    } cases[] = {{1, "1"}, {2, "1"}, {6, ""}, {3, "1"}, {8, ""}, {9, ""}, {11, "3"}, {12, "1"}, {13, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(badge(c.tag), c.badge);
    }
    EXPECT_TRUE(drawLog().seen(find("num", giftButton(11))));
    picture("rewards-hub-badges");

    // Without a purchase, a window entry or a sign-in offer, the same gifts show nothing.
    press(Key::Back);
    user().__set_HardMoneyBought(0);
    // A window with a start but no end counts as closed. Task 4's window still ends at now, so
    // button 3 has nothing left to count.
    values.EnergyGiftTime[3] = {now - 10};
    store().setMonthCardList({});
    rewards = openRewards({{1, giftOf(true)}, {3, giftOf(true)}, {4, giftOf(true)}}, values);
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(badge(1), "");
    EXPECT_EQ(badge(3), "");
    EXPECT_EQ(badge(12), "");
    EXPECT_FALSE(tq::MenuRewards::isMonthCardCanSign());
}

TEST_F(RewardsHubTest, TheTopUpBadgeNeedsAPurchaseAndAFirstDepositRewardStillToTake) {
    // Both conditions have to hold. Two purchases still give "1", because the badge stands for the
    // one reward and not for the number of purchases.
    const struct {
        int bought;
        bool canReceive;
        const char* badge;
    } cases[] = {
        {0, true, ""}, {1, true, "1"}, {2, true, "1"}, {1, false, ""}, {0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + (c.canReceive ? " waiting" : " taken"));
        user().__set_HardMoneyBought(c.bought);
        tq::MenuRewards* rewards = openRewards({{1, giftOf(c.canReceive)}, {2, giftOf(false)}});
        ASSERT_NE(rewards, nullptr);
        frame();
        EXPECT_EQ(badge(1), c.badge);
        // The first character of an empty string is the terminator, so the cases that expect no
        // badge skip the search for a drawn number.
        if (*c.badge) EXPECT_TRUE(drawLog().seen(find("num", giftButton(1))));
        press(Key::Back);
        frame();
    }
}

TEST_F(RewardsHubTest, EachGiftOpensItsPanelOrClaims) {
    store().setCampRewardCount(0.0f);
    const struct {
        int tag;
        ScreenType type;
        std::string calls;
        int enterTab;  // the notice centre's first tab
    } cases[] = {
        {8, ScreenType::MenuNoticeCenter, "setEnterTab 3", tq::NoticeTab_Championship},
        {9, ScreenType::MenuNoticeCenter, "", tq::NoticeTab_Announcements},
        {12, ScreenType::MenuMonthCard, "", -1},
    };
    tq::MenuRewards* rewards = openRewards({{1, giftOf(false)}, {2, giftOf(true)}, {6, giftOf(true)}});
    ASSERT_NE(rewards, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        pressGift(rewards, c.tag);
        EXPECT_EQ(rewards->getLastGiftTag(), c.tag);
        ASSERT_TRUE(topIs(c.type));
        // What the opener told the screen, while the screen is a stand-in.
        if (tq::StandInScreen* standIn = hubtest::standIn()) {
            // The recorded calls are joined without a separator, so one call too many changes the
            // text and fails the comparison.
            std::string calls;
            for (const std::string& call : standIn->calls()) calls += call;
            EXPECT_EQ(calls, c.calls);
        }
        if (auto* centre = dynamic_cast<tq::MenuNoticeCenter*>(top())) EXPECT_EQ(int(centre->getEnterTab()), c.enterTab);
        settle();
        press(Key::Back);
        untilRunning(rewards);
    }
    // The class to look for differs by row and dynamic_cast needs it at compile time, so each row
    // brings its own check. The lambdas capture nothing and therefore convert to plain function
    // pointers. Gifts 2 and 6 can be received here and still open a panel instead of being claimed
    // from the grid.
    const struct {
        int tag;
        bool (*is)(QuorvelLib::Scene*);
    } panels[] = {
        {1, [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuFirstCharge*>(s) != nullptr; }},
        {2, [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuSigninReward*>(s) != nullptr; }},
        {3, [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuDailyEnergy*>(s) != nullptr; }},
        {6, [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuNewUserRewards*>(s) != nullptr; }},
        {11, [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuLevelBonus*>(s) != nullptr; }},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.tag);
        pressGift(rewards, p.tag);
        untilRunning(top());
        EXPECT_TRUE(p.is(top()));
        press(Key::Back);
        untilRunning(rewards);
        // Back on the hub, the focus is on the button that opened the panel.
        EXPECT_EQ(focusName(), std::to_string(p.tag));
    }
    EXPECT_EQ(server().count(95), 0u) << "gift 1 without a purchase sends nothing";
}

TEST_F(RewardsHubTest, AFirstTopUpClaimRefreshesTheGiftsThenShowsTheGains) {
    user().__set_HardMoneyBought(1);
    tq::MenuRewards* rewards = openRewards({{1, giftOf(true)}, {2, giftOf(false)}});
    ASSERT_NE(rewards, nullptr);
    ts::receiveTaskRewards::Response claimed;
    claimed.__set_Result(0);
    claimed.Rewards.__set_HardMoney(100);
    server().answer(95, claimed);
    // The fresh list leaves gift 1 out, so a rebuilt grid can be told from the old one. Holding
    // this answer stops the flow between the credit and the popup, where the next checks look.
    server().answerHeld(14, tasksAnswer({{2, giftOf(false)}}));
    const int diamonds = user().HardMoney;
    pressGift(rewards, 1);
    // The claim itself was answered at once, so the one request held is the refresh. The reward is
    // already credited by then.
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown()) << "the refresh waits under the loading panel";
    EXPECT_EQ(user().HardMoney, diamonds + 100);
    EXPECT_EQ(top(), rewards) << "no popup before the refreshed grid";
    EXPECT_TRUE(rewards->getShowRewardsOnRefresh());
    server().http().releaseAll();
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // The popup is on top now, but tags() searches from rewards_ and so reads the grid beneath it.
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 8, 9, 11, 12})) << "rebuilt from the fresh list";
    ts::receiveTaskRewards::Request request;
    ASSERT_EQ(server().sent(95).size(), 1u);
    ASSERT_TRUE(server().sent(95)[0].decode(request));
    EXPECT_EQ(request.TaskId, 1);
}

TEST_F(RewardsHubTest, AFailedRefreshShowsNoPopupAndKeepsTheGrid) {
    user().__set_HardMoneyBought(1);
    tq::MenuRewards* rewards = openRewards({{1, giftOf(true)}});
    ASSERT_NE(rewards, nullptr);
    ts::receiveTaskRewards::Response claimed;
    claimed.__set_Result(0);
    server().answer(95, claimed);
    // The refused answer carries an empty list. Had it been stored, gift 1 would be gone from the
    // map and the grid would start with button 3.
    server().answer(14, tasksAnswer({}, -4));
    pressGift(rewards, 1);
    settle();
    ASSERT_NE(dialog(), nullptr) << "the failure dialog";
    EXPECT_EQ(store().getGifts().count(1), 1u);
    press(Key::Enter);
    EXPECT_EQ(top(), rewards);
    EXPECT_EQ(tags().front(), 1);
}

TEST_F(RewardsHubTest, CampRewardsAreClaimedAtOnceOrRefusedLocallyWhenNoneWait) {
    store().setCampRewardCount(2.0f);
    tq::MenuRewards* rewards = openRewards({});
    ASSERT_NE(rewards, nullptr);
    ts::receiveCampRewards::Response camp;
    camp.__set_Result(0);
    // Two entries of 300 and 200 coins have to be added up for the 500 expected below; crediting
    // just one of them would fail.
    camp.RewardsList.resize(2);
    camp.RewardsList[0].__set_SoftMoney(300);
    camp.RewardsList[1].__set_SoftMoney(200);
    server().answer(170, camp);
    const int coins = user().SoftMoney;
    pressGift(rewards, 13);
    settle();
    untilRunning(top());
    EXPECT_EQ(user().SoftMoney, coins + 500);
    EXPECT_FLOAT_EQ(store().getCampRewardCount(), 0.0f);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    wait(3.0);
    press(Key::Back);
    untilRunning(rewards);
    EXPECT_EQ(giftButton(13), nullptr) << "rebuilt without camp rewards";

    // A camp button left over (the count cleared elsewhere) says there is nothing.
    store().setCampRewardCount(1.0f);
    // The grid is rebuilt while the count is 1 and the count is cleared afterwards without another
    // rebuild, which leaves button 13 standing with nothing behind it.
    rewards->setGiftButtons();
    store().setCampRewardCount(0.0f);
    frame();
    pressGift(rewards, 13);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), "No rewards!");
    // The one request counted is the claim made earlier in this test, so the second press was
    // answered without the server.
    EXPECT_EQ(server().count(170), 1u);
}

}  // namespace
