/*
 * Answers the game's HTTP requests: handle picks a branch by path, and calls with a binary body go
 * through the call table to their handler. World, state and match engine are shared by the calls
 * and guarded by mutex_, while the faults and the log lines have locks of their own. open must
 * succeed before calls are handled, and setSelfBase supplies the address that server lists are
 * completed with. A binary call runs as one unit: take its fault, lock, run the handler, commit
 * the state, log, reply.
 */
#include "tools/gameserver/GameService.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "animationFlowSystem_types.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "framework/StringUtils.h"
#include "net/RequestCatalogue.h"
#include "net/ServerCalls.h"
#include "tacticsSystem_types.h"
#include "tools/records/RecordFill.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {
namespace {

const char kAvatarPath[] = "/tq_login_server/getAvatarSymbolNew.php";
const char* const kChatPath = kChatAddressPath;
const char kControlFaults[] = "/control/faults";
const size_t kLogLines = 2000;

// The picture folders: the path prefix the game asks under and the world's folder for it.
struct PictureFolder {
    const char* prefix;
    const char* folder;
};
// Longest prefix first, so "hd/" is not taken for a file name.
const PictureFolder kPictureFolders[] = {
    {"/tq/playerProfile/hd/", "playerProfile/hd"},
    {"/tq/playerProfile/", "playerProfile"},
    {"/tq/emblem/", "emblem"},
    {"/tq/gradeLeagues/", "gradeLeagues"},
};

// Matches parts of names in any case, so "gameToken" and "Password" both count. The cast matters
// because tolower is undefined for negative char values.
bool isSecretName(const std::string& name) {
    std::string lower;
    for (char c : name) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return lower.find("token") != std::string::npos || lower.find("passw") != std::string::npos ||
           lower.find("pwd") != std::string::npos;
}

// A name from outside is a file name only when it is bare.
bool isBareName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    // Two dots in a row are refused anywhere in the name, so "a..png" fails as well as "..".
    return name.find("..") == std::string::npos;
}

std::string contentTypeOf(const std::string& name) {
    auto ends = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
    };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

// The answer record of a code with the given Result and Message, in its generic form.
std::string answerWithResult(int code, int result, const char* message = "fault on demand") {
    std::string type;
    if (const Thriftserialize::CatalogueLine* line = Thriftserialize::findResponseCall(code))
        type = std::string("clubsim::transport::") + line->record + "::Response";
    else if (const tq::ServerCall* call = tq::findServerCall(code))
        type = std::string("clubsim::transport::") + call->name + "::Response";
    if (type.empty() || tools::records::RecordJson::shared().schema().findRecord(type) == nullptr) return "";
    rapidjson::Document json(rapidjson::kObjectType);
    json.AddMember("Result", result, json.GetAllocator());
    // StringRef does not copy the text, so message must outlive the document; both last until the
    // conversion below is done.
    json.AddMember("Message", rapidjson::StringRef(message), json.GetAllocator());
    std::string bytes, error;
    return tools::records::jsonToBinary(type, json, &bytes, &error) ? bytes : "";
}

// False for a file that is missing, empty or does not decode. A failed decode may leave the record
// partly filled, so callers read into a local and use it only on true.
template <class T>
bool readTable(const std::string& path, T* record) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    return !data.empty() && Thriftserialize::deserialize(record, data.data(), int(data.size()));
}

}  // namespace

std::string defaultWorldDir() { return CLUBSIM_GAMESERVER_WORLD; }

// Changes the JSON in place and keeps the member names, so the log still shows that a token was
// sent. Only strings are blanked; an object or array under a secret name is searched for further
// ones instead.
void blankSecrets(rapidjson::Value& json) {
    if (json.IsObject()) {
        for (auto& member : json.GetObject()) {
            if (member.value.IsString() && isSecretName(member.name.GetString()))
                member.value.SetString("");
            else
                blankSecrets(member.value);
        }
    } else if (json.IsArray()) {
        for (auto& item : json.GetArray()) blankSecrets(item);
    }
}

