// The overlay's server tasks through the screen harness, answered by the loopback server:
// energy refresh, purchase-order polling and verification, the achievement check with real
// Lua conditions, broadcasts, help pages and the host check.
#include <gtest/gtest.h>

#include <climits>

#include "framework/StringUtils.h"
#include "game/AchievementManager.h"
#include "getAchievementParams_types.h"
#include "getBroadcasting_types.h"
#include "getHelp_types.h"
#include "getUserBase_types.h"
#include "iapCheck_types.h"
#include "net/Server.h"
#include "tests/support/ScreenTest.h"
#include "ui/MenuHelp.h"
#include "ui/NotificationScene.h"
#include "ui/TextFormat.h"
#include "verifyAchievements_types.h"

namespace {

using testsupport::Key;

// The overlay sends these requests by itself, from its frame update or through direct calls, so a
// test queues the answers by request code, triggers the task and settles. The codes are 0 for the
// user record, 178 for order status, 129 for purchase checks, 84 and 83 for achievement values and
// their confirmation, 158 for broadcasts and 185 for help.
class OverlayTasksTest : public testsupport::ScreenTest {
protected:
    // A failing ASSERT here ends just this helper; the calling test is marked as failed but runs
    // on.
    void saveReceipt(std::string order, std::string product, std::string content) {
        ASSERT_TRUE(store().saveNewIAPReceipts(order, product, content));
    }
    std::vector<std::string> receiptIds() {
        std::vector<std::string> ids;
        auto& all = store().getSavedIAPReceipts().Receipts;
        // Asked first, because the index operator below would create an empty entry for a user who
        // has none.
        if (!all.count(kUserId)) return ids;
        for (const auto& entry : all[kUserId]) ids.push_back(entry.first);
        return ids;
    }
    // One scheduled poll call, then its answer handled.
    void poll() {
        // Calls the poll directly instead of waiting for the scheduler. Settling afterwards has
        // the answer handled before the next call, which matters because polling is locked while a
        // status request is out.
        overlay()->checkIAPHeartBeat(5.0f);
        settle();
    }
    // The status request is a web form and not a binary structure, so the order is read from its
    // fields. Both at() calls throw on a missing request or field instead of yielding an empty
    // value.
    std::string polledOrder(size_t index) { return server().sent(178).at(index).form().at("orderGUID"); }

    clubsim::transport::iapCheck::Response verified(int result, const std::string& product, int bought,
                                                    int reward) {
        clubsim::transport::iapCheck::Response answer;
        answer.__set_Result(static_cast<int8_t>(result));
        answer.__set_ProductId(product);
        answer.__set_HardMoneyBought(bought);
        answer.__set_HardMoneyReward(reward);
        // A copy of the current user with a diamond count of its own: 999 in the store afterwards
        // proves that the record of the answer was taken over.
        clubsim::structs::Userbase fresh = user();
        fresh.HardMoney = 999;
        answer.__set_UserBase(fresh);
        return answer;
    }

