// One frame of the match playback while a round runs: 22 figures, the ball and the header cards
// on the pitch, the round's actions and timelines stepping, the ball follow, the camera, the
// perspective scale and depth sort, the clock and the buttons, then the draw into the draw log.
// The stored match of the build (<build>/matches, on the packaged resources) is played to its
// first round's command lines; the state machine is then held so that every measured frame is
// one of a round.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/BenchTargets.h"
#include "framework/Director.h"
#include "framework/ScriptEngine.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "match/MatchStart.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Runtime.h"

namespace {

// A fresh engine on the packaged resources with the game's tables and scripts, and the stored
// match of the build (<build>/matches) read; false, with the error set, when it did not load.
bool setUpPlayback(benchmark::State& state, tq::StoredMatch& match) {
    engine::Runtime::resetAll();
    engine::Director& director = engine::Director::shared();
    engine::GLView* view = engine::GLView::createWithRect("Cpp", engine::Rect(0, 0, 1364, 768));
    view->setDesignResolutionSize(1364, 768, engine::ResolutionPolicy::ExactFit);
    director.setOpenGLView(view);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath("/tmp/clubsim-match-bench/");
    files->createDirectory("/tmp/clubsim-match-bench/");
    files->setResourceRoot(CLUBSIM_RESOURCE_DIR);
    QuorvelLib::Director::initResourcePaths(1364, 768, true, "");
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    tq::GlobalData::sharedGlobalData()->loadConfig();
    srand48(1);
    const std::string dir = std::string(CLUBSIM_STORED_MATCHES) + "/";
    if (!tq::readStoredMatch(dir + "club0.bin", dir + "club1.bin", dir + "result.bin", match)) {
        state.SkipWithError("the demo match did not load");
        return false;
    }
    return true;
}

void BM_PlaybackFrameDuringARound(benchmark::State& state) {
    tq::StoredMatch match;
    if (!setUpPlayback(state, match)) return;
    engine::Director& director = engine::Director::shared();
    tq::ScnAmazingBattle* scene = tq::createAmazingBattle(match);
    QuorvelLib::Director::_pushSceneInStack(scene);
    director.runWithScene(scene);
    for (int frame = 0; frame < 30 * 60; ++frame) {
        director.mainLoop(1.0f / 30);
        // A few lines into the first round: figures moving, header cards shown.
        if (scene->getRoundIndex() == 0 && scene->getStepIndex() >= 3) break;
    }
    if (scene->getFiguresById().size() != 23 || scene->getSlotHeadCards().empty()) {
        state.SkipWithError("the round did not start");
        return;
    }
    scene->setPauseBattle(true);
    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        walls.start();
        director.mainLoop(1.0f / 30);
        walls.stop();
    }
    state.counters["nodes sorted"] = double(scene->getDepthNodes().size());
    clubsim_bench::Targets targets(state);
    targets.cpuTime(1, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    engine::Runtime::resetAll();
}
BENCHMARK(BM_PlaybackFrameDuringARound)->Unit(benchmark::kMicrosecond);

// Whole matches (ten; thirty) played one after the other, each from kick-off to its end screen and then
// left for a fresh scene: the resident set after the first, the second and the last. The first
// fills the caches (textures, layouts, scripts); target: no growth from the second to the last
// (the counter growth_mb, last minus second).
void BM_TenMatchesResidentSet(benchmark::State& state) {
    tq::StoredMatch match;
    if (!setUpPlayback(state, match)) return;
    engine::Director& director = engine::Director::shared();
    // As the desktop host plays: the audio stand-in keeps no record of the session's sounds.
    engine::AudioEngine::getInstance()->setRecording(false);
    double first = 0, second = 0, last = 0;
    for (auto _ : state) {
        for (int played = 0; played < state.range(0); ++played) {
            tq::ScnAmazingBattle* scene = tq::createAmazingBattle(match);
            if (played == 0 && QuorvelLib::Director::s_sceneStack.empty()) {
                QuorvelLib::Director::_pushSceneInStack(scene);
                director.runWithScene(scene);
            } else {
                QuorvelLib::Director::popAllAndRunWithScene(scene);
            }
            for (int frame = 0; frame < 30 * 60 * 15 && !scene->hasPushedEndScene(); ++frame)
                director.mainLoop(1.0f / 30);
            if (!scene->hasPushedEndScene()) {
                state.SkipWithError("a match did not reach its end");
                return;
            }
            // Off the pitch: a plain scene replaces the stack and the match's nodes go.
            auto* after = new QuorvelLib::Scene();
            after->autorelease();
            QuorvelLib::Director::popAllAndRunWithScene(after);
            for (int frame = 0; frame < 10; ++frame) director.mainLoop(1.0f / 30);
            if (played == 0) first = clubsim_bench::residentMiB();
            if (played == 1) second = clubsim_bench::residentMiB();
            last = clubsim_bench::residentMiB();
        }
    }
    state.counters["rss_first_mb"] = first;
    state.counters["rss_second_mb"] = second;
    clubsim_bench::Targets targets(state);
    targets.bound("rss_last_mb", last, 64, "MB");
    targets.bound("growth_mb", last - second, 1, "MB", "rss_second_mb");
    engine::Runtime::resetAll();
}
// Ten matches, the target; thirty, once, to tell a steady rise from the allocator settling.
BENCHMARK(BM_TenMatchesResidentSet)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(10);
BENCHMARK(BM_TenMatchesResidentSet)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->Arg(30);

}  // namespace
