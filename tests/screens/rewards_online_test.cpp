// The online-time rewards panel, opened from the main menu's online-reward button: the rows'
// states from the user values, the one-second countdown turning the current row claimable
// without a request, the claim and its answers, the user values fetched again.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "framework/TimeUtils.h"
#include "getUserVals_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveTaskRewards_types.h"
#include "screens/rewards/MenuOnlineRewards.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"

namespace {

using hubtest::Key;
namespace ts = clubsim::transport;

class OnlineRewardsTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        std::vector<clubsim::structs::structOnlineRewards> series(5);
        for (size_t k = 0; k < series.size(); ++k) {
            series[k].__set_onlineDuration(int(300 * (k + 1)));
            series[k].onlineRewardBrief.__set_SoftMoney(int(100 * (k + 1)));
        }
        store().getGlobalVals().__set_listOnlineRewards(series);
    }

    ts::getUserVals::structUserVals values(int index, int due) {
        ts::getUserVals::structUserVals v;
        v.__set_OnlineRewardIndex(static_cast<int8_t>(index));
        v.__set_OnlineRewardCanRecieveTime(due);
        return v;
    }

    // The main menu whose user values name the current reward; its online button pressed by
    // remote, the panel's own fetch answered with the same values.
    tq::MenuOnlineRewards* openPanel(int index, int due) {
        tq::MenuMain* hub = openHub(values(index, due));
        server().answer(127, hubtest::userVals(values(index, due), user()));
        pressHubButton(hub, "btnOnlineReward");
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuOnlineRewards*>(top());
    }

    engine::Node* row(int k) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstBonus"));
        if (list)
            for (engine::Node* child : list->getChildren())
                if (child->getTag() == k) return child;
        return nullptr;
    }

    // "claimed", "claim", the timer's text, or "?" when the row is not built.
    std::string state(int k) {
        engine::Node* node = row(k);
        if (!node) return "?";
        if (shown("yilingqu", node)) return "claimed";
        if (shown("btnshow", node)) return "claim";
        return shown("timer", node) ? textOf("timer", node) : "";
    }
};

TEST_F(OnlineRewardsTest, TheCurrentRowCountsDownAndTurnsClaimableWithoutARequest) {
    const int now = store().getCurServerTime();
    tq::MenuOnlineRewards* panel = openPanel(2, now + 90);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf("bmTitle"), text(1441));
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find("lstBonus"));
    // The focus walked down to the last row builds them all.
    for (int i = 0; i < 6; ++i) press(Key::Down);
    const std::vector<std::string> states = {"claimed", "claimed", QuorvelLib::timeStamp2RemineTime(90),
                                             QuorvelLib::timeStamp2RemineTime(1200),
                                             QuorvelLib::timeStamp2RemineTime(1500)};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(state(k), states[size_t(k)]) << k;
    EXPECT_EQ(textOf("level", row(2)), "Reward 3");
    for (int i = 0; i < 6; ++i) press(Key::Up);
    EXPECT_TRUE(drawLog().seen(find("timer", row(2))));
    picture("rewards-online");

    // A counting-down row's claim does nothing.
    panel->getFocus().setkeybyname("");
    for (int i = 0; i < 3 && focusedNode() != row(2)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), row(2)->getChildByName("btnGetBonus"));
    press(Key::Enter);
    settle();
    EXPECT_EQ(server().count(99), 0u);

    // Thirty seconds on, the timer follows; ninety seconds on, the claim mark shows, unasked.
    const size_t fetches = server().count(127);
    setNow(kStartTime + 30);
    wait(1.1);
    EXPECT_EQ(state(2), QuorvelLib::timeStamp2RemineTime(60));
    setNow(kStartTime + 90);
    wait(1.1);
    EXPECT_EQ(state(2), "claim");
    EXPECT_EQ(server().count(127), fetches);
}

