#include "tools/gameserver/CallTable.h"

#include "net/ServerCalls.h"
#include "tools/gameserver/CallRecordHeaders.h"
#include "tools/gameserver/World.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {
namespace {

// Requests whose call has no answer record in the catalogue: decoded and checked like the others,
// answered with the call's IDL answer at its defaults.
template <class Request>
CallAnswer runWithoutRecord(
    CallContext& context, const std::string& body, rapidjson::Document* logged,
    const std::function<UserState*(CallContext&, const clubsim::structs::structClientInfo&, int*,
                                   std::string*)>& authorize) {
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
    return {200, defaultAnswerBytes(context.code)};
}

}  // namespace

bool callNeedsLogin(int code) {
    const tq::ServerCall* call = tq::findServerCall(code);
    return call != nullptr && call->base == tq::ServerBase::Game;
}

std::string defaultAnswerBytes(int code) {
    const tq::ServerCall* call = tq::findServerCall(code);
    if (call == nullptr) return "";
    std::string bytes, error;
    const std::string type = std::string("clubsim::transport::") + call->name + "::Response";
    if (tools::records::RecordJson::shared().schema().findRecord(type) == nullptr) return "";
    rapidjson::Document empty(rapidjson::kObjectType);
    return tools::records::jsonToBinary(type, empty, &bytes, &error) ? bytes : "";
}

template <int Code>
void CallTable::addDefault() {
    using Request = tq::RequestFor<Code>;
    if constexpr (HasResponseRecord<Code>::value) {
        using Response = Thriftserialize::ResponseFor<Code>;
        on<Code>([](CallContext& context, const Request&, Response& answer) {
            if (const rapidjson::Value* json = context.world.answerFor(context.call)) {
                std::string error;
                if (!tools::records::fillRecordFromJson(&answer, *json, &error))
                    answer = Response();  // the world was checked at load; keep the answer well-formed
            }
        });
    } else {
        entries_[Code] =
            Entry{Code, [this](CallContext& context, const std::string& body, rapidjson::Document* logged) {
                      return runWithoutRecord<Request>(context, body, logged, authorize);
                  }};
    }
}

CallTable::CallTable() {
#define CLUBSIM_REQUEST(code, call, record) addDefault<code>();
#include "net/RequestCatalogue.inc"
#undef CLUBSIM_REQUEST
}

const CallTable::Entry* CallTable::find(int code) const {
    auto found = entries_.find(code);
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace clubsim::gameserver
