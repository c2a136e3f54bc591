// The PvP ranking reward table as the leaderboards' "btnShowBonus" opens it: each band's ranks,
// the rows at their places, the reward strips, the rows as focus targets only.
#include <gtest/gtest.h>

#include "getLeaderBoard_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuLeaderboard.h"
#include "screens/leagues/MenuPvpBonusInfo.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;

// Opens the PvP reward table from the hub by way of the leaderboards and checks what it lists for
// a given map of bands. That map sits in the global values and has to be set before openTable
// runs, since the table takes its rows from there and sends no request of its own. openTable
// returns null when another screen is on top, so the tests assert on it first. The loops close the
// table and then the leaderboards with two Back presses before they open the table again.
clubsim::structs::structRewardBrief coins(int amount) {
    clubsim::structs::structRewardBrief brief;
    brief.__set_SoftMoney(amount);
    return brief;
}

class PvpBonusTest : public HubTest {
protected:
    // Replaces the whole map, so no band of an earlier pass stays. Each reward is 1000 times its
    // key, as with key 11, which gives 11000.
    void setBands(const std::vector<int>& keys) {
        std::map<int32_t, clubsim::structs::structRewardBrief> bands;
        for (int key : keys) bands[key] = coins(1000 * key);
        store().getGlobalVals().__set_mapCreditRewards(bands);
    }

    // The main menu's rank button, then the PvP page's reward table button.
    tq::MenuPvpBonusInfo* openTable() {
        tq::MenuMain* hub = openHub();
        clubsim::transport::getLeaderBoard::Response board;
        // The answer is queued before the press that makes the leaderboards ask for it. An empty
        // board will do, because the table doesn't read it.
        server().answer(55, board);
        pressHubButton(hub, "paihangbang");
        untilRunning(top());
        settle();
        // Kept so that a test can check that Back from the table lands on this same screen.
        boards_ = dynamic_cast<tq::MenuLeaderboard*>(top());
        if (!boards_) return nullptr;
        tap("btnShowBonus");
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuPvpBonusInfo*>(top());
    }

    engine::ui::ScrollView* list() { return dynamic_cast<engine::ui::ScrollView*>(find("lstBonusInfo")); }

    std::vector<std::string> names() {
        std::vector<std::string> texts;
        // Reads only rows that exist as nodes, so a caller with a long table must first move the
        // focus down.
        for (engine::Node* row : testsupport::rowsOf(list(), tq::MenuPvpBonusInfo::kRowLayout))
            texts.push_back(textOf("name", row));
        return texts;
    }

    tq::MenuLeaderboard* boards_ = nullptr;
};

