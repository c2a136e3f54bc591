#pragma once
// Fixture and builders for the club-rule tests: a fresh store whose script engine carries the
// working-player queries in every Lua state, and small builders for cards, line-ups and team
// records.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "StoreTest.h"
#include "tests/support/ScriptRunners.h"
#include "framework/ScriptEngine.h"
#include "framework/ScriptEngineInitor.h"
#include "framework/Variant.h"
#include "game/AClub.h"
#include "game/WorkingPlayerFunctions.h"

namespace clubtest {

using tq::AClub;
using tq::APlayer;

// Shaped as the game's initialiser: the framework's natives, then the working-player queries.
class QueryInitor : public QuorvelLib::ScriptEngineInitor {
public:
    void extraInit(luabind::State& state) override {
        ScriptEngineInitor::extraInit(state);
        tq::registerWorkingPlayerFunctions(state);
    }
};

class ClubTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        QuorvelLib::ScriptEngine::setInitor(&initor);
    }

    // Runs the chunk on the pool and answers its global "r".
    static std::string runText(const std::string& code) { return testsupport::runScriptText(code); }
    static float runNumber(const std::string& code) { return testsupport::runScriptNumber(code); }
    static bool runBool(const std::string& code) { return testsupport::runScriptBool(code); }

    QueryInitor initor;
};

inline clubsim::structs::Player makeCard(int32_t uniqueId, const std::string& name = "card") {
    clubsim::structs::Player card;
    card.__set_UniqueID(uniqueId);
    card.__set_Name(name);
    return card;
}

inline clubsim::structs::Skill skillEntry(int16_t id, int8_t level = 0) {
    clubsim::structs::Skill skill;
    skill.__set_Id(id);
    skill.__set_Level(level);
    return skill;
}

// A line-up of position code to player id (a negative id leaves the place empty).
inline clubsim::structs::TeamFormation makeFormation(int32_t formationId,
                                                     const std::map<int16_t, int64_t>& places,
                                                     int32_t captain = -1) {
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(formationId);
    formation.TeamPositions.__set_position2players(places);
    formation.__isset.TeamPositions = true;
    formation.__set_Captain(captain);
    return formation;
}

// A team record holding the cards by player id and the line-up as its current one.
inline clubsim::structs::Userteam makeTeam(const std::map<int32_t, clubsim::structs::Player>& cards,
                                           const clubsim::structs::TeamFormation& formation) {
    clubsim::structs::Userteam team;
    team.__set_Players(cards);
    team.Formations[formation.FormationId] = formation;
    team.__isset.Formations = true;
    team.__set_CurrentFormationId(formation.FormationId);
    return team;
}

}  // namespace clubtest
