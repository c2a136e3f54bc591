// What one changing call of the stand-in game server costs as its clubs grow: the same call on a
// server of 10 clubs and on one of 10,000, side by side in every iteration, each over its own
// state folder (state.db). A call stores only what it changed, so the ratio stays near 1 however
// many clubs there are. Targets: the call's CPU time at 10,000 clubs at most 1.5 times the one at
// 10 clubs, for a card's lock (one club's row) and for a quick start (a new account, a new club
// and the counters, found through the account look-ups). Counters: the CPU and wall time of the
// call at each size (wall time includes the write-ahead log's flush to disk), the time to start
// the large server, and the resident set.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchTargets.h"
#include "codec/Thriftserialize.h"
#include "lockUnlockPlayer_types.h"
#include "net/ServerCalls.h"
#include "quickStart_types.h"
#include "tools/gameserver/Server.h"
#include "tools/gameserver/State.h"
#include "tools/records/RecordJson.h"

namespace {

namespace fs = std::filesystem;
namespace ts = clubsim::transport;
using clubsim::gameserver::Server;

constexpr int kSmall = 10;
constexpr int kLarge = 10000;
constexpr int32_t kFirstClub = 1101;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

clubsim::gameserver::ServerOptions optionsFor(const std::string& dir) {
    clubsim::gameserver::ServerOptions options;
    options.stateDir = dir;
    options.logSink = [](const std::string&) {};
    return options;
}

// One call straight to the service; its decoded answer.
template <class Response, class Request>
Response callService(Server& server, int code, const Request& request) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&request, &length);
    clubsim::gameserver::HttpCall call;
    call.method = "POST";
    call.path = tq::serverCallPath(*tq::findServerCall(code));
    call.body.assign(bytes.get(), size_t(length));
    call.remoteAddress = "127.0.0.1";
    const clubsim::gameserver::HttpReply reply = server.service().handle(call);
    Response answer;
    Thriftserialize::deserialize(&answer, reply.body.data(), int(reply.body.size()));
    return answer;
}

