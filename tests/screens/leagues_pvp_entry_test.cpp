// The PvP entry as the main menu's PvP button opens it: today's count against the VIP level's
// allowance, the coin price of a search, the shield and its question, the weekly score that
// shows once the server has sent it, and the remote over its three buttons.
#include <gtest/gtest.h>

#include <climits>

#include "framework/TimeUtils.h"
#include "getPvPCredit_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "tests/screens/hub_test_support.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

// Drives the PvP entry through the hub's own button: each test puts the user record, the price and
// the VIP table into the store, queues the answer to request 37 or leaves it to fail, opens the
// entry and reads its labels, colours and focus. One hub serves a whole test, so a loop over cases
// has to come back to it before the next round. The entry sends request 37 again when a screen
// above it closes, which is why a return is followed by settle before anything is read or pressed.
constexpr int kSearchCost = 30;  // coins per search and club level

// The message goes into successful answers too, so a test that reads it in a dialog has proof that
// the result code, not the presence of a text, brought the dialog up. The result is narrowed to
// eight bits and has to stay within -128 to 127.
clubsim::transport::getPvPCredit::Response credit(int score, int result = 0) {
    clubsim::transport::getPvPCredit::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message("The PvP board is closed");
    answer.__set_weeklyPvPCredit(score);
    return answer;
}

// The defaults give a user at VIP 1 with the table {3, 5}. The level is the index into the table,
// so today's allowance is 5, not 3.
class PvPEntryTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        setVipAllowances({3, 5});
        store().getGlobalVals().__set_SearchOpSoftCost(kSearchCost);
        user().__set_VIP(1);
        user().__set_Fans(4321);
    }

    // Replaces the whole table; an item's position is the VIP level it belongs to. An empty list
    // is allowed and stands for a configuration without VIP levels, where the entry reads "0/0".
    void setVipAllowances(const std::vector<int>& allowances) {
        std::vector<clubsim::structs::structVipItem> table;
        for (int allowance : allowances) {
            clubsim::structs::structVipItem item;
            item.__set_pvpCount(static_cast<int8_t>(allowance));
            table.push_back(item);
        }
        store().getGlobalVals().__set_VIPDef(table);
    }

    // The hub's PvP button, with the weekly score's answer queued (none: a failed transport).
    tq::MenuPvPSearch* openEntry(const clubsim::transport::getPvPCredit::Response* score = nullptr) {
        // Opened once and then reused, so on later calls the hub must be the top screen again or
        // the button press has nothing to land on.
        if (!hub_) hub_ = openHub();
        // Queued before the press, because the entry sends its request as soon as it opens.
        if (score) server().answer(37, *score);
        pressHubButton(hub_, "btnPvP");
        settle();
        frame();
        // Null when something other than the entry is on top, for example the dialog of a refused
        // score, so callers check the pointer before using it.
        return dynamic_cast<tq::MenuPvPSearch*>(top());
    }

    // An empty string stands for a missing sprite or texture, so the searches for a file name fail
    // as an expectation instead of crashing.
    std::string shieldPicture() {
        auto* shield = dynamic_cast<engine::Sprite*>(find("shield"));
        return shield && shield->getTexture() ? shield->getTexture()->getPath() : std::string();
    }

    // Puts the focus straight on the named button instead of walking there with the arrows, then
    // presses Enter. A name that matches no button leaves the focus where it was and Enter presses
    // that one, so the name must be one of the entry's nodes.
    void pressEntryButton(tq::MenuPvPSearch* entry, const std::string& node) {
        const auto& buttons = entry->getKeyState().getButtons();
        // An explicit iterator, since setcurbtn takes the map position and not the button.
        for (auto it = buttons.begin(); it != buttons.end(); ++it) {
            if (it->second.node && it->second.node->getName() == node) entry->getKeyState().setcurbtn(it);
        }
        press(Key::Enter);
    }

    tq::MenuMain* hub_ = nullptr;
};

