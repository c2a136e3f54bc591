// Every data-model record, walked from the generated record list: what a fresh record holds and
// flags, what it writes, and that its encoding reads back into an equal record. The checks live in
// ModelRecordChecks.h and run in shards written by CMake (tests/model/CMakeLists.txt); this file
// holds the declared defaults and runs every shard's records.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model_record_shards.h"
#include "tests/model/ModelRecordChecks.h"

namespace modeltest {

namespace {

// These short helpers keep the table below readable. Each pairs a field id with its wire type, and
// integers of every width, like bool, are widened to int64_t: B(50, true) becomes id 50, T_BOOL,
// 1.
Default B(int16_t id, bool v) {
    return {id, T_BOOL, int64_t(v)};
}
Default I8(int16_t id, int64_t v) {
    return {id, T_BYTE, v};
}
Default I16(int16_t id, int64_t v) {
    return {id, T_I16, v};
}
Default I32(int16_t id, int64_t v) {
    return {id, T_I32, v};
}
Default I64(int16_t id, int64_t v) {
    return {id, T_I64, v};
}
Default D(int16_t id, double v) {
    return {id, T_DOUBLE, v};
}
// Made into a std::string so that the table holds the text itself and later comparisons are not
// between pointers.
Default S(int16_t id, const char* v) {
    return {id, T_STRING, std::string(v)};
}

// Shared by the six Opt records, which differ in their names but declare the same single default.
std::vector<Default> optionDefaults() {
    return {B(20, false)};
}

// Used as it stands for structRewards and as the first half of structRewardBrief, so a change here
// alters what is expected of both records.
std::vector<Default> rewardAmounts() {
    return {I32(1, 0), I32(2, 0), I32(3, 0), I32(4, 0),  I32(5, 0),  I32(6, 0), I16(7, 0),
            I32(8, 0), I32(9, 0), I8(11, 0), I32(20, 0), I32(25, 0), I32(26, 0)};
}

std::vector<Default> rewardBriefDefaults() {
    std::vector<Default> all = rewardAmounts();
    // Adds thirteen byte fields with default 99 to the thirteen amounts, 26 in all. The ids are
    // not continuous: after 61 come 65 and 70.
    for (int16_t id : {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 65, 70}) all.push_back(I8(id, 99));
    return all;
}

}  // namespace

// The declared defaults of the game's records. A record that is not listed declares none: its
// fresh value is all zero and empty, with every presence flag clear.
const std::map<std::string, std::vector<Default>>& declaredDefaults() {
    // Keyed by the record's name and built on the first call. Zeros and empty texts are listed too
    // when they are declared, as in RoundRecord, because a declared default bears on the presence
    // flag as well as on the value. Dropping such a line as redundant would change what is
    // expected of the record.
    static const std::map<std::string, std::vector<Default>> table = {
        {"Avatar", {B(50, false)}},
        {"Symbol", {B(50, true)}},
        {"PackageSpecial", {S(300, "CN"), S(320, ""), S(321, "")}},
        {"config", {B(10, true), B(20, true), I32(30, -1), I64(80, 0), I64(90, 0), I64(100, 0)}},
        {"OptString", optionDefaults()},
        {"OptI32", optionDefaults()},
        {"OptI16", optionDefaults()},
        {"OptByte", optionDefaults()},
        {"OptBool", optionDefaults()},
        {"OptDouble", optionDefaults()},
        {"Userbase",
         {S(5, ""),     S(10, ""),     B(11, true),  I8(12, 0),  I16(15, 1), I32(20, 0), I32(25, 100),
          I16(26, 100), I32(30, 0),    I32(31, 0),   I32(32, 0), I32(33, 0), I32(34, 0), I32(35, 0),
          I32(36, 0),   I32(37, 1000), I32(38, 0),   I32(39, 0), I32(40, 0), I32(41, 0), I16(45, 25),
          I16(46, 0),   I32(47, 0),    I16(50, 101), I32(54, 0), I16(55, 0), I32(56, 0), I32(57, 0),
          I32(58, 0),   I32(60, 0),    B(61, false), I32(62, 0), I8(63, 0),  I8(64, 0),  I8(67, 0)}},
        {"Player",
         {D(5, 0.01), D(35, 1.0), I8(36, 0), I8(37, 0), I8(38, 0), I32(39, 0), I16(40, 3), I8(41, 0),
          D(42, 0.0), D(43, 2.0)}},
        {"RoundRecord", {I32(44, 0), I32(54, 0), I32(64, 0), I32(74, 0), I32(84, 0), I32(94, 0)}},
        {"structUserBriefBase",
         {S(10, ""), I8(12, 0), I16(15, 1), I32(30, 0), I32(35, 1000), I16(36, 0), I16(37, 0), I32(38, -1),
          S(39, ""), I32(55, -1)}},
        {"structGoodsBrief", {I32(15, -127), I32(20, 1)}},
        {"structBlackBrief", {S(39, "")}},
        {"structGlobalVals",
         {I8(199, 10), I32(200, 3600), D(210, 1.0), D(211, 1.0), I8(216, 9), I8(217, 9), I8(218, 19),
          I32(220, 10), I8(230, 10), I32(260, 50), I32(280, 100), I32(290, 10), I32(320, 600), I32(500, 30),
          I32(600, 10), I32(650, 1), I32(700, 3), I32(710, 1)}},
        {"structGachaItem", {I32(5, 0), I16(6, 0), I16(7, -1)}},
        {"structCardPackage", {I32(5, 0), I16(6, 0), I8(10, 5)}},
        {"Goods", {I32(65, -127)}},
        {"structAdvanceItem",
         {I32(5, 10000), I32(6, 10), I8(8, 0), I8(10, 6), I8(11, 20), I16(12, 1), I8(15, 0), I8(16, 0),
          D(20, 1.05), I8(25, 0)}},
        {"structRewards", rewardAmounts()},
        {"structRewardBrief", rewardBriefDefaults()},
        {"structGuildBase",
         {I16(30, 100), I8(55, 2), I8(110, 30), I8(140, -1), I32(150, -1), I32(160, -1), I8(170, -1)}},
        {"Championship",
         {S(10, ""), S(40, ""), I16(43, 0), I16(44, 0), I16(45, 0), S(46, ""), S(51, ""), S(52, "10000"),
          I8(53, 0), I32(60, 0)}},
        {"ClubBase", {B(28, false)}},
        {"Booster", {I32(14, -1)}},
        {"structAnswer", {B(10, false), B(15, false)}},
    };
    return table;
}

// Applies the declaring macro once per shard. It has to stay inside modeltest, and before
// allRecords(), which calls the shard functions by their unqualified names.
CLUBSIM_MODEL_SHARDS(CLUBSIM_MODEL_SHARD_DECLARE)

void PrintTo(const RecordCase& record, std::ostream* out) {
    *out << record.name;
}

}  // namespace modeltest