ts::quickStart::Response quickStart(Server& server, const std::string& uuid) {
    ts::quickStart::Request start;
    start.__set_ServerId(1);
    start.__set_UUID(uuid);
    return callService<ts::quickStart::Response>(server, 123, start);
}

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A server over a state of `clubs` clubs, each the copy of a fresh club (its own id, account and
// name), written straight into the database; the first club logged in.
struct Site {
    std::unique_ptr<Server> server;
    int32_t club = kFirstClub;
    std::string gameToken;
    int32_t card = 0;  // a card of the club's squad
    double startSeconds = 0;
};

bool makeSite(int clubs, const std::string& dir, Site* site, std::string* error) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A fresh club as the server stores it: the row to copy.
    std::string userRow, accountRow;
    {
        Server first(optionsFor(dir));
        if (first.start(0) == 0) {
            *error = first.error();
            return false;
        }
        const auto made = quickStart(first, "bench-player-0");
        if (made.Result != 0 || made.UserId != kFirstClub) {
            *error = "the first quick start failed";
            return false;
        }
        site->gameToken = made.NewGameToken;
        first.stop();
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/state.db").c_str(), &db) != SQLITE_OK) {
        *error = "state.db does not open";
        return false;
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT record FROM users), (SELECT record FROM accounts)", -1, &read,
                       nullptr);
    if (read && sqlite3_step(read) == SQLITE_ROW) {
        userRow = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        accountRow = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
    }
    sqlite3_finalize(read);
    rapidjson::Document user, account;
    user.Parse(userRow.c_str());
    account.Parse(accountRow.c_str());
    if (!user.IsObject() || !account.IsObject()) {
        *error = "the first club's rows do not read";
        sqlite3_close(db);
        return false;
    }
    site->card = std::atoi(user["Team"]["Players"].MemberBegin()->name.GetString());
    bool ok = exec(db, "BEGIN");
    sqlite3_stmt* putUser = nullptr;
    sqlite3_stmt* putAccount = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO users (id, record) VALUES (?1, ?2)", -1, &putUser,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO accounts (id, record) VALUES (?1, ?2)", -1, &putAccount,
                       nullptr);
    for (int i = 1; ok && i < clubs; ++i) {
        const int32_t id = kFirstClub + i;
        const std::string accountId = "bench-account-" + std::to_string(i);
        const std::string name = "Club " + std::to_string(id);
        user["Id"].SetInt(id);
        user["AccountId"].SetString(accountId.c_str(), user.GetAllocator());
        user["UserBase"]["Id"].SetInt(id);
        user["UserBase"]["Name"].SetString(name.c_str(), user.GetAllocator());
        account["AccountId"].SetString(accountId.c_str(), account.GetAllocator());
        account["PlatformUserId"].SetString(("bench-player-" + std::to_string(i)).c_str(),
                                            account.GetAllocator());
        account["TokenDigest"].SetString(clubsim::gameserver::tokenDigest(accountId).c_str(),
                                         account.GetAllocator());
        account["Users"].Clear();
        account["Users"].PushBack(id, account.GetAllocator());
        const std::string userText = tools::records::writeJsonLine(user);
        const std::string accountText = tools::records::writeJsonLine(account);
        sqlite3_bind_int64(putUser, 1, id);
        sqlite3_bind_text(putUser, 2, userText.data(), int(userText.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(putAccount, 1, accountId.data(), int(accountId.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(putAccount, 2, accountText.data(), int(accountText.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(putUser) == SQLITE_DONE && sqlite3_step(putAccount) == SQLITE_DONE;
        sqlite3_reset(putUser);
        sqlite3_reset(putAccount);
    }
    sqlite3_finalize(putUser);
    sqlite3_finalize(putAccount);
    ok = ok &&
         exec(db, "UPDATE counters SET value = " + std::to_string(kFirstClub + clubs) +
                      " WHERE name = 'NextUserId'") &&
         exec(db, "COMMIT");
    sqlite3_close(db);
    if (!ok) {
        *error = "the clubs are not written";
        return false;
    }
    const double started = wallSeconds();
    site->server = std::make_unique<Server>(optionsFor(dir));
    if (site->server->start(0) == 0) {
        *error = site->server->error();
        return false;
    }
    site->startSeconds = wallSeconds() - started;
    return true;
}

// The two servers, made once for every benchmark and repetition of the program.
struct Sites {
    Site small, large;
    std::string error;
    fs::path base = fs::temp_directory_path() / "clubsim-store-bench";

    ~Sites() {
        small.server.reset();
        large.server.reset();
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
};

Sites& sites() {
    static Sites made;
    static const bool once = [] {
        if (makeSite(kSmall, (made.base / "small").string(), &made.small, &made.error))
            makeSite(kLarge, (made.base / "large").string(), &made.large, &made.error);
        return true;
    }();
    (void)once;
    return made;
}

// One call on each server, each measured on this thread's CPU clock and on the wall clock.
template <class Call>
void sideBySide(benchmark::State& state, Call call) {
    Sites& s = sites();
    if (!s.error.empty() || !s.large.server) {
        state.SkipWithError(s.error.empty() ? "the servers did not start" : s.error.c_str());
        return;
    }
    double smallCpu = 0, largeCpu = 0, smallWall = 0, largeWall = 0;
    int64_t n = 0;
    for (auto _ : state) {
        double cpu = clubsim_bench::threadCpuSeconds(), wall = wallSeconds();
        if (!call(s.small, n)) {
            state.SkipWithError("the call failed at 10 clubs");
            return;
        }
        smallCpu += clubsim_bench::threadCpuSeconds() - cpu;
        smallWall += wallSeconds() - wall;
        cpu = clubsim_bench::threadCpuSeconds(), wall = wallSeconds();
        if (!call(s.large, n)) {
            state.SkipWithError("the call failed at 10,000 clubs");
            return;
        }
        largeCpu += clubsim_bench::threadCpuSeconds() - cpu;
        largeWall += wallSeconds() - wall;
        ++n;
    }
    const double count = double(std::max<int64_t>(n, 1));
    state.counters["cpu_us_10"] = smallCpu / count * 1e6;
    state.counters["cpu_us_10000"] = largeCpu / count * 1e6;
    state.counters["wall_ms_10"] = smallWall / count * 1e3;
    state.counters["wall_ms_10000"] = largeWall / count * 1e3;
    state.counters["start_s_10000"] = s.large.startSeconds;
    state.counters["rss_mb"] = clubsim_bench::residentMiB();
    clubsim_bench::Targets(state).ratio("ratio", largeCpu, smallCpu, 1.5, "cpu_us_10");
}

void BM_CardLockAt10000ClubsVs10(benchmark::State& state) {
    sideBySide(state, [](Site& site, int64_t) {
        ts::lockUnlockPlayer::Request lock;
        lock.ClientInfo.__set_UserId(site.club);
        lock.ClientInfo.__set_Token(site.gameToken);
        lock.__set_UserId(site.club);
        lock.__set_PlayerId(site.card);
        return callService<ts::lockUnlockPlayer::Response>(*site.server, 148, lock).Result == 0;
    });
}
BENCHMARK(BM_CardLockAt10000ClubsVs10)->Unit(benchmark::kMicrosecond);

void BM_QuickStartAt10000ClubsVs10(benchmark::State& state) {
    static int64_t round = 0;
    ++round;
    sideBySide(state, [](Site& site, int64_t n) {
        return quickStart(*site.server, "bench-new-" + std::to_string(round) + "-" + std::to_string(n))
                   .Result == 0;
    });
}
BENCHMARK(BM_QuickStartAt10000ClubsVs10)->Unit(benchmark::kMicrosecond);

}  // namespace
