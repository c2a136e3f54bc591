// Stage challenges against the stand-in server: the computed match is consistent with both line-ups
// and with the playback's rules, a forced score ends exactly so, a seed replays a match, and what
// the calls change survives a restart of the server.
#include "tests/tools/gameserver_fixture.h"

#include <httplib.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "all_record_headers.h"
#include "tools/records/RecordJson.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::GameResult;
using clubsim::structs::Userteam;

// The tactic ids of the world, read from its id list.
std::set<std::string> worldTactics() {
    // The list comes from the checked-in world folder, not from the running server, so the result
    // fits servers whose rounds draw on that world's tactics. The test with packaged tables
    // compares its tactics itself instead.
    std::ifstream in(std::string(CLUBSIM_GAMESERVER_WORLD) + "/ids.json");
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document ids;
    std::string error;
    EXPECT_TRUE(tools::records::parseJsonText(text.str(), &ids, &error)) << error;
    std::set<std::string> tactics;
    for (const auto& id : ids["Tactics"].GetArray()) tactics.insert(id.GetString());
    return tactics;
}

// Collects the players placed in the team's current formation. If CurrentFormationId names no
// formation the set is empty, and a player placed twice counts once; either way expectConsistent
// stops at its check for 11.
std::set<int32_t> onPitch(const Userteam& team) {
    std::set<int32_t> ids;
    auto formation = team.Formations.find(team.CurrentFormationId);
    if (formation == team.Formations.end()) return ids;
    for (const auto& place : formation->second.TeamPositions.position2players)
        ids.insert(int32_t(place.second));
    return ids;
}

// The consistency a playback relies on; the failures name the round.
void expectConsistent(const GameResult& match, const Userteam& club0, const Userteam& club1) {
    const std::set<std::string> tactics = worldTactics();
    // Index 0 is the challenging club and index 1 its opponent, the same numbering as AttackClub,
    // so pitch, goalHp and goals can be indexed by it directly.
    const std::set<int32_t> pitch[2] = {onPitch(club0), onPitch(club1)};
    // A fatal failure in this helper returns from the helper; the calling test goes on with its
    // next statement.
    ASSERT_EQ(pitch[0].size(), 11u);
    ASSERT_EQ(pitch[1].size(), 11u);
    ASSERT_FALSE(match.RoundRecords.empty());
    // Initial HP is expected for the whole squad of both clubs, reserves included, while the
    // rounds below may name players on the pitch alone.
    for (const Userteam* team : {&club0, &club1})
        for (const auto& card : team->Players)
            EXPECT_EQ(match.InitialHps.count(card.first), 1u) << card.first;
    double goalHp[2] = {match.GkInitHp0, match.GkInitHp1};
    int goals[2] = {0, 0};
    int lastTime = 0;
    for (size_t i = 0; i < match.RoundRecords.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        const clubsim::structs::RoundRecord& r = match.RoundRecords[i];
        ASSERT_TRUE(r.AttackClub == 0 || r.AttackClub == 1);
        // The assertion above must come first: a and d index two-element arrays, and another value
        // of AttackClub would read outside them.
        const int a = r.AttackClub, d = 1 - a;
        EXPECT_EQ(r.DefendClub, d);
        EXPECT_EQ(tactics.count(r.TacticsID), 1u) << r.TacticsID;
        // An id of 0 or below means the place in the round is empty and is skipped; a positive id
        // must belong to the side that the round says is attacking.
        for (int32_t id : {r.AttackPlayer0, r.AttackPlayer1, r.AttackPlayer2})
            if (id > 0) EXPECT_EQ(pitch[a].count(id), 1u) << "attacker " << id << " is on the pitch";
        for (int32_t id : {r.DefendPlayer0, r.DefendPlayer1, r.DefendPlayer2})
            if (id > 0) EXPECT_EQ(pitch[d].count(id), 1u) << "defender " << id << " is on the pitch";
        // The comparison is strict and lastTime starts at 0, so the first round is at 1 or later
        // and two rounds can't share a time. The last round may fall exactly on GameFullTime.
        EXPECT_GT(r.Time, lastTime) << "times rise";
        EXPECT_LE(r.Time, match.GameFullTime);
        lastTime = r.Time;
        // The playback's duel rule: duels 0 and 1 by power, the shot is the round's verdict.
        const bool reachesShot = r.AttackPower0 > r.DefendPower0 && r.AttackPower1 > r.DefendPower1;
        // A tie goes to the defender. With duel powers 5 against 3 and then 4 against 4, the
        // second duel isn't won, so HasShoot must be false even if a third attacker is named.
        // Winning both duels without a third attacker gives no shot either.
        EXPECT_EQ(r.HasShoot, reachesShot && r.AttackPlayer2 > 0);
        EXPECT_EQ(r.IsAttackWin, r.HasShoot && r.AttackPower2 > r.DefendPower2) << "a goal is a won shot";
        EXPECT_GE(r.DefendGkHp, 0.0);
        if (!r.HasShoot) EXPECT_EQ(r.DefendGkHp, 0.0) << "no shot, no HP lost";
        // DefendGkHp is what this round takes off the defending goal, while AttackGkHp is what the
        // attacker's own goal has left. If goal 1 starts at 100 and a shot by club 0 costs it 30,
        // goalHp[1] becomes 70, and the next round in which club 1 attacks must report AttackGkHp
        // 70. Rounds therefore have to be walked in order, with the running values carried along.
        goalHp[d] -= r.DefendGkHp;
        EXPECT_GE(goalHp[d], 0.0) << "a goal's HP falls, never below 0";
        EXPECT_DOUBLE_EQ(r.AttackGkHp, goalHp[a]);
        goals[a] += r.IsAttackWin;
    }
    // Each won shot added 1 to its attacker's goals in the loop, so this ties the reported score
    // to the rounds. It holds for forced scores as well: the server can't just overwrite the
    // totals.
    EXPECT_EQ(match.Score0, goals[0]) << "the score is the won shots";
    EXPECT_EQ(match.Score1, goals[1]);
}

