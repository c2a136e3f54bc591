// What the stand-in server does with clients and files that would stop it: slow and idle
// connections are held without keeping the others from their answers, requests are bounded in
// time and size whatever their transfer encoding, a change that cannot be saved is answered as a
// failure and undone, and a state or control body that is wrong is refused naming the field.
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "all_record_headers.h"
#include "tests/tools/gameserver_fixture.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
using namespace std::chrono_literals;

// A raw client connection to the server.
class RawClient {
public:
    explicit RawClient(uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    // True once the server answered something (or closed).
    bool answered() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    // Everything the server sends until it closes (at most 20 s of waiting).
    std::string answer() {
        std::string all;
        char buffer[4096];
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, 20000) > 0) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            all.append(buffer, size_t(n));
        }
        return all;
    }
    std::string statusLine() {
        const std::string all = answer();
        return all.substr(0, all.find("\r\n"));
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// Polls the condition (with the server's threads given time) for at most a minute.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class BoundsTest : public ServerTest {
protected:
    void startWith(const clubsim::gameserver::GateLimits& limits) {
        auto o = options();
        o.gate = limits;
        startServer(o);
    }

    std::string quickStartBody(const std::string& uuid) {
        ts::quickStart::Request start;
        start.__set_ServerId(1);
        start.__set_UUID(uuid);
        int length = 0;
        boost::shared_array<char> bytes = Thriftserialize::serialize(&start, &length);
        return std::string(bytes.get(), size_t(length));
    }

    int32_t quickStart(const std::string& uuid, long* status = nullptr) {
        ts::quickStart::Request start;
        start.__set_ClientInfo(header());
        start.__set_ServerId(1);
        start.__set_UUID(uuid);
        screen->sendBinaryRequestone(123, &start, nullptr);
        const Answer a = waitFor(123);
        if (status) *status = a.status;
        ts::quickStart::Response answer;
        EXPECT_TRUE(Thriftserialize::deserializeResponse(&answer, a.body)) << a.status;
        return answer.Result < 0 ? answer.Result : answer.UserId;
    }
};

