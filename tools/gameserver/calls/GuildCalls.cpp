// Other users' line-ups and the guilds.
#include "buyFormation_types.h"
#include "getUserBriefPlayers_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// The brief card of a squad card, as another user sees it.
clubsim::structs::structPlayerBrief briefOf(const clubsim::structs::Player& player) {
    clubsim::structs::structPlayerBrief brief;
    brief.__set_UniqueID(player.UniqueID);
    brief.__set_PlayerId(player.PlayerId);
    brief.__set_Name(player.Name);
    brief.__set_RankMax(clubsim::structs::RankDef::type(player.RankMax));
    brief.__set_Rank(player.Rank);
    brief.__set_Profile(player.Profile);
    return brief;
}

// 82: the current line-up of a player of this server or of one of the world's other clubs, as
// brief cards by place; a user the server does not know is refused.
void answerBriefPlayers(CallContext& context, const ts::getUserBriefPlayers::Request& request,
                        ts::getUserBriefPlayers::Response& answer) {
    clubsim::structs::Userteam team;
    if (UserState* shown = context.state.user(request.UserId)) {
        team = shown->team;
    } else if (auto lineUp = context.world.lineUps.find(request.UserId);
               lineUp != context.world.lineUps.end()) {
        team = context.world.makeTeam(lineUp->second, request.UserId, "", request.UserId * 100, false);
    } else {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such club.");
        return;
    }
    answer.__set_TeamFormationId(int16_t(team.CurrentFormationId));
    auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return;
    for (const auto& [place, playerId] : formation->second.TeamPositions.position2players) {
        auto player = team.Players.find(int32_t(playerId));
        if (player != team.Players.end()) answer.PlayersBriefDict[place] = briefOf(player->second);
    }
    answer.__isset.PlayersBriefDict = true;
}

// 27: a formation of the configuration bought for BuyFormationHardCost diamonds; it joins the
// squad's line-ups with every place empty and no captain. Refused (negative) for a formation the
// configuration does not have, one the club owns already, or too few diamonds.
void answerBuyFormation(CallContext& context, const ts::buyFormation::Request& request,
                        ts::buyFormation::Response& answer) {
    UserState& user = *context.user;
    const auto& table = context.world.config.FormationSystem.Id2DefaultFormations;
    auto defined = table.find(int16_t(request.FormationId));
    if (defined == table.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such formation.");
        return;
    }
    if (user.team.Formations.count(request.FormationId) != 0) {
        answer.__set_Result(-2);
        answer.__set_Message("You have this formation already.");
        return;
    }
    const int32_t price = context.world.config.BuyFormationHardCost;
    if (user.base.HardMoney < price) {
        answer.__set_Result(-3);
        answer.__set_Message("Not enough diamonds.");
        return;
    }
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(int16_t(request.FormationId));
    for (int16_t place : defined->second.FormPoses) formation.TeamPositions.position2players[place] = -1;
    formation.TeamPositions.__isset.position2players = true;
    formation.__isset.TeamPositions = true;
    formation.__set_Captain(-1);
    user.team.Formations[request.FormationId] = formation;
    user.base.__set_HardMoney(user.base.HardMoney - price);
    context.changed = true;
}

}  // namespace

void registerGuildCalls(CallTable& table) {
    table.on<27>(answerBuyFormation);
    table.on<82>(answerBriefPlayers);
}

}  // namespace clubsim::gameserver
