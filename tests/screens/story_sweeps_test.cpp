// Sweeps, the sweep result and the extra challenges through the screen harness: the counts and
// their limits, the gates, the requests and what their answers change, the reset of the day's
// sweeps, the row-by-row reveal, and buying another set of attempts.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "framework/Director.h"
#include "game/AClub.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "refreshClubCount_types.h"
#include "refreshWipeOutCount_types.h"
#include "screens/story/MenuRefreshClubCount.h"
#include "screens/story/MenuStageDetail.h"
#include "screens/story/MenuWipeOutResult.h"
#include "tests/screens/StoryFixture.h"
#include "tests/support/NodeState.h"
#include "ui/MenuLevelUp.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "wipeOut_types.h"

namespace {

using storytest::playing;

// Shared fixture for the sweep and extra-challenge tests. A test describes the numbers in a
// Setting, stage() writes them into the store, and only then is a screen opened, so the screen
// reads prepared data.
class StorySweepsTest : public storytest::StoryTest {
protected:
    // The defaults let a sweep through: three stars, no sweep used out of 5, no attempt used out
    // of 5, and energy 50 against a cost of 6. The cases below fill this struct by position, so
    // reordering the fields would silently change what they test.
    struct Setting {
        int allowance = 5;
        int used = 0;
        int limit = 5;
        int count = 0;
        int energy = 50;
        int need = 6;
        int stars = 3;
    };
    // Writes every field of the Setting each time, so a loop can call it again without values
    // leaking from the previous row. The player's VIP level and diamonds are not touched here;
    // tests that depend on them set them afterwards.
    void stage(const Setting& s) {
        campaign();
        store().setCurChapter(0);
        store().setCurStage(0);
        store().getChaptersNormal()[0].ClubList[0].__set_Stars(int8_t(s.stars));
        store().setClubBase(storytest::clubTeam(s.need, s.limit, s.count).ClubBase);
        clubsim::structs::Userteam opponent = storytest::squad(10100);
        store().setCurrentClub1(boost::make_shared<tq::AClub>(opponent));
        store().setUserTeam(storytest::squad(5001));
        // A table with a single entry: allowance is the day's sweeps, and any VIP level above 0
        // already lies past its end.
        store().getGlobalVals().VIPDef = storytest::vipTable({s.allowance}, {2});
        // The price of a sweep reset. It returns as the 30 in the dialog text and as the drop from
        // 100 to 70 diamonds in the reset test.
        store().getGlobalVals().__set_RefreshWipeOutCountCost(30);
        store().getUserValues().__set_WipeOutCount(int16_t(s.used));
        user().__set_Energy(s.energy);
        // Full, so the overlay's regeneration leaves it as it is.
        user().__set_EnergyMax(s.energy);
    }
    tq::MenuStageDetail* openDetail(const Setting& s) {
        stage(s);
        return open<tq::MenuStageDetail>();
    }
    // Pops whatever a case left open, dialogs included, until the base screen is on top, then
    // waits for it to run. Loops rely on this to start each row from the same screen.
    void closeAll() {
        while (top() != base()) QuorvelLib::Director::popScene();
        untilRunning(base());
    }
    static clubsim::structs::structRewards bundle(int coins, int exp) {
        clubsim::structs::structRewards rewards;
        rewards.__set_SoftMoney(coins);
        rewards.__set_Exp(exp);
        return rewards;
    }
    // Hands the popup its bundles and the experience gained through the open callback, since the
    // reveal works from both. The gained experience is passed on its own and need not equal the
    // sum in the bundles.
    tq::MenuWipeOutResult* openResult(std::vector<clubsim::structs::structRewards> rewards, int exp) {
        return open<tq::MenuWipeOutResult>([&](tq::MenuWipeOutResult* popup) {
            popup->setRewardsList(rewards);
            popup->setGotExp(exp);
        });
    }
};

// The expected count is the smallest of ten, the sweeps left, the attempts left and the energy
// divided by the cost. An attempt limit of 0 sets no bound, and neither does an energy cost of 0.
// With energy 20 and cost 6, for example, 20 / 6 gives 3.
TEST_F(StorySweepsTest, TheTenSweepButtonAsksForWhatEveryLimitAllows) {
    struct Case {
        std::string name;
        Setting s;
        int vip;
        int count;
        std::string used;
    };
    const Case cases[] = {
        {"sweeps left bound it", {3, 1, 0, 0, 100, 6, 3}, 0, 2, "1/3"},
        {"no energy cost: the others bound it", {20, 0, 0, 0, 1, 0, 3}, 0, 10, "0/20"},
        {"attempts left bound it", {20, 0, 5, 3, 100, 6, 3}, 0, 2, "0/20"},
        {"energy bounds it", {20, 0, 0, 0, 20, 6, 3}, 0, 3, "0/20"},
        {"one left", {5, 4, 0, 0, 100, 6, 3}, 0, 1, "4/5"},
        // A VIP level past the table reads its last entry.
        {"VIP past the table", {5, 0, 0, 0, 100, 6, 3}, 3, 5, "0/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.s);
        // Set after stage(), which leaves VIP alone, and before the menu opens. Every row writes
        // it, so the 3 of the last row cannot reach another one.
        user().__set_VIP(int8_t(c.vip));
        auto* menu = open<tq::MenuStageDetail>();
        EXPECT_EQ(menu->tenSweepCount(), c.count);
        EXPECT_EQ(textOf("wipeOutCount"), c.used);
        auto* ten = tq::seek<engine::ui::Button>(menu->getRootNode(), "btnWipeOut10");
        // A count of 1 hides the button, because the single sweep button already covers it. The
        // title is still expected to carry the count while hidden.
        EXPECT_EQ(ten->isVisible(), c.count > 1);
        EXPECT_EQ(ten->getTitleText(), tq::textWith(1516, c.count));
        EXPECT_TRUE(shown("btnWipeOut"));
        closeAll();
    }
    // Without a VIP table no sweep is allowed.
    stage(Setting());
    // The VIP level is still 3 from the last row. With an empty table there is no last entry to
    // fall back on, so both the allowance and the count must come out as 0.
    store().getGlobalVals().VIPDef.clear();
    auto* menu = open<tq::MenuStageDetail>();
    EXPECT_EQ(menu->tenSweepCount(), 0);
    EXPECT_EQ(textOf("wipeOutCount"), "0/0");
    closeAll();
}

// Each row breaks exactly one condition and keeps the others satisfied, so it shows which answer a
// gate gives but not which gate wins when two fail together. The single and ten-sweep buttons
// agree except on energy: one opens a dialog, the other shows a message on the menu itself.
TEST_F(StorySweepsTest, SweepsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string name;
        Setting s;
        const char* button;
        std::string expect;  // "stars", "energy dialog", "energy message", "reset", "extra"
    };
    const Case cases[] = {
        {"two stars", {5, 0, 5, 0, 50, 6, 2}, "btnWipeOut", "stars"},
        {"two stars, ten", {5, 0, 5, 0, 50, 6, 2}, "btnWipeOut10", "stars"},
        {"energy short", {5, 0, 5, 0, 5, 6, 3}, "btnWipeOut", "energy dialog"},
        {"energy short, ten", {5, 0, 5, 0, 5, 6, 3}, "btnWipeOut10", "energy message"},
        {"sweeps used up", {5, 5, 5, 0, 50, 6, 3}, "btnWipeOut", "reset"},
        {"sweeps used up, ten", {5, 5, 5, 0, 50, 6, 3}, "btnWipeOut10", "reset"},
        {"attempts used up", {5, 0, 5, 5, 50, 6, 3}, "btnWipeOut", "extra"},
        {"attempts used up, ten", {5, 0, 5, 5, 50, 6, 3}, "btnWipeOut10", "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = openDetail(c.s);
        // The ten-sweep button is hidden when one sweep or none is left; pressed all the same.
        auto* button = tq::seek<engine::ui::Button>(menu->getRootNode(), c.button);
        // Makes the press possible in the used-up rows, where the count is 0 and the button would
        // be hidden. The handler has to refuse on its own and not lean on the button's visibility.
        button->setVisible(true);
        ASSERT_TRUE(tap(button));
        untilRunning(top());
        if (c.expect == "stars") {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(1515));
        } else if (c.expect == "energy dialog") {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(164));
            // Code 0 closes a dialog; the second code is the extra choice offered when energy is
            // short.
            EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 110}));
        } else if (c.expect == "energy message") {
            EXPECT_EQ(top(), menu);
            EXPECT_EQ(selfMessage(menu), text(164));
        } else if (c.expect == "reset") {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogTitle(), text(110));
            // The first line is text 1456 because no sweep is left. While sweeps remain, the same
            // dialog leaves that line empty and adds one with the number left, as the reset test
            // checks.
            EXPECT_EQ(dialogMessage(), text(1456) + "\n" + tq::textWith(1457, 30) + "\n" + text(1459));
            EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, 90, 100}));
        } else {
            // Used-up attempts lead to the popup that sells another set, not to a dialog.
            EXPECT_NE(dynamic_cast<tq::MenuRefreshClubCount*>(top()), nullptr);
        }
        // Lets pending work finish first, so that a request sent late would still be counted by
        // the next line.
        settle();
        EXPECT_EQ(server().count(39), 0u);
        closeAll();
    }
}