// The search is allowed only while the count is strictly below the allowance: with 5 allowed, 4
// played still searches and 5 does not. The level is clamped to the table, so VIP 9 with two
// entries reads the second one, 5.
TEST_F(PvPEntryTest, TodaysCountAgainstTheAllowanceDecidesTheSearch) {
    const struct {
        const char* what;
        std::vector<int> allowances;
        int vip;
        int played;
        const char* shown;
        bool white;
        bool searches;
    } cases[] = {
        {"one below the allowance", {3, 5}, 1, 4, "4/5", true, true},
        {"at the allowance", {3, 5}, 1, 5, "5/5", false, false},
        {"above it", {3, 5}, 1, 6, "6/5", false, false},
        {"a VIP level past the table reads its last entry", {3, 5}, 9, 4, "4/5", true, true},
        {"no VIP table allows nothing", {}, 1, 0, "0/0", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setVipAllowances(c.allowances);
        // The record is changed before the entry opens, so each round's screen is built from its
        // own case.
        user().__set_VIP(static_cast<int8_t>(c.vip));
        user().__set_pvpCount(static_cast<int8_t>(c.played));
        tq::MenuPvPSearch* entry = openEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf("pvpCount"), c.shown);
        const engine::Color3B colour = find("pvpCount")->getColor();
        // White and red both have a full red channel, so green is the one that tells them apart.
        EXPECT_EQ(colour.g, c.white ? 255 : 0) << "white below the allowance, else red";
        EXPECT_EQ(colour.r, 255);
        EXPECT_TRUE(seenText(c.shown));
        EXPECT_EQ(textOf("fans"), "4321");
        const size_t openedBefore = opened().size();
        pressEntryButton(entry, "btnSearch");
        if (c.searches) {
            EXPECT_TRUE(topIs(ScreenType::MenuPvPDetail));
            settle();  // its first search answered (a failed transport here)
            press(Key::Back);
            settle();
        } else {
            // A refused search leaves the entry on top, opens no screen and lets text 370 rise
            // over it instead.
            EXPECT_EQ(top(), entry);
            EXPECT_EQ(opened().size(), openedBefore);
            EXPECT_EQ(riseUpText(entry), text(370));
            frame();
            EXPECT_TRUE(seenText(text(370)));
        }
        EXPECT_EQ(top(), entry);
        press(Key::Back);
        settle();
        // An assertion, since the next round presses the PvP button of this same hub.
        ASSERT_EQ(top(), hub_);
    }
}

TEST_F(PvPEntryTest, TheSearchCostsLevelTimesThePriceAndNeedsTheCoins) {
    user().__set_Level(10);
    // 10 levels at 30 coins cost 300, and the user holds 299.
    user().__set_SoftMoney(10 * kSearchCost - 1);
    tq::MenuPvPSearch* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(textOf("cost"), "300");
    EXPECT_EQ(entry->getSearchCost(), 300);
    pressEntryButton(entry, "btnSearch");
    EXPECT_FALSE(topIs(ScreenType::MenuPvPDetail)) << "one coin short";
    ASSERT_NE(dialog(), nullptr) << "the coin shop is offered";
    EXPECT_EQ(dialogMessage(), text(161));
    // Button 0 declines the offer: the entry, not the shop, is on top afterwards.
    pressDialogButton(0);
    settle();  // uncovered, the entry asks for the weekly score again
    frame();
    ASSERT_EQ(top(), entry);
    // The price was fixed when the screen was built: a level gained since changes nothing.
    user().__set_Level(20);
    // 600 is 20 levels at 30 coins, just enough for the detail's own price, while the entry still
    // asks for its 300.
    user().__set_SoftMoney(600);  // the opponent search prices its own searches at the new level
    pressEntryButton(entry, "btnSearch");
    EXPECT_TRUE(topIs(ScreenType::MenuPvPDetail));
    settle();
    press(Key::Back);
    settle();
    EXPECT_EQ(textOf("cost", entry), "300");
}

