#pragma once
// Screens for the tests of the screen base and the scene stack: a screen that writes its
// hooks into a shared list as "<name>.<hook>", an overlay that stands for the app-wide one
// behind the interface the overlay implements (it counts the loading panel and the help
// requests), the creation road of the game (new, setInitParams, onInit, autorelease) and a
// fixture that gives the framework its design size.
#include <string>
#include <vector>

#include "framework/Director.h"
#include "framework/OverlayServices.h"
#include "framework/Scene.h"
#include "platform/engine/Ref.h"
#include "tests/support/EngineTest.h"

namespace screentest {

using HookLog = std::vector<std::string>;

class RecordingScreen : public QuorvelLib::Scene {
public:
    RecordingScreen(std::string screenName, HookLog* log) : log_(log) { setName(std::move(screenName)); }
    ~RecordingScreen() override { write("destroyed"); }

    bool onInit() override {
        write("onInit");
        return true;
    }
    void onEnterExt() override { write("onEnterExt"); }
    void onExitExt() override { write("onExitExt"); }
    void onReturnRunning() override { write("onReturnRunning"); }
    void onUpdate(float dt) override {
        write("onUpdate");
        QuorvelLib::Scene::onUpdate(dt);
    }
    void beforeRenderAsParent() override { write("beforeRenderAsParent"); }
    void afterRenderAsParent() override { write("afterRenderAsParent"); }

protected:
    void write(const std::string& hook) {
        if (log_) log_->push_back(getName() + "." + hook);
    }

private:
    HookLog* log_;
};

// A second screen class, for the searches by type.
class OtherScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
};

class TestOverlay : public QuorvelLib::Scene, public QuorvelLib::OverlayServices {
public:
    void showWebLoading() override {
        ++shows;
        panelVisible = true;
    }
    void hideWebLoading() override {
        ++hides;
        panelVisible = false;
    }
    void getHelp(int helpId) override { helpIds.push_back(helpId); }

    int shows = 0;
    int hides = 0;
    bool panelVisible = false;
    std::vector<int> helpIds;
};

// The game's creation road: initialised, then handed to the autorelease pool.
template <class T, class... Args>
T* createScreen(Args&&... args) {
    T* screen = new T(std::forward<Args>(args)...);
    if (!screen->setInitParams() || !screen->onInit()) {
        delete static_cast<engine::Ref*>(screen);
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

class ScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        QuorvelLib::Director::s_designWidth = 1364.0f;
        QuorvelLib::Director::s_designHeight = 768.0f;
    }

    RecordingScreen* screen(const std::string& name) { return createScreen<RecordingScreen>(name, &hooks); }

    // The hooks written since the last call.
    HookLog takeHooks() {
        HookLog taken;
        taken.swap(hooks);
        return taken;
    }

    HookLog hooks;
};

}  // namespace screentest
