// Cards: the collection the handbook lists.
#include "getIllustrated2_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 3: the cards the user holds, by their instance id. Only the caller's own collection is listed.
void answerCollection(CallContext& context, const ts::getIllustrated2::Request& request,
                      ts::getIllustrated2::Response& answer) {
    const UserState& user = *context.user;
    if (request.UserId != user.id) {
        answer.__set_Result(-1);
        answer.__set_Message("This is not your collection.");
        return;
    }
    answer.__set_Players(user.team.Players);
}

}  // namespace

void registerCardCalls(CallTable& table) {
    table.on<3>(answerCollection);
}

}  // namespace clubsim::gameserver