    // One achievement step with its Lua condition. The id is also its key in the tree, and it is
    // the value sent to the server for confirmation.
    static clubsim::structs::StarAchievement star(short id, const std::string& script, bool unlocked,
                                                  const std::string& description) {
        clubsim::structs::StarAchievement s;
        s.__set_ID(id);
        s.__set_ContitionScript(script);
        s.__set_IsUnlocked(unlocked);
        s.__set_Description(description);
        return s;
    }
    // Replaces the whole tree by one with a single achievement, number 10 in group 1. References
    // obtained through starOf before the call must not be used after it.
    void setAchievements(std::initializer_list<clubsim::structs::StarAchievement> stars) {
        clubsim::structs::AchievementSystem system;
        auto& achievement = system.AchievementGroups[1].Achievements[10];
        for (const auto& s : stars) achievement.StarAchievements[s.ID] = s;
        tq::AchievementManager::sharedAchievementManager()->setAchievementSystem(system);
    }
    // Looks the step up anew on each call, so it reads the current tree even after a reload. An id
    // that is not there would be created with default values by the index operator.
    clubsim::structs::StarAchievement& starOf(short id) {
        return tq::AchievementManager::sharedAchievementManager()
            ->getAchievementSystem()
            .AchievementGroups[1]
            .Achievements[10]
            .StarAchievements[id];
    }
};

// The countdown of 100 s starts at server time t. At t + 101 nothing happens yet, at t + 102 the
// point is added, and the next time becomes 100 + 360 = 460. The local point is followed by one
// request for the server's record.
TEST_F(OverlayTasksTest, EnergyPointIsAddedTwoSecondsAfterItIsDueAndRefreshedOnce) {
    const int64_t t = nowSeconds();
    user().Energy = 49;
    user().EnergyMax = 50;
    user().CurServerTime = static_cast<int32_t>(t);
    user().EnergyUpdateTime = 100;
    store().getGlobalVals().EnergyIncreaseStep = 360;
    clubsim::transport::getUserBase::Response refreshed;
    refreshed.__set_Result(0);
    refreshed.__set_UserBase(user());
    refreshed.UserBase.Energy = 50;
    // A value that exists in the answer alone, so finding it in the store proves that the
    // refreshed record was adopted.
    refreshed.UserBase.SoftMoney = 4321;
    // Held back, so that the locally added point and the pending flag can be checked before the
    // answer replaces the record.
    server().answerHeld(0, refreshed);

    setNow(t + 101);
    frame();
    EXPECT_EQ(user().Energy, 49);
    setNow(t + 102);
    frame();
    EXPECT_EQ(user().Energy, 50);
    EXPECT_EQ(user().EnergyUpdateTime, 460);
    EXPECT_TRUE(overlay()->isUserBaseRequestPending());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    EXPECT_FALSE(overlay()->isUserBaseRequestPending());
    EXPECT_EQ(user().SoftMoney, 4321);
    // Far beyond another step of 360 s, but the energy is at its maximum, so neither a point nor a
    // second request may follow.
    setNow(t + 2000);
    wait(1.0);
    settle();
    EXPECT_EQ(server().count(0), 1u);
    clubsim::transport::getUserBase::Request asked;
    ASSERT_TRUE(server().sent(0)[0].decode(asked));
    EXPECT_EQ(asked.UserId, kUserId);
    EXPECT_EQ(asked.ClientInfo.Token, kGameToken);
}

// Server times, countdowns and steps at the ends of the int range: the energy's countdown and
// its next time are worked out in 64 bits, saturated, and a point that falls due is refreshed.
TEST_F(OverlayTasksTest, EnergyTimesAtTheEndsOfTheRangeNeverOverflow) {
    // Second row: the countdown INT_MIN is long past, and the next time is INT_MIN + INT_MAX = -1.
    // Third row: INT_MIN + INT_MIN lies below the range and is held at INT_MIN. In the first and
    // last rows a countdown of INT_MAX is not due, so the time stays as it was.
    const struct {
        int serverNow;
        int update;
        int step;
        bool added;
        int updateAfter;
    } cases[] = {
        {INT_MAX, INT_MAX, 300, false, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, true, -1},
        {0, INT_MIN, INT_MIN, true, INT_MIN},
        {INT_MIN, INT_MAX, INT_MAX, false, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serverNow << ", " << c.update << ", step " << c.step);
        clubsim::structs::Userbase base = user();
        base.Energy = 49;
        base.EnergyMax = 50;
        base.CurServerTime = c.serverNow;
        base.EnergyUpdateTime = c.update;
        store().setUserbase(base);
        store().getGlobalVals().EnergyIncreaseStep = c.step;
        clubsim::transport::getUserBase::Response refreshed;
        refreshed.__set_Result(0);
        refreshed.__set_UserBase(base);
        refreshed.UserBase.Energy = 50;
        // Queued for the rows that send a request and no others; an unused answer would stay in
        // the queue and meet the request of a later row.
        if (c.added) server().answerHeld(0, refreshed);
        // The server counts across all rows, so each row compares with the number from before its
        // own frame.
        const size_t asked = server().count(0);
        frame();
        EXPECT_EQ(user().Energy, c.added ? 50 : 49);
        // Has to be checked before the answer is released, since the record in the answer carries
        // the old update time and would overwrite the new one.
        EXPECT_EQ(user().EnergyUpdateTime, c.updateAfter);
        if (c.added) {
            ASSERT_TRUE(untilHeld(1));
            server().http().releaseAll();
            settle();
            EXPECT_EQ(server().count(0), asked + 1);
        } else {
            settle();
            EXPECT_EQ(server().count(0), asked);
        }
    }
}

// A step of zero makes the next point due at once. Three points are missing and five frames run,
// so the last two show that the maximum is not exceeded.
TEST_F(OverlayTasksTest, EnergyStepOfZeroAddsAPointEveryFrameUpToTheMaximum) {
    user().Energy = 47;
    user().EnergyMax = 50;
    user().EnergyUpdateTime = 0;
    store().getGlobalVals().EnergyIncreaseStep = 0;
    for (int i = 0; i < 5; ++i) {
        frame();
        settle();
    }
    EXPECT_EQ(user().Energy, 50);
}

TEST_F(OverlayTasksTest, RefreshFailureClearsThePendingFlag) {
    user().Energy = 10;
    user().EnergyMax = 50;
    // Already overdue at the start, so the first frame adds the point and sends the refresh.
    user().EnergyUpdateTime = -10;
    store().getGlobalVals().EnergyIncreaseStep = 300;
    // The failure is held until the pending flag has been seen set; only then does its clearing
    // prove anything.
    server().failHeld(0);
    frame();
    EXPECT_TRUE(overlay()->isUserBaseRequestPending());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    EXPECT_FALSE(overlay()->isUserBaseRequestPending());
    // The refresh runs in the background, so its failure must not put a dialog in front of the
    // player.
    EXPECT_EQ(top(), base());
}

TEST_F(OverlayTasksTest, PollIntervalsDoubleEveryTenPollsUpTo120Seconds) {
    overlay()->setHasLogin(true);
    saveReceipt("order-A", "diamonds.60", "receipt-A");
    // The answer -1 leaves the order open, and sixty of them are more than the polls made in this
    // test.
    for (int i = 0; i < 60; ++i) server().answerBody(178, "-1");
    std::vector<int64_t> sentAt;
    int64_t seconds = 0;
    // 53 polls take 5 + 9*5 + 10*(10 + 20 + 40 + 80) + 3*120 = 1910 seconds, so the limit of 3000
    // is never reached in a good run but ends the loop if polling stops.
    while (sentAt.size() < 53 && seconds < 3000) {
        frame(1.0f);
        ++seconds;
        // Lets the answer be handled before the next second begins; the lock of an open request
        // would otherwise delay a poll and falsify the gaps.
        settle();
        while (sentAt.size() < server().count(178)) sentAt.push_back(seconds);
    }
    ASSERT_EQ(sentAt.size(), 53u);
    // The gap before the poll with zero-based index p is entry p / 10. The first ten polls lie 5 s
    // apart, the eleventh (index 10) comes 10 s after the tenth, and from index 50 on the doubling
    // stops at 120.
    const int64_t expected[] = {5, 10, 20, 40, 80, 120, 120};
    for (size_t poll = 1; poll < sentAt.size(); ++poll) {
        SCOPED_TRACE(poll + 1);
        EXPECT_EQ(sentAt[poll] - sentAt[poll - 1], expected[poll / 10]);
    }
    // An order that stays open is never given up, however many polls it has taken.
    EXPECT_EQ(receiptIds(), std::vector<std::string>{"order-A"});
    EXPECT_EQ(server().sent(178)[0].form(), (std::map<std::string, std::string>{{"channel", "harness"},
                                                                                {"gameToken", kGameToken},
                                                                                {"orderGUID", "order-A"},
                                                                                {"userId", "1001"}}));
    // A purchase in a shop starts again at 5 s.
    overlay()->resetIAPHeartBeatParam();
    EXPECT_FLOAT_EQ(overlay()->getOrderPollInterval(), 0.0f);
    // Polling had slowed to 120 s, so one more request within the next five seconds can come from
    // the reset alone.
    const size_t before = server().count(178);
    wait(5.0, 1.0f);
    settle();
    EXPECT_EQ(server().count(178), before + 1);
}

// Lifts the obstacles one at a time. The first poll lacks the login, the second meets the lock,
// and the third has both in order but no receipt left. No answers are queued because no request
// may go out.
TEST_F(OverlayTasksTest, NoPollingBeforeLoginWhileLockedOrWithoutReceipts) {
    saveReceipt("order-A", "diamonds.60", "receipt-A");
    poll();
    overlay()->setHasLogin(true);
    overlay()->setIAPCheckLocked(1.0f);
    poll();
    EXPECT_EQ(server().count(178), 0u);
    overlay()->setIAPCheckLocked(0);
    store().deleteIAPReceipt("order-A");
    poll();
    EXPECT_EQ(server().count(178), 0u);
}

TEST_F(OverlayTasksTest, SavedOrdersArePolledInTurn) {
    overlay()->setHasLogin(true);
    saveReceipt("A", "p", "ra");
    saveReceipt("B", "p", "rb");
    saveReceipt("C", "p", "rc");
    // Answers are used up in the order of the polls, so the "0" meets the fifth one, which asks
    // for B. Afterwards position 2 modulo the two orders left is 0, which gives A, and the next
    // position gives C.
    for (const char* body : {"-1", "-1", "-1", "-1", "0", "-1", "-1"}) server().answerBody(178, body);
    for (int i = 0; i < 7; ++i) poll();
    std::vector<std::string> order;
    for (size_t i = 0; i < 7; ++i) order.push_back(polledOrder(i));
    // The fifth poll (B) answers 0: B is forgotten and the position (2) goes on modulo the
    // two orders left.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A", "B", "A", "C"}));
    EXPECT_EQ(receiptIds(), (std::vector<std::string>{"A", "C"}));
}

// The body is read as a whole number, with surrounding white space and a plus sign allowed. Zero
// forgets the receipt, a positive number starts the check with request 129, and -1 or anything
// that is no whole number leaves the receipt for a later poll.
TEST_F(OverlayTasksTest, OrderStatusAnswers) {
    struct Case {
        const char* body;
        bool verified;
        bool kept;
    };
    const Case cases[] = {{"0", false, false},    {"-1", false, true},  {"2", true, true},
                          {" 2\r\n", true, true}, {"", false, true},    {"2abc", false, true},
                          {"0x1", false, true},   {"1.5", false, true}, {"+1", true, true}};
    overlay()->setHasLogin(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.body + "\"");
        // Each row starts clean: no recorded requests, one receipt and the poll timing set back,
        // so the counts below belong to this row.
        server().forgetSent();
        store().getSavedIAPReceipts().Receipts.clear();
        saveReceipt("order-1", "diamonds.300", "the receipt bytes");
        overlay()->resetIAPHeartBeatParam();
        server().answerBody(178, c.body);
        // The check that follows a positive status is made to fail, so a kept receipt in those
        // rows shows that a status alone, without a confirmed check, does not remove it.
        server().failNext(129);
        poll();
        EXPECT_FLOAT_EQ(overlay()->getIAPCheckLocked(), 0.0f);
        EXPECT_EQ(receiptIds().size(), c.kept ? 1u : 0u);
        ASSERT_EQ(server().count(129), c.verified ? 1u : 0u);
        if (!c.verified) {
            server().answerBody(129, "");  // keeps the queue empty of the failure for the next case
            continue;
        }
        clubsim::transport::iapCheck::Request check;
        ASSERT_TRUE(server().sent(129)[0].decode(check));
        // On the way through polling the saved receipt is encoded as Base64 before it is sent;
        // forceIAPCheck in the test further down sends its text unchanged.
        EXPECT_EQ(check.AppleRequest.Receipt, QuorvelLib::base64Encode("the receipt bytes"));
        EXPECT_EQ(check.AppleRequest.OrderGUID, "order-1");
        EXPECT_EQ(check.AppleRequest.UserId, kUserId);
        // The product is taken from the saved receipt, as the status answer is a bare number.
        EXPECT_EQ(check.ProductId, "diamonds.300");
        EXPECT_EQ(check.UserId, kUserId);
    }
}

