// The director's frame order, scene stack and lifetimes, overlay and background, settings and
// end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/GLView.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/RecordingNodes.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;

std::vector<std::string>* gEvents = nullptr;

void record(const std::string& event) {
    if (gEvents) gEvents->push_back(event);
}

class DirectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gEvents = &events_;
    }
    void TearDown() override {
        EngineTest::TearDown();
        gEvents = nullptr;
    }

    // Runs the scenes as a stack, bottom first, and steps until the last one runs.
    void runStack(const std::vector<Scene*>& scenes) {
        director().runWithScene(scenes.front());
        for (size_t i = 1; i < scenes.size(); ++i) director().pushScene(scenes[i]);
        testsupport::step();
        events_.clear();
    }

    static Director& director() { return Director::shared(); }

    // A scene that writes its hooks and destruction into the events.
    Scene* scene(const std::string& name) { return testsupport::RecordingScene::create(name, &events_); }

    std::vector<std::string> events_;
};

// A ref-counted object that records when the pool lets it go.
struct Pooled : engine::Ref {
    ~Pooled() override { record("drain"); }
};

// Records its draws.
class DrawProbe : public Node {
public:
    static DrawProbe* create() {
        auto* n = new DrawProbe();
        return engine::finishCreate(n, n->init());
    }
    void draw(engine::Renderer& renderer, const engine::Mat4& transform, uint32_t flags) override {
        record("draw");
        Node::draw(renderer, transform, flags);
    }
};

// An action that records each step.
class StepProbe : public engine::ActionInterval {
public:
    static StepProbe* create() {
        auto* a = new StepProbe();
        return engine::finishCreate(a, a->initWithDuration(100));
    }
    void update(float) override { record("action"); }
};

TEST_F(DirectorTest, AFrameRunsInputActionsUpdatesTimersTasksSwitchDrawAndDrain) {
    Scene* first = scene("first");
    director().runWithScene(first);
    // The overlay carries what runs every frame whatever the running scene.
    Node* overlay = DrawProbe::create();
    director().setNotificationNode(overlay);
    overlay->runAction(StepProbe::create());
    overlay->schedule([](float) { record("update"); }, "update");
    overlay->schedule([](float) { record("timer"); }, 0.0f, "timer");
    testsupport::step();
    events_.clear();

    const uint64_t frameBefore = engine::Runtime::frame();
    director().postInput([this] {
        record("input");
        engine::Runtime::postToMainThread([] { record("task"); });
        (new Pooled())->autorelease();
        director().pushScene(scene("second"));
    });
    testsupport::step();
    EXPECT_EQ(
        (std::vector<std::string>{"input", "action", "update", "timer", "task", "first.exitStarted",
                                  "first.exit", "second.enter", "second.enterFinished", "draw", "drain"}),
        events_);
    EXPECT_EQ(frameBefore + 1, engine::Runtime::frame());
}

// The process's resident set in KiB (VmRSS of /proc/self/status); 0 when it cannot be read.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// 8 MiB in blocks of the size a screen's nodes and strings take, written so that they are
// resident, then freed but every 16th, as a screen's memory lies between what lives on: the
// allocator cannot give it back by shrinking the heap's top. Returns the blocks that stay
// (free them at the end).
std::vector<void*> leaveFreedMemory() {
    std::vector<void*> blocks(2048), staying;
    for (void*& block : blocks) {
        block = std::malloc(4000);
        std::memset(block, 1, 4000);
        // The writes are kept: an optimiser may drop a block that is written and freed unread.
        asm volatile("" : : "g"(block) : "memory");
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 16 == 15) {
            staying.push_back(blocks[i]);
        } else {
            std::free(blocks[i]);
        }
    }
    return staying;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator keeps freed memory in quarantine
#else
constexpr bool kOwnAllocator = false;
#endif

TEST_F(DirectorTest, TheFrameAfterASceneSwitchGivesTheFreedMemoryBackOnce) {
    runStack({scene("a")});
    testsupport::step();  // the release after a's own switch
    const std::vector<void*> staying = leaveFreedMemory();
    const long held = residentKiB();
    const uint64_t releases = engine::freedMemoryReleases();

    // Frames without a switch keep what the allocator holds (it is reused at once).
    testsupport::step();
    EXPECT_EQ(releases, engine::freedMemoryReleases());
    // Nor does the switch's own frame, whose time the new scene's first draw needs.
    director().pushScene(scene("b"));
    testsupport::step();
    EXPECT_EQ(releases, engine::freedMemoryReleases());
    if (!kOwnAllocator) {
        EXPECT_GT(residentKiB(), held - 1024);
    }

    testsupport::step();
    EXPECT_EQ(releases + 1, engine::freedMemoryReleases());
    if (!kOwnAllocator) {
        EXPECT_LT(residentKiB(), held - 6 * 1024) << "held " << held << " KiB";
    }
    // Once per switch.
    testsupport::step();
    testsupport::step();
    EXPECT_EQ(releases + 1, engine::freedMemoryReleases());
    for (void* block : staying) std::free(block);
}

