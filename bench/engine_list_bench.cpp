// One director frame of a scrolling list: a clipped list view of N rows (each a row panel with a
// background picture, a name text and a button with a title) whose inner container moves every
// frame, as during a drag. Rows outside the view are left out of the frame (Node::visit), so a
// frame costs what is in view, however many rows the list holds.
//
// Figures (bench/BenchTargets.h):
//  - BM_FrameOfAScrollingClippedList/<rows> (10, 100, 1,000): under 0.2 ms of CPU per frame and
//    a median wall time under kFrameWallMs;
//  - BM_ListFrameStaysFlatAsRowsAreAdded: frames of a 1,000-row list and of a 10-row list taken
//    in turn in the same run (the other list hidden, the order turning every iteration): "ratio"
//    = the median of the pairs' 1,000 rows / 10 rows, at most 3, whatever the machine's load, as
//    both sides of a pair pay it alike. A row out of view costs one
//    comparison (about 11 ns here, 2.1x in all for the 990 more rows); a row drawn costs a few
//    microseconds, so a list that drew its rows out of view would stand at some 50x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/BenchTargets.h"
#include "bench/ListDrag.h"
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

constexpr float kRowHeight = 110.0f;

engine::ui::ListView* buildList(engine::Scene* scene, int rows) {
    auto* list = engine::ui::ListView::create();
    list->setPosition(200, 100);
    list->setContentSize(engine::Size(800, 550));
    list->setInnerContainerSize(engine::Size(800, std::max(550.0f, kRowHeight * float(rows))));
    for (int i = 0; i < rows; ++i) {
        auto* row = engine::ui::Layout::create();
        row->setName("row" + std::to_string(i));
        row->setContentSize(engine::Size(800, kRowHeight - 10));
        row->setPosition(0, kRowHeight * float(rows - 1 - i));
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

engine::Scene* startScene() {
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
    return scene;
}

void finish() {
    engine::Runtime::resetAll();
    engine::Log::useStandardError();
}


void BM_FrameOfAScrollingClippedList(benchmark::State& state) {
    const int rows = int(state.range(0));
    engine::Scene* scene = startScene();
    engine::Director& director = engine::Director::shared();
    engine::ui::ListView* list = buildList(scene, rows);
    director.mainLoop(1.0f / 30);

    clubsim_bench::ListDrag drag(list);
    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        drag.step();
        walls.start();
        director.mainLoop(1.0f / 30);
        walls.stop();
        benchmark::DoNotOptimize(director.getRenderer().frameLog().data());
    }
    clubsim_bench::Targets targets(state);
    targets.cpuTime(0.2, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    state.counters["entries_drawn"] = static_cast<double>(director.getRenderer().frameLog().size());
    state.counters["subtrees_left_out"] = static_cast<double>(director.getRenderer().culledOut());
    finish();
}
BENCHMARK(BM_FrameOfAScrollingClippedList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ListFrameStaysFlatAsRowsAreAdded(benchmark::State& state) {
    engine::Scene* scene = startScene();
    engine::Director& director = engine::Director::shared();
    engine::ui::ListView* few = buildList(scene, 10);
    engine::ui::ListView* many = buildList(scene, 1000);
    director.mainLoop(1.0f / 30);
    clubsim_bench::ListDrag dragFew(few);
    clubsim_bench::ListDrag dragMany(many);
    clubsim_bench::PairedTimes pairs;
    auto frameOf = [&](engine::ui::ListView* shown, engine::ui::ListView* hidden, clubsim_bench::ListDrag& drag) {
        hidden->setVisible(false);
        shown->setVisible(true);
        drag.step();
        const double start = clubsim_bench::threadCpuSeconds();
        director.mainLoop(1.0f / 30);
        return clubsim_bench::threadCpuSeconds() - start;
    };
    auto manyFrame = [&] { return frameOf(many, few, dragMany); };
    auto fewFrame = [&] { return frameOf(few, many, dragFew); };
    for (auto _ : state) pairs.time(manyFrame, fewFrame);
    state.counters["rows10_us"] = pairs.baselineMean() * 1e6;
    state.counters["rows1000_us"] = pairs.measuredMean() * 1e6;
    clubsim_bench::Targets(state).pairedRatio("ratio", pairs, 3, "rows10_us");
    finish();
}
BENCHMARK(BM_ListFrameStaysFlatAsRowsAreAdded)->Unit(benchmark::kMicrosecond);

}  // namespace