// Without the unlocking a single lost connection would end polling for good, because the lock
// blocks each later call.
TEST_F(OverlayTasksTest, TransportFailureOfAStatusUnlocksPolling) {
    overlay()->setHasLogin(true);
    saveReceipt("order-1", "p", "r");
    server().failNext(178);
    // Called directly and not through poll(), which would settle at once and so hide the locked
    // state in between.
    overlay()->checkIAPHeartBeat(5.0f);
    EXPECT_FLOAT_EQ(overlay()->getIAPCheckLocked(), 1.0f);
    settle();
    EXPECT_FLOAT_EQ(overlay()->getIAPCheckLocked(), 0.0f);
    EXPECT_EQ(receiptIds(), std::vector<std::string>{"order-1"});
}

TEST_F(OverlayTasksTest, VerificationAnswers) {
    overlay()->setHasLogin(true);
    // Set to true first, so that the change to false after the purchase can be seen.
    store().getPaymentRewardStatus().StatusPerProduct["diamonds.300"] = true;

    // Diamonds credited: the record, the product's reward state, the message, the receipt.
    saveReceipt("order-1", "diamonds.300", "r1");
    // The message names the sum of bought and rewarded diamonds, 300 + 30 = 330.
    server().answer(129, verified(0, "diamonds.300", 300, 30));
    // Goes straight to the purchase check without asking for the order status.
    overlay()->forceIAPCheck("order-1", "raw receipt");
    settle();
    clubsim::transport::iapCheck::Request forced;
    ASSERT_TRUE(server().sent(129)[0].decode(forced));
    EXPECT_EQ(forced.AppleRequest.Receipt, "raw receipt");
    EXPECT_EQ(forced.ProductId, "");
    EXPECT_EQ(user().HardMoney, 999);
    EXPECT_FALSE(store().getPaymentRewardStatus().StatusPerProduct["diamonds.300"]);
    EXPECT_EQ(textOf("langMsg", overlay()->getAutoReleaseMsgBox()), tq::textWith(28, 330));
    EXPECT_TRUE(receiptIds().empty());

    // The month card says so instead of a diamond count.
    saveReceipt("order-2", overlay()->getMonthCardProductId(), "r2");
    // Zero diamonds bought and rewarded: the message has to depend on the product id, as a count
    // would read 0.
    server().answer(129, verified(0, overlay()->getMonthCardProductId(), 0, 0));
    overlay()->forceIAPCheck("order-2", "r2");
    settle();
    EXPECT_EQ(textOf("langMsg", overlay()->getAutoReleaseMsgBox()), text(1451));
    EXPECT_TRUE(receiptIds().empty());

    // A refusal is silent and keeps the receipt; a positive result only forgets it.
    saveReceipt("order-3", "p", "r3");
    saveReceipt("order-4", "p", "r4");
    // One after the other: two checks in flight may be answered in either order. Each answer
    // is queued before its check goes out, which may reach the server at once.
    server().answer(129, verified(-3, "p", 0, 0));
    overlay()->forceIAPCheck("order-3", "r3");
    settle();
    // 0x41 is the achievement flag 0x40 plus a result of 1. The flag causes the request 84 counted
    // at the end, and the remaining positive 1 removes the receipt of order-4.
    server().answer(129, verified(0x41, "p", 0, 0));
    overlay()->forceIAPCheck("order-4", "r4");
    settle();
    // Neither the refusal nor the positive result may open a dialog.
    EXPECT_EQ(top(), base());
    EXPECT_EQ(receiptIds(), std::vector<std::string>{"order-3"});
    EXPECT_EQ(server().count(84), 1u);  // the 0x40 of the second answer
}