TEST_F(DirectorTest, TheRunningSceneOnlyChangesAtTheSwitch) {
    Scene* a = scene("a");
    runStack({a});
    Scene* b = scene("b");
    director().pushScene(b);
    // What the framework's guard compares: the running scene is not yet the top.
    EXPECT_EQ(a, director().getRunningScene());
    EXPECT_EQ(b, director().getSceneStack().back());
    EXPECT_EQ(b, director().getNextScene());
    // A replace in the same frame changes the stack, still not the running scene.
    Scene* c = scene("c");
    director().replaceScene(c);
    EXPECT_EQ(a, director().getRunningScene());
    EXPECT_TRUE(events_.empty());
    testsupport::step();
    EXPECT_EQ(c, director().getRunningScene());
    EXPECT_EQ((std::vector<Scene*>{a, c}), director().getSceneStack());
    // a stays on the stack below c: covered, not cleaned up. b dies with the pool.
    EXPECT_EQ(
        (std::vector<std::string>{"a.exitStarted", "a.exit", "c.enter", "c.enterFinished", "b.destroyed"}),
        events_);
    ASSERT_EQ(3u, director().getStackHistory().size());
    EXPECT_EQ(Director::StackOp::Replace, director().getStackHistory().back().op);
}

TEST_F(DirectorTest, APoppedSceneLivesUntilTheSwitchAndDiesAtIt) {
    Scene* a = scene("a");
    Scene* b = scene("b");
    runStack({a, b});
    director().popScene();
    // It may go on running code (a message box runs its action after popping itself).
    EXPECT_EQ(b, director().getRunningScene());
    b->runAction(engine::MoveBy::create(1, engine::Vec2(1, 0)));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(1u, b->getReferenceCount());

    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"b.exitStarted", "b.exit", "b.cleanup", "b.destroyed", "a.enter",
                                        "a.enterFinished"}),
              events_);
    EXPECT_EQ(a, director().getRunningScene());
}

TEST_F(DirectorTest, SeveralPopsInOneFrameReleaseEachEntryAtOnce) {
    Scene* a = scene("a");
    Scene* b = scene("b");
    Scene* c = scene("c");
    Scene* d = scene("d");
    runStack({a, b, c, d});
    director().popScene();
    director().popScene();
    // c was covered and only held by the stack; d is running.
    EXPECT_EQ((std::vector<std::string>{"c.destroyed"}), events_);
    events_.clear();
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"d.exitStarted", "d.exit", "d.cleanup", "d.destroyed", "b.enter",
                                        "b.enterFinished"}),
              events_);
    EXPECT_EQ(2u, director().getSceneCount());
}

TEST_F(DirectorTest, PopAllAndRunWithLeavesOnlyTheNewScene) {
    Scene* a = scene("a");
    Scene* b = scene("b");
    Scene* c = scene("c");
    runStack({a, b, c});
    Scene* x = scene("x");
    director().popAllAndRunWith(x);
    EXPECT_EQ((std::vector<std::string>{"a.cleanup", "b.cleanup", "a.destroyed", "b.destroyed"}), events_);
    EXPECT_EQ(std::vector<Scene*>{x}, director().getSceneStack());
    EXPECT_TRUE(director().isSendCleanupToScene());
    events_.clear();
    testsupport::step();
    EXPECT_EQ((std::vector<std::string>{"c.exitStarted", "c.exit", "c.cleanup", "c.destroyed", "x.enter",
                                        "x.enterFinished"}),
              events_);
    EXPECT_EQ(x, director().getRunningScene());
}

TEST_F(DirectorTest, BadStackChangesAreRefused) {
    Scene* a = scene("a");
    runStack({a});
    director().popScene();
    EXPECT_TRUE(engine::Log::contains("the last scene cannot be popped"));
    director().runWithScene(scene("again"));
    EXPECT_TRUE(engine::Log::contains("already running"));
    director().pushScene(nullptr);
    director().replaceScene(nullptr);
    testsupport::step();
    EXPECT_EQ(a, director().getRunningScene());
    EXPECT_EQ(1u, director().getSceneCount());
}

TEST_F(DirectorTest, ReplaceWithNothingRunningRunsTheScene) {
    Scene* a = scene("a");
    director().replaceScene(a);
    testsupport::step();
    EXPECT_EQ(a, director().getRunningScene());
    EXPECT_EQ(Director::StackOp::RunWithScene, director().getStackHistory().front().op);
}

