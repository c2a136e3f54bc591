// Other users' line-ups and the guilds.
#include <algorithm>
#include <cctype>

#include "buyFormation_types.h"
#include "confirmJoinGuild_types.h"
#include "createGuild_types.h"
#include "getGuildDetail_types.h"
#include "getGuildList_types.h"
#include "getUserBriefPlayers_types.h"
#include "joinGuild_types.h"
#include "promoteGuildManager_types.h"
#include "quitGuild_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "voteGuildFormation_types.h"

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
// A guild of the world, or one that a player of this server founded (its summary alone: its
// members are the players whose guild it is). False for neither.
bool storedGuild(CallContext& context, int32_t guildId, clubsim::structs::structGuildDetail* guild) {
    if (auto found = context.world.guilds.find(guildId); found != context.world.guilds.end()) {
        *guild = found->second;
        return true;
    }
    if (auto founded = context.state.guilds.find(guildId); founded != context.state.guilds.end()) {
        *guild = clubsim::structs::structGuildDetail();
        guild->__set_GuildBase(founded->second);
        return true;
    }
    return false;
}

// The cards a member gives the guild team: the first MaxPlayersPerUser of its current line-up,
// by position code.
void addMemberCards(const clubsim::structs::Userteam& team, int most, std::vector<clubsim::structs::Player>* cards) {
    auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return;
    int given = 0;
    for (const auto& place : formation->second.TeamPositions.position2players) {
        if (given >= most) break;
        auto card = team.Players.find(int32_t(place.second));
        if (place.second <= 0 || card == team.Players.end()) continue;
        cards->push_back(card->second);
        ++given;
    }
}

bool guildAsSeenBy(CallContext& context, int32_t guildId, const UserState* asking,
                   clubsim::structs::structGuildDetail* guild) {
    if (!storedGuild(context, guildId, guild)) return false;
    for (const auto& [id, user] : context.state.users) {
        if (user.guildId != guildId && user.appliedGuildId != guildId) continue;
        clubsim::structs::structGuildMember member;
        member.__set_GuildUserBase(briefOfUser(user));
        member.__set_Role(user.guildId == guildId ? clubsim::structs::GUILD_ROLE::type(user.guildRole)
                                                  : clubsim::structs::GUILD_ROLE::GR_NORMAL);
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
    guild->__set_GuildTeam(guildTeamOf(context, *guild));
    guild->GuildBase.__set_State(int8_t(asking && asking->appliedGuildId == guildId ? 0 : 1));
    if (guildCupVoted(context, guildId)) guild->GuildBase.__set_VoteLeague(1);
    guild->__isset.GuildMembers = true;
    return true;
}

}  // namespace

clubsim::structs::Userteam guildTeamOf(CallContext& context, const clubsim::structs::structGuildDetail& guild) {
    const int32_t guildId = guild.GuildBase.Id;
    const int most = guild.GuildBase.MaxPlayersPerUser > 0 ? guild.GuildBase.MaxPlayersPerUser : 2;
    std::vector<clubsim::structs::Player> cards;
    for (const auto& member : guild.GuildMembers) {
        if (member.Confirmed != 1) continue;
        const int32_t id = member.GuildUserBase.Id;
        if (const UserState* user = context.state.user(id)) {
            if (user->guildId == guildId) addMemberCards(user->team, most, &cards);
        } else if (auto lineUp = context.world.lineUps.find(id); lineUp != context.world.lineUps.end()) {
            addMemberCards(context.world.makeTeam(lineUp->second, id, member.GuildUserBase.Name, id * 100, false),
                           most, &cards);
        }
    }
    // The guild's formation, or the configuration's first when it names none of them.
    const auto& formations = context.world.config.FormationSystem.Id2DefaultFormations;
    auto formation = formations.find(guild.GuildBase.FormationId);
    if (formation == formations.end()) formation = formations.begin();
    clubsim::structs::Userteam team;
    team.__set_TeamID(guildId);
    team.__set_Name(guild.GuildBase.Name);
    if (formation == formations.end()) return team;
    clubsim::structs::TeamFormation lineUp;
    lineUp.__set_FormationId(formation->first);
    size_t next = 0;
    for (int16_t place : formation->second.FormPoses) {
        int32_t id = -1;
        if (next < cards.size()) {
            id = cards[next].PlayerId;
            team.Players[id] = cards[next++];
        }
        lineUp.TeamPositions.position2players[place] = id;
    }
    lineUp.TeamPositions.__isset.position2players = true;
    lineUp.__isset.TeamPositions = true;
    // The captain a leader of the guild chose (setGuildTeamLeader), while that card plays on.
    lineUp.__set_Captain(-1);
    for (const auto& [id, user] : context.state.users) {
        if (user.guildId != guildId || user.guildCaptain <= 0) continue;
        for (const auto& place : lineUp.TeamPositions.position2players)
            if (place.second == user.guildCaptain) lineUp.__set_Captain(user.guildCaptain);
    }
    team.Formations[formation->first] = lineUp;
    team.__isset.Players = true;
    team.__isset.Formations = true;
    team.__set_CurrentFormationId(formation->first);
    return team;
}