TEST_F(StorySweepsTest, ASweepsAnswerCountsWhatWasAskedAndShowsTheResult) {
    // Every level costs the same 100, so the expected gain does not depend on which entry is read:
    // 100 - 20 points to finish level 10, plus 10 into level 11, is 90.
    store().getGlobalVals().UserLevelExp = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // Three sweeps left today, four attempts, eight times the energy: three are asked for.
    Setting s;
    s.allowance = 4;
    s.used = 1;
    s.limit = 5;
    s.count = 1;
    auto* menu = openDetail(s);
    user().__set_SoftMoney(100);
    user().__set_Exp(20);
    clubsim::transport::wipeOut::Response answer;
    // Two bundles for a request of three: the counters follow the request.
    answer.RewardsList = {bundle(300, 30), bundle(300, 30)};
    // A copy of the user as set up just above, so fields the test does not change match the
    // current ones. It has to come after the money and experience are set.
    answer.UserBase = user();
    // Equal to the 100 held plus two bundles of 300, so adding the bundles and then taking over
    // the answer's record must agree on 700 and not reach 1300.
    answer.UserBase.__set_SoftMoney(700);
    answer.UserBase.__set_Level(11);
    answer.UserBase.__set_Exp(10);
    answer.UserBase.__set_Energy(38);
    // The answer is held back so the loading overlay and the stored count can be checked while the
    // request is still open; releaseAll() then delivers it.
    server().answerHeld(39, answer);
    ASSERT_TRUE(tap("btnWipeOut10"));
    EXPECT_TRUE(loadingShown());
    // The number asked for is kept on the menu when the request goes out. The answer carries only
    // two bundles, so the counters could not get 3 from its list.
    EXPECT_EQ(menu->getIntTable()["matchcount"], 3);
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    clubsim::transport::wipeOut::Request request;
    ASSERT_TRUE(server().sent(39).at(0).decode(request));
    EXPECT_EQ(request.TeamId1, 101);
    EXPECT_EQ(int(request.MatchMode), 0);
    EXPECT_EQ(request.MatchCount, 3);
    // Both counters rise by the three sweeps asked for, from 1 to 4: the day's sweeps here and the
    // club's attempts on the next line.
    EXPECT_EQ(store().getUserValues().WipeOutCount, 1 + 3);
    EXPECT_EQ(store().getClubBase().DailyCount, 1 + 3);
    untilRunning(top());
    auto* result = dynamic_cast<tq::MenuWipeOutResult*>(top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRewardsList().size(), 2u);
    // From level 10 with 20 to level 11 with 10: 90 points.
    EXPECT_EQ(result->getGotExp(), 90);
    EXPECT_EQ(user().SoftMoney, 700);
    EXPECT_EQ(user().Level, 11);
    // The user base as it stood with the rewards, before the answer's record.
    EXPECT_EQ(store().getOldUserbase().SoftMoney, 700);
    // Money already at 700 with the level still at 10 pins the order: the bundles are added, that
    // state is saved as the old user base, and only then does the answer's record replace the
    // user. Saving it later would lose the level difference.
    EXPECT_EQ(store().getOldUserbase().Level, 10);

    // Back on the detail: the counts are redrawn and the level-up popup comes once.
    wait(4.0);
    // OK stays hidden until the last row is revealed. Two rows at about one a second fit well
    // within the four seconds waited.
    ASSERT_TRUE(tap("btnOk"));
    untilRunning(top());
    EXPECT_NE(dynamic_cast<tq::MenuLevelUp*>(top()), nullptr);
    QuorvelLib::Director::popScene();
    // Closing the level-up popup leads straight back to the detail menu, which shows that it was
    // not opened a second time.
    untilRunning(menu);
    EXPECT_EQ(textOf("todyCount"), "4/5");
    EXPECT_EQ(textOf("wipeOutCount"), "4/4");
}