// Schedules its tick on every enter, as screens do.
class TickingScene : public testsupport::RecordingScene {
public:
    void onEnter() override {
        testsupport::RecordingScene::onEnter();
        schedule([this](float) { ++ticks; }, "tick");
    }
    int ticks = 0;
};

TEST_F(DirectorTest, TheOverlayIsUpdatedEveryFrameAndEnteredOnce) {
    runStack({scene("a")});
    auto* overlay = testsupport::RecordingScene::createAs<TickingScene>("overlay", &events_);
    // The owner enters it itself before handing it over; the director does not enter again.
    overlay->onEnter();
    director().setNotificationNode(overlay);
    EXPECT_EQ((std::vector<std::string>{"overlay.enter"}), events_);
    // A second enter is harmless: the tick is not doubled.
    overlay->onEnter();
    testsupport::step();
    EXPECT_EQ(1, overlay->ticks);
    director().pushScene(scene("b"));
    testsupport::step();
    EXPECT_EQ(2, overlay->ticks);

    // Handed over without an enter, it is entered.
    auto* second = scene("second");
    events_.clear();
    director().setNotificationNode(second);
    // The old one leaves the stage and, held by the director only, dies.
    EXPECT_EQ((std::vector<std::string>{"second.enter", "second.enterFinished", "overlay.exitStarted",
                                        "overlay.exit", "overlay.cleanup", "overlay.destroyed"}),
              events_);
}

TEST_F(DirectorTest, TheBackgroundNodeIsNotRetainedAndForgottenWhenDestroyed) {
    Node* background = Node::create();
    background->retain();
    testsupport::step();
    director().setBackgroundNode(background);
    EXPECT_EQ(1u, background->getReferenceCount());
    background->release();
    EXPECT_EQ(nullptr, director().getBackgroundNode());
}

TEST_F(DirectorTest, TheVeilIsTheDocumentedColourLayer) {
    engine::LayerColor* veil = director().getBackgroundVeil();
    ASSERT_NE(nullptr, veil);
    EXPECT_EQ(engine::Size(4096, 4096), veil->getContentSize());
    EXPECT_EQ(engine::Color3B(0, 40, 59), veil->getColor());
    EXPECT_EQ(190, veil->getOpacity());
}

TEST_F(DirectorTest, SettingsAreKeptAndRecorded) {
    Director& d = director();
    EXPECT_EQ("Cpp", d.getOpenGLView()->getViewName());
    EXPECT_EQ(engine::Rect(0, 0, 1364, 768), d.getOpenGLView()->getViewRect());
    EXPECT_FLOAT_EQ(1.0f, d.getOpenGLView()->getFrameZoomFactor());
    d.setAnimationInterval(1.0 / 30);
    d.setContentScaleFactor(0.625f);
    d.setDefaultPixelFormat(engine::PixelFormat::RGBA4444);
    d.setProjection(engine::Projection::TwoD);
    d.setDepthTest(true);
    d.setDepthTest(false);
    EXPECT_DOUBLE_EQ(1.0 / 30, d.getAnimationInterval());
    EXPECT_FLOAT_EQ(0.625f, d.getContentScaleFactor());
    EXPECT_EQ(engine::PixelFormat::RGBA4444, d.getDefaultPixelFormat());
    EXPECT_EQ(engine::Projection::TwoD, d.getProjection());
    EXPECT_FALSE(d.isDepthTest());
    EXPECT_EQ((std::vector<std::string>{"setOpenGLView Cpp", "setAnimationInterval 0.0333333",
                                        "setContentScaleFactor 0.625", "setDefaultPixelFormat RGBA4444",
                                        "setProjection 2D", "setDepthTest on", "setDepthTest off"}),
              d.getSettingsLog());
}

TEST_F(DirectorTest, EndStopsTheLoopWithoutEndingTheProcess) {
    runStack({scene("a")});
    const uint64_t frames = engine::Runtime::frame();
    director().end();
    EXPECT_FALSE(director().mainLoop(1.0f / 30));
    EXPECT_EQ(frames, engine::Runtime::frame());
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(1, director().getEndCount());
}

TEST_F(DirectorTest, ResetReturnsToANewProcess) {
    runStack({scene("a"), scene("b")});
    director().setTimeScale(3);
    director().setNotificationNode(Node::create());
    engine::Runtime::resetAll();
    EXPECT_EQ(
        (std::vector<std::string>{"b.exitStarted", "b.exit", "b.cleanup", "a.destroyed", "b.destroyed"}),
        events_);
    EXPECT_EQ(nullptr, director().getRunningScene());
    EXPECT_EQ(0u, director().getSceneCount());
    EXPECT_EQ(nullptr, director().getNotificationNode());
    EXPECT_EQ(nullptr, director().getOpenGLView());
    EXPECT_FLOAT_EQ(1, director().getTimeScale());
    EXPECT_TRUE(director().getStackHistory().empty());
}

}  // namespace
