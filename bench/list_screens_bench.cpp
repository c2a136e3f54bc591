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
// so its 1,000 builds 200 rows), the card collection of a club holding that many cards (the
// stand-in's answer of the club's squad, four cards a row; the club's line-up alone is 11 cards,
// so its 10 holds 11) and the guild board of that many guilds (the stand-in's answer; the player
// boards key their rows by a byte, so only the guild board reaches 1,000). The last two are
// served by a copy of the source tree's world with that many cards in the new club's squad
// (starter.json's bench) or that many guilds (guilds.json), and their flat benchmark starts a
// server of each size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTargets.h"
#include "bench/ListDrag.h"
#include "bench/StandInWorld.h"
#include "chatMessage_types.h"
#include "net/TcpClientManager.h"
#include "platform/engine/InputQueue.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuCollection.h"
#include "screens/leagues/MenuLeaderboard.h"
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
    for (int frame = 0; frame < 60 && director().getRunningScene() != screen; ++frame)
        director().mainLoop(1.0f / 30);
    return director().getRunningScene() == screen && clubsim_bench::settle();
}

// The screen of a list, opened over the hub with that many rows; its list, or null. `world`, when
// set, gives the folder of the world the stand-in serves for that many rows.
struct ListScreen {
    const char* name;
    std::function<engine::ui::ScrollView*(int rows)> open;
    std::function<std::string(int rows)> world;
};

namespace fs = std::filesystem;

// A copy of the source tree's world (once per process and name) with one file rewritten.
std::string worldCopy(const std::string& name, const std::function<void(const fs::path&)>& rewrite) {
    const fs::path copy = fs::temp_directory_path() / ("clubsim-list-bench-" + name);
    static std::vector<std::string> made;
    if (std::find(made.begin(), made.end(), name) != made.end()) return copy.string();
    fs::remove_all(copy);
    fs::copy(std::string(CLUBSIM_SOURCE_DIR) + "/tools/gameserver/world", copy, fs::copy_options::recursive);
    rewrite(copy);
    made.push_back(name);
    return copy.string();
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The world whose new club holds that many cards: its line-up and a bench of catalogue cards 1
// to 13 in turn.
std::string worldWithCards(int cards) {
    return worldCopy("cards-" + std::to_string(cards), [cards](const fs::path& copy) {
        const fs::path starter = copy / "starter.json";
        std::string bench = "\"Bench\": [";
        for (int i = 11; i < cards; ++i) bench += (i > 11 ? ", " : "") + std::to_string(1 + i % 13);
        bench += "]";
        const std::string text =
            std::regex_replace(readAll(starter), std::regex("\"Bench\": \\[[^\\]]*\\]"), bench);
        std::ofstream(starter, std::ios::trunc) << text;
    });
}

// The world of that many guilds, open to anyone, of levels 1 to 10 and their fans.
std::string worldWithGuilds(int guilds) {
    return worldCopy("guilds-" + std::to_string(guilds), [guilds](const fs::path& copy) {
        std::ofstream out(copy / "guilds.json", std::ios::trunc);
        out << "{";
        for (int i = 0; i < guilds; ++i) {
            out << (i ? "," : "") << "\"" << 3001 + i << "\": {\"GuildBase\": {\"Name\": \"Guild " << i + 1
                << "\", \"Brief\": \"Clubs of the league.\", \"Symbol\": " << 1 + i % 2
                << ", \"ConfirmMethod\": 0, \"MinFans\": " << (i % 3 == 0 ? 100 : 0)
                << ", \"Level\": " << 1 + i % 10 << ", \"Fans\": " << 1000 + 7 * i
                << ", \"CurMembers\": 0, \"MaxMembers\": 30,"
                << " \"FormationId\": 1}, \"GuildMembers\": []}";
        }
        out << "}\n";
    });
}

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

engine::ui::ScrollView* openCollection(int) {
    if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuCollection)) return nullptr;
    auto* screen = dynamic_cast<tq::MenuCollection*>(top());
    if (!screen || !opened(screen) || screen->getCollection().empty()) return nullptr;
    return screen->getList(0);
}

