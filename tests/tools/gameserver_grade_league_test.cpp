// The stand-in server's grade league: a club joins the lowest grade in a group with the league's
// clubs of the world, its grade-league matches fill both rows of the table, the ranks, its match
// list and the challenge marks, charge its power (a roused match spends it), and all of it is
// kept over a restart.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"
#include "tools/gameserver/Faults.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace ugl = clubsim::transport::userGradeLeague;

// The caller is club 1001, logged in before each test. Matches are played with scores set
// beforehand, so the table, power and match list can be worked out by hand.
class GradeLeagueServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        logIn();
    }

    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }


    // One flag switches all three lists; without them the answer still carries the grade.
    ugl::Response standing(bool lists = true) {
        ugl::Request request;
        request.__set_FetchLeaderboard(lists);
        request.__set_FetchMatchLog(lists);
        request.__set_FetchGradeChangeLog(lists);
        return ask<175>(request);
    }

    // Sets the score, then plays at home as 1001, so score0 is the caller's. Returns 0 for a win,
    // 1 for a draw or a loss and -1 for a refused match.
    int play(int opponent, int score0, int score1, bool rouse = false) {
        server->faults().setNextMatch({score0, score1});
        ts::calcMatch::Request request;
        request.__set_TeamId0(1001);
        request.__set_TeamId1(opponent);
        request.__set_MatchMode(clubsim::structs::MatchMode::MODE_GRADE);
        request.__set_Rouse(rouse);
        return int(ask<38>(request).Result);
    }

    // The pointer leads into the response passed in, so pass a named one that outlives it, not a
    // temporary. Null when the club is not on the table.
    static const ugl::GradeLeagueUserBrief* row(const ugl::Response& league, int id) {
        for (const auto& entry : league.Leaderboard)
            if (entry.UserBriefBase.Id == id) return &entry;
        return nullptr;
    }
};

TEST_F(GradeLeagueServerTest, ANewClubJoinsTheLowestGradeWithTheLeaguesClubs) {
    const auto grades = ask<174>();
    ASSERT_EQ(grades.Result, 0);
    ASSERT_GE(grades.GradeLeagues.size(), 2u);
    // The map is ordered by grade id, so its first entry is the lowest grade and the one after it
    // the next; the size check above makes sure there is a second.
    const int lowest = grades.GradeLeagues.begin()->first;
    const auto league = standing();
    ASSERT_EQ(league.Result, 0) << league.Message;
    EXPECT_EQ(league.GradeId, lowest);
    EXPECT_EQ(grades.GradeLeagues.count(league.PrevGradeId), 0u) << "no grade below the lowest";
    EXPECT_EQ(league.NextGradeId, std::next(grades.GradeLeagues.begin())->first);
    EXPECT_EQ(league.Power, 150);
    EXPECT_EQ(league.MaxPower, 400);
    EXPECT_DOUBLE_EQ(league.RouseEffect, 1.1);
    EXPECT_TRUE(league.MatchLogs.empty());
    EXPECT_FALSE(league.GradeChangeLogs.empty());
    ASSERT_EQ(league.Leaderboard.size(), 5u);
    for (size_t i = 0; i < league.Leaderboard.size(); ++i) {
        const auto& entry = league.Leaderboard[i];
        EXPECT_EQ(entry.Rank, int(i) + 1) << "sent by rank";
        EXPECT_FALSE(entry.Challenged);
        EXPECT_FALSE(entry.UserBriefBase.Name.empty());
    }
    EXPECT_EQ(league.Leaderboard[0].UserBriefBase.Id, 1001) << "level on points: the caller first";

    const auto bare = standing(false);
    EXPECT_TRUE(bare.Leaderboard.empty() && bare.MatchLogs.empty() && bare.GradeChangeLogs.empty());
    EXPECT_EQ(bare.GradeId, lowest);
}

TEST_F(GradeLeagueServerTest, MatchesFillTheTableTheListTheMarksAndThePower) {
    const auto before = standing();
    ASSERT_EQ(before.Leaderboard.size(), 5u);
    // Row 0 is the caller while all are level, so the opponents come from rows 1 and 2. Their ids
    // are noted now because the matches reorder the table.
    const int first = before.Leaderboard[1].UserBriefBase.Id;
    const int second = before.Leaderboard[2].UserBriefBase.Id;

    EXPECT_EQ(play(first, 0, 2), 1) << "a loss";
    EXPECT_EQ(play(second, 3, 1), 0) << "a win";
    const auto after = standing();
    const auto* mine = row(after, 1001);
    const auto* beaten = row(after, second);
    const auto* winner = row(after, first);
    ASSERT_TRUE(mine && beaten && winner);
    EXPECT_EQ(int(mine->MatchCount), 2);
    EXPECT_EQ(int(mine->WinCount), 1);
    EXPECT_EQ(int(mine->LoseCount), 1);
    // From 0:2 and 3:1 the caller has 0 + 3 goals for and 2 + 1 against, a difference of 0, and 3
    // points from its one win.
    EXPECT_EQ(mine->GoalCount, 3);
    EXPECT_EQ(mine->ConcededGoalCount, 3);
    EXPECT_EQ(mine->GoalDiff, 0);
    EXPECT_EQ(mine->Score, 3);
    EXPECT_EQ(winner->Score, 3);
    EXPECT_EQ(winner->GoalDiff, 2);
    EXPECT_EQ(beaten->Score, 0);
    EXPECT_TRUE(winner->Challenged && beaten->Challenged);
    EXPECT_FALSE(mine->Challenged);
    // Both have 3 points; the difference of 2 against 0 decides.
    EXPECT_EQ(winner->Rank, 1) << "more goal difference";
    EXPECT_EQ(mine->Rank, 2);
    for (size_t i = 0; i < after.Leaderboard.size(); ++i) EXPECT_EQ(after.Leaderboard[i].Rank, int(i) + 1);

    ASSERT_EQ(after.MatchLogs.size(), 2u);
    // The list runs newest first, so the win comes before the loss.
    const auto& latest = after.MatchLogs[0];
    EXPECT_EQ(latest.OpponentUserId, second);
    EXPECT_EQ(latest.MyGoalCount, 3);
    EXPECT_EQ(latest.OpGoalCount, 1);
    EXPECT_EQ(latest.ScoreChange, 3);
    EXPECT_TRUE(latest.IsHomeTeam);
    EXPECT_EQ(after.MatchLogs[1].ScoreChange, 0);
    // 150 at the start and two matches at 50 make 250.
    EXPECT_EQ(after.Power, 250) << "50 a match";

    // A draw answers 1 like a loss. Being roused, the match leaves 0 power, not 250 + 50.
    EXPECT_EQ(play(before.Leaderboard[3].UserBriefBase.Id, 1, 1, true), 1) << "a roused draw";
    EXPECT_EQ(standing().Power, 0) << "spent";
    EXPECT_EQ(play(9999, 1, 0), -1) << "no club of the group";
    // The refused match against 9999 adds no entry: loss, win and draw make three.
    EXPECT_EQ(standing().MatchLogs.size(), 3u);

    startServer();
    logIn();
    const auto restarted = standing();
    EXPECT_EQ(restarted.MatchLogs.size(), 3u);
    EXPECT_EQ(row(restarted, second)->Challenged, true);
    EXPECT_EQ(row(restarted, 1001)->MatchCount, 3);
}

}  // namespace
}  // namespace gameservertest
