// The shared popups through the screen harness: number picker, help, goods detail, reward
// popup and level-up popup.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/Input.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScreenTest.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuGoodsDetail.h"
#include "ui/MenuHelp.h"
#include "ui/MenuLevelUp.h"
#include "ui/MenuNumberSelector.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"
#include "ui/TextFormat.h"

namespace {

using testsupport::Key;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// Base of the reward and level-up fixtures further down as well, so the card layouts and helpers
// here serve all the popups.
class PopupsTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Card layouts of the card fillers, as small as the popups need them.
        testsupport::writeLayout(
            roots(), "res/uis/card/CardPlayer.csb",
            LayoutFile(LayoutNode::panel("cardPlayer")
                           .size(258, 325)
                           .children({LayoutNode("sprite", "bg"), LayoutNode::text("name", ""),
                                      LayoutNode::node("state"), LayoutNode::node("advance")})));
        testsupport::writeLayout(
            roots(), "res/uis/card/CardGoods.csb",
            LayoutFile(LayoutNode::panel("cardGoods")
                           .size(258, 325)
                           .children({LayoutNode("sprite", "bg"), LayoutNode::text("name", "")})));
    }

    // Steps until the picker runs before returning, because slider() and tapIn() search the top
    // screen and would otherwise look in the one beneath.
    tq::MenuNumberSelector* picker(int minimum, int maximum, int current) {
        tq::MenuNumberSelector* shown = tq::MenuNumberSelector::show(minimum, maximum, current, false);
        untilRunning(shown);
        return shown;
    }
    // Searched afresh on every call, so it must be used while the picker is the top screen.
    engine::ui::Slider* slider() { return static_cast<engine::ui::Slider*>(find("Slider", top())); }
    // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper alone, and
    // the calling test carries on.
    void tapIn(const char* name) { ASSERT_TRUE(tap(find(name, top()))); }

    // The training value is twice the money value, so a test can tell which of the two a popup
    // shows: with money 20, "40" is the training value and "20" the money value.
    static clubsim::structs::Goods goods(int id, int category, int money, const std::string& brief = "") {
        clubsim::structs::Goods g;
        g.__set_Id(id);
        g.__set_Category(static_cast<clubsim::structs::CategoryType::type>(category));
        g.__set_MoneyValue(money);
        g.__set_TrainValue(money * 2);
        g.__set_Brief(brief);
        g.__set_Name("goods " + std::to_string(id));
        g.__set_Quantity(1);
        g.__set_Size(1);
        return g;
    }
};

// --- Number picker ------------------------------------------------------------------------

TEST_F(PopupsTest, PickerMapsCountsToTheSliderAndBack) {
    // The range 1 to 10 has nine steps, and a count maps to (count - 1) * 100 / 9 without its
    // fraction. Count 5 gives 44.4 and so 44.
    picker(1, 10, 1);
    EXPECT_EQ(slider()->getPercent(), 0);
    for (int i = 0; i < 4; ++i) tapIn("onInc");
    EXPECT_EQ(textOf("number", top()), "5");
    EXPECT_EQ(slider()->getPercent(), 44);
    // Going back, the percentage is spread over the nine steps and cut off again: 50 gives 1 +
    // 4.5, so 5.
    slider()->setPercentByUser(50);
    EXPECT_EQ(textOf("number", top()), "5");
    // The two mappings are not exact inverses. Count 5 is shown at 44 percent, yet a user's move
    // to 44 gives 1 + 3.96, which is cut to 4.
    slider()->setPercentByUser(44);
    EXPECT_EQ(textOf("number", top()), "4");
    slider()->setPercentByUser(0);
    EXPECT_EQ(textOf("number", top()), "1");
    slider()->setPercentByUser(100);
    EXPECT_EQ(textOf("number", top()), "10");
    // The picker's own slider moves never come back as a user's move.
    tapIn("onDec");
    // Count 9 puts the slider at 88, and 88 read back as a user's move would give 1 + 7.92, so 8.
    // Staying at 9 proves that the picker ignores its own move.
    EXPECT_EQ(textOf("number", top()), "9");
    EXPECT_EQ(slider()->getPercent(), 88);
}

