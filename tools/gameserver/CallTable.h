#pragma once
// The table of call handlers, one entry per call code that takes a binary request (the request
// catalogue of net/): each entry decodes the request as its call's record with the game's own
// types and bounded decoder, checks the caller, runs the call's handler and encodes the call's
// answer record. Every code starts with the default handler (its answer record with Result 0,
// filled from the world's answers/<call>.json when there is one); the files of calls/ replace it
// with a handler of their own, one function per code:
//
//     table.on<5>(answerChapters);   // void answerChapters(CallContext&, const Req&, Resp&)
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include <rapidjson/document.h>

#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "net/RequestCatalogue.h"
#include "tools/records/RecordFill.h"

namespace clubsim::gameserver {

class World;
class State;
class MatchEngine;
class Faults;
struct UserState;

// The path of the chat address on this server; the server list points ChatServer at it.
constexpr const char* kChatAddressPath = "/chat/address";

// Who answers a call: the login server's calls need no game token, the game server's do.
enum class Caller { Anyone, LoggedIn };

// What a handler works with while it answers one call. The service holds its lock meanwhile.
struct CallContext {
    int code = 0;
    std::string call;
    World& world;
    State& state;
    MatchEngine& match;
    int64_t now = 0;            // server time, seconds since the epoch
    std::string selfBase;       // "http://127.0.0.1:<port>"
    Faults* faults = nullptr;   // the next match's forced score
    UserState* user = nullptr;  // the caller, for game-server calls
    bool changed = false;       // the state is to be saved after the call
    int result = 0;             // the answer's Result, for the log line

    CallContext(World& w, State& s, MatchEngine& m) : world(w), state(s), match(m) {}
};

// One call answered: the HTTP status and the body.
struct CallAnswer {
    int status = 200;
    std::string body;
};

// Decodes one request body into its JSON form for the log (tokens still in), or false.
using RequestLogger =
    std::function<bool(const std::string& body, rapidjson::Document* json, std::string* error)>;

class CallTable {
public:
    using Runner =
        std::function<CallAnswer(CallContext&, const std::string& body, rapidjson::Document* logged)>;

    struct Entry {
        int code = 0;
        Runner run;
    };

    CallTable();

    // Replaces the handler of a code that has request and answer records.
    template <int Code, class Handler>
    void on(Handler handler);
    // Replaces the handler of a code whose answer the game does not read (no answer record in
    // the catalogue): the request is decoded and its caller checked as for every call, the
    // handler makes the call's change, and the answer is the call's IDL record at its defaults.
    //
    //     table.onUnanswered<88>(markLogsSeen);   // void markLogsSeen(CallContext&, const Req&)
    template <int Code, class Handler>
    void onUnanswered(Handler handler);

    const Entry* find(int code) const;

    // Caller checks are the service's: it gives the table the function that finds the user a
    // request header names, null (with the answer's Result and Message set) when the token does
    // not match.
    std::function<UserState*(CallContext&, const clubsim::structs::structClientInfo&, int* result,
                             std::string* message)>
        authorize;

private:
    template <int Code>
    void addDefault();

    std::map<int, Entry> entries_;
};

// Registers the handlers of every file of calls/ (CallsIndex.cpp).
void registerCalls(CallTable& table);
// What an answered call counts in its caller's record for the quests (a purchase, a card draw,
// ...; calls/TaskCalls.cpp); the service runs it after every call.
void countCall(CallContext& context);

// --- Implementation --------------------------------------------------------------------------

template <int Code, class = void>
struct HasResponseRecord : std::false_type {};
template <int Code>
struct HasResponseRecord<Code, std::void_t<typename Thriftserialize::ResponseRecordOf<Code>::type>>
    : std::true_type {};

template <class Request, class = void>
struct HasClientInfo : std::false_type {};
template <class Request>
struct HasClientInfo<Request, std::void_t<decltype(std::declval<Request&>().ClientInfo)>> : std::true_type {};

// The login server's and the account service's calls run before a game login.
bool callNeedsLogin(int code);

// The default answer of a call without a response record in the catalogue: the call's own Response
// record of the IDL at its defaults, when the IDL has one, else an empty body.
std::string defaultAnswerBytes(int code);

// Result and Message into a response record's bytes for the error paths.
template <class Response>
std::string failureBytes(int result, const std::string& message) {
    Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&answer, &length);
    return bytes ? std::string(bytes.get(), size_t(length)) : std::string();
}