TEST_F(PvpBonusTest, EachBandShowsItsRanks) {
    const struct {
        std::vector<int> keys;
        std::vector<int> bands;  // bandLabels' keys, the same
    } cases[] = {
        {{1, 2, 3, 11, 51}, {1, 2, 3, 11, 51}},
        {{5}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        setBands(c.keys);
        tq::MenuPvpBonusInfo* table = openTable();
        // The first row already has the focus, so five bands take four presses.
        ASSERT_NE(table, nullptr);
        // The list follows the focus: down over the rows builds them all.
        for (size_t i = 1; i < c.keys.size(); ++i) press(Key::Down);
        EXPECT_TRUE(table->getRows().pending().empty());
        EXPECT_EQ(names(), testsupport::bandLabels(c.bands));
        EXPECT_EQ(server().count(55), 1u) << "the table asks nothing";
        press(Key::Back);
        settle();
        ASSERT_EQ(top(), boards_);
        press(Key::Back);
        settle();
        // Clears the record of requests, so that the count of 55 is 1 again on the next pass.
        server().forgetSent();
    }
    // A band ends one rank before the next key: with keys 3 and 11, band 0 runs from 3 to 11 - 1 =
    // 10.
    EXPECT_EQ(tq::MenuPvpBonusInfo::bandText({3, 11}, 0), tq::fillTexts(text(361), {"3", "10"}));
}

TEST_F(PvpBonusTest, RowsStandAtTheirPlacesAndTheirStripsHoldTheRewards) {
    const struct {
        std::vector<int> keys;
        // Listed from the first row to the last, each 220 below the one before. With three bands
        // the first stands at 660, and 660 + 220 gives the inner height of 880.
        std::vector<float> places;
        float innerHeight;  // 0: the view's own
    } cases[] = {
        {{1, 4}, {420, 200}, 0},
        {{1, 4, 9}, {660, 440, 220}, 880},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        setBands(c.keys);
        ASSERT_NE(openTable(), nullptr);
        for (size_t i = 1; i < c.keys.size(); ++i) press(Key::Down);
        std::vector<float> places;
        for (engine::Node* row : testsupport::rowsOf(list(), tq::MenuPvpBonusInfo::kRowLayout)) {
            places.push_back(row->getPositionY());
            EXPECT_FLOAT_EQ(row->getPositionX(), 10);
        }
        EXPECT_EQ(places, c.places);
        // With two bands the content isn't made taller than the view, so both heights must agree.
        if (c.innerHeight > 0) {
            EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height, c.innerHeight);
            EXPECT_FLOAT_EQ(list()->getInnerContainerSize().width, 640) << "raised to the view's width";
        } else {
            EXPECT_FLOAT_EQ(list()->getInnerContainerSize().height, list()->getContentSize().height);
        }
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }

    // Four rewards: a strip 560 wide; the row's button is a focus target only.
    clubsim::structs::structRewardBrief four = coins(10);
    // With the coins this makes four kinds of reward, each one a child of the strip: 560 / 4 = 140
    // of width apiece.
    four.__set_HardMoney(5);
    four.__set_Crystal(5);
    four.__set_SkillDrug(5);
    store().getGlobalVals().__set_mapCreditRewards({{1, four}});
    tq::MenuPvpBonusInfo* table = openTable();
    ASSERT_NE(table, nullptr);
    auto rows = testsupport::rowsOf(list(), tq::MenuPvpBonusInfo::kRowLayout);
    ASSERT_EQ(rows.size(), 1u);
    auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("bonus", rows[0]));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getInnerContainer()->getChildren().size(), 4u);
    EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, 560);
    // The strip lies inside the list, so a touch that starts on it must still be able to reach the
    // list for scrolling.
    EXPECT_FALSE(strip->isSwallowTouches());
    EXPECT_EQ(focusedNode(), find("btnGetBonus", rows[0])) << "the first row takes the focus";
    EXPECT_TRUE(seen(find("name", focusedNode()->getParent())));
    press(Key::Enter);
    EXPECT_EQ(top(), table) << "the row does nothing";
    wait(0.5);  // the popup fades in
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_TRUE(seenText(text(2110)));
    picture("pvp-bonus");
}

TEST_F(PvpBonusTest, AnEmptyTableShowsNoRowAndTheArrowsMoveOverRows) {
    store().getGlobalVals().__set_mapCreditRewards({});
    tq::MenuPvpBonusInfo* table = openTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(testsupport::rowsOf(list(), tq::MenuPvpBonusInfo::kRowLayout).empty());
    // Without rows there is nothing to focus, so the table's key state stays uninstalled; Back
    // must close the table even so.
    EXPECT_FALSE(table->getKeyState().isInstalled());
    press(Key::Back);
    settle();
    ASSERT_EQ(top(), boards_);
    press(Key::Back);
    settle();

    setBands({1, 2, 3});
    table = openTable();
    ASSERT_NE(table, nullptr);
    // Taken once and compared by pointer below, which holds as long as the table stays open and
    // keeps its rows.
    const auto rows = testsupport::rowsOf(list(), tq::MenuPvpBonusInfo::kRowLayout);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(focusedNode()->getParent(), rows[0]);
    press(Key::Down);
    EXPECT_EQ(focusedNode()->getParent(), rows[1]);
    press(Key::Down);
    EXPECT_EQ(focusedNode()->getParent(), rows[2]);
    EXPECT_TRUE(seen(find("name", focusedNode()->getParent())));
    press(Key::Up);
    EXPECT_EQ(focusedNode()->getParent(), rows[1]);
    press(Key::Back);
    settle();
    EXPECT_EQ(top(), boards_);
}

}  // namespace
