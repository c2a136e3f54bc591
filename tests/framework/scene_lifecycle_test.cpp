/*
 * Drives stacked screens through the director one frame at a time and compares the hook names they
 * write, in order, with the list expected. The screens of a test share one log that takeHooks()
 * hands over and empties, so a test takes the hooks of its setup away before the action it
 * measures. The fixtures build on one another: SceneLayoutTest adds layout files and an overlay,
 * and SceneBackTest repeats one check for two ways of going back. A change asked of Director
 * alters the stack at once, but the running screen changes in the next step().
 */
#include "framework/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/WidgetSearch.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/Frames.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/Tap.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::AudioEngine;
using QuorvelLib::Director;
using screentest::HookLog;
using screentest::RecordingScreen;
using testsupport::LayoutFile;
using testsupport::LayoutNode;
using testsupport::step;

class SceneLifecycleTest : public screentest::ScreenTest {
protected:
    // A running and idle, its creation and first frames taken out of the hook list.
    RecordingScreen* runFirst() {
        RecordingScreen* a = screen("A");
        Director::runWithScene(a);
        // One step is enough to enter A. A screen enters after the update part of a frame, so its
        // first onUpdate comes with the step after this one.
        step();
        takeHooks();
        return a;
    }
};

TEST_F(SceneLifecycleTest, HooksRunInOrderAndReturnRunsOnceWhenUncovered) {
    RecordingScreen* a = screen("A");
    EXPECT_EQ(takeHooks(), HookLog{"A.onInit"});
    Director::runWithScene(a);
    step();
    step();
    // Two frames give a single onUpdate, because the first frame is spent on entering.
    EXPECT_EQ(takeHooks(), (HookLog{"A.onEnterExt", "A.onUpdate"}))
        << "no onReturnRunning on the first enter";
    EXPECT_TRUE(a->isKeypadEnabled());

    a->setAccelerometerEnabled(true);
    RecordingScreen* b = screen("B");
    // Creating B wrote B.onInit, and that has to go before the push is measured.
    takeHooks();
    Director::pushScene(b);
    step();
    // A still gets its update in the frame of the push, then exits before B enters. The two render
    // hooks come last because drawing follows the change of screens.
    EXPECT_EQ(takeHooks(), (HookLog{"A.onUpdate", "A.onExitExt", "B.onEnterExt", "A.beforeRenderAsParent",
                                    "A.afterRenderAsParent"}))
        << "B's first frame draws A into the snapshot";
    EXPECT_FALSE(a->isKeypadEnabled()) << "a covered screen hears no keys";
    EXPECT_FALSE(a->isAccelerometerEnabled());
    EXPECT_TRUE(a->getHasPausedRunning());
    step();
    EXPECT_EQ(takeHooks(), HookLog{"B.onUpdate"}) << "a covered screen gets no frames";

    Director::popScene();
    step();
    // B is updated once more, exits and is destroyed before A comes back. A hears onReturnRunning
    // before onEnterExt, so a handler for the return runs ahead of the enter code.
    EXPECT_EQ(takeHooks(),
              (HookLog{"B.onUpdate", "B.onExitExt", "B.destroyed", "A.onReturnRunning", "A.onEnterExt"}));
    step();
    step();
    EXPECT_EQ(takeHooks(), (HookLog{"A.onUpdate", "A.onUpdate"})) << "onReturnRunning exactly once";
    EXPECT_TRUE(a->isKeypadEnabled());
    // The flag is set while A is covered and cleared by the return, which is why a second frame
    // does not run onReturnRunning again.
    EXPECT_FALSE(a->getHasPausedRunning());
}

TEST_F(SceneLifecycleTest, PauseMakesOverlayAndTopReturnInTheirNextFrame) {
    RecordingScreen* a = runFirst();
    RecordingScreen* overlay = screen("O");
    Director::setNotificationScene(overlay);
    step();
    takeHooks();

    Director::pause();
    // pause() marks both screens at once, without a frame. The hook itself waits for the next
    // step.
    EXPECT_TRUE(a->getHasPausedRunning());
    EXPECT_TRUE(overlay->getHasPausedRunning());
    step();
    // Counting names leaves the order between the overlay's and the screen's hooks open, which a
    // comparison of the whole list would fix.
    HookLog first = takeHooks();
    EXPECT_EQ(std::count(first.begin(), first.end(), "A.onReturnRunning"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "O.onReturnRunning"), 1);
    step();
    HookLog second = takeHooks();
    EXPECT_EQ(std::count(second.begin(), second.end(), "A.onReturnRunning"), 0);
    EXPECT_EQ(std::count(second.begin(), second.end(), "A.onUpdate"), 1);
}

