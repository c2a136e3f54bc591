// The gift panels (sign-in, new-player rewards, level gifts, daily energy) and the first top-up
// panel, each opened from the rewards hub the way the player opens it: the rows' marks, places
// and strips, the focus, the claims and their answers, the gift map the hub reads afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveTaskRewards_types.h"
#include "screens/rewards/MenuDailyEnergy.h"
#include "screens/rewards/MenuFirstCharge.h"
#include "screens/rewards/MenuLevelBonus.h"
#include "screens/rewards/MenuNewUserRewards.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "screens/rewards/RewardListPanel.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "tools/walk/DrawnChecks.h"
#include "ui/MenuFragResult.h"
#include "ui/TextFormat.h"

namespace {

using hubtest::Key;
using tq::ScreenType;
namespace ts = clubsim::transport;

// What the index means depends on the task: for the sign-in gift 2 it is a day counted from 0, and
// for the level gifts 267 to 271 it is the club level the gift needs.
ts::getTasks::structRewardInfo giftOf(bool canReceive, int index = 0) {
    ts::getTasks::structRewardInfo info;
    info.__set_CanReceive(canReceive);
    info.__set_RewardIndex(static_cast<int8_t>(index));
    return info;
}

// A series of days, day k giving 100 × (k + 1) coins and, from the third day on, a diamond too.
std::vector<clubsim::structs::structRewardBrief> days(int n) {
    // The days are counted from 0 here but shown from 1. In days(7) the entry 4, shown as "Day 5",
    // holds 500 coins and one diamond and so fills two reward cards.
    std::vector<clubsim::structs::structRewardBrief> out(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        out[size_t(k)].__set_SoftMoney(100 * (k + 1));
        if (k >= 2) out[size_t(k)].__set_HardMoney(1);
    }
    return out;
}

// The message and the coins are filled in for refusals too. A panel that credited a refused claim
// would therefore change the coins, and the test would notice.
ts::receiveTaskRewards::Response claimAnswer(int result, int coins = 100) {
    ts::receiveTaskRewards::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message("Not now.");
    answer.Rewards.__set_SoftMoney(coins);
    return answer;
}

// Tests go from openRewards() to openGift() and then read the panel through list(), row() and
// mark(), which look at the screen on top. Tests that run several cases call unwind() between
// them.
class RewardPanelsTest : public hubtest::HubTest {
protected:
    // The rewards hub with the gifts, opened from the main menu's gift button.
    tq::MenuRewards* openRewards(const tq::GlobalData::Gifts_t& gifts,
                                 const ts::getUserVals::structUserVals& values = {}) {
        // The stored gifts are emptied before the menu opens, since the menu would otherwise offer
        // a sign-in of its own over the button pressed here.
        store().setGifts({});
        tq::MenuMain* hub = openHub(values);
        ts::getTasks::Response answer;
        answer.__set_Tasks(gifts);
        server().answer(14, answer);
        pressHubButton(hub, "btnjiangli");
        settle();
        untilRunning(top());
        rewards_ = dynamic_cast<tq::MenuRewards*>(top());
        return rewards_;
    }

    // A gift of the hub pressed by remote; the panel it opened.
    template <class T>
    T* openGift(int tag) {
        // The tag is the hub button's, not always a task id: 11 opens the level gifts 267 to 271,
        // and 3 opens the energy gifts 3 and 4. The result is null when no hub is open or the
        // panel is not a T.
        if (!rewards_) return nullptr;
        rewards_->getGridFocus().setkeybyname(std::to_string(tag));
        frame();
        press(Key::Enter);
        untilRunning(top());
        frame();
        return dynamic_cast<T*>(top());
    }

    // The list of the screen on top, so null while a popup without such a list covers the panel.
    engine::ui::ScrollView* list() { return dynamic_cast<engine::ui::ScrollView*>(find("lstBonus")); }

    // Rows are built as the focus comes near them, so null can mean "not built yet"; buildAll()
    // brings in the rest. The tag is the day's index in the sign-in panel and the task id in the
    // level and energy panels.
    engine::Node* row(int tag) {
        if (engine::ui::ScrollView* view = list())
            for (engine::Node* child : view->getChildren())
                if (child->getTag() == tag) return child;
        return nullptr;
    }

    // "claim", "claimed" or "" (neither) for a row; "?" when it is not built.
    std::string mark(int tag) {
        engine::Node* node = row(tag);
        if (!node) return "?";
        const bool claim = shown("btnshow", node);
        const bool claimed = shown("yilingqu", node);
        // No test expects "both", so a row that shows the two marks together fails whichever
        // comparison reads it.
        if (claim && claimed) return "both";
        return claim ? "claim" : claimed ? "claimed" : "";
    }

