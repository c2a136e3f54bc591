/*
 * Drives the static Director of QuorvelLib and compares its screen stack with the one the engine
 * director keeps. A change enters the framework stack at once while the engine follows on a later
 * frame, so the tests alternate changes with step() and check both sides. Several kinds of change
 * are refused while the two differ or during a transition, and the hook log shows refused screens
 * being destroyed. The last test covers start-up: design size, search paths and the choice between
 * packaged and updated folders.
 */
#include "framework/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/CCFileManager.h"
#include "framework/ClientVersion.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransitionScene.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/DrawLogReader.h"
#include "tests/support/Frames.h"
#include "tests/support/TempRoots.h"

namespace {

using QuorvelLib::Director;
using QuorvelLib::Scene;
using screentest::HookLog;
using screentest::OtherScreen;
using screentest::RecordingScreen;
using testsupport::step;

using Names = std::vector<std::string>;

class DirectorStackTest : public screentest::ScreenTest {
protected:
    // A screen of the second type for a name that starts with "T", else a plain one.
    Scene* make(const std::string& name) {
        // Two screen types are needed because the pop-to-first calls pick their target by C++
        // type, not by name.
        if (name[0] == 'T') return screentest::createScreen<OtherScreen>(name, &hooks);
        return screen(name);
    }

    // Runs the named screens as a stack, bottom first, one change per frame; returns them.
    std::vector<Scene*> build(const Names& names) {
        std::vector<Scene*> screens;
        for (const std::string& name : names) {
            screens.push_back(make(name));
            if (screens.size() == 1) {
                Director::runWithScene(screens.back());
            } else {
                Director::pushScene(screens.back());
            }
            // Lets the engine catch up before the next change.
            step();
        }
        // Drops the hooks logged while building, so a test sees only what its own steps cause.
        takeHooks();
        return screens;
    }

    static Names frameworkStack() {
        Names names;
        for (const Scene* s : Director::s_sceneStack) names.push_back(s->getName());
        return names;
    }

    static Names engineStack() {
        Names names;
        for (const engine::Scene* s : engine::Director::shared().getSceneStack())
            names.push_back(s->getName());
        return names;
    }

    // Both stacks hold these screens and the top runs.
    void expectSettledOn(const Names& names) {
        EXPECT_EQ(frameworkStack(), names);
        EXPECT_EQ(engineStack(), names);
        // Equal names do not prove that the same object runs, so the pointers are compared too.
        EXPECT_EQ(Director::getCurrentScene(), engine::Director::shared().getRunningScene());
    }

    bool destroyed(const std::string& name) const {
        return std::find(hooks.begin(), hooks.end(), name + ".destroyed") != hooks.end();
    }
};

TEST_F(DirectorStackTest, PushThenReplaceInOneFrameRefusesTheReplace) {
    build({"A"});
    Director::pushScene(screen("B"));
    // B is already in the framework stack but the engine still runs A, so this change is refused
    // and leaves both entries alone.
    Director::replaceScene(screen("C"));
    EXPECT_EQ(frameworkStack(), (Names{"A", "B"}));
    step();
    expectSettledOn({"A", "B"});
    EXPECT_TRUE(destroyed("C")) << "a refused screen is let go by the pool";

    // Once the engine caught up, a change goes through.
    Director::replaceScene(screen("D"));
    step();
    expectSettledOn({"A", "D"});
}

TEST_F(DirectorStackTest, DuringATransitionOnlyTheOneArgumentPushGoesThrough) {
    build({"A"});
    RecordingScreen* b = screen("B");
    Director::pushScene(b, engine::TransitionFade::create(0.5f, b));
    step();
    // Without a running transition the refusals below would prove nothing.
    ASSERT_TRUE(Director::isInTransition());

    const std::vector<std::pair<const char*, std::function<void()>>> guarded = {
        {"replace", [this] { Director::replaceScene(screen("R")); }},
        {"replace with a transition",
         [this] {
             RecordingScreen* r = screen("R");
             Director::replaceScene(r, engine::TransitionFade::create(0.5f, r));
         }},
        {"push with a transition",
         [this] {
             RecordingScreen* p = screen("P");
             Director::pushScene(p, engine::TransitionFade::create(0.5f, p));
         }},
        {"pop all", [this] { Director::popAllAndRunWithScene(screen("X")); }},
        {"pop to first", [] { Director::popSceneToFirst<RecordingScreen>(); }},
    };
    // No frame is stepped inside the loop, so the same transition covers each case, and a change
    // that slipped through would show in the stack straight away.
    for (const auto& [what, change] : guarded) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(frameworkStack(), (Names{"A", "B"}));
    }

    Director::pushScene(screen("E"));
    EXPECT_EQ(frameworkStack(), (Names{"A", "B", "E"}));
    EXPECT_EQ(Director::getCurrentScene()->getParentScene()->getName(), "B");
    step();
    EXPECT_EQ(engine::Director::shared().getRunningScene(), Director::getCurrentScene());

