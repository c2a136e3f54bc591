// Waits in the host's scripted sessions: a "wait NAME" line holds the rest of the script until the
// running scene has that name or shows a node of it, the lines after it count their frames from
// the frame it was met in, and a wait that runs past its limit stops the host with a failure.
// The host runs in this process with a two-scene application of the test's own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempRoots.h"

namespace {

using engine::KeyCode;

// "Lobby" opens "Room" on the centre key. In "Room" the "door" shows on the right key, inside a
// "hall" that the up key hides. Every key is recorded with the frame it arrived in.
class TwoRoomsApplication : public engine::Application {
public:
    explicit TwoRoomsApplication(std::vector<std::string>* keys) : keys_(keys) {}

    bool onLaunch() override {
        engine::Scene* lobby = scene("Lobby");
        engine::Director::shared().runWithScene(lobby);
        return true;
    }

private:
    engine::Scene* scene(const std::string& name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        engine::Node* hall = engine::Node::create();
        hall->setName("hall");
        engine::Node* door = engine::Node::create();
        door->setName("door");
        door->setVisible(false);
        hall->addChild(door);
        scene->addChild(hall);
        std::vector<std::string>* keys = keys_;
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this, keys, name, hall, door](KeyCode code, engine::Event*) {
            // The engine counts the frames finished; the host numbers them from 1.
            keys->push_back(name + " " + std::to_string(static_cast<int>(code)) + " in frame " +
                            std::to_string(engine::Runtime::frame() + 1));
            if (name == "Lobby" && code == KeyCode::DpadCenter)
                engine::Director::shared().replaceScene(this->scene("Room"));
            if (code == KeyCode::DpadRight) door->setVisible(true);
            if (code == KeyCode::DpadUp) hall->setVisible(false);
        };
        engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, scene);
        return scene;
    }

    std::vector<std::string>* keys_;
};

class DesktopHostWaitTest : public testsupport::EngineTest {
protected:
    int runSession(const std::string& script, long frames, const std::function<bool()>& busy = {},
                   const std::function<void()>& launched = {}) {
        const std::string path = roots_.base() + "/session.txt";
        testsupport::TempRoots::writeFile(path, script);
        desktop::HostOptions options;
        options.frames = frames;
        options.realClock = false;
        options.resourceRoot = roots_.resourceRoot();
        options.writablePath = roots_.writablePath();
        options.keysFile = path;
        desktop::HostHooks hooks;
        hooks.makeApplication = [this] { return std::make_unique<TwoRoomsApplication>(&keys_); };
        hooks.busy = busy;
        hooks.launched = launched;
        return desktop::runHost(options, hooks);
    }

    testsupport::TempRoots roots_;
    std::vector<std::string> keys_;
};

TEST_F(DesktopHostWaitTest, LinesAfterAWaitCountFromTheFrameItWasMetIn) {
    const int status = runSession(
        "3 key centre\n"
        "wait Room\n"
        "1 key right\n"  // frame 1 after a wait is the frame it was met in
        "wait door 5s\n"
        "2 key left\n"
        "4 quit\n",
        100);
    ASSERT_EQ(status, 0);
    const std::vector<std::string> expected = {
        "Lobby 163 in frame 3",
        // Room runs from frame 3 on: its wait, due from frame 4, is met at its start.
        "Room 160 in frame 4",
        // The door shows from frame 4 on; its wait, due from frame 5, is met there, and "2" is 6.
        "Room 159 in frame 6",
    };
    EXPECT_EQ(keys_, expected);
    EXPECT_TRUE(engine::Log::contains("desktop host: screen Lobby in frame 1"));
    EXPECT_TRUE(engine::Log::contains("desktop host: screen Room in frame 3"));
    EXPECT_TRUE(engine::Log::contains("desktop host: stopped after 8 frames"));
    EXPECT_FALSE(engine::Log::contains("not played"));
}

// A wait is met only once the game awaits nothing (HostHooks::busy): the screen that shows while
// an answer is out holds the keys after the wait until the answer is in. The launch hook of the
// host runs once, after the application's launch and before the first frame.
TEST_F(DesktopHostWaitTest, AWaitIsMetOnlyOnceNothingIsAwaited) {
    // The frame being run: busy until frame 7 starts.
    auto busy = [] { return engine::Runtime::frame() + 1 < 7; };
    std::vector<unsigned long long> launchedAt;
    auto launched = [&launchedAt] { launchedAt.push_back(engine::Runtime::frame()); };
    const int status = runSession(
        "3 key centre\n"
        "wait Room\n"
        "1 key right\n"
        "2 quit\n",
        100, busy, launched);
    ASSERT_EQ(status, 0);
    // Room runs from frame 3 on, but the answer it awaits is in only from frame 7.
    EXPECT_EQ(keys_, (std::vector<std::string>{"Lobby 163 in frame 3", "Room 160 in frame 7"}));
    EXPECT_EQ(launchedAt, std::vector<unsigned long long>{0});
    EXPECT_TRUE(engine::Log::contains("desktop host: stopped after 8 frames"));
}

// An answer that never comes: the wait runs past its limit and says why.
TEST_F(DesktopHostWaitTest, AnAnswerThatNeverComesRunsTheWaitPastItsLimit) {
    EXPECT_EQ(runSession("wait Lobby 0.2s\n1 key left\n", -1, [] { return true; }), 1);
    EXPECT_TRUE(engine::Log::contains("\"Lobby\" showed but still waited for an answer within 0.2 s"));
    EXPECT_TRUE(keys_.empty());
}

// The failure cases: each script's last line must never be delivered.
struct ExpiredWait {
    const char* name;
    const char* script;
    size_t keysBefore;
};

class DesktopHostExpiredWaitTest : public DesktopHostWaitTest,
                                   public ::testing::WithParamInterface<ExpiredWait> {};

TEST_P(DesktopHostExpiredWaitTest, StopsTheHostWithAFailure) {
    EXPECT_EQ(runSession(GetParam().script, -1), 1);
    EXPECT_TRUE(engine::Log::contains("did not show within 0.2 s (the screen is Lobby)"));
    EXPECT_TRUE(engine::Log::contains("not played: 2"));
    EXPECT_EQ(keys_.size(), GetParam().keysBefore);
    for (const std::string& key : keys_) EXPECT_EQ(key.find(" 159 "), std::string::npos) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, DesktopHostExpiredWaitTest,
    ::testing::Values(ExpiredWait{"SceneThatNeverOpens", "wait Cellar 0.2s\n1 key left\n", 0},
                      ExpiredWait{"NodeThatNeverShows", "wait door 0.2s\n1 key left\n", 0},
                      // Visible itself, but inside a hidden node: it does not show.
                      ExpiredWait{"NodeUnderAHiddenOne",
                                  "2 key up\n3 key right\nwait door 0.2s\n1 key left\n", 2}),
    [](const ::testing::TestParamInfo<ExpiredWait>& info) { return std::string(info.param.name); });

TEST_F(DesktopHostWaitTest, BadWaitLinesAreRefusedBeforeAnythingRuns) {
    for (const char* script : {"wait\n", "wait Room soon\n", "wait Room 0s\n", "wait Room 2s extra\n"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(runSession(script, 10), 2);
        EXPECT_TRUE(keys_.empty());
    }
}

}  // namespace