// A negative result shows the server's message and leaves the sweeps, the attempts and the energy
// as they were.
TEST_F(StorySweepsTest, ARefusedSweepChangesNoCounter) {
    auto* menu = openDetail(Setting());
    clubsim::transport::wipeOut::Response refused;
    refused.__set_Result(-3);
    refused.__set_Message("No attempts left today.");
    server().answer(39, refused);
    ASSERT_TRUE(tap("btnWipeOut"));
    settle();
    clubsim::transport::wipeOut::Request request;
    ASSERT_TRUE(server().sent(39).at(0).decode(request));
    EXPECT_EQ(request.MatchCount, 1);
    // This holds the number asked for, so it is 1 even though the sweep was refused; it must not
    // be read as sweeps done.
    EXPECT_EQ(menu->getIntTable()["matchcount"], 1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "No attempts left today.");
    EXPECT_EQ(store().getUserValues().WipeOutCount, 0);
    EXPECT_EQ(store().getClubBase().DailyCount, 0);
    EXPECT_EQ(user().Energy, 50);
}

TEST_F(StorySweepsTest, TheDaysSweepsAreResetForDiamonds) {
    Setting s;
    s.allowance = 5;
    s.used = 2;
    auto* menu = openDetail(s);
    // Opens the reset dialog by choice while sweeps are left: 5 allowed less 2 used gives the 3 in
    // the text, and the first line stays empty.
    ASSERT_TRUE(tap("btnFullWipeOutCount"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(),
              "\n" + tq::textWith(1457, 30) + "\n" + tq::textWith(1458, 3) + "\n" + text(1459));
    // Too few diamonds: the diamond dialog, nothing sent.
    user().__set_HardMoney(20);
    // Code 90 is the purchase. The diamonds were lowered to 20 after the dialog opened, so the
    // price of 30 has to be compared at the press, not when the dialog is built.
    pressDialogButton(90);
    untilRunning(top());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
    pressDialogButton(0);
    untilRunning(menu);
    settle();
    EXPECT_EQ(server().count(40), 0u);

    // Uses up the allowance directly in the store, so the ordinary sweep button now leads to the
    // same reset dialog.
    store().getUserValues().__set_WipeOutCount(5);
    user().__set_HardMoney(100);
    // The answer clears bit 0x40 without an achievement check.
    clubsim::transport::refreshWipeOutCount::Response answer;
    // A positive result counts as success here; only the negative ones in this file are refusals.
    // Request 84, counted below, is the achievement check that must stay away.
    answer.__set_Result(0x40);
    server().answerHeld(40, answer);
    ASSERT_TRUE(tap("btnWipeOut"));
    ASSERT_NE(dialog(), nullptr);
    pressDialogButton(90);
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    EXPECT_EQ(server().count(40), 1u);
    EXPECT_EQ(server().count(84), 0u);
    EXPECT_EQ(user().HardMoney, 70);
    // The counter goes back to 0 and the label follows without reopening the menu. Five sweeps are
    // then possible (energy allows 50 / 6 = 8), so the ten-sweep button shows again.
    EXPECT_EQ(store().getUserValues().WipeOutCount, 0);
    EXPECT_EQ(textOf("wipeOutCount"), "0/5");
    EXPECT_TRUE(shown("btnWipeOut10"));
    EXPECT_EQ(top(), menu);

    // The dialog's VIP button opens the VIP screen in its place.
    ASSERT_TRUE(tap("btnFullWipeOutCount"));
    pressDialogButton(100);
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuVIP));
}