// Adds to the server fixture what the match tests share: logging in, steering the next match
// through the control address, and challenging a stage as the logged-in user.
class MatchTest : public ServerTest {
protected:
    // The macro inside returns from this method alone, so tests wrap their call in
    // ASSERT_NO_FATAL_FAILURE again to stop when the login fails.
    void logInDemo() {
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }

    // Sends a setting such as a forced score or a seed to the server over HTTP. The port is read
    // at the time of the call, so it reaches the server that is running then, also after
    // startServer.
    void control(const std::string& json) {
        httplib::Client client("127.0.0.1", server->port());
        auto answer = client.Post("/control/faults", json, "application/json");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
    }

    // The user's club is team 0 and the stage is team 1, so Score0 is the user's goals in the
    // tests below. A refusal comes back as a negative Result for the test to check.
    ts::calcMatch::Response challenge(int32_t stage) {
        ts::calcMatch::Request request;
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        request.__set_TeamId0(userId);
        request.__set_TeamId1(stage);
        request.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
        request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        return call<38>(request);
    }


    // Searches the normal chapters alone; stage 951 is listed under ChaptersActivity and has to be
    // read from there. An unknown id records a failure and returns an empty record. Returning a
    // copy lets callers pass a temporary answer and still use the result.
    clubsim::structs::clubInfo stageOf(const ts::getChapters::Response& chapters, int32_t id) {
        for (const auto& chapter : chapters.ChaptersNormal)
            for (const auto& club : chapter.ClubList)
                if (club.Id == id) return club;
        ADD_FAILURE() << "no stage " << id;
        return {};
    }
};

TEST_F(MatchTest, AStageChallengeReturnsAMatchConsistentWithBothLineUps) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    // Taken before the matches because it supplies both the line-up to check against and the
    // energy from which three matches are subtracted.
    const auto before = ask<1>();
    ts::getClubTeam::Request stageRequest;
    stageRequest.__set_ClubId(101);
    const auto stage = ask<8>(stageRequest);
    ASSERT_EQ(stage.Result, 0);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("match " + std::to_string(i));
        const auto answer = challenge(101);
        ASSERT_EQ(answer.Result, 0) << answer.Message;
        EXPECT_TRUE(answer.opTeam == stage.UserTeam) << "the club the stage showed";
        expectConsistent(answer.MatchResult, before.UserTeam, answer.opTeam);
    }
    const auto after = ask<0>();
    EXPECT_EQ(after.UserBase.Energy, before.UserBaseInfo.Energy - 3 * stage.ClubBase.EnergyNeed);
    EXPECT_EQ(stageOf(ask<5>(), 101).DailyCount, 3);
}

