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
//
// BM_ResidentSetOverScreenChanges/300: one game on one stand-in world (in this process, server
// and all), as a player goes from screen to screen for a long evening: the hub (MenuMain) opened
// and drawn, then every type of the table opened by its opener in turn and left again for the
// walk's base, 300 screen changes, the hub again, 300 changes more and the hub once more.
// Figures: the process's resident set at the hub at each of the three points, and the heap in
// use beside it (heap_*_mb: what the allocator hands out, apart from pages freed but kept), the
// layout files parsed (layout_parses) and the pictures that left the cache for its budget.
// Where the resident set lies, at the first hub and after the first 300 changes (rss_<part>_hub_mb,
// rss_<part>_after_mb, from /proc/self/smaps): the program's file (its code as far as it ran,
// constants, relocated data), the shared libraries' files, the main heap, and the other anonymous
// memory (the arenas of the other threads, their stacks). The stand-in server is in all of them:
// about 2.5 MiB of the program's code, 2.8 MiB of the heap in use, its libraries (0.8 MiB) and its
// ten threads' arenas (most of the anonymous part after the changes); the game alone is some
// 6 MiB less at the hub and 7.5 MiB less after the changes. The director hands the freed memory
// back in the frame after each scene switch (platform/engine/FreedMemory.h), so the figures are
// what the process holds, not the peaks before.
// Targets (kHubResidentMiB, kFillMiB, kFlatMiB): the hub's first resident set; the growth over
// the first 300 changes, while the caches that fill with screens visited (layouts, pictures,
// fonts, scripts) reach their caps and code runs for the first time; and over the next 300,
// once they are full: flat. The goal is 32 MiB at the hub and about as much after the changes,
// for the game alone. Memory is not noisy: a busy machine does not move these figures (they
// vary by some 0.5 MiB from run to run with the code pages the kernel maps around each one that
// runs). Only the optimised build's figures count (the sanitizers keep freed memory in quarantine).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchTargets.h"
#include "framework/Director.h"
#include "platform/engine/CurlWorker.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextureCache.h"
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

// A fresh game on a fresh stand-in world with the target's club logged in, as each screen of the
// walk starts; null (the benchmark skipped with the reason) when the world or the login fails.
std::unique_ptr<walk::WalkWorld> freshGame(benchmark::State& state, const walk::WalkTarget& target) {
    engine::Runtime::resetAll();
    engine::Log::setSink(nullptr);
    engine::FileUtils::getInstance()->createDirectory(kWritable);
    walk::prepareGame(CLUBSIM_RESOURCE_DIR, kWritable);
    engine::HttpClient::setTimeoutFloorMs(walk::kSettleLimitSeconds * 1000L);
    walk::WalkWorldOptions options;
    options.resourcesDir = CLUBSIM_RESOURCE_DIR;
    auto world = std::make_unique<walk::WalkWorld>(options);
    std::string error;
    if (!world->start(&error)) {
        state.SkipWithError(("the stand-in world did not start: " + error).c_str());
        return nullptr;
    }
    world->wireGame();
    if (!walk::logInForWalk(world->service(), world->base(), target, &error)) {
        state.SkipWithError(("the club did not log in: " + error).c_str());
        return nullptr;
    }
    return world;
}

