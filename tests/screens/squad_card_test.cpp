// The card detail, the condition and the skill screens, opened the way their openers open them
// (the detail with its open mode, the other two from the development mode menu): the buttons of
// each open mode, the sale checks in their order and the sale price, the lock toggled by the
// server, positions, condition steps, stimulant short and equal, the reset prices and the lock
// limit, closed and maximum slots, and the upgrade confirmation's rows, costs and effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formUp_types.h"
#include "framework/StringUtils.h"
#include "lockUnlockPlayer_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuPlayerState.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "screens/squad/MenuUpdateSkillConfirm.h"
#include "skillReset_types.h"
#include "skillUp_types.h"
#include "tests/screens/SquadFixture.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/LayoutFixtures.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/StandInScreen.h"
#include "ui/TextFormat.h"

namespace {

using testsupport::Key;
using tq::ScreenType;
namespace ts = clubsim::transport;
namespace cs = clubsim::structs;

// Builds a skill entry with a zero-based level: level 1 is drawn as "2" on the detail and level 8
// as "Lv.9" on the skill screen. The casts narrow to 16 bits for the id and 8 for the level, so
// keep the arguments within those ranges.
cs::Skill skill(int id, int level) {
    cs::Skill entry;
    entry.__set_Id(int16_t(id));
    entry.__set_Level(int8_t(level));
    return entry;
}

// Builds a card whose five skills fill the five slots of the skill screen. Slot 0 is passive skill
// 201, slots 1 and 2 are active skills 101 and 102, and the lead and legend skills take the last
// two. The passive and active skills go into both the Max list and the plain list, because an
// upgrade has to raise the two together.
cs::Player card(int id, int rank, int level) {
    cs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Card " + std::to_string(id));
    player.Rank = cs::RankDef::type(rank);
    player.__set_Level(int16_t(level));
    player.__set_AttackBase(50);
    player.__set_MaxPassiveSkills({skill(201, 1)});
    player.__set_PassiveSkills({skill(201, 1)});
    player.__set_MaxActiveSkills({skill(101, 0), skill(102, 3)});
    player.__set_ActiveSkills({skill(101, 0), skill(102, 3)});
    player.__set_MaxLeadSkills({skill(301, 0)});
    player.__set_MaxLegendSkills({skill(202, 0)});
    return player;
}

// Seeds the store with prices, slot ranks and skill tables before a screen is opened, so the
// numbers expected in the tests can be worked out from SetUp. The helpers then open a screen along
// its normal path and return it typed, or null if another screen came up. That is why the tests
// assert on the result first.
class CardScreensTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // High enough for the level gates of the condition and skill buttons, which the tests tap
        // in the mode menu.
        user().__set_Level(20);
        cs::structGlobalVals& config = store().getGlobalVals();
        // Slot number to the rank a card needs for it. A card of rank 1 has slots 0 and 1 open,
        // while rank 6 opens all five, which the lock tests depend on.
        config.SkillRankDic = {{0, 0}, {1, 0}, {2, 2}, {3, 4}, {4, 6}};
        // A reset costs 20 while the lockers cover the locks, and 20 x 3 = 60 with one lock left
        // uncovered. SkillLockerCost is the number of lockers one lock takes.
        config.SkillLockDef = {{"HardCostBase", 20}, {"HardCostRate", 3}, {"SkillLockerCost", 1}};
        // The row is the card's rank and the column its level less one, so a card of rank 2 and
        // level 5 sells for 34. The values differ from cell to cell, so a wrong index shows up as
        // a wrong price.
        config.CardPriceDef.CardPriceGrid = {
            {10, 11, 12, 13, 14}, {20, 21, 22, 23, 24}, {30, 31, 32, 33, 34}};
        // With these values a card at form -1 whose recovery has just begun pays 10 steps at the
        // first price, 1, which makes 10 stimulant.
        config.StimulantCostDef = {1, 2, 3, 4};
        config.MaxFormCount = 10;
        config.FormRecoverDuration = 3600;
        // Entry k is the price of going from level k to k + 1, so nine entries cover the ten
        // levels 0 to 9. The same item is pushed for passive skills and then overwritten with ten
        // times the price for the other three lists; push_back copies it, so the earlier entry
        // keeps its own numbers.
        for (int level = 0; level < 9; ++level) {
            cs::skillLevelCostItem item;
            item.__set_SoftMoney(100 * (level + 1));
            item.__set_SkillDrug(level + 1);
            config.SkillLevelCostDef.PassiveSkill.push_back(item);
            item.__set_SoftMoney(1000 * (level + 1));
            item.__set_SkillDrug(10 * (level + 1));
            config.SkillLevelCostDef.ActiveSkill.push_back(item);
            config.SkillLevelCostDef.LeadSkill.push_back(item);
            config.SkillLevelCostDef.LegendSkill.push_back(item);
        }
        auto& skills = store().getSkillSystem();
        // The lead skill 301 and the legend skill 202 are registered here as well, since those
        // slots take their names from the passive table too.
        addPassive(skills, 201, "Poacher", "Attack +$a%|Shots +$v", 2);
        addPassive(skills, 202, "Wall", "Defence $d and $a%", 1);
        addPassive(skills, 301, "Leader", "Team control", 3);
        cs::ActiveSkillInfo active;
        active.__set_ID(101);
        active.__set_Name("Through ball");
        // The bars split the description into the rows of the upgrade confirmation. Three rows
        // here mean that its row 2, counted from 0, is the range.
        active.__set_Description("Pass +$v|Success $p%|Range $c%");
        // Indexed by skill level: level 8 gives 12.5 and level 9 gives 20. One has a fraction and
        // the other does not, so both ways of printing a value come up in the upgrade test.
        active.__set_EffectValus({5, 6, 7, 8, 9, 10, 11, 12, 12.5, 20});
        active.__set_ProbabilityValues({20, 22, 24, 26, 28, 30, 32, 34, 36, 38});
        active.__set_Rank(1);
        skills.ActiveSkills[101] = active;
        // The object is reused after its copy went into the table, so 102 shares the description,
        // values and rank of 101 and differs in id and name.
        active.__set_ID(102);
        active.__set_Name("Volley");
        skills.ActiveSkills[102] = active;
    }

    // Registers one passive skill with ten values, one for each level from 0 to 9. The rank given
    // here is the skill's own grade, which selects its button image; it has nothing to do with the
    // rank a card needs to open a slot.
    static void addPassive(cs::SkillSystem& skills, int id, const char* name, const char* description,
                           int rank) {
        cs::PassiveSkillInfo info;
        info.__set_ID(int16_t(id));
        info.__set_Name(name);
        info.__set_Description(description);
        info.__set_EffectScript("a:1");
        info.__set_EffectValus({10, 15, 20, 25, 30, 35, 40, 45, 50, 55});
        info.__set_Rank(int16_t(rank));
        skills.PassiveSkills[int16_t(id)] = info;
    }

    // Replaces the whole club with these cards, keyed by PlayerId, so a repeated id keeps the last
    // card. No formation is set up; tests that need a line-up use the squad fixture instead.
    void setTeam(const std::vector<cs::Player>& players) {
        cs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }

    // As its openers do: the current player and the open mode, then the table.
    tq::MenuPlayerDetail* openDetail(const cs::Player& player, int mode) {
        // The card and the mode have to be in place before the push, because the screen is built
        // from them. The mode is given twice, through the static member and through the entry
        // interface of the new scene.
        store().setCurPlayer(player);
        tq::MenuPlayerDetail::s_openMode = mode;
        EXPECT_TRUE(
            tq::ScreenCreators::shared().push(ScreenType::MenuPlayerDetail, [mode](QuorvelLib::Scene* s) {
                // The cast lets the push go on when the created scene does not take an open mode.
                if (auto* entry = dynamic_cast<tq::PlayerDetailEntry*>(s)) entry->setOpenMode(mode);
            }));
        auto* detail = dynamic_cast<tq::MenuPlayerDetail*>(top());
        if (detail) untilRunning(detail);
        return detail;
    }

    // The development mode menu of the card, then its skills or condition button.
    QuorvelLib::Scene* openFromModeMenu(int playerId, const char* button) {
        // Opens the menu by card id, so the card must already be in the club through setTeam.
        tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, playerId);
        menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
        EXPECT_NE(menu, nullptr);
        // EXPECT does not stop the function, and the ASSERT macros cannot be used in one that
        // returns a value, so the null case leaves by hand before the menu is used.
        if (!menu) return nullptr;
        untilRunning(menu);
        EXPECT_TRUE(tap(button));
        untilRunning(top());
        return top();
    }

    // Leaves two screens on the stack, the mode menu and the skills above it. A test that opens
    // the skills again from the start has to press Back twice.
    tq::MenuUpdateSkill* openSkills(int playerId) {
        return dynamic_cast<tq::MenuUpdateSkill*>(openFromModeMenu(playerId, "btnjinengtiaozhen"));
    }
    tq::MenuPlayerState* openCondition(int playerId) {
        return dynamic_cast<tq::MenuPlayerState*>(openFromModeMenu(playerId, "btnzhuangtaitiaozhen"));
    }

    // Gives an empty string both for a box without text and for no box at all. A test that expects
    // an empty text therefore has to check messageBox() for null first.
    std::string boxMessage() const { return messageBox() ? textOf("msg", messageBox()) : ""; }
    std::string boxTitle() const { return messageBox() ? textOf("title", messageBox()) : ""; }

    // Set by openFromModeMenu and null before that. The fixture does not own the scene, so use the
    // pointer only while the menu is still on the stack.
    tq::MenuPlayerUpdate_newTV* menu = nullptr;
};

