// Other users' line-ups and the guilds.
#include <algorithm>

#include "buyFormation_types.h"
#include "getGuildDetail_types.h"
#include "getUserBriefPlayers_types.h"
#include "joinGuild_types.h"
#include "quitGuild_types.h"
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

// A player's brief as guild lists show it.
clubsim::structs::structUserBriefBase briefOfUser(const UserState& user) {
    clubsim::structs::structUserBriefBase brief;
    brief.__set_Id(user.id);
    brief.__set_Name(user.base.Name);
    brief.__set_Level(user.base.Level);
    brief.__set_Fans(user.base.Fans);
    brief.__set_SoftMoney(user.base.SoftMoney);
    brief.__set_Profile(user.base.Profile);
    brief.__set_AvatarId(user.base.AvatarId);
    return brief;
}

// The world's guild as the asking club sees it: its members and this server's players who
// joined it (confirmed) or wait for approval (not confirmed), the count of confirmed members,
// and State 0 when the asking club's application waits. Null for a guild the world lacks.
bool guildAsSeenBy(CallContext& context, int32_t guildId, const UserState* asking,
                   clubsim::structs::structGuildDetail* guild) {
    auto found = context.world.guilds.find(guildId);
    if (found == context.world.guilds.end()) return false;
    *guild = found->second;
    for (const auto& [id, user] : context.state.users) {
        if (user.guildId != guildId && user.appliedGuildId != guildId) continue;
        clubsim::structs::structGuildMember member;
        member.__set_GuildUserBase(briefOfUser(user));
        member.__set_Role(clubsim::structs::GUILD_ROLE::GR_NORMAL);
        member.__set_Confirmed(user.guildId == guildId ? 1 : 0);
        member.__set_FavoriteFormation(int16_t(user.team.CurrentFormationId));
        guild->GuildMembers.push_back(member);
    }
    int confirmed = 0;
    for (auto& member : guild->GuildMembers) {
        if (member.Confirmed == 0) continue;
        ++confirmed;
        member.GuildUserBase.__set_GuildId(guildId);
        member.GuildUserBase.__set_GuildName(guild->GuildBase.Name);
        member.GuildUserBase.__set_GuildFans(guild->GuildBase.Fans);
    }
    guild->GuildBase.__set_CurMembers(int8_t(std::min(confirmed, 127)));
    guild->GuildBase.__set_State(int8_t(asking && asking->appliedGuildId == guildId ? 0 : 1));
    guild->__isset.GuildMembers = true;
    return true;
}

// 70: a guild by id; -1 the asking club's own guild, Result 1 when it has none.
void answerGuildDetail(CallContext& context, const ts::getGuildDetail::Request& request,
                       ts::getGuildDetail::Response& answer) {
    UserState& user = *context.user;
    const int32_t guildId = request.GuildId == -1 ? user.guildId : request.GuildId;
    if (request.GuildId == -1 && guildId == 0) {
        answer.__set_Result(1);
        return;
    }
    if (!guildAsSeenBy(context, guildId, &user, &answer.GuildDetail)) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such guild.");
        return;
    }
    answer.__isset.GuildDetail = true;
}

// 74: joining by the guild's join mode: 0 joins at once (Result 0 with the guild), 1 applies
// (Result 1, the leader approves), 2 refuses. A club in a guild, or with fewer fans than the
// guild asks, is refused too.
void answerJoinGuild(CallContext& context, const ts::joinGuild::Request& request,
                     ts::joinGuild::Response& answer) {
    UserState& user = *context.user;
    auto found = context.world.guilds.find(request.GuildId);
    if (found == context.world.guilds.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such guild.");
        return;
    }
    const clubsim::structs::structGuildBase& base = found->second.GuildBase;
    if (user.guildId != 0) {
        answer.__set_Result(-2);
        answer.__set_Message("Leave your guild first.");
        return;
    }
    if (base.ConfirmMethod == 2) {
        answer.__set_Result(-3);
        answer.__set_Message("This guild takes no new members.");
        return;
    }
    if (user.base.Fans < base.MinFans) {
        answer.__set_Result(-4);
        answer.__set_Message("Your club needs more fans for this guild.");
        return;
    }
    context.changed = true;
    if (base.ConfirmMethod == 1) {
        user.appliedGuildId = request.GuildId;
        answer.__set_Result(1);
        return;
    }
    user.guildId = request.GuildId;
    user.appliedGuildId = 0;
    guildAsSeenBy(context, request.GuildId, &user, &answer.GuildDetail);
    answer.__isset.GuildDetail = true;
}

// 75: a club leaves its guild. Only the caller itself can be made to leave here: the stand-in's
// guilds have no player leaders who could remove others.
void answerQuitGuild(CallContext& context, const ts::quitGuild::Request& request,
                     ts::quitGuild::Response& answer) {
    UserState& user = *context.user;
    if (request.UserIdQuit != user.id) {
        answer.__set_Result(-1);
        answer.__set_Message("Only the guild's leader can remove a member.");
        return;
    }
    if (user.guildId == 0 || user.guildId != request.GuildId) {
        answer.__set_Result(-2);
        answer.__set_Message("You are not in this guild.");
        return;
    }
    if (auto found = context.world.guilds.find(user.guildId); found != context.world.guilds.end())
        answer.__set_GuildBase(found->second.GuildBase);
    user.guildId = 0;
    context.changed = true;
}

}  // namespace

void registerGuildCalls(CallTable& table) {
    table.on<70>(answerGuildDetail);
    table.on<74>(answerJoinGuild);
    table.on<75>(answerQuitGuild);
    table.on<27>(answerBuyFormation);
    table.on<82>(answerBriefPlayers);
}

}  // namespace clubsim::gameserver
