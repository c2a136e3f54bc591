// The Lua of the packaged data tables, run in the game's script engine with the game's Lua API:
// every skill formula gives numbers for the players of a squad, the passive skills count in a
// line-up's strength, the tactics' filters, sorters and active-skill filters pick players in
// every packaged formation, and every command line of the match runs against a match scene.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "game/PassiveSkillEffect.h"
#include "game/SelectTactics.h"
#include "game/WorkingContext.h"
#include "platform/engine/Log.h"
#include "tests/lua/RecordingMatchScene.h"
#include "tests/support/PackagedResources.h"

namespace {

using clubsim::structs::Player;
using clubsim::structs::Skill;
using clubsim::structs::Userteam;

// Indents each captured log line by two spaces. The tests stream the result after a failed
// expectation, so the report shows the whole log beside the script lines that failed it.
std::string logText() {
    std::string text;
    for (const std::string& line : engine::Log::captured()) text += "  " + line + "\n";
    return text;
}

// Lines of the script engine: a chunk that did not compile or stopped with an error.
std::vector<std::string> scriptErrors() {
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::captured()) {
        // A script line is recognised by its first seven characters, "script " with the space. A
        // shorter line compares unequal and is skipped. SetUp clears the captured log, so the
        // result covers the running test only.
        if (line.compare(0, 7, "script ") == 0) lines.push_back(line);
    }
    return lines;
}

Skill skill(int id, int level) {
    Skill entry;
    // The ids and levels are narrowed to the field types. The ids used here, up to 2203, fit 16
    // bits, and the levels, 0 to 9, fit 8 bits.
    entry.__set_Id(int16_t(id));
    entry.__set_Level(int8_t(level));
    return entry;
}

// The packaged skills a player of the line brings: a passive one and the active ones the
// tactics of that line ask for.
struct LineSkills {
    std::vector<int> passive;
    std::vector<int> active;
};

// The player's id n varies the passive skill within a line, so that one squad carries several of
// them. Midfielder 4 has 4 % 3 = 1 and gets 1005; defender 7 is odd and gets 1003. A line other
// than GK, D or M is treated as a forward's.
LineSkills skillsOf(const std::string& line, int n) {
    if (line == "GK") return {{1004}, {2011, 2203}};
    if (line == "D") return {{n % 2 ? 1003 : 1008}, {2009, 2010, 2013, 2005}};
    if (line == "M") return {{n % 3 == 0 ? 1002 : n % 3 == 1 ? 1005 : 1006}, {2004, 2006, 2008, 2007}};
    return {{n % 2 ? 1001 : 1007}, {2001, 2003, 2012, 2002, 2201}};
}

// The tests run from low codes to high, so their order matters: 10 is the goalkeeper, other codes
// below 50 are defence, 50 to 139 midfield, and 140 upwards attack. The bench codes 30, 90 and 150
// thus give D, M and F.
std::string lineOf(int code) {
    if (code == 10) return "GK";
    if (code < 50) return "D";
    if (code < 140) return "M";
    return "F";
}

// A card that fits the place: the position flag of the code, values by line.
Player cardFor(int playerId, int code, bool withSkills) {
    Player card;
    card.__set_PlayerId(playerId);
    card.__set_UniqueID(100 + playerId);
    card.__set_Name("Player " + std::to_string(playerId));
    card.__set_Level(10);
    card.__set_Rank(clubsim::structs::RankDef::RANK_PRIMARY);
    card.__set_RankMax(5);
    const std::string line = lineOf(code);
    // Codes go in tens, three sides to a row: 20 gives 0, 30 gives 1 and 40 gives 2, then 50
    // starts again at 0. The goalkeeper's code would give 1 - 2 = -1, so it is handled apart.
    const int side = code == 10 ? 1 : (code / 10 - 2) % 3;  // 0 left, 1 centre, 2 right
    if (line == "GK") card.__set_GK(1);
    // The conditional yields the chosen field itself, so exactly one position flag of the line is
    // set and the other two keep their defaults.
    if (line == "D") (side == 0 ? card.DL : side == 1 ? card.DC : card.DR) = 1;
    if (line == "M") (side == 0 ? card.ML : side == 1 ? card.MC : card.MR) = 1;
    if (line == "F") (side == 0 ? card.LFR : side == 1 ? card.ST : card.RFR) = 1;
    // The remainders spread the values, so that cards of one line differ: player 10 has strong 70
    // + 3 = 73 and weak 35 + 0 = 35. As a midfielder that player gets attack 63, control 73 and
    // defence 35.
    const double strong = 70 + playerId % 7, weak = 35 + playerId % 5;
    card.__set_Attack(line == "F" ? strong : line == "M" ? strong - 10 : weak);
    card.__set_Control(line == "M" ? strong : weak + 10);
    card.__set_Defence(line == "D" ? strong : weak);
    card.__set_GKAbility(line == "GK" ? strong : 10);
    // The base values copy the current ones, so these calls must stay below the four setters
    // above.
    card.__set_AttackBase(card.Attack);
    card.__set_ControlBase(card.Control);
    card.__set_DefenceBase(card.Defence);
    card.__set_GKAbilityBase(card.GKAbility);
    if (withSkills) {
        const LineSkills skills = skillsOf(line, playerId);
        // Levels follow the last digit of the id and stay within 0 to 9; player 10 has level 0.
        for (int id : skills.passive) card.PassiveSkills.push_back(skill(id, playerId % 10));
        for (int id : skills.active) card.ActiveSkills.push_back(skill(id, playerId % 10));
    }
    return card;
}