TEST_F(OnlineRewardsTest, AClaimCreditsTheRewardMarksTheRowAndFetchesTheValuesAgain) {
    const int now = store().getCurServerTime();
    tq::MenuOnlineRewards* panel = openPanel(1, now);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(state(1), "claim") << "due exactly now";
    panel->getFocus().setkeybyname("");
    press(Key::Down);
    ASSERT_EQ(focusedNode(), row(1)->getChildByName("btnGetBonus"));
    ts::receiveTaskRewards::Response claimed;
    claimed.__set_Result(0);
    claimed.Rewards.__set_SoftMoney(200);
    // The claim is held to see the loading panel over it; the values fetched after the claim
    // wait until the credit is seen.
    server().answerHeld(99, claimed);
    server().answerHeld(127, hubtest::userVals(values(2, now + 600), user()));
    const size_t fetches = server().count(127);
    const int coins = user().SoftMoney;
    press(Key::Enter);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    // Frames (not settling, which would wait for the held values) until the claim's answer is
    // handled and the values are asked for again.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitLimitSeconds);
    while (server().count(127) < fetches + 1 && std::chrono::steady_clock::now() < limit) {
        frame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server().count(127), fetches + 1);
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().SoftMoney, coins + 200);
    EXPECT_EQ(server().count(127), fetches + 1);
    server().http().releaseAll();
    settle();
    EXPECT_EQ(int(store().getUserValues().OnlineRewardIndex), 2);
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    EXPECT_EQ(state(1), "claimed");

    // A positive refusal says the reward cannot be claimed yet and fetches the values again.
    store().getUserValues().__set_OnlineRewardCanRecieveTime(now);
    wait(1.1);
    press(Key::Down);
    ASSERT_EQ(focusedNode(), row(2)->getChildByName("btnGetBonus"));
    ASSERT_EQ(state(2), "claim");
    ts::receiveTaskRewards::Response early;
    early.__set_Result(1);
    server().answer(99, early);
    server().answer(127, hubtest::userVals(values(2, now + 600), user()));
    press(Key::Enter);
    settle();
    EXPECT_EQ(riseUpText(panel), text(311));
    EXPECT_EQ(server().count(127), fetches + 2);
    EXPECT_EQ(top(), panel);
}

TEST_F(OnlineRewardsTest, AnIndexPastTheSeriesShowsEveryRowClaimed) {
    tq::MenuOnlineRewards* panel = openPanel(7, 0);
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 6; ++i) press(Key::Down);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(state(k), "claimed") << k;
    wait(1.1);
    EXPECT_EQ(state(4), "claimed");
    press(Key::Back);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
    settle();  // the uncovered menu's own refresh, before the next menu's answers are queued

    // An empty series: an empty list one row high.
    store().getGlobalVals().__set_listOnlineRewards({});
    panel = openPanel(0, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::ScrollView*>(find("lstBonus"))->getInnerContainerSize().height,
                    500)
        << "160, raised to the view";
    EXPECT_TRUE(panel->getPendingRows().empty());
}

// Server clocks and due times at the ends of the int range: the hub's timer and the panel's
// current row show the longest countdown or the claim, and the one-second tick follows
// without overflowing.
TEST_F(OnlineRewardsTest, DueTimesAtTheEndsOfTheRangeCountDownOrClaim) {
    const std::string longest = QuorvelLib::timeStamp2RemineTime(INT_MAX);
    const struct {
        int serverNow;
        int due;
        std::string current;
    } cases[] = {
        {-1, INT_MAX, longest},      {INT_MIN, INT_MAX, longest}, {INT_MIN, 1, longest},
        {INT_MAX, INT_MAX, "claim"}, {INT_MAX, 0, "claim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "server time " << c.serverNow << ", due " << c.due);
        clubsim::structs::Userbase base = user();
        base.__set_CurServerTime(c.serverNow);
        store().setUserbase(base);
        ASSERT_EQ(store().getCurServerTime(), c.serverNow);
        tq::MenuOnlineRewards* panel = openPanel(2, c.due);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(state(2), c.current);
        EXPECT_TRUE(seen(find(c.current == "claim" ? "btnshow" : "timer", row(2))));
        EXPECT_EQ(state(3), QuorvelLib::timeStamp2RemineTime(1200)) << "a later row shows its duration";
        wait(1.1);
        EXPECT_EQ(state(2), c.current);
        press(Key::Back);
        EXPECT_TRUE(topIs(tq::ScreenType::MenuMain));
        settle();
    }
}

}  // namespace
