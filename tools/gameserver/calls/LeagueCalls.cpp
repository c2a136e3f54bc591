// The grade league: its grades (174) and the user's standing in it (175). A club joins at its
// first 175 in the lowest grade, in a group with the world's league clubs of
// answers/userGradeLeague.json; its grade-league matches (GradeMatchCalls.cpp) fill both rows of
// the table, its match list and the challenge marks (one match a club a phase), and charge or
// spend its power. A phase lasts calendar.json's LeaguePhase from midnight; when the club's
// phase has ended, a phase it played in is settled by its table: the top two go up a grade, the
// bottom two down (where the grades go on), the change is announced (GradeChange 1 up, 2 down,
// until a request clears it) and logged, and a new table starts. All of it is kept in the state.
#include <algorithm>

#include "getGradeLeagues_types.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "userGradeLeague_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;
namespace ugl = clubsim::transport::userGradeLeague;

// Instance ids of a league club's cards in a grade-league match, clear of the squads' own.
constexpr int32_t kLeagueCardBase = 910000;
// The power a played match adds, up to MaxPower.
constexpr int32_t kPowerPerMatch = 50;
// How many clubs of a table go up, and down, at the end of a phase.
constexpr size_t kPromoted = 2;
constexpr size_t kRelegated = 2;

int64_t phaseOf(CallContext& context, int64_t now) {
    return calendar::cycleOf(now, context.world.calendar.leaguePhase);
}

int64_t phaseEnd(CallContext& context, int64_t phase) {
    return calendar::cycleStart(phase + 1, context.world.calendar.leaguePhase);
}

ts::getGradeLeagues::Response gradeLeagues(CallContext& context) {
    ts::getGradeLeagues::Response leagues;
    if (const rapidjson::Value* json = context.world.answerFor("getGradeLeagues")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&leagues, *json, &ignored);
    }
    return leagues;
}

// 174: the world's grades, and the next phase: it starts when the one running ends (the league
// screen asks again then) and ends a phase later.
void answerGradeLeagues(CallContext& context, const ts::getGradeLeagues::Request&,
                        ts::getGradeLeagues::Response& answer) {
    answer = gradeLeagues(context);
    answer.__set_Result(0);
    const int64_t next = phaseOf(context, context.now) + 1;
    answer.__set_NextStartTime(int32_t(phaseEnd(context, next - 1)));
    answer.__set_NextEndTime(int32_t(phaseEnd(context, next)));
}

// The table's order: points, goal difference, goals, then the caller, then the lower id; ranks
// from 1 in that order.
void rankTable(std::vector<ugl::GradeLeagueUserBrief>& table, int32_t callerId) {
    std::stable_sort(table.begin(), table.end(), [callerId](const auto& a, const auto& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        if (a.GoalDiff != b.GoalDiff) return a.GoalDiff > b.GoalDiff;
        if (a.GoalCount != b.GoalCount) return a.GoalCount > b.GoalCount;
        const bool aCaller = a.UserBriefBase.Id == callerId;
        const bool bCaller = b.UserBriefBase.Id == callerId;
        if (aCaller != bCaller) return aCaller;
        return a.UserBriefBase.Id < b.UserBriefBase.Id;
    });
    int32_t rank = 0;
    for (auto& entry : table) entry.__set_Rank(++rank);
}

ugl::GradeLeagueUserBrief* rowOf(ugl::Response& league, int32_t id) {
    for (auto& entry : league.Leaderboard) {
        if (entry.UserBriefBase.Id == id) return &entry;
    }
    return nullptr;
}

// One match into a row of the table.
void addResult(ugl::GradeLeagueUserBrief& row, int goals, int conceded) {
    row.__set_MatchCount(int8_t(row.MatchCount + 1));
    if (goals > conceded) {
        row.__set_WinCount(int8_t(row.WinCount + 1));
        row.__set_Score(row.Score + 3);
    } else if (goals == conceded) {
        row.__set_DrawCount(int8_t(row.DrawCount + 1));
        row.__set_Score(row.Score + 1);
    } else {
        row.__set_LoseCount(int8_t(row.LoseCount + 1));
    }
    row.__set_GoalCount(int16_t(row.GoalCount + goals));
    row.__set_ConcededGoalCount(int16_t(row.ConcededGoalCount + conceded));
    row.__set_GoalDiff(int16_t(row.GoalCount - row.ConcededGoalCount));
}

