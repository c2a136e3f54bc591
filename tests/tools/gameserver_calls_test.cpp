// Every call the game can send, answered by the stand-in server over real HTTP through the game's
// request layer: each code of the request catalogue with its answer record, the avatar GET, the
// two form posts, the chat address and the paths without records; bodies that do not decode get an
// error answer and the server goes on; faults on demand.
#include "tests/tools/gameserver_fixture.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "all_record_headers.h"
#include "net/RequestCatalogue.h"
#include "net/ServerCalls.h"
#include "tools/gameserver/CallTable.h"
#include "tools/records/RecordJson.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class CallsTest : public ServerTest {
public:
    Answer answerTo(int code) { return waitFor(code); }

protected:
    // The world's demo account logs in (its club is made at its first use).
    void logInDemo() {
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }

    // A raw body posted under a code, as realsendBinary posts a record's bytes.
    Answer postRaw(int code, const std::string& body) {
        auto* request = new engine::HttpRequest();
        request->setRequestData(body.data(), body.size());
        screen->realsendBinary(code, request);
        return waitFor(code);
    }
};

// Posts a request of every line of the catalogue with the demo club's header and checks that each
// answer decodes as the code's answer record, with the caller let in. The calls go one at a time:
// some hundred and eighty at once would queue behind the server's threads for longer than the
// client's read time-out on a loaded machine.
class CatalogueWalk {
public:
    explicit CatalogueWalk(CallsTest& test, QuorvelLib::Scene& screen,
                           const clubsim::structs::structClientInfo& info)
        : test_(test), screen_(screen), info_(info) {}

    template <int Code>
    void post() {
        tq::RequestFor<Code> request;
        if constexpr (clubsim::gameserver::HasClientInfo<tq::RequestFor<Code>>::value)
            request.__set_ClientInfo(info_);
        screen_.sendBinaryRequestone(Code, &request, nullptr);
        answers[Code] = test_.answerTo(Code);
        if constexpr (clubsim::gameserver::HasResponseRecord<Code>::value) {
            checks[Code] = [](const std::vector<char>& body, std::string* why) {
                Thriftserialize::ResponseFor<Code> answer;
                if (!Thriftserialize::deserializeResponse(&answer, body)) {
                    *why = "does not decode";
                    return false;
                }
                if (answer.Result == -5 && clubsim::gameserver::callNeedsLogin(Code)) {
                    *why = "the caller was not let in";
                    return false;
                }
                return true;
            };
        } else {
            checks[Code] = [](const std::vector<char>&, std::string*) { return true; };
        }
    }

    std::map<int, std::function<bool(const std::vector<char>&, std::string*)>> checks;
    std::map<int, Answer> answers;

private:
    CallsTest& test_;
    QuorvelLib::Scene& screen_;
    clubsim::structs::structClientInfo info_;
};

TEST_F(CallsTest, EveryCallOfTheCatalogueIsAnsweredWithItsRecord) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    CatalogueWalk walk(*this, *screen, header());
#define CLUBSIM_REQUEST(code, call, record) walk.post<code>();
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST
    ASSERT_EQ(walk.checks.size(), tq::requestCallCount());
    size_t withRecord = 0;
    for (const auto& check : walk.checks) {
        const Answer& a = walk.answers[check.first];
        ASSERT_TRUE(a.succeeded) << check.first;
        std::string why;
        EXPECT_TRUE(check.second(a.body, &why)) << check.first << ": " << why;
        if (Thriftserialize::findResponseCall(check.first) != nullptr) {
            ++withRecord;
            EXPECT_FALSE(a.body.empty()) << check.first;
        }
    }
    EXPECT_GT(withRecord, 140u);
    // Every request was decoded and logged as its record.
    size_t logged = 0;
    for (const std::string& line : logLines()) logged += line.find("\"request\":{") != std::string::npos;
    EXPECT_GE(logged, walk.checks.size());
}

