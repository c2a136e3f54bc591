// The squad: line-ups (the club's own and the cup team's) and the guild team's captain.
#include <set>
#include <vector>

#include "setGuildTeamLeader_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "updateFormation_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// The position codes a line-up may name: the keeper, and every place of the four lines.
bool isPositionCode(int code) {
    static const std::set<int> codes = {10, 20, 30,  31,  32,  40,  50,  60,  61,  62,  70,  80,  90,
                                        91, 92, 100, 110, 120, 121, 122, 130, 140, 150, 151, 152, 160};
    return codes.count(code) > 0;
}

// Why the line-up cannot be stored, or empty: every place a real position, every player one of
// the squad's cards and none twice, the captain one of the squad's cards or none.
std::string refusalOf(const clubsim::structs::TeamFormation& formation,
                      const clubsim::structs::Userteam& squad) {
    if (formation.FormationId <= 0 || formation.FormationId > 99) return "There is no such formation.";
    std::set<int32_t> placed;
    for (const auto& place : formation.TeamPositions.position2players) {
        if (!isPositionCode(place.first)) return "There is no such position.";
        if (place.second <= 0) continue;
        const int32_t id = static_cast<int32_t>(place.second);
        if (place.second > INT32_MAX || !squad.Players.count(id)) return "This player is not in your squad.";
        if (!placed.insert(id).second) return "A player can play in one position only.";
    }
    if (formation.Captain > 0 && !squad.Players.count(formation.Captain))
        return "The captain is not in your squad.";
    return "";
}

// 13: a line-up and/or the choice of the current formation, of the club's own line-ups or of
// the cup team's; the answer carries the flags of every card in a line-up in use.
void answerUpdateFormation(CallContext& context, const ts::updateFormation::Request& request,
                           ts::updateFormation::Response& answer) {
    UserState& user = *context.user;
    const bool cup = request.FormationType == clubsim::structs::FORMATION_TYPE::FT_CHAMPIONSHIP;
    clubsim::structs::Userteam& store = cup ? user.cupTeam : user.team;
    const clubsim::structs::TeamFormation& formation = request.Formation;
    const bool withLineUp = formation.FormationId != 0 || !formation.TeamPositions.position2players.empty();
    if (withLineUp) {
        const std::string refusal = refusalOf(formation, user.team);
        if (!refusal.empty()) {
            answer.__set_Result(-1);
            answer.__set_Message(refusal);
            return;
        }
    }
    if (request.CurrentFormationId != 0 && !store.Formations.count(request.CurrentFormationId) &&
        !(withLineUp && formation.FormationId == request.CurrentFormationId)) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no line-up of this formation.");
        return;
    }
    if (withLineUp) store.Formations[formation.FormationId] = formation;
    if (request.CurrentFormationId != 0) store.__set_CurrentFormationId(request.CurrentFormationId);
    context.changed = withLineUp || request.CurrentFormationId != 0;
    answer.__set_PlayersState(playerStatesOf(user));
}

// 81: a leader of the guild (its owner or a manager) makes a card of the guild team's line-up its
// captain; the choice is the club's (its last one stands for the guild: every other member's
// lapses), and 70 answers it as the line-up's Captain while the card plays on.
void answerGuildTeamLeader(CallContext& context, const ts::setGuildTeamLeader::Request& request,
                           ts::setGuildTeamLeader::Response& answer) {
    UserState& user = *context.user;
    if (user.guildId == 0 || user.guildId != request.GuildId) {
        answer.__set_Result(-1);
        answer.__set_Message("You are not in this guild.");
        return;
    }
    if (user.guildRole < clubsim::structs::GUILD_ROLE::GR_MANAGER) {
        answer.__set_Result(-2);
        answer.__set_Message("Only the guild's leader and managers choose the captain.");
        return;
    }
    clubsim::structs::structGuildDetail guild;
    if (!guildDetailOf(context, request.GuildId, &guild)) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such guild.");
        return;
    }
    bool onTeam = false;
    for (const auto& formation : guild.GuildTeam.Formations)
        for (const auto& place : formation.second.TeamPositions.position2players)
            onTeam = onTeam || (request.LeaderPlayerId > 0 && place.second == request.LeaderPlayerId);
    if (!onTeam) {
        answer.__set_Result(-1);
        answer.__set_Message("This player does not play in the guild team.");
        return;
    }
    // Iterating the users is read-only (the store notes what a call writes): collect the
    // guild's other members first, then write each through its own look-up.
    std::vector<int32_t> members;
    for (const auto& entry : context.state.users)
        if (entry.second.guildId == request.GuildId && entry.second.guildCaptain != 0)
            members.push_back(entry.first);
    for (int32_t id : members) context.state.user(id)->guildCaptain = 0;
    user.guildCaptain = request.LeaderPlayerId;
    context.changed = true;
}

}  // namespace

std::map<int32_t, int8_t> playerStatesOf(const UserState& user) {
    std::map<int32_t, int8_t> states;
    auto flag = [&states](const clubsim::structs::Userteam& team, clubsim::structs::PLAYER_STATE::type bit) {
        auto formation = team.Formations.find(team.CurrentFormationId);
        if (formation == team.Formations.end()) return;
        for (const auto& place : formation->second.TeamPositions.position2players) {
            if (place.second <= 0) continue;
            states[int32_t(place.second)] = int8_t(states[int32_t(place.second)] | bit);
        }
    };
    flag(user.team, clubsim::structs::PLAYER_STATE::STATE_CURRENT_FORMATION);
    flag(user.cupTeam, clubsim::structs::PLAYER_STATE::STATE_CHAMPIONSHIP_TEAM);
    for (int32_t locked : user.lockedPlayers) {
        if (user.team.Players.count(locked)) states[locked] = int8_t(states[locked] | 0x20);
    }
    for (const auto& room : user.trainRooms.AllTrainRoom) {
        const int32_t id = room.TrainPlayerId;
        if (id > 0 && user.team.Players.count(id)) states[id] = int8_t(states[id] | 0x10);
    }
    return states;
}

void registerSquadCalls(CallTable& table) {
    table.on<13>(answerUpdateFormation);
    table.on<81>(answerGuildTeamLeader);
}

}  // namespace clubsim::gameserver
