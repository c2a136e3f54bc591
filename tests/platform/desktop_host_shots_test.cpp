// When the host's --shots takes a screen's picture: once it has run the update after its first
// frame, nothing it awaits is out, and its opening has ended (no timeline playing, nothing moving
// on its way in), or after 1.5 s of scaled time while it still plays (a timeline that loops, a
// slow one; the time an answer is awaited does not count), or on the last frame the screen
// showed when it leaves before either. A transition between two screens is not pictured. The
// host runs in this process with screens of the test's own, moved on by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/desktop/DesktopHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/TransitionScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::KeyCode;

// Each screen plays a timeline of its own when it opens; the centre key opens the next one.
struct Screen {
    const char* name;
    int timelineFrames;  // at 60 a second; 0: none
    bool loop;
    float timeScale;
    float slideSeconds = 0;       // a panel sliding in for so long; 0: none
    float transitionSeconds = 0;  // brought in by a fade of so long; 0: replaced at once
    int busyFrames = 0;           // frames it awaits an answer for
};
const Screen kScreens[] = {
    {"Opening", 30, false, 1.0f},           // ends after 0.5 s
    {"Looping", 30, true, 1.0f},            // never ends: 1.5 s
    {"Fast", 240, false, 2.0f},             // 4 s of timeline at double speed: 1.5 s of scaled time first
    {"Brief", 120, false, 1.0f},            // left after a few frames
    {"Plain", 0, false, 1.0f},              // nothing to wait for
    {"Sliding", 0, false, 1.0f, 0.5f},      // its panel slides in for 0.5 s
    {"Faded", 0, false, 1.0f, 0.0f, 0.5f},  // after a fade of 0.5 s, nothing to wait for
    {"Waiting", 30, true, 1.0f, 0.0f, 0.0f, 60},  // an answer awaited for 2 s, then 1.5 s of its loop
};

// Frames the running screen still awaits its answer for (the host's busy hook).
int g_busyFrames = 0;

class ScreensApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director::shared().runWithScene(screen(0));
        return true;
    }

private:
    engine::Scene* screen(size_t index) {
        const Screen& s = kScreens[index];
        engine::Director::shared().setTimeScale(s.timeScale);
        engine::Scene* scene = engine::Scene::create();
        scene->setName(s.name);
        engine::Node* panel = engine::Node::create();
        scene->addChild(panel);
        g_busyFrames = s.busyFrames;
        if (s.busyFrames > 0)
            scene->schedule([](float) { g_busyFrames = std::max(0, g_busyFrames - 1); }, "answer");
        if (s.slideSeconds > 0)
            panel->runAction(engine::MoveTo::create(s.slideSeconds, engine::Vec2(100, 0)));
        if (s.timelineFrames > 0) {
            engine::Timeline* opening = engine::Timeline::create(s.timelineFrames, {}, {});
            panel->runAction(opening);
            opening->gotoFrameAndPlay(0, s.timelineFrames, s.loop);
        }
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this, index](KeyCode code, engine::Event*) {
            if (code != KeyCode::DpadCenter || index + 1 >= std::size(kScreens)) return;
            engine::Scene* next = screen(index + 1);
            const float fade = kScreens[index + 1].transitionSeconds;
            engine::Director::shared().replaceScene(fade > 0 ? engine::TransitionFade::create(fade, next)
                                                             : next);
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, scene);
        return scene;
    }
};

class DesktopHostShotsTest : public testsupport::EngineTest {
protected:
    // The frames each screen opened in and had its picture taken in, from the host's log.
    void runSession(const std::string& script) {
        const std::string path = roots_.base() + "/session.txt";
        testsupport::TempRoots::writeFile(path, script);
        desktop::HostOptions options;
        options.realClock = false;
        options.resourceRoot = roots_.resourceRoot();
        options.writablePath = roots_.writablePath();
        options.keysFile = path;
        options.shotsDir = roots_.base() + "/shots";
        desktop::HostHooks hooks;
        hooks.makeApplication = [] { return std::make_unique<ScreensApplication>(); };
        hooks.busy = [] { return g_busyFrames > 0; };
        ASSERT_EQ(desktop::runHost(options, hooks), 0);
        g_busyFrames = 0;
        const std::regex opened("desktop host: screen ([A-Za-z]+) in frame ([0-9]+)");
        const std::regex pictured(
            "desktop host: picture of frame ([0-9]+) written to .*/[0-9]+-([A-Za-z]+)\\.png");
        for (const std::string& line : engine::Log::captured()) {
            std::smatch m;
            if (std::regex_search(line, m, opened)) openedIn_[m[1]] = std::stol(m[2]);
            if (std::regex_search(line, m, pictured)) {
                picturedIn_[m[2]] = std::stol(m[1]);
                ++pictures_;
            }
        }
    }

    testsupport::TempRoots roots_;
    std::map<std::string, long> openedIn_;
    std::map<std::string, long> picturedIn_;
    int pictures_ = 0;
};

TEST_F(DesktopHostShotsTest, EachPictureWaitsForItsScreensOpeningAtMostOneAndAHalfSecondsOfScaledTime) {
    runSession(
        "60 key centre\n"   // Looping
        "120 key centre\n"  // Fast
        "180 key centre\n"  // Brief
        "185 key centre\n"  // Plain
        "200 key centre\n"  // Sliding
        "240 key centre\n"  // Faded, through its fade
        "300 key centre\n"  // Waiting
        "460 quit\n");
    const struct {
        const char* screen;
        long framesAfterOpening;
    } expected[] = {
        {"Opening", 15},   // its half second of timeline
        {"Looping", 45},   // 1.5 s
        {"Fast", 23},      // 1.5 s of scaled time at double speed
        {"Plain", 1},      // its first update, which shows its focus
        {"Sliding", 15},   // its half second of sliding in
        {"Faded", 1},      // counted from the end of its fade
        {"Waiting", 104},  // its answer in its 60th update, then 1.5 s of its loop
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.screen);
        ASSERT_EQ(openedIn_.count(e.screen), 1u);
        ASSERT_EQ(picturedIn_.count(e.screen), 1u);
        EXPECT_EQ(picturedIn_[e.screen] - openedIn_[e.screen], e.framesAfterOpening);
    }
    // Brief was left before its timeline ended and before a second had passed: its last frame.
    ASSERT_EQ(picturedIn_.count("Brief"), 1u);
    EXPECT_EQ(picturedIn_["Brief"], openedIn_["Plain"] - 1);
    // The fade ran 15 frames before Faded ran on its own; it has no picture.
    EXPECT_EQ(openedIn_["Faded"] - openedIn_["TransitionFade"], 15);
    EXPECT_EQ(picturedIn_.count("TransitionFade"), 0u);
    EXPECT_EQ(pictures_, 8) << "one picture per screen";
}

TEST_F(DesktopHostShotsTest, AScreenStillWaitingWhenTheHostStopsIsPicturedAsItLastShowed) {
    runSession("5 quit\n");
    ASSERT_EQ(picturedIn_.count("Opening"), 1u);
    EXPECT_EQ(picturedIn_["Opening"], 5);
    EXPECT_EQ(pictures_, 1);
}

}  // namespace