TEST_F(MatchTest, AForcedScoreEndsTheNextMatchExactlySo) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    const auto team = ask<1>().UserTeam;
    // Stars follow the winning margin, up to three: 2:1 gives 1, 3:1 gives 2 and 5:0 gives 3,
    // while a draw or a defeat gives 0. The rows build on each other, so their order matters:
    // stage 102 keeps its 3 stars from 5:0 when the later 2:1 earns just 1.
    const struct {
        int stage, score0, score1, stars;
        int kept;  // the stage's stars after the match: the best of all its wins
    } cases[] = {{101, 2, 1, 1, 1}, {101, 0, 0, 0, 1}, {102, 1, 3, 0, 0}, {102, 5, 0, 3, 3},
                 {102, 2, 1, 1, 3}, {103, 0, 4, 0, 0}, {103, 3, 1, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.score0) + ":" + std::to_string(c.score1));
        control("{\"nextMatch\": {\"score0\": " + std::to_string(c.score0) +
                ", \"score1\": " + std::to_string(c.score1) + "}}");
        const auto answer = challenge(c.stage);
        ASSERT_EQ(answer.Result, 0) << answer.Message;
        EXPECT_EQ(answer.MatchResult.Score0, c.score0);
        EXPECT_EQ(answer.MatchResult.Score1, c.score1);
        EXPECT_EQ(answer.Stars, c.stars);
        EXPECT_EQ(stageOf(ask<5>(), c.stage).Stars, c.kept);
        expectConsistent(answer.MatchResult, team, answer.opTeam);
    }
}

TEST_F(MatchTest, ASeedReplaysTheMatch) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    control(R"({"seed": 7})");
    const GameResult first = challenge(101).MatchResult;
    // Posting the seed again puts the second match at the same start as the first. Only the match
    // results are compared, since the rest of the answer, such as the energy left, differs between
    // two challenges.
    control(R"({"seed": 7})");
    const GameResult again = challenge(101).MatchResult;
    control(R"({"seed": 8})");
    const GameResult other = challenge(101).MatchResult;
    EXPECT_TRUE(first == again);
    // Without this check a server that returned one fixed match would pass too.
    EXPECT_FALSE(first == other);
}

TEST_F(MatchTest, ProgressSurvivesARestart) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    ts::wipeOut::Request sweep;
    sweep.__set_TeamId1(101);
    sweep.__set_MatchCount(2);
    EXPECT_EQ(ask<39>(sweep).Result, -2) << "a stage is swept once it has three stars";

    // A margin of three earns the three stars that the sweep above lacked, so the same sweep
    // request can succeed after the restart.
    control(R"({"nextMatch": {"score0": 3, "score1": 0}})");
    const auto won = challenge(101);
    ASSERT_EQ(won.Result, 0);
    EXPECT_EQ(won.Stars, 3);
    EXPECT_EQ(won.UserBase.LastNormalId, 102) << "the next stage opens";
    EXPECT_GT(won.UserBase.SoftMoney, won.oldUserBase.SoftMoney);
    ts::inputCDKey::Request gift;
    gift.__set_CDKey("WELCOME");
    EXPECT_EQ(ask<152>(gift).Result, 0);
    ts::setName::Request name;
    name.__set_Name("Gull Rock FC");
    EXPECT_EQ(ask<109>(name).Result, 0);
    // Read after the match, the gift and the new name, so that the comparison after the restart
    // covers what all three changed in the user's record.
    const auto beforeRestart = ask<0>().UserBase;

    startServer();  // a new server over the same state folder

    // The token it issued still answers; the record, the stars and the used code are kept.
    const auto kept = ask<0>().UserBase;
    ASSERT_EQ(kept.Id, userId);
    EXPECT_TRUE(kept == beforeRestart);
    EXPECT_EQ(kept.Name, "Gull Rock FC");
    const auto chapters = ask<5>();
    EXPECT_EQ(stageOf(chapters, 101).Stars, 3);
    EXPECT_EQ(stageOf(chapters, 101).DailyCount, 1);
    EXPECT_EQ(ask<152>(gift).Result, -2) << "a gift code once per club, restart or not";
    const auto swept = ask<39>(sweep);
    ASSERT_EQ(swept.Result, 0) << swept.Message;
    EXPECT_EQ(swept.RewardsList.size(), 2u);
    // Two sweeps at 6 energy each. The repeated gift code in between was refused and so left the
    // energy as it was.
    EXPECT_EQ(swept.UserBase.Energy, kept.Energy - 2 * 6);
    // The account logs in again after the restart with its own token.
    logInDemo();
    EXPECT_EQ(ask<1>().UserBaseInfo.Name, "Gull Rock FC");
}