// Makes a reply of type R with just its result code set, 0 being the code the tests use for
// success. The other fields keep their defaults until the test fills them in.
template <class R>
R answered(int result) {
    R answer;
    answer.__set_Result(int8_t(result));
    return answer;
}

// --- Card detail ----------------------------------------------------------------------------

TEST_F(CardScreensTest, TheDetailOffersItsActionsOnlyForAnOwnCardFromTheDrawOrTheStorage) {
    // Card 7 belongs to the club and card 8 does not; that is what makes a card "own" in the cases
    // below.
    setTeam({card(7, 1, 3)});
    struct Case {
        const char* what;
        cs::Player player;
        int mode;
        bool actions;
        bool state;
    };
    // The two columns follow different rules. The condition needs an own card, whatever the mode,
    // while the buttons need an own card and a mode other than 0. The first case separates the
    // two: own card, mode 0, condition but no buttons.
    const Case cases[] = {
        {"own card from the replacement screen", card(7, 1, 3), 0, false, true},
        {"other card from the draw", card(8, 1, 3), 1, false, false},
        {"own card from the draw", card(7, 1, 3), 1, true, true},
        {"own card from the storage", card(7, 1, 3), 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tq::MenuPlayerDetail* detail = openDetail(c.player, c.mode);
        ASSERT_NE(detail, nullptr);
        frame();
        for (const char* name : {"btnchushou", "btnLock", "btnUpdate"})
            EXPECT_EQ(bool(seen(name)), c.actions) << name;
        EXPECT_EQ(shown("nodeState", detail), c.state);
        EXPECT_EQ(focusName(), "") << "the first skill button has the focus";
        // The focused node has no name to compare, so it is matched by identity with the button
        // found under the detail.
        EXPECT_EQ(focusedNode(), find("skill1", detail));
        press(Key::Back);
        frame();
        // Stops the loop if Back did not close the detail, since the next case would otherwise be
        // opened on top of the old one.
        ASSERT_NE(top(), detail);
    }
}

// Uses the squad fixture because the path starts in the line-up screen and needs a formation with
// placed cards, which CardScreensTest does not set up.
class DetailFromReplacementTest : public squadtest::SquadTest {};

// Walks the real path instead of setting the mode by hand: line-up, the card at place 30, the
// replacement screen, then its detail button. This confirms that the opener itself passes mode 0
// and the right card.
TEST_F(DetailFromReplacementTest, TheReplacementScreensDetailButtonShowsThePlacesCardWithoutActions) {
    store().setUserTeam(squadtest::squad442());
    tq::MenuFormation* lineUp = openLineUp();
    ASSERT_NE(lineUp, nullptr);
    ASSERT_TRUE(tap(cardButton(lineUp, 30)));
    ASSERT_TRUE(tap("btngenghuanduiyuan"));
    untilRunning(top());
    auto* replacement = dynamic_cast<tq::MenuReplacePlayer*>(top());
    ASSERT_NE(replacement, nullptr);
    ASSERT_TRUE(tap("btnduizhang"));
    auto* detail = dynamic_cast<tq::MenuPlayerDetail*>(top());
    ASSERT_NE(detail, nullptr);
    untilRunning(detail);
    EXPECT_EQ(detail->getOpenMode(), 0);
    // The expected id is read from the edited formation, so the test does not depend on which card
    // the squad puts at 30. Places hold 64-bit ids, hence the cast.
    EXPECT_EQ(detail->getPlayer().PlayerId,
              int(lineUp->getEditedFormation().TeamPositions.position2players.at(30)));
    frame();
    EXPECT_TRUE(seenText(detail->getPlayer().Name));
    for (const char* name : {"btnchushou", "btnLock", "btnUpdate"}) EXPECT_FALSE(shown(name, detail)) << name;
    EXPECT_TRUE(shown("nodeState", detail)) << "a card of the team shows its condition";
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), replacement);
}