template <class Request, class Response, class Handler>
CallAnswer runCall(CallContext& context, const std::string& body, rapidjson::Document* logged,
                   const std::function<UserState*(CallContext&, const clubsim::structs::structClientInfo&,
                                                  int*, std::string*)>& authorize,
                   Handler& handler) {
    Request request;
    if (body.empty() || !Thriftserialize::deserialize(&request, body.data(), int(body.size()))) {
        context.result = -1;
        return {400, failureBytes<Response>(-1, "The request body is not a " + context.call + " request.")};
    }
    std::string ignored;
    tools::records::recordToJson(request, logged, &ignored);
    if constexpr (HasClientInfo<Request>::value) {
        if (callNeedsLogin(context.code) && authorize) {
            int result = 0;
            std::string message;
            context.user = authorize(context, request.ClientInfo, &result, &message);
            if (!context.user) {
                context.result = result;
                return {200, failureBytes<Response>(result, message)};
            }
        }
    } else if (callNeedsLogin(context.code)) {
        context.result = -5;
        return {200, failureBytes<Response>(-5, "This call needs a login.")};
    }
    Response answer;
    handler(context, request, answer);
    context.result = answer.Result;
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&answer, &length);
    return {200, bytes ? std::string(bytes.get(), size_t(length)) : std::string()};
}

// A request whose call has no answer record in the catalogue: decoded and checked like the
// others, its handler run, answered with the call's IDL answer at its defaults.
template <class Request, class Handler>
CallAnswer runWithoutRecord(CallContext& context, const std::string& body, rapidjson::Document* logged,
                            const std::function<UserState*(CallContext&, const clubsim::structs::structClientInfo&,
                                                           int*, std::string*)>& authorize,
                            Handler& handler) {
    Request request;
    if (body.empty() || !Thriftserialize::deserialize(&request, body.data(), int(body.size()))) {
        context.result = -1;
        return {400, "The request body is not a " + context.call + " request."};
    }
    std::string ignored;
    tools::records::recordToJson(request, logged, &ignored);
    if constexpr (HasClientInfo<Request>::value) {
        if (callNeedsLogin(context.code) && authorize) {
            int result = 0;
            std::string message;
            context.user = authorize(context, request.ClientInfo, &result, &message);
            if (!context.user) {
                context.result = result;
                return {200, ""};
            }
        }
    } else if (callNeedsLogin(context.code)) {
        context.result = -5;
        return {200, ""};
    }
    handler(context, request);
    return {200, defaultAnswerBytes(context.code)};
}

template <int Code, class Handler>
void CallTable::onUnanswered(Handler handler) {
    using Request = tq::RequestFor<Code>;
    static_assert(!HasResponseRecord<Code>::value, "a call whose answer is read takes on<Code>");
    entries_[Code] = Entry{Code, [this, handler](CallContext& context, const std::string& body,
                                                 rapidjson::Document* logged) mutable {
                               return runWithoutRecord<Request>(context, body, logged, authorize, handler);
                           }};
}

template <int Code, class Handler>
void CallTable::on(Handler handler) {
    using Request = tq::RequestFor<Code>;
    using Response = Thriftserialize::ResponseFor<Code>;
    entries_[Code] = Entry{Code, [this, handler](CallContext& context, const std::string& body,
                                                 rapidjson::Document* logged) mutable {
                               return runCall<Request, Response>(context, body, logged, authorize, handler);
                           }};
}

}  // namespace clubsim::gameserver