TEST_F(MatchTest, ChallengesAreRefusedWithoutEnergyOrAttemptsLeft) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    EXPECT_EQ(challenge(4242).Result, -1) << "no such stage";
    // Stage 951 allows two attempts a day.
    EXPECT_EQ(challenge(951).Result, 0);
    EXPECT_EQ(challenge(951).Result, 0);
    const auto third = challenge(951);
    EXPECT_EQ(third.Result, -3);
    EXPECT_TRUE(third.MatchResult.RoundRecords.empty());
    // A bought set of attempts opens it again, for the diamonds of the price table.
    const int32_t diamonds = ask<0>().UserBase.HardMoney;
    ts::refreshClubCount::Request extra;
    extra.__set_ClubId(951);
    EXPECT_EQ(ask<30>(extra).Result, 0);
    // The first extra set costs 20 diamonds. The same figure is checked again at the end of the
    // test, which shows that the refused second purchase charged nothing.
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds - 20);
    ts::getClubTeam::Request stageRequest;
    stageRequest.__set_ClubId(951);
    EXPECT_EQ(ask<8>(stageRequest).ClubBase.DailyRefreshCount, 1) << "the stage tells the purchases made";
    EXPECT_EQ(challenge(951).Result, 0);
    EXPECT_EQ(challenge(951).Result, 0);
    EXPECT_EQ(challenge(951).Result, -3);
    // VIP 0 allows one purchase a day, though the price list has more prices.
    EXPECT_EQ(ask<30>(extra).Result, -3);
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds - 20);
}

// The day's sweeps count against the VIP row's allowance (10 at VIP 0) over every stage; the
// user values tell how many are used; a reset for diamonds gives the sweeps back but not the
// stages' attempts; the count is kept over a restart and a new day starts it again.
TEST_F(MatchTest, SweepsCountAgainstTheVipAllowanceAndAResetGivesThemBack) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    for (int32_t stage : {101, 102, 103}) {
        control(R"({"nextMatch": {"score0": 3, "score1": 0}})");
        ASSERT_EQ(challenge(stage).Stars, 3) << stage;
    }
    // Asks the server afresh on each call, so it can be used unchanged after the restart and after
    // the clock moves.
    auto used = [this] { return int(ask<127>().UserVals.WipeOutCount); };
    EXPECT_EQ(used(), 0) << "a fresh club has used no sweep";
    auto sweep = [this](int32_t stage, int count) {
        ts::wipeOut::Request request;
        request.__set_TeamId1(stage);
        request.__set_MatchCount(int16_t(count));
        return ask<39>(request);
    };
    // Stages of 5 attempts a day, one used by each win: 4 + 4 + 2 sweeps are the day's 10.
    const struct {
        int32_t stage;
        int count;
        int result;
        int usedAfter;
    } sweeps[] = {{101, 4, 0, 4}, {102, 4, 0, 8}, {103, 3, -5, 8}, {103, 2, 0, 10}, {103, 1, -5, 10}};
    // A sweep that doesn't fit is refused whole, not shortened: with 8 used, 3 more would make 11,
    // so the count stays at 8 and no rewards come. The last row fails on the day's allowance (-5),
    // although stage 103 has used just 3 of its 5 attempts.
    for (const auto& s : sweeps) {
        SCOPED_TRACE(std::to_string(s.stage) + " x" + std::to_string(s.count));
        const auto answer = sweep(s.stage, s.count);
        EXPECT_EQ(answer.Result, s.result) << answer.Message;
        EXPECT_EQ(answer.RewardsList.size(), s.result == 0 ? size_t(s.count) : 0u);
        EXPECT_EQ(used(), s.usedAfter);
    }

    const int32_t diamonds = ask<0>().UserBase.HardMoney;
    EXPECT_EQ(ask<40>().Result, 0);
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds - 30);
    EXPECT_EQ(used(), 0);
    EXPECT_EQ(stageOf(ask<5>(), 101).DailyCount, 5) << "the stages' attempts stay used";
    // Stage 101 has spent its 5 attempts (one win, four sweeps), so the refusal is -3 for the
    // stage and not -5 for the day. Stage 103 has 2 attempts left and goes through, which makes
    // the new count 1.
    EXPECT_EQ(sweep(101, 1).Result, -3);
    EXPECT_EQ(sweep(103, 1).Result, 0);
    EXPECT_EQ(used(), 1);

    startServer();
    EXPECT_EQ(used(), 1) << "kept over a restart";
    clockNow += 86400;
    EXPECT_EQ(used(), 0) << "a new day";
}