    // Builds every row the way the player sees them: the focus walked down to the last row.
    void buildAll() {
        // The longest list in these tests has seven rows, so 24 presses go well past its end. The
        // focus is at the bottom afterwards, so checks on the first focus must come before this
        // call.
        for (int i = 0; i < 24; ++i) press(Key::Down);
    }

    // A strip of n reward cards, a cell of 140 by 162 each; a row's strip lets touches through.
    void expectStrip(engine::Node* node, size_t n, bool inRow = true) {
        // The content is as wide as its cards but never narrower than the view: five cards need
        // 700, and two cards in a view wider than 280 take the view's width. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(node);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getChildren().size(), n);
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width,
                        std::max(strip->getContentSize().width, 140.0f * n));
        if (inRow) EXPECT_FALSE(strip->isSwallowTouches());
    }

    // Back to the harness's base alone, for the next case.
    void unwind() {
        // The count of tries ends the loop when the stack does not shrink, so a stuck screen
        // cannot hang the test run.
        for (int tries = 0; tries < 30 && QuorvelLib::Director::s_sceneStack.size() > 1; ++tries) {
            QuorvelLib::Director::popSceneToFirst<testsupport::HarnessBase>();
            frame();
        }
        untilRunning(top());
        // The hub was popped with the rest, so the pointer is cleared; openGift() returns null
        // until the next openRewards().
        rewards_ = nullptr;
    }

    // Set by openRewards() and cleared by unwind(). It stays valid while a panel lies over the
    // hub, which lets a test wait for the hub after Back.
    tq::MenuRewards* rewards_ = nullptr;
};

TEST_F(RewardPanelsTest, EachPanelShowsItsOwnTitleAndBackdrop) {
    const struct {
        int tag;
        int title;
        const char* backdrop;  // null: the layout's own picture
    } cases[] = {
        {2, 1438, nullptr},
        {3, 1446, nullptr},
        {6, 1440, "res/images/resui/BG/kaifubg.png"},
        {11, 889, "res/images/resui/BG/dengjibg.png"},
    };
    // Each panel gets at least one entry to show. The energy panel reads tasks 3 and 4, and the
    // level panel is given 267.
    for (int id : {2, 3, 4, 6, 267}) store().getGiftRewards()[id] = days(1);
    // Kept outside the loop: the first panel without a backdrop of its own fills it, and the next
    // such panel is compared with it.
    std::string layoutsOwn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_NE(openRewards({{2, giftOf(false)}, {3, giftOf(false)}, {4, giftOf(false)},
                               {6, giftOf(false)}, {267, giftOf(false, 5)}}),
                  nullptr);
        rewards_->getGridFocus().setkeybyname(std::to_string(c.tag));
        frame();
        press(Key::Enter);
        untilRunning(top());
        // The four panels share this base class, so one check serves each row of the table.
        ASSERT_NE(dynamic_cast<tq::RewardListPanel*>(top()), nullptr);
        frame();
        EXPECT_EQ(textOf("bmTitle"), text(c.title));
        EXPECT_TRUE(seenText(text(c.title)));
        engine::Node* backdrop = find("Sprite_2");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(drawLog().drawn(backdrop));
        std::string texture;
        // The draw log gives the texture that was really drawn for the node. The string stays
        // empty when the backdrop was not drawn on screen.
        for (const engine::DrawEntry& entry : drawLog().onScreen())
            if (entry.node == backdrop) texture = entry.texture;
        const auto endsWith = [](const std::string& path, const std::string& tail) {
            // The length is compared first, because the subtraction would wrap around for a path
            // shorter than the tail.
            return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (c.backdrop) {
            EXPECT_TRUE(endsWith(texture, c.backdrop)) << texture;
        } else {
            EXPECT_FALSE(texture.empty());
            if (layoutsOwn.empty()) layoutsOwn = texture;
            EXPECT_EQ(texture, layoutsOwn) << "the two panels without their own keep the layout's";
            // Two panels with the same wrong picture would pass the comparison above, so the other
            // panels' pictures are ruled out by name.
            EXPECT_EQ(texture.find("kaifubg"), std::string::npos);
            EXPECT_EQ(texture.find("dengjibg"), std::string::npos);
        }
        unwind();
    }
}