// --- The sweep result ---------------------------------------------------------------------------

TEST_F(StorySweepsTest, TheBarSharesTheExperienceOutRowByRow) {
    const int cases[][4] = {
        // gained, rows, row, percent
        {100, 3, 0, 33}, {100, 3, 1, 66}, {100, 3, 2, 99},         {100, 1, 0, 100},
        {0, 3, 2, 0},    {7, 0, 0, 0},    {2000000000, 2, 1, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tq::MenuWipeOutResult::barPercent(c[0], c[1], c[2]), c[3])
            << c[0] << " " << c[1] << " " << c[2];
    }
}

// Follows the reveal in time: a row appears about once a second, the bar and header catch up
// within roughly half a second, and OK appears only with the last row.
TEST_F(StorySweepsTest, TheResultRevealsOneRowASecondAndOkOnlyAtTheEnd) {
    clubsim::structs::structRewards rich = bundle(100, 10);
    rich.__set_Crystal(5);
    rich.__set_HardMoney(2);
    auto* popup = openResult({rich, rich, rich}, 100);
    auto* list = tq::seek<engine::ui::ScrollView>(popup->getRootNode(), "listBonus");
    auto* bar = tq::seek<engine::ui::LoadingBar>(popup->getRootNode(), "expBar");
    // Room for all three rows is reserved before the first one appears: 3 x 220.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 660.0f);
    EXPECT_FALSE(shown("btnOk"));
    frame();
    // The header already reads 1 before any row has been added.
    EXPECT_EQ(textOf("matchCount", popup->getRootNode()), tq::textWith(1462, 1));
    const float percents[3] = {33, 66, 99};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        // Steps until the row exists instead of waiting a fixed time, so small timing differences
        // do not add up over the three rows.
        ASSERT_TRUE(stepUntil([list, k] { return list->getChildrenCount() == size_t(k + 1); }));
        engine::Node* row = list->getChildren().back();
        EXPECT_EQ(row->getTag(), k);
        EXPECT_FLOAT_EQ(row->getPosition().x, 30.0f);
        EXPECT_FLOAT_EQ(row->getPosition().y, 220.0f * float(k));
        EXPECT_EQ(textOf("matchCount", row), std::to_string(k + 1));
        auto* strip = tq::seek<engine::ui::ScrollView>(row, "bonusList");
        // Four amounts are set in each bundle but the strip holds three items, each taking 140 of
        // the 420 width.
        ASSERT_EQ(strip->getChildrenCount(), 3u);
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 420.0f);
        // The strips lie inside the scrolling list, so they must let touches through or a drag
        // starting on one could not move the list.
        EXPECT_FALSE(strip->isSwallowTouches());
        EXPECT_EQ(popup->getFocus().pagePercents.count(strip), 1u);
        EXPECT_EQ(popup->getFocus().getCurName(), std::to_string(k));
        // Long enough for the bar to reach this row's share, short enough that the next row has
        // not arrived yet.
        wait(0.55);
        EXPECT_FLOAT_EQ(bar->getPercent(), percents[k]);
        EXPECT_EQ(textOf("matchCount", popup->getRootNode()), tq::textWith(1462, k + 1));
        EXPECT_EQ(shown("btnOk"), k == 2);
        if (k < 2) {
            // Neither OK nor the back key closes it yet.
            popup->onOk(nullptr, engine::ui::TouchEventType::Ended);
            press(testsupport::Key::Back);
            EXPECT_EQ(top(), popup);
        }
    }
    // The counter ends at 99 of 100 for the same reason as the bar: three whole shares of 33.
    EXPECT_EQ(textOf("expCount"), "99");
    EXPECT_EQ(playing(popup->getRootNode()), "action");
    // Two more seconds would bring further rows if the reveal did not stop at the end of the list.
    wait(2.0);
    EXPECT_EQ(list->getChildrenCount(), 3u);
    // The back key does not close the popup even after the reveal; OK is the way out.
    press(testsupport::Key::Back);
    EXPECT_EQ(top(), popup);
    ASSERT_TRUE(tap("btnOk"));
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