// With a packaged resource root, a round's tactic is one that both the tactics and the command
// tables hold.
TEST_F(MatchTest, PackagedTablesChooseTheTactics) {
    const std::string datas = roots.base() + "/resources/datas/res/datas";
    ASSERT_EQ(std::system(("mkdir -p '" + datas + "'").c_str()), 0);
    // "solo" is missing from the command table and "other" from the tactics, so "wing" and "long"
    // are the two that may be played.
    const struct {
        const char* type;
        const char* file;
        const char* json;
    } tables[] = {
        {"clubsim::structs::TacticsSystem", "tactics.dat",
         R"({"Tacticses": {"wing": {"ID": "wing"}, "long": {"ID": "long"}, "solo": {"ID": "solo"}}})"},
        {"clubsim::structs::CommandSeqSystem", "tacticsflow.dat",
         R"json({"Seqs": {"wing": ["stepNext(1)"], "long": ["stepNext(1)"], "other": []}})json"},
    };
    for (const auto& t : tables) {
        std::string bytes, error;
        ASSERT_TRUE(tools::records::jsonToBinary(t.type, std::string(t.json), &bytes, &error)) << error;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the server starts and reads it.
        std::ofstream(datas + "/" + t.file, std::ios::binary) << bytes;
    }
    auto o = options();
    o.resourcesDir = roots.base() + "/resources";
    startServer(o);
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    std::set<std::string> used;
    // The loop reads a member of the returned temporary directly, which keeps the whole answer
    // alive until the loop ends. Going through a function that returns a reference would not.
    for (int i = 0; i < 3; ++i)
        for (const auto& round : challenge(101 + i).MatchResult.RoundRecords) used.insert(round.TacticsID);
    EXPECT_EQ(used, (std::set<std::string>{"long", "wing"}));

    // Tables that share no tactic cannot play a match: the server does not start.
    std::string bytes, error;
    ASSERT_TRUE(tools::records::jsonToBinary("clubsim::structs::CommandSeqSystem",
                                             std::string(R"({"Seqs": {"x": []}})"), &bytes, &error));
    std::ofstream(datas + "/tacticsflow.dat", std::ios::binary) << bytes;
    clubsim::gameserver::Server refused(o);
    // A start that fails returns 0 and leaves its reason in error(). This second server is
    // separate from the fixture's own, which was started with the earlier tables.
    EXPECT_EQ(refused.start(0), 0);
    EXPECT_NE(refused.error().find("no tactic is in both"), std::string::npos) << refused.error();
}

// A new server day gives the day's attempts back; the stars stay.
TEST_F(MatchTest, ANewDayGivesTheAttemptsBack) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    control(R"({"nextMatch": {"score0": 2, "score1": 0}})");
    EXPECT_EQ(challenge(951).Result, 0);
    EXPECT_EQ(challenge(951).Result, 0);
    EXPECT_EQ(challenge(951).Result, -3);
    // The hour must not cross into the next server day, or the attempts would be back and the
    // refusal below would not come.
    clockNow += 3600;
    EXPECT_EQ(challenge(951).Result, -3) << "the same day";
    clockNow += 86400;
    EXPECT_EQ(challenge(951).Result, 0);
    const auto chapters = ask<5>();
    EXPECT_EQ(chapters.ChaptersActivity.at(0).ClubList.at(0).DailyCount, 1);
    // The forced 2:0 earns 2 stars, but the later matches on this stage are not forced and may
    // earn 3, hence at least 2.
    EXPECT_GE(chapters.ChaptersActivity.at(0).ClubList.at(0).Stars, 2) << "the best stars stay";
}