// A squad in a packaged formation: a card for each place, three on the bench, the first
// forward as captain with the lead skills.
Userteam squad(const clubsim::structs::DefaultFormation& formation, int firstId, bool withSkills) {
    Userteam team;
    clubsim::structs::TeamFormation lineUp;
    lineUp.__set_FormationId(formation.UID);
    // -1 means that no captain is chosen yet. The loop relies on it to take the first forward
    // only, and it stays -1 in a formation without a forward.
    lineUp.__set_Captain(-1);
    int id = firstId;
    for (int16_t code : formation.FormPoses) {
        Player card = cardFor(id, code, withSkills);
        // The lead skills must be added before the card is copied into team.Players below; a later
        // change to the local card would not reach the squad.
        if (lineUp.Captain < 0 && lineOf(code) == "F") {
            lineUp.Captain = id;
            if (withSkills) card.LeadSkills = {skill(1201, 4), skill(1202, 4)};
        }
        team.Players[id] = card;
        lineUp.TeamPositions.position2players[code] = id;
        ++id;
    }
    // The bench cards go into Players but not into position2players, so they belong to the club
    // while onThePitch leaves them out. Their ids carry on after the last place of the formation.
    for (int code : {30, 90, 150}) {
        team.Players[id] = cardFor(id, code, withSkills);
        ++id;
    }
    // The line-up is copied in once it is complete. CurrentFormationId must name this same key,
    // because onThePitch looks it up with at(), which throws for an unknown id.
    team.Formations[formation.UID] = lineUp;
    team.__set_CurrentFormationId(formation.UID);
    team.__set_TeamID(firstId);
    team.__set_Name("Squad " + formation.Name);
    return team;
}

class ResourceScriptsTest : public testsupport::PackagedResourceTest {
protected:
    void SetUp() override {
        PackagedResourceTest::SetUp();
        store = tq::GlobalData::sharedGlobalData();
        // A fatal failure here keeps the test body from running, so the tests can use store
        // without checking it. The captured log is cleared last, so that lines logged while
        // loading do not count as script errors of the test.
        ASSERT_TRUE(store->loadConfig()) << logText();
        QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
        engine::Log::clearCaptured();
    }

    const clubsim::structs::DefaultFormation& formation(int id) {
        return store->getFormationSystem().Id2DefaultFormations.at(int16_t(id));
    }

    // A club of the squad whose players have the stamina of a fresh match.
    std::unique_ptr<tq::AClub> club(Userteam& team) {
        std::unique_ptr<tq::AClub> built(new tq::AClub(team));
        std::map<int, double> hps;
        // Bench players get stamina too, as the loop runs over the whole squad. The callers
        // declare the Userteam before its club, so the team outlives the club built on it.
        for (const auto& player : team.Players) hps[player.first] = 3.0;
        built->initHpsFromServer(hps);
        built->initTacticsSystem();
        return built;
    }

    // The ids on the pitch.
    static std::vector<int> onThePitch(Userteam& team) {
        std::vector<int> ids;
        for (const auto& place : team.Formations.at(team.CurrentFormationId).TeamPositions.position2players)
            ids.push_back(int(place.second));
        return ids;
    }

    tq::GlobalData* store = nullptr;
};

// The default values are the starting ratings. Comparing with a fresh Ratings() therefore tells
// whether a skill changed anything.
struct Ratings {
    double attack = 80, defence = 50, control = 70, keep = 30;
    bool finite() const {
        return std::isfinite(attack) && std::isfinite(defence) && std::isfinite(control) &&
               std::isfinite(keep);
    }
    // NaN compares unequal to everything, so a broken result would pass for a change here; the
    // test checks finite() separately for that reason.
    bool operator!=(const Ratings& o) const {
        return attack != o.attack || defence != o.defence || control != o.control || keep != o.keep;
    }
};

