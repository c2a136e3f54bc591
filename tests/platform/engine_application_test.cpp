// The application base: launch hook, frame loop, end, background and foreground hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

class TestApp : public engine::Application {
public:
    // launches picks the result of onLaunch(), so one class serves both the successful and the
    // refused start.
    explicit TestApp(bool launches) : launches_(launches) {}
    bool onLaunch() override {
        calls.push_back("launch");
        if (!launches_) return false;
        engine::Director::shared().runWithScene(engine::Scene::create());
        return true;
    }
    void onEnterBackground() override { calls.push_back("background"); }
    void onEnterForeground() override { calls.push_back("foreground"); }

    // Hooks append here in call order; the first test compares the whole list, so a repeated or
    // extra hook call fails it too.
    std::vector<std::string> calls;

private:
    bool launches_;
};

class ApplicationTest : public testsupport::EngineTest {};

TEST_F(ApplicationTest, RunLaunchesThenRunsTheFrames) {
    TestApp app(true);
    // Construction alone registers the instance, before run() is called.
    EXPECT_EQ(&app, engine::Application::getInstance());
    engine::Application::RunOptions options;
    options.frames = 60;
    EXPECT_EQ(0, app.run(options));
    EXPECT_EQ(60u, engine::Runtime::frame());
    EXPECT_NE(nullptr, engine::Director::shared().getRunningScene());
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ((std::vector<std::string>{"launch", "background", "foreground"}), app.calls);
}

TEST_F(ApplicationTest, AFailedLaunchRunsNoFrame) {
    TestApp app(false);
    // Default options set no frame limit, so this run returns only because onLaunch() gave false:
    // exit code 1, with no frame counted.
    EXPECT_EQ(1, app.run({}));
    EXPECT_EQ(0u, engine::Runtime::frame());
}

TEST_F(ApplicationTest, TheLoopStopsWhenTheDirectorEnds) {
    TestApp app(true);
    // Scheduled before run(), so the timer has to outlast the launch. With a delay of 0.1 and
    // steps of 0.05 it fires in the second frame, which still counts, hence the 2 below.
    engine::Director::shared().getScheduler().scheduleOnce([](float) { engine::Director::shared().end(); }, &app,
                                                           "quit", 0.1f, false);
    engine::Application::RunOptions options;  // until the end
    options.dt = 0.05f;
    EXPECT_EQ(0, app.run(options));
    EXPECT_EQ(2u, engine::Runtime::frame());
    EXPECT_TRUE(engine::Director::shared().isEnded());
}

TEST_F(ApplicationTest, OnlyTheLivingApplicationIsReachable) {
    {
        // The inner scope destroys app before the last check, which needs the destructor to clear
        // the registered instance.
        TestApp app(true);
        EXPECT_FALSE(app.openURL("http://example.invalid/"));
    }
    EXPECT_EQ(nullptr, engine::Application::getInstance());
}

}  // namespace