TEST_F(StorySweepsTest, OneRowStandsAloneAndNoRowsShowOkAtOnce) {
    auto* popup = openResult({bundle(50, 10)}, 40);
    auto* list = tq::seek<engine::ui::ScrollView>(popup->getRootNode(), "listBonus");
    // Taken before the row appears, to show that a single row leaves the list at its layout size
    // instead of the 220 per row used for several.
    const engine::Size layoutSize = list->getInnerContainerSize();
    wait(1.0);
    ASSERT_EQ(list->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPosition().x, 30.0f);
    // A lone row gets its own height of 80, where the first of several rows sits at 0.
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPosition().y, 80.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, layoutSize.height);
    EXPECT_TRUE(shown("btnOk"));
    wait(0.6);
    EXPECT_FLOAT_EQ(tq::seek<engine::ui::LoadingBar>(popup->getRootNode(), "expBar")->getPercent(), 100.0f);
    EXPECT_EQ(textOf("expCount"), "40");
    QuorvelLib::Director::popScene();
    untilRunning(base());

    // No experience: the bar and its counter stay at 0.
    popup = openResult({bundle(50, 0), bundle(50, 0)}, 0);
    // Covers both rows and the bar's movement after the second. A gain of 0 must not disturb the
    // bar through a division.
    wait(2.6);
    EXPECT_FLOAT_EQ(tq::seek<engine::ui::LoadingBar>(popup->getRootNode(), "expBar")->getPercent(), 0.0f);
    EXPECT_EQ(textOf("expCount"), "0");
    QuorvelLib::Director::popScene();
    untilRunning(base());

    // A sweep without bundles: OK at once.
    popup = openResult({}, 0);
    frame();
    EXPECT_TRUE(shown("btnOk"));
    EXPECT_EQ(textOf("matchCount", popup->getRootNode()), tq::textWith(1462, 1));
    ASSERT_TRUE(tap("btnOk"));
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// --- Extra challenges -----------------------------------------------------------------------------