// The state is a set of bits: 0x01 in use, 0x10 in training, 0x20 locked. Two of the cases set two
// bits at once, so the message tells which check comes first. 0x21 reports the use over the lock,
// and 0x30 the lock over the training.
TEST_F(CardScreensTest, TheSaleChecksInUseThenLockedThenTrainingAndOffersTheGridPrice) {
    cs::Player offered = card(7, 2, 5);
    setTeam({offered});
    // The storage sells through its own hook: a stand-in in its place records it.
    tq::ScreenCreators::shared().remove(ScreenType::MenuStorage);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuStorage));
    untilRunning(top());
    auto* storage = dynamic_cast<tq::StandInScreen*>(top());
    ASSERT_NE(storage, nullptr);

    struct Case {
        int state;  // -1: no entry
        const char* message;
    };
    const Case cases[] = {
        {0x21, "A player in use cannot be sold!"},
        {0x30, "A locked player cannot be sold!"},
        {0x10, "A player in training cannot be sold!"},
    };
    tq::MenuPlayerDetail* detail = openDetail(offered, 2);
    ASSERT_NE(detail, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The states change while the same detail stays open, so the sale button has to look them
        // up at the press and not keep those from the opening.
        store().setPlayerStates({{7, int8_t(c.state)}});
        ASSERT_TRUE(tap("btnchushou"));
        untilRunning(top());
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(boxMessage(), c.message);
        // The refusals have no title, unlike the sale question below. The assert on the box above
        // makes this a real check, as boxTitle() is also empty without a box.
        EXPECT_EQ(boxTitle(), "");
        press(Key::Enter);
        frame();
        ASSERT_EQ(top(), detail);
    }
    EXPECT_TRUE(storage->calls().empty()) << "nothing sold";

    // With no entry for the card none of the three checks applies, and the press reaches the sale
    // question.
    store().setPlayerStates({});
    ASSERT_TRUE(tap("btnchushou"));
    untilRunning(top());
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(boxTitle(), text(241));
    EXPECT_EQ(boxMessage(), text(431) + "You get 34 coins!") << "CardPriceGrid[2][4]";
    frame();
    EXPECT_TRUE(seenTextContaining("34"));
    press({Key::Right, Key::Enter});  // the question starts on Back: Right onto Yes
    frame();
    frame();
    // Comparing the whole list shows that the sale was passed on once, with the card's id, and
    // that nothing else was called on the storage.
    EXPECT_EQ(storage->calls(), std::vector<std::string>{"chushouplayercard 7"});
    EXPECT_EQ(top(), storage) << "the detail went with the sale";
}

