#include "framework/KeyMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/TransitionScene.h"
#include "tests/framework/ScreenFixtures.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"

namespace {

using engine::KeyCode;
using QuorvelLib::Director;
using screentest::HookLog;
using screentest::RecordingScreen;
using testsupport::keyReleased;
using testsupport::step;

// Writes its back key instead of going back.
class BackRecordingScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    void back() override { write("back"); }
};

class KeyMgrTest : public screentest::ScreenTest {
protected:
    BackRecordingScreen* recorder(const std::string& name) {
        return screentest::createScreen<BackRecordingScreen>(name, &hooks);
    }

    // The back keys heard since the last call.
    HookLog takeBacks() {
        HookLog backs;
        for (const std::string& hook : takeHooks()) {
            if (hook.find(".back") != std::string::npos) backs.push_back(hook);
        }
        return backs;
    }

    // A covered by B, the overlay O registered; all of them record their back key.
    void coverAWithB() {
        Director::setNotificationScene(recorder("O"));
        Director::runWithScene(recorder("A"));
        step();
        Director::pushScene(recorder("B"));
        step();
        takeHooks();
    }
};

TEST_F(KeyMgrTest, BackAndBackspaceReachOnlyTheRunningScreen) {
    coverAWithB();
    for (KeyCode code : {KeyCode::Back, KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(code));
        keyReleased(code);
        EXPECT_EQ(takeBacks(), HookLog{"B.back"}) << "not the covered screen, not the overlay";
    }
}

TEST_F(KeyMgrTest, OtherKeysAndPressesDoNotGoBack) {
    coverAWithB();
    for (KeyCode code : {KeyCode::Enter, KeyCode::DpadCenter, KeyCode::Menu, KeyCode::LeftArrow,
                         KeyCode::DpadDown, static_cast<KeyCode>(4)}) {
        keyReleased(code);
    }
    testsupport::keyPressed(KeyCode::Back);
    EXPECT_TRUE(takeBacks().empty());
}

TEST_F(KeyMgrTest, NoKeysWhileATransitionRuns) {
    coverAWithB();
    BackRecordingScreen* c = recorder("C");
    Director::pushScene(c, engine::TransitionFade::create(0.5f, c));
    step();
    ASSERT_TRUE(Director::isInTransition());
    keyReleased(KeyCode::Back);
    EXPECT_TRUE(takeBacks().empty());

    ASSERT_TRUE(testsupport::runUntil([] { return !Director::isInTransition(); }));
    step();
    keyReleased(KeyCode::Back);
    EXPECT_EQ(takeBacks(), HookLog{"C.back"});
}

// The screen's own back: the exit sound and a pop, as the layout's back button does.
TEST_F(KeyMgrTest, ScreenBackKeyPlaysTheExitSoundAndPops) {
    Director::runWithScene(screen("A"));
    step();
    Director::pushScene(screen("B"));
    step();
    engine::AudioEngine::getInstance()->clearCalls();
    keyReleased(KeyCode::Back);
    const auto effects = engine::AudioEngine::getInstance()->callsNamed("playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].path, QuorvelLib::kSoundExit);
    step();
    ASSERT_EQ(Director::s_sceneStack.size(), 1u);
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getName(), "A");

    keyReleased(KeyCode::Back);
    step();
    EXPECT_EQ(Director::s_sceneStack.size(), 1u) << "the last screen stays";
}

}  // namespace