// Eight clients that send their request a byte at a time, and 3,000 that connect and send
// nothing: while all of them are held, the login road's calls are answered.
TEST_F(BoundsTest, SlowAndIdleClientsAreHeldWhileTheLoginRoadIsAnswered) {
    constexpr size_t kIdle = 3000;
    constexpr size_t kSlow = 8;
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    const rlim_t needed = 2 * (kIdle + kSlow) + 512;
    if (files.rlim_cur < needed) {
        if (files.rlim_max < needed) GTEST_SKIP() << "the file limit is below " << needed;
        files.rlim_cur = needed;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    clubsim::gameserver::GateLimits limits;
    // Far longer than the test, so no client is let go while the calls are answered.
    limits.headerTimeout = 10min;
    limits.requestTimeout = 20min;
    startWith(limits);

    std::vector<std::unique_ptr<RawClient>> clients;
    for (size_t i = 0; i < kIdle; ++i) {
        clients.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(clients.back()->connected()) << i;
    }
    for (size_t i = 0; i < kSlow; ++i) {
        clients.push_back(std::make_unique<RawClient>(server->port()));
        ASSERT_TRUE(clients.back()->send("POST /tq_login_server/quickStart.php HTTP/1.1\r\nHost: x\r\nCont"));
    }
    ASSERT_TRUE(eventually([&] { return server->heldConnections() == kIdle + kSlow; }))
        << server->heldConnections();
    for (size_t i = kIdle; i < clients.size(); ++i) ASSERT_TRUE(clients[i]->send("e"));

    ts::getUDID::Request device;
    device.__set_ClientInfo(header());
    EXPECT_EQ(call<126>(device).Result, 0);
    ts::getServerList::Request list;
    list.__set_ClientInfo(header());
    EXPECT_EQ(call<122>(list).Result, 0);
    userId = quickStart("platform-user-slow");
    ASSERT_GT(userId, 0);

    // Every client is still held: the answers did not wait for any of them to go. The calls'
    // own connection may count a moment longer, until the server sees it closed.
    EXPECT_TRUE(eventually([&] { return server->heldConnections() == kIdle + kSlow; }))
        << server->heldConnections();
    for (const auto& client : clients) EXPECT_FALSE(client->answered());
}

// Requests that take too long or are too large are answered with their status and closed; a
// chunked body is capped as a counted one is.
TEST_F(BoundsTest, EachRequestIsBoundedInTimeAndSize) {
    clubsim::gameserver::GateLimits limits;
    limits.headerTimeout = 200ms;
    limits.requestTimeout = 400ms;
    limits.maxBodyBytes = 64 * 1024;
    limits.maxHeaderBytes = 4096;
    startWith(limits);
    const std::string path = "POST /tq_login_server/quickStart.php HTTP/1.1\r\nHost: x\r\n";
    const struct {
        const char* label;
        std::string sent;
        const char* status;
    } cases[] = {
        {"headers that never end", path + "X-Slow: 1\r\n", "HTTP/1.1 408 Request Timeout"},
        {"a body that never ends", path + "Content-Length: 10\r\n\r\nabc", "HTTP/1.1 408 Request Timeout"},
        {"a chunked body that never ends", path + "Transfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n",
         "HTTP/1.1 408 Request Timeout"},
        {"a counted body over the cap", path + "Content-Length: 65537\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"a chunk over the cap", path + "Transfer-Encoding: chunked\r\n\r\n10001\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"headers over their cap", path + "X-Long: " + std::string(5000, 'x'),
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"both framings", path + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"a chunk size that is no number", path + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"a length that is no number", path + "Content-Length: 1e3\r\n\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RawClient client(server->port());
        ASSERT_TRUE(client.send(c.sent));
        EXPECT_EQ(client.statusLine(), c.status);
    }

    // Chunks of 4 KiB, each under the cap, sent until the server answers: it answers once their
    // sum passes the cap, having kept no more than that.
    RawClient chunked(server->port());
    ASSERT_TRUE(chunked.send(path + "Transfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "1000\r\n" + std::string(4096, 'c') + "\r\n";
    size_t sent = 0;
    while (!chunked.answered() && sent < 64 * 1024 * 1024 && chunked.send(chunk)) sent += 4096;
    EXPECT_EQ(chunked.statusLine(), "HTTP/1.1 413 Payload Too Large");
    EXPECT_LT(sent, 64u * 1024 * 1024);

    // A chunked request within the cap is answered as the call's.
    RawClient whole(server->port());
    const std::string body = quickStartBody("platform-user-chunked");
    std::ostringstream size;
    size << std::hex << body.size();
    ASSERT_TRUE(whole.send(path + "Transfer-Encoding: chunked\r\n\r\n" + size.str() + "\r\n" + body +
                           "\r\n0\r\n\r\n"));
    EXPECT_EQ(whole.statusLine(), "HTTP/1.1 200 OK");
}

// Past the bound of connections held, a new one is answered 503 at once; once one goes, the
// next is served again.
TEST_F(BoundsTest, ConnectionsPastTheBoundAreAnswered503AtOnce) {
    clubsim::gameserver::GateLimits limits;
    limits.maxConnections = 3;
    startWith(limits);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawClient>(server->port()));
    ASSERT_TRUE(eventually([&] { return server->heldConnections() == 3; }));
    {
        RawClient refused(server->port());
        EXPECT_EQ(refused.statusLine(), "HTTP/1.1 503 Service Unavailable");
    }
    held.pop_back();
    ASSERT_TRUE(eventually([&] { return server->heldConnections() == 2; }));
    RawClient served(server->port());
    ASSERT_TRUE(served.send("GET /chat/address HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(served.statusLine(), "HTTP/1.1 200 OK");
}

// With the store failing every write of a new club, a call that changes the state answers -1 and
// 500, and the state in memory is as before it: the next call and a restart see no trace of it.
TEST_F(BoundsTest, AChangeThatCannotBeSavedIsAnsweredAsAFailureAndUndone) {
    const int32_t first = quickStart("platform-user-a");
    ASSERT_GT(first, 0);
    const std::string saved = savedState();
    onStore("CREATE TRIGGER full BEFORE INSERT ON users BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;");
    long status = 0;
    EXPECT_EQ(quickStart("platform-user-b", &status), -1);
    EXPECT_EQ(status, 500);
    EXPECT_EQ(savedState(), saved);
    bool logged = false;
    for (const std::string& line : logLines())
        logged = logged || (line.find("the state is not saved") != std::string::npos &&
                            line.find("the disk is full") != std::string::npos);
    EXPECT_TRUE(logged);

    onStore("DROP TRIGGER full;");
    const int32_t second = quickStart("platform-user-b");
    EXPECT_EQ(second, first + 1) << "the failed call's club is gone and its id free again";
    startServer();
    ts::getAccountUserList::Request clubs;
    clubs.__set_GUID("platform-user-b");
    clubs.__set_Token("platform-user-b");
    clubs.__set_ReadOnly(true);
    const auto found = call<125>(clubs);
    EXPECT_EQ(found.Result, 0);
    ASSERT_EQ(found.LoginInfoList.size(), 1u);
    EXPECT_EQ(found.LoginInfoList.count(second), 1u);
}

// A state file of an earlier version with a wrong field stops the start naming the field, and stays
// as it was.
TEST_F(BoundsTest, AStateWithAWrongFieldStopsTheStartNamingIt) {
    server.reset();
    const struct {
        const char* label;
        std::string text;
        const char* error;
    } cases[] = {
        {"not an object", "[]", "state.json: expected an object"},
        {"accounts not a list", R"({"Accounts":"oops"})", "state.json.Accounts: expected an array"},
        {"a counter not a number", R"({"NextUserId":1.5})", "state.json.NextUserId: expected an integer"},
        {"a text not a text", R"({"Accounts":[{"AccountId":7}]})",
         "state.json.Accounts[0].AccountId: expected a text"},
        {"a flag not a flag", R"({"Accounts":[{"AccountId":"a","Banned":1}]})",
         "state.json.Accounts[0].Banned: expected true or false"},
        {"an id out of range", R"({"Users":[{"Id":5,"ServerId":70000}]})",
         "state.json.Users[0].ServerId: out of range"},
        {"a user without an id", R"({"Users":[{"AccountId":"a"}]})", "state.json.Users[0].Id: missing"},
        {"a stage key not a number", R"({"Users":[{"Id":5,"Stages":{"x":{}}}]})",
         "state.json.Users[0].Stages.x: not a stage id"},
        {"a stage count not a number", R"({"Users":[{"Id":5,"Stages":{"3":{"Stars":"2"}}}]})",
         "state.json.Users[0].Stages.3.Stars: expected an integer"},
        {"a reward not a number", R"({"Users":[{"Id":5,"TaskRewards":[1,"2"]}]})",
         "state.json.Users[0].TaskRewards[1]: expected an integer"},
        {"a record not an object", R"({"Users":[{"Id":5,"UserBase":3}]})",
         "state.json.Users[0].UserBase: expected an object"},
        {"a renewal not two numbers", R"({"Users":[{"Id":5,"Renewals":{"2":[1]}}]})",
         "state.json.Users[0].Renewals.2: not a key and [taken, period]"},
        {"a renewal taken below 0", R"({"Users":[{"Id":5,"Renewals":{"2":[-1,20000]}}]})",
         "state.json.Users[0].Renewals.2: not a key and [taken, period]"},
        {"a counter not five numbers", R"({"Users":[{"Id":5,"Tallies":{"wins":[1,2,"3",4,5]}}]})",
         "state.json.Users[0].Tallies.wins: not a counter and [total, day, today, week, thisWeek]"},
        {"a PvP log not a record", R"({"Users":[{"Id":5,"PvPLog":{"PvPMatchLogList":3}}]})",
         "state.json.Users[0].PvPLog"},
        {"nested 300,000 deep", std::string(300000, '[') + std::string(300000, ']'),
         "state.json: line 1 column 513: not JSON: nested deeper than 512 arrays and objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        replaceSavedState(c.text);
        clubsim::gameserver::Server refused(options());
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(std::string(": ") + c.error), std::string::npos) << refused.error();
        EXPECT_EQ(testsupport::TempRoots::readFile(state + "/state.json"), c.text);
        struct stat made {};
        EXPECT_NE(::stat((state + "/state.db").c_str(), &made), 0) << "no database is made of it";
    }
}

// A control body nested far past the reader's bound is refused with 400; the server goes on.
TEST_F(BoundsTest, ADeepControlBodyIsRefused) {
    httplib::Client client("127.0.0.1", server->port());
    const auto deep = client.Post("/control/faults", std::string(200000, '[') + std::string(200000, ']'),
                                  "application/json");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->status, 400);
    EXPECT_NE(deep->body.find("nested deeper than 512"), std::string::npos) << deep->body;
    const auto fine = client.Post("/control/faults", "{}", "application/json");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200);
}

}  // namespace
}  // namespace gameservertest
