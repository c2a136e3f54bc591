// One director frame of the notice centre's mail tab while the player scrolls it: 200 mails of
// the stand-in game server's world (a copy of the world whose mail list holds 200 mails), the
// list dragged up and down every frame, so rows come into view and are built as the frames go,
// with the hub below and the overlay above. Target: under 1 ms of CPU per frame.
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

constexpr int kMails = 200;

// The source tree's world with a mail list of kMails mails; the folder of the copy.
std::string worldWithMails() {
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / "clubsim-notice-bench-world";
    fs::remove_all(copy);
    fs::copy(std::string(CLUBSIM_SOURCE_DIR) + "/tools/gameserver/world", copy, fs::copy_options::recursive);
    std::ofstream mails(copy / "answers" / "getMails.json", std::ios::trunc);
    mails << "{\"Result\": 0, \"MailList\": [";
    for (int i = 1; i <= kMails; ++i) {
        mails << (i > 1 ? "," : "") << "{\"id\": " << i << ", \"Title\": \"Mail " << i
              << "\", \"Content\": \"A gift from the board.\", \"CreateTime\": 1767225600, \"Status\": 0,"
              << " \"RewardBrief\": {\"SoftMoney\": 10}}";
    }
    mails << "]}\n";
    return copy.string();
}

void BM_NoticeMailTabFrameWhileScrolling(benchmark::State& state) {
    clubsim::gameserver::ServerOptions options = clubsim_bench::quietServer();
    options.worldDir = worldWithMails();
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
    if (!list || centre->getPendingRows(4).size() + list->getChildren().size() != size_t(kMails)) {
        state.SkipWithError("the mail tab does not hold the world's mail");
        return;
    }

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
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows built"] = double(list->getChildren().size());
    clubsim_bench::Targets(state).cpuTime(1, "ms");
    engine::Runtime::resetAll();
    server.stop();
}
BENCHMARK(BM_NoticeMailTabFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
