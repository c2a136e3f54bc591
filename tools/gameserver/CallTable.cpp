/*
 * Fills the call table with a default handler for each code of the request catalogue and finds
 * entries by code. The constructor runs first; registerCalls can then replace entries with
 * handlers of their own. The two free functions serve the header's runners: one tells whether the
 * caller must be checked, the other builds the answer bytes where the catalogue has no response
 * record.
 */
#include "tools/gameserver/CallTable.h"

#include "net/ServerCalls.h"
#include "tools/gameserver/CallRecordHeaders.h"
#include "tools/gameserver/World.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {

// A code missing from the call list counts as needing no login.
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
        onUnanswered<Code>([](CallContext&, const Request&) {});
    }
}

// A runner keeps this table's address and reads authorize through it when a call runs, so the
// table must not move, while authorize may be set later.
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