TEST_F(PopupsTest, PickerStopsAtItsLimitsWithTheClickStill) {
    auto* shown = picker(1, 3, 1);
    // Taken after the picker is open, so sounds played while opening it do not count.
    const size_t clicks = sounds().size();
    tapIn("onDec");
    EXPECT_EQ(shown->getCurNumber(), 1);
    EXPECT_EQ(sounds().size(), clicks + 1);
    // Starting from 1 with a maximum of 3, the third tap has no room left and changes nothing.
    tapIn("onInc");
    tapIn("onInc");
    tapIn("onInc");
    EXPECT_EQ(shown->getCurNumber(), 3);
    EXPECT_EQ(textOf("number", top()), "3");
}

TEST_F(PopupsTest, PickerKeysPastTheLastButtonChangeTheCount) {
    auto* shown = picker(1, 10, 5);
    // The first presses may go on moving the focus along the buttons, so the test asks for a
    // higher count and not an exact one.
    press({Key::Right, Key::Right, Key::Right, Key::Right});
    EXPECT_GT(shown->getCurNumber(), 5);
    const int atRight = shown->getCurNumber();
    // Five presses to the left, one more than before to the right; again just the direction of the
    // change is checked.
    press({Key::Left, Key::Left, Key::Left, Key::Left, Key::Left});
    EXPECT_LT(shown->getCurNumber(), atRight);
}

TEST_F(PopupsTest, PickerWithAMaximumOfOneShowsAnEmptySlider) {
    // With minimum and maximum equal there are no steps between them, and a share of the range
    // would mean dividing by zero; the slider is expected at 0.
    auto* shown = picker(1, 1, 1);
    EXPECT_EQ(slider()->getPercent(), 0);
    tapIn("onInc");
    EXPECT_EQ(shown->getCurNumber(), 1);
    // Even the far end of the slider must map to the single allowed count.
    slider()->setPercentByUser(100);
    EXPECT_EQ(shown->getCurNumber(), 1);
}

TEST_F(PopupsTest, PickerOkHandsTheCountToTheShopOrTheBag) {
    // The parents as stand-ins, which record what the picker calls on them.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuStorage);
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuShopCommodity);
    // Pairs an opening screen with the calls it should have recorded; an empty list means that OK
    // tells it nothing.
    struct Case {
        tq::ScreenType parent;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{tq::ScreenType::MenuShopCommodity, {"onBuyConfirm 3"}},
                          {tq::ScreenType::MenuStorage, {"onSetUseCommodityNumber 3"}},
                          {tq::ScreenType::MenuVIP, {}}};
    // A parent of neither role: the VIP screen's stand-in, which records what it is told.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuVIP);
    for (const Case& c : cases) {
        SCOPED_TRACE(tq::screenTypeName(c.parent));
        ASSERT_TRUE(tq::ScreenCreators::shared().push(c.parent));
        frame();
        auto* opener = static_cast<tq::StandInScreen*>(top());
        tq::MenuNumberSelector* shown = picker(1, 8, 3);
        // The parent is handed over after the picker is already running, which is early enough
        // because OK is what makes use of it.
        shown->setParentScene(opener);
        tapIn("btnok");
        EXPECT_EQ(top(), opener);
        EXPECT_EQ(opener->calls(), c.calls);
        // Removes the opener, so the next case does not pile up on this one.
        press(Key::Back);
    }
}

// --- Help popup ---------------------------------------------------------------------------

TEST_F(PopupsTest, HelpTextBreaksLinesAtBarsAndAShortTextStartsAtTheTop) {
    auto* help = open<tq::MenuHelp>([](tq::MenuHelp* h) { h->setHelpString("first|second"); });
    auto* label = static_cast<engine::ui::Text*>(find("lblHelp", help));
    EXPECT_EQ(label->getString(), "first\nsecond");
    auto* list = static_cast<engine::ui::ScrollView*>(find("ScrollView_1", help));
    // An inner container taller than the text would leave the label hanging in the middle or at
    // the bottom unless it is placed from the top edge.
    const float innerHeight = list->getInnerContainerSize().height;
    // The label is positioned by its centre, so y plus half the height is its upper edge, which
    // must touch the top of the container.
    EXPECT_FLOAT_EQ(label->getPosition().y + label->getContentSize().height / 2, innerHeight);
    // There is nothing above the start, so this press must leave the percentage at 0 and not take
    // it below.
    press(Key::Up);
    EXPECT_FLOAT_EQ(help->getScrollPercent(), 0.0f);
    press(Key::Back);
    EXPECT_EQ(top(), base());
}

