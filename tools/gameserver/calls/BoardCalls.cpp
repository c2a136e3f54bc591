// The leaderboards: the clubs of the server ranked by level, by this week's PvP credit and by
// reputation (a club without credit or reputation is not on those boards), and the credit
// rewards, of which the stand-in has none to give.
#include <algorithm>
#include <tuple>

#include "getLeaderBoard_types.h"
#include "receiveCreditRewards_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace lb = clubsim::transport::getLeaderBoard;

// The most rows a board answers (the rank is a byte).
constexpr size_t kBoardRows = 50;

// 55: ranks from 1; MyPos the caller's rank, -1 when it is not on the board.
void answerBoard(CallContext& context, const lb::Request& request, lb::Response& answer) {
    const UserState& me = *context.user;
    answer.__set_MyPos(-1);
    if (request.LeadBoardType == lb::LeadBoardDef::GUILD ||
        request.LeadBoardType == lb::LeadBoardDef::TOP_PLAYER)
        return;  // no club of the stand-in is in a guild
    const int64_t week = creditWeekOf(context.now);
    struct Ranked {
        int64_t score;
        int64_t second;
        const UserState* user;
    };
    std::vector<Ranked> ranked;
    for (const auto& [id, user] : context.state.users) {
        if (user.serverId != me.serverId) continue;
        const int32_t credit = user.creditWeek == week ? user.weeklyPvPCredit : 0;
        switch (request.LeadBoardType) {
            case lb::LeadBoardDef::CREDIT:
                if (credit > 0) ranked.push_back({credit, user.base.Level, &user});
                break;
            case lb::LeadBoardDef::REPUTATION:
                if (user.base.Reputation > 0)
                    ranked.push_back({user.base.Reputation, user.base.Level, &user});
                break;
            default:
                ranked.push_back({user.base.Level, user.base.Fans, &user});
                break;
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(b.score, b.second) < std::tie(a.score, a.second);
    });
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
        brief.__set_Credit(user.creditWeek == week ? user.weeklyPvPCredit : 0);
        answer.userLeadBoardList[int8_t(i + 1)] = brief;
    }
}

// 153: nothing is due in the stand-in's credit periods.
void answerClaim(CallContext&, const clubsim::transport::receiveCreditRewards::Request&,
                 clubsim::transport::receiveCreditRewards::Response& answer) {
    answer.__set_Result(1);
    answer.__set_Message("No credit rewards are due.");
}

}  // namespace

void registerBoardCalls(CallTable& table) {
    table.on<55>(answerBoard);
    table.on<153>(answerClaim);
}

}  // namespace clubsim::gameserver