TEST_F(CardScreensTest, ALockPressedTwiceIsToggledTwiceFromTheServersStates) {
    setTeam({card(7, 1, 3)});
    tq::MenuPlayerDetail* detail = openDetail(card(7, 1, 3), 2);
    ASSERT_NE(detail, nullptr);
    engine::Node* unlockedImage = tq::MenuPlayerDetail::unlockedImage(find("btnLock", detail));
    ASSERT_NE(unlockedImage, nullptr);
    ASSERT_EQ(unlockedImage->getName(), "unlocked");
    EXPECT_FALSE(shown("tagLock", detail));
    EXPECT_TRUE(unlockedImage->isVisible());

    // The first answer locks the card and the second frees it. The screen has to take its state
    // from the answer, so each round checks the tag and the button image against what was sent
    // back.
    const std::map<int32_t, int8_t> answers[] = {{{7, 0x20}}, {{7, 0x00}}};
    for (const auto& states : answers) {
        auto answer = answered<ts::lockUnlockPlayer::Response>(0);
        answer.__set_PlayersState(states);
        // The answer is held until releaseAll, which keeps the request open long enough to press
        // again in between.
        server().answerHeld(148, answer);
        ASSERT_TRUE(tap("btnLock"));
        EXPECT_TRUE(loadingShown());
        ASSERT_TRUE(untilHeld(1));
        // The loading panel takes the touches; a press that reached the button would still send
        // nothing while the answer is out.
        detail->onLock(nullptr, engine::ui::TouchEventType::Ended);
        server().http().releaseAll();
        settle();
        const bool locked = states.at(7) == 0x20;
        EXPECT_EQ(shown("tagLock", detail), locked);
        EXPECT_EQ(unlockedImage->isVisible(), !locked);
    }
    // Each of the two rounds presses twice, so four presses must give two requests. The assert
    // also protects the back() call below from an empty list.
    ASSERT_EQ(server().count(148), 2) << "a press while the answer is out sends nothing";
    ts::lockUnlockPlayer::Request sent;
    server().sent(148).back().decode(sent);
    EXPECT_EQ(sent.PlayerId, 7);
    EXPECT_EQ(sent.UserId, kUserId);
}