TEST_F(PopupsTest, LongHelpTextScrollsByHalfAPanel) {
    std::string text;
    // Sixty lines make the text taller than the panel; the assertion on the height below guards
    // that precondition.
    for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "|";
    auto* help = open<tq::MenuHelp>([&](tq::MenuHelp* h) { h->setHelpString(text); });
    auto* list = static_cast<engine::ui::ScrollView*>(find("ScrollView_1", help));
    auto* label = find("lblHelp", help);
    const float h = label->getContentSize().height;
    ASSERT_GT(h, 430.0f);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, h);
    // One key press moves by half the visible height, expressed as a share of the text height. A
    // panel of 400 over a text of 1600 would give 0.5 * 400 / 1600 * 100 = 12.5 percent.
    const float stepPercent = 0.5f * list->getContentSize().height / h * 100.0f;
    press(Key::Down);
    // The popup's own percentage is held to a tight tolerance; the position reported by the scroll
    // view may differ by up to half a percent.
    EXPECT_NEAR(help->getScrollPercent(), stepPercent, 1e-3);
    EXPECT_NEAR(list->getScrolledPercentVertical(), stepPercent, 0.5);
    press(Key::Down);
    press(Key::Up);
    EXPECT_NEAR(help->getScrollPercent(), stepPercent, 1e-3);
    // Far more presses than the text needs. The bound lets the percentage pass 100 by one step at
    // most, so it cannot keep growing with further presses.
    for (int i = 0; i < 20; ++i) press(Key::Down);
    EXPECT_LE(help->getScrollPercent(), 100.0f + stepPercent);
}

// --- Goods detail -------------------------------------------------------------------------

TEST_F(PopupsTest, GoodsDetailByCategory) {
    // An empty shownText means that the label must be visible but its text is not compared.
    struct Case {
        int category;
        const char* animation;
        const char* shownLabel;
        std::string shownText;
    };
    const Case cases[] = {{2, "girl", "value", "40"},
                          {3, "sponsor", "value", "20"},
                          {4, "fragment", "strRank", text(1450)},
                          {5, "suit", "preRank", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        clubsim::structs::Goods item = goods(5, c.category, 20, "line one|line two|line three");
        item.__set_Rank(3);
        // The popup takes its item from the store, so the item has to be set before the popup is
        // opened.
        store().setCurGoods(item);
        auto* popup = open<tq::MenuGoodsDetail>();
        EXPECT_EQ(engine::Timeline::findOn(popup->getRootNode())->getAnimationName(), c.animation);
        EXPECT_TRUE(shown(c.shownLabel, popup));
        if (!c.shownText.empty()) EXPECT_EQ(textOf(c.shownLabel, popup), c.shownText);
        EXPECT_EQ(textOf("desc1", popup), "line one");
        EXPECT_EQ(textOf("desc2", popup), "line two");
        EXPECT_EQ(textOf("btnchushou", popup), "Sell");
        press(Key::Back);
    }
    // A brief without a bar has no second part, so the second description line must be hidden.
    store().setCurGoods(goods(6, 2, 20, "only one line"));
    auto* popup = open<tq::MenuGoodsDetail>();
    EXPECT_FALSE(shown("desc2", popup));
}

TEST_F(PopupsTest, SponsorItemFromTheBagSellsEverySponsorItem) {
    // The storage as a stand-in, which records the sale the popup asks of it.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuStorage);
    auto& bag = store().getBag();
    // Three items of category 3 worth 10, 20 and 30 make the 60 coins asked about below. The item
    // of category 2 is worth 1000, so counting it by mistake would be plain to see.
    bag[1] = goods(11, 3, 10);
    bag[2] = goods(12, 3, 20);
    bag[3] = goods(13, 3, 30);
    bag[4] = goods(14, 2, 1000);
    store().setCurGoods(bag[2]);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuStorage));
    frame();
    auto* storage = static_cast<tq::StandInScreen*>(top());
    // With the storage as parent an item of category 3 offers "Sell all"; the next test sets no
    // parent and expects plain "Sell".
    auto* popup = open<tq::MenuGoodsDetail>([&](tq::MenuGoodsDetail* p) { p->setParentScene(storage); });
    EXPECT_EQ(textOf("btnchushou", popup), "Sell all");
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), text(241));
    EXPECT_EQ(textOf("msg", top()), "Selling the cards earns you 60 coins!");
    press({Key::Right, Key::Enter});  // the question starts on Back: Right onto OK, then OK
    frame();
    EXPECT_EQ(top(), storage);
    // The call names just the item on show, 12, although the sum in the question covers all three.
    EXPECT_EQ(storage->calls(), std::vector<std::string>{"chushougoods 12"});
}