GameService::GameService(ServerOptions options) : options_(std::move(options)) {
    // The lambda holds this service's address, so the service must stay where it was constructed.
    table_.authorize = [this](CallContext& context, const clubsim::structs::structClientInfo& header,
                              int* result,
                              std::string* message) { return authorize(context, header, result, message); };
    registerCalls(table_);
    // The path of every call with a binary request; 14 and 93 share a path and 93 is the one sent.
    for (const tq::ServerCall* call = tq::serverCallsBegin(); call != tq::serverCallsEnd(); ++call) {
        const std::string path = tq::serverCallPath(*call);
        // The first code on a path holds it until a code with a request record comes along. A code
        // without such a record never displaces another, and of two codes that have one, the later
        // in the list wins.
        if (codeByPath_.count(path) == 0 || tq::findRequestCall(call->code) != nullptr)
            codeByPath_[path] = call->code;
    }
}

GameService::~GameService() = default;

// Loads in order and stops at the first failure with a message that names the source. The state is
// opened only after the world's answers have been checked, so a bad world folder is reported
// before the state directory is used.
bool GameService::open(std::string* error) {
    world_ = World();
    state_ = State();
    std::string why;
    if (!world_.load(options_.worldDir, &why)) {
        *error = "world " + options_.worldDir + ": " + why;
        return false;
    }
    // Every answer file must be its call's answer record.
    for (const tq::ServerCall* call = tq::serverCallsBegin(); call != tq::serverCallsEnd(); ++call) {
        const rapidjson::Value* json = world_.answerFor(call->name);
        if (json == nullptr) continue;
        const Thriftserialize::CatalogueLine* line = Thriftserialize::findResponseCall(call->code);
        const std::string type =
            std::string("clubsim::transport::") + (line ? line->record : call->name) + "::Response";
        std::string bytes;
        // The bytes are thrown away; only the success of the conversion counts. A file with a
        // wrong member thus fails here at start-up, with its name, and not in the middle of a
        // game.
        if (!tools::records::jsonToBinary(type, *json, &bytes, &why)) {
            *error = "world " + options_.worldDir + ": answers/" + call->name + ".json: " + why;
            return false;
        }
    }
    if (!state_.open(options_.stateDir, &why)) {
        *error = "state " + options_.stateDir + ": " + why;
        return false;
    }
    if (!options_.faultsFile.empty() && !faults_.loadFile(options_.faultsFile, error)) return false;
    match_.seed(options_.seed);
    return loadTables(error);
}

// The match tables start as the world's own. With a resources folder, the tactics must come from
// the packaged files, while formations and skills are replaced only if their files load.
bool GameService::loadTables(std::string* error) {
    MatchEngine::Tables tables;
    tables.tactics = world_.ids.tactics;
    tables.formations = world_.config.FormationSystem;
    tables.skills = world_.config.SkillSystem;
    if (!options_.resourcesDir.empty()) {
        // The packaged tables: a tactic plays only when both the tactics and the command tables have it.
        const std::string datas = options_.resourcesDir + "/datas/res/datas/";
        clubsim::structs::TacticsSystem tactics;
        clubsim::structs::CommandSeqSystem commands;
        if (!readTable(datas + "tactics.dat", &tactics) || !readTable(datas + "tacticsflow.dat", &commands)) {
            *error = "resources " + options_.resourcesDir + ": tactics.dat or tacticsflow.dat does not load";
            return false;
        }
        tables.tactics.clear();
        // If tactics.dat has 1, 2 and 3 and tacticsflow.dat has 2, 3 and 4, the match may play 2
        // and 3.
        for (const auto& entry : tactics.Tacticses)
            if (commands.Seqs.count(entry.first) != 0) tables.tactics.push_back(entry.first);
        if (tables.tactics.empty()) {
            *error = "resources " + options_.resourcesDir +
                     ": no tactic is in both tactics.dat and tacticsflow.dat";
            return false;
        }
        clubsim::structs::FormationSystem formations;
        // This table is optional: when the file does not load, the world's formations stay in
        // force and open still succeeds. The same goes for the skills below.
        if (readTable(datas + "formations.dat", &formations)) tables.formations = formations;
        clubsim::structs::SkillSystem skills;
        if (readTable(datas + "skills.dat", &skills)) tables.skills = skills;
    }
    match_.setTables(std::move(tables));
    return true;
}