class StoryExtraChallengesTest : public StorySweepsTest {
protected:
    // Opens the purchase popup with all five attempts used. The second list given to vipTable is
    // the number of purchases allowed a day, so by default VIP 0 may buy 2 sets and VIP 1 may buy
    // 4.
    tq::MenuRefreshClubCount* openExtra(
        int bought, int diamonds, std::vector<int> prices, int vip = 0,
        std::vector<clubsim::structs::structVipItem> vips = storytest::vipTable({5, 5}, {2, 4})) {
        Setting s;
        s.count = 5;
        stage(s);
        store().getClubBase().__set_DailyRefreshCount(int8_t(bought));
        store().getGlobalVals().RefreshClubCost = prices;
        store().getGlobalVals().VIPDef = vips;
        user().__set_VIP(int8_t(vip));
        user().__set_HardMoney(diamonds);
        return open<tq::MenuRefreshClubCount>();
    }
    // Reads from the top screen, so it is valid only while the popup is on top.
    engine::Color4B remainColour() const {
        return tq::seek<engine::ui::Text>(top()->getRootNode(), "remainTime")->getTextColor();
    }
};

TEST_F(StoryExtraChallengesTest, APurchaseCostsTheDaysNextPriceAndGivesTheAttemptsBack) {
    // One set is already bought, so the price is the entry at index 1, 20 diamonds, and VIP 1 has
    // 4 - 1 = 3 purchases left.
    auto* popup = openExtra(1, 100, {10, 20, 50}, 1);
    EXPECT_EQ(textOf("msg"), tq::textWith(406, 20));
    EXPECT_EQ(textOf("remainTime"), "3");
    EXPECT_EQ(remainColour().b, 255);
    EXPECT_NE(testsupport::describe(tq::seek<engine::Node>(popup->getRootNode(), "vipImage"))
                  .texture.find("vipdouble_1"),
              std::string::npos);
    server().answerHeld(30, clubsim::transport::refreshClubCount::Response());
    ASSERT_TRUE(tap("btnOK"));
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(popup->isPending());
    // A second press while the purchase is on its way sends nothing.
    popup->onOK(nullptr, engine::ui::TouchEventType::Ended);
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().count(30), 1u);
    clubsim::transport::refreshClubCount::Request request;
    ASSERT_TRUE(server().sent(30)[0].decode(request));
    EXPECT_EQ(request.ClubId, 101);
    EXPECT_EQ(int(request.Mode), 0);
    // One success changes three values together: diamonds 100 - 20, attempts used from 5 back to
    // 0, and sets bought from 1 to 2, which moves the next purchase on to the next price.
    EXPECT_EQ(user().HardMoney, 80);
    EXPECT_EQ(store().getClubBase().DailyCount, 0);
    EXPECT_EQ(store().getClubBase().DailyRefreshCount, 2);
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