engine::ui::ScrollView* openGuildBoard(int) {
    if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuLeaderboard)) return nullptr;
    auto* board = dynamic_cast<tq::MenuLeaderboard*>(top());
    if (!board || !opened(board)) return nullptr;
    // The guild page, as its tab opens it: the board, then the player's own guild.
    board->onUnionList(nullptr);
    if (!clubsim_bench::settle()) return nullptr;
    director().mainLoop(1.0f / 30);
    return board->getPageFocus(3).scrollView;
}

const std::vector<ListScreen>& screens() {
    static const std::vector<ListScreen> list = {
        {"friends", openFriends, nullptr},
        {"chat", openChat, nullptr},
        {"collection", openCollection, worldWithCards},
        {"guilds", openGuildBoard, worldWithGuilds},
    };
    return list;
}

clubsim::gameserver::ServerOptions serverFor(const ListScreen& screen, int rows) {
    clubsim::gameserver::ServerOptions options = clubsim_bench::quietServer();
    if (screen.world) options.worldDir = screen.world(rows);
    return options;
}

// The rows the screen holds: built in its list and waiting for their turn.
double rowsHeld(const ListScreen& screen) {
    if (auto* collection = dynamic_cast<tq::MenuCollection*>(top()))
        return double(collection->getCollection().size());
    if (auto* board = dynamic_cast<tq::MenuLeaderboard*>(top()))
        return double(board->getPendingRows(3).size() +
                      board->getPageFocus(3).scrollView->getChildren().size());
    return -1;
}

void frameWhileScrolling(benchmark::State& state, const ListScreen& screen) {
    const int rows = int(state.range(0));
    clubsim::gameserver::Server server(serverFor(screen, rows));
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
    if (screen.world) state.counters["rows held"] = rowsHeld(screen);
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

// The same for a screen whose rows the stand-in's world holds: a server of that world and the hub
// logged in to it, for the frames alone.
double scrolledFramesOfWorld(benchmark::State& state, const ListScreen& screen, int rows, bool& ok) {
    clubsim::gameserver::Server server(serverFor(screen, rows));
    tq::NotificationScene* overlay = nullptr;
    ok = clubsim_bench::openHub(state, server, overlay) != nullptr;
    const double spent = ok ? scrolledFrames(screen, rows, ok) : 0;
    engine::Runtime::resetAll();
    server.stop();
    return spent;
}

// Each iteration both sizes through `frames` (CPU seconds of kFlatFrames frames at that many rows);
// the ratio of the last iteration's pair is the figure. False when the screen did not open.
bool compareSizes(benchmark::State& state, const ListScreen& screen,
                  const std::function<double(int rows, bool& ok)>& frames) {
    double many = 0;
    double few = 0;
    for (auto _ : state) {
        bool ok = false;
        many = frames(1000, ok);
        if (ok) few = frames(10, ok);
        if (!ok) {
            state.SkipWithError((std::string(screen.name) + " did not open with its list").c_str());
            return false;
        }
        state.SetIterationTime(many + few);
    }
    state.counters["frame_1000_us"] = many / kFlatFrames * 1e6;
    state.counters["frame_10_us"] = few / kFlatFrames * 1e6;
    clubsim_bench::Targets(state).ratio("ratio", many, few, kFlatFactor, "frame_10_us");
    return true;
}

void flatAsRowsAreAdded(benchmark::State& state, const ListScreen& screen) {
    if (screen.world) {
        compareSizes(state, screen, [&state, &screen](int rows, bool& ok) {
            return scrolledFramesOfWorld(state, screen, rows, ok);
        });
        return;
    }
    clubsim::gameserver::Server server(clubsim_bench::quietServer());
    tq::NotificationScene* overlay = nullptr;
    if (!clubsim_bench::openHub(state, server, overlay)) return;
    if (!compareSizes(state, screen,
                      [&screen](int rows, bool& ok) { return scrolledFrames(screen, rows, ok); }))
        return;
    engine::Runtime::resetAll();
    server.stop();
}

void registerScreens() {
    for (const ListScreen& screen : screens()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_ListScreenFrame/") + screen.name).c_str(),
            [&screen](benchmark::State& state) { frameWhileScrolling(state, screen); })
            ->Arg(10)
            ->Arg(100)
            ->Arg(1000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            (std::string("BM_ListScreenFlat/") + screen.name).c_str(),
            [&screen](benchmark::State& state) { flatAsRowsAreAdded(state, screen); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

const clubsim_bench::RegisterAtStart registered(&registerScreens);

}  // namespace
