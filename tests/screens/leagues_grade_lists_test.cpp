// The grade league's history and its rules and grade rewards, created as the grade league
// creates them, over the league that the main menu opened with the stand-in game server's grade
// table (174) and league state (175): the history's lines for each kind of grade change, its rows
// built as they come into view; the rules text, the rank bands of a grade and their reward
// strips, the remote over the rows and strips, and what a grade the table does not hold shows.
#include <gtest/gtest.h>

#include "framework/TimeUtils.h"
#include "getGradeLeagues_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/leagues/MenuLeagueHistory.h"
#include "screens/leagues/MenuLengueGameRule.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTestWalk.h"
#include "tools/walk/RemoteWalker.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"
#include "userGradeLeague_types.h"

namespace {

namespace ts = clubsim::transport;
namespace walk = clubsim::walk;
using testsupport::Key;
using tq::ScreenType;
using History = tq::MenuLeagueHistory;
using Rules = tq::MenuLengueGameRule;

constexpr int kDay = 86400;

ts::userGradeLeague::GradeLeagueGradeChangeLog change(int date, int grade, int rank, int change,
                                                      int newGrade) {
    ts::userGradeLeague::GradeLeagueGradeChangeLog entry;
    entry.__set_Date(date);
    entry.__set_GradeId(grade);
    entry.__set_Rank(rank);
    entry.__set_GradeChange(static_cast<int8_t>(change));
    entry.__set_NewGradeId(newGrade);
    return entry;
}

// A reward of n parts (coins, diamonds, crystals, skill potions, locks, stimulant), n up to 6.
clubsim::structs::structRewardBrief reward(int parts) {
    clubsim::structs::structRewardBrief brief;
    if (parts > 0) brief.__set_SoftMoney(100);
    if (parts > 1) brief.__set_HardMoney(10);
    if (parts > 2) brief.__set_Crystal(5);
    if (parts > 3) brief.__set_SkillDrug(5);
    if (parts > 4) brief.__set_SkillLocker(5);
    if (parts > 5) brief.__set_Stimulant(5);
    return brief;
}

class GradeListsTest : public storytest::StandInStoryTest {
protected:
    friend class testsupport::ScreenTestWalkDriver<GradeListsTest>;

    void SetUp() override {
        StandInStoryTest::SetUp();
        logIn();
    }

    // A new club of the stand-in's world, logged in as the login chain leaves it.
    void logIn() {
        const NewClub club = createClub("grade-lists-player");
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(club));
    }

    // The main menu's grade league (Up, Up from its first focus): the stand-in's grade table and
    // the club's league state are stored, and the league runs on top.
    void openLeague() {
        if (league_) return;
        ASSERT_TRUE(tq::ScreenCreators::shared().push(ScreenType::MenuMain));
        untilRunning(top());
        settle();
        ASSERT_EQ(focusName(), "btnMode");
        press({Key::Up, Key::Up});
        ASSERT_EQ(focusName(), "btnGradeLeague");
        press(Key::Enter);
        settle();
        untilRunning(top());
        settle();
        ASSERT_TRUE(topIs(ScreenType::MenuGradeLeague));
        ASSERT_EQ(store().getGradLeagues().GradeLeagues.size(), 3u) << "the world's three grades";
        league_ = top();
        server().forgetSent();
    }

    // The history as the league's history button opens it.
    History* openHistory(const std::vector<ts::userGradeLeague::GradeLeagueGradeChangeLog>& logs) {
        openLeague();
        if (!league_) return nullptr;
        // Each case's grade changes go into the record the main menu stored from the stand-in's
        // answer, in place of the ones it brought.
        store().getMyGradLeague().__set_GradeChangeLogs(logs);
        History* history = open<History>();
        frame();
        return history;
    }

    // The rules screen as the league opens it: its rules button (rules, the player's grade) or a
    // grade of its strip (rewards only, the touched grade).
    Rules* openRules(bool withRules, int gradeId) {
        return open<Rules>([&](Rules* rules) {
            rules->setHasShowRule(withRules);
            rules->setGradeID(gradeId);
        });
    }

