// The busiest frame of the game's long lists while the player scrolls them, at 10, 100 and 1,000
// rows, over the hub logged in to the stand-in world (bench/StandInWorld.h), the overlay above:
//
//   BM_ListScreenFrame/<screen>/<rows>   one director frame while the list is dragged up and down
//                                        (rows come into view, are built and leave the frame);
//                                        under 0.2 ms of CPU, median wall time under kFrameWallMs;
//   BM_ListScreenFlat/<screen>           frames of the same screen with 1,000 rows and with 10,
//                                        each iteration both, on this thread's CPU clock: the
//                                        ratio 1,000 / 10 rows at most 3 (flat as rows are added).
//
// The screens: the friends' club's friends list (the list the main menu's friends button
// shows, filled by the friends' answer), the chat's world view (the messages the chat connection
// filed before the main menu's chat button opened it; the world view holds at most 200 of them,
// so its 1,000 builds 200 rows).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "bench/ListDrag.h"
#include "bench/StandInWorld.h"
#include "chatMessage_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/social/MenuChat.h"
#include "screens/social/MenuFriendBooster.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenRoles.h"

namespace {

constexpr double kFrameTargetMs = 0.2;
constexpr double kFlatFactor = 3;
constexpr int kFlatFrames = 30;

engine::Director& director() {
    return engine::Director::shared();
}

QuorvelLib::Scene* top() {
    return QuorvelLib::Director::getCurrentScene();
}

std::vector<clubsim::structs::structUserBriefBase> people(int count) {
    std::vector<clubsim::structs::structUserBriefBase> list;
    for (int i = 0; i < count; ++i) {
        clubsim::structs::structUserBriefBase person;
        person.__set_Id(20000 + i);
        person.__set_Name("Club " + std::to_string(i + 1));
        person.__set_Level(int16_t(10 + i % 40));
        person.__set_Profile("avatar_10000.png");
        person.__set_Fans(100 + i);
        list.push_back(person);
    }
    return list;
}

// Frames until the screen opened runs and its answers are in.
bool opened(QuorvelLib::Scene* screen) {
    for (int frame = 0; frame < 60 && director().getRunningScene() != screen; ++frame) director().mainLoop(1.0f / 30);
    return director().getRunningScene() == screen && clubsim_bench::settle();
}

// The screen of a list, opened over the hub with that many rows; its list, or null.
struct ListScreen {
    const char* name;
    std::function<engine::ui::ScrollView*(int rows)> open;
};


engine::ui::ScrollView* openFriends(int rows) {
    if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuFriendBooster)) return nullptr;
    auto* club = dynamic_cast<tq::MenuFriendBooster*>(top());
    if (!club || !opened(club)) return nullptr;
    // The friends tab, by the remote's centre key on it.
    club->setkeybyname("btnFriends");
    engine::InputQueue::keyReleased(engine::KeyCode::DpadCenter);
    director().mainLoop(1.0f / 30);
    if (!clubsim_bench::settle()) return nullptr;
    // The friends' answer of that many friends.
    club->refreshFriends(people(rows), {});
    director().mainLoop(1.0f / 30);
    return club->listView(tq::MenuFriendBooster::kFriendList);
}

engine::ui::ScrollView* openChat(int rows) {
    // The world channel as the chat connection filed it: that many messages of other clubs.
    tq::TcpClientManager* chat = tq::TcpClientManager::getme();
    chat->getWorldMessages().clear();
    for (int i = 0; i < rows; ++i) {
        clubsim::structs::ChatRequest message;
        message.__set_ReqType(clubsim::structs::REQ_TYPE::REQ_MESSAGE);
        message.__set_MessageType(clubsim::structs::MSG_TYPE::MT_GLOBAL);
        message.__set_Message("Anyone for a friendly this evening? Message " + std::to_string(i + 1));
        message.__set_ExtParam0("1-15-20:0,20.000000");
        message.ClientInfo.__set_UserId(20000 + i);
        message.ClientInfo.__set_UserName("Club " + std::to_string(i + 1));
        message.ClientInfo.__set_ServerId(1);
        chat->handleData(message);
    }
    const auto friends = people(3);
    if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuChat, [&friends](QuorvelLib::Scene* scene) {
            if (auto* entry = dynamic_cast<tq::ChatEntry*>(scene)) entry->setFriendList(friends);
        }))
        return nullptr;
    auto* screen = dynamic_cast<tq::MenuChat*>(top());
    if (!screen || !opened(screen)) return nullptr;
    tq::MenuChat::MessageView* world = screen->messageView(0);
    return world ? world->view : nullptr;
}