// Every row has enough diamonds for its price, so the refusal comes from the allowance or the
// missing price. In the second row purchases remain, but one set is bought and the list has a
// single price, so index 1 has no entry.
TEST_F(StoryExtraChallengesTest, NoPurchaseLeftOrNoPriceIsSaidAndNothingIsSent) {
    struct Case {
        std::string name;
        int bought, diamonds;
        std::vector<int> prices;
        int vip;
        std::string remain;
        bool red;
        std::string msg;
    };
    const Case cases[] = {
        {"allowance used", 2, 100, {10, 20, 50}, 0, "0", true, tq::textWith(406, 50)},
        {"no price for the purchase", 1, 100, {10}, 1, "3", false, text(408)},
        {"VIP past the table, its last entry used",
         4,
         100,
         {10, 20, 50, 80, 90},
         7,
         "0",
         true,
         tq::textWith(406, 90)},
        {"no VIP table", 0, 100, {10}, 0, "0", true, tq::textWith(406, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = openExtra(c.bought, c.diamonds, c.prices, c.vip,
                                c.name == "no VIP table" ? std::vector<clubsim::structs::structVipItem>()
                                                         : storytest::vipTable({5, 5}, {2, 4}));
        EXPECT_EQ(textOf("remainTime"), c.remain);
        EXPECT_EQ(remainColour().r, c.red ? 255 : 0);
        // The next price is still shown when the allowance is used up; only a missing price
        // replaces it with text 408.
        EXPECT_EQ(textOf("msg"), c.msg);
        ASSERT_TRUE(tap("btnOK"));
        // Either reason gives the same message on the popup, which stays open.
        EXPECT_EQ(selfMessage(popup), text(408));
        EXPECT_EQ(top(), popup);
        closeAll();
    }
    settle();
    EXPECT_EQ(server().count(30), 0u);
}

TEST_F(StoryExtraChallengesTest, TooFewDiamondsOpenTheShopFirstAndTheReturnReadsThemAgain) {
    // Two sets bought at VIP 0 also use up the allowance of 2, yet the shop opens: the diamonds
    // are checked before the allowance. The price is the third entry, 50, against 10 held.
    auto* popup = openExtra(2, 10, {10, 20, 50});
    EXPECT_FALSE(popup->isEnough());
    EXPECT_EQ(textOf("msg"), tq::textWith(407, 50));
    ASSERT_TRUE(tap("btnOK"));
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuShopDiamond));
    user().__set_HardMoney(60);
    QuorvelLib::Director::popScene();
    untilRunning(popup);
    // The popup reads the diamonds again when it comes back to the front, so 60 now covers 50 and
    // the text changes from 407 to 406.
    EXPECT_TRUE(popup->isEnough());
    EXPECT_EQ(textOf("msg"), tq::textWith(406, 50));

    ASSERT_TRUE(tap("onVIP"));
    untilRunning(top());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuVIP));
}

TEST_F(StoryExtraChallengesTest, ARefusedPurchaseKeepsThePopupAndTheCounts) {
    auto* popup = openExtra(0, 100, {10, 20});
    clubsim::transport::refreshClubCount::Response refused;
    refused.__set_Result(-2);
    refused.__set_Message("Not enough diamonds.");
    server().answer(30, refused);
    ASSERT_TRUE(tap("btnOK"));
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Not enough diamonds.");
    pressDialogButton(0);
    untilRunning(popup);
    // The pending mark has to be cleared on a refusal too, otherwise the popup would ignore every
    // later press of OK.
    EXPECT_FALSE(popup->isPending());
    EXPECT_EQ(user().HardMoney, 100);
    EXPECT_EQ(store().getClubBase().DailyRefreshCount, 0);
    EXPECT_EQ(store().getClubBase().DailyCount, 5);
    // The back button leaves it.
    ASSERT_TRUE(tap("btnBack"));
    untilRunning(base());
    EXPECT_EQ(top(), base());
}

}  // namespace
