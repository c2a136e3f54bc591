// Keys and the input delegate: released keys reach the screens whose keypad is on (the
// overlay included, in drawing order), presses are ignored by the delegate, a covered screen
// hears nothing, and the delegate's switches register and drop its listeners.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListener.h"
#include "platform/engine/InputDelegate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"

namespace {

using engine::KeyCode;

std::vector<std::string>* gHeard = nullptr;

// A screen as the framework builds them: a scene with the input delegate as second base,
// keypad on while it is on stage.
class KeyScreen : public engine::Scene, public engine::InputDelegate {
public:
    static KeyScreen* create(const std::string& name) {
        auto* s = new KeyScreen();
        s->setName(name);
        s->setInputNode(s);
        return engine::finishCreate(s, s->init());
    }
    void onEnter() override {
        Scene::onEnter();
        setKeypadEnabled(true);
    }
    void onExit() override {
        setKeypadEnabled(false);
        Scene::onExit();
    }
    void onKeyReleased(KeyCode code, engine::Event* event) override {
        gHeard->push_back(getName() + ":" + std::to_string(static_cast<int>(code)));
        if (stopKeys) event->stopPropagation();
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        gHeard->push_back(getName() + ".began");
        return true;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { gHeard->push_back(getName() + ".ended"); }

    bool stopKeys = false;
};

class KeysTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gHeard = &heard_;
    }
    void TearDown() override {
        EngineTest::TearDown();
        gHeard = nullptr;
    }

    KeyScreen* run(const std::string& name) {
        KeyScreen* s = KeyScreen::create(name);
        engine::Director::shared().runWithScene(s);
        testsupport::step();
        return s;
    }

    std::vector<std::string> heard_;
};

TEST_F(KeysTest, TheGamesKeyCodesHaveTheirEngineNumbers) {
    const std::vector<std::pair<KeyCode, int>> codes = {
        {KeyCode::Back, 6},       {KeyCode::Backspace, 7},   {KeyCode::Menu, 18},
        {KeyCode::LeftArrow, 26}, {KeyCode::RightArrow, 27}, {KeyCode::UpArrow, 28},
        {KeyCode::DownArrow, 29}, {KeyCode::DpadLeft, 159},  {KeyCode::DpadRight, 160},
        {KeyCode::DpadUp, 161},   {KeyCode::DpadDown, 162},  {KeyCode::DpadCenter, 163},
        {KeyCode::Enter, 164}};
    for (const auto& c : codes) EXPECT_EQ(static_cast<int>(c.first), c.second);

    // Exactly these codes are the game's keys; every other code is one it ignores.
    std::vector<int> gameKeys;
    for (int code = -1; code < 400; ++code) {
        if (engine::isGameKey(static_cast<KeyCode>(code))) gameKeys.push_back(code);
    }
    EXPECT_EQ(gameKeys, (std::vector<int>{6, 7, 18, 26, 27, 28, 29, 159, 160, 161, 162, 163, 164}));
}

TEST_F(KeysTest, ReleasesReachTheRunningScreenAndPressesAreIgnored) {
    run("menu");
    testsupport::keyPressed(KeyCode::Back);
    EXPECT_TRUE(heard_.empty());
    testsupport::keyReleased(KeyCode::Back);
    // Codes the game does not know are delivered all the same.
    testsupport::keyReleased(static_cast<KeyCode>(99));
    EXPECT_EQ(heard_, (std::vector<std::string>{"menu:6", "menu:99"}));
}