TEST_F(ResourceScriptsTest, EveryPassiveSkillGivesNumbersForTheSquadsPlayers) {
    Userteam team = squad(formation(6), 1, true);
    std::unique_ptr<tq::AClub> squadClub = club(team);
    for (auto& entry : store->getSkillSystem().PassiveSkills) {
        clubsim::structs::PassiveSkillInfo& skillInfo = entry.second;
        SCOPED_TRACE(skillInfo.Name);
        for (int level : {0, 9}) {
            bool changedSomeone = false;
            for (int id : onThePitch(team)) {
                // The skill is worked out for the current working player, so this must be set anew
                // before each calculation.
                tq::setWorkingPlayer(squadClub->getPlayer(id));
                Ratings ratings;
                tq::calcPassiveSkillEffect(&ratings.attack, &ratings.defence, &ratings.control, &ratings.keep,
                                           skillInfo, level);
                EXPECT_TRUE(ratings.finite()) << "player " << id << " at level " << level;
                // One changed player is enough for each level, since a skill may apply only to
                // some positions.
                if (ratings != Ratings()) changedSomeone = true;
            }
            EXPECT_TRUE(changedSomeone) << "at level " << level << " the skill changes nobody";
        }
    }
    // The working player is cleared before the club that owns it is destroyed at the end of the
    // test.
    tq::setWorkingPlayer(nullptr);
    EXPECT_EQ(scriptErrors(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceScriptsTest, EveryActiveSkillGivesNumbersForTheSquadsPlayers) {
    Userteam team = squad(formation(1), 1, true);
    std::unique_ptr<tq::AClub> squadClub = club(team);
    QuorvelLib::ScriptEngine* engine = QuorvelLib::ScriptEngine::sharedScriptEngine();
    const char* const names[] = {"Attack", "Control", "Defence", "Keep", "HP"};
    for (auto& entry : store->getSkillSystem().ActiveSkills) {
        SCOPED_TRACE(entry.second.Name);
        bool changedSomeone = false;
        for (int id : onThePitch(team)) {
            tq::setWorkingPlayer(squadClub->getPlayer(id));
            const float before[] = {80, 70, 50, 30, 3};
            QuorvelLib::VariantMap inputs, outputs;
            for (int i = 0; i < 5; ++i) {
                inputs[names[i]] = QuorvelLib::Variant::create(before[i]);
                // The outputs start at 0, so a script that leaves one unset fails the check for a
                // value above 0. The maps are new for each player, and nothing carries over from
                // the one before.
                outputs[names[i]] = QuorvelLib::Variant::create(0.0f);
            }
            engine->excute(entry.second.EffectScript, &inputs, &outputs);
            for (int i = 0; i < 5; ++i) {
                const float after = outputs[names[i]]->getFloatValue();
                EXPECT_TRUE(std::isfinite(after) && after > 0) << names[i] << " of player " << id;
                // The exact comparison works because the starting values are small whole numbers,
                // which a float holds exactly.
                if (after != before[i]) changedSomeone = true;
            }
        }
        EXPECT_TRUE(changedSomeone) << "the skill changes nobody";
    }
    tq::setWorkingPlayer(nullptr);
    EXPECT_EQ(scriptErrors(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceScriptsTest, PassiveSkillsRaiseTheStrengthOfEveryFormation) {
    for (const auto& entry : store->getFormationSystem().Id2DefaultFormations) {
        SCOPED_TRACE(entry.second.Name);
        // Both squads use the same formation and first id, so their cards have equal values and
        // differ only in skills. Any gap between the two strengths comes from those.
        Userteam plain = squad(entry.second, 1, false);
        Userteam skilled = squad(entry.second, 1, true);
        const int plainStrength = store->getTeamStrength(plain, plain.Formations.at(entry.first));
        const int skilledStrength = store->getTeamStrength(skilled, skilled.Formations.at(entry.first));
        EXPECT_GT(plainStrength, 0);
        EXPECT_GT(skilledStrength, plainStrength) << "the squad's passive and lead skills count";
    }
    EXPECT_EQ(scriptErrors(), std::vector<std::string>()) << logText();
}

// The attackers of a candidate as the defence sees them: null for an empty place.
std::vector<tq::APlayer*> attackersOf(tq::SelectTactics& candidate) {
    std::vector<tq::APlayer*> attackers;
    // The pointers lead into the candidate's own ChosenPlayers, so the candidate must outlive the
    // returned list. Empty places stay in it as null, which keeps each attacker at the index of
    // its place.
    for (tq::APlayer& player : candidate.ChosenPlayers)
        attackers.push_back(player.getIsNullPlayer() ? nullptr : &player);
    return attackers;
}

TEST_F(ResourceScriptsTest, TacticsFindTheirPlayersInEveryFormation) {
    // Ids from 100 keep the defenders apart from the attacking squads, which count from 1, so the
    // keeper's id cannot match an attacker's.
    Userteam defendingTeam = squad(formation(1), 100, true);
    std::unique_ptr<tq::AClub> defending = club(defendingTeam);
    const int keeper = int(defendingTeam.Formations.at(1).TeamPositions.position2players.at(10));
    std::map<std::string, int> formedIn;
    for (const auto& shape : store->getFormationSystem().Id2DefaultFormations) {
        SCOPED_TRACE(shape.second.Name);
        Userteam team = squad(shape.second, 1, true);
        std::unique_ptr<tq::AClub> attacking = club(team);
        int formed = 0;
        for (auto& row : store->TacticsSystem.Tacticses) {
            SCOPED_TRACE(row.first);
            clubsim::structs::TacticsInfo& tactic = row.second;
            boost::shared_ptr<tq::SelectTactics> attack = attacking->get3Player(tactic, true, nullptr);
            // A tactic that this formation cannot form is no failure by itself. The two counters
            // settle it: at least four tactics for each formation, and at least one formation for
            // each tactic.
            if (!attack) continue;
            ++formed;
            ++formedIn[row.first];
            EXPECT_GE(attack->getPlayerCount(), 1) << "the sorters rate the attackers";
            std::vector<tq::APlayer*> attackers = attackersOf(*attack);
            std::vector<tq::APlayer*> defenders;
            defending->getDefendPlayers(defenders, tactic, &attackers);
            // This stops the test before the fixed indexes 0 to 2 are read.
            ASSERT_EQ(defenders.size(), 3u);
            const std::string* defenceFilters[] = {&tactic.OFilter0, &tactic.OFilter1, &tactic.OFilter2};
            for (int place = 0; place < 3; ++place) {
                // The check works both ways: a place with a filter must have a defender, and a
                // place with an empty filter must have none.
                EXPECT_EQ(defenders[place] != nullptr, !defenceFilters[place]->empty())
                    << "a defender for every defended place, " << place;
            }
            ASSERT_NE(defenders[2], nullptr);
            EXPECT_EQ(defenders[2]->getInstantId(), keeper) << "the goalkeeper faces the shot";
        }
        EXPECT_GE(formed, 4) << "tactics this formation can play";

        // The whole choice: a tactic with its attackers and the opponent's defenders.
        std::vector<tq::APlayer*> attackers, defenders;
        clubsim::structs::TacticsInfo chosen;
        ASSERT_TRUE(attacking->getTeamTactics(attackers, defenders, chosen, defending.get()));
        EXPECT_EQ(store->TacticsSystem.Tacticses.count(chosen.ID), 1u);
        EXPECT_EQ(attackers.size(), 3u);
        EXPECT_EQ(defenders.size(), 3u);
    }
    for (const auto& row : store->TacticsSystem.Tacticses) {
        // Indexing the map creates a zero entry for a tactic that was never formed, so such a
        // tactic fails here by name.
        EXPECT_GE(formedIn[row.first], 1) << row.first << " is formed in no packaged formation";
    }
    EXPECT_EQ(scriptErrors(), std::vector<std::string>()) << logText();
}

TEST_F(ResourceScriptsTest, EveryCommandLineRunsAgainstTheMatchScene) {
    QuorvelLib::ScriptEngine* engine = QuorvelLib::ScriptEngine::sharedScriptEngine();
    for (const auto& seq : store->getCommandSeqSystem().Seqs) {
        SCOPED_TRACE(seq.first);
        luatest::RecordingMatchScene scene;
        // front() on an empty sequence would be undefined, so the test stops first.
        ASSERT_FALSE(seq.second.empty());
        engine->excute(seq.second.front(), nullptr, nullptr);
        // The first line runs as the round is prepared: it registers where the six players start
        // (any tactic may play the first round of a match, so none may count on an earlier one).
        for (const char* role : {"A0P", "A1P", "A2P", "D0P", "D1P", "D2P"}) {
            bool registered = false;
            // Looking for "(A0P," with its bracket and comma matches the role only as the whole
            // first argument of a call whose text begins with regPoint.
            for (const std::string& call : scene.calls) {
                if (call.find(std::string("(") + role + ",") != std::string::npos &&
                    call.compare(0, 8, "regPoint") == 0)
                    registered = true;
            }
            EXPECT_TRUE(registered) << role;
        }
        for (size_t i = 1; i < seq.second.size(); ++i) {
            // The scene keeps the calls of earlier lines, so a line is judged by whether the list
            // grows while it runs. One that stops before reaching the scene adds nothing and
            // fails.
            const size_t before = scene.calls.size();
            engine->excute(seq.second[i], nullptr, nullptr);
            EXPECT_GT(scene.calls.size(), before) << "line " << i << " reaches the scene: " << seq.second[i];
        }
        // The scene is local to this pass of the loop, so the command target is cleared before the
        // scene is destroyed.
        tq::MatchCommandTarget::setCurrent(nullptr);
    }
    EXPECT_EQ(scriptErrors(), std::vector<std::string>()) << logText();
}

}  // namespace
