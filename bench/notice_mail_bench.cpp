// One director frame of the notice centre's mail tab while the player scrolls it: N mails (10,
// 100, 1,000) of the stand-in game server's world (a copy of the world whose mail list holds N
// mails), the list dragged up and down every frame, so rows come into view and are built as
// the frames go (through the shared lazy list) and leave the frame as they scroll out, with the
// hub below and the overlay above. Targets: under 0.2 ms of CPU per frame, and the median
// wall time of a frame under kFrameWallMs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchTargets.h"
#include "bench/StandInWorld.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "ui/ScreenCreators.h"

namespace {

// The source tree's world with a mail list of `count` mails; the folder of the copy.
std::string worldWithMails(int count) {
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / "clubsim-notice-bench-world";
    fs::remove_all(copy);
    fs::copy(std::string(CLUBSIM_SOURCE_DIR) + "/tools/gameserver/world", copy, fs::copy_options::recursive);
    std::ofstream mails(copy / "answers" / "getMails.json", std::ios::trunc);
    mails << "{\"Result\": 0, \"MailList\": [";
    for (int i = 1; i <= count; ++i) {
        mails << (i > 1 ? "," : "") << "{\"id\": " << i << ", \"Title\": \"Mail " << i
              << "\", \"Content\": \"A gift from the board.\", \"CreateTime\": 1767225600, \"Status\": 0,"
              << " \"RewardBrief\": {\"SoftMoney\": 10}}";
    }
    mails << "]}\n";
    return copy.string();
}

void BM_NoticeMailTabFrameWhileScrolling(benchmark::State& state) {
    const int mailCount = int(state.range(0));
    clubsim::gameserver::ServerOptions options = clubsim_bench::quietServer();
    options.worldDir = worldWithMails(mailCount);
    clubsim::gameserver::Server server(options);
    tq::NotificationScene* overlay = nullptr;
    if (!clubsim_bench::openHub(state, server, overlay)) return;
    if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuNoticeCenter) || !clubsim_bench::settle()) {
        state.SkipWithError("the notice centre did not open");
        return;
    }
    engine::Director& director = engine::Director::shared();
    for (int frame = 0; frame < 5; ++frame) director.mainLoop(1.0f / 30);
    auto* centre = dynamic_cast<tq::MenuNoticeCenter*>(QuorvelLib::Director::s_sceneStack.back());
    if (!centre) {
        state.SkipWithError("the notice centre is not on top");
        return;
    }
    centre->onMail(nullptr, engine::ui::TouchEventType::Ended);
    if (!clubsim_bench::settle()) {
        state.SkipWithError("the mail did not arrive");
        return;
    }
    auto* list = centre->getListFocus(4).scrollView;
    if (!list || centre->getPendingRows(4).size() + list->getChildren().size() != size_t(mailCount)) {
        state.SkipWithError("the mail tab does not hold the world's mail");
        return;
    }

    const float lowest = list->getMinInnerPosition().y;
    float y = lowest;
    float step = 37.0f;
    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        y += step;
        if (y > 0 || y < lowest) {
            step = -step;
            y += 2 * step;
        }
        list->setInnerContainerPosition(engine::Vec2(0, y));
        walls.start();
        director.mainLoop(1.0f / 30);
        walls.stop();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows built"] = double(list->getChildren().size());
    clubsim_bench::Targets targets(state);
    targets.cpuTime(0.2, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    engine::Runtime::resetAll();
    server.stop();
}
BENCHMARK(BM_NoticeMailTabFrameWhileScrolling)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
