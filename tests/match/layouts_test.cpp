// The match layouts hold every node and animation the playback looks up by name, and every
// match layout of the resources loads with the engine's loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timeline.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/NodeFinder.h"

namespace matchtest {
namespace {

class LayoutsTest : public MatchTest {};

// A node or animation renamed in a layout would otherwise only show up while a match is playing.
// When the playback starts to look up another name, that name belongs in this table too.
TEST_F(LayoutsTest, EveryNameAndAnimationThePlaybackLooksUpIsThere) {
    // Each entry pairs a layout with the names needed from it. Either list may be empty:
    // ccbCritical.csb needs no node by name, and ccbLand.csb no animation. Names and paths are
    // compared as spelt, including the capital L in ccbPLayerHeader.csb and the node that is just
    // called "-".
    struct Layout {
        const char* path;
        std::vector<const char*> nodes;
        std::vector<const char*> animations;
    } layouts[] = {
        {"res/ingames/ccbBattle.csb",
         {"shakeNode",    "landScreen", "cl",        "cr",
          "abilityL",     "abilityR",   "headpanel", "nodeRoundInterval",
          "leftName",     "rightName",  "topbar",    "leftGoalHp",
          "rightGoalHp",  "c0",         "c1",        "nodeRef",
          "goalNode",     "l0",         "l1",        "l2",
          "r0",           "r1",         "r2",        "lf",
          "rf",           "llegend",    "rlegend",   "lstagelegend",
          "rstagelegend", "resultL",    "resultR",   "ability",
          "pb",           "power"},
         {"leftNameIn", "rightNameIn", "nameOut"}},
        {"res/ingames/ccbLand.csb",
         {"skillNode", "realLand", "landTop", "landBottom", "landCenter", "sky",   "frontnode", "010",
          "110",       "02048",    "12048",   "01001",      "01002",      "01011", "01012",     "11001",
          "11002",     "11011",    "11012",   "021N",       "1159",       "0101",  "1203"},
         {}},
        {"res/ingames/ccbIngameTopBar.csb",
         {"btnSpeed", "btnSkip", "time", "timeprogressnode", "name0", "name1", "round", "score0", "score1"},
         {"fadeinbutton", "fadein", "fadeout"}},
        {"res/ingames/ccbGoalHpBar.csb", {"pb", "ball1", "ball5", "effectGoal"}, {}},
        {"res/ingames/ccbCoach.csb", {"tacticsName", "emblem", "avatar"}, {"left", "right"}},
        {"res/ingames/ccbRoundInterval.csb", {"roundNum"}, {"action"}},
        {"res/ingames/cardBattle.csb",
         {"rootAnim", "root", "photo", "bg", "property", "advance", "state", "t0", "t1", "select", "shadow",
          "namenode", "legendNode", "criticalNode", "skillNode", "controlBallNode"},
         {"idle", "move", "kill", "passball", "shoot", "headshoot", "freekick", "save", "throwball",
          "breakthrough", "headmiss", "hide", "show"}},
        {"res/ingames/cardBall.csb", {"ballRoot"}, {"idle", "move", "longpass", "shoot", "goal", "hide"}},
        {"res/ingames/ccbPLayerHeader.csb", {"photo"}, {"win", "lose", "legend"}},
        {"res/ingames/ccbNameEffect.csb", {"name"}, {"action"}},
        {"res/ingames/cardLegend.csb", {"FT0", "effect"}, {"action"}},
        {"res/ingames/ccbRaisingString.csb", {"string"}, {"action"}},
        {"res/ingames/CardLegendPlayer.csb", {"shine", "player"}, {"action"}},
        {"res/ingames/ccbCritical.csb", {}, {"action"}},
        {"res/animations/anmLeader.csb", {"FT0", "FT1"}, {"action"}},
        {"res/animations/ccbRef.csb", {}, {"action"}},
        {"res/animations/anmGoal.csb", {"score0", "score1", "-", "light0"}, {"action"}},
        {"res/animations/anmAmsShoot000.csb", {"holder", "skillname"}, {"action"}},
        {"res/animations/anmAmsEndBreak000.csb", {"conNode"}, {"action"}},
        {"res/animations/anmShoot000.csb", {"skill", "LEFT0", "RIGHT0"}, {"action"}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.path);
        engine::Node* root = engine::LayoutLoader::createNode(layout.path);
        // A missing root ends the test, because the name search needs a tree to walk. A missing
        // name only records a failure, so one run reports all the gaps of a layout, each with its
        // name and, through the trace, its path.
        ASSERT_NE(root, nullptr);
        for (const char* name : layout.nodes) EXPECT_NE(testsupport::findByName(root, name), nullptr) << name;
        engine::Timeline* timeline = engine::LayoutLoader::createTimeline(layout.path);
        // The timeline is required even where the list of animations is empty, so ccbLand.csb must
        // still yield one.
        ASSERT_NE(timeline, nullptr);
        for (const char* animation : layout.animations)
            EXPECT_TRUE(timeline->hasAnimation(animation)) << animation;
    }
    // The frames that carry sounds lie inside their animations.
    engine::Timeline* card = engine::LayoutLoader::createTimeline("res/ingames/cardBattle.csb");
    // The number is an offset from the animation's first frame and not a frame of the whole
    // timeline, which holds several animations one after another. All pairs must have the same
    // type, here const char* and int, for the braced list to be deduced.
    for (auto frame : {std::make_pair("kill", 11), std::make_pair("shoot", 12),
                       std::make_pair("passball", 14), std::make_pair("headshoot", 14),
                       std::make_pair("freekick", 26), std::make_pair("breakthrough", 9)}) {
        const engine::TimelineAnimation* animation = card->findAnimation(frame.first);
        ASSERT_NE(animation, nullptr);
        // The offset may equal the length: a "kill" running from frame 100 to frame 111 would just
        // hold offset 11, while one ending at 110 would end before its sound frame was reached.
        EXPECT_GE(animation->endFrame - animation->startFrame, frame.second) << frame.first;
    }
    // The goal animation outlasts the score change one second in.
    const engine::TimelineAnimation* goal =
        engine::LayoutLoader::createTimeline("res/animations/anmGoal.csb")->findAnimation("action");
    // Strictly greater, because an animation of exactly one second would end on the very frame of
    // the score change. At 60 timeline frames a second it needs at least 61.
    EXPECT_GT(goal->endFrame - goal->startFrame, engine::Timeline::kFramesPerSecond);
}

// This goes by what lies in the folders rather than by a list, so a newly added layout is covered
// without a change here. Only loading is checked; names are the business of the table above.
TEST_F(LayoutsTest, EveryMatchLayoutLoads) {
    // The folders are listed through their absolute place in the source tree, but the loader is
    // given the path relative to the data root, such as "res/ingames/cardBall.csb". The two forms
    // must not be mixed up.
    const std::string root = std::string(CLUBSIM_SOURCE_DIR) + "/resources/datas/";
    int count = 0;
    for (const char* folder : {"res/ingames", "res/animations"}) {
        // The iterator does not descend into subfolders and gives the files in no particular
        // order. A missing folder makes it throw, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(root + folder)) {
            if (entry.path().extension() != ".csb") continue;
            const std::string path = std::string(folder) + "/" + entry.path().filename().string();
            // An expectation rather than an assertion, so one broken file does not hide the
            // others.
            EXPECT_NE(engine::LayoutLoader::createNode(path), nullptr) << path;
            ++count;
        }
    }
    // Without this lower bound the test would pass on empty folders, having checked nothing. It is
    // a minimum, so adding layouts does not break it, but removing many would.
    EXPECT_GE(count, 30);
}

}  // namespace
}  // namespace matchtest