TEST_F(OverlayTasksTest, AchievementFlowWithLuaConditionsAndAPartialConfirmation) {
    // The conditions set the number result (read back as a truth: 0 is false).
    setAchievements({star(101, "if ASP('goals') >= 10 then result = 1 end", false, "Ten goals"),
                     star(102, "if ASP('goals') >= 100 then result = 1 end", false, "A hundred goals"),
                     star(103, "result = ASP('wins') >= 3 and 1 or 0", false, "Three wins"),
                     star(104, "result = 1", true, "Already unlocked"),
                     star(105, "local f = io.open('x') result = 1", false, "No files"),
                     star(106, "result = os.time()", false, "No clock"),
                     star(107, "while true do end", false, "Never ends")});
    clubsim::transport::getAchievementParams::Response params;
    params.__set_Result(0);
    // With 12 goals and 3 wins, step 101 is met (12 >= 10), 102 is not (12 < 100) and 103 is (3 >=
    // 3).
    params.__set_AchievementParams({{"goals", 12.0}, {"wins", 3.0}});
    server().answer(84, params);
    clubsim::transport::verifyAchievements::Response verdict;
    verdict.__set_Result(0);
    // A partial answer: 101 is confirmed, 103 is refused although its condition held on the
    // client, and 999 is an id the tree does not contain, which must be passed over.
    verdict.__set_AchievementVerifyResult({{101, true}, {103, false}, {999, true}});
    server().answer(83, verdict);

    overlay()->checkAchievement();
    settle();
    // The met steps go out together in one request.
    ASSERT_EQ(server().count(83), 1u);
    clubsim::transport::verifyAchievements::Request asked;
    ASSERT_TRUE(server().sent(83)[0].decode(asked));
    // 104 is left out because it is already unlocked. The scripts of 105 and 106 reach for files
    // and the clock and do not count as met, and the endless loop of 107 is broken off without
    // stopping the others.
    EXPECT_EQ(asked.AchievementIDList, (std::vector<int16_t>{101, 103}));
    EXPECT_EQ(asked.UserId, kUserId);

    EXPECT_TRUE(starOf(101).IsUnlocked);
    EXPECT_FALSE(starOf(103).IsUnlocked);
    EXPECT_FALSE(starOf(102).IsUnlocked);
    // Toasts are shown from the frame update, so one frame has to pass after the answer.
    frame();
    EXPECT_EQ(toastShown(), tq::textWith(25, "Ten goals"));
    // One confirmation gives one toast; the refused 103 and the unknown 999 queue nothing.
    EXPECT_TRUE(toastsQueued().empty());
}

