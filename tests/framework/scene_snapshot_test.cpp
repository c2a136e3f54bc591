/*
 * Checks how covered screens are drawn into one shared render texture that serves as the
 * background of the running screen, with a veil between the two. The draw log tells what a frame
 * put on screen, and the texture's own record tells what went into it. A snapshot drawn in one
 * frame is displayed from the next, so a test steps once to have it drawn and again to see it. The
 * texture and its current user are static members of Scene, so destroying one screen affects what
 * the others show.
 */
#include "framework/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"

namespace {

using engine::DrawPhase;
using QuorvelLib::Director;
using QuorvelLib::Scene;
using screentest::HookLog;
using screentest::RecordingScreen;
using testsupport::DrawLogReader;
using testsupport::step;

using Names = std::vector<std::string>;

class SceneSnapshotTest : public screentest::ScreenTest {
protected:
    // Snapshots drawn in the last frame.
    static int snapshotsDrawn() {
        // The reader looks at the latest frame, so this has to be called after each step that is
        // to be counted.
        return static_cast<int>(DrawLogReader().markers("renderTextureBegin").size());
    }

    // What the snapshot holds: the names of the nodes drawn into it, in order.
    static Names snapshotNames() {
        Names names;
        // No snapshot gives the same empty list as one with nothing drawn into it.
        if (!Scene::s_parentBuffer) return names;
        for (const engine::DrawEntry& e : Scene::s_parentBuffer->getCaptured()) names.push_back(e.name);
        return names;
    }

    // The hooks of drawing into the snapshot written since the last call.
    HookLog takeRenderHooks() {
        HookLog drawn;
        // This empties the shared log, so hooks of other kinds written so far are dropped and
        // cannot be checked afterwards.
        for (const std::string& hook : takeHooks()) {
            if (hook.find("RenderAsParent") != std::string::npos) drawn.push_back(hook);
        }
        return drawn;
    }