// 175: the caller's standing, joined at the first call.
void answerUserGrade(CallContext& context, const ugl::Request& request, ugl::Response& answer) {
    const ts::getGradeLeagues::Response leagues = gradeLeagues(context);
    if (leagues.GradeLeagues.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("The grade league is closed.");
        return;
    }
    UserState& user = *context.user;
    ugl::Response& league = gradeLeagueOf(context, user);
    // The caller's own row follows its club record.
    if (ugl::GradeLeagueUserBrief* mine = rowOf(league, user.id)) {
        mine->UserBriefBase.__set_Name(user.base.Name);
        mine->UserBriefBase.__set_Level(user.base.Level);
        mine->UserBriefBase.__set_AvatarId(user.base.AvatarId);
        mine->UserBriefBase.__set_Profile(user.base.Profile);
    }
    answer = league;
    answer.__set_Result(0);
    // The announcement is answered once more, to the request that clears it.
    if (request.ClearGradeChangeFlag && league.GradeChange != 0) {
        league.__set_GradeChange(0);
        context.changed = true;
    }
    if (!request.FetchLeaderboard) answer.Leaderboard.clear();
    if (!request.FetchMatchLog) answer.MatchLogs.clear();
    if (!request.FetchGradeChangeLog) answer.GradeChangeLogs.clear();
}

// The world's group of league clubs, each row at the start of a phase.
std::vector<ugl::GradeLeagueUserBrief> worldGroup(CallContext& context) {
    ugl::Response world;
    if (const rapidjson::Value* json = context.world.answerFor("userGradeLeague")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&world, *json, &ignored);
    }
    std::vector<ugl::GradeLeagueUserBrief> group;
    for (const auto& row : world.Leaderboard) {
        ugl::GradeLeagueUserBrief fresh;
        fresh.__set_UserBriefBase(row.UserBriefBase);
        group.push_back(fresh);
    }
    return group;
}

// A new table for the phase: the world's clubs and the club, no match played.
void startTable(CallContext& context, UserState& user, ugl::Response& league) {
    league.__set_Leaderboard(worldGroup(context));
    ugl::GradeLeagueUserBrief mine;
    mine.UserBriefBase.__set_Id(user.id);
    mine.UserBriefBase.__set_Name(user.base.Name);
    mine.UserBriefBase.__set_Level(user.base.Level);
    league.Leaderboard.insert(league.Leaderboard.begin(), mine);
    rankTable(league.Leaderboard, user.id);
    league.MatchLogs.clear();
}

// The grade and its neighbours in the table of grades (ascending ids from the bottom).
void placeInGrade(ugl::Response& league, const ts::getGradeLeagues::Response& leagues, int32_t gradeId) {
    auto grade = leagues.GradeLeagues.find(gradeId);
    if (grade == leagues.GradeLeagues.end()) return;
    league.__set_GradeId(gradeId);
    league.__set_PrevGradeId(grade == leagues.GradeLeagues.begin() ? 0 : std::prev(grade)->first);
    auto next = std::next(grade);
    league.__set_NextGradeId(next == leagues.GradeLeagues.end() ? 0 : next->first);
}