// Between request and answer the overlay remembers ids, and it looks the steps up again when the
// answer comes. The reload in between discards the step objects, so anything still tied to the old
// tree would miss the unlocking.
TEST_F(OverlayTasksTest, PendingAchievementsSurviveAReloadOfTheTree) {
    setAchievements({star(101, "result = 1", false, "Ten goals")});
    clubsim::transport::getAchievementParams::Response params;
    params.__set_Result(0);
    server().answer(84, params);
    clubsim::transport::verifyAchievements::Response verdict;
    verdict.__set_Result(0);
    verdict.__set_AchievementVerifyResult({{101, true}});
    server().answerHeld(83, verdict);
    overlay()->checkAchievement();
    // Reached once the values have been answered, the script has run and the confirmation request
    // is waiting at the server.
    ASSERT_TRUE(untilHeld(1));
    EXPECT_EQ(overlay()->getPendingAchievementIds(), std::vector<short>{101});

    // A configuration reload rebuilds the tree while the verification is out.
    setAchievements({star(101, "result = 1", false, "Ten goals, reloaded")});
    server().http().releaseAll();
    settle();
    EXPECT_TRUE(starOf(101).IsUnlocked);
    frame();
    // The text comes from the new tree, which proves that the description was looked up after the
    // reload.
    EXPECT_EQ(toastShown(), tq::textWith(25, "Ten goals, reloaded"));
}