    Director::popScene();
    // The pop may need several frames to settle, so the test waits until both directors agree
    // instead of counting frames.
    EXPECT_TRUE(testsupport::runUntil(
        [] { return Director::getCurrentScene() == engine::Director::shared().getRunningScene(); }));
    expectSettledOn({"A", "B"});
}

TEST_F(DirectorStackTest, ReplaceKeepsTheParents) {
    // front() is the bottom screen A, the parent that C must take over from B.
    Scene* a = build({"A", "B"}).front();
    RecordingScreen* c = screen("C");
    Director::replaceScene(c);
    step();
    expectSettledOn({"A", "C"});
    EXPECT_EQ(c->getParentScene(), a);

    // The only screen replaced: the newcomer's parent is left as it was.
    Director::popScene();
    step();
    RecordingScreen* d = screen("D");
    RecordingScreen* keeper = screen("K");
    // The keeper never joins the stack, so this reference keeps it alive across the step. The
    // release comes last, after D has given up its parent link.
    keeper->retain();
    d->setParentScene(keeper);
    Director::replaceScene(d);
    step();
    expectSettledOn({"D"});
    EXPECT_EQ(d->getParentScene(), keeper);
    d->setParentScene(nullptr);
    keeper->release();
}

TEST_F(DirectorStackTest, PopAllAndRunWithSceneLeavesOneParentlessScreen) {
    Scene* a = build({"A", "B", "C"}).front();
    RecordingScreen* x = screen("X");
    // X starts with A as its parent. A is destroyed by the change, so the link has to be cleared
    // or it would dangle.
    x->setParentScene(a);
    Director::popAllAndRunWithScene(x);
    EXPECT_EQ(frameworkStack(), Names{"X"});
    EXPECT_EQ(x->getParentScene(), nullptr);
    step();
    expectSettledOn({"X"});
    for (const char* gone : {"A", "B", "C"}) EXPECT_TRUE(destroyed(gone)) << gone;
    step();
    EXPECT_EQ(engine::Director::shared().getBackgroundNode(), nullptr);
    EXPECT_EQ(testsupport::DrawLogReader().screenNames(), Names{"X"}) << "no background, no veil";
}

TEST_F(DirectorStackTest, PopSceneLeavesTheLastScreen) {
    build({"A"});
    Director::popScene();
    step();
    expectSettledOn({"A"});
}

// The stack before, the operation, the stack after; T is OtherScreen ("T..." below).
struct ToFirstCase {
    const char* what;
    Names before;
    bool andPush;
    Names after;
};

TEST_F(DirectorStackTest, PopSceneToFirstOfAType) {
    // The topmost match wins: T1, T2, C, D is cut back to T1, T2. When the top already is a T, or
    // there is none, the stack stays as it is, and the push variant does not push X either.
    const std::vector<ToFirstCase> cases = {
        {"a T at the bottom", {"T1", "B", "C"}, false, {"T1"}},
        {"the topmost T", {"T1", "T2", "C", "D"}, false, {"T1", "T2"}},
        {"no T anywhere", {"A", "B", "C"}, false, {"A", "B", "C"}},
        {"the top is a T", {"A", "T1", "T2"}, false, {"A", "T1", "T2"}},
        {"a single screen", {"T1"}, false, {"T1"}},
        {"and push over the T", {"A", "T1", "C", "D"}, true, {"A", "T1", "X"}},
        {"and push, no T", {"A", "B"}, true, {"A", "B"}},
        {"and push, the top is a T", {"A", "T1"}, true, {"A", "T1"}},
    };
    for (const ToFirstCase& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.before);
        if (c.andPush) {
            Director::popSceneToFirstAndPush<OtherScreen>(screen("X"));
        } else {
            Director::popSceneToFirst<OtherScreen>();
        }
        step();
        expectSettledOn(c.after);
        // For A, T1, X the parent of X must be the entry at index 3 - 2 = 1, which is T1. A single
        // screen has no entry beneath it to compare with.
        if (c.after.size() > 1) {
            EXPECT_EQ(Director::getCurrentScene()->getParentScene(),
                      Director::s_sceneStack[c.after.size() - 2]);
        }
        // The cases share one test body, so the fixture is torn down and set up by hand. Otherwise
        // the next build() would find a scene already running and its runWithScene would be
        // refused.
        TearDown();
        SetUp();
    }
}

TEST_F(DirectorStackTest, PopSceneToFirstIsGuarded) {
    build({"T1", "B"});
    Director::pushScene(screen("C"));
    // The stack holds a valid target in T1, but C is not running in the engine yet, so the pop is
    // refused.
    Director::popSceneToFirst<OtherScreen>();
    step();
    expectSettledOn({"T1", "B", "C"});
}

