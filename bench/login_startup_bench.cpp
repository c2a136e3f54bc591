// The game's start-up up to the end of the post-login data chain, in process against the login
// world on loopback: the native entry and the launch hook, the splash, the start-up machine's
// three requests, the title (consent given earlier, Start pressed), the automatic login and the
// seventeen requests of the chain, until the hub opens. The time reported is the main thread's
// CPU time (UseManualTime): frames are not run while a request is in flight, so the round trips
// and the server's own work are left out. Counters: peak_rss_mb, the process's peak resident set.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>

#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "bench/BenchTargets.h"
#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "framework/Director.h"
#include "getChampionshipSchedule_types.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/CurlWorker.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "screens/login/MenuLoginMain.h"
#include "tests/e2e/LoginRoadServer.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/TempRoots.h"
#include "ui/ScreenCreators.h"

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Waits, without running frames, while a transfer is on the network (at most 5 s).
void awaitAnswers() {
    engine::CurlWorker& network = engine::CurlWorker::shared();
    for (int i = 0; i < 50000 && network.activeCount() > 0; ++i) usleep(100);
}

void BM_StartUpToTheEndOfTheDataChain(benchmark::State& state) {
    engine::Log::setSink({});
    testsupport::LoginRoadServer server;
    bool reachedHub = true;
    for (auto _ : state) {
        engine::Runtime::resetAll();
        testsupport::TempRoots roots;
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::packagedResourceRoot() + "/");
        testsupport::seedAccountStore(roots.writablePath());
        clubsim::transport::getChampionshipSchedule::Response consent;
        consent.__set_Schedule({"", "", "1"});
        QuorvelLib::CCFileManager::serializeToFile(&consent, tq::MenuLoginMain::recordPath().c_str());
        android::SdkPort::shared().setAnswer(
            android::SdkMethod::initstr, "{\"loginServer\":\"" + server.base() + "\",\"userId\":\"bench\"}");

        const double start = threadCpuSeconds();
        clubsim_android_app_init(nullptr);
        std::unique_ptr<GameApplication> app = takeApplication();
        app->onLaunch();
        engine::Director& director = engine::Director::shared();
        bool pressed = false;
        bool hub = false;
        for (int frame = 0; frame < 3000 && !hub; ++frame) {
            awaitAnswers();
            director.mainLoop(1.0f / 30.0f);
            auto* running = dynamic_cast<QuorvelLib::Scene*>(director.getRunningScene());
            if (!pressed && dynamic_cast<tq::MenuLoginMain*>(running)) {
                engine::InputQueue::keyPressed(engine::KeyCode::DpadCenter);
                engine::InputQueue::keyReleased(engine::KeyCode::DpadCenter);
                pressed = true;
            }
            hub = running && tq::ScreenCreators::shared().isScreen(running, tq::ScreenType::MenuMain);
        }
        state.SetIterationTime(threadCpuSeconds() - start);
        reachedHub = reachedHub && hub;
        app.reset();
        engine::Runtime::resetAll();
    }
    if (!reachedHub) state.SkipWithError("the hub did not open");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    clubsim_bench::Targets targets(state);
    targets.cpuTime(150, "ms");
    targets.bound("peak_rss_mb", double(usage.ru_maxrss) / 1024.0, 64, "MB");
}

// One start-up per repetition: the figure is the median of the repetitions' start-ups.
BENCHMARK(BM_StartUpToTheEndOfTheDataChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
