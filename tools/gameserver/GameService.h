#pragma once
// Everything the stand-in server answers, apart from HTTP itself: the binary calls by path (decoded,
// checked, logged and answered through the call table), the avatar catalogue GET, the two form
// posts, the chat address, the pictures and the control path. One lock serialises the calls, so
// handlers see one consistent world and state. Server.h puts it on loopback HTTP.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/gameserver/CallTable.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/RequestGate.h"
#include "tools/gameserver/State.h"
#include "tools/gameserver/World.h"

namespace clubsim::gameserver {

// The world folder of the source tree this server was built from.
std::string defaultWorldDir();

struct ServerOptions {
    std::string worldDir = defaultWorldDir();  // the world folder
    std::string stateDir;                      // where the state is kept; empty: in memory only
    std::string faultsFile;                    // faults to start with; empty: none
    std::string resourcesDir;  // packaged resources whose tactic and command tables the match uses
    uint16_t chatPort = 0;     // the chat stand-in's port for the chat address; 0: no chat
    uint64_t seed = 1;         // the match's random source
    // Where the log lines go (one JSON object a line); null: standard output.
    std::function<void(const std::string&)> logSink;
    // The clock in seconds since the epoch; null: the system's.
    std::function<int64_t()> clock;
    // How long a request may take to arrive, how large it may be, how many connections are held.
    GateLimits gate;
};

struct HttpCall {
    std::string method;
    std::string path;
    std::string body;
    std::string remoteAddress;
    std::map<std::string, std::string> params;  // form fields and query parameters
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    bool drop = false;  // close the connection before the body
    int delayMs = 0;    // wait before answering
};

class GameService {
public:
    explicit GameService(ServerOptions options);
    ~GameService();

    // Reads the world, the state and the faults file; false with the reason.
    bool open(std::string* error);
    // The base of this server's own URLs, once it listens ("http://127.0.0.1:<port>"); writes the
    // resolved server list into the state folder.
    void setSelfBase(const std::string& base);

    HttpReply handle(const HttpCall& call);

    Faults& faults() { return faults_; }
    // The platform's notice that a club's order of a product is paid, as a store tells the game
    // server: the order waits in the club's user values (127, OrdersNeedReceive) until its
    // iapCheck credits it, and that check may name no product. False for an unknown club or no
    // order id.
    bool notePaidOrder(int32_t userId, const std::string& orderId, const std::string& productId);
    // Whether open() imported the state.json of an earlier version into the state's database.
    bool stateImported() const { return state_.imported(); }
    const ServerOptions& options() const { return options_; }
    // A line for the log (one JSON object).
    void note(const std::string& line) { log(line); }
    // The last log lines (at most 2,000), oldest first.
    std::vector<std::string> logLines() const;
    // The server list as answered: every empty Host and ChatServer filled with this server.
    clubsim::transport::getServerList::Response resolvedServers() const;

private:
    HttpReply binaryCall(int code, const HttpCall& call);
    HttpReply avatarCatalogue(const HttpCall& call);
    HttpReply formCall(int code, const HttpCall& call);
    HttpReply chatAddress();
    HttpReply picture(const std::string& folder, const std::string& name);
    HttpReply control(const HttpCall& call);
    UserState* authorize(CallContext& context, const clubsim::structs::structClientInfo& header, int* result,
                         std::string* message);
    void log(const std::string& line);
    void logCall(int code, const std::string& call, rapidjson::Document* request, int result, int status,
                 const std::string& note);
    // Stores what the call changed (a log line when it could not).
    enum class Saved { Yes, No, Refused };
    Saved saveState();
    int64_t now() const;
    bool loadTables(std::string* error);

    ServerOptions options_;
    World world_;
    State state_;
    MatchEngine match_;
    CallTable table_;
    Faults faults_;
    std::string selfBase_;
    std::map<std::string, int> codeByPath_;
    mutable std::mutex mutex_;
    mutable std::mutex logMutex_;
    std::deque<std::string> logLines_;
};

// Blanks every string member whose name holds "token", "passw" or "pwd" (any case), at any depth.
void blankSecrets(rapidjson::Value& json);

}  // namespace clubsim::gameserver
