// The leaderboards: the clubs of the server ranked by level, by this week's PvP credit and by
// their place on the reputation ladder (a club without credit, or off the ladder, is not on those
// boards), the guilds ranked by level (a list, not keyed by a byte: every guild is on it), and
// the credit rewards: the configuration's mapCreditRewards by the club's place on
// last week's credit board, claimable once during the week after (the reward's window).
#include <algorithm>
#include <tuple>

#include "getLeaderBoard_types.h"
#include "receiveCreditRewards_types.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/RewardKeys.h"

namespace clubsim::gameserver {
namespace {

namespace lb = clubsim::transport::getLeaderBoard;

// The most rows a board answers (the rank is a byte).
constexpr size_t kBoardRows = 50;

struct Ranked {
    int64_t score;
    int64_t second;
    const UserState* user;
};

// Highest first, then the second key, then the order of the server's users.
void rankBoard(std::vector<Ranked>& ranked) {
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(b.score, b.second) < std::tie(a.score, a.second);
    });
}

// The clubs of the server by their PvP credit of a week, the most first; those without none.
std::vector<Ranked> creditBoard(CallContext& context, int16_t serverId, int64_t week) {
    std::vector<Ranked> ranked;
    for (const auto& [id, user] : context.state.users) {
        const int32_t credit = creditOfWeek(user, week);
        if (user.serverId == serverId && credit > 0) ranked.push_back({credit, user.base.Level, &user});
    }
    rankBoard(ranked);
    return ranked;
}

// The caller's place on last week's credit board (from 1), 0 when it was not on it.
int32_t lastWeekPlace(CallContext& context, const UserState& me) {
    const auto board = creditBoard(context, me.serverId, calendar::weekOf(context.now) - 1);
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i].user->id == me.id) return int32_t(i + 1);
    return 0;
}

// The reward of a place: the band whose first place is the last one at or above it.
const clubsim::structs::structRewardBrief* rewardOfPlace(CallContext& context, int32_t place) {
    const auto& bands = context.world.config.mapCreditRewards;
    if (place <= 0) return nullptr;
    auto band = bands.upper_bound(place);
    if (band == bands.begin()) return nullptr;
    return &std::prev(band)->second;
}

bool creditRewardTaken(CallContext& context, const UserState& user) {
    auto taken = user.renewals.find(rewardkeys::kCreditReward);
    return taken != user.renewals.end() && taken->second.period == calendar::weekOf(context.now) - 1;
}

// The guild board: every guild of the world and of the server by level, then fans, the highest
// first (then by id); MyPos the caller's guild's place from 1, -1 outside a guild.
void answerGuildBoard(CallContext& context, lb::Response& answer) {
    std::vector<clubsim::structs::structGuildBase> guilds = guildSummaries(context);
    std::stable_sort(guilds.begin(), guilds.end(), [](const auto& a, const auto& b) {
        return std::tie(b.Level, b.Fans) < std::tie(a.Level, a.Fans);
    });
    for (size_t i = 0; i < guilds.size(); ++i)
        if (context.user->guildId != 0 && guilds[i].Id == context.user->guildId) answer.__set_MyPos(int32_t(i + 1));
    answer.__set_guildLeadBoardList(std::move(guilds));
}

// 55: ranks from 1; MyPos the caller's rank, -1 when it is not on the board.
void answerBoard(CallContext& context, const lb::Request& request, lb::Response& answer) {
    const UserState& me = *context.user;
    answer.__set_MyPos(-1);
    if (request.LeadBoardType == lb::LeadBoardDef::GUILD) {
        answerGuildBoard(context, answer);
        return;
    }
    if (request.LeadBoardType == lb::LeadBoardDef::TOP_PLAYER) return;  // not kept by the stand-in
    const int64_t week = creditWeekOf(context.now);
    std::vector<Ranked> ranked;
    if (request.LeadBoardType == lb::LeadBoardDef::CREDIT) {
        ranked = creditBoard(context, me.serverId, week);
    } else {
        for (const auto& [id, user] : context.state.users) {
            if (user.serverId != me.serverId) continue;
            if (request.LeadBoardType != lb::LeadBoardDef::REPUTATION)
                ranked.push_back({user.base.Level, user.base.Fans, &user});
            else if (user.base.ReputationRank > 0)  // the ladder's order: rank 1 on top
                ranked.push_back({-int64_t(user.base.ReputationRank), 0, &user});
        }
        rankBoard(ranked);
    }
    for (size_t i = 0; i < ranked.size(); ++i) {
        const UserState& user = *ranked[i].user;
        if (user.id == me.id) answer.__set_MyPos(int32_t(i + 1));
        if (i >= kBoardRows) continue;
        clubsim::structs::structUserBriefBase brief;
        brief.__set_Id(user.id);
        brief.__set_Name(user.base.Name);
        brief.__set_VIP(user.base.VIP);
        brief.__set_Level(user.base.Level);
        brief.__set_Fans(user.base.Fans);
        brief.__set_Profile(user.base.Profile);
        brief.__set_Credit(creditOfWeek(user, week));
        brief.__set_ReputationRank(user.base.ReputationRank);
        answer.userLeadBoardList[int8_t(i + 1)] = brief;
    }
}

// 153: last week's credit reward, once, during this week; Result 1 when none waits.
void answerClaim(CallContext& context, const clubsim::transport::receiveCreditRewards::Request&,
                 clubsim::transport::receiveCreditRewards::Response& answer) {
    UserState& user = *context.user;
    const clubsim::structs::structRewardBrief* reward =
        creditRewardTaken(context, user) ? nullptr : rewardOfPlace(context, lastWeekPlace(context, user));
    if (reward == nullptr) {
        answer.__set_Result(1);
        answer.__set_Message("No credit rewards are due.");
        return;
    }
    Renewal& taken = user.renewals[rewardkeys::kCreditReward];
    ++taken.taken;
    taken.period = calendar::weekOf(context.now) - 1;
    answer.RewardsList.push_back(grantOffer(context, user, *reward));
    answer.__set_Result(0);
    context.changed = true;
}

}  // namespace

int32_t creditOfWeek(const UserState& user, int64_t week) {
    if (user.creditWeek == week) return user.weeklyPvPCredit;
    if (user.lastCreditWeek == week) return user.lastWeekCredit;
    return 0;
}

int32_t creditRewardsWaiting(CallContext& context, const UserState& user) {
    if (creditRewardTaken(context, user)) return 0;
    return rewardOfPlace(context, lastWeekPlace(context, user)) != nullptr ? 1 : 0;
}

void registerBoardCalls(CallTable& table) {
    table.on<55>(answerBoard);
    table.on<153>(answerClaim);
}

}  // namespace clubsim::gameserver