bool guildDetailOf(CallContext& context, int32_t guildId, clubsim::structs::structGuildDetail* guild) {
    return guildAsSeenBy(context, guildId, context.user, guild);
}

namespace {

// 70: a guild by id; -1 the asking club's own guild, Result 1 when it has none. The answer also
// carries the friendly matches the caller played today, which the game keeps from its login.
void answerGuildDetail(CallContext& context, const ts::getGuildDetail::Request& request,
                       ts::getGuildDetail::Response& answer) {
    UserState& user = *context.user;
    answer.__set_AlreadyFriendlyCount(int32_t(user.friendlyPlayed.size()));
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
    clubsim::structs::structGuildDetail found;
    if (!storedGuild(context, request.GuildId, &found)) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such guild.");
        return;
    }
    const clubsim::structs::structGuildBase& base = found.GuildBase;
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
    user.guildRole = clubsim::structs::GUILD_ROLE::GR_NORMAL;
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
    clubsim::structs::structGuildDetail left;
    if (storedGuild(context, user.guildId, &left)) answer.__set_GuildBase(left.GuildBase);
    user.guildId = 0;
    user.guildRole = clubsim::structs::GUILD_ROLE::GR_NORMAL;
    user.guildCaptain = 0;
    context.changed = true;
}

// Lower-case ASCII, for names compared without case.
std::string folded(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Every guild id: the world's and the founded ones, ascending.
std::vector<int32_t> guildIds(CallContext& context) {
    std::vector<int32_t> ids;
    for (const auto& entry : context.world.guilds) ids.push_back(entry.first);
    for (const auto& entry : context.state.guilds) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

constexpr size_t kMostListed = 20;
constexpr size_t kLongestGuildName = 40;

// 71: recommended guilds are those the caller could join now (not its own, open, with room, within
// its fans); a search lists every guild whose name holds the text, without case. At most 20.
void answerGuildList(CallContext& context, const ts::getGuildList::Request& request,
                     ts::getGuildList::Response& answer) {
    UserState& user = *context.user;
    const std::string search = folded(trimmed(request.SearchString));
    if (request.GuildListType == ts::getGuildList::GUILD_LIST_TYPE::GLT_SEARCH && search.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("Enter a guild name to search for.");
        return;
    }
    for (int32_t id : guildIds(context)) {
        if (answer.GuildsDic.size() >= kMostListed) break;
        clubsim::structs::structGuildDetail guild;
        if (!guildAsSeenBy(context, id, &user, &guild)) continue;
        const clubsim::structs::structGuildBase& base = guild.GuildBase;
        switch (request.GuildListType) {
            case ts::getGuildList::GUILD_LIST_TYPE::GLT_SEARCH:
                if (folded(base.Name).find(search) == std::string::npos) continue;
                break;
            case ts::getGuildList::GUILD_LIST_TYPE::GLT_RECOMMEND:
                if (id == user.guildId || base.ConfirmMethod == 2 || base.MinFans > user.base.Fans ||
                    base.CurMembers >= base.MaxMembers)
                    continue;
                break;
            default:
                break;
        }
        answer.GuildsDic[id] = base;
    }
    answer.__isset.GuildsDic = true;
}

// 72: a club outside any guild founds one for CreateGuildSoftCost coins and becomes its owner. The
// name (trimmed for the checks, kept as sent) must be new among the guilds; the member limit is kept
// within the configuration's bounds and an emblem the catalogue lacks becomes its first one.
void answerCreateGuild(CallContext& context, const ts::createGuild::Request& request,
                       ts::createGuild::Response& answer) {
    UserState& user = *context.user;
    const clubsim::structs::structGlobalVals& config = context.world.config;
    const clubsim::structs::structGuildBase& asked = request.NewGuildBase;
    const std::string name = trimmed(asked.Name);
    auto refuse = [&](int8_t result, const char* message) {
        answer.__set_Result(result);
        answer.__set_Message(message);
    };
    if (user.guildId != 0) return refuse(-1, "Leave your guild first.");
    if (name.empty()) return refuse(-2, "A guild needs a name.");
    if (asked.Name.size() > kLongestGuildName) return refuse(-3, "That name is too long.");
    for (int32_t id : guildIds(context)) {
        clubsim::structs::structGuildDetail other;
        if (storedGuild(context, id, &other) && folded(trimmed(other.GuildBase.Name)) == folded(name))
            return refuse(-4, "A guild of that name exists.");
    }
    if (asked.ConfirmMethod < 0 || asked.ConfirmMethod > 2 || asked.MinFans < 0)
        return refuse(-5, "That join rule is unknown.");
    if (user.base.SoftMoney < config.CreateGuildSoftCost) return refuse(-6, "Not enough coins.");
    clubsim::structs::structGuildBase base;
    base.__set_Id(context.state.nextGuildId());
    base.__set_Name(asked.Name);
    base.__set_Brief(asked.Brief);
    const auto& symbols = context.world.config.SymbolSystemDef.Symbols;
    int16_t symbol = asked.Symbol;
    if (symbols.count(symbol) == 0 && !symbols.empty()) symbol = int16_t(symbols.begin()->first);
    base.__set_Symbol(symbol);
    base.__set_ConfirmMethod(asked.ConfirmMethod);
    base.__set_MinFans(asked.MinFans);
    const int low = std::min(config.UnionRecommendMin, config.UnionRecommendMax);
    base.__set_MaxPlayersPerUser(
        int8_t(std::clamp(int(asked.MaxPlayersPerUser), low, config.UnionRecommendMax)));
    base.__set_Fans(user.base.Fans);
    base.__set_Level(1);
    context.state.guilds[base.Id] = base;
    user.base.__set_SoftMoney(user.base.SoftMoney - config.CreateGuildSoftCost);
    user.guildId = base.Id;
    user.appliedGuildId = 0;
    user.guildRole = clubsim::structs::GUILD_ROLE::GR_OWNER;
    context.changed = true;
    guildAsSeenBy(context, base.Id, &user, &answer.GuildDetail);
    answer.__isset.GuildDetail = true;
}

// The caller's office in the guild, or -1 when it is not a member.
int officeIn(const UserState& user, int32_t guildId) {
    return user.guildId != 0 && user.guildId == guildId ? user.guildRole : -1;
}

// 76: the guild's owner or a manager accepts (the applicant becomes a member) or rejects an
// application waiting for that guild.
void answerConfirmJoin(CallContext& context, const ts::confirmJoinGuild::Request& request,
                       ts::confirmJoinGuild::Response& answer) {
    UserState& user = *context.user;
    if (officeIn(user, request.GuildId) < clubsim::structs::GUILD_ROLE::GR_MANAGER) {
        answer.__set_Result(-1);
        answer.__set_Message("Only the guild's leader and managers answer requests.");
        return;
    }
    UserState* applicant = context.state.user(request.UserIdConfirm);
    if (!applicant || applicant->appliedGuildId != request.GuildId) {
        answer.__set_Result(-2);
        answer.__set_Message("There is no such request.");
        return;
    }
    clubsim::structs::structGuildDetail guild;
    guildAsSeenBy(context, request.GuildId, &user, &guild);
    const bool accept = request.ConfirmResult == ts::confirmJoinGuild::CONFIRM_RESULT::ACCEPT;
    if (accept && guild.GuildBase.CurMembers >= guild.GuildBase.MaxMembers) {
        answer.__set_Result(-3);
        answer.__set_Message("The guild is full.");
        return;
    }
    applicant->appliedGuildId = 0;
    if (accept) {
        applicant->guildId = request.GuildId;
        applicant->guildRole = clubsim::structs::GUILD_ROLE::GR_NORMAL;
    }
    context.changed = true;
    guildAsSeenBy(context, request.GuildId, &user, &guild);
    answer.__set_GuildBase(guild.GuildBase);
}

// 77: the guild's owner makes a member a manager (UPGRADE) or a member again (DEGRADE).
void answerPromote(CallContext& context, const ts::promoteGuildManager::Request& request,
                   ts::promoteGuildManager::Response& answer) {
    UserState& user = *context.user;
    if (officeIn(user, request.GuildId) != clubsim::structs::GUILD_ROLE::GR_OWNER) {
        answer.__set_Result(-1);
        answer.__set_Message("Only the guild's leader names managers.");
        return;
    }
    UserState* member = context.state.user(request.UserIdPromote);
    if (!member || member == &user || officeIn(*member, request.GuildId) < 0) {
        answer.__set_Result(-2);
        answer.__set_Message("That club is no other member of the guild.");
        return;
    }
    member->guildRole = request.PromoteResult == ts::promoteGuildManager::PROMOTE_RESULT::UPGRADE
                            ? clubsim::structs::GUILD_ROLE::GR_MANAGER
                            : clubsim::structs::GUILD_ROLE::GR_NORMAL;
    context.changed = true;
}

// 78: the owner of a founded guild chooses the guild team's formation among the configuration's.
void answerVoteFormation(CallContext& context, const ts::voteGuildFormation::Request& request,
                         ts::voteGuildFormation::Response& answer) {
    UserState& user = *context.user;
    auto founded = context.state.guilds.find(request.GuildId);
    if (officeIn(user, request.GuildId) != clubsim::structs::GUILD_ROLE::GR_OWNER ||
        founded == context.state.guilds.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("Only the guild's leader chooses its formation.");
        return;
    }
    const auto& table = context.world.config.FormationSystem.Id2DefaultFormations;
    if (table.count(int16_t(request.FormationId)) == 0) {
        answer.__set_Result(-2);
        answer.__set_Message("There is no such formation.");
        return;
    }
    founded->second.__set_FormationId(int16_t(request.FormationId));
    context.changed = true;
}

}  // namespace

std::vector<clubsim::structs::structGuildBase> guildSummaries(CallContext& context) {
    std::vector<clubsim::structs::structGuildBase> summaries;
    for (int32_t id : guildIds(context)) {
        clubsim::structs::structGuildDetail guild;
        if (!storedGuild(context, id, &guild)) continue;
        int confirmed = 0;
        for (const auto& member : guild.GuildMembers) confirmed += member.Confirmed != 0 ? 1 : 0;
        for (const auto& [userId, user] : context.state.users) confirmed += user.guildId == id ? 1 : 0;
        guild.GuildBase.__set_Id(id);
        guild.GuildBase.__set_CurMembers(int8_t(std::min(confirmed, 127)));
        if (guildCupVoted(context, id)) guild.GuildBase.__set_VoteLeague(1);
        summaries.push_back(guild.GuildBase);
    }
    return summaries;
}

void registerGuildCalls(CallTable& table) {
    table.on<70>(answerGuildDetail);
    table.on<71>(answerGuildList);
    table.on<72>(answerCreateGuild);
    table.on<74>(answerJoinGuild);
    table.on<75>(answerQuitGuild);
    table.on<76>(answerConfirmJoin);
    table.on<77>(answerPromote);
    table.on<78>(answerVoteFormation);
    table.on<27>(answerBuyFormation);
    table.on<82>(answerBriefPlayers);
}

}  // namespace clubsim::gameserver
