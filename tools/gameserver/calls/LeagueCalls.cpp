// The leagues the hub reads: the grade league's grades and the user's standing in it.
#include "getGradeLeagues_types.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "userGradeLeague_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

ts::getGradeLeagues::Response gradeLeagues(CallContext& context) {
    ts::getGradeLeagues::Response leagues;
    if (const rapidjson::Value* json = context.world.answerFor("getGradeLeagues")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&leagues, *json, &ignored);
    }
    return leagues;
}

// 174: the world's grades; the next phase starts at the next midnight and lasts a week.
void answerGradeLeagues(CallContext& context, const ts::getGradeLeagues::Request&,
                        ts::getGradeLeagues::Response& answer) {
    answer = gradeLeagues(context);
    answer.__set_Result(0);
    const int32_t tomorrow = int32_t(context.now - context.now % 86400 + 86400);
    answer.__set_NextStartTime(tomorrow);
    answer.__set_NextEndTime(tomorrow + 7 * 86400);
}

// 175: every club starts in the lowest grade, in one group with the world's friends; its power is
// the mean rating of its line-up.
void answerUserGrade(CallContext& context, const ts::userGradeLeague::Request& request,
                     ts::userGradeLeague::Response& answer) {
    const ts::getGradeLeagues::Response leagues = gradeLeagues(context);
    if (leagues.GradeLeagues.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("The grade league is closed.");
        return;
    }
    UserState& user = *context.user;
    auto grade = leagues.GradeLeagues.begin();
    answer.__set_GradeId(grade->first);
    answer.__set_PrevGradeId(grade->first);
    auto next = std::next(grade);
    answer.__set_NextGradeId(next == leagues.GradeLeagues.end() ? grade->first : next->first);
    answer.__set_GroupId(1);
    double total = 0;
    for (const PlayerRatings& r : context.match.rate(user.team))
        total += std::max(std::max(r.attack, r.defence), std::max(r.control, r.keep));
    const int32_t power = int32_t(total / 11);
    answer.__set_Power(power);
    answer.__set_MaxPower(power);
    answer.__set_RouseEffect(1.1);
    if (request.FetchLeaderboard) {
        ts::userGradeLeague::GradeLeagueUserBrief mine;
        mine.UserBriefBase.__set_Id(user.id);
        mine.UserBriefBase.__set_Name(user.base.Name);
        mine.UserBriefBase.__set_Level(user.base.Level);
        mine.UserBriefBase.__set_AvatarId(user.base.AvatarId);
        mine.UserBriefBase.__set_Profile(user.base.Profile);
        mine.__set_Rank(1);
        answer.Leaderboard.push_back(mine);
        int32_t rank = 1;
        for (const auto& friendBase : context.world.friends.Friends) {
            ts::userGradeLeague::GradeLeagueUserBrief other;
            other.__set_UserBriefBase(friendBase);
            other.__set_Rank(++rank);
            answer.Leaderboard.push_back(other);
        }
    }
}

}  // namespace

void registerLeagueCalls(CallTable& table) {
    table.on<174>(answerGradeLeagues);
    table.on<175>(answerUserGrade);
}

}  // namespace clubsim::gameserver