const std::vector<ListScreen>& screens() {
    static const std::vector<ListScreen> list = {
        {"friends", openFriends},
        {"chat", openChat},
    };
    return list;
}


void frameWhileScrolling(benchmark::State& state, const ListScreen& screen) {
    const int rows = int(state.range(0));
    clubsim::gameserver::Server server(clubsim_bench::quietServer());
    tq::NotificationScene* overlay = nullptr;
    if (!clubsim_bench::openHub(state, server, overlay)) return;
    engine::ui::ScrollView* list = screen.open(rows);
    if (!list) {
        state.SkipWithError((std::string(screen.name) + " did not open with its list").c_str());
        return;
    }
    clubsim_bench::ListDrag drag(list);
    clubsim_bench::FrameWalls walls;
    for (auto _ : state) {
        drag.step();
        walls.start();
        director().mainLoop(1.0f / 30);
        walls.stop();
    }
    state.counters["rows built"] = double(list->getChildren().size());
    clubsim_bench::Targets targets(state);
    targets.cpuTime(kFrameTargetMs, "ms");
    targets.wall(walls, clubsim_bench::kFrameWallMs);
    engine::Runtime::resetAll();
    server.stop();
}

// CPU seconds of kFlatFrames frames of the screen opened with that many rows, dragged.
double scrolledFrames(const ListScreen& screen, int rows, bool& ok) {
    engine::ui::ScrollView* list = screen.open(rows);
    ok = list != nullptr;
    if (!ok) return 0;
    clubsim_bench::ListDrag drag(list);
    const double start = clubsim_bench::threadCpuSeconds();
    for (int frame = 0; frame < kFlatFrames; ++frame) {
        drag.step();
        director().mainLoop(1.0f / 30);
    }
    const double spent = clubsim_bench::threadCpuSeconds() - start;
    QuorvelLib::Director::popScene();
    clubsim_bench::settle();
    return spent;
}

void flatAsRowsAreAdded(benchmark::State& state, const ListScreen& screen) {
    clubsim::gameserver::Server server(clubsim_bench::quietServer());
    tq::NotificationScene* overlay = nullptr;
    if (!clubsim_bench::openHub(state, server, overlay)) return;
    double many = 0;
    double few = 0;
    for (auto _ : state) {
        bool ok = false;
        many = scrolledFrames(screen, 1000, ok);
        if (ok) few = scrolledFrames(screen, 10, ok);
        if (!ok) {
            state.SkipWithError((std::string(screen.name) + " did not open with its list").c_str());
            return;
        }
        state.SetIterationTime(many + few);
    }
    state.counters["frame_1000_us"] = many / kFlatFrames * 1e6;
    state.counters["frame_10_us"] = few / kFlatFrames * 1e6;
    clubsim_bench::Targets(state).ratio("ratio", many, few, kFlatFactor, "frame_10_us");
    engine::Runtime::resetAll();
    server.stop();
}

void registerScreens() {
    for (const ListScreen& screen : screens()) {
        benchmark::RegisterBenchmark((std::string("BM_ListScreenFrame/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { frameWhileScrolling(state, screen); })
            ->Arg(10)
            ->Arg(100)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_ListScreenFlat/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { flatAsRowsAreAdded(state, screen); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

const clubsim_bench::RegisterAtStart registered(&registerScreens);

}  // namespace
