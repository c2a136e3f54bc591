// The main menu kept current: the refresh on entry, the user values with their red dots and
// labels, the gift count, the online-reward countdown, the broadcasts, the carousel and the
// automatic pop-ups.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

#include "framework/QvrlStringLantern.h"
#include "framework/TimeUtils.h"
#include "getPvPMatchLog_types.h"
#include "iapCheck_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "queryPaymentPlanStatus_types.h"
#include "receiveChapterReward_types.h"
#include "screens/hub/MenuGameMode.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
using UserVals = clubsim::transport::getUserVals::structUserVals;
using TaskIds = clubsim::transport::getTasks::TASK_ID_DEF;

// Checks that an open main menu keeps its badges, labels, timers, carousel and pop-ups in step
// with the server's answers and the clock. A test typically fills the user values or the store,
// opens a hub with them and reads the nodes, where an empty badge text stands for a badge that is
// not shown. Time moves in two ways: wait runs frames and so drives animations and timers, while
// setNow shifts the clock that time stamps are compared with. Leaving and entering the hub again
// sets off its refresh. The store and the user record are shared between hubs, so a case that
// opens one pops it before the next.
class HubRefreshTest : public HubTest {
protected:
    // Pushes a stand-in over the hub and pops it again, so the hub is left and entered once.
    void coverAndReturn() {
        // The two frames let the covering screen come up fully, so that Back reaches it and not
        // the hub, where it would raise the question about leaving.
        tq::ScreenCreators::shared().push(ScreenType::MenuVIP);
        frame();
        frame();
        press(Key::Back);
        frame();
    }
};

// The pending flag holds back one entry only. The first return finds it set, sends nothing and
// clears it; the second finds it clear and asks again, although the first answer is still held.
// The requests counted along the way are therefore 1 and then 2.
TEST_F(HubRefreshTest, AnEntryWhileTheUserValuesAreOutSendsNoSecondRequestAndTheNextOneDoes) {
    server().answerHeld(127, userVals(UserVals(), user()));
    auto* hub = open<tq::MenuMain>();
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(hub->isUserValsPending());
    coverAndReturn();
    // Waits for a second request that must not come, with a short limit of its own, so that a
    // wrong one has time to arrive before the count of 1 is accepted.
    EXPECT_EQ(arrived(127, 2, 300), 1u);
    EXPECT_FALSE(hub->isUserValsPending()) << "the entry that found it set cleared it";
    coverAndReturn();
    EXPECT_EQ(arrived(127, 2), 2u);
    server().http().releaseAll();
    settle();
}

// A failed transport clears the pending flag by itself, so here one return is enough for the
// second request, where the held answer above needed two.
TEST_F(HubRefreshTest, AFailedUserValuesTransportLetsTheNextEntryAskAgain) {
    server().failNext(127);
    auto* hub = open<tq::MenuMain>();
    settle();
    EXPECT_FALSE(hub->isUserValsPending());
    coverAndReturn();
    EXPECT_EQ(arrived(127, 2), 2u);
}

TEST_F(HubRefreshTest, EveryEntryAsksForTheValuesTheBigMonthCardAndRedrawsTheUser) {
    user().__set_VIP(3);
    user().__set_Name("Quay Street FC");
    user().__set_Profile("avatar_10101.png");
    user().__set_GachaStatus(1);
    tq::MenuMain* hub = openHub();
    EXPECT_EQ(server().count(127), 1u);
    EXPECT_EQ(server().count(12), 1u);
    EXPECT_EQ(textOf("playername"), "Quay Street FC");
    EXPECT_EQ(dotText("amGachaFree"), "1");
    // The hub files the user's own picture under the user's id in the store's table of profiles.
    // If it had not, the lookup would not yield this file name.
    EXPECT_EQ(store().getId2Profile()[kUserId], "avatar_10101.png");
    EXPECT_EQ(tq::TcpClientManager::getme()->getDelegate(), hub);
    auto* badge = dynamic_cast<engine::Sprite*>(find("di"));
    ASSERT_NE(badge, nullptr);
    // The picture is chosen by the VIP level, so level 3 has to show in the path of the texture.
    EXPECT_NE(badge->getTexturePath().find("vip3"), std::string::npos);

    // The story wheel turns while the next stage is on the story's map.
    EXPECT_EQ(shown("RotatingNode"), store().getNextStageId() <= tq::MenuMain::kLastMapStageId);

    // The name changes in the record alone and nothing tells the hub about it, so the new text can
    // only come from the redraw on entry.
    user().__set_Name("Renamed FC");
    coverAndReturn();
    EXPECT_EQ(textOf("playername"), "Renamed FC");
    EXPECT_EQ(arrived(12, 2), 2u);
}

