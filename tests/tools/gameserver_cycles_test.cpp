// The stand-in server's cycles and phases, each through its calls over loopback on a clock the
// test moves: the cups' editions every two hours, one club cup open for sign-up while the other
// plays, the seasons counting the editions, a sign-up held for one running edition; and the
// grade league's phases of a day, which end by the table: the top two up, the bottom two down,
// announced once and logged, one match a club a phase. Kept over a restart.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"
#include "tools/gameserver/ServerClock.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace cal = clubsim::gameserver::calendar;
using State = clubsim::structs::Chshp_State;

// A Wednesday of the fixture's week.
const int64_t kFirstDay = cal::dayOf(1'700'000'000) + 1;

class CyclesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        at(0, 8);
    }

    void at(int day, int hour, int minute = 0) { clockNow = cal::moment(kFirstDay + day, hour, minute); }

    std::map<int32_t, clubsim::structs::Championship> cups(int type = 0) {
        ts::getChampionships::Request request;
        request.__set_getType(clubsim::structs::Chshp_Type::type(type));
        return ask<56>(request).Championships;
    }

    ts::signUpChampion::Response signUp(int32_t cup) {
        ts::signUpChampion::Request request;
        request.__set_CpInstanceId(cup);
        return ask<66>(request);
    }

    ts::userGradeLeague::Response standing(bool clearChange = false) {
        ts::userGradeLeague::Request request;
        request.__set_ClearGradeChangeFlag(clearChange);
        request.__set_FetchLeaderboard(true);
        request.__set_FetchMatchLog(true);
        request.__set_FetchGradeChangeLog(true);
        return ask<175>(request);
    }

    ts::calcMatch::Response leagueMatch(int32_t opponent, int goals, int conceded) {
        server->faults().setNextMatch({goals, conceded});
        ts::calcMatch::Request request;
        request.__set_TeamId0(userId);
        request.__set_TeamId1(opponent);
        request.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
        return ask<38>(request);
    }

    const ts::userGradeLeague::GradeLeagueUserBrief* rowOf(const ts::userGradeLeague::Response& league,
                                                           int32_t id) {
        for (const auto& row : league.Leaderboard)
            if (row.UserBriefBase.Id == id) return &row;
        return nullptr;
    }
};

// At every hour one club cup is open for sign-up while the other plays its rounds (or, in the
// last five minutes of its two hours, is closed); the windows answered are the ones of that
// sign-up, and every edition is a season of its own.
TEST_F(CyclesTest, OneClubCupIsOpenForSignUpAtEveryHour) {
    ASSERT_NO_FATAL_FAILURE(logInAccount());
    const struct {
        int hour, minute;
        int harbour, coast;  // the states of cups 501 and 502
    } cases[] = {
        {0, 0, 0, 1}, {0, 59, 0, 12}, {1, 0, 1, 0},   {1, 54, 11, 0},  {1, 55, 12, 0},
        {3, 0, 1, 0}, {11, 0, 1, 0},  {18, 40, 0, 9}, {23, 59, 12, 0},
    };
    std::set<int> seasons;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        at(0, c.hour, c.minute);
        const auto list = cups();
        EXPECT_EQ(int(list.at(501).CurrentState), c.harbour);
        EXPECT_EQ(int(list.at(502).CurrentState), c.coast);
        EXPECT_EQ(list.count(503), 1u);
        EXPECT_EQ(int(list.at(503).CurrentState), int(State::CHSHPS_INVALID)) << "stays invalid";
        // The sign-up window answered: the one open now, else the next one.
        for (int32_t id : {501, 502}) {
            const auto& cup = list.at(id);
            EXPECT_EQ(cup.SignUpEndTime - cup.SignUpStartTime, 3600) << id;
            if (int(cup.CurrentState) == 0) {
                EXPECT_LE(cup.SignUpStartTime, clockNow.load()) << id;
                EXPECT_GT(cup.SignUpEndTime, clockNow.load()) << id;
            } else {
                EXPECT_GT(cup.SignUpStartTime, clockNow.load()) << id;
            }
        }
        seasons.insert(list.at(502).Season);
        // The state call agrees, and its window holds now.
        ts::getChampionshipStateTime::Request state;
        state.__set_ChampionshipInstanceId(502);
        const auto answered = ask<57>(state);
        EXPECT_EQ(int(answered.CurrentState), c.coast);
        EXPECT_LE(answered.StartTime, clockNow.load());
        EXPECT_GT(answered.EndTime, clockNow.load());
    }
    EXPECT_GE(seasons.size(), 6u) << "the seasons count the editions";
    at(0, 1, 0);
    const int season = cups().at(502).Season;
    at(0, 3, 0);
    EXPECT_EQ(cups().at(502).Season, (season + 1) % 100) << "the next edition, two hours later";
}