TEST_F(CallsTest, TheCallsWithoutBinaryRecordsAreAnsweredInTheirOwnForm) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());

    // 112: a GET answered with the catalogue record.
    screen->sendRequest(112, tq::Server::sharedServer()->getUrl(112));
    ts::getAvatarSymbol::Response catalogue;
    ASSERT_TRUE(Thriftserialize::deserializeResponse(&catalogue, waitFor(112).body));
    EXPECT_EQ(catalogue.Result, 0);
    EXPECT_FALSE(catalogue.Avatars.empty());

    // 106: the server time in decimal; 178: the order status, "-1" for a caller it does not know,
    // "2" for an order it has not credited (paid, waiting for its confirmation).
    const std::map<std::string, std::string> beat = {{"ServerId", "1"}, {"UserId", "1001"}};
    screen->sendPostRequest(106, &beat, nullptr);
    EXPECT_EQ(waitFor(106).text(), "1700000000");
    const struct {
        const char* name;
        std::string token;
        std::string status;
    } orders[] = {{"the caller's token", gameToken, "2"}, {"another token", "elsewhere", "-1"}};
    for (const auto& c : orders) {
        const std::map<std::string, std::string> order = {
            {"userId", "1001"}, {"gameToken", c.token}, {"orderGUID", "order-1"}, {"channel", "standin"}};
        screen->sendPostRequest(178, &order, nullptr);
        EXPECT_EQ(waitFor(178).text(), c.status) << c.name;
    }

    // The chat address of the chosen server, as the hub asks for it (tag 128).
    ts::getServerList::Request list;
    const auto servers = call<122>(list);
    screen->sendRequest(128, servers.ServerList.at(servers.DefaultServerId).ChatServer);
    rapidjson::Document chat;
    const std::string chatText = waitFor(128).text();
    chat.Parse(chatText.c_str());
    ASSERT_TRUE(chat.IsObject()) << chatText;
    EXPECT_STREQ(chat["state"].GetString(), "ok");
    EXPECT_STREQ(chat["ip"].GetString(), "127.0.0.1");
    EXPECT_EQ(chat["port"].GetInt(), 4242);

    // The paths without records answer empty.
    for (int code : {-1, 63, 89, 102, 118, 134, 144, 145, 147, 162, 182, 187}) {
        const Answer a = postRaw(code, "");
        EXPECT_TRUE(a.succeeded) << code;
        EXPECT_TRUE(a.body.empty()) << code;
    }
}

TEST_F(CallsTest, PicturesAreServedByBareNameOnly) {
    // A copy of the world with pictures of its own.
    const std::string world = roots.base() + "/world";
    ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
    roots.putResource("unused", "");
    // A fresh clone has no empty folders: the picture folders are made here.
    std::filesystem::create_directories(world + "/pictures/emblem");
    std::filesystem::create_directories(world + "/pictures/playerProfile/hd");
    {
        // The committed world keeps no picture folders (git holds no empty folder).
        std::filesystem::create_directories(world + "/pictures/emblem");
        std::filesystem::create_directories(world + "/pictures/playerProfile/hd");
        std::ofstream(world + "/pictures/emblem/emblem1.png") << "emblem bytes";
        std::ofstream(world + "/pictures/playerProfile/hd/avatar1.png") << "hd bytes";
        std::ofstream(world + "/pictures/secret.txt") << "not a picture";
    }
    auto o = options();
    o.worldDir = world;
    startServer(o);
    httplib::Client client("127.0.0.1", server->port());
    const struct {
        std::string path;
        int status;
        std::string body;
    } cases[] = {
        {"/tq/emblem/emblem1.png", 200, "emblem bytes"},
        {"/tq/playerProfile/hd/avatar1.png", 200, "hd bytes"},
        {"/tq/playerProfile/avatar9.png", 404, ""},
        {"/tq/emblem/..%2Fsecret.txt", 404, ""},
        {"/tq/emblem/%2E%2E", 404, ""},
        {"/tq/gradeLeagues/", 404, ""},
    };
    for (const auto& c : cases) {
        auto answer = client.Get(c.path.c_str());
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(answer->body, c.body) << c.path;
            EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png") << c.path;
        }
    }
}

// The packaged world shows its avatars: every avatar of its catalogue has a picture, and a large
// one, served as PNG at the avatar card's size (136 x 150) and twice that.
TEST_F(CallsTest, TheWorldServesAPictureOfEveryAvatarItNames) {
    rapidjson::Document catalogue;
    std::string why;
    ASSERT_TRUE(tools::records::parseJsonText(
        testsupport::TempRoots::readFile(CLUBSIM_GAMESERVER_WORLD "/avatars.json"), &catalogue, &why))
        << why;
    ASSERT_TRUE(catalogue.HasMember("Avatars") && catalogue["Avatars"].IsObject());
    ASSERT_GT(catalogue["Avatars"].MemberCount(), 0u);
    startServer(options());
    httplib::Client client("127.0.0.1", server->port());
    auto sizeOf = [](const std::string& png) {
        auto word = [&](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::make_pair(0u, 0u);
        return std::make_pair(word(16), word(20));
    };
    for (const auto& entry : catalogue["Avatars"].GetObject()) {
        const std::string name = entry.value["Name"].GetString();
        for (const auto& [folder, scale] : {std::make_pair(std::string("/tq/playerProfile/"), 1u),
                                            std::make_pair(std::string("/tq/playerProfile/hd/"), 2u)}) {
            const std::string path = folder + name;
            auto answer = client.Get(path.c_str());
            ASSERT_TRUE(answer) << path;
            EXPECT_EQ(answer->status, 200) << path;
            EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png") << path;
            EXPECT_EQ(sizeOf(answer->body), std::make_pair(136u * scale, 150u * scale)) << path;
        }
    }
}

TEST_F(CallsTest, ABodyThatDoesNotDecodeGetsAnErrorAnswerAndTheServerGoesOn) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"text", "garbage"},
        {"a string longer than the body", std::string("\x0c\x00\x01\x0b\x00\x01\x7f\xff\xff\xff", 10)},
        {"a list longer than the body", std::string("\x0f\x00\x14\x08\x10\x00\x00\x00", 8)},
        {"cut short", std::string("\x0c\x00\x01\x0b\x00\x01\x00\x00\x00\x05"
                                  "ab",
                                  12)},
        {"a type byte that names no type", std::string("\x67\x00\x01", 3)},
    };
    for (const auto& c : cases) {
        const Answer bad = postRaw(5, c.body);
        EXPECT_EQ(bad.status, 400) << c.name;
        ts::getChapters::Response refused;
        ASSERT_TRUE(Thriftserialize::deserializeResponse(&refused, bad.body)) << c.name;
        EXPECT_EQ(refused.Result, -1) << c.name;
        EXPECT_NE(refused.Message.find("getChapters"), std::string::npos) << c.name;

        ts::getChapters::Request good;
        good.__set_ClientInfo(header());
        EXPECT_EQ(call<5>(good).Result, 0) << c.name << ": the server goes on";
    }
    size_t noted = 0;
    for (const std::string& line : logLines())
        noted += line.find("the body does not decode") != std::string::npos;
    EXPECT_EQ(noted, std::size(cases));
}