TEST_F(CardScreensTest, TheDetailShowsPositionsConditionAndSkillSlots) {
    cs::Player player = card(7, 1, 3);
    // ST holds 2 and RFR holds 1: the marker on the pitch lights up for the 1 and stays dark for
    // the 2. The position tag appears once.
    player.__set_ST(2);
    player.__set_RFR(1);
    player.__set_Form(-1);
    setTeam({player});
    tq::MenuPlayerDetail* detail = openDetail(player, 0);
    ASSERT_NE(detail, nullptr);
    for (const char* marker : {"GK", "DL", "DC", "DR", "ML", "MC", "MR", "LFR", "ST"})
        EXPECT_FALSE(shown(marker, detail)) << marker;
    EXPECT_TRUE(shown("RFR", detail));
    EXPECT_TRUE(shown("posTag1", detail));
    EXPECT_NE(static_cast<engine::Sprite*>(find("posTag1", detail))->getTexturePath().find("ui/postag/f.png"),
              std::string::npos);
    EXPECT_FALSE(shown("posTag2", detail));
    // The animation number is not the form itself: form -1 plays state3, while 0, 1 and 2 play the
    // state of their own number. The _mini ending belongs to the current condition.
    EXPECT_EQ(testsupport::timelineOf(find("state", detail)->getChildren().front()).animation, "state3_mini");
    EXPECT_EQ(testsupport::timelineOf(find("Rank", detail)->getChildren().front()).animation, "rank1");
    // The card's level is printed as stored, unlike a skill's level, which is drawn one higher.
    EXPECT_EQ(textOf("level", detail), "3");

    // Slot 0 is open (a skill of grade 2), slot 2 needs rank 2.
    auto* open = tq::seek<engine::ui::Button>(detail, "skill1");
    auto* closed = tq::seek<engine::ui::Button>(detail, "skill3");
    EXPECT_EQ(open->getNormalTexturePath(), "res/images/tujian/skill1_3.png");
    EXPECT_EQ(textOf("skillName", open), "Poacher");
    EXPECT_EQ(textOf("skillLevel", open), "2");
    EXPECT_EQ(closed->getNormalTexturePath(), "res/images/tujian/skill2_0.png");
    EXPECT_EQ(textOf("skillName", closed), "Locked");
    EXPECT_EQ(textOf("skillLevel", closed), "");

    // The tip panel is out of sight until a skill is touched, and again after a closed one:
    // not a strip of it at the screen's edge.
    const auto tipOnScreen = [&] {
        const engine::Rect drawn = drawnRect(find("PopUpTips", detail));
        return drawn.size.width > 0 && drawn.getMaxX() > 0 && drawn.getMinX() < 1364;
    };
    frame();
    EXPECT_EQ(drawnRect(find("PopUpTips", detail)).size.width, 0) << "off the screen: left out of the frame";
    EXPECT_FALSE(tipOnScreen());
    // Counts the click in everything played so far, which is why the checks compare with
    // clicksBefore and not with a fixed number.
    const auto clicks = [this] {
        const std::vector<std::string> played = sounds();
        return std::count(played.begin(), played.end(), std::string("res/sounds/Menu_click.mp3"));
    };
    const auto clicksBefore = clicks();
    ASSERT_TRUE(tap(open));
    EXPECT_EQ(clicks(), clicksBefore + 1) << "a skill button clicks as every button does";
    // The button's position is relative to its parent, so the parent's own position is added to
    // get the place where the panel must stand.
    EXPECT_EQ(find("PopUpTips", detail)->getPosition(),
              open->getPosition() + open->getParent()->getPosition());
    EXPECT_EQ(textOf("skillname", detail), "Poacher");
    EXPECT_EQ(textOf("skilllevel", detail), " Lv.2");
    frame();
    const engine::Rect tip = drawnRect(find("PopUpTips", detail));
    const engine::Rect frameBack = drawnRect("frameBack");
    // Two opposite corners inside the frame are enough to show that the whole rectangle is inside.
    EXPECT_TRUE(frameBack.containsPoint(tip.origin) &&
                frameBack.containsPoint({tip.getMaxX(), tip.getMaxY()}))
        << "the tip of the first slot lies inside the detail's frame";
    EXPECT_TRUE(seenText("Poacher"));
    ASSERT_TRUE(tap(closed));
    untilRunning(top());
    EXPECT_EQ(clicks(), clicksBefore + 2) << "a closed slot clicks too";
    // Touching the closed slot also puts away the tip left open by the first one, so the panel
    // does not stay behind the message.
    EXPECT_EQ(find("PopUpTips", detail)->getPosition(), tq::MenuPlayerDetail::kTipsAway);
    frame();
    EXPECT_FALSE(tipOnScreen());
    EXPECT_EQ(boxTitle(), "Locked");
    EXPECT_EQ(boxMessage(), "This skill is not unlocked yet!");
    frame();
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    press(Key::Enter);
    frame();

    // Form 2 plays its own step.
    store().getUserTeam().Players[7].__set_Form(2);
    store().getUserTeam().Players[7].__set_FormTime(int32_t(kStartTime));
    detail->onEnterExt();
    EXPECT_EQ(testsupport::timelineOf(find("state", detail)->getChildren().front()).animation, "state2_mini");
}

// --- Condition --------------------------------------------------------------------------------

TEST_F(CardScreensTest, TheBestConditionHidesTheRaiseAndKeepsTheFocusOnThePurchase) {
    cs::Player player = card(7, 1, 3);
    // 2 is the top of the scale, so there is no better condition to show or to pay for. With the
    // raise button gone, the focus has to land on a button that can still be pressed.
    player.__set_Form(2);
    setTeam({player});
    tq::MenuPlayerState* screen = openCondition(7);
    ASSERT_NE(screen, nullptr);
    frame();
    EXPECT_TRUE(seen("bestState"));
    EXPECT_FALSE(shown("btnStateUp", screen));
    EXPECT_FALSE(shown("nodeCostDesc", screen));
    EXPECT_EQ(focusName(), "btnjiayinyang");
    EXPECT_TRUE(seenText(text(358)));
    press(Key::Enter);
    EXPECT_TRUE(topIs(ScreenType::MenuBuyStimulant));
}

