// Opening every screen the table of screen creators builds (screens/ScreenTable.cpp; the
// stand-ins of the types not yet built are left out), one benchmark each, named
// BM_OpenScreen/<type>: a screen registered in the table joins without a change here.
//
// Each repetition starts a fresh game on a fresh stand-in world in process (tools/walk): the
// club the walk of that screen plays logged in as the login chain leaves it, on the walk's base
// screen, and opens the screen the way its opener does (clubsim::walk::ScreenOpeners: what the
// opener stores and hands over first, the screens it leaves beneath). The figure is the main
// thread's CPU time from the creation of the screen (the table tells of it) to the end of the
// first frame that draws it: the opener's own preparations before (its service calls, the line-up
// under the replacement) are not in it, nor are the network threads and the server's work; between
// frames it waits for the answers on the network without running frames, as a frame would receive
// them on an idle device, however late they come. Target under 5 ms. A TV box, assumed about ten
// times slower, then still opens a screen within two frames of a press. Counters: again_ms, the
// same for a second open after going back (the screen's files read and parsed before); frames,
// the frames up to the first one drawn; file_checks and font_reads, what the first open asked
// the file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "bench/BenchTargets.h"
#include "framework/Director.h"
#include "platform/engine/CurlWorker.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/TextBMFont.h"
#include "tools/walk/GameFrames.h"
#include "tools/walk/ScreenOpeners.h"
#include "tools/walk/WalkWorld.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace walk = clubsim::walk;

constexpr double kTargetMs = 5;
// Only a hang reaches it: the frames go on as long as answers are still to come.
constexpr int kDrawLimitSeconds = 30;
const char* const kWritable = "/tmp/clubsim-screen-open-bench/";

// Waits, without running frames and so without spending the main thread's CPU, until no
// request is on the network (at most 5 s): answers reach the frame after, whatever the load.
void awaitAnswers() {
    engine::CurlWorker& network = engine::CurlWorker::shared();
    for (int i = 0; i < 50000 && network.activeCount() > 0; ++i) usleep(100);
}

// CPU seconds from the creation of the screen of the type, opened by its opener, to the end of
// the first frame that draws it; negative (with the reason) when it did not open or draw.
double openOnce(walk::ScreenOpeners& openers, tq::ScreenType type, int& frames, std::string& error) {
    tq::ScreenCreators& creators = tq::ScreenCreators::shared();
    double created = -1;
    creators.setCreationObserver([&created, type](tq::ScreenType made) {
        if (made == type && created < 0) created = clubsim_bench::threadCpuSeconds();
    });
    QuorvelLib::Scene* screen = openers.open(type);
    creators.setCreationObserver(nullptr);
    if (!screen) {
        error = openers.lastError();
        return -1;
    }
    if (created < 0) {
        error = "its opener showed it without the table making it";
        return -1;
    }
    engine::Director& director = engine::Director::shared();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kDrawLimitSeconds);
    for (frames = 0; director.getRunningScene() != screen; ++frames) {
        if (std::chrono::steady_clock::now() > limit) {
            error = "it was not drawn within " + std::to_string(kDrawLimitSeconds) + " s";
            return -1;
        }
        awaitAnswers();
        director.mainLoop(1.0f / 30);
    }
    return clubsim_bench::threadCpuSeconds() - created;
}

void openScreen(benchmark::State& state, tq::ScreenType type) {
    const std::string name = tq::screenTypeName(type);
    walk::WalkTarget target;
    if (!walk::targetNamed(name, &target)) {
        state.SkipWithError((name + " is no walk target").c_str());
        return;
    }
    for (auto _ : state) {
        // A fresh game on a fresh world, as each screen of the walk starts.
        engine::Runtime::resetAll();
        engine::Log::setSink(nullptr);
        engine::FileUtils::getInstance()->createDirectory(kWritable);
        walk::prepareGame(CLUBSIM_RESOURCE_DIR, kWritable);
        engine::HttpClient::setTimeoutFloorMs(walk::kSettleLimitSeconds * 1000L);
        walk::WalkWorldOptions options;
        options.resourcesDir = CLUBSIM_RESOURCE_DIR;
        walk::WalkWorld world(options);
        std::string error;
        if (!world.start(&error)) {
            state.SkipWithError(("the stand-in world did not start: " + error).c_str());
            return;
        }
        world.wireGame();
        if (!walk::logInForWalk(world.service(), world.base(), target, &error)) {
            state.SkipWithError(("the club did not log in: " + error).c_str());
            return;
        }
        walk::ScreenOpeners openers(world.service());
        openers.backToBase();

        engine::FileUtils* files = engine::FileUtils::getInstance();
        const uint64_t checks = files->getCounts().fileChecks;
        const uint64_t fontReads = engine::ui::TextBMFont::fontFileReads();
        int frames = 0;
        const double first = openOnce(openers, type, frames, error);
        if (first < 0) {
            state.SkipWithError((name + " did not open and draw: " + error).c_str());
            return;
        }
        state.counters["frames"] = frames;
        state.counters["file_checks"] = double(files->getCounts().fileChecks - checks);
        state.counters["font_reads"] = double(engine::ui::TextBMFont::fontFileReads() - fontReads);
        state.SetIterationTime(first);

        // Back to the base screen (every answer handled), then the same screen again.
        walk::settle();
        openers.backToBase();
        int framesAgain = 0;
        const double again = openOnce(openers, type, framesAgain, error);
        state.counters["again_ms"] = again < 0 ? -1 : again * 1e3;
        walk::settle();
        world.stop();
        engine::Runtime::resetAll();
    }
    clubsim_bench::Targets(state).cpuTime(kTargetMs, "ms");
}

// One benchmark per screen the table builds.
void registerScreens() {
    engine::Runtime::resetAll();
    for (tq::ScreenType type : walk::builtScreenTypes()) {
        const std::string name = std::string("BM_OpenScreen/") + tq::screenTypeName(type);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [type](benchmark::State& state) { openScreen(state, type); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    engine::Runtime::resetAll();
}

const clubsim_bench::RegisterAtStart registered(&registerScreens);

}  // namespace
