// The settlement screen: the result animation and the tinted lines by mode and outcome (won on
// the regular score only), the friendly match's energy strip without its icons, the experience
// counter crossing a level with one level-up popup, the stars, the item boxes in their order and
// width, the counters' second, and its two buttons.
#include <gtest/gtest.h>

#include "calcMatch_types.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/ScnAccount.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "tests/match/MatchScreens.h"
#include "ui/MenuLevelUp.h"

namespace matchtest {
namespace {

namespace cm = clubsim::transport::calcMatch;
using tq::ScnAccount;

// Drives the settlement screen with chosen pairs of user states and match results, then reads back
// its labels, bars, boxes and counters. Tests edit the members before and after, and may put
// further values into the store; settle or settleUnstepped then copies the pair into the store and
// builds the screen from it. Changes must be made before that call, because the gains are worked
// out while the screen sets up. Tests that settle more than once pop the old screen and run a
// frame in between.
class SettlementTest : public MatchScreenTest {
protected:
    void SetUp() override {
        MatchScreenTest::SetUp();
        before = user();
        before.__set_Level(5);
        before.__set_Exp(150);
        after = before;
        // The index is the level and the value its need: level 5 takes 200 experience, level 6
        // takes 400.
        store().getGlobalVals().UserLevelExp = {0, 50, 80, 100, 150, 200, 400, 800};
    }
    // Returns with the screen already running, so its counters have begun to move. Tests that need
    // the starting values use settleUnstepped.
    ScnAccount* settle(MatchMode::type mode, const clubsim::structs::GameResult& result) {
        ScnAccount* screen = settleUnstepped(mode, result);
        if (screen) untilRunning(screen);
        return screen;
    }
    // Made and pushed, no frame run yet.
    ScnAccount* settleUnstepped(MatchMode::type mode, const clubsim::structs::GameResult& result) {
        // The store is filled before the screen is made: getExp and the level label are already
        // right before the first frame.
        store().setCurGameMode(mode);
        store().setGameResult(result);
        store().setOldUserbase(before);
        store().setUserbase(after);
        auto* screen = new ScnAccount();
        // The order is fixed, and onInit is not called when setInitParams fails.
        if (!screen->setInitParams() || !screen->onInit()) {
            // Until autorelease is called the object belongs to this method, so a failed setup
            // deletes it directly; after autorelease that would free it twice.
            delete static_cast<engine::Ref*>(screen);
            ADD_FAILURE() << "the settlement did not set up";
            return nullptr;
        }
        screen->autorelease();
        QuorvelLib::Director::pushScene(screen);
        return screen;
    }
    // Gives an empty string when the root has no timeline, so a comparison with an expected name
    // fails instead of crashing.
    std::string animation() const {
        engine::Timeline* timeline = engine::Timeline::findOn(find("accountRoot"));
        return timeline ? timeline->getAnimationName() : std::string();
    }
    // Tinted means exactly opaque green, (0, 255, 0, 255). A missing label, or a node that is not
    // a Text, counts as not tinted.
    bool tinted(const char* name) const {
        auto* label = dynamic_cast<engine::ui::Text*>(find(name));
        if (!label) return false;
        const engine::Color4B color = label->getTextColor();
        return color.r == 0 && color.g == 255 && color.b == 0 && color.a == 255;
    }
    // The result -1 lies outside the bar's 0 to 100, so a missing bar cannot match an expected
    // value. Pass the screen as root while it is not yet running.
    float expBar(engine::Node* root = nullptr) const {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("expBar", root));
        return bar ? bar->getPercent() : -1;
    }
    engine::ui::ScrollView* bonusList() const {
        return dynamic_cast<engine::ui::ScrollView*>(find("bonusList"));
    }