TEST_F(CardScreensTest, AStimulantEqualToThePriceRaisesAndOneLessOffersThePurchase) {
    cs::Player player = card(7, 1, 3);
    player.__set_Form(-1);
    player.__set_FormTime(int32_t(kStartTime));
    setTeam({player});
    tq::MenuPlayerState* screen = openCondition(7);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(testsupport::timelineOf(find("curState", screen)->getChildren().front()).animation,
              "state3_mini");
    // The better condition is one step up, from -1 to 0, and is drawn with the full-size
    // animation.
    EXPECT_EQ(testsupport::timelineOf(find("betterState", screen)->getChildren().front()).animation,
              "state0");
    EXPECT_EQ(textOf("desc", screen), text(355));
    // -1 with the whole recovery ahead: 10 steps of 1.
    const int price = screen->getStateUpCost();
    ASSERT_EQ(price, 10);
    EXPECT_EQ(textOf("drugCost", screen), "x10");

    // One short of the price: the press must lead to the purchase and send no raise request. The
    // stock is then set to exactly the price before Back, so that re-entering the screen has a new
    // count to show.
    user().__set_Stimulant(price - 1);
    ASSERT_TRUE(tap("btnStateUp"));
    EXPECT_TRUE(topIs(ScreenType::MenuBuyStimulant));
    EXPECT_EQ(server().count(150), 0);
    user().__set_Stimulant(price);
    press(Key::Back);
    untilRunning(screen);
    EXPECT_EQ(textOf("curDrug", screen), "x10") << "coming back refreshes the count";

    cs::Player raised = player;
    raised.__set_Form(0);
    auto answer = answered<ts::formUp::Response>(0);
    answer.__set_PlayerWithNewForm(raised);
    // Deliberately not 10 - 10 = 0. The screen must show the 3 the server reports and not the
    // result of its own subtraction.
    answer.__set_StimulantLeft(3);
    server().answerHeld(150, answer);
    ASSERT_TRUE(tap("btnStateUp"));
    ASSERT_TRUE(untilHeld(1));
    // A second press while the first answer is held; the count of requests below must stay at 1.
    screen->onStateUp(nullptr, engine::ui::TouchEventType::Ended);
    server().http().releaseAll();
    settle();
    EXPECT_EQ(server().count(150), 1);
    ts::formUp::Request sent;
    server().sent(150).front().decode(sent);
    EXPECT_EQ(sent.TargetPlayerId, 7);
    EXPECT_EQ(user().Stimulant, 3);
    EXPECT_EQ(textOf("curDrug", screen), "x3");
    EXPECT_EQ(store().getUserTeam().Players.at(7).Form, 0);
    EXPECT_EQ(textOf("desc", screen), text(356));
    EXPECT_EQ(testsupport::timelineOf(find("curState", screen)->getChildren().front()).animation,
              "state0_mini");
    EXPECT_EQ(testsupport::timelineOf(find("betterState", screen)->getChildren().front()).animation,
              "state1");
}

// --- Skills -----------------------------------------------------------------------------------

TEST_F(CardScreensTest, TheResetPriceCountsTheLocksTheLockersCover) {
    // "per" is the lockers one lock takes, "owned" the player's lockers, and "count" the text with
    // lockers used over lockers owned.
    struct Case {
        int per;
        int owned;
        std::vector<int> locks;
        std::string count;
        int price;
    };
    // The price depends on the locks left uncovered. Three locks at 1 each with 2 lockers leave
    // one uncovered: 20 x 3 = 60. Two locks at 2 each with 3 lockers cover just one, using 2 and
    // leaving 1 idle, so the price is 60 again. At 0 each, four locks use nothing and the price
    // stays 20.
    const Case cases[] = {
        {1, 2, {}, "0/2", 20},
        {1, 2, {0, 2, 3}, "2/2", 60},
        {2, 3, {0, 1}, "2/3", 60},
        {0, 3, {0, 1, 2, 3}, "0/3", 20},
    };
    setTeam({card(7, 6, 3)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + " " + std::to_string(c.locks.size()));
        // Must be set before the screen is opened in each round, as the counts are checked right
        // after the taps.
        store().getGlobalVals().SkillLockDef["SkillLockerCost"] = c.per;
        user().__set_SkillLocker(c.owned);
        tq::MenuUpdateSkill* screen = openSkills(7);
        ASSERT_NE(screen, nullptr);
        for (int slot : c.locks) ASSERT_TRUE(tap(QuorvelLib::string_format("btnLock%d", slot))) << slot;
        EXPECT_EQ(textOf("lockerCount", screen), c.count);
        EXPECT_EQ(textOf("resetCost", screen), std::to_string(c.price));
        // The first Back leaves the skills and the second the mode menu, so the next case starts
        // from the same place.
        press(Key::Back);
        frame();
        press(Key::Back);
        frame();
    }
}

