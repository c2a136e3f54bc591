// The achievement screen, opened the way the hub's achievement button opens it, over an
// achievement tree put into the store: the group column, the item lists and their lazy items,
// what an item shows at each star state (with its progress script run for real in Lua), the
// claim-all and its answer, and the remote's way between the column, the lists and claim-all.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/AchievementManager.h"
#include "getAchievementReward_types.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/rewards/MenuAchievement.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

using hubtest::Key;
namespace cs = clubsim::structs;

// Filled by position in the braces, so the order of the fields is part of every table below. {11,
// 1, false, false} is level 11, star 1, neither reached nor collected, with the default script and
// a reward of 100 coins.
struct Level {
    int id;
    int star;
    // A level that is unlocked and not yet received is one the player can claim; the red dots and
    // the btnshow mark hang on this pair.
    bool unlocked;
    bool received;
    // The script leaves its progress in the variables v and m, which the item shows as "v/m"; this
    // default reads 0/10.
    std::string script = "v = 0 m = 10";
    int soft = 100;
    int hard = 0;
};

// Builds one achievement with its levels. The ids are narrowed to the record's 16 bits, so test
// ids must fit them.
cs::Achievement achievement(int id, const std::string& name, const std::vector<Level>& levels) {
    cs::Achievement a;
    a.__set_ID(int16_t(id));
    a.__set_Name(name);
    for (const Level& level : levels) {
        cs::StarAchievement star;
        star.__set_ID(int16_t(level.id));
        star.__set_Star(int8_t(level.star));
        star.__set_Description("Level " + std::to_string(level.id));
        star.__set_PercentScript(level.script);
        star.__set_BonusSoftMoney(level.soft);
        star.__set_BonusHardMoney(int16_t(level.hard));
        star.__set_IsUnlocked(level.unlocked);
        star.__set_HasReceiveReward(level.received);
        // Keyed by the level's id: two levels with one id would leave only the later one.
        a.StarAchievements[star.ID] = star;
    }
    return a;
}

// A group of n plain achievements (one level each, not unlocked), ids from the group's id × 10.
cs::AchievementGroup plainGroup(int id, int n) {
    cs::AchievementGroup group;
    group.__set_ID(int16_t(id));
    group.__set_Name("Group " + std::to_string(id));
    for (int k = 0; k < n; ++k) {
        // Group 2 with k = 1 gives achievement 21 and its level 210. With n at 10 or less no id
        // runs into the next group's; n = 0 gives a group with an empty list.
        const int aid = id * 10 + k;
        group.Achievements[int16_t(aid)] =
            achievement(aid, "A" + std::to_string(aid), {{aid * 10, 1, false, false}});
    }
    return group;
}

// Each test writes its tree into the shared manager first and only then opens the screen through
// the hub, because the lists are laid out from the tree as it stands at that moment. The helpers
// hand out references into that same live tree, so marks set by an answer can be read back
// directly.
class AchievementTest : public hubtest::HubTest {
protected:
    // The manager's own tree by reference, not a copy: what a test changes here is what the open
    // screen reads.
    cs::AchievementSystem& tree() {
        return tq::AchievementManager::sharedAchievementManager()->getAchievementSystem();
    }

    // Starts from an empty system, so the groups of an earlier turn of a test's loop do not
    // linger. The map orders the groups by id, whatever order they are passed in.
    void putGroups(const std::vector<cs::AchievementGroup>& groups) {
        tree() = cs::AchievementSystem();
        for (const auto& group : groups) tree().AchievementGroups[group.ID] = group;
    }

    // The hub, its achievement button pressed; the screen, or null.
    tq::MenuAchievement* openAchievements() {
        // The hub's own requests are let finish and then forgotten, so whatever the server has
        // recorded afterwards comes from the button press or the screen.
        hub_ = openHub();
        settle();
        server().forgetSent();
        pressHubButton(hub_, "btnAchieve");
        untilRunning(top());
        auto* screen = dynamic_cast<tq::MenuAchievement*>(top());
        // One frame runs before the screen is handed back; the tests read the first list's items
        // right after this call without running one themselves.
        if (screen) frame();
        return screen;
    }