TEST_F(PopupsTest, GoodsDetailOutsideTheBagSellsNothingAndBackKeepsThePopup) {
    store().setCurGoods(goods(21, 3, 15));
    // An opener outside the bag: the VIP screen's stand-in.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuVIP);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuVIP));
    frame();
    auto* opener = static_cast<tq::StandInScreen*>(top());
    auto* popup = open<tq::MenuGoodsDetail>();
    EXPECT_EQ(textOf("btnchushou", popup), "Sell");
    press(Key::Enter);
    EXPECT_EQ(textOf("msg", top()), text(431) + "You get 15 coins!");
    // Back on the question closes the question alone, so the popup is on top again and can ask a
    // second time.
    press(Key::Back);
    EXPECT_EQ(top(), popup);
    press(Key::Enter);
    press({Key::Right, Key::Enter});
    frame();
    // Agreeing to the sale closes the question and the popup together.
    EXPECT_EQ(top(), opener);
    // No parent was set on the popup, yet the screen beneath it is told which item was sold.
    EXPECT_EQ(opener->calls(), std::vector<std::string>{"chushougoods 21"});
}

// --- Reward popup -------------------------------------------------------------------------

class RewardPopupTest : public PopupsTest {
protected:
    // The rewards go into a static list that the popup reads, so they are set before it opens; the
    // multiplier is set on the popup itself.
    tq::MenuFragResult* openRewards(const clubsim::structs::structRewards& rewards, int baoji = 0) {
        tq::MenuFragResult::setRewards(rewards);
        return open<tq::MenuFragResult>([baoji](tq::MenuFragResult* p) { p->setBaoji(baoji); });
    }
    // The name of the running animation tells how many cards are dealt and whether it is the first
    // page ("card5") or a later one ("refreshcard3").
    std::string dealing(tq::MenuFragResult* popup) {
        return engine::Timeline::findOn(popup->getRootNode())->getAnimationName();
    }
    // Reads the static list directly, so the order of entries can be checked without opening a
    // popup.
    static std::vector<int> kinds() {
        std::vector<int> out;
        for (const auto& e : tq::MenuFragResult::s_rewards) out.push_back(e.kind);
        return out;
    }
};

TEST_F(RewardPopupTest, EntriesInTheirOrder) {
    // The fields are filled in another order than the one expected, so the result shows the order
    // setRewards imposes.
    clubsim::structs::structRewards r;
    r.__set_Exp(30);
    r.__set_VIP(2);
    r.__set_Joker(1);
    r.__set_Stimulant(2);
    r.__set_SkillDrug(3);
    r.__set_Crystal(4);
    r.__set_SkillLocker(5);
    r.__set_LiQuan(6);
    r.__set_BallSoul(7);
    r.__set_Energy(8);
    r.__set_HardMoney(9);
    r.__set_SoftMoney(10);
    r.__set_Jifen(99);
    clubsim::structs::Player p;
    // Key 20 is put in before key 5, but the map is sorted by key, so the entries at 11 and 12
    // carry 5 and then 20.
    r.Players[20] = p;
    r.Players[5] = p;
    r.Goods = {goods(1, 7, 0), goods(2, 4, 0)};
    tq::MenuFragResult::setRewards(r);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 1, 2, 3, 10, 5, 7, 6, 4, 9, 12, 13, 13, 8, 11, 14}));
    EXPECT_EQ(tq::MenuFragResult::s_rewards[11].value, 5);
    EXPECT_EQ(tq::MenuFragResult::s_rewards[12].value, 20);

    // Fields left unset and a negative amount add no entry. The second call also replaces the list
    // of the first instead of adding to it.
    clubsim::structs::structRewards some;
    some.__set_HardMoney(50);
    some.__set_Energy(static_cast<int16_t>(-3));
    tq::MenuFragResult::setRewards(some);
    EXPECT_EQ(kinds(), std::vector<int>{1});
}