TEST_F(SceneLifecycleTest, NoUpdateAndNoFadeStepWhileATransitionRuns) {
    runFirst();
    AudioEngine* audio = AudioEngine::getInstance();
    // The fade lasts 2 seconds and the transition below 0.5, so there is volume left to lose when
    // the transition ends. The last check of this test depends on that.
    QuorvelLib::SoundUtils::fadeSfxVolumeTo(0.0f, 2.0f);
    RecordingScreen* b = screen("B");
    takeHooks();
    Director::pushScene(b, engine::TransitionFade::create(0.5f, b));
    step();
    ASSERT_TRUE(Director::isRunningTransitionScene());
    // B enters while A has not exited yet, so the A.onExitExt that a push without a transition
    // writes in this frame is absent.
    EXPECT_EQ(takeHooks(), (HookLog{"A.onUpdate", "B.onEnterExt"})) << "the last frame before the transition";
    const float volumeAtStart = audio->getEffectsVolume();
    ASSERT_LT(volumeAtStart, 1.0f) << "the fade stepped in A's last frame";

    int transitionFrames = 0;
    // The cap of 100 frames turns a transition that does not end into a failed assertion below
    // instead of an endless loop.
    while (Director::isRunningTransitionScene() && transitionFrames < 100) {
        step();
        ++transitionFrames;
        for (const std::string& hook : takeHooks()) {
            EXPECT_EQ(hook.find("onUpdate"), std::string::npos)
                << hook << " in transition frame " << transitionFrames;
        }
        // The state is asked again after the step, so the frame that ends the transition is left
        // out of the volume check.
        if (Director::isRunningTransitionScene()) {
            EXPECT_EQ(audio->getEffectsVolume(), volumeAtStart);
        }
    }
    // Guards against a loop that ended almost at once and so checked next to nothing.
    ASSERT_GT(transitionFrames, 5);
    ASSERT_FALSE(Director::isRunningTransitionScene());

    step();
    EXPECT_EQ(takeHooks(), HookLog{"B.onUpdate"});
    EXPECT_LT(audio->getEffectsVolume(), volumeAtStart) << "the fade goes on after the transition";
}

// The overlay ticks every frame beside the running screen; the fades still move one frame's
// step per frame.
TEST_F(SceneLifecycleTest, FadesStepOncePerFrameWithTheOverlayTicking) {
    runFirst();
    Director::setNotificationScene(screen("O"));
    step();
    takeHooks();
    AudioEngine* audio = AudioEngine::getInstance();
    QuorvelLib::SoundUtils::fadeSfxVolumeTo(0.0f, 1.0f);
    QuorvelLib::SoundUtils::switchMusic("res/sounds/mainmenu.mp3", -1);
    QuorvelLib::SoundUtils::fadeBgVolumeTo(0.0f, 1.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        step();
        const HookLog hooks = takeHooks();
        ASSERT_EQ(std::count(hooks.begin(), hooks.end(), "O.onUpdate"), 1) << "the overlay ticked";
        // Both volumes go from 1 to 0 in one second, so after frame 3 they stand at 1 - 3 *
        // kFrame. If the overlay's tick moved the fades as well, they would stand at 1 - 6 *
        // kFrame.
        EXPECT_NEAR(audio->getEffectsVolume(), 1.0f - frame * testsupport::kFrame, 1e-5) << frame;
        EXPECT_NEAR(audio->getBackgroundMusicVolume(), 1.0f - frame * testsupport::kFrame, 1e-5) << frame;
    }
}

TEST_F(SceneLifecycleTest, EveryScreenSetsFiveSecondRequestTimeOuts) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // The client is a shared instance, so it may already hold 5 from an earlier screen. Starting
    // from 1 and 2 proves that creating A wrote both values.
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(2);
    RecordingScreen* a = screen("A");
    EXPECT_EQ(client->getTimeoutForConnect(), 5);
    EXPECT_EQ(client->getTimeoutForRead(), 5);
    EXPECT_EQ(a->getRequestHeaders(), std::vector<std::string>{"Content-Type: text/xml"});
    EXPECT_EQ(a->getWebLockCount(), 0);
    EXPECT_EQ(a->getParentScene(), nullptr);
}

// --- Layouts and going back ---------------------------------------------------------------

class SceneLayoutTest : public SceneLifecycleTest {
protected:
    void SetUp() override {
        SceneLifecycleTest::SetUp();
        roots = std::make_unique<testsupport::TempRoots>();
        overlay = screentest::createScreen<screentest::TestOverlay>();
        Director::setNotificationScene(overlay);
        // One button sits inside a panel and the other directly under the root, so finding both
        // takes a search through the whole tree. The tag 42 is the id that the help test expects
        // to reach the overlay.
        LayoutFile menu(LayoutNode::panel("root").size(1364, 768).children({
            LayoutNode::panel("topBar").position(0, 640).size(1364, 128).children({
                LayoutNode::button("fanhui").tag(1).position(60, 64).size(80, 60),
            }),
            LayoutNode::button("onHelp").tag(42).position(1300, 700).size(60, 60),
        }));
        menu.animation("fadein", 0, 30);
        testsupport::writeLayout(*roots, kMenu, menu);
        // The plain layout has neither button, which lets a test check that their absence is not
        // reported.
        testsupport::writeLayout(*roots, kPlain, LayoutFile(LayoutNode::panel("root").size(1364, 768)));
    }