TEST_F(CallsTest, FaultsOnDemandPerCallCode) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    httplib::Client control("127.0.0.1", server->port());
    const struct {
        const char* name;
        std::string faults;
        bool transportFails;
        int result;  // of the decoded answer; -81 when it does not decode
    } cases[] = {
        {"a given result", R"({"calls": {"5": {"result": -7, "times": 1}}})", false, -7},
        {"a garbage body", R"({"calls": {"5": {"garbage": true, "times": 1}}})", false, -81},
        {"a dropped connection", R"({"calls": {"5": {"drop": true, "times": 1}}})", true, 0},
        {"a delay", R"({"calls": {"5": {"delayMs": 200, "times": 1}}})", false, 0},
        {"another code's fault", R"({"calls": {"6": {"result": -9, "times": 1}}})", false, 0},
    };
    for (const auto& c : cases) {
        auto set = control.Post("/control/faults", c.faults, "application/json");
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200) << c.name;
        ts::getChapters::Request request;
        request.__set_ClientInfo(header());
        const auto started = std::chrono::steady_clock::now();
        screen->sendBinaryRequestone(5, &request, nullptr);
        const Answer a = waitFor(5);
        EXPECT_EQ(a.succeeded, !c.transportFails) << c.name;
        if (!c.transportFails) {
            ts::getChapters::Response answer;
            Thriftserialize::deserializeResponse(&answer, a.body);
            EXPECT_EQ(answer.Result, c.result) << c.name;
        }
        if (std::string(c.name) == "a delay")
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
        // A fault for one call: the next one is answered as usual.
        EXPECT_EQ(call<5>(request).Result, 0) << c.name;
    }
    control.Delete("/control/faults");

    const struct {
        const char* body;
        const char* fault;
    } refused[] = {
        {R"({"calls": {"200": {"drop": true}}})", "not a call code"},
        {R"({"calls": {"5": {"dropp": true}}})", "unknown member"},
        {R"({"calls": {"5": {"result": 300}}})", "expected an integer from -128 to 127"},
        {R"({"nextMatch": {"score0": "2"}})", "nextMatch"},
        {"not json", "not JSON"},
    };
    for (const auto& r : refused) {
        auto answer = control.Post("/control/faults", r.body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << r.body;
        EXPECT_NE(answer->body.find(r.fault), std::string::npos) << answer->body;
    }
}

TEST_F(CallsTest, AFaultsFileIsInForceFromTheStart) {
    const std::string faults = roots.base() + "/faults.json";
    std::ofstream(faults) << R"({"calls": {"0": {"result": -9}}, "nextMatch": {"score0": 1, "score1": 0}})";
    auto o = options();
    o.faultsFile = faults;
    startServer(o);
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    ts::getUserBase::Request request;
    request.__set_ClientInfo(header());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(call<0>(request).Result, -9) << "until it is cleared";

    // A file that does not read keeps the server from starting, and says where.
    std::ofstream(faults) << R"({"calls": {"0": {"result": "-9"}}})";
    clubsim::gameserver::Server refused(o);
    EXPECT_EQ(refused.start(0), 0);
    EXPECT_NE(refused.error().find(faults + ": $.calls[\"0\"].result"), std::string::npos) << refused.error();
}

}  // namespace
}  // namespace gameservertest