TEST_F(RewardPopupTest, PagesDealFiveAtATime) {
    clubsim::structs::structRewards r;
    r.__set_SoftMoney(100);
    r.__set_HardMoney(50);
    r.__set_Crystal(5);
    clubsim::structs::Player p;
    // Three amounts, four players and one goods item make eight entries: five on the first page
    // and three on the second.
    for (int key : {1, 2, 3, 4}) r.Players[key] = p;
    r.Goods = {goods(9, 2, 0)};
    auto* popup = openRewards(r);
    EXPECT_EQ(popup->getPageCount(), 2);
    EXPECT_TRUE(shown("btnNext", popup));
    EXPECT_EQ(textOf("page", popup), "1/2");
    EXPECT_EQ(dealing(popup), "card5");
    EXPECT_FALSE(popup->isCardsAnimDone());
    EXPECT_EQ(textOf("num", find("cp0", popup)), "x100");
    EXPECT_EQ(textOf("name", find("cp0", popup)), text(16));
    EXPECT_EQ(textOf("num", find("cp2", popup)), "x5");
    EXPECT_NE(find("cp3", popup)->getChildren().front()->getChildByTag(255), nullptr);

    // Back does nothing while the cards are dealt.
    press(Key::Back);
    EXPECT_EQ(top(), popup);
    // Two seconds outlast the dealing; from then on Back is heeded.
    wait(2.0);
    EXPECT_TRUE(popup->isCardsAnimDone());

    // On the first page the previous button does nothing. A page change would have started a
    // "refreshcard" animation.
    ASSERT_TRUE(tap(find("btnPrev", popup)));
    EXPECT_EQ(dealing(popup), "card5");
    ASSERT_TRUE(tap(find("btnNext", popup)));
    EXPECT_EQ(textOf("page", popup), "2/2");
    EXPECT_EQ(dealing(popup), "refreshcard3");
    // The second page fills the slots cp0 to cp2, so cards of the first page must be gone from
    // cp3.
    EXPECT_EQ(find("cp3", popup)->getChildrenCount(), 0u);
    EXPECT_EQ(find("cp2", popup)->getChildrenCount(), 1u);
    // On the last page the next button does nothing. The page counts from 0 in the code, so 1 here
    // is the "2/2" on the label.
    ASSERT_TRUE(tap(find("btnNext", popup)));
    EXPECT_EQ(popup->getCurrentPage(), 1);
    EXPECT_EQ(dealing(popup), "refreshcard3");
    wait(2.0);
    press(Key::Back);
    EXPECT_EQ(top(), base());
}

TEST_F(RewardPopupTest, OnePageHasNoPagingAndTheMultiplierShowsAboveOne) {
    clubsim::structs::structRewards r;
    // A single entry gives one page, dealt as "card1", and a multiplier of 1 is not worth showing.
    r.__set_HardMoney(50);
    auto* popup = openRewards(r, 1);
    EXPECT_FALSE(shown("btnNext", popup));
    EXPECT_FALSE(shown("btnPrev", popup));
    EXPECT_FALSE(shown("page", popup));
    EXPECT_FALSE(shown("baoji", popup));
    EXPECT_EQ(dealing(popup), "card1");
    EXPECT_EQ(focusName(), "btnOk");
    // Back is ignored during the dealing, so without this wait the popup would stay open.
    wait(2.0);
    press(Key::Back);
    auto* critical = openRewards(r, 2);
    EXPECT_TRUE(shown("baoji", critical));
    EXPECT_EQ(textOf("baoji", critical), tq::textWith(1549, 2));
}

TEST_F(RewardPopupTest, EmptyBundleClosesAtOnce) {
    auto* popup = openRewards(clubsim::structs::structRewards());
    // With no entries there is nothing to deal, so the popup counts as finished from the start and
    // the centre key closes it without a wait.
    EXPECT_TRUE(popup->isCardsAnimDone());
    EXPECT_FALSE(shown("btnNext", popup));
    press(Key::Enter);
    EXPECT_EQ(top(), base());
}

