// The stand-in server's store (state.db): a call's changes stored all together or not at all, a
// restart that keeps everything, the import of a state folder of an earlier version (its
// state.json left as it was), the states it refuses to start with, and texts from a client that
// are not UTF-8.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "all_record_headers.h"
#include "tests/support/Programs.h"
#include "tests/tools/gameserver_fixture.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// A club made by a quick start: the calls that follow go out as it (StoreTest::as).
struct Club {
    int32_t id = 0;
    std::string gameToken;
    std::string accountToken;
};

bool fileThere(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

class StoreTest : public ServerTest {
protected:
    // The answer of a call whatever its HTTP status: the status and the decoded record.
    template <int Code>
    std::pair<long, Thriftserialize::ResponseFor<Code>> post(tq::RequestFor<Code> request) {
        screen->sendBinaryRequestone(Code, &request, nullptr);
        const Answer a = waitFor(Code);
        Thriftserialize::ResponseFor<Code> decoded;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(&decoded, a.body))
            << Code << ", status " << a.status;
        return {a.status, decoded};
    }
    // A call of the club as(): the header and the user id filled in.
    template <int Code, class Request = tq::RequestFor<Code>>
    std::pair<long, Thriftserialize::ResponseFor<Code>> postAsked(Request request = Request()) {
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        return post<Code>(request);
    }

    Club quickStart(const std::string& uuid) {
        ts::quickStart::Request start;
        start.__set_ServerId(1);
        start.__set_UUID(uuid);
        const auto created = call<123>(start);
        EXPECT_EQ(created.Result, 0) << created.Message;
        return Club{created.UserId, created.NewGameToken, created.AccountToken};
    }
    void as(const Club& club) {
        userId = club.id;
        gameToken = club.gameToken;
    }
    // The clubs the platform user's account has, as the login screen asks for them.
    size_t clubsOf(const std::string& uuid) {
        ts::getAccountUserList::Request request;
        request.__set_GUID(uuid);
        request.__set_Token(uuid);
        request.__set_ReadOnly(true);
        return call<125>(request).LoginInfoList.size();
    }
    ts::iapCheck::Request purchase(const std::string& order) {
        ts::iapCheck::Request check;
        check.AppleRequest.__set_OrderGUID(order);
        check.AppleRequest.__set_UserId(userId);
        check.__set_ProductId("com.clubsim.tv.d2");  // 300 and 30 diamonds
        return check;
    }
    bool logged(const std::string& text) {
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// A fault of the store between a call's change and its answer (another connection's trigger
// fails the write of one row) leaves neither: the answer is a failure, the store holds what it
// held, the server answers as before the call, and the same call once the store writes again is
// stored once and kept over a restart. Each case changes more than one row of the store.
TEST_F(StoreTest, AFaultBetweenTheChangeAndTheAnswerLeavesNeither) {
    struct Case {
        const char* label;
        // The row whose write fails (a condition on the new row of the users table).
        std::function<std::string()> failingRow;
        // The call: its Result.
        std::function<int(long* status)> change;
        // What the server answers of the change's effect now, and what the call adds to it.
        std::function<int()> effect;
        int gained;
    };
    Club a, b;
    const Case cases[] = {
        {"a quick start: a new account, a new club, the counters", [] { return std::string("1"); },
         [&](long* status) {
             ts::quickStart::Request start;
             start.__set_ServerId(1);
             start.__set_UUID("platform-user-new");
             const auto answer = post<123>(start);
             *status = answer.first;
             return int(answer.second.Result);
         },
         [&] { return int(clubsOf("platform-user-new")); }, 1},
        {"a friend request passed: both clubs",
         [&] { return "NEW.id = " + std::to_string(std::max(a.id, b.id)); },
         [&](long* status) {
             as(b);
             ts::responceFriend::Request pass;
             pass.__set_ResponceFriendId(a.id);
             pass.__set_SolveResult(ts::responceFriend::FriendResponceType::FRP_PASS);
             const auto answer = postAsked<43>(pass);
             *status = answer.first;
             return int(answer.second.Result);
         },
         [&] {
             as(b);
             return int(ask<44>().FriendsWithRequest.size());
         },
         -1},
        {"a purchase: the diamonds and the order", [] { return std::string("1"); },
         [&](long* status) {
             as(a);
             const auto answer = postAsked<129>(purchase("order-1"));
             *status = answer.first;
             return int(answer.second.Result);
         },
         [&] {
             as(a);
             return ask<0>().UserBase.HardMoney;
         },
         // 300 and 30 diamonds, and the 300 once more for the club's first order of the product.
         630},
    };
    a = quickStart("platform-user-a");
    b = quickStart("platform-user-b");
    as(a);
    ts::requestFriend::Request asked;
    asked.__set_RequestFriendId(b.id);
    ASSERT_EQ(ask<42>(asked).Result, 0);
    as(b);
    ASSERT_EQ(ask<44>().FriendsWithRequest.size(), 1u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int before = c.effect();
        const std::string stored = savedState();
        onStore("CREATE TRIGGER fails BEFORE INSERT ON users WHEN " + c.failingRow() +
                " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
        long status = 0;
        EXPECT_EQ(c.change(&status), -1);
        EXPECT_EQ(status, 500);
        EXPECT_EQ(savedState(), stored) << "nothing of the call is stored";
        EXPECT_EQ(c.effect(), before) << "nothing of the call is left in the server";
        EXPECT_TRUE(logged("the disk is full"));

        onStore("DROP TRIGGER fails;");
        EXPECT_EQ(c.change(&status), 0);
        EXPECT_EQ(status, 200);
        const int after = c.effect();
        EXPECT_EQ(after - before, c.gained);
        const std::string changed = savedState();
        EXPECT_NE(changed, stored);
        startServer();
        EXPECT_EQ(c.effect(), after) << "kept over a restart";
        EXPECT_EQ(savedState(), changed);
    }
}

// Every table of the store over a restart: the clubs, the accounts and their tokens, a phone
// account, a founded guild and its cup vote, and the counters.
TEST_F(StoreTest, ARestartKeepsEverything) {
    const Club club = quickStart("platform-user-a");
    as(club);
    ts::getUDID::Request device;
    const std::string firstDevice = call<126>(device).UDID;
    ts::bindPhone::Request phone;
    phone.__set_GUID("platform-user-a");
    phone.__set_PhoneNo("13800138000");
    phone.__set_Passwd("654321");
    ASSERT_EQ(call<186>(phone).Result, 0);
    ts::createGuild::Request found;
    found.NewGuildBase.__set_Name("Kept United");
    found.NewGuildBase.__set_MaxPlayersPerUser(20);
    const auto founded = ask<72>(found);
    ASSERT_EQ(founded.Result, 0) << founded.Message;
    ts::voteGuildLeague::Request vote;
    vote.__set_GuildId(founded.GuildDetail.GuildBase.Id);
    ASSERT_EQ(ask<79>(vote).Result, 0);
    ASSERT_EQ(ask<129>(purchase("order-1")).Result, 0);
    ts::setName::Request name;
    name.__set_Name("Kept FC");
    ASSERT_EQ(ask<109>(name).Result, 0);
    const std::string saved = savedState();

    startServer();
    EXPECT_EQ(savedState(), saved);
    // The tokens it issued still answer, and so does the phone account.
    EXPECT_EQ(ask<0>().UserBase.Name, "Kept FC");
    EXPECT_EQ(ask<129>(purchase("order-1")).Result, 1) << "the order is credited once";
    ts::autoLogin::Request login;
    login.__set_UserId(club.id);
    login.__set_AccountToken(club.accountToken);
    const auto again = call<124>(login);
    EXPECT_EQ(again.Result, 0);
    gameToken = again.NewGameToken;
    ts::getAccountUserList::Request byPhone;
    byPhone.__set_GUID("platform-user-other");
    byPhone.__set_Token("platform-user-other");
    byPhone.__set_PhoneNo("13800138000");
    byPhone.__set_Passwd("654321");
    EXPECT_EQ(call<125>(byPhone).LoginInfoList.count(club.id), 1u);
    ts::getGuildDetail::Request mine;
    const auto guild = ask<70>(mine);
    EXPECT_EQ(guild.GuildDetail.GuildBase.Name, "Kept United");
    EXPECT_EQ(guild.GuildDetail.GuildBase.VoteLeague, 1);
    // The counters go on from where they were.
    EXPECT_EQ(quickStart("platform-user-b").id, club.id + 1);
    EXPECT_NE(call<126>(device).UDID.rfind("device-2-", 0), std::string::npos) << firstDevice;
    found.NewGuildBase.__set_Name("Second United");
    EXPECT_EQ(ask<72>(found).GuildDetail.GuildBase.Id, 0) << "the club has a guild";
}

// A state folder of an earlier version (its state.json, written by the server before it kept a
// database) is imported at the first start: the clubs, tokens, phone account, guild and counters
// answer as before, and the file stays as it was. Later starts read the database only.
TEST_F(StoreTest, AnEarlierStateFolderIsImportedOnceAndLeftAsItWas) {
    const std::string earlier =
        testsupport::TempRoots::readFile(CLUBSIM_TOOLS_TEST_DATA "/earlier-state/state.json");
    ASSERT_FALSE(earlier.empty());
    replaceSavedState(earlier);
    startServer();
    EXPECT_TRUE(fileThere(state + "/state.db"));
    EXPECT_EQ(testsupport::TempRoots::readFile(state + "/state.json"), earlier);

    // The game token and the account token the earlier run issued.
    userId = 1101;
    gameToken = "7709835a080dcfe6afc5a0a09c25bda0";
    EXPECT_EQ(ask<0>().UserBase.Name, "Earlier FC");
    ts::autoLogin::Request login;
    login.__set_UserId(1101);
    login.__set_AccountToken("ccb7ed56b95a929f46e2a48f0ce3518c");
    const auto again = call<124>(login);
    EXPECT_EQ(again.Result, 0);
    gameToken = again.NewGameToken;
    ts::getAccountUserList::Request byPhone;
    byPhone.__set_GUID("another-device");
    byPhone.__set_Token("another-device");
    byPhone.__set_PhoneNo("13700137000");
    byPhone.__set_Passwd("earlier-password");
    EXPECT_EQ(call<125>(byPhone).LoginInfoList.count(1101), 1u);
    ts::getGuildDetail::Request mine;
    const auto guild = ask<70>(mine);
    EXPECT_EQ(guild.GuildDetail.GuildBase.Name, "Earlier Guild");
    EXPECT_EQ(guild.GuildDetail.GuildBase.VoteLeague, 1);
    rapidjson::Document saved;
    saved.Parse(savedState().c_str());
    ASSERT_TRUE(saved.IsObject());
    EXPECT_EQ(saved["Users"][0]["Stages"]["101"]["Stars"].GetInt(), 2);
    EXPECT_EQ(quickStart("earlier-player-2").id, 1102) << "NextUserId of the earlier file";

    // Started again, with the file changed beside the database: it is not read again.
    server.reset();
    std::string changed = earlier;
    changed.replace(changed.find("Earlier FC"), 10, "Changed FC");
    testsupport::TempRoots::writeFile(state + "/state.json", changed);
    startServer();
    userId = 1101;
    EXPECT_EQ(ask<0>().UserBase.Name, "Earlier FC");
    EXPECT_EQ(testsupport::TempRoots::readFile(state + "/state.json"), changed);
}

// Replaces this child process with the program over a state folder, started as programs of this
// build are (through the emulator of a cross build); 121 when it cannot start.
[[noreturn]] void execProgram(const std::string& stateDir) {
    std::vector<std::string> words =
        testsupport::programCommand(CLUBSIM_GAMESERVER_TOOL, {"--state", stateDir, "--port", "0"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(121);
}

// The program over a state folder; its exit status and what it wrote to standard error. A program
// that starts after all (it tells its port) is stopped and reported as status -1.
int runProgram(const std::string& stateDir, std::string* errors) {
    const std::string errorFile = stateDir + "/../program-errors.txt";
    const std::string outputFile = stateDir + "/../program-output.txt";
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen(errorFile.c_str(), "w", stderr) || !std::freopen(outputFile.c_str(), "w", stdout))
            _exit(120);
        execProgram(stateDir);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (testsupport::TempRoots::readFile(outputFile).find("game server on ") != std::string::npos) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    *errors = testsupport::TempRoots::readFile(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A state that would let the next call overwrite a club, guild or goods, or that holds a record
// twice, stops the start naming the field: in-process and as the program (exit 1), the folder
// left as it was and no database made of it.
TEST_F(StoreTest, AStateThatCouldOverwriteARecordStopsTheStart) {
    const struct {
        const char* label;
        const char* text;
        const char* error;
    } cases[] = {
        {"NextUserId at a club", R"({"NextUserId": 1102, "Users": [{"Id": 1101}, {"Id": 1102}]})",
         "state.json.NextUserId: 1102 is not above the highest club, 1102"},
        {"NextUserId below a club", R"({"NextUserId": 1101, "Users": [{"Id": 1101}, {"Id": 1200}]})",
         "state.json.NextUserId: 1101 is not above the highest club, 1200"},
        {"NextUserId negative", R"({"NextUserId": -5})", "state.json.NextUserId: -5 is not above 0"},
        {"a club twice", R"({"NextUserId": 1200, "Users": [{"Id": 1101}, {"Id": 1101}]})",
         "state.json.Users[1].Id: club 1101 is there twice"},
        {"an account twice", R"({"Accounts": [{"AccountId": "a"}, {"AccountId": "a", "Users": [1101]}]})",
         "state.json.Accounts[1].AccountId: account \"a\" is there twice"},
        {"a phone account twice", R"({"Phones": [{"PhoneNo": "13800138000"}, {"PhoneNo": "13800138000"}]})",
         "state.json.Phones[1].PhoneNo: phone number 13800138000 is there twice"},
        {"a founded guild twice", R"({"NextGuildId": 5002, "Guilds": [{"Id": 5001}, {"Id": 5001}]})",
         "state.json.Guilds[1].Id: guild 5001 is there twice"},
        {"NextGuildId at a founded guild", R"({"NextGuildId": 5001, "Guilds": [{"Id": 5001}]})",
         "state.json.NextGuildId: 5001 is not above the highest founded guild, 5001"},
        {"NextGoodsId at goods of a bag",
         R"({"NextGoodsId": 500001, "NextUserId": 1102, "Users": [{"Id": 1101, "Bag": [{"UniqueID": 500001}]}]})",
         "state.json.NextGoodsId: 500001 is not above the highest goods id of a bag, 500001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        replaceSavedState(c.text);
        clubsim::gameserver::Server refused(options());
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
        std::string errors;
        EXPECT_EQ(runProgram(state, &errors), 1);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(testsupport::TempRoots::readFile(state + "/state.json"), c.text);
        EXPECT_FALSE(fileThere(state + "/state.db"));
    }
}

// The same checks hold for the database, and each row is read as strictly as state.json was: a
// fault names its table and key; the file is left as it was.
TEST_F(StoreTest, ADatabaseThatCouldOverwriteARecordStopsTheStart) {
    const Club club = quickStart("platform-user-a");
    const std::string id = std::to_string(club.id);
    rapidjson::Document saved;
    saved.Parse(savedState().c_str());
    const std::string account = saved["Accounts"][0]["AccountId"].GetString();
    server.reset();
    const std::string good = testsupport::TempRoots::readFile(state + "/state.db");
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(fileThere(state + "/state.db-wal")) << "the server's close leaves the database whole";
    const struct {
        const char* label;
        std::string sql;
        std::string error;
    } cases[] = {
        {"NextUserId at a club", "UPDATE counters SET value = " + id + " WHERE name = 'NextUserId'",
         "state.db.counters.NextUserId: " + id + " is not above the highest club, " + id},
        {"NextUserId negative", "UPDATE counters SET value = -5 WHERE name = 'NextUserId'",
         "state.db.counters.NextUserId: -5 is not above 0"},
        {"a club twice", "INSERT INTO users SELECT id + 1000, record FROM users",
         "state.db.users[" + std::to_string(club.id + 1000) + "].Id: club " + id + " is there twice"},
        {"a row of another club", "UPDATE users SET id = id + 1000",
         "state.db.users[" + std::to_string(club.id + 1000) + "].Id: not the row's key"},
        {"an account twice", "INSERT INTO accounts SELECT 'x' || id, record FROM accounts",
         "state.db.accounts[\"x" + account + "\"].AccountId: account \"" + account + "\" is there twice"},
        {"a record that is not JSON", "UPDATE users SET record = '{'",
         "state.db.users[" + id + "]: line 1 column 2"},
        {"a field of the wrong type", "UPDATE users SET record = json_set(record, '$.UserBase', 3)",
         "state.db.users[" + id + "].UserBase: expected an object"},
        {"a cup of the history without its edition",
         "UPDATE users SET record = json_set(record, '$.CupHistory', json('[[502, 40], [502]]'))",
         "state.db.users[" + id + "].CupHistory[1]: not a cup id and an edition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempRoots::writeFile(state + "/state.db", good);
        onStore(c.sql + ";");
        const std::string bad = testsupport::TempRoots::readFile(state + "/state.db");
        clubsim::gameserver::Server refused(options());
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
        EXPECT_EQ(testsupport::TempRoots::readFile(state + "/state.db"), bad);
    }
    testsupport::TempRoots::writeFile(state + "/state.db", good);
    startServer();
    as(club);
    EXPECT_EQ(ask<0>().Result, 0);
}

// A text from a client that is not UTF-8 is refused, whether it would be kept as a text of the
// state (a platform user, a phone number) or inside a record (a club's name): the answer is -1
// (HTTP 400), nothing is stored or left in the server, and the stored state stays JSON that any
// reader takes. Texts that are UTF-8, of any script, are kept as sent.
TEST_F(StoreTest, ATextThatIsNotUtf8IsRefusedAndNothingIsKept) {
    const Club club = quickStart("platform-user-a");
    as(club);
    const std::string name = ask<0>().UserBase.Name;
    struct Case {
        const char* label;
        std::function<std::pair<long, int>()> change;
        // Checks that the server answers as before the call.
        std::function<void()> unchanged;
    };
    const Case cases[] = {
        {"a platform user of a quick start",
         [&] {
             ts::quickStart::Request start;
             start.__set_ServerId(1);
             start.__set_UUID("player-\xff\xfe");
             const auto answer = post<123>(start);
             return std::make_pair(answer.first, int(answer.second.Result));
         },
         [&] {
             EXPECT_EQ(quickStart("platform-user-b").id, club.id + 1) << "the refused club's id is free";
         }},
        {"a phone number",
         [&] {
             ts::bindPhone::Request phone;
             phone.__set_GUID("platform-user-a");
             phone.__set_PhoneNo(
                 "13800\xc0\xaf"
                 "38000");
             phone.__set_Passwd("654321");
             const auto answer = post<186>(phone);
             return std::make_pair(answer.first, int(answer.second.Result));
         },
         [&] {
             ts::getPhoneByUUID::Request lookup;
             lookup.__set_GUID("platform-user-a");
             EXPECT_EQ(call<189>(lookup).PhoneNo, "");
         }},
        {"a club's name",
         [&] {
             as(club);
             ts::setName::Request rename;
             rename.__set_Name("FC \xe8\xb6");
             const auto answer = postAsked<109>(rename);
             return std::make_pair(answer.first, int(answer.second.Result));
         },
         [&] {
             as(club);
             EXPECT_EQ(ask<0>().UserBase.Name, name);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string stored = savedState();
        const auto refused = c.change();
        EXPECT_EQ(refused.first, 400);
        EXPECT_EQ(refused.second, -1);
        EXPECT_TRUE(logged("the change is refused"));
        EXPECT_EQ(savedState(), stored);
        rapidjson::Document json;
        std::string why;
        EXPECT_TRUE(tools::records::parseJsonText(stored, &json, &why)) << why;
        c.unchanged();
        const std::string after = savedState();
        startServer();
        EXPECT_EQ(savedState(), after);
    }
    as(club);
    ts::setName::Request rename;
    rename.__set_Name("Fútbol 足球");
    ASSERT_EQ(ask<109>(rename).Result, 0);
    startServer();
    EXPECT_EQ(ask<0>().UserBase.Name, "Fútbol 足球");
}

// The program as a child process over a state folder, its output (the log) in a file.
class Program {
public:
    Program(const std::string& stateDir, const std::string& output) : output_(output) {
        pid_ = fork();
        if (pid_ == 0) {
            if (!std::freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0)
                _exit(120);
            execProgram(stateDir);
        }
    }
    ~Program() { kill(); }

    // The port of its first line; 0 when it did not start.
    uint16_t port() {
        std::string line;
        if (!waitFor("\n", &line)) return 0;
        const std::string start = "game server on 127.0.0.1:";
        return line.rfind(start, 0) == 0 ? uint16_t(std::atoi(line.c_str() + start.size())) : 0;
    }
    // Until the output holds the text, or the program has ended without it; the output up to it.
    bool waitFor(const std::string& text, std::string* upTo = nullptr) {
        for (;;) {
            const bool ended = pid_ <= 0 || waitpid(pid_, &status_, WNOHANG) == pid_;
            if (ended) pid_ = -1;
            const std::string out = testsupport::TempRoots::readFile(output_);
            const size_t at = out.find(text);
            if (at != std::string::npos) {
                if (upTo) *upTo = out.substr(0, at);
                return true;
            }
            if (ended) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // kill -9: no chance to finish anything.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    std::string output_;
    pid_t pid_ = -1;
    int status_ = 0;
};

// kill -9 while the server holds the answer of a purchase and of a mail claim (stored, not yet
// answered): after a restart nothing is lost (every earlier change, the tokens) and nothing
// counts twice (the order and the mail, sent again as the game does, are credited once).
TEST_F(StoreTest, AKillDuringAPurchaseOrAClaimLosesNothingAndCreditsNothingTwice) {
    server.reset();
    const std::string dir = roots.base() + "/killed";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    int run = 0;
    auto startProgram = [&] {
        auto program =
            std::make_unique<Program>(dir, roots.base() + "/run-" + std::to_string(++run) + ".log");
        const uint16_t port = program->port();
        EXPECT_NE(port, 0);
        pointAt("http://127.0.0.1:" + std::to_string(port));
        return std::make_pair(std::move(program), port);
    };
    auto [program, port] = startProgram();
    const Club club = quickStart("platform-user-a");
    as(club);
    const auto start = ask<0>().UserBase;
    ASSERT_EQ(ask<129>(purchase("order-1")).Result, 0);

    struct Held {
        const char* label;
        int code;
        std::function<void()> send;  // the call, its answer held by the server
        const char* logged;          // what its log line holds
        std::function<int()> again;  // the same call after the restart: its Result
        int againResult;
    };
    ts::receiveMailReward::Request claim;
    claim.__set_ClientInfo(header());
    claim.__set_UserId(club.id);
    claim.__set_MailId(1);
    ts::iapCheck::Request paid = purchase("order-2");
    paid.__set_ClientInfo(header());
    paid.__set_UserId(club.id);
    const Held held[] = {
        {"a purchase", 129, [&] { screen->sendBinaryRequestone(129, &paid, nullptr); }, "\"order-2\"",
         [&] { return int(ask<129>(purchase("order-2")).Result); }, 1},
        {"a mail claim", 160, [&] { screen->sendBinaryRequestone(160, &claim, nullptr); }, "\"MailId\":1",
         [&] { return int(ask<160>(claim).Result); }, -3},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.label);
        httplib::Client control("127.0.0.1", port);
        const auto set = control.Post(
            "/control/faults", "{\"calls\": {\"" + std::to_string(h.code) + "\": {\"delayMs\": 60000}}}",
            "application/json");
        ASSERT_TRUE(set) << httplib::to_string(set.error()) << " port " << port;
        ASSERT_EQ(set->status, 200) << set->body;
        paid.__set_ClientInfo(header());
        claim.__set_ClientInfo(header());
        h.send();
        // Its log line is written once the call's change is stored, before the held answer.
        ASSERT_TRUE(program->waitFor(h.logged));
        program->kill();
        EXPECT_FALSE(waitFor(h.code).succeeded) << "no answer came";
        std::tie(program, port) = startProgram();
        EXPECT_EQ(h.again(), h.againResult) << "credited once";
    }
    // Two purchases of 330 diamonds, the first with its 300 once more (the club's first order of
    // the product), and the mail's 500 coins, each once; the game token of the first run still
    // answers.
    const auto end = ask<0>().UserBase;
    EXPECT_EQ(end.HardMoney, start.HardMoney + 960);
    EXPECT_EQ(end.SoftMoney, start.SoftMoney + 500);
    program->kill();
    rapidjson::Document saved;
    std::string text, error;
    ASSERT_TRUE(clubsim::gameserver::State::exportJson(dir, &text, &error)) << error;
    saved.Parse(text.c_str());
    ASSERT_TRUE(saved.IsObject());
    ASSERT_EQ(saved["Users"].Size(), 1u);
    EXPECT_EQ(saved["Users"][0]["Orders"].Size(), 2u);
}

// An order the platform reported paid but no check has credited waits in the club's user values
// (the game's hub hands each one to a check of its own, naming no product) over a restart; the
// check credits the product paid for once, and the order is then listed no more.
TEST_F(StoreTest, APaidOrderNoCheckCreditedWaitsInTheUserValuesUntilItsCheck) {
    const Club club = quickStart("platform-user-paid");
    as(club);
    EXPECT_TRUE(ask<127>().UserVals.OrdersNeedReceive.empty());
    EXPECT_FALSE(server->service().notePaidOrder(club.id, "", "com.clubsim.tv.d2")) << "no order id";
    EXPECT_FALSE(server->service().notePaidOrder(987654, "order-lost", "com.clubsim.tv.d2")) << "no such club";
    ASSERT_TRUE(server->service().notePaidOrder(club.id, "order-lost", "com.clubsim.tv.d2"));
    startServer();
    const auto waiting = ask<127>().UserVals.OrdersNeedReceive;
    ASSERT_EQ(waiting.size(), 1u) << "kept over the restart";
    EXPECT_EQ(waiting[0].at("OrderGUID"), "order-lost");
    EXPECT_EQ(waiting[0].at("Receipt"), "");

    const int diamonds = ask<0>().UserBase.HardMoney;
    ts::iapCheck::Request check = purchase("order-lost");
    check.__set_ProductId("");  // as the hub's check of a waiting order sends it
    const auto credited = ask<129>(check);
    EXPECT_EQ(credited.Result, 0) << credited.Message;
    EXPECT_EQ(credited.UserBase.HardMoney, diamonds + 300 + 30 + 300) << "the pack paid for, its first purchase";
    EXPECT_TRUE(ask<127>().UserVals.OrdersNeedReceive.empty());
    EXPECT_EQ(ask<129>(check).Result, 1) << "credited once";
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds + 630);
    // A check naming no product of an order the platform never reported credits nothing.
    ts::iapCheck::Request unknown = purchase("order-never-paid");
    unknown.__set_ProductId("");
    EXPECT_EQ(ask<129>(unknown).Result, -3);
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds + 630);
}

}  // namespace
}  // namespace gameservertest
