// The pop-up of the attacks on the club, as the main menu offers it after the login: the rows
// built as they scroll into view at their places, the match ages and the fans' total, the remote
// between the rows and the close button.
#include <gtest/gtest.h>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuPvPLogs.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

// Fills the stored attack list, opens the hub and checks the pop-up it offers: where rows stand,
// what they say, how the fans add up and how the focus moves. Rows exist only once they have
// scrolled into view, so a test either stays within what fits or scrolls through the list first.
// The hub makes its offer on its first frame, so the list must be stored before it opens, and a
// test with several cases closes the hub after each one to get a new offer.
clubsim::transport::getPvPMatchLog::structPvPMatchLog attack(const std::string& name, int level, int age,
                                                             int fans) {
    clubsim::transport::getPvPMatchLog::structPvPMatchLog entry;
    entry.__set_opName(name);
    entry.__set_opLevel(static_cast<int16_t>(level));
    entry.__set_matchTime(age);
    entry.__set_myFansGot(fans);
    return entry;
}

// Unlike a fixture that keeps one hub, openLogs opens a new one on every call, and the caller has
// to pop the previous one.
class PvPLogsTest : public HubTest {
protected:
    // The main menu with the login's attack notices stored: it offers the pop-up on its first frame.
    tq::MenuPvPLogs* openLogs(const tq::GlobalData::PvPLog_t& entries) {
        store().setPvPLog(entries);
        hub_ = openHub();
        return dynamic_cast<tq::MenuPvPLogs*>(top());
    }

    // Gives the rows built so far, in the order of the container's children, which need not be
    // their order on screen. A missing list gives an empty vector.
    std::vector<engine::Node*> rowsBuilt(tq::MenuPvPLogs* logs) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_1", logs));
        return list ? list->getInnerContainer()->getChildren() : std::vector<engine::Node*>{};
    }

    tq::MenuMain* hub_ = nullptr;
};