TEST_F(RewardPanelsTest, EveryPanelsRewardCellNamesReadFromTheSofa) {
    for (int id : {2, 3, 4, 6, 267}) store().getGiftRewards()[id] = days(1);
    for (int tag : {2, 3, 6, 11}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(openRewards({{2, giftOf(false)}, {3, giftOf(false)}, {4, giftOf(false)},
                               {6, giftOf(false)}, {267, giftOf(false, 5)}}),
                  nullptr);
        rewards_->getGridFocus().setkeybyname(std::to_string(tag));
        frame();
        press(Key::Enter);
        untilRunning(top());
        ASSERT_NE(dynamic_cast<tq::RewardListPanel*>(top()), nullptr);
        frame();
        // A frame without any cell names would have nothing unreadable in it and pass the check
        // below, so the drawn labels under a node called "name" are counted first.
        int cellNames = 0;
        for (const engine::DrawEntry& entry : drawLog().onScreen()) {
            if (entry.kind == "label" && entry.node && entry.node->getParent() &&
                entry.node->getParent()->getName() == "name")
                ++cellNames;
        }
        EXPECT_GT(cellNames, 0) << "the panel's cells show their names";
        // The comparison is with an empty list rather than a call of empty(), so a failure prints
        // the findings themselves.
        EXPECT_EQ(clubsim::walk::unreadableFindings(clubsim::walk::lastDrawnFrame(), clubsim::walk::SeeingRules{}),
                  std::vector<std::string>{});
        unwind();
    }
}

TEST_F(RewardPanelsTest, SigninRowsShowThePastTodayAndTheDaysToCome) {
    store().getGiftRewards()[2] = days(7);
    // With index 3 waiting, rows 0 to 2 are past and row 3 can be claimed. With index 3 not
    // waiting, row 3 is still to come and carries no mark. Index 0 not waiting shows the whole
    // series claimed.
    const struct {
        const char* name;
        int index;
        bool waiting;
        std::vector<std::string> marks;
        int focusRow;
    } cases[] = {
        {"day 3 waits", 3, true, {"claimed", "claimed", "claimed", "claim", "", "", ""}, 3},
        {"day 3 taken", 3, false, {"claimed", "claimed", "claimed", "", "", "", ""}, 0},
        {"nothing yet",
         0,
         false,
         {"claimed", "claimed", "claimed", "claimed", "claimed", "claimed", "claimed"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openRewards({{2, giftOf(c.waiting, c.index)}}), nullptr);
        auto* panel = openGift<tq::MenuSigninReward>(2);
        ASSERT_NE(panel, nullptr);
        // A gift that does not wait puts the current day one before its index: 3 gives 2, and 0
        // gives -1.
        EXPECT_EQ(panel->getCurrentDayIndex(), c.waiting ? c.index : c.index - 1);
        // The focus rests on today's row (built and scrolled into view) or on the first.
        ASSERT_NE(row(c.focusRow), nullptr);
        // The focus and the view are checked before buildAll(), which moves both.
        EXPECT_EQ(focusedNode(), row(c.focusRow)->getChildByName("btnGetBonus"));
        EXPECT_TRUE(drawLog().seen(find("level", row(c.focusRow)))) << "today's row in view";
        if (c.waiting) {
            EXPECT_TRUE(drawLog().seen(find("btnshow", row(c.index))));
            picture("rewards-signin-today");
        }
        buildAll();
        std::vector<std::string> marks;
        for (int k = 0; k < 7; ++k) marks.push_back(mark(k));
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(textOf("level", row(4)), "Day 5");
        expectStrip(find("bonusList", row(4)), 2);
        unwind();
    }
}

TEST_F(RewardPanelsTest, ClaimingTodayCreditsItMovesTheDayOnAndTheHubShowsItTaken) {
    store().getGiftRewards()[2] = days(7);
    ASSERT_NE(openRewards({{2, giftOf(true, 3)}}), nullptr);
    EXPECT_TRUE(shown("badge", find("Grid")->getChildByTag(2)));
    auto* panel = openGift<tq::MenuSigninReward>(2);
    ASSERT_NE(panel, nullptr);
    // The claim is held so that the loading panel can be seen; a prompt answer might have taken it
    // away before the check.
    server().answerHeld(95, claimAnswer(0, 400));
    const int coins = user().SoftMoney;
    // No walking is needed, as the panel opens with the focus on the row that waits.
    press(Key::Enter);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(loadingShown());
    server().http().releaseAll();
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    ts::receiveTaskRewards::Request request;
    ASSERT_TRUE(server().sent(95).at(0).decode(request));
    EXPECT_EQ(request.TaskId, 2);
    EXPECT_EQ(user().SoftMoney, coins + 400);
    // The claim moves the stored gift on from day 3 to day 4 and marks it as not waiting. The
    // hub's badge and the reopened panel both depend on this entry.
    EXPECT_EQ(int(store().getGifts()[2].RewardIndex), 4);
    EXPECT_FALSE(store().getGifts()[2].CanReceive);
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    EXPECT_EQ(mark(3), "claimed");
    // Pressing the claimed row again sends nothing.
    press(Key::Enter);
    // Settling first gives a request sent by mistake the time to arrive before the count is read.
    settle();
    EXPECT_EQ(server().count(95), 1u);
    press(Key::Back);
    untilRunning(rewards_);
    EXPECT_FALSE(shown("badge", find("Grid")->getChildByTag(2))) << "the hub rebuilt from the map";
    EXPECT_EQ(focusName(), "2");
    // Opened again, rows 0 to 3 are claimed.
    ASSERT_NE(openGift<tq::MenuSigninReward>(2), nullptr);
    // The entry is now index 4, not waiting, which makes 3 the current day: rows 0 to 3 are
    // claimed and row 4 has no mark yet.
    buildAll();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mark(k), "claimed") << k;
    EXPECT_EQ(mark(4), "");
}