    // A under B, B running with the menu layout.
    RecordingScreen* pushMenu(engine::Timeline** timeline = nullptr) {
        runFirst();
        RecordingScreen* b = screen("B");
        // The layout is loaded before the push, so B enters with its buttons in place.
        engine::Timeline* t = b->loadCSB(kMenu, true, true, "fadein");
        if (timeline) *timeline = t;
        Director::pushScene(b);
        step();
        takeHooks();
        // Cleared last, so that effectsPlayed() reports just the sounds the test itself sets off.
        AudioEngine::getInstance()->clearCalls();
        return b;
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> paths;
        // Reads the calls the audio engine has recorded since the last clearCalls().
        for (const AudioEngine::Call& call : AudioEngine::getInstance()->callsNamed("playEffect")) {
            paths.push_back(call.path);
        }
        return paths;
    }

    static constexpr const char* kMenu = "res/uis/MenuTest.csb";
    static constexpr const char* kPlain = "res/uis/MenuPlain.csb";
    std::unique_ptr<testsupport::TempRoots> roots;
    screentest::TestOverlay* overlay = nullptr;
};

TEST_F(SceneLayoutTest, LoadCsbAddsTheRootAndPlaysTheNamedAnimation) {
    engine::Timeline* timeline = nullptr;
    RecordingScreen* b = pushMenu(&timeline);
    ASSERT_NE(b->getRootNode(), nullptr);
    EXPECT_EQ(b->getRootNode()->getParent(), b);
    EXPECT_TRUE(engine::Log::contains("enter CSB file,,res/uis/MenuTest.csb"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(engine::Timeline::findOn(b->getRootNode()), timeline);
    EXPECT_EQ(timeline->getAnimationName(), "fadein");
    EXPECT_TRUE(timeline->isLooping());
    EXPECT_TRUE(timeline->isPlaying());

    RecordingScreen* c = screen("C");
    EXPECT_EQ(c->loadCSB(kPlain, false, false, "fadein"), nullptr) << "no timeline asked for";
    EXPECT_EQ(engine::Timeline::findOn(c->getRootNode()), nullptr);
    EXPECT_TRUE(testsupport::missingLayoutNames().empty()) << "the two buttons are optional";

    RecordingScreen* d = screen("D");
    // A layout that cannot be found leaves the screen as it was: no timeline, no root and no
    // children.
    EXPECT_EQ(d->loadCSB("res/uis/Missing.csb", true, false, "fadein"), nullptr);
    EXPECT_EQ(d->getRootNode(), nullptr);
    EXPECT_EQ(d->getChildrenCount(), 0u);
}

TEST_F(SceneLayoutTest, HelpButtonClicksAndAsksTheOverlayForItsTag) {
    pushMenu();
    auto* help = engine::ui::findWidgetByName(Director::getCurrentScene(), "onHelp");
    ASSERT_NE(help, nullptr);
    testsupport::touch(help, engine::EventTouch::EventCode::Began);
    EXPECT_TRUE(overlay->helpIds.empty()) << "touch-ended only";
    testsupport::touch(help, engine::EventTouch::EventCode::Ended);
    // The whole touch, Began and Ended together, gives a single click sound.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{QuorvelLib::kSoundMenuClick});
    EXPECT_EQ(overlay->helpIds, std::vector<int>{42});
}

// The back button, anywhere in the layout, and the remote's back() do the same.
struct BackWay {
    // Becomes the suffix of the generated test name, so it must be unique and made of characters
    // googletest accepts there.
    const char* name;
    // A plain function pointer, so the lambdas stored here cannot capture. The screen they may
    // need comes in as the argument, and the button's way ignores it because it taps by name.
    void (*goBack)(RecordingScreen* screen);
};

class SceneBackTest : public SceneLayoutTest, public ::testing::WithParamInterface<BackWay> {};

TEST_P(SceneBackTest, GivesTheExitSoundAndAPop) {
    RecordingScreen* b = pushMenu();
    GetParam().goBack(b);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{QuorvelLib::kSoundExit});
    // The stack drops from two to one inside the call. The running scene follows with the step
    // below, which is why the two are compared after it.
    ASSERT_EQ(Director::s_sceneStack.size(), 1u);
    step();
    EXPECT_EQ(Director::getCurrentScene(), engine::Director::shared().getRunningScene());
    EXPECT_EQ(Director::getCurrentScene()->getName(), "A");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SceneBackTest,
    ::testing::Values(BackWay{"FanhuiButton", [](RecordingScreen*) { testsupport::tap("fanhui"); }},
                      BackWay{"BackKeyHandler", [](RecordingScreen* b) { b->back(); }}),
    [](const ::testing::TestParamInfo<BackWay>& info) { return std::string(info.param.name); });

TEST_F(SceneLayoutTest, BackActsOnTouchEndedOnly) {
    RecordingScreen* b = pushMenu();
    // Calling the handler directly reaches Moved and Cancelled as well. The stack must still hold
    // A and B afterwards.
    for (auto type : {engine::ui::TouchEventType::Began, engine::ui::TouchEventType::Moved,
                      engine::ui::TouchEventType::Cancelled}) {
        b->onBack(nullptr, type);
    }
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(Director::s_sceneStack.size(), 2u);
}

}  // namespace
