// The result screens: the win test with penalty-shootout goals, the animation and its star
// sounds by star count, the analysis button of the story modes, the goal list's geometry, its
// lazily built rows and their layout by attacking side, the next button's targets; and what the
// replay result screen does otherwise.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/MenuMatchAnalysis.h"
#include "match/ScnAccount.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/match/MatchScreens.h"
#include "tests/support/ScreenLists.h"

namespace matchtest {
namespace {

using tq::ScnGameEnd;
using tq::ScnGameEndReplay;

// Compared with std::string paths from the audio log, so the comparison is by text and not by
// pointer.
constexpr const char* kWhistle = "res/sounds/whistle_end.mp3";
constexpr const char* kStar = "res/sounds/star.mp3";

// Works on its own copy of the result and returns it. Each side gets one record more than its
// goals, so 4:3 comes with five and four records and neither list is empty even at a score of 0.
// The records are default-built: their presence is what matters, since the penalty block depends
// on it.
clubsim::structs::GameResult penalties(clubsim::structs::GameResult result, int p0, int p1) {
    result.__set_PenaltyScore0(short(p0));
    result.__set_PenaltyScore1(short(p1));
    result.PenaltyRecords0.resize(size_t(p0 + 1));
    result.PenaltyRecords1.resize(size_t(p1 + 1));
    return result;
}

// n goal rounds of one attacker each (club 0 attacking), with non-goal rounds between them.
clubsim::structs::GameResult oneLineGoals(int n) {
    clubsim::structs::GameResult result = scoreOf(n, 0);
    for (int i = 0; i < n; ++i) {
        // The final false makes this a round without a goal. It names three attackers on purpose:
        // if the list took it for a goal, a three-line row would appear and the expected rows and
        // heights would no longer fit.
        result.RoundRecords.push_back(goalRound(1, 201, 202, 203, 101, 102, 103, 100 + i, false));
        // Only the third attacker slot is filled, which makes the row one line high. The scorer
        // changes with i: 101, 102 and so on.
        result.RoundRecords.push_back(goalRound(0, 0, 0, 101 + i, 0, 0, 201, 200 + i));
    }
    return result;
}

// The rows of the layout in the list, all built, at these y.
void expectRowsAt(engine::ui::ScrollView* list, const char* layout, const std::vector<float>& ys,
                  const engine::Size& inner) {
    // An assertion in a helper leaves only the helper, so the calling test goes on after a failure
    // here.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), inner);
    // Rows are picked by the layout they were loaded from, so a goal built with the wrong number
    // of lines shows up as a wrong count. The count is asserted before the rows are indexed by ys,
    // which runs from the top row down.
    const auto rows = testsupport::rowsOf(list, layout);
    ASSERT_EQ(rows.size(), ys.size());
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(rows[i]->getPositionY(), ys[i]) << i;
}

// Opens a result screen the way a match does, above a playback, and measures sounds relative to
// that opening. The two fields are written by openOverPlayback() and read by effects(), so
// effects() has a meaning only after it. Each call adds two scenes to the stack, which is why
// tests pop twice before opening the next screen.
class ResultScreensTest : public MatchScreenTest {
protected:
    // The match is stored first because the scenes read it when they are built. The frame and the
    // number of logged effects are taken after the playback is pushed and before the screen opens,
    // so sounds of the playback are left out and those made during the opening are counted.
    template <class T>
    T* openOverPlayback(const clubsim::structs::GameResult& result,
                        MatchMode::type mode = MatchMode::MODE_NORMAL, int stars = 0) {
        storeMatch(result, mode, stars);
        pushPlayback();
        openedAtFrame = engine::Runtime::frame();
        effectsBefore = engine::AudioEngine::getInstance()->callsNamed("playEffect").size();
        return open<T>();
    }
    std::string animation(const char* root) const {
        // A node without a timeline gives an empty name, which then fails the comparison with the
        // expected animation instead of crashing.
        engine::Timeline* timeline = engine::Timeline::findOn(find(root));
        return timeline ? timeline->getAnimationName() : std::string();
    }
    // The effects since the screen opened, with the game frames after the opening.
    std::vector<std::pair<std::string, int>> effects() const {
        std::vector<std::pair<std::string, int>> out;
        const auto calls = engine::AudioEngine::getInstance()->callsNamed("playEffect");
        for (size_t i = effectsBefore; i < calls.size(); ++i) {
            // Key presses cause menu clicks at moments that have nothing to do with the animation,
            // so they are dropped. The log runs through the whole test, hence the start at
            // effectsBefore.
            if (calls[i].path != "res/sounds/Menu_click.mp3")
                out.push_back({calls[i].path, int(calls[i].frame - openedAtFrame)});
        }
        return out;
    }
    engine::ui::ScrollView* detail() const { return dynamic_cast<engine::ui::ScrollView*>(find("detail")); }

