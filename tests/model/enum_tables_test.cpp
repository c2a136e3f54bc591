// The enumerations of the data model: names and values in declaration order, and the map from
// value to name that comes with each.
#include "model_types_all.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The value and name arrays stand beside each enumeration in the generated sources.
#define CLUBSIM_RECORD(ns, Name, idl)
// The first of two passes over the record list. Lines for records expand to nothing, and each
// enumeration line declares its two arrays inside the namespace it names, so RankDef yields
// _kRankDefValues and _kRankDefNames. Both macros are undefined afterwards because the second pass
// gives the same names another body.
#define CLUBSIM_ENUM(ns, Name, idl)       \
    namespace ns {                        \
    extern int _k##Name##Values[];        \
    extern const char* _k##Name##Names[]; \
    }
#include "model_records.inc"
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// Every enumeration of the game's records, as declared.
const std::map<std::string, Entries>& declaredEnums() {
    // Order matters inside each list, since entry i is compared with slot i of the generated
    // arrays. Names are compared as exact text, LENGEND included. Values are written out instead
    // of counted because several enumerations skip numbers: MatchMode goes from 2 to 10, and
    // Chshp_State from 12 to 14.
    static const std::map<std::string, Entries> table = {
        {"RankDef",
         {{"RANK_ROOKIE", 0},
          {"RANK_ROOKIE_PLUS", 1},
          {"RANK_PRIMARY", 2},
          {"RANK_PRIMARY_PLUS", 3},
          {"RANK_ELITE", 4},
          {"RANK_ELITE_PLUS", 5},
          {"RANK_STAR", 6},
          {"RANK_STAR_PLUS", 7},
          {"RANK_LEGEND", 8},
          {"RANK_LEGEND_PLUS", 9}}},
        {"AvatarType", {{"FREE", 0}, {"ELITE", 1}, {"STAR", 2}, {"LENGEND", 3}}},
        {"SymbolType", {{"FREE", 0}, {"ELITE", 1}, {"STAR", 2}, {"LENGEND", 3}}},
        {"PassiveSkillType", {{"TP_PASSIVE", 0}, {"TP_CAPTAIN", 1}, {"TP_LEGEND", 2}}},
        {"SkillType", {{"TP_SPECIAL", 0}, {"TP_NORMAL", 1}}},
        {"LockerType",
         {{"LT_PVP", 1},
          {"LT_CUP", 2},
          {"LT_LADDER", 4},
          {"LT_GUILD", 8},
          {"LT_GUILD_CUP", 16},
          {"LT_TRAINING_ROOM", 32}}},
        {"FORMATION_TYPE", {{"FT_NORMAL", 0}, {"FT_CHAMPIONSHIP", 1}}},
        {"PLAYER_PROPERTY", {{"PROPERTY_SPEED", 1}, {"PROPERTY_FORCE", 2}, {"PROPERTY_SKILL", 4}}},
        {"PLAYER_STATE",
         {{"STATE_CURRENT_FORMATION", 1},
          {"STATE_CHAMPIONSHIP_TEAM", 2},
          {"STATE_GUILD_TEAM", 4},
          {"STATE_CHAMPIONSHIP_MATCH", 8},
          {"STATE_TRAIN_ROOM", 16},
          {"STATE_LOCKED", 32}}},
        {"MatchMode",
         {{"MODE_NORMAL", 0},
          {"MODE_HARD", 1},
          {"MODE_EVENT", 2},
          {"MODE_PVP", 10},
          {"MODE_PVP_REVENGE", 11},
          {"MODE_REPUTATION", 12},
          {"MODE_CAMP", 15},
          {"MODE_FRIENDLY", 20},
          {"MODE_GRADE", 30}}},
        {"RoundState",
         {{"STATE_IDLE", 16},
          {"STATE_ROUND_START", 32},
          {"STATE_PLAYER_FADE_IN", 36},
          {"STATE_ATTACKER_ACT_0", 40},
          {"STATE_DEFENDER_ACT_0", 50},
          {"STATE_ATTACKER_ACT_1", 60},
          {"STATE_DEFENDER_ACT_1", 70},
          {"STATE_RESULT", 80}}},
        {"CategoryType",
         {{"Gift", 1},
          {"Exp", 2},
          {"Money", 3},
          {"Piece", 4},
          {"Uniform", 5},
          {"Equip", 6},
          {"Commodity", 7}}},
        {"CurrencyType", {{"Diamond", 1}, {"Coin", 2}}},
        {"TRAIN_MODE", {{"TM_STANDBY", 0}, {"TM_NORMAL", 1}, {"TM_HEAVY", 2}, {"TM_READYCLOSE", 3}}},
        {"MAIL_STATUS",
         {{"MS_NoReadNoReceive", 0},
          {"MS_NoReadReceived", 1},
          {"MS_ReadNoReceive", 2},
          {"MS_ReadReceived", 3}}},
        {"REQ_TYPE",
         {{"REQ_REGISTER", 0},
          {"REQ_UNREGISTER", 1},
          {"REQ_MESSAGE", 2},
          {"REQ_CLOSE", 3},
          {"REQ_ERROR", 4}}},
        {"MSG_TYPE", {{"MT_GLOBAL", 0}, {"MT_UNION", 1}, {"MT_FRIEND", 2}}},
        {"GUILD_ROLE", {{"GR_NORMAL", 0}, {"GR_MANAGER", 1}, {"GR_OWNER", 2}}},
        {"Chshp_State",
         {{"CHSHPS_SIGNUP", 0},
          {"CHSHPS_QUALIFIER", 1},
          {"CHSHPS_AD_32TO16", 2},
          {"CHSHPS_32TO16", 3},
          {"CHSHPS_AD_16TO8", 4},
          {"CHSHPS_16TO8", 5},
          {"CHSHPS_AD_8TO4", 6},
          {"CHSHPS_8TO4", 7},
          {"CHSHPS_AD_SEMI", 8},
          {"CHSHPS_SEMI", 9},
          {"CHSHPS_AD_FINAL", 10},
          {"CHSHPS_FINAL", 11},
          {"CHSHPS_CLOSED", 12},
          {"CHSHPS_INVALID", 14}}},
        {"Chshp_Type", {{"CHSHPTYPE_NORMAL", 0}, {"CHSHPTYPE_GUILD", 1}}},
        {"GamblingMatchState", {{"WAITING_KICK_OFF", 1}, {"PLAYING", 2}, {"FINISHED", 4}}},
        {"BC_TYPE", {{"BCT_EVENT", 0}, {"BCT_SYSTEM", 1}, {"BCT_SERVER", 2}, {"BCT_USER", 3}}},
        {"SHEET_TYPE", {{"ST_DAILY", 0}, {"ST_ONCE", 1}}},
    };
    return table;
}