// Takes mutex_ because binaryCall reads selfBase_ under it, possibly on another thread.
void GameService::setSelfBase(const std::string& base) {
    std::lock_guard<std::mutex> lock(mutex_);
    selfBase_ = base;
    // Without a state directory there is nowhere to write the copy, and the new base alone is
    // enough for the calls.
    if (options_.stateDir.empty()) return;
    // The state copy of the server list, with the addresses this run listens on.
    rapidjson::Document json;
    std::string why;
    clubsim::transport::getServerList::Response servers = world_.servers;
    for (auto& entry : servers.ServerList) {
        // Only empty addresses are filled in, so a server list that names another host keeps it.
        if (entry.second.Host.empty()) entry.second.__set_Host(selfBase_);
        if (entry.second.ChatServer.empty()) entry.second.__set_ChatServer(selfBase_ + kChatPath);
    }
    // A copy that cannot be written is logged and nothing more; the service goes on with the base
    // it was given.
    if (tools::records::recordToJson(servers, &json, &why) &&
        writeFileAtomically(options_.stateDir + "/servers.json", tools::records::writeJsonText(json), &why))
        return;
    log("{\"error\":\"the server list copy is not written: " + why + "\"}");
}

// Works on a copy, so world_.servers keeps its empty addresses and a later base still applies. It
// takes no lock itself: a handler that calls it already runs under mutex_, and a std::mutex must
// not be locked twice by one thread.
clubsim::transport::getServerList::Response GameService::resolvedServers() const {
    clubsim::transport::getServerList::Response servers = world_.servers;
    for (auto& entry : servers.ServerList) {
        if (entry.second.Host.empty()) entry.second.__set_Host(selfBase_);
        if (entry.second.ChatServer.empty()) entry.second.__set_ChatServer(selfBase_ + kChatPath);
    }
    return servers;
}

// Seconds since the epoch, from the clock of the options when one is set, otherwise from the
// system.
int64_t GameService::now() const {
    if (options_.clock) return options_.clock();
    return int64_t(std::time(nullptr));
}

// The line is stored under logMutex_, but the sink runs after that lock is released, so a sink may
// call logLines. Several callers log while holding mutex_, so a sink must not call back into
// methods that take it, such as handle or notePaidOrder.
void GameService::log(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        // Past 2000 lines the oldest go first, so memory stays bounded in a long run.
        logLines_.push_back(line);
        while (logLines_.size() > kLogLines) logLines_.pop_front();
    }
    if (options_.logSink) {
        options_.logSink(line);
    } else {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }
}

std::vector<std::string> GameService::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::vector<std::string>(logLines_.begin(), logLines_.end());
}

void GameService::logCall(int code, const std::string& call, rapidjson::Document* request, int result,
                          int status, const std::string& note) {
    rapidjson::Document line(rapidjson::kObjectType);
    auto& a = line.GetAllocator();
    line.AddMember("call", rapidjson::Value(call.c_str(), a), a);
    line.AddMember("code", code, a);
    // The JSON form is still null when the body did not decode or no handler was reached; the line
    // then has no request member.
    if (request != nullptr && !request->IsNull()) {
        // Blanking must come before the copy into the line. It touches only the log's form of the
        // request, not the record the handler worked with.
        blankSecrets(*request);
        line.AddMember("request", rapidjson::Value(*request, a), a);
    }
    line.AddMember("status", status, a);
    line.AddMember("result", result, a);
    if (!note.empty()) line.AddMember("note", rapidjson::Value(note.c_str(), a), a);
    log(tools::records::writeJsonLine(line));
}

// True means the order is on record, either credited earlier or stored now. An unknown user, an
// empty order id or a failed save gives false. Noting an uncredited order again overwrites its
// product.
bool GameService::notePaidOrder(int32_t userId, const std::string& orderId, const std::string& productId) {
    std::lock_guard<std::mutex> lock(mutex_);
    UserState* user = state_.user(userId);
    if (user == nullptr || orderId.empty()) return false;
    if (user->orders.count(orderId) != 0) return true;  // credited already
    user->paidOrders[orderId] = productId;
    return saveState() == Saved::Yes;
}