TEST_F(RewardPanelsTest, ARefusedClaimChangesNothing) {
    store().getGiftRewards()[6] = days(3);
    ASSERT_NE(openRewards({{6, giftOf(true, 0)}}), nullptr);
    auto* panel = openGift<tq::MenuNewUserRewards>(6);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(mark(0), "claim");
    // A negative result brings up the failure dialog with the server's message. A positive one, as
    // in the level gift test, shows a message box instead.
    server().answer(95, claimAnswer(-3));
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Not now.");
    press(Key::Enter);
    EXPECT_EQ(top(), panel);
    EXPECT_EQ(mark(0), "claim");
    EXPECT_TRUE(store().getGifts()[6].CanReceive);
    // The refusal carried 100 coins, so this shows that the rewards of a failed claim are not
    // credited.
    EXPECT_EQ(user().SoftMoney, coins);
}

TEST_F(RewardPanelsTest, LevelGiftsStandFromTheTopAndWaitForTheirLevel) {
    // Level 12 lies between the gifts' needs: 5 and 10 are reached, 12 is met exactly, 15 and 20
    // are not.
    user().__set_Level(12);
    for (int id = 267; id <= 271; ++id) store().getGiftRewards()[id] = days(1);
    tq::GlobalData::Gifts_t gifts = {{267, giftOf(false, 5)},  {268, giftOf(true, 10)},
                                     {269, giftOf(true, 15)},  {270, giftOf(false, 20)},
                                     {271, giftOf(false, 12)}, {2, giftOf(false)}};
    ASSERT_NE(openRewards(gifts), nullptr);
    auto* panel = openGift<tq::MenuLevelBonus>(11);
    ASSERT_NE(panel, nullptr);
    // The list is as long as its five rows, no empty place past the last. Four rows come within
    // a row of the 500-point view at the top; the fifth waits for the focus.
    EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height, 800);
    // Five rows of 160 make the height of 800. The row left out is the last one, at the bottom
    // where y is 0.
    ASSERT_EQ(panel->getPendingRows().size(), 1u);
    EXPECT_FLOAT_EQ(panel->getPendingRows()[0].y, 0);
    buildAll();
    std::vector<float> ys;
    // A row that is missing is recorded as -1, a height no row has, so the comparison fails
    // readably instead of reading through null.
    for (int id = 267; id <= 271; ++id) ys.push_back(row(id) ? row(id)->getPositionY() : -1.0f);
    EXPECT_EQ(ys, (std::vector<float>{640, 480, 320, 160, 0})) << "the lowest task id on top";
    // A gift that does not wait counts as claimed once its level is reached, 12 included, and has
    // no mark below it, as 270 shows. A waiting gift shows the claim mark even when its level is
    // still ahead, as 269 does.
    const struct {
        int id;
        const char* mark;
        const char* label;
    } cases[] = {{267, "claimed", "Level 5"},
                 {268, "claim", "Level 10"},
                 {269, "claim", "Level 15"},
                 {270, "", "Level 20"},
                 {271, "claimed", "Level 12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(mark(c.id), c.mark);
        EXPECT_EQ(textOf("level", row(c.id)), c.label);
    }

    // Gift 269 waits but needs level 15: refused here, with the needed level, nothing sent.
    for (int i = 0; i < 6; ++i) press(Key::Up);
    // The walk starts at the top row and stops at the wanted one. The limit of four steps keeps it
    // finite, and the assertion after it reports a row never reached.
    for (int i = 0; i < 4 && focusedNode() != row(269)->getChildByName("btnGetBonus"); ++i) press(Key::Down);
    ASSERT_EQ(focusedNode(), row(269)->getChildByName("btnGetBonus"));
    press(Key::Enter);
    EXPECT_EQ(riseUpText(panel), text(326).replace(text(326).find("%d"), 2, "15"));
    // The panel notes the task before it checks the level, so the id is set even though no claim
    // goes out.
    EXPECT_EQ(panel->getClaimingTaskId(), 269);
    settle();
    EXPECT_EQ(server().count(95), 0u);

    // Gift 268: a positive refusal shows the server's message and changes nothing.
    press(Key::Up);
    // Gift 268 stands directly above 269, so one step up reaches it.
    ASSERT_EQ(focusedNode(), row(268)->getChildByName("btnGetBonus"));
    server().answer(95, claimAnswer(1));
    press(Key::Enter);
    settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), "Not now.");
    press(Key::Enter);
    EXPECT_TRUE(store().getGifts()[268].CanReceive);
    EXPECT_EQ(mark(268), "claim");

    // Then a good one: claimed, the map's entry taken.
    server().answer(95, claimAnswer(0));
    // The refusal left the focus on gift 268, so the same press now claims it.
    press(Key::Enter);
    settle();
    untilRunning(top());
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_FALSE(store().getGifts()[268].CanReceive);
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    EXPECT_EQ(mark(268), "claimed");
}