// A sign-up holds one running edition: another cup's sign-up is refused until that edition is
// over; the next edition of the same cup starts without it; the edition done shows in the
// history with its season, and last season's bracket has the club where it played.
TEST_F(CyclesTest, ASignUpIsForOneEditionAndItsSeasonGoesIntoTheHistory) {
    ASSERT_NO_FATAL_FAILURE(logInAccount(1002, "demo-veteran-token"));  // past the cups' levels
    at(0, 3, 10);
    const int season = cups().at(502).Season;
    EXPECT_EQ(signUp(501).Result, 1) << "the Harbour Championship plays its rounds";
    ASSERT_EQ(signUp(502).Result, 0);
    EXPECT_EQ(signUp(502).Result, 2) << "signed up already";
    EXPECT_EQ(cups().at(502).myChampionTeamId, userId);
    at(0, 4, 30);
    EXPECT_EQ(signUp(501).Result, 3) << "the Coast Championship's edition still runs";
    ts::getChampionshipResults::Request results;
    results.__set_ChampionshipInstanceId(502);
    EXPECT_FALSE(ask<68>(results).ChampionshipMatchResults.empty()) << "its last sixteen have played";
    server.reset();
    startServer();
    EXPECT_EQ(cups().at(502).myChampionTeamId, userId) << "kept over a restart";

    // 05:10: the Coast Championship's next edition is open, without the club; the one played
    // is history, and last season's bracket is that edition, complete, with the club in it.
    at(0, 5, 10);
    const auto list = cups();
    EXPECT_EQ(int(list.at(502).CurrentState), 0);
    EXPECT_EQ(list.at(502).Season, (season + 1) % 100);
    EXPECT_EQ(list.at(502).myChampionTeamId, 0);
    const auto history = ask<61>().History;
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].CId, 2);
    EXPECT_EQ(history[0].Season, season);
    ts::getChampionshipVsMap::Request bracket;
    bracket.__set_ChampionshipId(2);
    bracket.__set_Season(int16_t(season));
    const auto last = ask<58>(bracket).ChampionshipVsMap;
    EXPECT_EQ(last.size(), 31u) << "sixteen entrants and every winner";
    ASSERT_EQ(last.count(4), 1u);
    EXPECT_EQ(last.at(4).UserId, userId);
    bracket.__set_Season(int16_t((season + 1) % 100));
    EXPECT_TRUE(ask<58>(bracket).ChampionshipVsMap.empty()) << "this season has not played yet";
    // The Harbour Championship's sign-up at 06:00 is the club's again.
    at(0, 6, 0);
    EXPECT_EQ(signUp(501).Result, 0);
}

// Each new sign-up of a cup keeps the edition it replaces in the history once that is over, so
// the history holds every edition played, also over a restart.
TEST_F(CyclesTest, TheHistoryKeepsEveryEditionPlayedPastTheNextSignUp) {
    ASSERT_NO_FATAL_FAILURE(logInAccount(1002, "demo-veteran-token"));
    std::vector<int> seasons;
    for (int hour : {3, 5, 7}) {
        at(0, hour, 10);
        seasons.push_back(cups().at(502).Season);
        ASSERT_EQ(signUp(502).Result, 0) << hour;
    }
    server.reset();
    startServer();
    at(0, 9, 10);
    const auto history = ask<61>().History;
    ASSERT_EQ(history.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(history[i].CId, 2);
        EXPECT_EQ(history[i].Season, seasons[i]) << "the oldest first";
    }
}