    // The user as stored before the match and after it; the screen shows differences between the
    // two. SetUp makes them equal, so a test sees only the gains it sets itself.
    clubsim::structs::Userbase before;
    clubsim::structs::Userbase after;
};

// The penalties are kept apart from the regular score: withPenalties(1, 1, 4, 3) is a draw in
// regular play that was won 4 to 3 on penalties.
clubsim::structs::GameResult withPenalties(int s0, int s1, int p0, int p1) {
    clubsim::structs::GameResult result = scoreOf(s0, s1);
    result.__set_PenaltyScore0(short(p0));
    result.__set_PenaltyScore1(short(p1));
    return result;
}

// Only a higher regular score counts as won. A 1:1 won on penalties still takes the lost form, and
// a 2:1 with lost penalties keeps the won one. Normal and grade matches use "PvE" even when lost,
// without tint.
TEST_F(SettlementTest, TheModeChoosesTheAnimationAndALostMatchTintsItsLines) {
    const struct {
        const char* what;
        MatchMode::type mode;
        clubsim::structs::GameResult result;
        const char* animation;
        std::vector<const char*> tintedLabels;
    } cases[] = {
        {"camp won", MatchMode::MODE_CAMP, scoreOf(2, 1), "camp", {}},
        {"camp lost", MatchMode::MODE_CAMP, scoreOf(0, 1), "camp_lose", {"diamond", "score"}},
        {"ladder won", MatchMode::MODE_REPUTATION, scoreOf(3, 0), "ladder", {}},
        {"ladder lost", MatchMode::MODE_REPUTATION, scoreOf(1, 2), "ladder_lose", {"diamond", "reputation"}},
        {"pvp drawn", MatchMode::MODE_PVP, scoreOf(1, 1), "PvP_lose", {"diamond", "fans"}},
        {"pvp drawn, won on pens",
         MatchMode::MODE_PVP,
         withPenalties(1, 1, 4, 3),
         "PvP_lose",
         {"diamond", "fans"}},
        {"pvp won, lost on pens", MatchMode::MODE_PVP, withPenalties(2, 1, 0, 5), "PvP", {}},
        {"revenge won", MatchMode::MODE_PVP_REVENGE, scoreOf(2, 0), "PvP", {}},
        {"friendly lost", MatchMode::MODE_FRIENDLY, scoreOf(0, 3), "PvP_lose", {"diamond", "fans"}},
        {"friendly drawn, won on pens",
         MatchMode::MODE_FRIENDLY,
         withPenalties(2, 2, 5, 4),
         "PvP_lose",
         {"diamond", "fans"}},
        {"camp drawn, won on pens",
         MatchMode::MODE_CAMP,
         withPenalties(0, 0, 3, 2),
         "camp_lose",
         {"diamond", "score"}},
        {"story lost", MatchMode::MODE_NORMAL, scoreOf(0, 2), "PvE", {}},
        {"grade league", MatchMode::MODE_GRADE, scoreOf(0, 2), "PvE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScnAccount* screen = settle(c.mode, c.result);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(animation(), c.animation);
        // All six labels are checked in each case, so a tint on a line that should stay plain
        // fails as well as a missing one.
        for (const char* label : {"diamond", "score", "reputation", "fans", "coin", "exp"}) {
            // The names are compared as strings, because comparing two const char* would compare
            // addresses.
            const bool expected = std::find_if(c.tintedLabels.begin(), c.tintedLabels.end(),
                                               [label](const char* t) { return std::string(t) == label; }) !=
                                  c.tintedLabels.end();
            EXPECT_EQ(tinted(label), expected) << label;
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(SettlementTest, EachModeShowsItsOwnLine) {
    after.__set_Reputation(before.Reputation + 25);
    after.__set_SoftMoney(before.SoftMoney + 300);
    store().setGotCampScore(40);
    // The fans line comes from this entry, not from a difference between the two user states.
    store().getWinLoseInfo()[cm::MeOp::ME][cm::FansMoney::FANS] = 12;

    settle(MatchMode::MODE_CAMP, scoreOf(1, 0));
    EXPECT_EQ(textOf("score"), "40");
    QuorvelLib::Director::popScene();
    frame();

    settle(MatchMode::MODE_REPUTATION, scoreOf(1, 0));
    EXPECT_EQ(textOf("reputation"), "25");
    QuorvelLib::Director::popScene();
    frame();

    ScnAccount* pvp = settle(MatchMode::MODE_PVP, scoreOf(1, 0));
    EXPECT_EQ(textOf("fans"), "12");
    // The score text is filled in a PvP match too; the mode does not decide whether this label
    // gets its value.
    EXPECT_EQ(textOf("score"), "40");
    // The full gain of 300 is known at once, while the label counts up to it. The wait of 1.1 s
    // outlasts the one-second count.
    EXPECT_EQ(pvp->getCoin(), 300);
    wait(1.1);
    EXPECT_EQ(textOf("coin"), "300");
    QuorvelLib::Director::popScene();
    frame();

    // No entry for the user's fans: 0.
    store().getWinLoseInfo().clear();
    settle(MatchMode::MODE_PVP_REVENGE, scoreOf(1, 0));
    EXPECT_EQ(textOf("fans"), "0");
}

TEST_F(SettlementTest, AFriendlyMatchShowsItsEnergyAndStarsWithoutIcons) {
    store().setEnergyGot(5);
    store().setCurStageStars(2);
    // These gains are set to show that a friendly match ignores them: the diamond line stays
    // hidden and the crystals get no box.
    after.__set_HardMoney(before.HardMoney + 10);
    after.__set_Crystal(before.Crystal + 3);
    ScnAccount* screen = settle(MatchMode::MODE_FRIENDLY, scoreOf(2, 0));
    ASSERT_NE(screen, nullptr);
    const char* hidden[] = {"iconScore", "iconDiamond", "iconCion", "iconFans",
                            "score",     "diamond",     "coin",     "fans"};
    for (const char* name : hidden) EXPECT_FALSE(find(name)->isVisible()) << name;
    engine::ui::ScrollView* list = bonusList();
    ASSERT_NE(list, nullptr);
    // The energy entry only: no item boxes for the crystals.
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
    // The energy is written as a bare number, unlike item gains, which carry an "x" before the
    // amount.
    EXPECT_EQ(textOf("num", list->getInnerContainer()->getChildren().front()), "5");
    EXPECT_TRUE(shown("star1"));
    EXPECT_TRUE(shown("star2"));
    EXPECT_FALSE(shown("star3"));
    // Every frame hides them again.
    find("iconCion")->setVisible(true);
    frame();
    EXPECT_FALSE(find("iconCion")->isVisible());
    // A friendly match has no experience counter, so callers of getExpCounterNode must expect
    // null.
    EXPECT_EQ(screen->getExpCounterNode(), nullptr);
}

TEST_F(SettlementTest, ExperienceCrossingALevelShowsOneLevelUpPopupAndTheBarGoesOn) {
    // Level 5 with 150 of 200; the match ends at level 6 with 30 of 400: 80 gained.
    after.__set_Level(6);
    after.__set_Exp(30);
    ScnAccount* screen = settleUnstepped(MatchMode::MODE_NORMAL, scoreOf(2, 0));
    ASSERT_NE(screen, nullptr);
    // 200 - 150 = 50 to fill level 5, plus the 30 held in level 6, makes 80.
    EXPECT_EQ(screen->getExp(), 80);
    EXPECT_EQ(screen->getNextLevelExp(), 200);
    EXPECT_EQ(textOf("lv", screen), "5");
    // The counter starts from 1: the first frame shows (1 + 150) * 100 / 200.
    EXPECT_EQ(screen->getExpCounterNode()->getScaleX(), 1.0f);
    // Called by hand with no time passed, the update writes the labels from the counter's present
    // value. The counter is a node whose x scale holds the number counted so far.
    screen->onUpdate(0);
    EXPECT_EQ(textOf("exp", screen), "1");
    // 151 * 100 / 200 is 75.5, and the bar takes the whole part. The 7 at the end of this test
    // comes from 7.5 in the same way.
    EXPECT_EQ(expBar(screen), 75.0f);
    untilRunning(screen);

    // 50 counted fill the level: about 0.62 s in.
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuLevelUp*>(top()) != nullptr; }, 40));
    EXPECT_GT(screen->getExpCounterNode()->getScaleX(), 49.0f);
    EXPECT_EQ(screen->getLevelUpsShown(), 1);
    EXPECT_EQ(textOf("lv", screen), "6");
    EXPECT_EQ(screen->getNextLevelExp(), 400);
    // The 50 spent on level 5 are remembered and the starting experience drops to 0, so the bar of
    // level 6 counts only what comes after them.
    EXPECT_EQ(screen->getUsedExp(), 50);
    EXPECT_EQ(screen->getCurrentExp(), 0);
    EXPECT_EQ(textOf("level"), "6");

    press(Key::Back);
    // The popup needs some frames to go, so the test steps until the settlement runs again before
    // it lets the count finish.
    ASSERT_TRUE(stepUntil([&] { return running() == screen; }, 30));
    wait(1.0);
    EXPECT_EQ(textOf("exp"), "80");
    EXPECT_EQ(expBar(), 7.0f);  // (80 - 50) * 100 / 400
    EXPECT_EQ(screen->getLevelUpsShown(), 1);
}

// Checks both sides of the limit: 150 + 50 = 200 meets the need and completes the level, while 150
// + 49 = 199 leaves it at 5.
TEST_F(SettlementTest, ExperienceEndingOnTheLevelsNeedCompletesItOnceAndOneShortDoesNot) {
    // Level 5 with 150 of 200 before.
    const struct {
        const char* what;
        int levelAfter, expAfter;
        int gained, popups;
        const char* level;
    } cases[] = {
        {"exactly the need", 6, 0, 50, 1, "6"},
        {"one short", 5, 199, 49, 0, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        after.__set_Level(int16_t(c.levelAfter));
        after.__set_Exp(c.expAfter);
        ScnAccount* screen = settle(MatchMode::MODE_NORMAL, scoreOf(1, 0));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getExp(), c.gained);
        wait(1.1);
        if (c.popups > 0) {
            ASSERT_NE(dynamic_cast<tq::MenuLevelUp*>(top()), nullptr);
            press(Key::Back);
            ASSERT_TRUE(stepUntil([&] { return running() == screen; }, 30));
            wait(0.5);
        }
        // With the settlement on top again after the extra wait, no second popup has followed the
        // first.
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(screen->getLevelUpsShown(), c.popups);
        EXPECT_EQ(textOf("lv"), c.level);
        EXPECT_EQ(textOf("exp"), std::to_string(c.gained));
        QuorvelLib::Director::popScene();
        frame();
    }
}

// The stars fill from the first: a count of 2 shows star1 and star2 and leaves star3 hidden.
TEST_F(SettlementTest, TheStageStarsShowOneStarPerStar) {
    const struct {
        int stars;
        bool star1, star2, star3;
    } cases[] = {
        {0, false, false, false},
        {1, true, false, false},
        {2, true, true, false},
        {3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        store().setCurStageStars(c.stars);
        ASSERT_NE(settle(MatchMode::MODE_NORMAL, scoreOf(1, 0)), nullptr);
        EXPECT_EQ(shown("star1"), c.star1);
        EXPECT_EQ(shown("star2"), c.star2);
        EXPECT_EQ(shown("star3"), c.star3);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(SettlementTest, PastLevelNinetyNineOrWithoutARequirementNoLevelIsCompleted) {
    // Above level 99 the bar may pass 100 % and no popup shows.
    before.__set_Level(100);
    before.__set_Exp(0);
    after = before;
    after.__set_Exp(600);
    // 101 entries reach index 100, so level 100 does have a need of 400. With 600 gained that need
    // is met, and it is the level itself that keeps the popup away.
    store().getGlobalVals().UserLevelExp.assign(101, 400);
    ScnAccount* high = settle(MatchMode::MODE_NORMAL, scoreOf(1, 0));
    wait(1.1);
    EXPECT_EQ(high->getLevelUpsShown(), 0);
    EXPECT_EQ(expBar(), 100.0f);  // 150 % asked, the bar holds at its end
    QuorvelLib::Director::popScene();
    frame();

    // A level the table does not cover, and one whose requirement is 0: an empty bar, no popup.
    for (std::vector<int32_t> table :
         {std::vector<int32_t>{0, 50}, std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0}}) {
        before.__set_Level(5);
        before.__set_Exp(10);
        after = before;
        after.__set_Exp(40);
        // The first table ends before index 5, and the second holds 0 there. Neither gives a need
        // to divide by, so the bar stays at 0 while the 40 - 10 = 30 gained are still counted.
        store().getGlobalVals().UserLevelExp = table;
        ScnAccount* uncovered = settle(MatchMode::MODE_NORMAL, scoreOf(1, 0));
        wait(1.1);
        EXPECT_EQ(uncovered->getLevelUpsShown(), 0);
        EXPECT_EQ(top(), uncovered);
        EXPECT_EQ(expBar(), 0.0f);
        EXPECT_EQ(textOf("exp"), "30");
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(SettlementTest, ItemGainsAndWonGoodsStandInBoxesOfTheirOwnInOrder) {
    // The gains are set in the reverse of the order in which the boxes must appear, and each has
    // its own amount, so a swapped pair shows up.
    after.__set_Stimulant(before.Stimulant + 1);
    after.__set_SkillLocker(before.SkillLocker + 2);
    after.__set_SkillDrug(before.SkillDrug + 3);
    after.__set_BallSoul(before.BallSoul + 4);
    after.__set_Crystal(before.Crystal + 5);
    clubsim::structs::Goods boots;
    boots.__set_Id(7);
    boots.__set_Name("Boots");
    boots.__set_Profile("goods_001.png");
    // The same goods twice must give two boxes and not one with a doubled amount, which makes 5 +
    // 2 = 7 boxes.
    store().getMatchGoods() = {boots, boots};
    settle(MatchMode::MODE_NORMAL, scoreOf(3, 0));

    engine::ui::ScrollView* list = bonusList();
    ASSERT_NE(list, nullptr);
    const auto& boxes = list->getInnerContainer()->getChildren();
    ASSERT_EQ(boxes.size(), 7u);
    // Each pair holds the text id of the item's name and the amount as written, in box order from
    // the left.
    const std::vector<std::pair<int, std::string>> gains = {
        {17, "x5"}, {23, "x4"}, {32, "x3"}, {19, "x2"}, {21, "x1"}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]->getPositionX(), ScnAccount::kBoxWidth * float(i)) << i;
        engine::Node* reward = find("reward", boxes[i]);
        ASSERT_NE(reward, nullptr);
        // The item gains come first and fill the reward node. The goods follow, leave that node
        // empty and use a wider holder.
        if (i < gains.size()) {
            EXPECT_EQ(textOf("name", reward), text(gains[i].first)) << i;
            EXPECT_EQ(textOf("num", reward), gains[i].second) << i;
            EXPECT_EQ(reward->getContentSize().width, 130.0f);
        } else {
            EXPECT_EQ(reward->getChildrenCount(), 0u);
            EXPECT_EQ(find("holder", boxes[i])->getContentSize().width, 258.0f);
        }
    }
    // No diamonds gained.
    EXPECT_FALSE(shown("nodeDiamond"));
    // Wider than the list's view: the boxes scroll.
    EXPECT_GT(list->getInnerContainerSize().width, list->getContentSize().width);
    // The scrolling width is exactly the boxes side by side, with no gap or margin.
    EXPECT_EQ(list->getInnerContainerSize().width, 7 * ScnAccount::kBoxWidth);
    EXPECT_EQ(list->getInnerContainerSize().height, 220.0f);
}

TEST_F(SettlementTest, LossesAddNoBoxAndOnlyGainedDiamondsShow) {
    // Both differences are negative here, -5 crystals and -1 diamond, and a loss must look the
    // same as no change.
    after.__set_Crystal(before.Crystal - 5);
    after.__set_HardMoney(before.HardMoney - 1);
    settle(MatchMode::MODE_NORMAL, scoreOf(1, 0));
    EXPECT_EQ(bonusList()->getInnerContainer()->getChildrenCount(), 0u);
    // Asked for 0 wide, the inner container keeps the view's width.
    EXPECT_EQ(bonusList()->getInnerContainerSize().width, bonusList()->getContentSize().width);
    EXPECT_FALSE(shown("nodeDiamond"));
    QuorvelLib::Director::popScene();
    frame();

    // The crystals are still 5 lower from the first half; only the diamonds are raised.
    after.__set_HardMoney(before.HardMoney + 20);
    settle(MatchMode::MODE_NORMAL, scoreOf(1, 0));
    EXPECT_TRUE(shown("nodeDiamond"));
    EXPECT_EQ(textOf("diamond"), "20");
}

TEST_F(SettlementTest, CountersRunFromOneToTheirTargetsInASecond) {
    // 100 of the level's 200 before, 161 after.
    before.__set_Exp(100);
    after = before;
    // 61 gained brings level 5 to 161 of 200, so no popup interrupts the counters.
    after.__set_Exp(161);
    // The user's soft money is the same before and after, so in this mode the 241 coins can only
    // come from this stored value. The PvP case above took its coins from the difference instead.
    store().setDeltaSoftMoney(241);
    ScnAccount* screen = settleUnstepped(MatchMode::MODE_HARD, scoreOf(1, 0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getExpCounterNode()->getScaleX(), 1.0f);
    EXPECT_EQ(screen->getCoinCounterNode()->getScaleX(), 1.0f);
    // The counters run from the frame the screen enters.
    frame();
    ASSERT_EQ(running(), screen);
    wait(0.5);
    // Halfway, the counters stand at 1 + 60 / 2 = 31 and 1 + 240 / 2 = 121. The tolerances allow
    // for about a twentieth of a second.
    EXPECT_NEAR(std::stoi(textOf("exp")), 31, 3);
    EXPECT_NEAR(std::stoi(textOf("coin")), 121, 10);
    wait(0.4);
    // After 0.9 s the counts are near 55 and 217, so a counter that runs too fast fails here. The
    // next wait passes the full second.
    EXPECT_LT(std::stoi(textOf("exp")), 61);
    EXPECT_LT(std::stoi(textOf("coin")), 241);
    wait(0.15);
    EXPECT_EQ(textOf("exp"), "61");
    EXPECT_EQ(textOf("coin"), "241");
    // Another second must not carry a counter beyond its target.
    wait(1.0);
    EXPECT_EQ(textOf("coin"), "241");
}

TEST_F(SettlementTest, WatchAgainReplaysAndNextLeadsBackWhileUpDownAndBackDoNothing) {
    ScnAccount* screen = settle(MatchMode::MODE_NORMAL, scoreOf(2, 1));
    ASSERT_NE(screen, nullptr);
    engine::Node* repeat = find("btnRepeat");
    engine::Node* next = find("btn_next");
    EXPECT_EQ(focusedControl(), repeat);
    // These keys neither close the screen nor move the focus; only Left and Right change between
    // the two buttons.
    press({Key::Up, Key::Down, Key::Back});
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(focusedControl(), repeat);
    press(Key::Right);
    EXPECT_EQ(focusedControl(), next);
    press(Key::Left);
    EXPECT_EQ(focusedControl(), repeat);

    // The length of the log is kept so that the check after Enter can tell that the replay came
    // without a transition.
    const size_t transitions = engine::Director::shared().getTransitionLog().size();
    press(Key::Enter);
    auto* replay = dynamic_cast<tq::ScnAmazingBattle*>(top());
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(store().getReplayMode());
    EXPECT_EQ(replay->getClub_0(), store().CurrentClub0);
    EXPECT_EQ(replay->getGameResult().Score0, 2);
    EXPECT_EQ(engine::Director::shared().getTransitionLog().size(), transitions);
    // The new scene is on top as soon as the key is handled, but it becomes the running one only
    // with the next frame.
    frame();
    EXPECT_EQ(running(), replay);
    EXPECT_EQ(stackNames().size(), 2u);
    // Replay mode lives in the store and would otherwise still be on for the second settlement
    // below.
    store().setReplayMode(false);

    QuorvelLib::Director::popScene();
    frame();
    settle(MatchMode::MODE_NORMAL, scoreOf(2, 1));
    press({Key::Right, Key::Enter});
    EXPECT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
    const std::vector<std::string> played = sounds();
    // One click for each Enter, on the repeat and the next button. Moving the focus and the
    // ignored keys do not play this sound.
    EXPECT_EQ(std::count(played.begin(), played.end(), "res/sounds/Menu_click.mp3"), 2);
}

}  // namespace
}  // namespace matchtest