TEST_F(RewardPopupTest, GoodsOfCategorySevenIsARowAndOthersACard) {
    clubsim::structs::structRewards r;
    clubsim::structs::Goods coupon = goods(3, 7, 0);
    // The amount on the row comes from the quantity, so 4 must appear as "x4".
    coupon.__set_Quantity(4);
    r.Goods = {coupon, goods(4, 2, 0)};
    auto* popup = openRewards(r);
    engine::Node* row = find("cp0", popup);
    EXPECT_EQ(textOf("num", row), "x4");
    EXPECT_EQ(textOf("name", row), "goods 3");
    EXPECT_FALSE(shown("icon", row));
    // Goods of another category are built from the card layout written in SetUp, whose root node
    // is named "cardGoods".
    EXPECT_NE(find("cardGoods", find("cp1", popup)), nullptr);
    wait(2.0);
    press(Key::Back);
}

TEST_F(RewardPopupTest, PendingLevelUpOpensTheLevelUpPopupOnTheFirstClose) {
    clubsim::structs::structRewards r;
    r.__set_Exp(500);
    clubsim::structs::Userbase raised = user();
    raised.Level = 5;
    // The list is set by hand here because openRewards has no room for the save call that the
    // popup needs as it opens.
    tq::MenuFragResult::setRewards(r);
    auto* popup = open<tq::MenuFragResult>([&](tq::MenuFragResult* made) { made->save(true, raised, 4); });
    wait(2.0);
    // The first close swaps the user records and, since level 5 is above the old level 4, opens
    // the level-up popup instead of leaving.
    press(Key::Back);
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuLevelUp*>(top()), nullptr);
    EXPECT_EQ(user().Level, 5);
    // The record replaced by the raised one becomes the old record, and the fixture's user has
    // level 10. The old level passed to save is thus kept apart from the one in the record.
    EXPECT_EQ(store().getOldUserbase().Level, 10);
    // Closing the level-up popup uncovers the same reward popup, and it takes one more Back to
    // leave that.
    press(Key::Back);
    EXPECT_EQ(top(), popup);
    press(Key::Back);
    EXPECT_EQ(top(), base());

    // Not above the old level: only the records swap; the next close pops.
    tq::MenuFragResult::setRewards(r);
    raised.Level = 4;
    auto* again = open<tq::MenuFragResult>([&](tq::MenuFragResult* made) { made->save(true, raised, 4); });
    wait(2.0);
    press(Key::Back);
    EXPECT_EQ(top(), again);
    EXPECT_EQ(user().Level, 4);
    press(Key::Back);
    EXPECT_EQ(top(), base());
}

// --- Level-up popup -----------------------------------------------------------------------

class LevelUpTest : public PopupsTest {
protected:
    // Puts the records from before and after the rise into the store and then opens the popup,
    // which draws its figures from them. The records are equal apart from level, energy, maximum
    // and bag size, so a test sees just the changes it asked for.
    tq::MenuLevelUp* levelUp(int oldLevel, int newLevel, int oldEnergy, int oldMax, int newEnergy, int newMax,
                             int bagGain = 0) {
        clubsim::structs::Userbase before = user();
        before.Level = static_cast<int16_t>(oldLevel);
        before.Energy = oldEnergy;
        before.EnergyMax = oldMax;
        before.Name = "Old Name";
        clubsim::structs::Userbase after = before;
        after.Level = static_cast<int16_t>(newLevel);
        after.Energy = newEnergy;
        after.EnergyMax = newMax;
        after.BagSize = static_cast<int16_t>(before.BagSize + bagGain);
        store().setOldUserbase(before);
        store().getUserbase() = after;
        auto& limits = store().getGlobalVals();
        // The limits rise in steps of five, so a test can choose levels that cross none, one or
        // several of them.
        limits.TrainroomLevelLimit = 5;
        limits.PvpLevelLimit = 10;
        limits.ChampionshipLevelLimit = 15;
        limits.GuildLevelLimit = 20;
        limits.ReputationLevelLimit = 25;
        return open<tq::MenuLevelUp>();
    }
    float bar() { return static_cast<engine::ui::LoadingBar*>(find("engBar", top()))->getPercent(); }
};