TEST_F(CardScreensTest, AtLeastOneOpenSlotStaysUnlocked) {
    setTeam({card(7, 6, 3)});
    user().__set_SkillLocker(9);
    tq::MenuUpdateSkill* screen = openSkills(7);
    ASSERT_NE(screen, nullptr);
    for (int slot = 0; slot < 5; ++slot) ASSERT_TRUE(screen->isOpen(slot)) << slot;
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(tap(QuorvelLib::string_format("btnLock%d", slot)));
    EXPECT_FALSE(shown("btnLock4", screen)) << "four of five locked: the fifth cannot be";
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(shown(QuorvelLib::string_format("btnUnlock%d", slot), screen));
        EXPECT_TRUE(shown(QuorvelLib::string_format("locker%d", slot), screen));
    }
    // Freeing one slot brings the lock button back on slot 4 as well as on slot 1, because the
    // limit is on the number of locks and not on a particular slot.
    ASSERT_TRUE(tap("btnUnlock1"));
    EXPECT_TRUE(shown("btnLock4", screen));
    EXPECT_TRUE(shown("btnLock1", screen));
    EXPECT_FALSE(shown("locker1", screen));

    // The reset sends the locked slots in order, and the answer's card replaces the club's.
    user().__set_HardMoney(1000);
    // Slot 1 is the one left open, and it holds the first active skill. The answer changes that
    // skill from 101 to 102 and keeps its level 0, hence "Volley Lv.1" at the end.
    cs::Player rolled = card(7, 6, 3);
    rolled.MaxActiveSkills[0].__set_Id(102);
    auto answer = answered<ts::skillReset::Response>(0);
    answer.__set_PlayerWithNewSkills(rolled);
    answer.__set_PlayersState({{7, 1}});
    server().answer(151, answer);
    ASSERT_TRUE(tap("btnchongzhi"));
    untilRunning(top());
    ASSERT_NE(dialog(), nullptr);
    // Three locks at one locker each are covered by the 9 owned, so the price stays at the base of
    // 20. After the reset 1000 - 20 = 980 diamonds and 9 - 3 = 6 lockers are left.
    EXPECT_EQ(dialogMessage(), tq::fillTexts(text(488), {"20", "3"}));
    pressDialogButton(10);
    settle();
    ts::skillReset::Request sent;
    ASSERT_EQ(server().count(151), 1);
    server().sent(151).front().decode(sent);
    EXPECT_EQ(sent.LockedSkillIdList, (std::vector<int8_t>{0, 2, 3}));
    EXPECT_EQ(user().HardMoney, 980);
    EXPECT_EQ(user().SkillLocker, 6);
    EXPECT_EQ(store().getUserTeam().Players.at(7).MaxActiveSkills[0].Id, 102);
    EXPECT_TRUE(screen->isLocked(0) && screen->isLocked(2) && screen->isLocked(3)) << "the locks stay";
    wait(0.6);
    EXPECT_EQ(textOf("skill1", screen), "Volley Lv.1") << "the slots are drawn again after 0.5 s";
}