// Follows the limit of one minute: the first return asks, a return 30 seconds later does not, and
// one after 31 more seconds, 61 in all, asks again. The long waits run in frames of one second to
// keep their number small.
TEST_F(HubRefreshTest, TheAchievementCheckOnEntryComesAtMostOnceAMinute) {
    openHub();
    EXPECT_EQ(server().count(84), 0u) << "not on the first entry";
    wait(0.5);
    coverAndReturn();
    settle();
    EXPECT_EQ(server().count(84), 1u);
    wait(30.0, 1.0f);
    coverAndReturn();
    settle();
    EXPECT_EQ(server().count(84), 1u);
    wait(31.0, 1.0f);
    coverAndReturn();
    settle();
    EXPECT_EQ(server().count(84), 2u);
}

TEST_F(HubRefreshTest, UserValuesSetTheRedDotsAndMarkers) {
    struct Dots {
        // The badges do not cut large numbers alike: 12 friend requests are shown as 9+, while a
        // sum of 12 in amcount is shown in full.
        std::string amcount, amRewardCount, taskCount, friendRequest, friendCount;
        bool newTasks;
    };
    struct Case {
        const char* name;
        UserVals values;
        Dots expected;
    };
    UserVals busy;
    // Six counts go into amcount: 1 + 2 + 3 + 1 + 2 + 3 gives the expected 12. The credit rewards
    // are not among them and have their own badge with 4.
    busy.__set_PvPAttackCount(1);
    busy.__set_PvPBeAttackCount(2);
    busy.__set_AnnouncementsRewardCount(3);
    busy.__set_ChampionshipRewardCount(1);
    busy.__set_GamblingRewardCount(2);
    busy.__set_MailCount(3);
    busy.__set_CreditRewardCount(4);
    // New quests take precedence over finished ones. With both present the marker newTasks shows
    // and the 5 finished quests stay without a number; the quiet case has the same 5 and no new
    // quests, so there the number appears.
    busy.__set_NewQuestCount(2);
    busy.__set_DoneQuestCount(5);
    busy.__set_FriendRequestCount(12);
    busy.__set_HasFriendsCallingHelp(true);
    UserVals quiet;
    quiet.__set_DoneQuestCount(5);
    quiet.__set_FriendRequestCount(3);
    UserVals none;
    // A negative count must be treated like no count and not be printed.
    none.__set_DoneQuestCount(-2);
    // Counts at the top of the range: their sum is taken in 64 bits and shown saturated.
    UserVals full;
    for (auto* count : {&full.PvPAttackCount, &full.PvPBeAttackCount, &full.AnnouncementsRewardCount,
                        &full.ChampionshipRewardCount, &full.GamblingRewardCount})
        *count = INT_MAX;
    full.__set_MailCount(INT16_MAX);
    const Case cases[] = {
        {"busy", busy, {"12", "4", "", "9+", "1", true}},
        {"quiet", quiet, {"", "", "5", "3", "", false}},
        {"none", none, {"", "", "", "", "", false}},
        {"full", full, {"2147483647", "", "", "", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openHub(c.values);
        EXPECT_EQ(dotText("amcount"), c.expected.amcount);
        EXPECT_EQ(dotText("amRewardCount"), c.expected.amRewardCount);
        EXPECT_EQ(dotText("taskCount"), c.expected.taskCount);
        EXPECT_EQ(shown("newTasks"), c.expected.newTasks);
        EXPECT_EQ(dotText("friendRequest"), c.expected.friendRequest);
        EXPECT_EQ(dotText("friendRequest_count"), c.expected.friendCount);
        EXPECT_EQ(shown("friendCallHelp"), !c.expected.friendCount.empty());
        EXPECT_TRUE(shown("paihangbang")) << "the leaderboards show once the values are in";
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(HubRefreshTest, TheBadgesPopInAndTheHelpCallJumps) {
    UserVals values;
    values.__set_FriendRequestCount(2);
    values.__set_HasFriendsCallingHelp(true);
    openHub(values);
    engine::Node* badge = find("friendRequest");
    wait(0.5);
    EXPECT_FLOAT_EQ(badge->getScale(), 0.5f) << "the request badge grows to half size";
    engine::Node* call = find("friendCallHelp");
    wait(1.6);  // 2.1 s after it was shown: in its first jump
    // A height above 30 is enough to prove the jump; the exact height depends on where in the jump
    // this frame falls.
    EXPECT_GT(call->getPositionY(), 30.0f) << "jumping after its pause";
    wait(0.5);  // three jumps later, home again
    EXPECT_NEAR(call->getPositionY(), 0.0f, 0.01f);
}

// The rows go through the choices of the label: no friends, all help slots used, a slot still
// free, and help already running. In the last row friends and slots are the same as in the third,
// so it is the remaining time alone that puts a countdown in place of the text.
TEST_F(HubRefreshTest, TheHelpLabelSaysWhatTheFriendsCanDo) {
    struct Case {
        int friends;
        int slotsUsed;
        int slots;
        int helpRemain;
        std::string expected;
    };
    const Case cases[] = {
        {0, 0, 2, 0, text(308)},
        {3, 2, 2, 0, text(309)},
        {3, 0, 2, 0, text(310)},
        // Whole seconds: the frame after the answer has already counted a little down.
        {3, 0, 2, 125, QuorvelLib::timeSnap2String(124)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        UserVals values;
        values.__set_FriendsCount(c.friends);
        values.__set_BoostCountIHave(static_cast<int8_t>(c.slotsUsed));
        values.__set_BoostSlotCountIhave(static_cast<int8_t>(c.slots));
        values.__set_HelpRemainTime(c.helpRemain);
        openHub(values);
        EXPECT_TRUE(shown("helpTime"));
        EXPECT_EQ(textOf("helpTimeText"), c.expected);
        QuorvelLib::Director::popScene();
        frame();
    }
    // The countdown runs in the frames and ends on the call for help.
    UserVals values;
    values.__set_FriendsCount(3);
    values.__set_BoostSlotCountIhave(2);
    values.__set_HelpRemainTime(3);
    openHub(values);
    // Runs the 3 seconds down in half-second frames, with half a second to spare. With three
    // friends and both slots free the label then falls back to the text for a free slot.
    wait(3.5, 0.5f);
    EXPECT_EQ(textOf("helpTimeText"), text(310));
}

// Below the limit the label stays hidden although the status is 1. From the limit on, the status
// picks the text: 0 gives 306, 1 gives 307 and 2 gives 305. An unknown status such as 9 keeps the
// label in view but leaves its text empty.
TEST_F(HubRefreshTest, TheTrainingRoomLabelShowsFromItsLevelOn) {
    struct Case {
        int level;
        int status;
        bool shownLabel;
        std::string expected;
    };
    const Case cases[] = {{kTrainroomLimit - 1, 1, false, ""},
                          {kTrainroomLimit, 0, true, text(306)},
                          {kTrainroomLimit, 1, true, text(307)},
                          {kTrainroomLimit, 2, true, text(305)},
                          {kTrainroomLimit, 9, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        user().__set_Level(static_cast<int16_t>(c.level));
        UserVals values;
        values.__set_TrainRoomStatus(static_cast<int8_t>(c.status));
        openHub(values);
        EXPECT_EQ(shown("trNode"), c.shownLabel);
        if (c.shownLabel) EXPECT_EQ(textOf("trNodeText"), c.expected);
        QuorvelLib::Director::popScene();
        frame();
    }
}

// Covers the three states of the reward: none at all hides the button, a time already reached
// shows the dot without a timer, and a time 90 seconds ahead shows the timer without a dot. An
// offset of 0 proves that the reward is due at the very second and not one later.
TEST_F(HubRefreshTest, TheOnlineRewardCountsDownToItsDot) {
    struct Case {
        int offset;  // from now; -1 for no online reward at all
        bool button;
        bool timer;
        bool dot;
    };
    const Case cases[] = {{-1, false, false, false}, {0, true, false, true}, {90, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        UserVals values;
        // An offset below 0 is sent as the plain value -1, the sign for no reward; the others
        // become time stamps counted from the test's start time.
        values.__set_OnlineRewardCanRecieveTime(c.offset < 0 ? -1
                                                             : static_cast<int32_t>(kStartTime + c.offset));
        tq::MenuMain* hub = openHub(values);
        EXPECT_EQ(shown("btnOnlineReward"), c.button);
        EXPECT_EQ(shown("onlineRewardTimer"), c.timer);
        EXPECT_EQ(dotText("onlineRewardCount"), c.dot ? "1" : "");
        EXPECT_EQ(hub->isOnlineRewardDue(), c.dot);
        if (c.timer) EXPECT_EQ(textOf("onlineRewardTimer"), QuorvelLib::timeStamp2RemineTime(90));
        QuorvelLib::Director::popScene();
        frame();
    }

    // The once-a-second tick: the timer follows the clock, and the dot comes at the end.
    UserVals values;
    values.__set_OnlineRewardCanRecieveTime(static_cast<int32_t>(kStartTime + 90));
    tq::MenuMain* hub = openHub(values);
    // Moving the clock does not change the label by itself; the hub's tick has to run, hence just
    // over a second of frames. Of the 90 seconds 30 have passed, so 60 must be shown.
    setNow(kStartTime + 30);
    wait(1.05, 0.35f);
    EXPECT_EQ(textOf("onlineRewardTimer"), QuorvelLib::timeStamp2RemineTime(60));
    // Exactly at the reward's time the next tick takes the timer away and sets the dot, without
    // another answer from the server.
    setNow(kStartTime + 90);
    wait(1.05, 0.35f);
    EXPECT_FALSE(shown("onlineRewardTimer"));
    EXPECT_EQ(dotText("onlineRewardCount"), "1");
    EXPECT_TRUE(hub->isOnlineRewardDue());
}

TEST_F(HubRefreshTest, TheUserValuesBringTheServersRecordAndRecheckPurchases) {
    // Two purchases are still to be received, one of them without a receipt. Both must be checked
    // again, and the missing receipt is sent as an empty text instead of dropping the order.
    UserVals values;
    values.__set_OrdersNeedReceive(
        {{{"OrderGUID", "order-1"}, {"Receipt", "receipt-1"}}, {{"OrderGUID", "order-2"}}});
    // A copy with different money, so the stored record keeps its old figures until the answer
    // brings the new ones.
    clubsim::structs::Userbase fresh = user();
    fresh.__set_SoftMoney(4321);
    fresh.__set_HardMoney(77);
    server().answer(127, userVals(values, fresh));
    clubsim::transport::getFriends::Response friends;
    server().answer(45, friends);
    open<tq::MenuMain>();
    settle();
    frame();
    EXPECT_EQ(user().SoftMoney, 4321);
    EXPECT_EQ(store().getUserValues().OrdersNeedReceive.size(), 2u);
    EXPECT_EQ(textOf("moneyL", find("nodeSoftMoney")), "4321") << "the coin bar follows the record";
    EXPECT_EQ(textOf("moneyL", find("nodeHardMoney")), "77");
    const auto checks = server().sent(129);
    // The number is checked on the list before the set is built, because a set would swallow an
    // order that was sent twice.
    ASSERT_EQ(checks.size(), 2u);
    // Collected as a set, since the order in which the two checks are sent does not matter here.
    std::set<std::pair<std::string, std::string>> proofs;
    for (const auto& request : checks) {
        clubsim::transport::iapCheck::Request decoded;
        ASSERT_TRUE(request.decode(decoded));
        proofs.emplace(decoded.AppleRequest.OrderGUID, decoded.AppleRequest.Receipt);
    }
    EXPECT_EQ(proofs,
              (std::set<std::pair<std::string, std::string>>{{"order-1", "receipt-1"}, {"order-2", ""}}));
}

// Works without a hub: the static function counts from the gifts, the time windows and the camp
// rewards in the store. Keys 1, 257 and 266 are left out even when they can be claimed. Keys 3 and
// 4 also need a window, which includes its start and excludes its end: a window of now - 10 to now
// is already over, and one that starts at now + 1 has not begun.
TEST_F(HubRefreshTest, TheGiftCountTakesOnlyWhatCanBeClaimedNow) {
    const int now = static_cast<int>(kStartTime);
    struct Case {
        const char* name;
        std::map<int, bool> gifts;
        // The start and end of a gift's window, by gift key. Fewer than two values make no window,
        // so the gift does not count.
        std::map<int32_t, std::vector<int32_t>> windows;
        // Only the whole part counts: 2.7 adds 2, which together with gift 6 makes the expected 3.
        float camp;
        int expected;
    };
    const Case cases[] = {
        {"ordinary gifts", {{2, true}, {6, true}, {267, false}, {268, true}}, {}, 0, 3},
        {"camp rewards", {{6, true}}, {}, 2.7f, 3},
        {"first deposit and VIP weeks never", {{1, true}, {257, true}, {266, true}}, {}, 0, 0},
        {"noon inside its window", {{3, true}}, {{3, {now - 10, now + 10}}}, 0, 1},
        {"noon at its end", {{3, true}}, {{3, {now - 10, now}}}, 0, 0},
        {"night before its start", {{4, true}}, {{4, {now + 1, now + 10}}}, 0, 0},
        {"night without a window", {{4, true}}, {}, 0, 0},
        {"a window of one value", {{4, true}}, {{4, {now - 10}}}, 0, 0},
        {"claimed already", {{3, false}}, {{3, {now - 10, now + 10}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tq::GlobalData::Gifts_t gifts;
        for (const auto& entry : c.gifts) gifts[entry.first] = gift(entry.second);
        store().setGifts(gifts);
        UserVals values;
        values.__set_EnergyGiftTime(c.windows);
        store().setUserValues(values);
        store().setCampRewardCount(c.camp);
        EXPECT_EQ(tq::MenuMain::getCanRecevieGiftNum(), c.expected);
    }
}

// Three badges read different parts of the store. The gift badge counts ordinary gifts and turns
// into 9+ at ten; the VIP badge counts the VIP gifts up to the user's own level; the month card
// badge shows 1 if an offer has status 1. Key 260 belongs to VIP 4, so it gives nothing at level
// 3, while at level 4 it makes 2 together with key 258.
TEST_F(HubRefreshTest, GiftVipAndMonthCardDotsAreSetOnEntry) {
    struct Case {
        const char* name;
        std::map<int, bool> gifts;
        int vip;
        std::vector<int8_t> offers;
        std::string giftDot, vipDot, monthDot;
    };
    std::map<int, bool> ten;
    for (int key = 10; key < 20; ++key) ten[key] = true;
    const Case cases[] = {
        {"ten gifts", ten, 0, {}, "9+", "", ""},
        {"first deposit alone", {{1, true}}, 0, {0, 1}, "", "", "1"},
        {"VIP 4 gift at VIP 3", {{260, true}}, 3, {0, 0}, "", "", ""},
        {"VIP 4 gift at VIP 4", {{260, true}, {258, true}}, 4, {}, "", "2", ""},
        {"a few", {{2, true}, {5, true}, {259, false}}, 9, {1}, "2", "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tq::GlobalData::Gifts_t gifts;
        for (const auto& entry : c.gifts) gifts[entry.first] = gift(entry.second);
        store().setGifts(gifts);
        user().__set_VIP(static_cast<int8_t>(c.vip));
        tq::GlobalData::MonthCards_t cards;
        // Rows without offers keep the list of cards empty, which covers the hub having no card to
        // look at; the others put all their offers on one card.
        if (!c.offers.empty()) {
            cards.resize(1);
            cards[0].__set_OfferStatus(c.offers);
        }
        store().setMonthCardList(cards);
        // No pop-ups over the dots: the sign-in panel was offered by an earlier hub.
        tq::MenuMain* hub = openHub();
        // Should the row's gifts have brought up the sign-in panel after all, it is closed first,
        // so that the badges are read with the hub on top.
        if (topIs(ScreenType::MenuSigninReward)) press(Key::Back);
        EXPECT_EQ(top(), hub);
        EXPECT_EQ(dotText("GiftMainBtn"), c.giftDot);
        EXPECT_EQ(dotText("vipCount"), c.vipDot);
        EXPECT_EQ(dotText("yuekacount"), c.monthDot);
        QuorvelLib::Director::popScene();
        frame();
    }
}

// --- Broadcasts ------------------------------------------------------------------------------

TEST_F(HubRefreshTest, BroadcastsAreRefreshedEvery180SecondsOnceLoggedIn) {
    tq::MenuMain* hub = openHub();
    // Ten seconds pass before the login to show that waiting alone does not bring on a request.
    wait(10.0, 1.0f);
    EXPECT_EQ(server().count(158), 0u) << "not before the login";
    // The login is known to the overlay and not to the hub, which has to look at it in its frames.
    // The first request follows at once; after that 179 seconds bring none, and 2 more pass the
    // mark of 180.
    overlay()->setHasLogin(true);
    frame();
    settle();
    EXPECT_EQ(server().count(158), 1u) << "the first frame after the login";
    wait(179.0, 1.0f);
    settle();
    EXPECT_EQ(server().count(158), 1u);
    wait(2.0, 1.0f);
    settle();
    EXPECT_EQ(server().count(158), 2u);
    // The timer began again with the second request, so it can hold no more than part of the 2
    // seconds just run.
    EXPECT_LT(hub->getBroadcastTimer(), 2.0f);
}

TEST_F(HubRefreshTest, TheMarqueeIsRefilledFromTheStoredBroadcastsWhenItHasShownThemAll) {
    tq::MenuMain* hub = openHub();
    clubsim::structs::ABroadcasting one, two;
    one.__set_content("Cup final tonight");
    two.__set_content("Double coins this weekend");
    // The stored list differs from what the marquee is given first, so the texts it holds tell
    // which of the two it is showing.
    store().setBroadcastings({one, two});
    clubsim::structs::ABroadcasting fresh;
    fresh.__set_content("Server news");
    overlay()->setLanternStrings({fresh}, false);
    QuorvelLib::QvrlStringLantern* lantern = hub->getLantern();
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->getStrings(), std::vector<std::string>{"Server news"});
    frame();
    EXPECT_EQ(overlay()->getCurrrentBroadcastingIndex(), 0);

    // The list has one text, so index 1 lies past its end, which the hub takes as the sign that
    // everything has been shown. The next frame loads the two stored broadcasts.
    lantern->setCrtItemIndex(1);  // shown to its end
    frame();
    EXPECT_EQ(lantern->getStrings(),
              (std::vector<std::string>{"Cup final tonight", "Double coins this weekend"}));
    EXPECT_TRUE(lantern->getRandom());
    // Now the list has two texts and index 1 is its second, so this frame does not refill but
    // passes the index on to the overlay.
    lantern->setCrtItemIndex(1);
    frame();
    EXPECT_GE(overlay()->getCurrrentBroadcastingIndex(), 1) << "the overlay's index follows the marquee";
}

TEST_F(HubRefreshTest, TheMarqueeIsDrawnOnlyInsideItsBox) {
    tq::MenuMain* hub = openHub();
    clubsim::structs::ABroadcasting news;
    news.__set_content("Double coins this weekend for every club of the server");
    store().setBroadcastings({news});  // the refill once it has been shown
    overlay()->setLanternStrings({news}, false);
    frame();
    QuorvelLib::QvrlStringLantern* lantern = hub->getLantern();
    ASSERT_NE(lantern, nullptr);
    ASSERT_NE(lantern->getLanternString(), nullptr);
    engine::Node* box = find("broadcast");
    // The corners of the box are taken to world coordinates, because the drawn rectangles below
    // are measured there too.
    const engine::Vec2 low = box->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high =
        box->convertToWorldSpace(engine::Vec2(box->getContentSize().width, box->getContentSize().height));
    int drawnFrames = 0;
    bool seenOnce = false;
    // From its entry at the right edge until it has left on the left.
    for (int i = 0; i < 600 && (drawnFrames == 0 || lantern->isScrolling()); ++i) {
        frame();
        const engine::Rect drawn = drawnRect(lantern->getLanternString());
        // A width of 0 means that nothing of the text was drawn in this frame, so there are no
        // edges to compare.
        if (drawn.size.width <= 0) continue;
        ++drawnFrames;
        EXPECT_GE(drawn.getMinX(), low.x - 0.5f) << i;
        EXPECT_LE(drawn.getMaxX(), high.x + 0.5f) << i;
        for (const char* button : {"btnTask", "btnOnlineReward", "btnAchieve", "btnjiangli"})
            EXPECT_FALSE(drawn.intersectsRect(drawnRect(button))) << button << " at frame " << i;
        seenOnce = seenOnce || seen(lantern->getLanternString());
    }
    // Guards the loop itself: had the text hardly been drawn, the checks inside would have been
    // skipped and the test would have passed without showing anything.
    EXPECT_GT(drawnFrames, 100);
    EXPECT_TRUE(seenOnce);
}

// --- Carousel --------------------------------------------------------------------------------

TEST_F(HubRefreshTest, TheCarouselShowsItsTopPlayersInPairs) {
    struct Case {
        int items;
        std::vector<std::pair<int, int>> pairs;  // (leaving, coming); coming -1: a lone item at rest
    };
    // The pairs move on by one and start over after the last: three items give 0 and 1, then 1 and
    // 2, then 0 and 1 again, and no pair of 2 and 0. Two items repeat their only pair, and a
    // single one stays where it is.
    const Case cases[] = {
        {1, {{0, -1}, {0, -1}}}, {2, {{0, 1}, {0, 1}, {0, 1}}}, {3, {{0, 1}, {1, 2}, {0, 1}, {1, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        UserVals values;
        std::map<std::string, clubsim::structs::structUserBriefBase> top;
        for (int i = 0; i < c.items; ++i)
            top["board " + std::to_string(i)] = brief(100 + i, "club " + std::to_string(i));
        values.__set_LeadBoardTop1List(top);
        tq::MenuMain* hub = openHub(values);
        engine::ui::ScrollView* view = hub->getCarouselView();
        ASSERT_NE(view, nullptr);
        const float h = view->getContentSize().height;
        for (size_t step = 0; step < c.pairs.size(); ++step) {
            SCOPED_TRACE(step);
            // Four seconds bring the next change and the half second after it lets the movement
            // finish. The first step has only its movement to wait for.
            if (step > 0) wait(4.0, 0.25f);
            wait(0.5, 0.25f);  // the moves end
            const auto& items = view->getChildren();
            std::vector<int> visible;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i]->isVisible()) visible.push_back(static_cast<int>(i));
            }
            const auto [leaving, coming] = c.pairs[step];
            if (coming < 0) {
                EXPECT_EQ(visible, std::vector<int>{leaving});
                EXPECT_FLOAT_EQ(items[leaving]->getPositionY(), 0.0f) << "a lone item stays in view";
                EXPECT_EQ(hub->getCarouselIndex(), 0);
            } else {
                EXPECT_EQ(visible, (std::vector<int>{leaving, coming}));
                // Both items have moved up by the height of the view: the leaving one from 0 to h,
                // which puts it just outside, the coming one by the same distance from its entry
                // position.
                EXPECT_FLOAT_EQ(items[leaving]->getPositionY(), h);
                EXPECT_FLOAT_EQ(items[coming]->getPositionY(), tq::MenuMain::kCarouselEntryY + h);
            }
            EXPECT_EQ(textOf("reward", items[leaving]), "board " + std::to_string(leaving));
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

// --- Pop-ups ---------------------------------------------------------------------------------

TEST_F(HubRefreshTest, PopUpsComeOneAFrameInTheirOrder) {
    // All four offers are ready before the hub opens, so the order in which they appear can only
    // be the hub's own: PvP log, chapter reward, announcement, sign-in.
    store().setPvPLog(tq::GlobalData::PvPLog_t(1));
    user().__set_ChapterReward(1);
    store().setHasNewAnnouncement(true);
    store().setGifts({{TaskIds::DAILY_SIGN, gift(true)}});
    tq::MenuMain* hub = openHub();
    EXPECT_TRUE(topIs(ScreenType::MenuPvPLogs)) << "the first frame offers the PvP log alone";
    // The list proves that the other pop-ups were not made in the same frame and hidden
    // underneath.
    EXPECT_EQ(opened(), std::vector<ScreenType>{ScreenType::MenuPvPLogs});

    press(Key::Back);
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuChapterRewards));
    press(Key::Back);
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuAnnouncements))
        << "the flag still set, but the hub uncovered only by the popup's closing";
    EXPECT_FALSE(store().getHasNewAnnouncement()) << "the viewer clears the flag: it shows once";
    press(Key::Back);
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuChapterRewards)) << "uncovered anew: offered again";
    // While the record still holds a chapter reward, its popup returns whenever the hub is
    // uncovered and keeps the sign-in panel waiting. Clearing it lets the last one through.
    user().__set_ChapterReward(0);
    press(Key::Back);
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuSigninReward));
    press(Key::Back);
    wait(1.0);
    EXPECT_EQ(top(), hub) << "the sign-in panel comes once a hub, the PvP log once";
}

// The tutorial reward refused by the server: its message closes the popup, and the hub is the
// player's again (a button opens its screen); once the hub is uncovered anew the offer returns.
TEST_F(HubRefreshTest, ARefusedChapterRewardLeavesTheHubToThePlayer) {
    user().__set_ChapterReward(1);
    tq::MenuMain* hub = openHub();
    ASSERT_TRUE(stepUntil([] {
        return tq::ScreenCreators::shared().isScreen(QuorvelLib::Director::getCurrentScene(),
                                                     ScreenType::MenuChapterRewards);
    }));
    // The popup is made sure to be running before Enter is pressed, so that the key claims the
    // first card.
    untilRunning(top());
    clubsim::transport::receiveChapterReward::Response refused;
    refused.__set_Result(-1);
    refused.__set_Message("There is no chapter reward to claim.");
    // The refusal is queued before the key press, because the claim is sent by that press and
    // would otherwise meet no answer.
    server().answer(96, refused);
    press(Key::Enter);  // the first card's claim
    settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "There is no chapter reward to claim.");
    press(Key::Enter);  // its OK closes the box and the popup
    untilRunning(hub);
    wait(1.0);
    EXPECT_EQ(top(), hub) << "not offered again while the hub stays uncovered";
    // The reward is still in the record, so the popup stays away only because the hub remembers
    // having offered it since it was last uncovered.
    EXPECT_EQ(user().ChapterReward, 1);

    pressHubButton(hub, "btnMode");
    untilRunning(top());
    EXPECT_NE(dynamic_cast<tq::MenuGameMode*>(top()), nullptr) << "a hub button opens its screen";
    press(Key::Back);
    untilRunning(hub);
    ASSERT_TRUE(stepUntil([] {
        return tq::ScreenCreators::shared().isScreen(QuorvelLib::Director::getCurrentScene(),
                                                     ScreenType::MenuChapterRewards);
    })) << "uncovered anew: offered again";
    QuorvelLib::Director::popScene();
    untilRunning(hub);
}

// A hub considers the sign-in once, in the first frame that finds a claimable gift. Without gifts
// it keeps waiting; gift 6 then uses up the chance without opening anything, so the sign-in gift
// added afterwards comes too late for this hub.
TEST_F(HubRefreshTest, TheSignInPanelWaitsForAClaimableGiftAndNeedsItsOwnEntry) {
    store().setGifts({});
    tq::MenuMain* hub = openHub();
    EXPECT_EQ(top(), hub);
    // A claimable gift that is not the sign-in: considered once, nothing opens.
    store().setGifts({{6, gift(true)}});
    frame();
    EXPECT_EQ(top(), hub);
    store().setGifts({{TaskIds::DAILY_SIGN, gift(true)}});
    wait(1.0);
    EXPECT_EQ(top(), hub) << "already considered";
}

}  // namespace