TEST_F(DirectorStackTest, RunWithSceneOnlyStartsTheFirstScreen) {
    build({"A"});
    Director::runWithScene(screen("B"));
    EXPECT_TRUE(engine::Log::contains("QuorvelLib::Director::runWithScene: a scene already runs"));
    step();
    expectSettledOn({"A"});
    EXPECT_TRUE(destroyed("B"));
}

TEST_F(DirectorStackTest, NotificationSceneCanBeSetTwiceAndReplaced) {
    build({"A"});
    RecordingScreen* o = screen("O");
    Director::setNotificationScene(o);
    // Setting the same node again must neither enter it twice nor release it.
    Director::setNotificationScene(o);
    step();
    EXPECT_EQ(takeHooks(), (HookLog{"O.onInit", "O.onEnterExt", "A.onUpdate", "O.onUpdate"}))
        << "entered once, alive";
    EXPECT_EQ(engine::Director::shared().getNotificationNode(), o);

    RecordingScreen* p = screen("P");
    Director::setNotificationScene(p);
    // The new overlay is entered before the old one exits and is destroyed, all within the call
    // and without a frame.
    EXPECT_EQ(takeHooks(), (HookLog{"P.onInit", "P.onEnterExt", "O.onExitExt", "O.destroyed"}));
    EXPECT_EQ(Director::getNotificationScene(), p);
    step();
    Director::setNotificationScene(nullptr);
    EXPECT_EQ(engine::Director::shared().getNotificationNode(), nullptr);
    EXPECT_TRUE(destroyed("P"));
}

// --- Start-up -----------------------------------------------------------------------------

bool logged(const std::string& line) {
    // Whole lines are compared because "exist extern package" is also part of "not exist extern
    // package!!!", and a substring search would mix up the two outcomes.
    const std::vector<std::string> lines = engine::Log::captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class VersionTwo : public QuorvelLib::ClientVersion {
public:
    std::string getVersion() const override { return "2.0.1"; }
};

TEST_F(DirectorStackTest, InitResourcePathsSetsTheDesignSizeAndSearchPaths) {
    testsupport::TempRoots roots;
    using QuorvelLib::CCFileManager;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::Director& engine = engine::Director::shared();

    engine.setContentScaleFactor(0.625f);
    // A 1920 × 1080 view gives a design size of 1364 × 768, while the device size holds the same
    // numbers the other way round, 768 × 1364.
    Director::initResourcePaths(1920, 1080, true, "");
    EXPECT_EQ(engine.getContentScaleFactor(), 1.0f);
    EXPECT_EQ(engine.getOpenGLView()->getDesignResolutionSize().width, 1364.0f);
    EXPECT_EQ(engine.getOpenGLView()->getDesignResolutionSize().height, 768.0f);
    EXPECT_EQ(Director::s_designWidth, 1364.0f);
    EXPECT_EQ(Director::s_designHeight, 768.0f);
    EXPECT_EQ(Director::s_deviceWidth, 768.0f);
    EXPECT_EQ(Director::s_deviceHeight, 1364.0f);
    const std::string cache = roots.writablePath() + "/Library/Cache/datas/";
    const std::string versioned = roots.writablePath() + "/Library/1.2.0/datas/";
    EXPECT_EQ(files->getSearchPaths(), (Names{cache, versioned, "datas", "datas/res"}));
    EXPECT_TRUE(logged("not exist extern package!!!"));
    EXPECT_TRUE(testsupport::TempRoots::exists(cache)) << "the folders are made";

    // An update package with the game library: its folders replace the packaged ones, and the
    // version comes from whoever installed it.
    const std::string package = CCFileManager::getPathInLibrary("package");
    // The library file in the package folder is what selects the update. Only the last two search
    // paths change with it; the cache and versioned folders stay in front.
    testsupport::TempRoots::writeFile(package + "/" + Director::kGameLibraryFileName, "ELF");
    engine::Log::clearCaptured();
    VersionTwo version;
    QuorvelLib::ClientVersion::install(&version);
    Director::initResourcePaths(768, 1364, false, nullptr);
    // The installed object is a local variable, so the pointer is withdrawn before the test ends
    // and the object goes away.
    QuorvelLib::ClientVersion::install(nullptr);
    EXPECT_EQ(Director::s_designWidth, 768.0f);
    EXPECT_EQ(Director::s_designHeight, 1364.0f);
    EXPECT_EQ(engine.getOpenGLView()->getDesignResolutionSize().width, 768.0f);
    EXPECT_EQ(files->getSearchPaths(), (Names{cache, roots.writablePath() + "/Library/2.0.1/datas/",
                                              package + "/datas", package + "/datas/res"}));
    EXPECT_TRUE(logged("exist extern package"));
    EXPECT_FALSE(logged("not exist extern package!!!"));
}

}  // namespace