    // The stored grade's rewards, one band per key.
    void setBands(int gradeId, const std::vector<int>& keys, int parts = 1) {
        std::map<int32_t, clubsim::structs::structRewardBrief> bands;
        for (int key : keys) bands[key] = reward(parts);
        store().getGradLeagues().GradeLeagues[gradeId].__set_Rewards(bands);
    }

    engine::ui::ScrollView* list(const char* name) {
        return dynamic_cast<engine::ui::ScrollView*>(find(name));
    }

    // The texts of a label of the list's rows, top row first.
    std::vector<std::string> rowTexts(const char* listName, const std::string& rowLayout, const char* label) {
        std::vector<engine::Node*> rows = testsupport::rowsOf(list(listName), rowLayout);
        std::sort(rows.begin(), rows.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        std::vector<std::string> texts;
        for (engine::Node* row : rows) texts.push_back(textOf(label, row));
        return texts;
    }

    std::vector<float> rowPlaces(const char* listName, const std::string& rowLayout) {
        std::vector<float> places;
        for (engine::Node* row : testsupport::rowsOf(list(listName), rowLayout))
            places.push_back(row->getPositionY());
        std::sort(places.rbegin(), places.rend());
        return places;
    }

    // A band's reward strip: one item a part of the reward, 140 apart, letting drags through.
    void expectStrip(engine::Node* node, size_t parts) {
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(node);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getInnerContainer()->getChildren().size(), parts);
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width, std::max(560.0f, 140.0f * float(parts)));
        EXPECT_FALSE(strip->isSwallowTouches());
    }

    // The row of the focused control.
    engine::Node* focusedRow() {
        engine::Node* focus = focusedNode();
        return focus ? focus->getParent() : nullptr;
    }

    // Back from the screen: the league runs again and nothing was asked of the server.
    void expectBackToLeague() {
        press(Key::Back);
        settle();
        untilRunning(top());
        EXPECT_EQ(top(), league_);
        EXPECT_TRUE(server().sent().empty()) << "the screen sends nothing";
    }

    // Every screen above the league taken away (the league opened again over the main menu when
    // a walk left it too).
    void backToLeague() {
        auto& stack = QuorvelLib::Director::s_sceneStack;
        const bool held = std::find(stack.begin(), stack.end(), league_) != stack.end();
        for (int tries = 0; tries < 30 && top() != league_ && stack.size() > 1 && held; ++tries) {
            QuorvelLib::Director::popScene();
            frame();
        }
        if (!held) {
            while (stack.size() > 1 && !topIs(ScreenType::MenuMain)) {
                QuorvelLib::Director::popScene();
                frame();
            }
            tq::ScreenCreators::shared().push(ScreenType::MenuGradeLeague);
            untilRunning(top());
            league_ = top();
        }
        untilRunning(league_);
        settle();
    }

    // The walk of the screen the opener opens: every row reached from the first, nothing but
    // the back button left to the Back key, Back back to the league, and a random walk of keys
    // that keeps every focus rule.
    void expectWalkedClean(const std::function<QuorvelLib::Scene*()>& open, size_t rows) {
        // The remote walker's hands on this fixture: the screen opened again over the league
        // the way the league opens it.
        testsupport::ScreenTestWalkDriver<GradeListsTest> driver(*this, [this, &open] {
            settle();
            backToLeague();
            return open();
        });
        walk::WalkOptions options;
        options.depth = 1;
        options.randomKeys = 400;
        options.seed = 38;
        walk::RemoteWalker walker(driver, options);
        const walk::WalkReport report = walker.walk();
        ASSERT_FALSE(report.screens.empty());
        const walk::ScreenWalk& walk = report.screens.front();
        EXPECT_EQ(walk.unreachedControls, std::vector<std::string>{"fanhui"})
            << "the Back key stands in for it";
        EXPECT_TRUE(walk.faults.empty()) << testing::PrintToString(walk.faults);
        EXPECT_TRUE(walk.traps.empty()) << testing::PrintToString(walk.traps);
        EXPECT_TRUE(walk.contrary.empty()) << "an arrow went against the screen";
        EXPECT_STREQ(walk::backResultName(walk.back), walk::backResultName(walk::BackResult::Leaves));
        EXPECT_EQ(walk.backShows, walk::screenName(league_));
        EXPECT_TRUE(report.random.faults.empty()) << testing::PrintToString(report.random.faults);
        EXPECT_EQ(report.random.keys, 400);
        EXPECT_EQ(walk.presses.size(), rows) << "every row reached";
        EXPECT_EQ(walk.farthestPresses, int(rows) - 1) << "down, one row a press";
    }

    QuorvelLib::Scene* league_ = nullptr;
};

