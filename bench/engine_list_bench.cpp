// One director frame of a scrolling list: a clipped list view of 200 rows (each a row panel
// with a background picture, a name text and a button with a title) whose inner container moves
// every frame, as during a drag. Most rows lie outside the view, so their draw hooks run and the
// renderer leaves their entries out of the draw log. Target: under 0.3 ms of CPU per frame in
// an optimised build.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchTargets.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr int kRows = 200;
constexpr float kRowHeight = 110.0f;

engine::ui::ListView* buildList(engine::Scene* scene) {
    auto* list = engine::ui::ListView::create();
    list->setPosition(200, 100);
    list->setContentSize(engine::Size(800, 550));
    list->setInnerContainerSize(engine::Size(800, kRowHeight * kRows));
    for (int i = 0; i < kRows; ++i) {
        auto* row = engine::ui::Layout::create();
        row->setName("row" + std::to_string(i));
        row->setContentSize(engine::Size(800, kRowHeight - 10));
        row->setPosition(0, kRowHeight * (kRows - 1 - i));
        auto* background = engine::ui::ImageView::create("res/images/row_bg.png");
        background->setContentSize(engine::Size(800, kRowHeight - 10));
        background->setPosition(400, 50);
        row->addChild(background);
        auto* name = engine::ui::Text::create("Player " + std::to_string(i), "fonts/FZDaHei-B02S.TTF", 25);
        name->setPosition(200, 50);
        row->addChild(name);
        auto* button = engine::ui::Button::create("res/images/btn_n.png", "res/images/btn_p.png");
        button->setContentSize(engine::Size(160, 60));
        button->setPosition(680, 50);
        button->setTitleText("Detail");
        button->setTitleFontSize(28);
        button->setSwallowTouches(false);
        row->addChild(button);
        list->addChild(row);
    }
    scene->addChild(list);
    return list;
}

void BM_FrameOfAScrolling200RowClippedList(benchmark::State& state) {
    engine::Runtime::resetAll();
    // The row pictures are not on disk: each is logged once, which is not what is measured.
    engine::Log::setSink(nullptr);
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(1.0f / 30);
    engine::ui::ListView* list = buildList(scene);
    director.mainLoop(1.0f / 30);

    const float lowest = list->getMinInnerPosition().y;
    float y = lowest;
    float step = 37.0f;
    for (auto _ : state) {
        y += step;
        if (y > 0 || y < lowest) {
            step = -step;
            y += 2 * step;
        }
        list->setInnerContainerPosition(engine::Vec2(0, y));
        director.mainLoop(1.0f / 30);
        benchmark::DoNotOptimize(director.getRenderer().frameLog().data());
    }
    clubsim_bench::Targets(state).cpuTime(0.3, "ms");
    state.counters["entries_drawn"] = static_cast<double>(director.getRenderer().frameLog().size());
    state.counters["entries_clipped"] = static_cast<double>(director.getRenderer().clippedOut());
    engine::Runtime::resetAll();
    engine::Log::useStandardError();
}
BENCHMARK(BM_FrameOfAScrolling200RowClippedList)->Unit(benchmark::kMillisecond);

}  // namespace