TEST_F(KeysTest, TheOverlayHearsFirstAndACoveredScreenNotAtAll) {
    KeyScreen* below = run("below");
    KeyScreen* overlay = KeyScreen::create("overlay");
    engine::Director::shared().setNotificationNode(overlay);
    engine::Director::shared().pushScene(KeyScreen::create("popup"));
    testsupport::step();
    EXPECT_FALSE(below->isKeypadEnabled());
    testsupport::keyReleased(KeyCode::Enter);
    EXPECT_EQ(heard_, (std::vector<std::string>{"overlay:164", "popup:164"}));

    heard_.clear();
    overlay->stopKeys = true;
    testsupport::keyReleased(KeyCode::Menu);
    EXPECT_EQ(heard_, std::vector<std::string>{"overlay:18"});

    heard_.clear();
    overlay->stopKeys = false;
    engine::Director::shared().popScene();
    testsupport::step();
    testsupport::keyReleased(KeyCode::DpadCenter);
    EXPECT_EQ(heard_, (std::vector<std::string>{"overlay:163", "below:163"}));
}

TEST_F(KeysTest, TheKeypadSwitchRegistersAndDropsTheListener) {
    KeyScreen* screen = run("menu");
    ASSERT_NE(screen->getKeypadListener(), nullptr);
    screen->setKeypadEnabled(false);
    EXPECT_EQ(screen->getKeypadListener(), nullptr);
    EXPECT_FALSE(engine::EventDispatcher::shared().hasListenersFor(screen));
    testsupport::keyReleased(KeyCode::Back);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(KeysTest, AScreenThatTurnsItsKeypadOffWhileHearingAKeyIsSafe) {
    // The delegate's listener is dropped from inside its own callback.
    struct OffOnKey : KeyScreen {
        void onKeyReleased(KeyCode code, engine::Event* event) override {
            KeyScreen::onKeyReleased(code, event);
            setKeypadEnabled(false);
        }
    };
    auto* screen = new OffOnKey();
    screen->setName("off");
    screen->setInputNode(screen);
    engine::finishCreate(screen, screen->init());
    engine::Director::shared().runWithScene(screen);
    testsupport::step();
    testsupport::keyReleased(KeyCode::Back);
    testsupport::keyReleased(KeyCode::Back);
    EXPECT_EQ(heard_, std::vector<std::string>{"off:6"});
}

TEST_F(KeysTest, ASwitchTurnedOnBeforeTheNodeIsBoundTakesEffectWhenItIs) {
    engine::InputDelegate delegate;
    delegate.setKeypadEnabled(true);
    delegate.setAccelerometerEnabled(false);
    EXPECT_EQ(delegate.getKeypadListener(), nullptr);
    engine::Scene* scene = startStage();
    delegate.setInputNode(scene);
    ASSERT_NE(delegate.getKeypadListener(), nullptr);
    EXPECT_EQ(delegate.getKeypadListener()->getSceneGraphNode(), scene);
    EXPECT_FALSE(delegate.isAccelerometerEnabled());
    delegate.setAccelerometerEnabled(true);
    EXPECT_TRUE(delegate.isAccelerometerEnabled());
}

TEST_F(KeysTest, TheDelegatesTouchListenerForwardsAndHonoursSwallowing) {
    KeyScreen* screen = run("screen");
    auto* behind = engine::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        heard_.push_back("behind.began");
        return false;
    };
    engine::EventDispatcher::shared().addEventListenerWithFixedPriority(behind, 1);
    screen->setTouchEnabled(true);
    testsupport::touchBegan(engine::Vec2(3, 3));
    testsupport::touchEnded(engine::Vec2(3, 3));
    screen->setSwallowsTouches(true);
    testsupport::touchBegan(engine::Vec2(3, 3));
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"screen.began", "behind.began", "screen.ended", "screen.began"}));
}

TEST_F(KeysTest, APlainKeyboardListenerOnASceneHearsReleases) {
    engine::Scene* scene = startStage();
    std::vector<int> released;
    auto* l = engine::EventListenerKeyboard::create();
    l->onKeyReleased = [&released](KeyCode code, engine::Event* e) {
        released.push_back(static_cast<int>(code));
        EXPECT_EQ(e->getType(), engine::Event::Type::Keyboard);
    };
    engine::EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, scene);
    testsupport::keyPress(KeyCode::LeftArrow);
    EXPECT_EQ(released, std::vector<int>{26});
}

}  // namespace