// --- The history ------------------------------------------------------------------------------

TEST_F(GradeListsTest, EachHistoryLineTellsTheDateGradeRankAndChange) {
    const int now = int(kStartTime);
    const struct {
        ts::userGradeLeague::GradeLeagueGradeChangeLog entry;
        std::string rest;  // the line after the date
    } cases[] = {
        {change(now - 3 * kDay, 1, 2, 1, 2), ",Harbour Cup,Rank 2,promoted to Coast Cup"},
        {change(now - 10 * kDay, 2, 7, 2, 1), ",Coast Cup,Rank 7,relegated to Harbour Cup"},
        {change(now - 17 * kDay, 3, 4, 0, 2), ",Storm Cup,Rank 4,stayed in the same grade"},
        // Grades the table does not hold: empty names, the commas kept.
        {change(now - 24 * kDay, 9, 1, 1, 8), ",,Rank 1,promoted to "},
        // Any other change than 1 goes down.
        {change(now - 31 * kDay, 1, 5, -1, 9), ",Harbour Cup,Rank 5,relegated to "},
    };
    std::vector<ts::userGradeLeague::GradeLeagueGradeChangeLog> logs;
    std::vector<std::string> lines;
    for (const auto& c : cases) {
        logs.push_back(c.entry);
        lines.push_back(QuorvelLib::timeStamp2DateWithoutYear(c.entry.Date) + c.rest);
    }
    History* history = openHistory(logs);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(textOf("title"), "League history");
    EXPECT_FALSE(shown("empty"));
    EXPECT_EQ(rowTexts("listBonus", History::kRowLayout, "data"), lines)
        << "in the stored order, first on top";
    EXPECT_EQ(History::GetLogInfo(now, 2, 3, 0, 3),
              QuorvelLib::timeStamp2DateWithoutYear(now) + ",Coast Cup,Rank 3,stayed in the same grade");
    wait(0.3);
    EXPECT_TRUE(seenText(lines[0]));
    EXPECT_TRUE(seenText("League history"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_TRUE(seen(history->getPointer())) << "the focus on the first line";
    picture("league-history");
    expectBackToLeague();
    EXPECT_EQ(store().getMyGradLeague().GradeChangeLogs.size(), logs.size())
        << "the stored log is left as it was";
}

TEST_F(GradeListsTest, HistoryRowsStandAtTheirPlacesAndAreBuiltAsTheyComeIntoView) {
    const struct {
        int n;
        std::vector<float> places;
        float innerHeight;
        size_t builtAtOpening;
    } cases[] = {
        {0, {}, 420, 0},
        {5, {340, 260, 180, 100, 20}, 420, 5},
        // 80 × (n + 1) high; the band is the view and one row below it.
        {8, {640, 560, 480, 400, 320, 240, 160, 80}, 720, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<ts::userGradeLeague::GradeLeagueGradeChangeLog> logs;
        for (int i = 0; i < c.n; ++i) logs.push_back(change(int(kStartTime) - i * kDay, 1, i + 1, 0, 1));
        History* history = openHistory(logs);
        ASSERT_NE(history, nullptr);
        engine::ui::ScrollView* rows = list("listBonus");
        ASSERT_NE(rows, nullptr);
        EXPECT_FLOAT_EQ(rows->getInnerContainerSize().width, 560);
        EXPECT_FLOAT_EQ(rows->getInnerContainerSize().height, c.innerHeight);
        EXPECT_EQ(testsupport::rowsOf(rows, History::kRowLayout).size(), c.builtAtOpening);
        EXPECT_EQ(shown("empty"), c.n == 0);
        if (c.n == 0) {
            wait(0.3);
            EXPECT_TRUE(seen("empty"));
            EXPECT_FALSE(history->getKeyState().isInstalled()) << "no row, no list focus";
        }
        // Down over the rows: the list follows the focus, the rows below are built as they come
        // and none of them takes the focus.
        for (int i = 0; i < c.n; ++i) {
            if (i > 0) press(Key::Down);
            ASSERT_NE(focusedRow(), nullptr);
            EXPECT_FLOAT_EQ(focusedRow()->getPositionY(), c.places[size_t(i)]) << i;
        }
        EXPECT_TRUE(history->getRows().pending().empty());
        EXPECT_EQ(rowPlaces("listBonus", History::kRowLayout), c.places) << "each row once, at its place";
        for (engine::Node* row : testsupport::rowsOf(rows, History::kRowLayout))
            EXPECT_FLOAT_EQ(row->getPositionX(), 0);
        if (c.n > 0) {
            EXPECT_FLOAT_EQ(focusedRow()->getPositionY(), c.places.back()) << "the last row focused";
            EXPECT_EQ(textOf("data", focusedRow()),
                      History::GetLogInfo(int(kStartTime) - (c.n - 1) * kDay, 1, c.n, 0, 1));
            frame();
            EXPECT_TRUE(seen(focusedRow())) << "the list scrolled to it";
            press(Key::Enter);
            EXPECT_EQ(top(), history) << "a row leads nowhere";
            if (c.n == 8) picture("league-history-scrolled");
        }
        expectBackToLeague();
    }
}

TEST_F(GradeListsTest, AHistoryRowWhoseEntryIsNoLongerStoredIsDropped) {
    std::vector<ts::userGradeLeague::GradeLeagueGradeChangeLog> logs;
    for (int i = 0; i < 8; ++i) logs.push_back(change(int(kStartTime) - i * kDay, 2, i + 1, 1, 3));
    History* history = openHistory(logs);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->getRows().pending().size(), 2u);
    // A late answer of the league stores a shorter log while the history is open.
    ts::userGradeLeague::Response later = store().getMyGradLeague();
    later.GradeChangeLogs.resize(3);
    store().setMyGradLeague(later);
    for (int i = 0; i < 8; ++i) press(Key::Down);
    EXPECT_TRUE(history->getRows().pending().empty());
    EXPECT_EQ(testsupport::rowsOf(list("listBonus"), History::kRowLayout).size(), 6u)
        << "the rows past the stored log are not built";
    expectBackToLeague();
}

// --- The rules and grade rewards ----------------------------------------------------------------

TEST_F(GradeListsTest, TheRulesButtonShowsTheRulesAndThePlayersGradeRewards) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    const int grade = store().getMyGradLeague().GradeId;
    ASSERT_EQ(grade, 1) << "a new club starts in the lowest grade";
    Rules* rules = openRules(true, grade);
    ASSERT_NE(rules, nullptr);
    frame();
    const std::string shownRules =
        "Eight clubs a group play each other once.\nThe top two go up a grade, the bottom two go down.";
    EXPECT_EQ(textOf("lblHelp"), shownRules);
    EXPECT_EQ(store().getGradLeagues().GradeLeagueFullRules, shownRules)
        << "the stored text keeps its breaks";
    // The rules' holder grows to the text and 20 more, the text in its middle.
    auto* label = dynamic_cast<engine::ui::Text*>(find("lblHelp"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getTextAreaSize().width, 360);
    const engine::Size inner = list("parenttext")->getInnerContainerSize();
    EXPECT_FLOAT_EQ(inner.height, std::max(620.0f, label->getContentSize().height + 20))
        << "raised to the holder's own height at least";
    EXPECT_FLOAT_EQ(label->getPositionX(), inner.width / 2);
    EXPECT_FLOAT_EQ(label->getPositionY(), inner.height / 2);
    // The world's lowest grade: 500 coins for ranks 1 and 2, 200 from rank 3 on.
    EXPECT_EQ(rowTexts("lstBonusInfo", Rules::kRowLayout, "name"),
              (std::vector<std::string>{"Ranks 1-2", "Rank 3 and below"}));
    EXPECT_EQ(rowPlaces("lstBonusInfo", Rules::kRowLayout), (std::vector<float>{420, 200}));
    EXPECT_FLOAT_EQ(list("lstBonusInfo")->getInnerContainerSize().height, 640) << "the layout's own size";
    for (engine::Node* row : testsupport::rowsOf(list("lstBonusInfo"), Rules::kRowLayout)) {
        EXPECT_FLOAT_EQ(row->getPositionX(), 10);
        expectStrip(find("bonusList", row), 1);
    }
    wait(0.5);  // the frame fades in
    EXPECT_TRUE(seen(label));
    EXPECT_TRUE(seenText("Ranks 1-2"));
    EXPECT_TRUE(seenText("500"));
    EXPECT_TRUE(seen(rules->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("league-rules");
    expectBackToLeague();
}

TEST_F(GradeListsTest, AGradeOfTheStripShowsItsRewardsWithoutTheRules) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    Rules* rules = openRules(false, 2);
    ASSERT_NE(rules, nullptr);
    wait(0.5);
    EXPECT_EQ(textOf("lblHelp"), "") << "the rules label as the layout has it";
    EXPECT_FALSE(seen("lblHelp"));
    EXPECT_EQ(store().getGradLeagues().GradeLeagueFullRules.find('\n'), std::string::npos)
        << "the stored rules are left alone";
    EXPECT_EQ(rowTexts("lstBonusInfo", Rules::kRowLayout, "name"),
              (std::vector<std::string>{"Ranks 1-2", "Rank 3 and below"}));
    EXPECT_TRUE(seenText("50")) << "the second grade's diamonds";
    EXPECT_TRUE(seenText("600"));
    EXPECT_TRUE(seenText("Grade rewards"));
    picture("league-grade-rewards");
    expectBackToLeague();
}

TEST_F(GradeListsTest, EachBandShowsItsRanksAtItsPlace) {
    const struct {
        std::vector<int> keys;
        std::vector<std::string> labels;
        std::vector<float> places;
        float innerHeight;
    } cases[] = {
        {{1, 2, 3, 11, 51},
         {"Rank 1", "Rank 2", "Ranks 3-10", "Ranks 11-50", "Rank 51 and below"},
         {1100, 880, 660, 440, 220},
         1320},
        {{5}, {"Rank 5 and below"}, {420}, 640},
        {{1, 4, 9}, {"Ranks 1-3", "Ranks 4-8", "Rank 9 and below"}, {660, 440, 220}, 880},
    };
    openLeague();
    ASSERT_NE(league_, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        setBands(3, c.keys);
        Rules* rules = openRules(false, 3);
        ASSERT_NE(rules, nullptr);
        EXPECT_FLOAT_EQ(list("lstBonusInfo")->getInnerContainerSize().height, c.innerHeight);
        for (size_t i = 1; i < c.keys.size(); ++i) press(Key::Down);
        EXPECT_TRUE(rules->getRows().pending().empty());
        EXPECT_EQ(rowTexts("lstBonusInfo", Rules::kRowLayout, "name"), c.labels);
        EXPECT_EQ(rowTexts("lstBonusInfo", Rules::kRowLayout, "name"), testsupport::bandLabels(c.keys));
        EXPECT_EQ(rowPlaces("lstBonusInfo", Rules::kRowLayout), c.places);
        EXPECT_EQ(rules->getRankKeys(), c.keys);
        expectBackToLeague();
    }
}

TEST_F(GradeListsTest, TheArrowsMoveOverTheBandsAndPageTheirRewards) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    setBands(2, {1, 2, 3}, 6);
    Rules* rules = openRules(false, 2);
    ASSERT_NE(rules, nullptr);
    const std::vector<engine::Node*> rows = testsupport::rowsOf(list("lstBonusInfo"), Rules::kRowLayout);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(focusedRow(), rows[0]) << "the first band takes the focus";
    auto* strip = dynamic_cast<engine::ui::ScrollView*>(find("bonusList", rows[0]));
    ASSERT_NE(strip, nullptr);
    expectStrip(strip, 6);
    const float start = strip->getInnerContainer()->getPositionX();
    press(Key::Right);
    EXPECT_EQ(focusedRow(), rows[0]) << "right pages the strip, the focus stays";
    EXPECT_LT(strip->getInnerContainer()->getPositionX(), start);
    EXPECT_GT(rules->getKeyState().pagePercents.at(strip), 0);
    press(Key::Right);
    EXPECT_FLOAT_EQ(rules->getKeyState().pagePercents.at(strip), 100) << "the strip's right end";
    wait(0.5);
    EXPECT_TRUE(seenText("Stimulant")) << "the sixth part paged into view";
    picture("league-grade-rewards-paged");
    press({Key::Left, Key::Left});
    EXPECT_FLOAT_EQ(strip->getInnerContainer()->getPositionX(), start);
    EXPECT_FLOAT_EQ(rules->getKeyState().pagePercents.at(strip), 0);
    press(Key::Down);
    EXPECT_EQ(focusedRow(), rows[1]);
    press(Key::Down);
    EXPECT_EQ(focusedRow(), rows[2]);
    frame();
    EXPECT_TRUE(seen(find("name", rows[2])));
    press(Key::Up);
    EXPECT_EQ(focusedRow(), rows[1]);
    press(Key::Enter);
    EXPECT_EQ(top(), rules) << "a band leads nowhere";
    expectBackToLeague();
}

TEST_F(GradeListsTest, AGradeTheTableDoesNotHoldShowsNoBandButStillTheRules) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    Rules* rules = openRules(true, 99);
    ASSERT_NE(rules, nullptr);
    frame();
    EXPECT_TRUE(logged("Error: have not grade rewards"));
    EXPECT_TRUE(testsupport::rowsOf(list("lstBonusInfo"), Rules::kRowLayout).empty());
    EXPECT_TRUE(rules->getRankKeys().empty());
    EXPECT_FALSE(rules->getKeyState().isInstalled());
    wait(0.5);
    EXPECT_TRUE(seen("lblHelp")) << "the rules show all the same";
    press({Key::Down, Key::Right, Key::Enter});
    EXPECT_EQ(top(), rules);
    expectBackToLeague();
}

TEST_F(GradeListsTest, ABandNoLongerInTheStoredTableIsDropped) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    setBands(1, {1, 2, 3, 11, 51});
    Rules* rules = openRules(false, 1);
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->getRows().pending().size(), 2u) << "the last two bands are out of view";
    // A late answer of the league stores a table whose grade has three bands only.
    ts::getGradeLeagues::Response later = store().getGradLeagues();
    std::map<int32_t, clubsim::structs::structRewardBrief> three{
        {1, reward(1)}, {2, reward(1)}, {3, reward(1)}};
    later.GradeLeagues[1].__set_Rewards(three);
    store().setGradLeagues(later);
    for (int i = 0; i < 5; ++i) press(Key::Down);
    EXPECT_TRUE(rules->getRows().pending().empty());
    EXPECT_EQ(rowTexts("lstBonusInfo", Rules::kRowLayout, "name"),
              (std::vector<std::string>{"Rank 1", "Rank 2", "Ranks 3-10"}));
    // And one without the grade at all.
    expectBackToLeague();
    setBands(1, {1, 2, 3, 11, 51});
    rules = openRules(false, 1);
    ASSERT_NE(rules, nullptr);
    store().getGradLeagues().GradeLeagues.erase(1);
    for (int i = 0; i < 5; ++i) press(Key::Down);
    EXPECT_EQ(testsupport::rowsOf(list("lstBonusInfo"), Rules::kRowLayout).size(), 3u);
    expectBackToLeague();
}

// --- The remote ----------------------------------------------------------------------------------

TEST_F(GradeListsTest, TheRemoteAloneReachesEveryRowOfBothScreensAndBackLeavesForTheLeague) {
    openLeague();
    ASSERT_NE(league_, nullptr);
    std::vector<ts::userGradeLeague::GradeLeagueGradeChangeLog> logs;
    for (int i = 0; i < 7; ++i) logs.push_back(change(int(kStartTime) - i * kDay, 1, i + 1, i % 3, 2));
    store().getMyGradLeague().__set_GradeChangeLogs(logs);
    setBands(2, {1, 2, 3, 11}, 6);
    const struct {
        const char* what;
        std::function<QuorvelLib::Scene*()> open;
        size_t rows;
    } screens[] = {
        {"history", [this] { return static_cast<QuorvelLib::Scene*>(open<History>()); }, 7},
        // The world's lowest grade: two bands.
        {"rules", [this] { return static_cast<QuorvelLib::Scene*>(openRules(true, 1)); }, 2},
        {"grade rewards", [this] { return static_cast<QuorvelLib::Scene*>(openRules(false, 2)); }, 4},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        expectWalkedClean(screen.open, screen.rows);
        backToLeague();
    }
}

}  // namespace