// Rows are 80 apart and the first stands 80 below the container's top. Five rows fit the layout's
// 400: 400 - 80 puts the first at 320 and the last at 0. Six rows get a height of 560, room for
// seven, so they run from 480 down to 80.
TEST_F(PvPLogsTest, RowsStandAtTheirPlacesAndTheListGrowsPastFive) {
    const struct {
        int n;
        std::vector<float> places;
        bool grows;
    } cases[] = {{5, {320, 240, 160, 80, 0}, false}, {6, {480, 400, 320, 240, 160, 80}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        tq::GlobalData::PvPLog_t entries;
        for (int i = 0; i < c.n; ++i) entries.push_back(attack("Club " + std::to_string(i), 10 + i, 60, 1));
        tq::MenuPvPLogs* logs = openLogs(entries);
        ASSERT_NE(logs, nullptr);
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_1"));
        ASSERT_NE(list, nullptr);
        // Past five rows the inner container grows to hold them; otherwise it keeps the layout's size.
        const engine::Size inner = list->getInnerContainerSize();
        EXPECT_FLOAT_EQ(inner.width, 500);
        EXPECT_FLOAT_EQ(inner.height, c.grows ? 560 : 400);
        // Without scrolling, rows outside the view would not have been built and would be missing
        // from the places compared below.
        testsupport::scrollThrough(list);
        std::vector<float> built;
        for (engine::Node* row : testsupport::rowsOf(list, tq::MenuPvPLogs::kRowLayout))
            built.push_back(row->getPositionY());
        EXPECT_EQ(built, c.places) << "each row once, at its place, in the stored order";
        EXPECT_TRUE(logs->getRows().pending().empty());
        press(Key::Back);
        frame();
        EXPECT_EQ(top(), hub_);
        // Takes the hub down as well, so that the next round's hub has a first frame of its own on
        // which to offer the new list.
        QuorvelLib::Director::popScene();
        frame();
        hub_ = nullptr;
    }
}

// Days stand alone: 90000 seconds are a day and an hour but read as one day. Hours name their
// minutes only when there are some, so 7200 is "2 hours" alone while 7260 adds the one minute.
// Below an hour only minutes show, below a minute only seconds.
TEST_F(PvPLogsTest, EachRowNamesItsAttackerAndHowLongAgo) {
    const struct {
        int age;
        std::string shown;
    } ages[] = {{90000, tq::textWith(365, 1)},
                {7200, tq::textWith(367, 2)},
                {7260, tq::fillTexts(text(366), {"2", "1"})},
                {59, tq::textWith(369, 59)},
                {60, tq::textWith(368, 1)}};
    tq::GlobalData::PvPLog_t entries;
    for (const auto& a : ages) entries.push_back(attack("Harbour FC", 14, a.age, 0));
    tq::MenuPvPLogs* logs = openLogs(entries);
    ASSERT_NE(logs, nullptr);
    std::vector<engine::Node*> rows = rowsBuilt(logs);
    ASSERT_EQ(rows.size(), 5u);
    // Sorted from the top down, since a greater y is higher up; row i then belongs to ages[i].
    std::sort(rows.begin(), rows.end(),
              [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(ages[i].age);
        EXPECT_EQ(textOf("oppoName", rows[i]), "Harbour FC");
        EXPECT_EQ(textOf("oppoLevel", rows[i]), "Lv 14");
        EXPECT_EQ(textOf("time", rows[i]), ages[i].shown);
    }
    // One expected text spelled out, because the others are built from the same text table the
    // screen uses and would follow a mistake in it.
    EXPECT_EQ(ages[2].shown, "2 h 1 min ago");
    // A day, an hour and a minute from their first second on, the second before in the unit below.
    const struct {
        int age;
        std::string shown;
    } bounds[] = {{86400, tq::textWith(365, 1)},
                  {86399, tq::fillTexts(text(366), {"23", "59"})},
                  {3600, tq::textWith(367, 1)},
                  {3599, tq::textWith(368, 59)}};
    // matchAge needs no screen, so the limits are checked directly: 86399 seconds are 23 hours and
    // 59 minutes, 3599 are 59 whole minutes with the rest dropped.
    for (const auto& b : bounds) EXPECT_EQ(tq::MenuPvPLogs::matchAge(b.age), b.shown) << b.age;
    EXPECT_TRUE(seenText("2 h 1 min ago"));
    EXPECT_TRUE(seenText("Harbour FC"));
    EXPECT_EQ(missingGlyphs(), 0);
}

// The total is the plain sum with its sign always written: 5 - 12 + 3 gives "-4", 5 + 3 gives
// "+8", and 4 - 4 counts as not negative, "+0".
TEST_F(PvPLogsTest, TheFansTotalIsSignedAndZeroReadsPlus) {
    const struct {
        std::vector<int> fans;
        const char* shown;
    } cases[] = {{{5, -12, 3}, "-4"}, {{5, 3}, "+8"}, {{4, -4}, "+0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        tq::GlobalData::PvPLog_t entries;
        for (int fans : c.fans) entries.push_back(attack("Rival", 3, 100, fans));
        tq::MenuPvPLogs* logs = openLogs(entries);
        ASSERT_NE(logs, nullptr);
        EXPECT_EQ(textOf("fans"), c.shown);
        EXPECT_TRUE(seenText(c.shown));
        EXPECT_EQ(tq::MenuPvPLogs::fansTotal(0), "+0");
        tap("btnOk");
        frame();
        EXPECT_EQ(top(), hub_) << "OK closes the pop-up";
        // Closing does not use up the notices, so the hub is popped before the next case replaces
        // the list.
        EXPECT_EQ(store().getPvPLog().size(), c.fans.size()) << "the stored list is left as it was";
        QuorvelLib::Director::popScene();
        frame();
    }
}

// The list and the OK button take turns with the keys: the list's key state is installed while a
// row has the focus and is not while OK has it.
TEST_F(PvPLogsTest, TheFocusStartsOnTheListAndDownPastItReachesOk) {
    tq::MenuPvPLogs* logs = openLogs({attack("A", 1, 10, 0), attack("B", 2, 10, 0), attack("C", 3, 10, 0)});
    ASSERT_NE(logs, nullptr);
    // Three rows fit into the view, so all of them exist without scrolling.
    std::vector<engine::Node*> rows = rowsBuilt(logs);
    ASSERT_EQ(rows.size(), 3u);
    // Names the focus in readable form: a row's button gives the attacker of that row, another
    // node its own name, and no focus "none".
    auto rowOf = [&](engine::Node* focused) -> std::string {
        for (engine::Node* row : rows) {
            if (find("btnGetBonus", row) == focused) return textOf("oppoName", row);
        }
        return focused ? focused->getName() : "none";
    };
    EXPECT_TRUE(logs->getKeyState().isInstalled()) << "the first row built takes the focus";
    EXPECT_EQ(rowOf(focusedNode()), "A");
    press(Key::Down);
    EXPECT_EQ(rowOf(focusedNode()), "B");
    press(Key::Down);
    EXPECT_EQ(rowOf(focusedNode()), "C");
    press(Key::Down);
    EXPECT_FALSE(logs->getKeyState().isInstalled());
    EXPECT_EQ(rowOf(focusedNode()), "btnOk");
    frame();
    EXPECT_TRUE(seen(logs->getPointer()));
    press(Key::Up);
    EXPECT_TRUE(logs->getKeyState().isInstalled()) << "up from OK goes back into the list";
    // Coming back up lands on the first row, not on the last one next to OK.
    EXPECT_EQ(rowOf(focusedNode()), "A");
    // A row's button leads nowhere.
    press(Key::Enter);
    EXPECT_EQ(top(), logs);
    // From A it takes two steps to C and a third to OK, where Enter closes the pop-up.
    press({Key::Down, Key::Down, Key::Down, Key::Enter});
    EXPECT_EQ(top(), hub_);
}

// A row can come due after the stored list has been replaced by a shorter one. Building it by hand
// with the list emptied must add no node, and the row built earlier stays.
TEST_F(PvPLogsTest, ARowWhoseEntryIsGoneIsDropped) {
    tq::MenuPvPLogs* logs = openLogs({attack("A", 1, 10, 0)});
    ASSERT_NE(logs, nullptr);
    const size_t before = rowsBuilt(logs).size();
    store().setPvPLog({});
    logs->realcreateinfo(tq::JiLvinfo{0, 0, 0, 0, 0});
    EXPECT_EQ(rowsBuilt(logs).size(), before);
}

}  // namespace