namespace {

using namespace modeltest;

// Joins the shards into one list on the first call. The lambda runs at once, so the vector is
// filled before it becomes const, and both users below see the same records in the same order.
const std::vector<RecordCase>& allRecords() {
    static const std::vector<RecordCase> records = [] {
        std::vector<RecordCase> all;
// Pastes the shard number into the function name, so shard 0 would be read through
// modelRecordShard0(). The list of shards itself comes from the generated header, and nothing here
// has to change when their number does.
#define CLUBSIM_MODEL_SHARD_ADD(n)                      \
    for (const RecordCase& c : modelRecordShard##n()) { \
        all.push_back(c);                               \
    }
        CLUBSIM_MODEL_SHARDS(CLUBSIM_MODEL_SHARD_ADD)
#undef CLUBSIM_MODEL_SHARD_ADD
        return all;
    }();
    return records;
}

class EveryRecord : public ::testing::TestWithParam<RecordCase> {};

// The check is carried by the case, so one test body serves records of unrelated types. The name
// goes along as an argument for it to work with.
TEST_P(EveryRecord, FreshRecordHoldsDeclaredDefaultsAndRoundTrips) {
    GetParam().check(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Model, EveryRecord, ::testing::ValuesIn(allRecords()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             // Names each test after its record instead of its index, so a failure
                             // can be found and filtered by name. GoogleTest requires these names
                             // to be unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(RecordList, DefaultsTableNamesOnlyRealRecords) {
    std::set<std::string> names;
    // insert() reports false for a name already present, so a record listed in two shards fails
    // here.
    for (const RecordCase& record : allRecords())
        EXPECT_TRUE(names.insert(record.name).second) << record.name;
    // Catches a misspelled or outdated key, whose defaults would belong to no record.
    for (const auto& [name, defaults] : declaredDefaults()) EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