TEST_F(MatchTest, AChallengeNeedsTheStagesEnergy) {
    // Worlds whose new clubs start with energy for one match of stage 101 (6): a point more than
    // it needs, and exactly what it needs.
    for (int energy : {7, 6}) {
        SCOPED_TRACE(energy);
        // Each pass has its own world and state folder, so the club is created with that pass's
        // energy and not loaded from the pass before.
        const std::string world = roots.base() + "/world-" + std::to_string(energy);
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        std::string starter = testsupport::TempRoots::readFile(world + "/starter.json");
        const std::string full = "\"Energy\": 100";
        const size_t at = starter.find(full);
        // The starter file is edited as text, so this stops the test if the file no longer spells
        // the energy exactly this way.
        ASSERT_NE(at, std::string::npos);
        starter.replace(at, full.size(), "\"Energy\": " + std::to_string(energy));
        std::ofstream(world + "/starter.json") << starter;
        auto o = options();
        o.worldDir = world;
        o.stateDir = roots.base() + "/state-" + std::to_string(energy);
        ASSERT_EQ(std::system(("mkdir -p '" + o.stateDir + "'").c_str()), 0);
        startServer(o);
        ASSERT_NO_FATAL_FAILURE(logInDemo());
        control(R"({"nextMatch": {"score0": 0, "score1": 1}})");
        EXPECT_EQ(challenge(101).Result, 0);
        const auto refused = challenge(101);
        EXPECT_EQ(refused.Result, -4);
        EXPECT_EQ(refused.Message, "Not enough energy.");
        // The lost match still cost its 6 energy and the refused one took nothing: 7 leaves 1, and
        // 6 leaves 0.
        EXPECT_EQ(ask<0>().UserBase.Energy, energy - 6);
    }
}

TEST_F(MatchTest, AWonStageAndEverySweepGiveTheStagesDropsIntoTheBag) {
    ASSERT_NO_FATAL_FAILURE(logInDemo());
    ts::getClubTeam::Request stageRequest;
    stageRequest.__set_ClubId(101);
    const auto stage = ask<8>(stageRequest);
    ASSERT_EQ(stage.DropOut.size(), 1u);
    EXPECT_EQ(stage.DropOut[0].Id, 5001);
    EXPECT_EQ(stage.DropOut[0].Name, "Training shirt");
    const size_t bagAtStart = ask<1>().UserBag.size();

    // The defeat comes first so that the bag can be compared with its starting size before a win
    // adds to it.
    control(R"({"nextMatch": {"score0": 0, "score1": 1}})");
    EXPECT_TRUE(challenge(101).GoodsGot.empty()) << "a lost match drops nothing";
    EXPECT_EQ(ask<1>().UserBag.size(), bagAtStart);

    control(R"({"nextMatch": {"score0": 3, "score1": 0}})");
    const auto won = challenge(101);
    ASSERT_EQ(won.GoodsGot.size(), 1u);
    EXPECT_EQ(won.GoodsGot[0].Id, 5001);
    const auto bag = ask<1>().UserBag;
    EXPECT_EQ(bag.size(), bagAtStart + 1);
    // The drop answered is the one the bag gained.
    ASSERT_EQ(bag.count(won.GoodsGot[0].UniqueID), 1u);
    EXPECT_EQ(bag.at(won.GoodsGot[0].UniqueID).Id, 5001);

    ts::wipeOut::Request sweep;
    sweep.__set_TeamId1(101);
    sweep.__set_MatchCount(2);
    const auto swept = ask<39>(sweep);
    ASSERT_EQ(swept.Result, 0) << swept.Message;
    ASSERT_EQ(swept.RewardsList.size(), 2u);
    for (const auto& rewards : swept.RewardsList) {
        ASSERT_EQ(rewards.Goods.size(), 1u);
        EXPECT_EQ(rewards.Goods[0].Id, 5001);
    }
    // One drop from the win and one from each of the two sweeps; the defeat added none.
    EXPECT_EQ(ask<1>().UserBag.size(), bagAtStart + 3);
}

TEST_F(MatchTest, AWorldWhoseStagesDoNotAddUpDoesNotStart) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"clubs.json", "\"Drops\": [5001]", "\"Drops\": [4242]",
         "stage 101 drops goods 4242, which is not in GoodsDic"},
        // The hard campaign's stage is the normal campaign's first club again.
        {"chapters.json", "\"Id\": 901", "\"Id\": 101", "club 101 is a stage twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string world = roots.base() + "/world-" + c.file;
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        std::string text = testsupport::TempRoots::readFile(world + "/" + c.file);
        // Replaces the first occurrence alone, using the length of the old text, so the
        // replacement may be longer or shorter. The rest of the copied world stays valid, and the
        // expected error can be put down to this one change.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        std::ofstream(world + "/" + c.file) << text;
        auto o = options();
        o.worldDir = world;
        clubsim::gameserver::Server refused(o);
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
    }
}

}  // namespace
}  // namespace gameservertest