// A day's phase of the grade league: a club's matches fill the table, one a club; at the next
// midnight its place moves it (the top two up), which the next standing announces until a
// request clears it; the new phase's table is fresh. A phase lost at the bottom moves it down, a
// phase without a match moves nothing.
TEST_F(CyclesTest, TheLeaguePhaseEndsAtMidnightAndMovesTheClubByItsPlace) {
    ASSERT_NO_FATAL_FAILURE(newClub("league-player"));
    const auto grades = ask<174>();
    ASSERT_EQ(grades.GradeLeagues.size(), 3u);
    EXPECT_EQ(grades.NextStartTime, int32_t(cal::moment(kFirstDay + 1, 0)));
    auto league = standing();
    ASSERT_EQ(league.GradeId, 1);
    ASSERT_EQ(league.Leaderboard.size(), 5u);
    const int32_t first = league.Leaderboard[1].UserBriefBase.Id;
    const int32_t second = league.Leaderboard[2].UserBriefBase.Id;
    EXPECT_EQ(leagueMatch(first, 2, 0).Result, 0);
    EXPECT_EQ(leagueMatch(second, 1, 0).Result, 0);
    EXPECT_EQ(leagueMatch(first, 3, 0).Result, -3) << "one match a club a phase";
    league = standing();
    EXPECT_EQ(rowOf(league, userId)->Rank, 1);
    EXPECT_TRUE(rowOf(league, first)->Challenged);
    EXPECT_EQ(league.GradeChange, 0);

    // The next day, after a restart: up to grade 2, announced, logged, a fresh table.
    at(1, 9);
    server.reset();
    startServer();
    league = standing();
    EXPECT_EQ(league.GradeId, 2);
    EXPECT_EQ(league.PrevGradeId, 1);
    EXPECT_EQ(league.NextGradeId, 3);
    EXPECT_EQ(int(league.GradeChange), 1);
    ASSERT_GE(league.GradeChangeLogs.size(), 1u);
    const auto& log = league.GradeChangeLogs.front();
    EXPECT_EQ(log.GradeId, 1);
    EXPECT_EQ(log.Rank, 1);
    EXPECT_EQ(int(log.GradeChange), 1);
    EXPECT_EQ(log.NewGradeId, 2);
    EXPECT_EQ(log.Date, int32_t(cal::moment(kFirstDay + 1, 0)));
    EXPECT_EQ(rowOf(league, userId)->MatchCount, 0);
    EXPECT_FALSE(rowOf(league, first)->Challenged);
    EXPECT_TRUE(league.MatchLogs.empty());
    // The request that clears the announcement still answers it; the next one does not.
    EXPECT_EQ(int(standing(true).GradeChange), 1);
    EXPECT_EQ(int(standing().GradeChange), 0);

    // Every match of grade 2's phase lost: at the bottom, down again.
    for (const auto& row : league.Leaderboard) {
        if (row.UserBriefBase.Id == userId) continue;
        EXPECT_EQ(leagueMatch(row.UserBriefBase.Id, 0, 1).Result, 1) << "a match not won";
    }
    EXPECT_EQ(rowOf(standing(), userId)->Rank, 5);
    at(2, 9);
    league = standing();
    EXPECT_EQ(league.GradeId, 1);
    EXPECT_EQ(int(league.GradeChange), 2);
    EXPECT_EQ(league.GradeChangeLogs.front().NewGradeId, 1);
    const size_t logs = league.GradeChangeLogs.size();

    // A phase without a match: no change, nothing logged.
    at(3, 9);
    standing(true);
    league = standing();
    EXPECT_EQ(league.GradeId, 1);
    EXPECT_EQ(int(league.GradeChange), 0);
    EXPECT_EQ(league.GradeChangeLogs.size(), logs);
}

}  // namespace
}  // namespace gameservertest