TEST_F(RewardPanelsTest, ALevelGiftIsClaimedFromItsOwnLevelOn) {
    // The club at level 12: a gift of level 11, 12 and 13, each the only one waiting.
    const struct {
        int needs;
        bool sent;
    } cases[] = {{11, true}, {12, true}, {13, false}};
    user().__set_Level(12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needs);
        store().getGiftRewards()[267] = days(1);
        ASSERT_NE(openRewards({{267, giftOf(true, c.needs)}}), nullptr);
        auto* panel = openGift<tq::MenuLevelBonus>(11);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(row(267), nullptr);
        ASSERT_EQ(focusedNode(), row(267)->getChildByName("btnGetBonus"));
        // The server's record runs on across the cases, so it is emptied to count this case's
        // claims alone.
        server().forgetSent();
        if (c.sent) server().answer(95, claimAnswer(0));
        press(Key::Enter);
        settle();
        EXPECT_EQ(server().count(95), c.sent ? 1u : 0u);
        if (!c.sent) EXPECT_EQ(riseUpText(panel), tq::textWith(326, c.needs));
        // The gift goes on waiting exactly when the claim was refused for its level.
        EXPECT_EQ(store().getGifts()[267].CanReceive, !c.sent);
        unwind();
    }
}

TEST_F(RewardPanelsTest, EnergyRowsClaimInsideTheirWindowAndShowItsTimesOutside) {
    const int now = store().getCurServerTime();
    store().getGiftRewards()[3] = days(1);
    store().getGiftRewards()[4] = days(1);
    // The end of a window is already outside it, so one that ends now shows its times and no
    // claim. A gift already taken shows "claimed" even inside its window. With no window or a
    // single value there are no times to print, but the timer label still stands.
    const struct {
        const char* name;
        std::vector<int> noon;  // the window of task 3; task 4's is always later today
        bool noonWaits;
        const char* noonMark;
        bool timesShown;
    } cases[] = {
        {"inside", {now - 60, now + 60}, true, "claim", false},
        {"ends now", {now - 60, now}, true, "", true},
        {"taken", {now - 60, now + 60}, false, "claimed", false},
        {"no window", {}, true, "", true},
        {"one value", {now - 60}, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ts::getUserVals::structUserVals values;
        // For the case without a window, task 3 gets no entry in the map at all, rather than an
        // empty one.
        if (!c.noon.empty()) values.EnergyGiftTime[3] = c.noon;
        values.EnergyGiftTime[4] = {now + 3600, now + 7200};
        ASSERT_NE(openRewards({{3, giftOf(c.noonWaits)}, {4, giftOf(true)}}, values), nullptr);
        auto* panel = openGift<tq::MenuDailyEnergy>(3);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(row(3), nullptr);
        // Two rows of 160 are shorter than the 500-point view, so they hang from its top: 500 -
        // 160 = 340, then 340 - 160 = 180.
        EXPECT_FLOAT_EQ(row(3)->getPositionY(), 340);
        EXPECT_FLOAT_EQ(row(4)->getPositionY(), 180);
        EXPECT_EQ(mark(3), c.noonMark);
        EXPECT_EQ(shown("timer", row(3)), c.timesShown);
        if (c.timesShown) {
            // Start and end are printed with a "~" on a line of its own between them, which takes
            // both values.
            const bool hasTimes = c.noon.size() >= 2;
            EXPECT_EQ(textOf("timer", row(3)).find("\n~\n") != std::string::npos, hasTimes);
        }
        EXPECT_EQ(mark(4), "");
        EXPECT_TRUE(shown("timer", row(4)));
        EXPECT_EQ(textOf("level", row(4)), "Reward 2");
        if (std::string(c.name) == "inside") {
            EXPECT_TRUE(drawLog().seen(find("btnshow", row(3))));
            EXPECT_TRUE(drawLog().seen(find("timer", row(4))));
            picture("rewards-energy");
            server().answer(95, claimAnswer(0));
            // The focus is on the noon row when the panel opens, so Enter claims task 3.
            press(Key::Enter);
            settle();
            ts::receiveTaskRewards::Request request;
            ASSERT_TRUE(server().sent(95).at(0).decode(request));
            EXPECT_EQ(request.TaskId, 3);
            EXPECT_FALSE(store().getGifts()[3].CanReceive);
            // The two energy gifts are separate tasks, so taking one must leave the other waiting.
            EXPECT_TRUE(store().getGifts()[4].CanReceive);
            untilRunning(top());
            QuorvelLib::Director::popScene();
            untilRunning(panel);
            EXPECT_EQ(mark(3), "claimed");
        }
        unwind();
    }
}

TEST_F(RewardPanelsTest, TheFirstTopUpPanelPagesItsGainsAndLeadsToTheShop) {
    // Five kinds of gain are set, and each one becomes a card of its own, hence the five cards
    // expected in the strip.
    clubsim::structs::structRewardBrief gains;
    gains.__set_SoftMoney(5000);
    gains.__set_HardMoney(100);
    gains.__set_Energy(50);
    gains.__set_Crystal(3);
    gains.__set_SkillDrug(2);
    store().getGiftRewards()[1] = {gains};
    ASSERT_NE(openRewards({{1, giftOf(false)}}), nullptr);
    auto* panel = openGift<tq::MenuFirstCharge>(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(focusedNode(), find("chongzhilingqu")) << "the top-up button first";
    auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("cardList"));
    ASSERT_NE(strip, nullptr);
    expectStrip(strip, 5, false);
    EXPECT_TRUE(drawLog().seen(find("chongzhilingqu")));
    picture("rewards-first-charge");
    press(Key::Up);
    ASSERT_EQ(focusedNode(), find("btnGetBonus"));
    // Paging to the right moves the content to the left, so its x must become smaller than this
    // value.
    const float before = strip->getInnerContainerPosition().x;
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnGetBonus")) << "right pages the strip";
    EXPECT_LT(strip->getInnerContainerPosition().x, before);
    press(Key::Down);
    ASSERT_EQ(focusedNode(), find("chongzhilingqu"));
    EXPECT_EQ(server().count(95), 0u);
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
    settle();
    press(Key::Back);
    untilRunning(top());
    // Back goes straight to the hub. Had the shop been put on top of the panel, the panel would be
    // here instead.
    EXPECT_EQ(top(), rewards_) << "the shop took the panel's place";
}

// No rewards are stored for gift 1 in this test. The panel still has to open, and its top-up
// button still has to lead to the shop.
TEST_F(RewardPanelsTest, AnEmptyFirstTopUpListLeavesTheStripEmpty) {
    ASSERT_NE(openRewards({{1, giftOf(false)}}), nullptr);
    ASSERT_NE(openGift<tq::MenuFirstCharge>(1), nullptr);
    EXPECT_TRUE(
        find("cardList")->getChildren().empty() ||
        dynamic_cast<engine::ui::ScrollView*>(find("cardList"))->getInnerContainer()->getChildren().empty());
    press(Key::Enter);
    untilRunning(top());
    EXPECT_TRUE(topIs(ScreenType::MenuShopDiamond));
}

}  // namespace