    // A, B and C pushed in turn, C in its first frame.
    void stackThree() {
        Director::runWithScene(screen("A"));
        step();
        Director::pushScene(screen("B"));
        step();
        Director::pushScene(screen("C"));
        takeHooks();
        // After this step the snapshot is drawn but not yet on screen.
        step();
    }
};

TEST_F(SceneSnapshotTest, ThreeScreensShowTheThirdThenTheSecondThenTheVeilThenTheRunningOne) {
    Director::runWithScene(screen("A"));
    step();
    Director::pushScene(screen("B"));
    step();
    EXPECT_EQ(DrawLogReader().screenNames(), Names{"B"}) << "a snapshot drawn in a frame shows from the next";
    Director::pushScene(screen("C"));
    takeHooks();
    step();
    EXPECT_EQ(takeRenderHooks(), (HookLog{"A.beforeRenderAsParent", "A.afterRenderAsParent",
                                          "B.beforeRenderAsParent", "B.afterRenderAsParent"}))
        << "deepest first";

    step();
    const DrawLogReader frame;
    // A and B do not appear by name, because the texture stands for both as a single entry. Their
    // names are found in its own record, checked below.
    EXPECT_EQ(frame.screenNames(), (Names{"renderTexture", "layerColor", "C"}));
    EXPECT_EQ(frame.phases(),
              (std::vector<DrawPhase>{DrawPhase::Background, DrawPhase::Veil, DrawPhase::Scene}));
    EXPECT_EQ(snapshotNames(), (Names{"A", "B"}));

    engine::RenderTexture* snapshot = Scene::s_parentBuffer;
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(engine::Director::shared().getBackgroundNode(), snapshot);
    EXPECT_EQ(frame.onScreen().front().node, snapshot);
    EXPECT_EQ(frame.onScreen()[1].node, engine::Director::shared().getBackgroundVeil());
    EXPECT_EQ(snapshot->getContentSize().width, 1364.0f);
    EXPECT_EQ(snapshot->getContentSize().height, 768.0f);
    // Half of 1364 by 768, so the texture lies centred over the screen.
    EXPECT_EQ(snapshot->getPosition().x, 682.0f);
    EXPECT_EQ(snapshot->getPosition().y, 384.0f);
    EXPECT_EQ(snapshot->getTextureFilter(), engine::TextureFilter::Linear);
    EXPECT_EQ(snapshot->getClearColor().a, 1.0f);
    EXPECT_EQ(snapshot->getClearColor().r, 0.0f);
}

// The snapshot is drawn again exactly when the running screen's parent chain changed, after
// refreshParentBuffer, and when the screen it showed runs again; never on other frames.
TEST_F(SceneSnapshotTest, RedrawnOnlyWhenWhatShowsThroughChanged) {
    struct Stage {
        const char* what;
        std::function<void()> change;
        // One entry per frame to step, holding the snapshots drawn in it: {1, 0, 0} means three
        // frames with a redraw in the first.
        std::vector<int> drawnPerFrame;
        Names shows;  // the snapshot's content afterwards, empty for no background
    };
    // The order matters, since a stage starts from the stack the previous one left: A, then A B, A
    // B C, the same again, A B, A D and finally A. Replacing B by D redraws although the content
    // is still A, because the screen using the snapshot is a new one.
    const std::vector<Stage> stages = {
        {"the first screen", [this] { Director::runWithScene(screen("A")); }, {0, 0, 0}, {}},
        {"push", [this] { Director::pushScene(screen("B")); }, {1, 0, 0}, {"A"}},
        {"push again", [this] { Director::pushScene(screen("C")); }, {1, 0, 0}, {"A", "B"}},
        {"refreshParentBuffer", [] { Scene::refreshParentBuffer(); }, {1, 0, 0}, {"A", "B"}},
        {"pop to the middle", [] { Director::popScene(); }, {1, 0, 0}, {"A"}},
        {"replace with the same parent", [this] { Director::replaceScene(screen("D")); }, {1, 0, 0}, {"A"}},
        {"pop to the only screen", [] { Director::popScene(); }, {0, 0}, {}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        stage.change();
        std::vector<int> drawn;
        for (size_t i = 0; i < stage.drawnPerFrame.size(); ++i) {
            step();
            drawn.push_back(snapshotsDrawn());
        }
        EXPECT_EQ(drawn, stage.drawnPerFrame);
        // Read after the stage's last step, when a snapshot drawn in its first frame is already on
        // display.
        const DrawLogReader frame;
        if (stage.shows.empty()) {
            EXPECT_EQ(engine::Director::shared().getBackgroundNode(), nullptr);
            EXPECT_EQ(frame.count("renderTexture"), 0);
            EXPECT_EQ(frame.phases(), std::vector<DrawPhase>{DrawPhase::Scene}) << "no veil either";
        } else {
            EXPECT_EQ(snapshotNames(), stage.shows);
            EXPECT_EQ(frame.phases(),
                      (std::vector<DrawPhase>{DrawPhase::Background, DrawPhase::Veil, DrawPhase::Scene}));
        }
    }
}

TEST_F(SceneSnapshotTest, AnyScreenDestroyedDropsTheSnapshot) {
    stackThree();
    step();
    ASSERT_NE(Scene::s_parentBuffer, nullptr);

    // A screen made and let go without ever being shown.
    takeHooks();
    // The returned pointer is not kept and the screen is not pushed, so X is gone by the end of
    // the next step.
    screen("X");
    step();
    const HookLog written = takeHooks();
    // Also protects the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "X.destroyed");
    // X was not part of the stack, yet its end clears the texture, its user and the director's
    // background.
    EXPECT_EQ(Scene::s_parentBuffer, nullptr);
    EXPECT_EQ(Scene::s_crtParentBufferUser, nullptr);
    EXPECT_EQ(engine::Director::shared().getBackgroundNode(), nullptr);

    // The redraw takes a further frame, as the step that destroyed X ended without a snapshot.
    step();
    EXPECT_EQ(snapshotsDrawn(), 1) << "the running screen draws a new one";
    EXPECT_EQ(snapshotNames(), (Names{"A", "B"}));
}

}  // namespace