// Prices and shield times at the ends of the int range: the price times the level and the
// shield's countdown are worked out in 64 bits and shown saturated, never overflowing.
TEST_F(PvPEntryTest, PricesAndShieldTimesAtTheEndsOfTheRangeShowSaturated) {
    // The expected text comes from the same formatter the countdown is compared with, so the test
    // fixes the saturated value and not the wording.
    const std::string longest = QuorvelLib::timeStamp2RemineTime(INT_MAX);
    // In the first row the shield has INT_MAX - (-1) seconds left, one more than an int holds, and
    // is cut to INT_MAX. In the second the shield ended long ago, so the difference is far below
    // zero and shows "0". In the third 100000 * 32767 is 3276700000, above 2147483647. The last
    // row just fits: -1 - INT_MIN is exactly INT_MAX, and the negative price gives -32767.
    const struct {
        int price;
        int level;
        const char* cost;
        int serverNow;
        int shield;
        std::string countdown;
    } cases[] = {
        {INT_MAX, kPvpLimit, "2147483647", -1, INT_MAX, longest},
        {INT_MIN, kPvpLimit, "-2147483648", INT_MAX, INT_MIN, "0"},
        {100000, 32767, "2147483647", INT_MIN, INT_MAX, longest},
        {-1, 32767, "-32767", INT_MIN, -1, longest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        store().getGlobalVals().__set_SearchOpSoftCost(c.price);
        // Edited on a copy and stored in one go, so that level, server time and shield end arrive
        // together.
        clubsim::structs::Userbase base = user();
        base.__set_Level(int16_t(c.level));
        base.__set_CurServerTime(c.serverNow);
        base.__set_ShieldTime(c.shield);
        store().setUserbase(base);
        tq::MenuPvPSearch* entry = openEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf("cost"), c.cost);
        EXPECT_TRUE(seenText(c.cost));
        EXPECT_EQ(textOf("shieldTime"), c.countdown);
        // Long enough for the countdown's one-second update to run, which works the difference out
        // anew and has to saturate the same way.
        wait(1.1);
        EXPECT_EQ(textOf("shieldTime"), c.countdown) << "the one-second tick";
        press(Key::Back);
        settle();
    }
}

// The shield's end is exclusive: an end equal to the server time already counts as over. Both ways
// into the search, with an ended shield and with a confirmed question, leave ShieldTime at 0.
TEST_F(PvPEntryTest, AShieldEndingNowHasEndedAndARunningOneIsAskedAbout) {
    const int now = store().getCurServerTime();
    // Ending exactly now: no question, the search starts.
    user().__set_ShieldTime(now);
    tq::MenuPvPSearch* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(shieldPicture().find("noprotected.png"), std::string::npos) << shieldPicture();
    EXPECT_EQ(textOf("shieldTime"), "0");
    pressEntryButton(entry, "btnSearch");
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_TRUE(topIs(ScreenType::MenuPvPDetail));
    EXPECT_EQ(user().ShieldTime, 0);
    settle();
    press(Key::Back);
    settle();
    // The second Back leaves the entry for the hub, where openEntry can press the button again
    // with the new shield time.
    press(Key::Back);
    settle();

    // One hour left: shown green, and the search asks first.
    user().__set_ShieldTime(now + 3600);
    entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // The slash matters: "protected.png" alone would also be found in "noprotected.png".
    EXPECT_NE(shieldPicture().find("/protected.png"), std::string::npos) << shieldPicture();
    EXPECT_EQ(textOf("shieldTime"), QuorvelLib::timeStamp2RemineTime(3600));
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("shieldTime"))->getTextColor().g, 255);
    pressEntryButton(entry, "btnSearch");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), text(372));
    EXPECT_TRUE(seenText(text(372)));
    // No: the box closes and the shield stays.
    tap("btnBack");
    settle();  // uncovered, the entry asks for the weekly score again
    frame();
    EXPECT_EQ(top(), entry);
    EXPECT_EQ(user().ShieldTime, now + 3600);
    EXPECT_FALSE(topIs(ScreenType::MenuPvPDetail));
    // Yes: the shield ends before the detail opens.
    pressEntryButton(entry, "btnSearch");
    ASSERT_NE(messageBox(), nullptr);
    tap("btnOk");
    // The detail has to be on top and the shield gone after this one frame, before its first
    // search is answered.
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuPvPDetail));
    EXPECT_EQ(user().ShieldTime, 0);
    // Back on the entry the countdown shows "0" in red.
    settle();
    press(Key::Back);
    settle();
    frame();
    ASSERT_EQ(top(), entry);
    EXPECT_EQ(textOf("shieldTime"), "0");
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("shieldTime"))->getTextColor().r, 255);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("shieldTime"))->getTextColor().g, 0);
    EXPECT_NE(shieldPicture().find("noprotected.png"), std::string::npos);
}