TEST_F(CardScreensTest, ClosedAndMaximumSlotsShowNoButtons) {
    cs::Player player = card(7, 5, 3);
    // 9 is the highest level and is drawn as "Lv.10". Only the Max list is changed, so the text
    // also shows which of the two lists the screen reads.
    player.MaxPassiveSkills[0].__set_Level(9);
    setTeam({player});
    // The card has rank 5, which would open slots 3 and 4 or leave one near its limit. Raising
    // slot 4 to 10 closes it by rank, and erasing slot 3 closes it by having no entry, so both
    // ways of being closed are covered.
    store().getGlobalVals().SkillRankDic[4] = 10;
    store().getGlobalVals().SkillRankDic.erase(3);
    tq::MenuUpdateSkill* screen = openSkills(7);
    ASSERT_NE(screen, nullptr);
    frame();
    EXPECT_FALSE(screen->isOpen(3)) << "a slot the rank table does not list is closed";
    for (const char* name : {"btnUpdate3", "btnLock3", "btnUnlock3", "btnMax3", "locker3"})
        EXPECT_FALSE(shown(name, screen)) << name;
    // The required rank 10 is put to the player as 5 stars.
    EXPECT_EQ(textOf("desc", find("skill_4", screen)), "Unlocks at a 5-star breakthrough");
    // The condition's lines start clear of the row's border, not on it.
    for (const char* row : {"skill_0", "skill_4"}) {
        const engine::Rect back = drawnRect(find("slotBack", find(row, screen)));
        const engine::Rect desc = drawnRect(find("desc", find(row, screen)));
        EXPECT_GE(back.getMaxY() - desc.getMaxY(), 8) << row;
        EXPECT_GE(desc.getMinY() - back.getMinY(), 8) << row;
    }
    EXPECT_EQ(textOf("skill4", screen), text(487));
    for (const char* name : {"btnUpdate4", "btnLock4", "btnUnlock4", "btnMax4", "locker4"})
        EXPECT_FALSE(shown(name, screen)) << name;
    EXPECT_EQ(textOf("skill0", screen), "Poacher Lv.10");
    // At the top level the maximum mark takes the place of the upgrade button.
    EXPECT_FALSE(shown("btnUpdate0", screen));
    EXPECT_TRUE(seen("btnMax0"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
}

TEST_F(CardScreensTest, TheTemplateRowsShowTheirValues) {
    struct Case {
        const char* row;
        std::map<char, float> values;
        std::string label;
        std::string value;
    };
    // The label is the row without its placeholder and the percent sign after it, though a plus
    // before it stays. A value with a fraction gets two decimals and a whole one none. A row
    // without a placeholder gives no value even if the map has one, and a row with two loses both
    // from the label but returns a single value, here the 7 of $a.
    const Case cases[] = {
        {"Range $c%", {{'c', 12.5f}}, "Range ", "12.50%"},
        {"Range $c%", {{'c', 20.0f}}, "Range ", "20%"},
        {"Shots +$v", {{'v', 30.0f}}, "Shots +", "30"},
        {"No value here", {{'a', 5.0f}}, "No value here", ""},
        {"Defence $d and $a%", {{'a', 7.0f}, {'d', 3.0f}}, "Defence  and ", "7%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The function takes a pointer to a map it may change, so it gets a copy and the case
        // table can stay const.
        std::map<char, float> values = c.values;
        EXPECT_EQ(tq::MenuUpdateSkillConfirm::clearEffectString(c.row), c.label);
        EXPECT_EQ(tq::MenuUpdateSkillConfirm::getEffectValueString(c.row, &values), c.value);
    }
}

TEST_F(CardScreensTest, TheUpgradeShowsBothLevelsPaysTheShownCostAndLevelsBothLists) {
    cs::Player player = card(7, 6, 3);
    // Level 8 is the last that can still be raised, so one upgrade covers both the last price and
    // the switch to the maximum mark. Both lists start equal so that the checks below can show
    // both going up.
    player.MaxActiveSkills[1].__set_Level(8);
    player.ActiveSkills[1].__set_Level(8);
    setTeam({player});
    // Exactly the price of entry 8: 1000 x 9 coins and 10 x 9 material. Having just enough must be
    // accepted and leave both at 0.
    user().__set_SoftMoney(9000);
    user().__set_SkillDrug(90);
    tq::MenuUpdateSkill* screen = openSkills(7);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tap("btnUpdate2"));
    untilRunning(top());
    auto* confirm = dynamic_cast<tq::MenuUpdateSkillConfirm*>(top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getSkillType(), 2);
    EXPECT_EQ(confirm->getSkillId(), 102);
    EXPECT_EQ(textOf("crtName", confirm), "Volley Lv.9");
    EXPECT_EQ(textOf("nextName", confirm), "Volley Lv.10");
    EXPECT_EQ(textOf("costCoin", confirm), "9000") << "the ninth element";
    EXPECT_EQ(textOf("costDrug", confirm), "90");
    // The animation is chosen by the number of rows in the description, three for this skill. Rows
    // are numbered from 0, so the last is effect2 and nothing may be drawn for row 3.
    EXPECT_EQ(testsupport::timelineOf(confirm->getRootNode()).animation, "effect3");
    EXPECT_EQ(textOf("effect2", confirm), "Range ");
    EXPECT_EQ(textOf("crtVal2", confirm), "12.50%");
    EXPECT_EQ(textOf("nextVal2", confirm), "20%");
    frame();
    EXPECT_TRUE(seen("nextVal2"));
    EXPECT_FALSE(seen("nextVal3"));
    EXPECT_EQ(focusedNode(), find("btnBack", confirm)) << "the upgrade pays: it starts on Back";

    // The reply carries nothing but its result, so the new level and the reduced money below are
    // worked out by the client.
    server().answer(149, answered<ts::skillUp::Response>(0));
    press({Key::Right, Key::Enter});
    settle();
    frame();
    EXPECT_EQ(top(), screen);
    ts::skillUp::Request sent;
    server().sent(149).front().decode(sent);
    EXPECT_EQ(sent.SkillId, 2) << "the slot, not the skill's id";
    EXPECT_EQ(user().SoftMoney, 0);
    EXPECT_EQ(user().SkillDrug, 0);
    EXPECT_EQ(store().getCurPlayer().MaxActiveSkills[1].Level, 9);
    EXPECT_EQ(store().getCurPlayer().ActiveSkills[1].Level, 9);
    EXPECT_EQ(store().getCurPlayer().MaxActiveSkills[0].Level, 0) << "slot 1's skill stays";
    // The slots are redrawn 0.5 s after the answer, so reading the text sooner would still find
    // the old level.
    wait(0.6);
    EXPECT_EQ(textOf("skill2", screen), "Volley Lv.10");
    EXPECT_TRUE(shown("btnMax2", screen));
    // Until the screen is left the new level is held by the store's current player. Back is what
    // carries it over to the club's card, so the check on the club has to come after it.
    press(Key::Back);
    frame();
    EXPECT_EQ(store().getUserTeam().Players.at(7).MaxActiveSkills[1].Level, 9) << "written back on leaving";
}

// Saves a picture of each of the four screens and fails on text the font cannot draw. The steps
// share one stack: after the condition one Back returns to the mode menu, so the skills button can
// be tapped there directly.
TEST_F(CardScreensTest, TheScreensPaint) {
    cs::Player player = card(7, 3, 12);
    player.__set_ST(1);
    player.__set_MC(1);
    setTeam({player});
    user().__set_Stimulant(25);
    user().__set_SkillLocker(2);
    user().__set_SkillDrug(40);
    const std::string dir = pictureFolder();
    // The short wait lets the screen settle before the picture is taken.
    auto paint = [&](const std::string& name) {
        wait(0.3);
        EXPECT_TRUE(savePicture(dir + "/" + name + ".png")) << name;
        EXPECT_EQ(missingGlyphs(), 0) << name << testing::PrintToString(textsWithMissingGlyphs());
    };
    ASSERT_NE(openDetail(player, 2), nullptr);
    ASSERT_TRUE(tap("skill1"));
    paint("card-detail");
    press(Key::Back);
    frame();
    ASSERT_NE(openCondition(7), nullptr);
    paint("card-condition");
    press(Key::Back);
    frame();
    ASSERT_TRUE(tap("btnjinengtiaozhen"));
    untilRunning(top());
    ASSERT_TRUE(tap("btnLock0"));
    paint("card-skills");
    ASSERT_TRUE(tap("btnUpdate1"));
    untilRunning(top());
    paint("card-skill-upgrade");
}

}  // namespace
