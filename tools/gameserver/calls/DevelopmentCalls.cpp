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

std::map<int32_t, int8_t> playerStatesOf(const UserState& user) {
    std::map<int32_t, int8_t> states;
    auto formation = user.team.Formations.find(user.team.CurrentFormationId);
    if (formation == user.team.Formations.end()) return states;
    for (const auto& place : formation->second.TeamPositions.position2players) {
        // A place may be empty (0): no card to flag.
        if (place.second == 0) continue;
        states[int32_t(place.second)] |= int8_t(clubsim::structs::PLAYER_STATE::STATE_CURRENT_FORMATION);
    }
    return states;
}

void registerDevelopmentCalls(CallTable& table) {
    table.on<2>(answerPlayerStates);
}

}  // namespace clubsim::gameserver