    uint64_t openedAtFrame = 0;
    size_t effectsBefore = 0;
};

// The win test and the enlarged digits follow different rules. With penalty goals added, 1:1 and
// 4:3 make 5:4, a win, yet the regular 1:1 is level and so score1 is the enlarged one. A level
// total, such as 2:2 without penalties, counts as a loss.
TEST_F(ResultScreensTest, PenaltyGoalsCountInTheWinTestAndTheLargerScoreIsEnlarged) {
    const struct {
        const char* what;
        clubsim::structs::GameResult result;
        bool won;
        float score0Scale;
        bool penaltyBlock;
    } cases[] = {
        {"1:1, 4:3 on penalties", penalties(scoreOf(1, 1), 4, 3), true, 1.0f, true},
        {"2:2 without penalties", scoreOf(2, 2), false, 1.0f, false},
        {"3:1", scoreOf(3, 1), true, 1.2f, false},
        {"0:1", scoreOf(0, 1), false, 1.0f, false},
        {"2:2, 3:5 on penalties", penalties(scoreOf(2, 2), 3, 5), false, 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openOverPlayback<ScnGameEnd>(c.result, MatchMode::MODE_PVP, 1), nullptr);
        EXPECT_EQ(shown("win_bg"), c.won);
        EXPECT_EQ(shown("lose_bg"), !c.won);
        EXPECT_EQ(animation("gameEndRoot"), c.won ? "actionWinStar1" : "actionLose");
        EXPECT_EQ(engine::AudioEngine::getInstance()->currentMusicPath(),
                  c.won ? "res/sounds/win.mp3" : "res/sounds/lose.mp3");
        // The win or lose music plays once, unlike music that loops in the background.
        EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicLooping());
        EXPECT_EQ(textOf("score0"), std::to_string(c.result.Score0));
        EXPECT_EQ(find("score0")->getScale(), c.score0Scale);
        // Exactly one of the two scores is enlarged, and on a draw it is score1. The exact float
        // comparison works because the table and this line use the same literal.
        EXPECT_EQ(find("score1")->getScale(), c.score0Scale == 1.2f ? 1.0f : 1.2f);
        EXPECT_EQ(shown("nodePenalty"), c.penaltyBlock);
        if (c.penaltyBlock) {
            EXPECT_EQ(textOf("pscore0"), std::to_string(c.result.PenaltyScore0));
            EXPECT_EQ(textOf("pscore1"), std::to_string(c.result.PenaltyScore1));
            // The penalty scores are scaled by the shootout alone: 4:3 enlarges pscore0, 3:5 does
            // not.
            const bool left = c.result.PenaltyScore0 > c.result.PenaltyScore1;
            EXPECT_EQ(find("pscore0")->getScale(), left ? 1.2f : 1.0f);
        }
        // The first pop removes the result screen and the second the playback below it. The frame
        // lets the change take effect before the next case pushes its own pair.
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
    // Penalty scores without their records leave the block hidden.
    clubsim::structs::GameResult bare = scoreOf(1, 1);
    // Only the score is set and both record lists stay empty, which separates the condition for
    // showing the block from the score itself.
    bare.__set_PenaltyScore0(3);
    openOverPlayback<ScnGameEnd>(bare);
    EXPECT_FALSE(shown("nodePenalty"));
}

TEST_F(ResultScreensTest, StarSoundsFollowTheStarsTheServerGave) {
    // In the modes with stars the number is held between one and three: 0 plays like 1 and 4 like
    // 3. MODE_EVENT plays the animation without stars and gives no star sound, whatever the
    // number. Frames are counted on the animation's timeline.
    const struct {
        MatchMode::type mode;
        int stars;
        const char* animation;
        int whistle;
        std::vector<int> starFrames;
    } cases[] = {
        {MatchMode::MODE_NORMAL, 0, "actionWinStar1", 10, {293}},
        {MatchMode::MODE_HARD, 1, "actionWinStar1", 10, {293}},
        {MatchMode::MODE_PVP, 2, "actionWinStar2", 10, {476, 489}},
        {MatchMode::MODE_NORMAL, 3, "actionWinStar3", 10, {673, 688, 702}},
        {MatchMode::MODE_NORMAL, 4, "actionWinStar3", 10, {673, 688, 702}},
        {MatchMode::MODE_EVENT, 3, "actionWinNoStar", 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        ASSERT_NE(openOverPlayback<ScnGameEnd>(scoreOf(2, 0), c.mode, c.stars), nullptr);
        EXPECT_EQ(animation("gameEndRoot"), c.animation);
        // The latest star is at timeline frame 702, which is 11.7 seconds at 60 a second, so the
        // wait has to outlast that. A shorter one would miss the third star.
        wait(12.5);
        const auto played = effects();
        // One whistle plus the stars, and nothing else. Asserting the count first keeps the
        // indexing below in range.
        ASSERT_EQ(played.size(), c.starFrames.size() + 1);
        // Timeline frames run at 60 a second, two to a game frame.
        EXPECT_EQ(played[0].first, kWhistle);
        EXPECT_NEAR(played[0].second, c.whistle / 2.0, 2.0);
        for (size_t i = 0; i < c.starFrames.size(); ++i) {
            EXPECT_EQ(played[i + 1].first, kStar);
            // Timeline frame 673 is expected at game frame 336.5 and 688 at 344. The stars lie at
            // least six game frames apart, so a tolerance of two cannot confuse one with its
            // neighbour.
            EXPECT_NEAR(played[i + 1].second, c.starFrames[i] / 2.0, 2.0) << i;
        }
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
    // A loss: the whistle at frame 9, no star.
    openOverPlayback<ScnGameEnd>(scoreOf(0, 0), MatchMode::MODE_NORMAL, 3);
    wait(12.5);
    const auto played = effects();
    // Three stars were given, but 0:0 is not a win, so the stars are ignored and only the whistle
    // remains.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, kWhistle);
    EXPECT_NEAR(played[0].second, 4.5, 2.0);
}

TEST_F(ResultScreensTest, TheAnalysisButtonIsTheStoryModesOnlyAndTheKeysNeverReachItHidden) {
    for (MatchMode::type mode : {MatchMode::MODE_NORMAL, MatchMode::MODE_HARD, MatchMode::MODE_EVENT,
                                 MatchMode::MODE_PVP, MatchMode::MODE_FRIENDLY, MatchMode::MODE_GRADE}) {
        SCOPED_TRACE(int(mode));
        ScnGameEnd* screen = openOverPlayback<ScnGameEnd>(scoreOf(1, 2), mode);
        ASSERT_NE(screen, nullptr);
        // This relies on the order of the enum: normal, hard and event must be the tested modes
        // that come first. A mode inserted before MODE_EVENT would count as a story mode here.
        const bool story = mode <= MatchMode::MODE_EVENT;
        EXPECT_EQ(shown("btnAnalysis"), story);
        EXPECT_EQ(focusedControl(), find("btn_nextt"));
        // Where the button is hidden, neither key may move the focus off the next button;
        // otherwise Enter could open the analysis in a mode that doesn't offer it.
        press({Key::Right, Key::Down});
        EXPECT_EQ(focusedControl(), find(story ? "btnAnalysis" : "btn_nextt"));
        // Back is not a way out of the result: the screen must still be on top afterwards.
        press(Key::Back);
        EXPECT_EQ(top(), screen);
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(ResultScreensTest, TheScreenResetsTheSpeedClearsTheGuildReplayAndAsksForAchievements) {
    // Both values are set away from what the screen should leave behind, so the checks would fail
    // if the screen did not touch them.
    store().setReplayGuild(true);
    overlay()->setAnimSpeed(2);
    ASSERT_NE(openOverPlayback<ScnGameEnd>(scoreOf(1, 0)), nullptr);
    EXPECT_FALSE(store().getReplayGuild());
    EXPECT_EQ(overlay()->getAnimSpeed(), 0);
    // The request is counted only after settling, which gives it time to reach the server. Exactly
    // one is expected, so opening the screen must not send it twice.
    settle();
    EXPECT_EQ(server().count(84), 1u);
}

TEST_F(ResultScreensTest, TheGoalListStacksDownFromTheTopAndGrowsPastFiveLines) {
    // No goals: nothing pending, the layout's size.
    openOverPlayback<ScnGameEnd>(scoreOf(0, 0));
    ScnGameEnd* empty = dynamic_cast<ScnGameEnd*>(top());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getPendingRows().empty());
    // With no goals the inner container keeps the size of the view, 700 by 280, so there is
    // nothing to scroll.
    EXPECT_EQ(detail()->getInnerContainerSize(), engine::Size(700, 280));
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();

    // Five one-line goals fit: from 280 down, the inner container untouched.
    openOverPlayback<ScnGameEnd>(oneLineGoals(5));
    // A line is 55 high and a row's y is its foot: 280 - 55 = 225 for the first, 280 - 275 = 5 for
    // the fifth. Five lines take 275 of 280, so the container need not grow.
    expectRowsAt(detail(), "res/ingames/CtrlScoreDetail1.csb", {225, 170, 115, 60, 5},
                 engine::Size(700, 280));
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();

    // Six: 55 a line, from 330 down.
    openOverPlayback<ScnGameEnd>(oneLineGoals(6));
    // Six lines need 330, more than the 280 of the view, so the container grows to exactly that
    // and the last row's foot comes to 0.
    expectRowsAt(detail(), "res/ingames/CtrlScoreDetail1.csb", {275, 220, 165, 110, 55, 0},
                 engine::Size(700, 330));
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();

    // Twelve: built as they come into view, each once.
    openOverPlayback<ScnGameEnd>(oneLineGoals(12));
    // The first row's foot is at 660 - 55 = 605 and the twelfth's at 0. All the places are fixed
    // from the start, even though rows outside the view are built later.
    std::vector<float> places;
    for (int i = 1; i <= 12; ++i) places.push_back(660.0f - 55 * i);
    testsupport::expectLazyList(detail(), "res/ingames/CtrlScoreDetail1.csb", places, engine::Size(700, 660));
}

TEST_F(ResultScreensTest, UpAndDownScrollAGoalListLongerThanItsViewOnBothResultScreens) {
    // Twelve one-line goals: 660 high in a view of 280, so the top shows with the inner container
    // at -380 and each key moves it half the view (140), held at both ends.
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "live");
        // The two screens are different types, so one branch is cast to the common scene class to
        // give the conditional a single type.
        QuorvelLib::Scene* screen = replay ? static_cast<QuorvelLib::Scene*>(openOverPlayback<ScnGameEndReplay>(oneLineGoals(12)))
                                           : openOverPlayback<ScnGameEnd>(oneLineGoals(12));
        ASSERT_NE(screen, nullptr);
        engine::Node* next = focusedControl();
        ASSERT_NE(next, nullptr);
        // Reads the position anew on each call, since each key press moves the container.
        auto innerY = [this] { return detail()->getInnerContainer()->getPositionY(); };
        EXPECT_EQ(innerY(), -380.0f);
        // From -380, two steps of 140 lead to -100; a third would give 40 and is held at 0. On the
        // way back, -280 - 140 = -420 is held at -380. The repeated last step on each side shows
        // that a further press at the end changes nothing.
        const struct {
            Key key;
            float y;
        } steps[] = {{Key::Down, -240}, {Key::Down, -100}, {Key::Down, 0}, {Key::Down, 0},
                     {Key::Up, -140}, {Key::Up, -280}, {Key::Up, -380}, {Key::Up, -380}};
        for (const auto& step : steps) {
            press(step.key);
            EXPECT_NEAR(innerY(), step.y, 0.01f);
            EXPECT_EQ(focusedControl(), next) << "the focus stays on the next button";
        }
        // Scrolled to the end once, every goal row was built, the last one at the list's foot.
        const auto rows = testsupport::rowsOf(detail(), "res/ingames/CtrlScoreDetail1.csb");
        // Counted after scrolling down and back up, so the number also shows that rows coming into
        // view again were not built a second time.
        EXPECT_EQ(rows.size(), 12u);
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }

    // Five goals fit the view: Down moves the focus on to the analysis button as before.
    openOverPlayback<ScnGameEnd>(oneLineGoals(5));
    EXPECT_EQ(focusedControl(), find("btn_nextt"));
    press(Key::Down);
    EXPECT_EQ(focusedControl(), find("btnAnalysis"));
    // A list that fits has its container at 0, and the key must leave it there while it moves the
    // focus.
    EXPECT_EQ(detail()->getInnerContainer()->getPositionY(), 0.0f);
}

TEST_F(ResultScreensTest, ATallRowIsBuiltOnceAnyPartOfItIsInView) {
    // Four one-line goals and a three-line one: seven lines, 385 high; at the top the view shows
    // 105 to 385, and the last row's foot at 10 lies below the band but its top at 165 shows.
    clubsim::structs::GameResult result = oneLineGoals(4);
    // Three attackers make a three-line row, so the total is 4 + 3 = 7 lines of 55, which is 385.
    result.RoundRecords.push_back(goalRound(0, 104, 105, 106, 204, 205, 201, 4000));
    ScnGameEnd* screen = openOverPlayback<ScnGameEnd>(result);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(detail()->getInnerContainerSize(), engine::Size(700, 385));
    // Nothing may be left waiting: a row that is only partly in view has to be built on opening,
    // not once its foot scrolls in.
    EXPECT_TRUE(screen->getPendingRows().empty());
    const auto tall = testsupport::rowsOf(detail(), "res/ingames/CtrlScoreDetail3.csb");
    ASSERT_EQ(tall.size(), 1u);
    // The four lines above take 220, which puts the row's top at 385 - 220 = 165. A foot at 10
    // means that the three-line layout is 155 high, a little less than three single lines.
    EXPECT_EQ(tall[0]->getPositionY(), 10.0f);
}

TEST_F(ResultScreensTest, AGoalRowNamesTheAttackersOnTheirSideAgainstTheDefenders) {
    clubsim::structs::GameResult result = scoreOf(0, 2);
    // Club 1 scores with its second and third attackers at 2'05", then with its first two at 60'00".
    result.RoundRecords.push_back(goalRound(1, 0, 202, 203, 0, 102, 103, 125));
    // The second goal has two attackers but one defender and still uses the two-line layout: the
    // number of attackers decides the row's height.
    result.RoundRecords.push_back(goalRound(1, 204, 205, 0, 104, 0, 0, 3600));
    openOverPlayback<ScnGameEnd>(result);
    const auto rows = testsupport::rowsOf(detail(), "res/ingames/CtrlScoreDetail2.csb");
    ASSERT_EQ(rows.size(), 2u);
    // Names run against the order of the slots: field k shows slot 2 - k. Attackers 0, 202, 203
    // therefore read "Northgate 3", "Northgate 2" and an empty field, and 204, 205, 0 read empty,
    // "Northgate 5", "Northgate 4". Slots holding 0 give empty text. The time is seconds split by
    // 60, so 125 becomes 02' 05".
    const struct {
        engine::Node* row;
        std::vector<std::string> side0;
        std::vector<std::string> side1;
        const char* time;
    } expected[] = {{rows[0], {"Harbour 3", "Harbour 2", ""}, {"Northgate 3", "Northgate 2", ""}, "02' 05\""},
                    {rows[1], {"", "", "Harbour 4"}, {"", "Northgate 5", "Northgate 4"}, "60' 00\""}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.time);
        EXPECT_EQ(textOf("time", e.row), e.time);
        // The visible pair depends on the attacking side: n1 and slash0 for club 1, and n0 and
        // slash1 for club 0, as the user's goal further down shows from the other side.
        EXPECT_FALSE(find("n0", e.row)->isVisible());
        EXPECT_FALSE(find("slash1", e.row)->isVisible());
        EXPECT_TRUE(find("n1", e.row)->isVisible());
        EXPECT_TRUE(find("slash0", e.row)->isVisible());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(textOf("name0" + std::to_string(k), e.row), e.side0[size_t(k)]) << k;
            // The first digit of the field name is the side and the second the field. Side 0 stays
            // in the name0 fields even when it defends.
            EXPECT_EQ(textOf("name1" + std::to_string(k), e.row), e.side1[size_t(k)]) << k;
        }
    }
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();

