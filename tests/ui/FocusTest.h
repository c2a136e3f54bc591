#pragma once
// Fixtures of the focus tests: a small screen derived from the framework's screen base that
// lays out buttons and panels at exact positions, buttons that write every highlight change,
// delivered touch phase and listener call into one shared log, an overlay whose loading panel
// can be raised, and the test base that opens screens on the engine and steps frames. Keys go
// in through the engine's real input path (tests/support Input.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/OverlayServices.h"
#include "framework/Scene.h"
#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"
#include "tests/support/Input.h"

namespace focustest {

using Log = std::vector<std::string>;

// A button that writes "<name>.highlight on|off", "<name>.phase began|moved|ended|cancelled"
// (a phase delivered to it), "<name>.event Began|Moved|Ended|Cancelled" (its touch listener)
// and "<name>.click" (its click listener).
class RecordingButton : public engine::ui::Button {
public:
    static RecordingButton* create(const std::string& name, Log* log) {
        auto* b = new RecordingButton();
        b->log_ = log;
        b->setName(name);
        if (!b->init()) {
            delete static_cast<engine::Ref*>(b);
            return nullptr;
        }
        b->autorelease();
        b->addTouchEventListener([b](engine::Ref*, engine::ui::TouchEventType type) {
            static const char* const kTypes[] = {"Began", "Moved", "Ended", "Cancelled"};
            b->write(std::string("event ") + kTypes[static_cast<int>(type)]);
        });
        b->addClickEventListener([b](engine::Ref*) { b->write("click"); });
        return b;
    }

    void setHighlighted(bool on) override {
        write(on ? "highlight on" : "highlight off");
        engine::ui::Button::setHighlighted(on);
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        write("phase began");
        return engine::ui::Button::onTouchBegan(touch, event);
    }
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override {
        write("phase moved");
        engine::ui::Button::onTouchMoved(touch, event);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
        write("phase ended");
        engine::ui::Button::onTouchEnded(touch, event);
    }
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override {
        write("phase cancelled");
        engine::ui::Button::onTouchCancelled(touch, event);
    }

private:
    RecordingButton() = default;
    void write(const std::string& what) {
        if (log_) log_->push_back(getName() + "." + what);
    }
    Log* log_ = nullptr;
};

// A screen whose controls sit at exact places: every node is anchored at its lower-left corner,
// so a node's position in its parent is where its origin is. Its back key writes "back".
class FocusScreen : public QuorvelLib::Scene {
public:
    explicit FocusScreen(Log* log) : log_(log) {}

    // A 80 by 40 button at the position in the parent (the screen when null).
    RecordingButton* addButton(const std::string& name, const engine::Vec2& position,
                               engine::Node* parent = nullptr) {
        RecordingButton* b = RecordingButton::create(name, log_);
        b->setAnchorPoint(engine::Vec2());
        b->setContentSize(engine::Size(80, 40));
        b->setPosition(position);
        (parent ? parent : this)->addChild(b);
        return b;
    }
    // A plain node at the position in the parent (the screen when null).
    engine::Node* addPanel(const std::string& name, const engine::Vec2& position,
                           engine::Node* parent = nullptr) {
        engine::Node* panel = engine::Node::create();
        panel->setName(name);
        panel->setPosition(position);
        (parent ? parent : this)->addChild(panel);
        return panel;
    }
    // A scroll view of the view size at the position, with the inner size.
    engine::ui::ScrollView* addScrollView(const std::string& name, const engine::Vec2& position,
                                          const engine::Size& view, const engine::Size& inner,
                                          engine::Node* parent = nullptr) {
        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setName(name);
        list->setAnchorPoint(engine::Vec2());
        list->setPosition(position);
        list->setContentSize(view);
        list->setInnerContainerSize(inner);
        (parent ? parent : this)->addChild(list);
        return list;
    }

    void back() override {
        if (log_) log_->push_back("back");
    }

    // Registered with the usual pointer offset (100, 0).
    int registerButton(engine::ui::Button* button) {
        return registersimplebutton(button->getName().c_str(), button, engine::Vec2(100, 0));
    }

    // The focused control's registration name, or "" without one.
    std::string focusName() const {
        const std::string* name = getCurButtonInfo();
        return name ? *name : std::string();
    }

private:
    Log* log_;
};

// A screen that owns a focus state and registers its controls into it, with the usual pointer
// offset (100, 0); install() installs the state with the usual list origin (100, 0).
template <class State>
class StateScreen : public FocusScreen {
public:
    using FocusScreen::FocusScreen;

    RecordingButton* add(const std::string& name, const engine::Vec2& position,
                         engine::Node* parent = nullptr) {
        RecordingButton* b = addButton(name, position, parent);
        state.registersimplebutton(name.c_str(), b, engine::Vec2(100, 0));
        return b;
    }
    void install() { state.initex(this, engine::Vec2(100, 0)); }

    State state;
};

// The app-wide overlay behind the framework's interface: its loading panel swallows input.
class LoadingOverlay : public QuorvelLib::Scene, public QuorvelLib::OverlayServices {
public:
    void showWebLoading() override { loading = true; }
    void hideWebLoading() override { loading = false; }
    void getHelp(int) override {}
    bool TouchEvent(engine::Touch*, engine::Event* event) override {
        ++asked;
        if (!loading) return false;
        if (event) event->stopPropagation();
        return true;
    }

    bool loading = false;
    int asked = 0;
};

class FocusTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        QuorvelLib::Director::s_designWidth = 1364.0f;
        QuorvelLib::Director::s_designHeight = 768.0f;
    }

    // A new screen (created the game's way), not shown yet.
    template <class T = FocusScreen>
    T* makeScreen(const std::string& name) {
        T* screen = new T(&log);
        screen->setName(name);
        if (!screen->setInitParams() || !screen->onInit()) {
            delete static_cast<engine::Ref*>(screen);
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    // Shows the screen (the first one runs, later ones are pushed) and steps two frames: the
    // scene switch, then one frame of the screen's own update (the pointer is placed).
    template <class T>
    T* show(T* screen) {
        if (QuorvelLib::Director::s_sceneStack.empty()) {
            QuorvelLib::Director::runWithScene(screen);
        } else {
            QuorvelLib::Director::pushScene(screen);
        }
        testsupport::step();
        testsupport::step();
        return screen;
    }

    LoadingOverlay* registerOverlay() {
        auto* overlay = new LoadingOverlay();
        overlay->autorelease();
        QuorvelLib::Director::setNotificationScene(overlay);
        testsupport::step();
        return overlay;
    }

    // Releases the key and steps one frame: the key is handled, then the frame's update runs.
    static void press(engine::KeyCode code) { testsupport::keyReleased(code); }

    Log take() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;
};

}  // namespace focustest