    // Null while the item waits to be scrolled in, and also when the tree lost its achievement, so
    // a null here can be the expected result.
    engine::Node* item(int groupId, int achievementId) {
        return find("item" + std::to_string(groupId) + "_" + std::to_string(achievementId));
    }

    // The path of the bonus picture inside an item, or an empty string when there is no sprite or
    // it has no texture.
    std::string iconOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(find("bonusIcon", node));
        const std::string path =
            sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
        // The texture cache keeps the full path; the picture's own name is its resource path.
        const size_t at = path.find("res/images/");
        // A path ending in "res/images/a.png" is cut to just that, which can be compared with the
        // screen's icon constants on any machine.
        return at == std::string::npos ? path : path.substr(at);
    }

    // Indexing a map adds a default entry for an id it lacks, so ask only for ids the test put in;
    // a mistyped one would read as a level not received instead of failing.
    cs::StarAchievement& star(int groupId, int achievementId, int starId) {
        return tree()
            .AchievementGroups[int16_t(groupId)]
            .Achievements[int16_t(achievementId)]
            .StarAchievements[int16_t(starId)];
    }

    // Set by openAchievements, so a test can check that Back returns to the very hub it came from.
    tq::MenuMain* hub_ = nullptr;
};

// The buttons stand 90 apart. Six groups end at 60, seven or more at 90, so the top one is at 60 +
// 5 × 90 = 510 for six and at 8 × 90 = 720 for eight.
TEST_F(AchievementTest, TheHubOpensTheScreenWithoutARequestAndTheGroupsStandInTheColumnByTheirNumber) {
    const struct {
        int groups;
        // From the top button to the bottom one, the order in which the screen keeps its type
        // buttons.
        std::vector<float> ys;
    } cases[] = {
        {6, {510, 420, 330, 240, 150, 60}},
        {7, {630, 540, 450, 360, 270, 180, 90}},
        // Past seven the column scrolls: it is made as high as its top button.
        {8, {720, 630, 540, 450, 360, 270, 180, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        std::vector<cs::AchievementGroup> groups;
        // Group ids out of order and apart: the column follows their ascending order.
        for (int i = c.groups; i >= 1; --i) groups.push_back(plainGroup(i * 3, 1));
        // For six groups the ids go in as 18, 15, ... 3 and must come out as "Group 3" first,
        // which is the (i + 1) * 3 checked below.
        putGroups(groups);
        tq::MenuAchievement* screen = openAchievements();
        ASSERT_NE(screen, nullptr);
        settle();
        EXPECT_TRUE(server().sent().empty()) << "the screen sends nothing when it opens";
        ASSERT_EQ(screen->getTypeButtons().size(), size_t(c.groups));
        std::vector<float> ys;
        for (int i = 0; i < c.groups; ++i) {
            engine::ui::Button* button = screen->getTypeButtons()[size_t(i)];
            ASSERT_NE(button, nullptr);
            ys.push_back(button->getPositionY());
            EXPECT_FLOAT_EQ(button->getPositionX(), 71.0f);
            EXPECT_EQ(button->getTag(), i);
            EXPECT_EQ(button->getTitleText(), "Group " + std::to_string((i + 1) * 3));
            EXPECT_EQ(button->isHighlighted(), i == 0);
            EXPECT_EQ(screen->getTypeList(i)->isVisible(), i == 0) << "only the first group's list shows";
        }
        // Compared exactly, which works because all these positions are whole numbers a float
        // holds without rounding.
        EXPECT_EQ(ys, c.ys);
        auto* column = dynamic_cast<engine::ui::ScrollView*>(find("left_btns"));
        ASSERT_NE(column, nullptr);
        // Eight groups need 720 for the top button's centre plus half a step of 45, so 765; up to
        // seven the top stays at 630 + 45 = 675 or lower and the height remains 680.
        EXPECT_FLOAT_EQ(column->getInnerContainerSize().height, c.groups > 7 ? 765.0f : 680.0f);
        EXPECT_EQ(focusedNode(), screen->getTypeButtons()[0]) << "the remote starts on the first group";
        EXPECT_TRUE(seen(screen->getTypeButtons().front()));
        EXPECT_TRUE(seenText("Group 3"));
        // The last group by remote: the column follows the focus.
        for (int i = 1; i < c.groups; ++i) press(Key::Down);
        EXPECT_EQ(focusedNode(), screen->getTypeButtons().back());
        EXPECT_TRUE(seen(screen->getTypeButtons().back()));
        EXPECT_EQ(missingGlyphs(), 0);
        if (c.groups == 7) picture("achievements-seven-groups");
        // Leaves the hub on top, so the next count of groups starts with a newly opened screen.
        press(Key::Back);
        EXPECT_EQ(top(), hub_);
        settle();
    }
}

// Four items fit and are built at once, six do not. The second list also shows that an achievement
// removed after the layout leaves a gap rather than moving its neighbours.
TEST_F(AchievementTest, ListsTakeTheirItemsAtTheItemPitchAndBuildThemAsTheyScrollIn) {
    putGroups({plainGroup(1, 4), plainGroup(2, 6)});
    // Raised beforehand so that the check after opening proves the screen lowers it; with the flag
    // down from the start that check would say nothing.
    overlay()->setAchievementModified(true);
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(overlay()->getAchievementModified()) << "the lists are built from the tree as it is";
    EXPECT_TRUE(screen->getPendingItems(0).empty()) << "four items are all in view";
    // Four items take only 4 × 230 = 920, so the width stays at its least, 1010; the six of the
    // other group need 1380.
    EXPECT_FLOAT_EQ(screen->getTypeList(0)->getInnerContainerSize().width, 1010.0f);
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(item(1, 10 + k), nullptr) << k;
        EXPECT_FLOAT_EQ(item(1, 10 + k)->getPositionX(), 230.0f * float(k));
        EXPECT_FLOAT_EQ(item(1, 10 + k)->getPositionY(), 0.0f);
    }

    // The second group: its items are built once it is selected and they come into view; one
    // the tree lost meanwhile is dropped.
    EXPECT_EQ(screen->getPendingItems(1).size(), 6u) << "nothing is built for a hidden group";
    // Removed after the second list has counted its six items but before any of them is built, so
    // the lookup at build time is what finds it gone.
    tree().AchievementGroups[2].Achievements.erase(21);
    // Called as a finished touch on the second button would call it. The items come into being on
    // the frame that follows, not in this call.
    screen->onType(screen->getTypeButtons()[1], engine::ui::TouchEventType::Ended);
    frame();
    // The item at 920 begins inside the 1010 in view and is built; the one at 1150 begins beyond
    // it.
    EXPECT_EQ(screen->getPendingItems(1).size(), 1u) << "the sixth item at 1150 waits for scrolling";
    // The place at 230 belonged to achievement 21. The others keep their positions and the width
    // is still 6 × 230 = 1380.
    testsupport::expectLazyList(screen->getTypeList(1), tq::MenuAchievement::kItemLayout,
                                {0, 460, 690, 920, 1150}, engine::Size(1380, 443));
    EXPECT_EQ(item(2, 21), nullptr);
    EXPECT_TRUE(logged("achievement 21 of group 2 is not in the tree"));
    EXPECT_EQ(screen->getTypeListKeys(1).getButtons().size(), 5u) << "a dropped item registers nothing";
    EXPECT_TRUE(screen->getTypeList(1)->isVisible());
    EXPECT_FALSE(screen->getTypeList(0)->isVisible());
}

// An item shows the first level not received: with 51 received and 52 only unlocked, it shows 52.
// With all received it shows the third level as complete, but only if the last one is the third.
// An unlocked level reads as full whatever v is (v = 4, m = 8 gives 8/8), while one still locked
// shows no progress when v is past m or m is 0.
TEST_F(AchievementTest, AnItemShowsItsStarLevelWithTheProgressItsScriptLeaves) {
    struct Case {
        const char* what;
        std::vector<Level> levels;
        int tag;              // the item's tag: the last level walked
        const char* desc;     // "" when the layout's contents stay
        const char* shows;    // the parts of kParts that show; the others are hidden
        std::string percent;  // "" when the progress line is not read
        // In percent: v = 3 and m = 10 make 30.
        float bar;
        // The value adds both currencies, so 500 coins and 5 diamonds read "505". The coin picture
        // wins as soon as there are coins; the diamond one is for rewards of diamonds alone.
        std::string bonusValue, icon;
    };
    // Each part is checked both ways, so one that shows without being named in a case fails the
    // test just as a missing one does.
    const char* const kParts[] = {"icon0",   "icon2",    "star0",     "star1",       "star2",
                                  "btnshow", "complete", "nodeBonus", "progressItem"};
    const std::string coin = tq::MenuAchievement::kCoinIcon;
    const std::string gem = tq::MenuAchievement::kDiamondIcon;
    // clang-format off
    const Case cases[] = {
        {"3 of 10", {{11, 1, false, false, "v = 3 m = 10"}},
         11, "Level 11", "icon0 nodeBonus progressItem", "3/10", 30.0f, "100", coin},
        {"10 of 10: the goal reached still shows its progress", {{16, 1, false, false, "v = 10 m = 10"}},
         16, "Level 16", "icon0 nodeBonus progressItem", "10/10", 100.0f, "100", coin},
        {"12 of 10", {{21, 1, false, false, "v = 12 m = 10"}},
         21, "Level 21", "icon0 nodeBonus", "", 0.0f, "100", coin},
        {"m 0", {{31, 1, false, false, "v = 0 m = 0"}},
         31, "Level 31", "icon0 nodeBonus", "", 0.0f, "100", coin},
        // After a run that left v 3 and m 10 in the script states: a failing script reads 0, 0.
        {"a failing script", {{41, 1, false, false, "error('broken') v = 3 m = 10"}},
         41, "Level 41", "icon0 nodeBonus", "", 0.0f, "100", coin},
        {"level 2 unlocked, not received",
         {{51, 1, true, true}, {52, 2, true, false, "v = 4 m = 8", 0, 20}, {53, 3, false, false}},
         52, "Level 52", "icon2 star0 btnshow nodeBonus progressItem", "8/8", 100.0f, "20", gem},
        {"third level received",
         {{61, 1, true, true}, {62, 2, true, true}, {63, 3, true, true, "v = 9 m = 9", 0, 50}},
         63, "Level 63", "icon2 star0 star1 star2 complete", "", 0.0f, "50", gem},
        {"third level unlocked, not received",
         {{71, 1, true, true}, {72, 2, true, true}, {73, 3, true, false, "v = 9 m = 12", 500, 5}},
         73, "Level 73", "icon2 star0 star1 btnshow nodeBonus progressItem", "12/12", 100.0f, "505", coin},
        // Every level received and the last not the third: the item keeps the layout's contents.
        {"all received, last not third", {{81, 1, true, true}, {82, 2, true, true}},
         82, "", "icon0 nodeBonus progressItem", "", 0.0f, "", coin},
    };
    // clang-format on
    cs::AchievementGroup group;
    group.__set_ID(1);
    group.__set_Name("Club");
    // The case's index plus one is its achievement id, which is how the loop below finds its item;
    // the case's text becomes the achievement's name.
    for (size_t i = 0; i < std::size(cases); ++i)
        group.Achievements[int16_t(i + 1)] = achievement(int(i + 1), cases[i].what, cases[i].levels);
    putGroups({group});
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    // Nine items take 9 × 230 = 2070, about twice the width in view, and those further along do
    // not exist until the list has scrolled to them.
    testsupport::scrollThrough(screen->getTypeList(0));
    EXPECT_GE(engine::Log::count("script error"), 1) << "the failing script is logged";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        engine::Node* node = item(1, int(i + 1));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), c.tag);
        // An item left with the layout's contents has no level filled in, so its button's tag is
        // not compared.
        if (!std::string(c.desc).empty()) {
            EXPECT_EQ(find("btnRewards", node)->getTag(), c.tag) << "the button names the level shown";
        }
        EXPECT_EQ(textOf("desc", node), c.desc);
        EXPECT_EQ(textOf("name", node), std::string(c.desc).empty() ? "" : c.what);
        std::istringstream named(c.shows);
        // Splits the names at the spaces; the empty braces are the iterator that marks the end of
        // the stream.
        const std::set<std::string> shows{std::istream_iterator<std::string>(named), {}};
        for (const char* part : kParts) EXPECT_EQ(shown(part, node), shows.count(part) == 1) << part;
        // The last case shows the progress line with the layout's own text, which depends on no
        // script and is therefore not read.
        if (shows.count("progressItem") && !c.percent.empty()) {
            EXPECT_EQ(textOf("percent", node), c.percent);
            auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find("progress", node));
            ASSERT_NE(bar, nullptr);
            EXPECT_FLOAT_EQ(bar->getPercent(), c.bar);
        }
        EXPECT_EQ(textOf("bonusvalue", node), c.bonusValue);
        // An empty value stands for the item that was never filled, whose icon says nothing about
        // the choice of currency.
        if (!c.bonusValue.empty()) {
            EXPECT_EQ(iconOf(node), c.icon);
        }
    }
    // What the player sees of the first item, back at the list's start.
    screen->getTypeList(0)->jumpToPercentHorizontal(0);
    frame();
    EXPECT_TRUE(seenText("3/10"));
    EXPECT_TRUE(seenText("Level 11"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("achievements-items");
    // The received levels at the list's end: the lit stars and the finished mark.
    screen->getTypeList(0)->jumpToPercentHorizontal(100);
    frame();
    // Item 7 is the case "third level received", the one that shows the complete mark and all
    // three stars.
    EXPECT_TRUE(seen(find("complete", item(1, 7))));
    EXPECT_TRUE(seen(find("star2", item(1, 7))));
    picture("achievements-items-received");
}

// The answer is held back so the loading sign and the request can be seen first, then let go. The
// marks follow the list of granted ids even when the user record is another user's; the popup
// appears only for coins or diamonds gained by this user.
TEST_F(AchievementTest, ClaimAllMarksTheGrantedLevelsRefreshesTheirItemsAndShowsTheGains) {
    const struct {
        const char* what;
        int soft, hard, level;
        bool otherUser;
        bool popup;
        bool levelUp;
    } cases[] = {
        {"coins and diamonds", 2000, 20, 10, false, true, false},
        {"coins only", 2000, 0, 10, false, true, false},
        {"neither", 0, 0, 10, false, false, false},
        {"coins and a level", 2000, 0, 11, false, true, true},
        {"a level alone", 0, 0, 11, false, false, false},
        {"another user's record", 2000, 20, 10, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cs::AchievementGroup club;
        club.__set_ID(1);
        club.__set_Name("Club");
        club.Achievements[1] =
            achievement(1, "Level", {{11, 1, true, false}, {12, 2, true, false}, {13, 3, false, false}});
        club.Achievements[2] = achievement(2, "Fans", {{21, 1, false, false}});
        cs::AchievementGroup squad;
        squad.__set_ID(2);
        squad.__set_Name("Squad");
        squad.Achievements[3] = achievement(3, "Cards", {{31, 1, true, false}});
        squad.Achievements[4] = achievement(4, "Coins", {{41, 1, true, false}});
        putGroups({club, squad, plainGroup(3, 1)});
        tq::MenuAchievement* screen = openAchievements();
        ASSERT_NE(screen, nullptr);
        // The dot counts achievements, not levels: "Level" has both 11 and 12 waiting and counts
        // once, while the squad's two achievements count as 2.
        EXPECT_EQ(dotText("count1", screen->getTypeButtons()[0]), "1");
        EXPECT_EQ(dotText("count1", screen->getTypeButtons()[1]), "2");
        EXPECT_EQ(dotText("count1", screen->getTypeButtons()[2]), "");
        EXPECT_TRUE(seen(find("count1", screen->getTypeButtons()[1])));
        EXPECT_TRUE(shown("btnshow", item(1, 1)));

        clubsim::transport::getAchievementReward::Response answer;
        answer.UserBase = user();
        if (c.otherUser) answer.UserBase.__set_Id(user().Id + 1);
        // The answer carries the new balance, not the gain. The popup's figures checked below are
        // the difference, so 2000 more than the present coins must show as 2000.
        answer.UserBase.__set_SoftMoney(user().SoftMoney + c.soft);
        answer.UserBase.__set_HardMoney(user().HardMoney + c.hard);
        answer.UserBase.__set_Level(int16_t(c.level));
        // 11 and 31 granted; 999 names no level and is passed over.
        answer.__set_AchievementIdList({11, 999, 31});
        server().answerHeld(85, answer);
        // By remote: into the list, down to claim-all, Enter.
        press(Key::Right);
        press(Key::Down);
        ASSERT_EQ(focusedNode(), find("alllingqu"));
        EXPECT_TRUE(seen("alllingqu"));
        press(Key::Enter);
        EXPECT_TRUE(loadingShown());
        ASSERT_TRUE(untilHeld(1));
        clubsim::transport::getAchievementReward::Request sent;
        ASSERT_TRUE(server().sent(85).front().decode(sent));
        // Claim-all names no single achievement: it sends 0, and the answer's list says which
        // levels were granted.
        EXPECT_EQ(sent.AchievementId, 0);
        EXPECT_EQ(sent.UserId, store().getAccountSystem().ActiveLoginInfo.UserId);
        // Read before the answer is let go, since the answer brings the new level and the popup
        // must still know the old one.
        const int oldLevel = user().Level;
        server().http().releaseAll();
        settle();
        untilRunning(top());

        EXPECT_TRUE(star(1, 1, 11).HasReceiveReward);
        // Level 12 was just as claimable but is not in the answer's list, so its mark must stay as
        // it was.
        EXPECT_FALSE(star(1, 1, 12).HasReceiveReward) << "not granted";
        EXPECT_TRUE(star(2, 3, 31).HasReceiveReward) << "an item not built yet";
        // False although 12 and 41 are still unlocked and not received: after a granted claim the
        // screen takes nothing to be waiting and does not count the tree again.
        EXPECT_FALSE(screen->getHasClaimable());
        auto* popup = dynamic_cast<tq::MenuFragResult*>(top());
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup) {
            EXPECT_EQ(tq::MenuFragResult::s_rewardsData.SoftMoney, c.soft);
            EXPECT_EQ(tq::MenuFragResult::s_rewardsData.HardMoney, c.hard);
            EXPECT_EQ(tq::MenuFragResult::s_rewardsData.Exp, 0);
            EXPECT_EQ(popup->isLevelUp(), c.levelUp);
            if (c.levelUp) {
                EXPECT_EQ(popup->getOldLevel(), oldLevel);
            }
            // The popup deals its cards; Back closes it (and the level-up screen it opens).
            for (int i = 0; i < 3 && top() != screen; ++i) {
                // The wait lets the cards finish before Back is pressed. Three rounds at most, so
                // a popup that stays open fails the check after the loop instead of hanging the
                // test.
                wait(3.0);
                press(Key::Back);
                untilRunning(top());
            }
        }
        ASSERT_EQ(top(), screen);
        // The built item moved on to its second level, claimable; every red dot is gone.
        EXPECT_EQ(item(1, 1)->getTag(), 12);
        EXPECT_EQ(textOf("desc", item(1, 1)), "Level 12");
        EXPECT_TRUE(shown("star0", item(1, 1)));
        EXPECT_TRUE(shown("icon2", item(1, 1)));
        // Empty for the squad too, whose achievement 4 still has level 41 waiting; the dots go out
        // with the claim as a whole.
        for (engine::ui::Button* button : screen->getTypeButtons()) EXPECT_EQ(dotText("count1", button), "");
        // The other group's items, built now, read the new marks.
        screen->onType(screen->getTypeButtons()[1], engine::ui::TouchEventType::Ended);
        // The squad's items are built on this frame, for the first time, and so take their marks
        // straight from the tree.
        frame();
        ASSERT_NE(item(2, 3), nullptr);
        EXPECT_FALSE(shown("btnshow", item(2, 3)));
        // Level 41 was not granted, so its item still offers the reward even though the group's
        // dot is gone.
        EXPECT_TRUE(shown("btnshow", item(2, 4)));

        // Nothing more is claimable for the screen: the message, and no request.
        server().forgetSent();
        tap("alllingqu");
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(textOf("title", top()), "Could not claim");
        EXPECT_EQ(textOf("msg", top()), "No achievement to claim!");
        EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
        settle();
        // What was sent before the tap has been forgotten, so zero here means that the tap itself
        // sent nothing.
        EXPECT_EQ(server().count(85), 0u);
        press(Key::Enter);
        EXPECT_EQ(top(), screen);
        press(Key::Back);
        settle();
    }
}

// One answer refuses with a message, the other cannot be decoded. Neither may touch the marks, the
// coins, the dot or the claimable flag, and that flag staying up is what lets the second tap send
// its request.
TEST_F(AchievementTest, ARefusedClaimChangesNothingAndCanBeTriedAgain) {
    cs::AchievementGroup club = plainGroup(1, 1);
    // Takes the place of the plain achievement 10 that plainGroup made, giving the group exactly
    // one reward to claim.
    club.Achievements[10] = achievement(10, "Level", {{100, 1, true, false}});
    putGroups({club});
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    const int coins = user().SoftMoney;
    for (const int result : {-3, -81}) {
        SCOPED_TRACE(result);
        // Here -81 is never sent; it only picks the turn whose answer is a body that is no record.
        if (result == -81) {
            server().answerBody(85, "not a record");
        } else {
            clubsim::transport::getAchievementReward::Response refused;
            refused.__set_Result(int8_t(result));
            refused.__set_Message("No reward waits");
            server().answer(85, refused);
        }
        tap("alllingqu");
        settle();
        // Only the refusal brings up a dialog, which must be closed before the screen is on top
        // again.
        if (result == -3) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "No reward waits");
            press(Key::Enter);
        }
        ASSERT_EQ(top(), screen) << "an undecodable answer is only logged";
        EXPECT_TRUE(screen->getHasClaimable());
        EXPECT_FALSE(star(1, 10, 100).HasReceiveReward);
        EXPECT_EQ(user().SoftMoney, coins);
        EXPECT_EQ(dotText("count1", screen->getTypeButtons()[0]), "1");
    }
    // One request for each turn of the loop, neither held back because the one before it failed.
    EXPECT_EQ(server().count(85), 2u) << "tried again after each refusal";
}