// Works without openEntry, because the answer has to be held back and the screen looked at while
// the request is still out.
TEST_F(PvPEntryTest, TheWeeklyScoreShowsAfterItsFirstSuccessAndIsAskedOnEveryEntry) {
    // While the answer is out the score's group stays hidden.
    hub_ = openHub();
    server().answerHeld(37, credit(77));
    pressHubButton(hub_, "btnPvP");
    // Waits until the request has reached the server; checked earlier, the hidden score could just
    // mean that nothing had been asked yet.
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(shown("weekScore"));
    server().http().releaseAll();
    settle();
    frame();
    auto* entry = dynamic_cast<tq::MenuPvPSearch*>(top());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(shown("weekScore"));
    EXPECT_EQ(textOf("score"), "77");
    EXPECT_TRUE(seenText("77"));
    clubsim::transport::getPvPCredit::Request sent;
    ASSERT_TRUE(server().sent(37).front().decode(sent));
    EXPECT_EQ(sent.UserId, kUserId);

    // Coming back from a screen above asks again; a refusal keeps what shows.
    const auto refused = credit(5, -3);
    server().answer(37, refused);
    pressEntryButton(entry, "btnBuySheild");
    ASSERT_TRUE(topIs(ScreenType::MenuBuySheild));
    press(Key::Back);
    settle();
    EXPECT_EQ(server().count(37), 2u);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "The PvP board is closed");
    pressDialogButton(0);
    settle();
    frame();
    EXPECT_EQ(top(), entry);
    EXPECT_EQ(textOf("score", entry), "77");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(server().count(37), 2u) << "closing the refusal asks nothing again, so it is not offered again";
    // The next entry asks again.
    server().answer(37, credit(80));
    pressEntryButton(entry, "addd");
    ASSERT_TRUE(topIs(ScreenType::MenuVIP));
    press(Key::Back);
    settle();
    EXPECT_EQ(server().count(37), 3u);
    EXPECT_EQ(textOf("score", entry), "80");
}

// Only the sign of the result counts once an answer has come: below zero is a refusal with a
// dialog, above zero a success. The transport case keeps result 0, so the shared expectation
// result > 0 reads hidden for it as well.
TEST_F(PvPEntryTest, TheScoreStaysHiddenWithoutASuccess) {
    const struct {
        const char* what;
        bool transport;
        int result;
    } cases[] = {{"a failed transport", true, 0}, {"a refusal", false, -2}, {"a positive result", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.transport) {
            server().failNext(37);
        } else {
            server().answer(37, credit(12, c.result));
        }
        tq::MenuPvPSearch* entry = openEntry();
        // The refusal's dialog covers the entry, so the entry is fetched again from the top once
        // the dialog is closed.
        if (c.result < 0) {
            ASSERT_NE(dialog(), nullptr);
            pressDialogButton(0);
            settle();
            frame();
            entry = dynamic_cast<tq::MenuPvPSearch*>(top());
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(top(), entry);
        EXPECT_EQ(shown("weekScore"), c.result > 0) << "a positive result is a success";
        // However the request ended, the lock it took has to be given back.
        EXPECT_EQ(entry->getWebLockCount(), 0);
        press(Key::Back);
        settle();
    }
}

TEST_F(PvPEntryTest, TheRemoteReachesTheThreeButtonsByPosition) {
    tq::MenuPvPSearch* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // Reads the focus at the moment of the call, so the same lambda serves after each key.
    auto focused = [&] { return entry->getKeyState().getCurButton()->node->getName(); };
    EXPECT_EQ(focused(), "btnSearch") << "the search has the first focus";
    // The moves form one walk, each starting where the one before ended, so their order matters.
    const struct {
        Key key;
        const char* to;
    } moves[] = {
        {Key::Left, "btnBuySheild"}, {Key::Right, "btnSearch"}, {Key::Up, "addd"}, {Key::Down, "btnSearch"}};
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_EQ(focused(), m.to);
    }
    press(Key::Up);
    press(Key::Enter);
    EXPECT_TRUE(topIs(ScreenType::MenuVIP));
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), entry);
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), hub_);
}

}  // namespace