    // The user's goal: side 0 attacks.
    result = scoreOf(1, 0);
    result.RoundRecords.push_back(goalRound(0, 101, 102, 103, 201, 202, 203, 59));
    openOverPlayback<ScnGameEnd>(result);
    const auto mine = testsupport::rowsOf(detail(), "res/ingames/CtrlScoreDetail3.csb");
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_FALSE(find("n1", mine[0])->isVisible());
    EXPECT_FALSE(find("slash0", mine[0])->isVisible());
    // Field 0 shows the last slot, 103, and field 2 the first one, 201, so the reversed order
    // holds for both sides here too.
    EXPECT_EQ(textOf("name00", mine[0]), "Harbour 3");
    EXPECT_EQ(textOf("name12", mine[0]), "Northgate 1");
    EXPECT_EQ(textOf("time", mine[0]), "00' 59\"");
}

TEST_F(ResultScreensTest, NextLeadsToTheSettlementOrBackByModeAndRegularScore) {
    // Reputation and camp matches reach the settlement even on a loss or a draw. The PVP and
    // revenge rows go back when the regular score is level and go on after 0:1. Under MODE_HARD a
    // 1:1 won 5:4 on penalties still goes back, because shootout goals don't count in this choice,
    // although they do in the win test.
    const struct {
        MatchMode::type mode;
        clubsim::structs::GameResult result;
        bool settlement;
    } cases[] = {
        {MatchMode::MODE_REPUTATION, scoreOf(0, 1), true},
        {MatchMode::MODE_CAMP, scoreOf(0, 0), true},
        {MatchMode::MODE_PVP, penalties(scoreOf(1, 1), 4, 3), false},
        {MatchMode::MODE_PVP, scoreOf(0, 1), true},
        {MatchMode::MODE_PVP_REVENGE, scoreOf(2, 2), false},
        {MatchMode::MODE_FRIENDLY, scoreOf(0, 2), true},
        {MatchMode::MODE_NORMAL, scoreOf(2, 1), true},
        {MatchMode::MODE_HARD, penalties(scoreOf(1, 1), 5, 4), false},
        {MatchMode::MODE_EVENT, scoreOf(0, 1), false},
        {MatchMode::MODE_GRADE, scoreOf(3, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        ASSERT_NE(openOverPlayback<ScnGameEnd>(c.result, c.mode), nullptr);
        // Enter works without moving first, since the focus starts on the next button.
        press(Key::Enter);
        if (c.settlement) {
            EXPECT_NE(dynamic_cast<tq::ScnAccount*>(top()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
        }
        // In the result screen's place, above the playback.
        EXPECT_EQ(stackNames().size(), 3u);
        frame();
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(ResultScreensTest, TheAnalysisOpensOverTheResultAndBackReturnsToIt) {
    ScnGameEnd* screen = openOverPlayback<ScnGameEnd>(scoreOf(2, 1));
    // Right moves the focus from the next button to the analysis button, which a normal-mode
    // result shows, and Enter then opens it.
    press({Key::Right, Key::Enter});
    ASSERT_NE(dynamic_cast<tq::MenuMatchAnalysis*>(top()), nullptr);
    frame();
    press(Key::Back);
    frame();
    // The same object must come back, not a new result screen, so the analysis is put on top
    // instead of taking the result's place as Next does.
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(running(), screen);
}

// --- The replay result ---------------------------------------------------------------------

TEST_F(ResultScreensTest, TheReplayResultPlaysItsEndAnimationAndLeavesTheMusicAndFlagsAlone) {
    store().setReplayGuild(true);
    // The music is started here so that the check on the current path can tell whether the replay
    // screen left it running.
    QuorvelLib::SoundUtils::switchMusic("res/sounds/battle.mp3", -1);
    ScnGameEndReplay* screen = openOverPlayback<ScnGameEndReplay>(penalties(scoreOf(1, 1), 5, 4));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(animation("gameEndReplayRoot"), "actionend");
    // The rule for level scores matches the live screen: 1:1 enlarges score1, while 5:4 enlarges
    // pscore0.
    EXPECT_EQ(find("score1")->getScale(), 1.2f);
    EXPECT_EQ(find("score0")->getScale(), 1.0f);
    EXPECT_TRUE(shown("nodePenalty"));
    EXPECT_EQ(find("pscore0")->getScale(), 1.2f);
    wait(2.5);
    const auto played = effects();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].first, kWhistle);
    EXPECT_NEAR(played[0].second, 5, 2.0);
    EXPECT_EQ(played[1].first, kStar);
    // 5 and 56 are game frames already, not timeline frames to be halved. The wait of 2.5 seconds
    // is about 75 game frames, enough to hear both sounds.
    EXPECT_NEAR(played[1].second, 56, 2.0);
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentMusicPath(), "res/sounds/battle.mp3");
    EXPECT_TRUE(store().getReplayGuild());
    settle();
    // The live result screen sends this request once; the replay must not send it at all, even
    // after settling.
    EXPECT_EQ(server().count(84), 0u);
    // The button is named btn_next in this layout and btn_nextt in the live one, so the two names
    // can't be shared.
    EXPECT_EQ(focusedControl(), find("btn_next"));
    press(Key::Back);
    EXPECT_EQ(top(), screen);

    // The same goal list as the result screen's.
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();
    openOverPlayback<ScnGameEndReplay>(oneLineGoals(6));
    expectRowsAt(detail(), "res/ingames/CtrlScoreDetail1.csb", {275, 220, 165, 110, 55, 0},
                 engine::Size(700, 330));
}

TEST_F(ResultScreensTest, TheReplayResultGoesBackToWhereTheReplayStarted) {
    // No settlement below: the return-loading screen, in replay mode.
    ScnGameEndReplay* screen = openOverPlayback<ScnGameEndReplay>(scoreOf(1, 0));
    ASSERT_NE(screen, nullptr);
    press(Key::Enter);
    EXPECT_NE(dynamic_cast<tq::MenuLoadingMainMenu*>(top()), nullptr);
    EXPECT_TRUE(tq::MenuLoadingMainMenu::s_replayMode);
    frame();
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
    frame();
    // The flag is static and outlives the screens. Left set, it would make the later check that
    // the way to the settlement does not use replay mode fail.
    tq::MenuLoadingMainMenu::s_replayMode = false;

    // A settlement below the replay: two screens down to it.
    auto* account = open<tq::ScnAccount>();
    ASSERT_NE(account, nullptr);
    screen = openOverPlayback<ScnGameEndReplay>(scoreOf(1, 0));
    // While a change is pending nothing happens.
    auto* pending = new QuorvelLib::Scene();
    pending->autorelease();
    // The extra reference keeps the scene alive while it goes on and off the stack, until the
    // matching release() below. Autorelease only takes care of the reference from new.
    pending->retain();
    // Putting a scene on the stack without running it makes the top differ from the running scene,
    // which is the state of a change under way. The handler is then called directly, as the keys
    // may not reach a screen that is no longer on top.
    QuorvelLib::Director::_pushSceneInStack(pending);
    screen->onNext(nullptr, engine::ui::TouchEventType::Ended);
    EXPECT_EQ(top(), pending);
    QuorvelLib::Director::_popSceneInStack();
    pending->release();
    press(Key::Enter);
    // Both the replay result and the playback are gone in one step, and the existing settlement
    // returns instead of a new one.
    EXPECT_EQ(top(), account);
    frame();
    EXPECT_EQ(running(), account);
    EXPECT_FALSE(tq::MenuLoadingMainMenu::s_replayMode);

    // A settlement with nothing below the replay but itself: fewer than three screens, it stays.
    QuorvelLib::Director::popAllAndRunWithScene(account);
    frame();
    // Opened without a playback, so the stack holds just the settlement and the replay result.
    // Going two screens down would leave nothing to run, so Enter must change nothing.
    screen = open<ScnGameEndReplay>();
    ASSERT_NE(screen, nullptr);
    press(Key::Enter);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(stackNames().size(), 2u);
}

}  // namespace
}  // namespace matchtest