// Call it with mutex_ held, as it commits the shared state. Refused means the change itself was
// not accepted, No that storing it failed; binaryCall turns the first into a 400 and the second
// into a 500.
GameService::Saved GameService::saveState() {
    std::string why;
    bool refused = false;
    if (state_.commit(&why, &refused)) return Saved::Yes;
    // The reason is written as a JSON string, quotes included, so that quotes or backslashes in it
    // do not break the log line.
    log(std::string("{\"error\":\"") + (refused ? "the change is refused" : "the state is not saved") +
        "\",\"why\":" +
        tools::records::writeJsonLine(rapidjson::Value(why.c_str(), rapidjson::SizeType(why.size()))) + "}");
    return refused ? Saved::Refused : Saved::No;
}

// Runs inside a call, under the lock binaryCall holds. An unknown user, a user with no token on
// record, an empty token and a wrong one all get the same -5 and text, so the answer does not tell
// which it was. Stored digests are compared, not tokens.
UserState* GameService::authorize(CallContext& context, const clubsim::structs::structClientInfo& header,
                                  int* result, std::string* message) {
    UserState* user = state_.user(header.UserId);
    if (user == nullptr || user->gameTokenDigest.empty() || header.Token.empty() ||
        tokenDigest(header.Token) != user->gameTokenDigest) {
        *result = -5;
        *message = "Your login has expired. Please log in again.";
        return nullptr;
    }
    // Comes after the token check, so a request with a wrong token cannot start a new day in
    // someone's record.
    if (startDay(*user, context.now)) context.changed = true;
    return user;
}

// The fixed paths are tried before the call table, and the first match decides.
HttpReply GameService::handle(const HttpCall& call) {
    if (call.path == kControlFaults) return control(call);
    for (const PictureFolder& folder : kPictureFolders) {
        const size_t n = std::strlen(folder.prefix);
        // For "/tq/playerProfile/hd/7.png" the rest is "7.png" in the hd folder. Were the shorter
        // prefix tried first, the rest would be "hd/7.png", which picture refuses for its slash.
        // Methods other than GET fall through to the look-ups below.
        if (call.path.compare(0, n, folder.prefix) == 0 && call.method == "GET")
            return picture(folder.folder, call.path.substr(n));
    }
    if (call.path == kChatPath) return chatAddress();
    if (call.path == kAvatarPath) return avatarCatalogue(call);
    auto found = codeByPath_.find(call.path);
    if (found == codeByPath_.end()) {
        log("{\"error\":\"no such path\",\"path\":" +
            tools::records::writeJsonLine(
                rapidjson::Value(call.path.c_str(), rapidjson::SizeType(call.path.size()))) +
            "}");
        return HttpReply{404, "No such call.", "text/plain"};
    }
    const int code = found->second;
    // These two calls send plain parameters and get a short text back, so they bypass the record
    // decoding.
    if (code == 106 || code == 178) return formCall(code, call);
    return binaryCall(code, call);
}

