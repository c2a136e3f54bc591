// One director frame of the main menu as a player leaves it standing: logged in to the stand-in
// game server (in process, on loopback), its first answers handled, the once-a-second update and
// the broadcast timer running, the leaderboard carousel stepping through three boards and the
// marquee scrolling three broadcasts, with the overlay's service tick above it (the world of
// bench/StandInWorld.h). Targets: under 1 ms of CPU per frame, and a median wall time per frame
// under clubsim_bench::kFrameWallMs, which a frame that waits does not meet.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "bench/StandInWorld.h"
#include "screens/story/MenuStage.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using clubsim_bench::callService;
using clubsim_bench::openHub;
using clubsim_bench::quietServer;
using clubsim_bench::settle;

void BM_HubFrame(benchmark::State& state) {
    clubsim::gameserver::Server server(quietServer());
    tq::NotificationScene* overlay = nullptr;
    tq::MenuMain* hub = openHub(state, server, overlay);
    if (!hub) return;
    engine::Director& director = engine::Director::shared();
    tq::GlobalData* data = tq::GlobalData::sharedGlobalData();

    std::map<std::string, clubsim::structs::structUserBriefBase> top;
    for (const char* board : {"Level", "Fans", "Cups"}) {
        clubsim::structs::structUserBriefBase entry;
        entry.__set_Name(std::string("Top club of ") + board);
        entry.__set_Profile("avatar1.png");
        top[board] = entry;
    }
    hub->initLeaderborder(top);
    std::vector<clubsim::structs::ABroadcasting> news(3);
    news[0].__set_content("Cup final tonight at eight");
    news[1].__set_content("Double coins this weekend");
    news[2].__set_content("A new season starts on Monday");
    data->setBroadcastings(news);
    overlay->setLanternStrings(news, false);

    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        walls.start();
        director.mainLoop(1.0f / 30);
        walls.stop();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["carousel index"] = hub->getCarouselIndex();
    clubsim_bench::Targets targets(state);
    targets.cpuTime(1, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    engine::Runtime::resetAll();
    server.stop();
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

// One frame of the story's stage map over the hub: the world's first chapter with its stage
// buttons, paths, stars and reward panel, the club's answers handled. Target: under 1 ms of CPU.
void BM_StageMapFrame(benchmark::State& state) {
    clubsim::gameserver::Server server(quietServer());
    tq::NotificationScene* overlay = nullptr;
    if (!openHub(state, server, overlay)) return;
    if (!clubsim_bench::deliverChapters(server) ||
        !tq::ScreenCreators::shared().push(tq::ScreenType::MenuStage) || !settle()) {
        state.SkipWithError("the stage map did not open");
        return;
    }
    engine::Director& director = engine::Director::shared();
    // Past its entry: the buttons placed, the map centred on the current stage.
    for (int frame = 0; frame < 60; ++frame) director.mainLoop(1.0f / 30);
    const bool onStageMap =
        dynamic_cast<tq::MenuStage*>(QuorvelLib::Director::s_sceneStack.back()) != nullptr;
    if (!onStageMap) {
        state.SkipWithError("the stage map is not on top");
        return;
    }
    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        walls.start();
        director.mainLoop(1.0f / 30);
        walls.stop();
    }
    state.SetItemsProcessed(state.iterations());
    clubsim_bench::Targets targets(state);
    targets.cpuTime(1, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    engine::Runtime::resetAll();
    server.stop();
}
BENCHMARK(BM_StageMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