// The achievement check never raised the panel, so its failure must not lower it either. That is
// tried for a lost connection and for a refused verdict, while the menu's own request keeps the
// panel up.
TEST_F(OverlayTasksTest, FailedBackgroundAnswerLeavesAnotherScreensLoadingPanel) {
    auto* menu = open<tq::MenuCommon>();
    menu->showWebHint();
    server().failNext(84);
    overlay()->checkAchievement();
    settle();
    EXPECT_TRUE(loadingShown());
    clubsim::transport::getAchievementParams::Response refused;
    refused.__set_Result(-98);
    server().answer(84, refused);
    overlay()->checkAchievement();
    settle();
    EXPECT_TRUE(loadingShown());
    // Balances the showWebHint above, so the panel does not stay up after the test.
    menu->hideWebHint();
}

// An empty list from the server falls back to the broadcasts in the store. A filled list replaces
// the strings, so the stored news is gone after the second answer.
TEST_F(OverlayTasksTest, BroadcastAnswers) {
    clubsim::structs::ABroadcasting stored;
    stored.__set_content("stored news");
    store().setBroadcastings({stored});
    clubsim::transport::getBroadcasting::Response empty;
    empty.__set_Result(0);
    server().answer(158, empty);
    overlay()->getBroadcastings();
    settle();
    clubsim::transport::getBroadcasting::Request asked;
    ASSERT_TRUE(server().sent(158)[0].decode(asked));
    EXPECT_FALSE(asked.IsGlobal);
    EXPECT_EQ(overlay()->getBroadcastStrings(), std::vector<std::string>{"stored news"});

    clubsim::transport::getBroadcasting::Response fresh;
    fresh.__set_Result(0);
    clubsim::structs::ABroadcasting a, b;
    a.__set_content("one");
    b.__set_content("two");
    fresh.__set_BroadcastingList({a, b});
    server().answer(158, fresh);
    overlay()->getBroadcastings();
    settle();
    EXPECT_EQ(overlay()->getBroadcastStrings(), (std::vector<std::string>{"one", "two"}));
}