// The phase the club's table is of has ended: a phase it played in moves it by its place (the
// top two up, the bottom two down, where there is a grade to go to), announced and logged; then
// a new table starts.
void settlePhase(CallContext& context, UserState& user, ugl::Response& league) {
    const int64_t now = phaseOf(context, context.now);
    if (user.leaguePhase >= now) return;
    if (user.leaguePhase == 0) {
        // A table kept from before the phases ended: it is of the phase running.
        user.leaguePhase = now;
        context.changed = true;
        return;
    }
    const int64_t ended = user.leaguePhase;
    user.leaguePhase = now;
    context.changed = true;
    const ugl::GradeLeagueUserBrief* mine = rowOf(league, user.id);
    if (mine && mine->MatchCount > 0) {
        const ts::getGradeLeagues::Response leagues = gradeLeagues(context);
        const size_t place = size_t(mine->Rank);
        const size_t clubs = league.Leaderboard.size();
        int8_t change = 0;
        int32_t grade = league.GradeId;
        if (place >= 1 && place <= kPromoted && league.NextGradeId != 0) {
            change = 1;
            grade = league.NextGradeId;
        } else if (clubs > kPromoted + kRelegated && place + kRelegated > clubs && league.PrevGradeId != 0) {
            change = 2;
            grade = league.PrevGradeId;
        }
        ugl::GradeLeagueGradeChangeLog log;
        log.__set_Date(int32_t(phaseEnd(context, ended)));
        log.__set_GradeId(league.GradeId);
        log.__set_Rank(int32_t(place));
        log.__set_GradeChange(change);
        log.__set_NewGradeId(grade);
        league.GradeChangeLogs.insert(league.GradeChangeLogs.begin(), log);
        if (change != 0) placeInGrade(league, leagues, grade);
        league.__set_GradeChange(change);
    }
    startTable(context, user, league);
}

}  // namespace

ugl::Response& gradeLeagueOf(CallContext& context, UserState& user) {
    ugl::Response& league = user.gradeLeague;
    if (league.GradeId != 0) {
        settlePhase(context, user, league);
        return league;
    }
    const ts::getGradeLeagues::Response leagues = gradeLeagues(context);
    if (const rapidjson::Value* json = context.world.answerFor("userGradeLeague")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&league, *json, &ignored);
    }
    // The lowest grade: no grade below it.
    if (!leagues.GradeLeagues.empty()) placeInGrade(league, leagues, leagues.GradeLeagues.begin()->first);
    league.__set_GroupId(1);
    startTable(context, user, league);
    user.leaguePhase = phaseOf(context, context.now);
    context.changed = true;
    return league;
}

bool challengedAlready(CallContext& context, UserState& user, int32_t id) {
    const ugl::GradeLeagueUserBrief* row = rowOf(gradeLeagueOf(context, user), id);
    return row && row->Challenged;
}

bool gradeGroupTeam(CallContext& context, UserState& user, int32_t id, clubsim::structs::Userteam* team) {
    if (id == user.id) return false;
    const ugl::GradeLeagueUserBrief* row = rowOf(gradeLeagueOf(context, user), id);
    if (!row) return false;
    auto lineUp = context.world.lineUps.find(id);
    if (lineUp == context.world.lineUps.end()) return false;
    *team = context.world.makeTeam(lineUp->second, id, row->UserBriefBase.Name, kLeagueCardBase, false);
    return true;
}

void recordGradeMatch(CallContext& context, UserState& user, int32_t opponent, int goals, int conceded,
                      bool rouse) {
    ugl::Response& league = gradeLeagueOf(context, user);
    if (ugl::GradeLeagueUserBrief* mine = rowOf(league, user.id)) addResult(*mine, goals, conceded);
    if (ugl::GradeLeagueUserBrief* theirs = rowOf(league, opponent)) {
        addResult(*theirs, conceded, goals);
        theirs->__set_Challenged(true);
    }
    rankTable(league.Leaderboard, user.id);
    ugl::GradeLeagueMatchLog log;
    log.__set_OpponentUserId(opponent);
    log.__set_MyGoalCount(goals);
    log.__set_OpGoalCount(conceded);
    log.__set_ScoreChange(goals > conceded ? 3 : goals == conceded ? 1 : 0);
    // The challenger plays at home.
    log.__set_IsHomeTeam(true);
    league.MatchLogs.insert(league.MatchLogs.begin(), log);
    const int32_t charged = rouse ? 0 : league.Power + kPowerPerMatch;
    league.__set_Power(std::max<int32_t>(0, std::min(charged, league.MaxPower)));
    context.changed = true;
}

void registerLeagueCalls(CallTable& table) {
    table.on<174>(answerGradeLeagues);
    table.on<175>(answerUserGrade);
}

}  // namespace clubsim::gameserver