// Three groups of three, two and no achievements, so the keys meet a list with a middle, a short
// one and an empty one.
TEST_F(AchievementTest, TheRemoteMovesBetweenTheColumnTheListsAndClaimAll) {
    putGroups({plainGroup(1, 3), plainGroup(2, 2), plainGroup(3, 0)});
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    // The remote's focus in a list is on an item's btnRewards, not on the item itself, so this is
    // the node to compare with.
    auto rewardsOf = [this](int group, int achievement) {
        return find("btnRewards", item(group, achievement));
    };
    const std::vector<engine::ui::Button*>& column = screen->getTypeButtons();

    EXPECT_EQ(focusedNode(), column[0]);
    press(Key::Down);
    EXPECT_EQ(focusedNode(), column[1]) << "down in the column is the column's move";
    press(Key::Up);
    // Up has brought the focus back to the first button, so Left is tried at the column's edge.
    press(Key::Left);
    EXPECT_EQ(focusedNode(), column[0]) << "left on the column leaves the keys there";
    press(Key::Right);
    EXPECT_EQ(focusedNode(), rewardsOf(1, 10)) << "right enters the selected group's list";
    EXPECT_TRUE(seen(screen->getPointer()));
    press(Key::Right);
    EXPECT_EQ(focusedNode(), rewardsOf(1, 11));
    press(Key::Up);
    EXPECT_EQ(focusedNode(), rewardsOf(1, 11)) << "up in a list goes nowhere";
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("alllingqu")) << "down hands the keys to claim-all";
    // Null while claim-all has the focus; code that asks for the state must expect that.
    EXPECT_EQ(screen->getState(), nullptr);
    press(Key::Down);
    EXPECT_EQ(focusedNode(), find("alllingqu"));
    press(Key::Up);
    EXPECT_EQ(focusedNode(), rewardsOf(1, 11)) << "up returns to the list where it was";
    // The focus is on the second item, so the first Left goes to item 10 and only the second one
    // leaves the list.
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(focusedNode(), column[0]) << "left past the first item returns to the column";

    // Another group: Enter selects it (the focus stays on its button); right enters its list.
    press(Key::Down);
    press(Key::Enter);
    EXPECT_EQ(screen->getCurTypeIndex(), 1);
    EXPECT_EQ(focusedNode(), column[1]);
    // The newly selected list builds its items on this frame; Right needs them there to have
    // something to land on.
    frame();
    press(Key::Right);
    EXPECT_EQ(focusedNode(), rewardsOf(2, 20));
    press(Key::Down);
    // The way back leads to the selected group's button, here the second, not to the top of the
    // column.
    press(Key::Left);
    EXPECT_EQ(focusedNode(), column[1]) << "left from claim-all returns to the column";

    // A group without achievements: right and up have nothing to enter.
    press(Key::Down);
    press(Key::Enter);
    press(Key::Right);
    EXPECT_EQ(focusedNode(), column[2]);
    press(Key::Back);
    EXPECT_EQ(top(), hub_);
}

// With no groups there is no button to start on, so the focus begins on claim-all and the arrows
// have nowhere else to go.
TEST_F(AchievementTest, AnEmptyTreeHidesTheTemplatesAndLeavesClaimAllToSayNothingWaits) {
    putGroups({});
    tq::MenuAchievement* screen = openAchievements();
    ASSERT_NE(screen, nullptr);
    // These two are the layout's own button and list, from which the groups' are made; with no
    // group they must not be left showing.
    EXPECT_FALSE(shown("checkBox0"));
    EXPECT_FALSE(shown("n0"));
    EXPECT_EQ(focusedNode(), find("alllingqu"));
    press(Key::Up);
    press(Key::Left);
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("alllingqu"));
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), "No achievement to claim!");
    press(Key::Enter);
    press(Key::Back);
    EXPECT_EQ(top(), hub_);
    // The message comes from the screen itself: with nothing claimable the server is never asked.
    EXPECT_EQ(server().count(85), 0u);
}

}  // namespace
