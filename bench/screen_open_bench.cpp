// Opening every screen the table of screen creators builds (screens/ScreenTable.cpp; the
// stand-ins of the types not yet built are left out), one benchmark each, named
// BM_OpenScreen/<type>: a screen registered in the table joins without a change here.
//
// Each repetition starts from the hub logged in to the stand-in world with its answers already
// delivered, the story's chapters and a chapter reward waiting among them
// (bench/StandInWorld.h), and opens the screen the way its openers do, through the
// table (ScreenCreators::push). The figure is the main thread's CPU time from that call to the
// end of the first frame that draws the screen (the network threads and the server's work are
// not in it; between frames it waits for the answers on the network, as a frame would receive
// them on an idle device); target under 5 ms. A TV box, assumed about ten times slower, then still opens a
// screen within two frames of a press. Counters: again_ms, the same for a second open after
// going back (the screen's files read and parsed before); frames, the frames up to the first
// one drawn; file_checks and font_reads, what the first open asked the file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "bench/BenchTargets.h"
#include "bench/StandInWorld.h"
#include "framework/Director.h"
#include "platform/engine/CurlWorker.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/TextBMFont.h"
#include "screens/ScreenTable.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

constexpr double kTargetMs = 5;
constexpr int kFrameLimit = 60;

// Waits, without running frames and so without spending the main thread's CPU, until no
// request is on the network (at most 5 s): answers reach the frame after, whatever the load.
void awaitAnswers() {
    engine::CurlWorker& network = engine::CurlWorker::shared();
    for (int i = 0; i < 50000 && network.activeCount() > 0; ++i) usleep(100);
}

// CPU seconds from the opener's call to the end of the first frame that draws the screen;
// negative when it did not open or was not drawn within the frame limit.
double openOnce(tq::ScreenType type, int& frames) {
    engine::Director& director = engine::Director::shared();
    const double start = clubsim_bench::threadCpuSeconds();
    if (!tq::ScreenCreators::shared().push(type)) return -1;
    const QuorvelLib::Scene* screen = QuorvelLib::Director::getCurrentScene();
    if (!tq::ScreenCreators::shared().isScreen(screen, type)) return -1;
    for (frames = 1; frames <= kFrameLimit; ++frames) {
        director.mainLoop(1.0f / 30);
        if (director.getRunningScene() == screen) return clubsim_bench::threadCpuSeconds() - start;
        awaitAnswers();
    }
    return -1;
}

void openScreen(benchmark::State& state, tq::ScreenType type) {
    const std::string name = tq::screenTypeName(type);
    for (auto _ : state) {
        clubsim::gameserver::Server server(clubsim_bench::quietServer());
        tq::NotificationScene* overlay = nullptr;
        if (!clubsim_bench::openHub(state, server, overlay)) return;
        if (!clubsim_bench::deliverChapters(server, true)) {
            state.SkipWithError("the world gave no chapter");
            return;
        }
        // The hub at rest: what its answers opened has run, nothing is on the network.
        engine::Director& director = engine::Director::shared();
        for (int frame = 0;
             frame < kFrameLimit && (engine::CurlWorker::shared().activeCount() > 0 ||
                                     QuorvelLib::Director::getCurrentScene() != director.getRunningScene());
             ++frame) {
            director.mainLoop(1.0f / 30);
            awaitAnswers();
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const uint64_t checks = files->getCounts().fileChecks;
        const uint64_t fontReads = engine::ui::TextBMFont::fontFileReads();
        int frames = 0;
        const double first = openOnce(type, frames);
        if (first < 0) {
            state.SkipWithError(
                (name + " did not open and draw within " + std::to_string(kFrameLimit) + " frames").c_str());
            return;
        }
        state.counters["frames"] = frames;
        state.counters["file_checks"] = double(files->getCounts().fileChecks - checks);
        state.counters["font_reads"] = double(engine::ui::TextBMFont::fontFileReads() - fontReads);
        state.SetIterationTime(first);

        // Back to the hub (its answers handled), then the same screen again.
        clubsim_bench::settle();
        QuorvelLib::Director::popScene();
        clubsim_bench::settle();
        int framesAgain = 0;
        const double again = openOnce(type, framesAgain);
        state.counters["again_ms"] = again < 0 ? -1 : again * 1e3;
        clubsim_bench::settle();
        engine::Runtime::resetAll();
        server.stop();
    }
    clubsim_bench::Targets(state).cpuTime(kTargetMs, "ms");
}

// One benchmark per screen the table builds.
void registerScreens() {
    engine::Runtime::resetAll();
    tq::installScreenTable();
    for (size_t i = 0; i < static_cast<size_t>(tq::ScreenType::Count); ++i) {
        const auto type = static_cast<tq::ScreenType>(i);
        if (!tq::ScreenCreators::shared().has(type)) continue;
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