void openScreen(benchmark::State& state, tq::ScreenType type) {
    const std::string name = tq::screenTypeName(type);
    walk::WalkTarget target;
    if (!walk::targetNamed(name, &target)) {
        state.SkipWithError((name + " is no walk target").c_str());
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<walk::WalkWorld> fresh = freshGame(state, target);
        if (!fresh) return;
        walk::WalkWorld& world = *fresh;
        walk::ScreenOpeners openers(world.service());
        openers.backToBase();

        engine::FileUtils* files = engine::FileUtils::getInstance();
        const uint64_t checks = files->getCounts().fileChecks;
        const uint64_t fontReads = engine::ui::TextBMFont::fontFileReads();
        std::string error;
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

// The bounds of BM_ResidentSetOverScreenChanges (above), in MiB. Seen (Release build): 30.5 to
// 31.9 at the hub, 2.9 to 3.6 over the first 300 changes (of it 1.5 the code of screens not run
// before and 1.5 the server threads' arenas), -0.1 to 0.4 over the next; before the freed memory
// went back after a screen change and the relocations were packed: 35.6 to 35.9 at the hub (the
// heap kept the 5 MiB the server's world took to load). A cache without a cap adds with every
// screen it has not seen.
// The goal, 32 at the hub and about as much after the changes, holds for the game alone; with the
// server in the process the hub's bound keeps a margin of 1 over the figures seen.
constexpr double kHubResidentMiB = 33;
constexpr double kFillMiB = 4;
constexpr double kFlatMiB = 1;

// The resident set by the kind of mapping it lies in, in MiB.
struct ResidentParts {
    double program = 0;    // the program's own file
    double libraries = 0;  // every other file: shared libraries, the loader
    double heap = 0;       // the main heap ([heap])
    double anonymous = 0;  // other anonymous memory: other threads' arenas, stacks, large blocks
};

// From /proc/self/smaps; all 0 when it cannot be read.
ResidentParts residentParts() {
    ResidentParts parts;
    std::ifstream smaps("/proc/self/smaps");
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = length > 0 ? std::string(self, size_t(length)) : std::string();
    std::string line;
    double* part = nullptr;
    while (std::getline(smaps, line)) {
        // A mapping's head: "start-end perms offset dev inode [path]"; its fields follow.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < line.find(' ')) {
            size_t at = 0;
            for (int field = 0; field < 5 && at != std::string::npos; ++field) at = line.find(' ', at + 1);
            const size_t path = at == std::string::npos ? std::string::npos : line.find_first_not_of(' ', at);
            const std::string name = path == std::string::npos ? std::string() : line.substr(path);
            if (name.empty()) {
                part = &parts.anonymous;
            } else if (name == "[heap]") {
                part = &parts.heap;
            } else if (name[0] == '[') {
                part = &parts.anonymous;  // the main stack and the kernel's pages
            } else {
                part = name == program ? &parts.program : &parts.libraries;
            }
        } else if (part && line.rfind("Rss:", 0) == 0) {
            *part += std::stod(line.substr(4)) / 1024.0;
        }
    }
    return parts;
}

// The bytes the allocator hands out now (every arena), in MiB: what the resident set holds of
// the heap, apart from the pages freed but not given back.
double heapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Opens the type as its opener does and runs frames until it is drawn; false when it did not
// open (a screen that refuses this club is left out of the count).
bool openAndDraw(walk::ScreenOpeners& openers, tq::ScreenType type) {
    QuorvelLib::Scene* screen = openers.open(type);
    if (!screen) return false;
    engine::Director& director = engine::Director::shared();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kDrawLimitSeconds);
    while (director.getRunningScene() != screen) {
        if (std::chrono::steady_clock::now() > limit) return false;
        awaitAnswers();
        director.mainLoop(1.0f / 30);
    }
    walk::settle();
    walk::frame();
    return true;
}

void BM_ResidentSetOverScreenChanges(benchmark::State& state) {
    const int changes = int(state.range(0));
    walk::WalkTarget hub;
    if (!walk::targetNamed("MenuMain", &hub)) {
        state.SkipWithError("MenuMain is no walk target");
        return;
    }
    // At the hub: first, after the first changes, after as many more.
    double resident[3] = {}, heap[3] = {};
    ResidentParts parts[2];
    int opened = 0;
    size_t parses = 0, evictions = 0;
    for (auto _ : state) {
        std::unique_ptr<walk::WalkWorld> fresh = freshGame(state, hub);
        if (!fresh) return;
        walk::WalkWorld& world = *fresh;
        walk::ScreenOpeners openers(world.service());
        const std::vector<tq::ScreenType> types = walk::builtScreenTypes();
        size_t next = 0;
        opened = 0;
        for (int point = 0; point < 3; ++point) {
            // A screen that refuses this club is left out of the count.
            for (int done = 0; point > 0 && done < changes && next < types.size() * 4 * size_t(changes);
                 ++next) {
                openers.backToBase();
                if (openAndDraw(openers, types[next % types.size()])) {
                    ++done;
                    ++opened;
                }
            }
            openers.backToBase();
            if (!openAndDraw(openers, tq::ScreenType::MenuMain)) {
                state.SkipWithError(("the hub did not open: " + openers.lastError()).c_str());
                return;
            }
            resident[point] = clubsim_bench::residentMiB();
            heap[point] = heapInUseMiB();
            if (point < 2) parts[point] = residentParts();
        }
        parses = engine::LayoutLoader::parseCount();
        evictions = engine::TextureCache::shared().getEvictionCount();
        openers.backToBase();
        world.stop();
        engine::Runtime::resetAll();
    }
    state.counters["changes"] = opened;
    state.counters["layout_parses"] = double(parses);
    state.counters["texture_evictions"] = double(evictions);
    state.counters["rss_after_mb"] = resident[1];
    state.counters["rss_last_mb"] = resident[2];
    state.counters["heap_hub_mb"] = heap[0];
    state.counters["heap_after_mb"] = heap[1];
    state.counters["heap_last_mb"] = heap[2];
    const char* const at[2] = {"hub", "after"};
    for (int point = 0; point < 2; ++point) {
        const std::string suffix = std::string("_") + at[point] + "_mb";
        state.counters["rss_program" + suffix] = parts[point].program;
        state.counters["rss_libraries" + suffix] = parts[point].libraries;
        state.counters["rss_heap" + suffix] = parts[point].heap;
        state.counters["rss_anonymous" + suffix] = parts[point].anonymous;
    }
    clubsim_bench::Targets targets(state);
    targets.bound("rss_hub_mb", resident[0], kHubResidentMiB, "MiB");
    targets.bound("fill_mb", resident[1] - resident[0], kFillMiB, "MiB");
    targets.bound("flat_mb", resident[2] - resident[1], kFlatMiB, "MiB");
}
BENCHMARK(BM_ResidentSetOverScreenChanges)->Arg(300)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