TEST_F(LevelUpTest, FirstModeBetweenTheLevelsIsAnnounced) {
    struct Case {
        int from;
        int to;
        int textId;  // 0: none
    };
    // A mode is announced when its limit lies above the old level and not above the new one. From
    // 4 to 12 both 5 and 10 are crossed and the lower one wins; from 10 to 14 the limit 10 was
    // already reached, so nothing is announced.
    const Case cases[] = {{9, 10, 282}, {4, 12, 281}, {10, 14, 0}, {24, 25, 285}, {5, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto* popup = levelUp(c.from, c.to, 50, 60, 50, 60);
        EXPECT_EQ(textOf("level", popup), std::to_string(c.to));
        EXPECT_EQ(textOf("name", popup), "Old Name");
        EXPECT_EQ(shown("nodeUnlock", popup), c.textId != 0);
        if (c.textId) EXPECT_EQ(textOf("unlock", popup), text(c.textId));
        press(Key::Back);
    }
}

TEST_F(LevelUpTest, TheFocusStandsOnItsOkAndTheCentreKeyClosesIt) {
    levelUp(3, 4, 50, 60, 50, 60);
    // Gives the popup a frame before the focus and the pointer are checked.
    frame();
    EXPECT_EQ(focusName(), "fanhui");
    EXPECT_TRUE(pointerWhollySeen());
    press(Key::Enter);
    EXPECT_EQ(top(), base());
}

// With no gain the whole bag node is hidden, rather than showing "+0".
TEST_F(LevelUpTest, BagLineShowsOnlyAGain) {
    auto* same = levelUp(3, 4, 50, 60, 50, 60, 0);
    EXPECT_FALSE(shown("Node_14", same));
    press(Key::Back);
    auto* more = levelUp(3, 4, 50, 60, 50, 60, 20);
    EXPECT_TRUE(shown("Node_14", more));
    EXPECT_EQ(textOf("bagSize", more), "+20");
    // The timeline is looked up on the popup itself here, not on its root node as for the goods
    // detail.
    EXPECT_EQ(engine::Timeline::findOn(more)->getAnimationName(), "bagSizeInc");
}

TEST_F(LevelUpTest, EnergyCountsUpBetweenOneAndOneAndAHalfSeconds) {
    // Energy rises from 30 to 60 and the maximum from 60 to 70, so the gain shown is 30.
    auto* popup = levelUp(3, 4, 30, 60, 60, 70);
    EXPECT_TRUE(shown("energyInc", popup));
    EXPECT_EQ(textOf("energyInc", popup), "+30");
    wait(0.9);
    // Before the count starts the old energy already stands over the new maximum, and the bar
    // agrees: 30 of 70 is about 42.9 percent.
    EXPECT_EQ(textOf("energy", popup), "30/70");
    EXPECT_NEAR(bar(), 30 * 100.0f / 70, 0.01f);
    // Brings the total to 1.25 s, inside the count. The exact figure depends on the frames, so the
    // test just rules out both end values.
    wait(0.35);
    const std::string midway = textOf("energy", popup);
    EXPECT_NE(midway, "30/70");
    EXPECT_NE(midway, "60/70");
    // At 1.75 s the count is over and must have landed exactly on the new energy.
    wait(0.5);
    EXPECT_EQ(textOf("energy", popup), "60/70");
    EXPECT_NEAR(bar(), 60 * 100.0f / 70, 0.01f);
}

TEST_F(LevelUpTest, UnchangedEnergyShowsTheNewFigures) {
    // The energy stays at 50 while the maximum grows, so no gain is shown and the bar stands at 50
    // * 100 / 65, about 76.92, from the start.
    auto* popup = levelUp(3, 4, 50, 60, 50, 65);
    EXPECT_FALSE(shown("energyInc", popup));
    EXPECT_EQ(textOf("energy", popup), "50/65");
    EXPECT_NEAR(bar(), 76.92f, 0.01f);
    press(Key::Back);
    // A maximum of 0 from the server shows an empty bar.
    auto* zero = levelUp(3, 4, 50, 0, 50, 0);
    // The text still prints the figures as they are; only the bar has to avoid dividing by the
    // zero maximum.
    EXPECT_EQ(textOf("energy", zero), "50/0");
    EXPECT_FLOAT_EQ(bar(), 0.0f);
}

}  // namespace
