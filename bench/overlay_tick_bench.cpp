// One frame of the app-wide overlay's service tick (key update, platform loop, chat queue,
// clock, energy check, toasts, timers) with a screen of 60 registered controls under it that
// takes one arrow key, handled through the key manager and its per-frame focus update. Target
// on the development machine: under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "framework/Director.h"
#include "game/GlobalData.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Button.h"
#include "ui/MenuCommon.h"
#include "ui/NotificationScene.h"

namespace {

class SixtyButtons : public tq::MenuCommon {
public:
    bool onInit() override {
        for (int i = 0; i < 60; ++i) {
            engine::ui::Button* button = engine::ui::Button::create();
            button->setContentSize(engine::Size(100, 50));
            button->setPosition(engine::Vec2(100.0f + (i % 10) * 120.0f, 100.0f + (i / 10) * 100.0f));
            addChild(button);
            registersimplebutton(("btn" + std::to_string(i)).c_str(), button, engine::Vec2(100, 0));
        }
        initex(this);
        return true;
    }
};

void BM_OverlayTickWithKeyPress(benchmark::State& state) {
    engine::Runtime::resetAll();
    engine::FileUtils::getInstance()->setResourceRoot(std::string(CLUBSIM_SOURCE_DIR) + "/resources/datas");
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);

    auto* overlay = new tq::NotificationScene();
    overlay->setInitParams();
    overlay->onInit();
    overlay->autorelease();
    QuorvelLib::Director::setNotificationScene(overlay);
    overlay->setHasLogin(true);
    auto* screen = new SixtyButtons();
    screen->setInitParams();
    screen->onInit();
    screen->autorelease();
    QuorvelLib::Director::runWithScene(screen);
    director.mainLoop(1.0f / 30);
    director.mainLoop(1.0f / 30);

    const float dt = 1.0f / 30;
    bool right = true;
    for (auto _ : state) {
        screen->onKeyReleased(right ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow, nullptr);
        right = !right;
        screen->onUpdate(dt);
        overlay->onUpdate(dt);
    }
    state.SetItemsProcessed(state.iterations());
    clubsim_bench::Targets(state).cpuTime(0.2, "ms");
    engine::Runtime::resetAll();
}
BENCHMARK(BM_OverlayTickWithKeyPress)->Unit(benchmark::kMicrosecond);

}  // namespace
