// Player development: the state flags of the user's cards, which the development grid marks.
#include "getUserPlayerState_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 2
void answerPlayerStates(CallContext& context, const ts::getUserPlayerState::Request&,
                        ts::getUserPlayerState::Response& answer) {
    answer.__set_PlayersState(playerStatesOf(*context.user));
}

}  // namespace

void registerDevelopmentCalls(CallTable& table) {
    table.on<2>(answerPlayerStates);
}

}  // namespace clubsim::gameserver