HttpReply GameService::binaryCall(int code, const HttpCall& http) {
    const tq::ServerCall* serverCall = tq::findServerCall(code);
    const std::string name = serverCall ? serverCall->name : "";
    HttpReply reply;
    // The fault is taken before mutex_ is locked, and its delay is only noted in the reply, not
    // waited for here, so a slow answer does not hold up other calls.
    std::optional<Fault> fault = faults_.take(code);
    if (fault) {
        reply.delayMs = fault->delayMs;
        // A fault with only a delay goes on to the real handler. The other kinds return from here,
        // so the handler does not run and the state stays as it was. When several are set, drop
        // wins over garbage and garbage over result.
        if (fault->drop || fault->garbage || fault->result) {
            logCall(code, name, nullptr, fault->result.value_or(0), 200,
                    fault->drop      ? "fault: dropped"
                    : fault->garbage ? "fault: garbage"
                                     : "fault: result");
            if (fault->drop) {
                reply.drop = true;
            } else if (fault->garbage) {
                reply.body = std::string("\x0b\x7f\xff\xff\xff garbage", 11);
            } else {
                // The forced result goes into the call's own answer record, so the game decodes it
                // like a real refusal.
                reply.body = answerWithResult(code, *fault->result);
            }
            return reply;
        }
    }
    const CallTable::Entry* entry = table_.find(code);
    if (entry == nullptr) {
        // A path without a request record: nothing to decode, an empty answer.
        logCall(code, name, nullptr, 0, 200, "no request record");
        return reply;
    }
    // Held until the reply is ready, so binary calls run one at a time and the commit below stores
    // this call's changes alone.
    std::lock_guard<std::mutex> lock(mutex_);
    CallContext context(world_, state_, match_);
    // Code and name must be set before the run: the runner uses the code to decide on the login
    // check and the name in its error text.
    context.code = code;
    context.call = name;
    context.now = now();
    context.selfBase = selfBase_;
    context.faults = &faults_;
    rapidjson::Document logged;
    CallAnswer answer = entry->run(context, http.body, &logged);
    // Status 200 also covers calls refused through their Result, such as -5 for a missing login,
    // so countCall can meet a context without a user.
    if (answer.status == 200) countCall(context);
    // What the call changed is stored in one transaction before the answer goes: a change that
    // cannot be stored is undone (State::commit) and answered as a failure, so that what the
    // client is told and what a restart finds agree.
    const Saved saved = saveState();
    // The handler may already have built a success answer; it is replaced here because its change
    // was not kept.
    if (saved == Saved::Refused) {
        context.result = -1;
        answer.status = 400;
        answer.body = answerWithResult(code, -1, "The request holds a text that is not UTF-8.");
    } else if (saved == Saved::No) {
        context.result = -1;
        answer.status = 500;
        answer.body = answerWithResult(code, -1, "The server could not save the change.");
    }
    logCall(code, name, &logged, context.result, answer.status,
            answer.status == 400 ? "the body does not decode" : "");
    reply.status = answer.status;
    reply.body = std::move(answer.body);
    return reply;
}

// Serves the world's avatar list without a login check and without touching the state. A dropped
// fault ends before the list is copied.
HttpReply GameService::avatarCatalogue(const HttpCall& http) {
    HttpReply reply;
    std::optional<Fault> fault = faults_.take(112);
    if (fault) reply.delayMs = fault->delayMs;
    if (fault && fault->drop) {
        reply.drop = true;
        return reply;
    }
    clubsim::transport::getAvatarSymbol::Response answer;
    {
        // The list is copied under the lock, so the slower serialising can run without it.
        std::lock_guard<std::mutex> lock(mutex_);
        answer = world_.avatars;
    }
    // The cast keeps the value as it is for faults read from JSON, whose result is limited to -128
    // to 127.
    if (fault && fault->result) answer.__set_Result(int8_t(*fault->result));
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&answer, &length);
    reply.body =
        fault && fault->garbage ? std::string("\x0d\x7f", 2) : std::string(bytes.get(), size_t(length));
    // A garbage fault changes only the body; the logged result is still that of the record.
    logCall(112, "getAvatarSymbolNew", nullptr, answer.Result, 200, http.method == "GET" ? "" : "not a GET");
    return reply;
}

// Answers the two form calls with a bare number as text. Unlike in binaryCall, a garbage or result
// fault is applied after the normal answer is worked out, so the look-up still runs; only drop
// ends early.
HttpReply GameService::formCall(int code, const HttpCall& http) {
    HttpReply reply;
    reply.contentType = "text/plain";
    std::optional<Fault> fault = faults_.take(code);
    if (fault) reply.delayMs = fault->delayMs;
    if (fault && fault->drop) {
        reply.drop = true;
        return reply;
    }
    // A missing parameter reads as an empty string, so a missing userId becomes user 0 and a
    // missing gameToken is refused below.
    auto param = [&](const char* name) {
        auto found = http.params.find(name);
        return found == http.params.end() ? std::string() : found->second;
    };
    // The parameters are logged as sent; logCall blanks the token among them.
    rapidjson::Document logged(rapidjson::kObjectType);
    for (const auto& field : http.params)
        logged.AddMember(rapidjson::Value(field.first.c_str(), logged.GetAllocator()),
                         rapidjson::Value(field.second.c_str(), logged.GetAllocator()),
                         logged.GetAllocator());
    std::lock_guard<std::mutex> lock(mutex_);
    if (code == 106) {
        reply.body = std::to_string(now());
    } else {
        // The order status: 2 paid (verify it), 0 no such order (forget it), -1 not yet (ask again).
        // The stand-in has no shop of its own: an order is paid only when the world or a fault says
        // so; the caller's token must match.
        UserState* user = state_.user(std::atoi(param("userId").c_str()));
        const std::string token = param("gameToken");
        if (user == nullptr || token.empty() || tokenDigest(token) != user->gameTokenDigest) {
            reply.body = "-1";
        } else {
            // A credited order is done ("0"); any other is paid but waits for its iapCheck.
            reply.body = user->orders.count(param("orderGUID")) != 0 ? "0" : "2";
        }
        // Only looked at: nothing to store, but the look-up ends like a call's.
        saveState();
    }
    if (fault && fault->garbage) reply.body = "not a number";
    // Applied last, so a forced result replaces the garbage text when both are set.
    if (fault && fault->result) reply.body = std::to_string(*fault->result);
    // The logged result is the number in the body, read back with atoi. Text that is no number
    // logs as 0, which is why the note repeats the body itself.
    logCall(code, code == 106 ? "heartBeat" : "checkOrderStatus", &logged,
            code == 106 ? 0 : std::atoi(reply.body.c_str()), 200, "answered " + reply.body);
    return reply;
}