// Points at generated data and owns none of it. The two arrays carry no length, so the size of the
// map is the only bound a reader of this struct has.
struct GeneratedEnum {
    const char* name;
    const int* values;
    const char* const* names;
    const std::map<int, const char*>* valuesToNames;
};

// The second pass turns each enumeration line into one initialiser, with #Name supplying the key
// to look up in declaredEnums(). The namespace is not part of that key.
const std::vector<GeneratedEnum>& generatedEnums() {
    static const std::vector<GeneratedEnum> enums = {
#define CLUBSIM_RECORD(ns, Name, idl)
#define CLUBSIM_ENUM(ns, Name, idl) \
    {#Name, ns::_k##Name##Values, ns::_k##Name##Names, &ns::_##Name##_VALUES_TO_NAMES},
#include "model_records.inc"
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM
    };
    return enums;
}

// Checks both directions: the loop requires a table entry for each generated enumeration, and the
// last line requires a generated enumeration for each table entry.
TEST(EnumTables, NamesAndValuesInDeclarationOrderWithTheirValueToNameMap) {
    std::map<std::string, int> seen;
    for (const GeneratedEnum& generated : generatedEnums()) {
        SCOPED_TRACE(generated.name);
        // Counts by bare name, so two enumerations of one name in different namespaces would reach
        // 2 and fail the last check.
        ++seen[generated.name];
        auto declared = declaredEnums().find(generated.name);
        // Must be fatal, because the next line dereferences the iterator.
        ASSERT_NE(declared, declaredEnums().end()) << "enumeration missing from the table of this test";
        const Entries& entries = declared->second;
        // The map's size bounds the arrays before they are read.
        ASSERT_EQ(generated.valuesToNames->size(), entries.size());
        // Keyed by value, so two names sharing a value would collapse into one entry here. The
        // size check above has already required as many distinct values as there are names.
        std::map<int, std::string> expectedMap;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(generated.names[i], entries[i].first) << "position " << i;
            EXPECT_EQ(generated.values[i], entries[i].second) << "position " << i;
            expectedMap[entries[i].second] = entries[i].first;
        }
        // Copied into std::string values so that the comparison is of text. Comparing the
        // generated map directly would compare pointers.
        std::map<int, std::string> actualMap(generated.valuesToNames->begin(),
                                             generated.valuesToNames->end());
        EXPECT_EQ(actualMap, expectedMap);
    }
    // operator[] inserts 0 for a name that was never met, so a table entry without a generated
    // enumeration fails as 0 against 1.
    for (const auto& [name, entries] : declaredEnums()) EXPECT_EQ(seen[name], 1) << name;
}

// Looks only at the value-to-name maps, at numbers lying between or before the declared values.
TEST(EnumTables, GapsHaveNoName) {
    using namespace clubsim::structs;
    // Values 0 to 12 give thirteen names and 14 gives the last one, hence 14 entries with 13 left
    // out.
    EXPECT_EQ(_Chshp_State_VALUES_TO_NAMES.size(), 14u);
    EXPECT_EQ(_Chshp_State_VALUES_TO_NAMES.count(13), 0u);
    EXPECT_STREQ(_Chshp_State_VALUES_TO_NAMES.at(14), "CHSHPS_INVALID");
    EXPECT_EQ(_GamblingMatchState_VALUES_TO_NAMES.count(0), 0u);
    // The declared values are 1, 2 and 4, so 3 has no name even though it lies inside the range.
    EXPECT_EQ(_GamblingMatchState_VALUES_TO_NAMES.count(3), 0u);
    EXPECT_EQ(_CategoryType_VALUES_TO_NAMES.count(0), 0u);
}

}  // namespace
