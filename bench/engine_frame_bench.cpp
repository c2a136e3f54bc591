// One director frame over 1,000 on-stage nodes that each run a move action: the action step,
// the scheduler, the scene switch check, the draw into the draw log and the pool drain.
#include <benchmark/benchmark.h>

#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace {

void BM_FrameOf1000MovingNodes(benchmark::State& state) {
    engine::Runtime::resetAll();
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(1.0f / 30);
    for (int i = 0; i < 1000; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(20, 20));
        node->setPosition(static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 30);
        scene->addChild(node);
        // Long enough never to finish while measured.
        node->runAction(engine::MoveBy::create(3600.0f, engine::Vec2(3600, 0)));
    }
    director.mainLoop(1.0f / 30);
    for (auto _ : state) {
        director.mainLoop(1.0f / 30);
        benchmark::DoNotOptimize(director.getRenderer().frameLog().data());
    }
    state.counters["entries"] = static_cast<double>(director.getRenderer().frameLog().size());
    engine::Runtime::resetAll();
}
BENCHMARK(BM_FrameOf1000MovingNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