// Reads only the options and the faults, so it needs no mutex_.
HttpReply GameService::chatAddress() {
    HttpReply reply;
    reply.contentType = "application/json";
    std::optional<Fault> fault = faults_.take(128);
    if (fault) reply.delayMs = fault->delayMs;
    if (fault && fault->drop) {
        reply.drop = true;
        return reply;
    }
    // Port 0 means there is no chat server to name. A forced result of any value, even 0, closes
    // the chat in the same way.
    if (options_.chatPort == 0 || (fault && fault->result)) {
        reply.body = "{\"state\":\"closed\"}";
    } else {
        reply.body =
            "{\"state\":\"ok\",\"ip\":\"127.0.0.1\",\"port\":" + std::to_string(options_.chatPort) + "}";
    }
    // The cut-off object is deliberately not valid JSON, so the game's parser has something to
    // fail on.
    if (fault && fault->garbage) reply.body = "{\"state\":";
    log("{\"call\":\"chatAddress\",\"code\":128,\"answer\":" + reply.body + "}");
    return reply;
}

// The name is checked before it becomes part of a file path, and a refused name gets the same 404
// as a missing picture. The file is read afresh for each request, so a changed picture shows at
// once.
HttpReply GameService::picture(const std::string& folder, const std::string& name) {
    HttpReply reply;
    if (!isBareName(name)) {
        log("{\"error\":\"a picture name that is not a bare file name\",\"folder\":\"" + folder + "\"}");
        return HttpReply{404, "No such picture.", "text/plain"};
    }
    std::ifstream in(world_.picturesDir() + "/" + folder + "/" + name, std::ios::binary);
    if (!in) return HttpReply{404, "No such picture.", "text/plain"};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    reply.body = bytes.str();
    reply.contentType = contentTypeOf(name);
    return reply;
}

// The caller's address is checked before the method, so a request from elsewhere learns nothing
// but the 403. The faults have their own lock, so they can be changed while a call is running.
HttpReply GameService::control(const HttpCall& http) {
    if (http.remoteAddress != "127.0.0.1" && http.remoteAddress != "::1")
        return HttpReply{403, "The control path answers loopback only.", "text/plain"};
    if (http.method == "DELETE") {
        // Clears the pending match score and seed along with the faults by code.
        faults_.clear();
        log("{\"control\":\"faults cleared\"}");
        return HttpReply{200, "{}", "application/json"};
    }
    if (http.method != "POST") return HttpReply{405, "POST or DELETE.", "text/plain"};
    std::string error;
    // A refused text leaves the faults as they were, and the answer gives the JSON path and the
    // reason. An accepted one adds to the faults in force instead of starting over.
    if (!faults_.mergeText(http.body, &error)) {
        log("{\"control\":\"faults refused\"}");
        return HttpReply{400, error, "text/plain"};
    }
    log("{\"control\":\"faults set\"}");
    return HttpReply{200, "{}", "application/json"};
}

}  // namespace clubsim::gameserver
