// The packaged layouts of the screens around a match hold every node and animation those screens
// look up by name, their frame sounds fall inside their animations, and the row layouts of the
// goal list and the analysis have the sizes the screens place them by.
#include <gtest/gtest.h>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/NodeFinder.h"

namespace matchtest {
namespace {

// Loads the packaged layouts through LayoutLoader and checks them against tables of the names,
// sizes and frame numbers that the screens depend on. The first test walks a table of layouts,
// finding nodes in the created tree and animations in the timeline made from the same path, then
// measures the goal rows and the two scrolling lists. The second compares each animation's length
// with its last sound. A renamed node or a resized row in a layout therefore fails here, and the
// tables must change together with the screens.
class ScreenLayoutsTest : public MatchTest {};

TEST_F(ScreenLayoutsTest, EveryNameAndAnimationTheScreensLookUpIsThere) {
    // These names are needed by both result layouts, so they stand once here and are checked on
    // top of each layout's own node list.
    const std::vector<const char*> scores = {"name0",       "name1",   "score0",  "score1",
                                             "nodePenalty", "pscore0", "pscore1", "detail"};
    struct Layout {
        const char* path;
        std::vector<const char*> nodes;
        // An empty list still demands a timeline: createTimeline must give one for each path in
        // the table, even when no animation is asked of it.
        std::vector<const char*> animations;
    } layouts[] = {
        {"res/ingames/ccbPreview.csb",
         {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "teamName", "mode"},
         {"normal"}},
        {"res/uis/ccbLoading.csb", {"progressSize", "ball"}, {}},
        {"res/ingames/ccbAccount.csb",
         {"lv",         "avatar",    "name",        "nodeDiamond", "diamond",  "bonusList", "score",
          "reputation", "fans",      "coin",        "exp",         "expBar",   "star1",     "star2",
          "star3",      "iconScore", "iconDiamond", "iconCion",    "iconFans", "btnRepeat", "btn_next"},
         {"camp", "camp_lose", "ladder", "ladder_lose", "PvP", "PvP_lose", "PvE"}},
        {"res/uis/ctrls/CtrlBonusBox.csb", {"reward", "holder"}, {}},
        {"res/uis/ctrls/CtrlStageReward.csb", {"name", "num", "icon"}, {}},
        {"res/ingames/ccbGameEnd.csb",
         {"win_bg", "lose_bg", "btn_nextt", "btnAnalysis"},
         {"actionWinNoStar", "actionLose", "actionWinStar1", "actionWinStar2", "actionWinStar3"}},
        {"res/ingames/ccbGameEndReplay.csb", {"btn_next"}, {"actionend"}},
        {"res/uis/ccbMatchAnalysis.csb", {"overall", "btnGacha", "onBuy", "lstDetail", "noweakpoint"}, {}},
        {"res/uis/ctrls/CtrlMatchAnalysisItem.csb", {"player", "analysis", "pb", "btnUpdate"}, {}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.path);
        engine::Node* root = engine::LayoutLoader::createNode(layout.path);
        // A missing layout ends the test at once, because the lookups below need a root. The name
        // checks use EXPECT, so one run reports all the names a layout lacks.
        ASSERT_NE(root, nullptr);
        for (const char* name : layout.nodes) EXPECT_NE(testsupport::findByName(root, name), nullptr) << name;
        // The text "ccbGameEnd" is also the beginning of "ccbGameEndReplay", so this one condition
        // covers both result layouts.
        if (std::string(layout.path).find("ccbGameEnd") != std::string::npos) {
            for (const char* name : scores) EXPECT_NE(testsupport::findByName(root, name), nullptr) << name;
        }
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layout.path);
        ASSERT_NE(timeline, nullptr);
        for (const char* animation : layout.animations)
            EXPECT_TRUE(timeline->hasAnimation(animation)) << animation;
    }
    // Goal rows: every slot's two labels, the time and the side marks, in each of the three heights.
    const float heights[] = {55, 105, 155};
    for (int lines = 1; lines <= 3; ++lines) {
        const std::string path = "res/ingames/CtrlScoreDetail" + std::to_string(lines) + ".csb";
        SCOPED_TRACE(path);
        engine::Node* row = engine::LayoutLoader::createNode(path);
        ASSERT_NE(row, nullptr);
        // The index is one less than the number in the file name: CtrlScoreDetail2 must be
        // heights[1] = 105 high. Each further line adds 50.
        EXPECT_EQ(row->getContentSize().height, heights[lines - 1]);
        // With the anchor at 0 a row is placed by that edge of its height, so rows of different
        // heights can be stacked by adding heights alone.
        EXPECT_EQ(row->getAnchorPoint().y, 0.0f);
        // All eleven names must exist even in the lowest row.
        for (const char* name : {"n0", "n1", "slash0", "slash1", "time", "name00", "name01", "name02",
                                 "name10", "name11", "name12"}) {
            EXPECT_NE(testsupport::findByName(row, name), nullptr) << name;
        }
    }
    // The lists' views are the sizes the screens count with.
    auto* detail = dynamic_cast<engine::ui::ScrollView*>(
        testsupport::findByName(engine::LayoutLoader::createNode("res/ingames/ccbGameEnd.csb"), "detail"));
    // The cast gives null both for a missing node and for one that is not a ScrollView, so this
    // check covers both.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getContentSize(), engine::Size(700, 280));
    auto* analysis = dynamic_cast<engine::ui::ScrollView*>(testsupport::findByName(
        engine::LayoutLoader::createNode("res/uis/ccbMatchAnalysis.csb"), "lstDetail"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->getContentSize(), engine::Size(600, 420));
    // The row's button is a child of the row itself: its handler reads the row's tag.
    engine::Node* item = engine::LayoutLoader::createNode("res/uis/ctrls/CtrlMatchAnalysisItem.csb");
    // A panel put between the row and its button would break this, since the button's parent would
    // no longer be the node that carries the tag.
    EXPECT_EQ(testsupport::findByName(item, "btnUpdate")->getParent(), item);
}

TEST_F(ScreenLayoutsTest, TheFrameSoundsFallInsideTheirAnimations) {
    const struct {
        const char* path;
        const char* animation;
        // Counted from the animation's own start, not from the start of the timeline.
        int lastSoundFrame;
    } sounds[] = {
        {"res/ingames/ccbGameEnd.csb", "actionWinNoStar", 12},
        {"res/ingames/ccbGameEnd.csb", "actionLose", 9},
        {"res/ingames/ccbGameEnd.csb", "actionWinStar1", 293},
        {"res/ingames/ccbGameEnd.csb", "actionWinStar2", 489},
        {"res/ingames/ccbGameEnd.csb", "actionWinStar3", 702},
        {"res/ingames/ccbGameEndReplay.csb", "actionend", 112},
    };
    for (const auto& s : sounds) {
        const engine::TimelineAnimation* animation =
            engine::LayoutLoader::createTimeline(s.path)->findAnimation(s.animation);
        ASSERT_NE(animation, nullptr) << s.animation;
        // A sound exactly on the last frame is accepted: an animation from frame 100 to 112 is 12
        // long and may have its last sound at 12.
        EXPECT_GE(animation->endFrame - animation->startFrame, s.lastSoundFrame) << s.animation;
    }
}

}  // namespace
}  // namespace matchtest