// Help is asked for by the player, so unlike the background tasks it shows the panel while waiting
// and a dialog when the server refuses.
TEST_F(OverlayTasksTest, HelpPageShowsThePanelUntilItsAnswer) {
    clubsim::transport::getHelp::Response help;
    // Zero with the achievement flag: the page opens as on success, and the overlay also sends
    // request 84, counted below.
    help.__set_Result(0x40);
    help.__set_HelpString("first|second");
    server().answer(185, help);
    overlay()->getHelp(21);
    EXPECT_TRUE(loadingShown());
    settle();
    frame();
    EXPECT_FALSE(loadingShown());
    auto* popup = dynamic_cast<tq::MenuHelp*>(top());
    ASSERT_NE(popup, nullptr);
    // The server separates lines with a bar, which becomes a line break before the text is shown.
    EXPECT_EQ(popup->getHelpString(), "first\nsecond");
    EXPECT_EQ(server().count(84), 1u);
    clubsim::transport::getHelp::Request asked;
    ASSERT_TRUE(server().sent(185)[0].decode(asked));
    EXPECT_EQ(asked.PageId, 21);
    EXPECT_EQ(asked.PageName, "");
    press(Key::Back);
    EXPECT_EQ(top(), base());

    clubsim::transport::getHelp::Response refused;
    refused.__set_Result(-4);
    refused.__set_Message("No help today");
    server().answer(185, refused);
    overlay()->getHelp(21);
    settle();
    // The refusal has to take the panel down as well, or it would stay behind the dialog.
    EXPECT_FALSE(loadingShown());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "No help today");
}

TEST_F(OverlayTasksTest, HostCheckRebuildsTheUrlTableWithTheLoginServer) {
    // Both settings get the same address, so the expected table does not depend on which of them
    // the check uses.
    store().setLoginServer("http://login.test:8080");
    store().setLoginServerIp("http://login.test:8080");
    overlay()->checkHost();
    // Checked without settling: the host check is finished when the call returns.
    EXPECT_TRUE(overlay()->getCheckHostDone());
    EXPECT_EQ(tq::Server::sharedServer()->getUrl(178),
              "http://login.test:8080/tq_login_server/checkOrderStatus.php");
    // The table is built from the stored settings alone, so nothing goes over the network.
    EXPECT_EQ(server().sent().size(), 0u);
}

}  // namespace
