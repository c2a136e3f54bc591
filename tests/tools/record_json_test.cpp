// The record converter over the game's own records: JSON -> binary -> JSON round trips, the
// faults it refuses with their JSON path, and agreement with the game's decoder and encoder.
#include "tools/records/RecordJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AvatarSystem_types.h"
#include "GameResult_types.h"
#include "codec/Thriftserialize.h"
#include "formationSystem_types.h"
#include "getUserGameData_types.h"
#include "globalVals_types.h"
#include "tests/support/LoggedTest.h"
#include "tests/tools/JsonChecks.h"
#include "tools/records/RecordFill.h"

namespace {

using recordtest::holds;
using recordtest::json;
using recordtest::text;
using tools::records::RecordJson;

// Drives one shared converter both ways, JSON to bytes and bytes to JSON, and holds the results
// against the game's own serializer. encodeOk and decodeOk wrap the calls that must succeed, and
// gameEncoding gives the bytes the game writes for the same record. The fault tests go through
// tables of bad input and compare the start of the message with a path and its text with a phrase.
// Binary faults are put together by hand from header, i16 and i32, or cut out of the encoding of
// sampleMatch.
const RecordJson& converter() {
    return RecordJson::shared();
}

// A failure is reported by EXPECT and does not end the test, so the caller goes on with what bytes
// holds then: nothing, since a refused encode leaves its output alone.
std::string encodeOk(const std::string& type, const std::string& source) {
    std::string bytes, error;
    EXPECT_TRUE(converter().encodeText(type, source, &bytes, &error)) << type << ": " << error;
    return bytes;
}

// The document owns the memory of its values and cannot be copied; returning the local moves it
// out together with that memory.
rapidjson::Document decodeOk(const std::string& type, const std::string& bytes) {
    rapidjson::Document out;
    std::string error;
    EXPECT_TRUE(converter().decode(type, bytes, &out, &error)) << type << ": " << error;
    return out;
}

// The length is handed on because the binary form holds zero bytes, a record's stop byte among
// them; a string made from the pointer alone would end at the first one.
template <class T>
std::string gameEncoding(const T& record) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    return std::string(bytes.get(), size_t(length));
}

// The source is a std::string and not a plain pointer because one of the cases reads its text from
// a file and has to own it.
struct RoundTrip {
    const char* name;
    const char* type;
    std::string source;
    bool complete;  // every field written, so the decoded JSON equals the source exactly
};

// Several values sit on the edge of a width: Profile is the lowest number 32 bits hold,
// BuyEnergyValue the highest for an i8. Negative map keys, a letter outside ASCII, empty lists and
// records, and doubles such as 0.1 and 1e-300 are there because each could be lost in one
// direction only. A case may be marked complete only if its source writes every field, nested
// records included; a field added to such a record must be added to the source too.
std::vector<RoundTrip> roundTrips() {
    return {
        {"formations table", "clubsim::structs::FormationSystem",
         recordtest::readFile(CLUBSIM_TOOLS_TEST_DATA "/formations.json"), true},
        {"request", "clubsim::transport::getUserGameData::Request", R"({
            "ClientInfo": {"Token": "t0k", "Version": "1.0.3", "UserId": 77, "Channel": "tv",
                           "Device": "box", "UDID": "u-1", "AccountId": "a-9"},
            "UserId": 77, "Profile": -2147483648})",
         true},
        {"avatars with enum names", "tq::AvatarSystem", R"({"Avatars": {
            "-5": {"Id": -5, "Name": "a.png", "PlayerName": "Él", "Prize": 0, "AType": "LENGEND", "Owned": true},
            "3": {"Id": 3, "Name": "b.png", "PlayerName": "", "Prize": 20, "AType": "FREE", "Owned": false}}})",
         true},
        {"configuration record", "clubsim::structs::structGlobalVals", R"({
            "BuyEnergyHardCost": [10, 20, 40], "BuyEnergyValue": 127, "MaxBagSize": -32768,
            "BuySlotCost": {"bag": [5, 10], "card": []}, "TipsList": ["Train daily|to grow", "Sleep"],
            "JokerRate": {"-3": 7, "2": 1}, "MaxFormCount": 12, "Exp2BallSoul": 0.1,
            "VIPDef": [{}, {}]})",
         false},
        {"match result", "clubsim::structs::GameResult", R"({
            "RoundRecords": [{"TacticsID": "T1", "AttackClub": 0, "DefendClub": 1, "AttackPlayer0": 1001,
                              "AttackPower0": 55.25, "IsAttackWin": true, "HasShoot": true, "Time": 12},
                             {"TacticsID": "T2", "AttackClub": 1, "Time": 30}],
            "InitialHps": {"1001": 100.0, "-7": 1e-300}, "Score0": 1, "Score1": 0,
            "PenaltyRecords0": [{"PlayerId": 1001, "Scored": true}], "GkInitHp0": 80.5})",
         false},
    };
}

TEST(RecordJsonRoundTrip, JsonToBinaryToJsonIsIdentical) {
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        rapidjson::Document source = json(c.source);
        const std::string bytes = encodeOk(c.type, c.source);
        rapidjson::Document decoded = decodeOk(c.type, bytes);
        std::string where;
        // A source that leaves fields out decodes to more than it said, as the defaults are
        // printed too. So the source's content is looked for in the decoded document, and equality
        // is asked only of the complete cases.
        EXPECT_TRUE(holds(decoded, source, &where)) << where << "\n" << text(decoded);
        if (c.complete) {
            EXPECT_TRUE(decoded == source) << text(decoded);
        }
        // What decode prints is the complete form: it goes through again unchanged, to the same bytes.
        std::string again, error;
        ASSERT_TRUE(converter().encode(c.type, decoded, &again, &error)) << error;
        EXPECT_EQ(again, bytes);
        EXPECT_TRUE(decodeOk(c.type, again) == decoded);
        std::string printed;
        // The printed text is parsed again before the comparison, so the check does not depend on
        // spacing or line breaks.
        ASSERT_TRUE(converter().decodeText(c.type, bytes, &printed, &error)) << error;
        EXPECT_TRUE(json(printed) == decoded) << printed;
    }
}

// An empty object is encoded and decoded again, so each value read below is a default and none
// comes from the source.
TEST(RecordJsonRoundTrip, FieldsLeftOutTakeTheirDefaultsAndArePrinted) {
    rapidjson::Document decoded =
        decodeOk("clubsim::structs::structGlobalVals", encodeOk("clubsim::structs::structGlobalVals", "{}"));
    EXPECT_EQ(decoded["MaxFormCount"].GetInt(), 10);           // IDL default
    EXPECT_EQ(decoded["FormRecoverDuration"].GetInt(), 3600);  // IDL default
    EXPECT_EQ(decoded["Exp2BallSoul"].GetDouble(), 1.0);
    EXPECT_EQ(decoded["BuyFormationHardCost"].GetInt(), 0);
    EXPECT_TRUE(decoded["BuyEnergyHardCost"].IsArray());
    // Comparing with the schema's field count shows that no field was dropped from the output, and
    // it keeps holding when the record gains a field.
    EXPECT_EQ(decoded.MemberCount(),
              converter().schema().findRecord("clubsim::structs::structGlobalVals")->fields.size());
}

struct Fault {
    const char* name;
    const char* type;
    const char* source;
    const char* path;    // the message starts with "<path>: "
    const char* phrase;  // and says this
};

// The paths follow one form: a dot before a field, a plain index for a list element, a quoted key
// for a map entry, as in $.RoundRecords[1].Tactics for the second round. Map keys are compared as
// numbers but shown as written, so "01" after "1" is the same key given twice and is reported as
// "01". The number 18446744073709551615 is the highest of 64 unsigned bits; read as a signed
// number it would turn into -1 and pass for an i32, so it has to be refused by its true size.
TEST(RecordJsonFaults, RefusedWithThePathOfTheFault) {
    const Fault faults[] = {
        {"unknown field", "clubsim::structs::structClientInfo", R"({"Token": "x", "Tokn": "y"})", "$.Tokn",
         "unknown field \"Tokn\" of clubsim::structs::structClientInfo"},
        {"unknown nested field", "clubsim::structs::GameResult",
         R"({"RoundRecords": [{}, {"Tactics": "x"}]})", "$.RoundRecords[1].Tactics", "unknown field"},
        {"text for a number", "clubsim::transport::getUserGameData::Request", R"({"UserId": "77"})",
         "$.UserId", "expected an integer (i32), found a string"},
        {"array for a record", "clubsim::transport::getUserGameData::Request", R"({"ClientInfo": []})",
         "$.ClientInfo", "expected an object for clubsim::structs::structClientInfo, found an array"},
        {"number for a flag", "clubsim::structs::GameResult", R"({"PenaltyRecords1": [{"Scored": 1}]})",
         "$.PenaltyRecords1[0].Scored", "expected true or false, found a number"},
        {"object for a list", "clubsim::structs::structGlobalVals", R"({"TipsList": {}})", "$.TipsList",
         "expected an array, found an object"},
        {"i8 above", "clubsim::structs::structGlobalVals", R"({"BuyEnergyValue": 128})", "$.BuyEnergyValue",
         "128 is out of range for i8 (-128..127)"},
        {"i8 below", "clubsim::structs::structGlobalVals", R"({"JokerRate": {"1": -129}})",
         "$.JokerRate[\"1\"]", "-129 is out of range for i8"},
        {"i8 key", "clubsim::structs::structGlobalVals", R"({"JokerRate": {"300": 1}})",
         "$.JokerRate[\"300\"]", "300 is out of range for i8"},
        {"i16", "clubsim::structs::FormationSystem", R"({"Id2DefaultFormations": {"1": {"UID": 40000}}})",
         "$.Id2DefaultFormations[\"1\"].UID", "40000 is out of range for i16 (-32768..32767)"},
        {"i16 in a list", "clubsim::structs::FormationSystem",
         R"({"Id2DefaultFormations": {"1": {"FormPoses": [1, -32769]}}})",
         "$.Id2DefaultFormations[\"1\"].FormPoses[1]", "-32769 is out of range for i16"},
        {"i32", "clubsim::transport::getUserGameData::Request", R"({"UserId": 2147483648})", "$.UserId",
         "2147483648 is out of range for i32 (-2147483648..2147483647)"},
        {"i32 from a huge number", "clubsim::transport::getUserGameData::Request",
         R"({"UserId": 18446744073709551615})", "$.UserId", "out of range for i32"},
        {"fraction for an integer", "clubsim::transport::getUserGameData::Request", R"({"UserId": 1.5})",
         "$.UserId", "expected an integer (i32), found 1.5"},
        {"bad enum name", "tq::AvatarSystem", R"({"Avatars": {"3": {"AType": "GOLD"}}})",
         "$.Avatars[\"3\"].AType", "\"GOLD\" is no member of tq::AvatarType (FREE, ELITE, STAR, LENGEND)"},
        {"enum number no member has", "tq::AvatarSystem", R"({"Avatars": {"3": {"AType": 9}}})",
         "$.Avatars[\"3\"].AType", "9 is out of range for tq::AvatarType"},
        {"map key that is no number", "clubsim::structs::FormationSystem",
         R"({"Id2DefaultFormations": {"one": {}}})", "$.Id2DefaultFormations[\"one\"]",
         "map key \"one\" is not a decimal integer"},
        {"map key given twice", "clubsim::structs::FormationSystem",
         R"({"Id2DefaultFormations": {"1": {}, "01": {}}})", "$.Id2DefaultFormations[\"01\"]", "given twice"},
        {"field given twice", "clubsim::structs::structClientInfo", R"({"Token": "a", "Token": "b"})",
         "$.Token", "field given twice"},
        {"base64 expected", "clubsim::transport::getPvPMatchDetail::Response",
         R"({"PvPMatchDetail": {"playback": "not base64!"}})", "$.PvPMatchDetail.playback",
         "not base64 text"},
        {"not a record", "clubsim::structs::GameResult", "[1, 2]", "$", "expected an object"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        // The starting text is a marker: a refused source must leave the output as it was, with no
        // half-written record in it.
        std::string bytes = "untouched", error;
        EXPECT_FALSE(converter().encodeText(f.type, f.source, &bytes, &error));
        EXPECT_EQ(bytes, "untouched");
        // Searching backwards from position 0 can match only at the very start, so the result 0
        // means the message begins with the path. The colon belongs to the prefix, so a message
        // that names a deeper place, such as $.Avatars when $ is expected, does not pass.
        EXPECT_EQ(error.rfind(std::string(f.path) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(f.phrase), std::string::npos) << error;
    }
}

TEST(RecordJsonFaults, TextThatIsNoJsonOrNoRecordName) {
    std::string error;
    EXPECT_FALSE(
        converter().encodeText("clubsim::structs::GameResult", "{\n  \"Score0\": ,\n}", nullptr, &error));
    // Both numbers count from 1. The second line has two blanks, the quoted name in columns 3 to
    // 10, the colon in 11 and a blank in 12, so the comma found where a value belongs is in column
    // 13.
    EXPECT_EQ(error.rfind("line 2 column 13: not JSON", 0), 0u) << error;
    EXPECT_FALSE(converter().encodeText("clubsim::structs::Nothing", "{}", nullptr, &error));
    EXPECT_NE(error.find("no record named clubsim::structs::Nothing"), std::string::npos) << error;
    // A bare name that several records share is refused and not settled by taking one of them;
    // such a record has to be named in full.
    EXPECT_FALSE(converter().encodeText("Response", "{}", nullptr, &error));
    EXPECT_NE(error.find("more than one record is named Response"), std::string::npos) << error;
    // Comments are allowed in sources; a bare name that one record has is enough.
    std::string bytes;
    EXPECT_TRUE(
        converter().encodeText("GameResult", "// a match\n{\"Score0\": 2 /* home */}", &bytes, &error))
        << error;
    EXPECT_EQ(decodeOk("clubsim::structs::GameResult", bytes)["Score0"].GetInt(), 2);
}

// A match with two rounds, as the game encodes it.
clubsim::structs::GameResult sampleMatch() {
    clubsim::structs::GameResult match;
    clubsim::structs::RoundRecord round;
    round.__set_TacticsID("T1");
    round.__set_AttackPlayer0(1001);
    round.__set_AttackPower0(55.25);
    round.__set_IsAttackWin(true);
    round.__set_Time(12);
    match.RoundRecords.push_back(round);
    // The same object is changed and added again. The list holds copies, so the first round keeps
    // T1, while the second one carries over the attacker 1001, the power 55.25 and the won attack.
    round.__set_TacticsID("T2");
    round.__set_Time(31);
    match.RoundRecords.push_back(round);
    // The negative key is given last on purpose: the game's map sorts by number, so -4 comes out
    // first, and the check on the order of the printed keys relies on it.
    match.__set_InitialHps({{1001, 100.0}, {-4, 0.5}});
    clubsim::structs::PenaltyRecord kick;
    kick.__set_PlayerId(7);
    kick.__set_Scored(true);
    match.__set_PenaltyRecords1({kick});
    match.__set_Score0(3);
    match.__set_GkInitHp1(79.5);
    return match;
}

// A record ends with its stop byte, so even the encoding that lacks only the last byte is
// unfinished. The loop starts at length 0, which makes empty input a fault too and not a record of
// defaults, and it stops before the full length, which would decode.
TEST(RecordJsonBinaryFaults, EveryShortenedEncodingIsRefused) {
    const std::string bytes = gameEncoding(sampleMatch());
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        rapidjson::Document out;
        EXPECT_FALSE(
            converter().decode("clubsim::structs::GameResult", bytes.substr(0, length), &out, &error))
            << "decoded from " << length << " of " << bytes.size() << " bytes";
    }
    // Cut inside the second round's tactics id: the fault names where the bytes ended.
    const size_t cut = bytes.find("T2") + 1;
    std::string error;
    EXPECT_FALSE(converter().decode("clubsim::structs::GameResult", bytes.substr(0, cut), nullptr, &error));
    EXPECT_EQ(error.rfind("$.RoundRecords[1].TacticsID: ", 0), 0u) << error;
}

// Builds the start of a field in Thrift's binary form: a type byte, then the id in two bytes, the
// high one first. For a list with id 1 that is 0f 00 01.
std::string header(int8_t type, int16_t id) {
    return std::string{char(type), char(id >> 8), char(id & 0xff)};
}

// Writes the high byte first; the second cast keeps only the low eight bits. For example, 0x102
// becomes 01 02.
std::string i16(int16_t v) {
    return std::string{char(v >> 8), char(v)};
}

// The same order in four bytes, used for numbers as well as for the sizes of lists, maps and
// texts: 50 becomes 00 00 00 32.
std::string i32(int32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// Each case breaks one rule, and the fault must be named at the innermost place reached. The first
// list declares 2147483647 elements with one byte left, and the map 1000 entries with none, so the
// size has to be refused before room is made for it. In the text that is no UTF-8, c3 opens a
// letter of two bytes but 28 cannot continue one; the two zeros after it end the round and the
// match. They are added as single chars because a zero inside a literal would cut it short.
TEST(RecordJsonBinaryFaults, BoundedDecodingRulesOfTheGame) {
    namespace tt = apache::thrift::protocol;
    struct Case {
        const char* name;
        std::string bytes;
        const char* path;
        const char* phrase;
    } cases[] = {
        {"list longer than the bytes", header(tt::T_LIST, 1) + char(tt::T_STRUCT) + i32(0x7fffffff) + '\0',
         "$.RoundRecords", "declared size larger than the bytes left"},
        {"map longer than the bytes", header(tt::T_MAP, 2) + char(tt::T_I32) + char(tt::T_DOUBLE) + i32(1000),
         "$.InitialHps", "declared size larger than the bytes left"},
        {"text longer than the bytes",
         header(tt::T_LIST, 1) + char(tt::T_STRUCT) + i32(1) + header(tt::T_STRING, 10) + i32(50) + "ab",
         "$.RoundRecords[0].TacticsID", "declared size larger than the bytes left"},
        {"unknown type byte", header(17, 10) + i16(0x102), "$", "not a Thrift type"},
        {"elements of another type", header(tt::T_LIST, 1) + char(tt::T_I32) + i32(1) + i32(5) + '\0',
         "$.RoundRecords", "elements arrived as i32, the record declares clubsim::structs::RoundRecord"},
        {"text that is no UTF-8",
         header(tt::T_LIST, 1) + char(tt::T_STRUCT) + i32(1) + header(tt::T_STRING, 10) + i32(2) +
             "\xc3\x28" + '\0' + '\0',
         "$.RoundRecords[0].TacticsID", "text is not UTF-8"},
        {"no stop byte", header(tt::T_I16, 10) + i16(1), "$", "the bytes end inside the record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // No document is passed, as only the refusal and its message matter here.
        EXPECT_FALSE(converter().decode("clubsim::structs::GameResult", c.bytes, nullptr, &error));
        EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.phrase), std::string::npos) << error;
    }
}

// A list of a million empty records, a byte each, and a map of as many, five bytes each, unfold
// into every field at its default: each is refused once its document takes the memory bound of its input,
// long before its text would reach the text bound.
TEST(RecordJsonBinaryFaults, AHostileInputIsRefusedByTheMemoryItsDocumentTakes) {
    // The declared count is honest: the list has at least a byte and the map five bytes for each
    // element. Both inputs therefore pass the rule on declared sizes, and it is left to the memory
    // bound to stop them.
    const uint32_t count = 1000000;
    auto be32 = [](uint32_t v) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xff));
        return out;
    };
    // ChapterInfo's field 10, RewardPlayerList: a list of Player records, each its stop byte.
    std::string list = std::string("\x0f\x00\x0a\x0c", 4) + be32(count) + std::string(count, '\0') + '\0';
    // Userteam's field 1, Players: a map of ids to Player records, each its stop byte.
    std::string map = std::string("\x0d\x00\x01\x08\x0c", 5) + be32(count);
    // An entry is four bytes of key and the zero that ends its empty record. The keys count up, so
    // no entry repeats another, and the whole map comes to 5000010 bytes with its header, size and
    // stop byte.
    for (uint32_t i = 0; i < count; ++i) map += be32(i) + '\0';
    map += '\0';
    const struct {
        const char* type;
        // A reference, so the table does not copy inputs of one and five million bytes; list and
        // map live until the end of the test.
        const std::string& bytes;
    } cases[] = {{"clubsim::structs::ChapterInfo", list}, {"clubsim::structs::Userteam", map}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::string error;
        rapidjson::Document json;
        EXPECT_FALSE(tools::records::RecordJson::shared().decode(c.type, c.bytes, &json, &error));
        // The bound grows out of the input's size, so the expected number is asked from the
        // converter's own function and not written down here.
        const std::string bound = std::to_string(tools::records::decodeMemoryBoundFor(c.bytes.size()));
        EXPECT_NE(error.find("the JSON form would take more than " + bound + " bytes of memory"), std::string::npos)
            << error;
    }
}

TEST(RecordJsonBinaryFaults, UndeclaredFieldsAndTrailingBytesAreNotedAndSkipped) {
    namespace tt = apache::thrift::protocol;
    // Score0 (10) as an i16, then field 99 that GameResult lacks, then Score1 (20) as an i32
    // where the record has an i16: both skipped as the game's reader skips them.
    const std::string bytes = header(tt::T_I16, 10) + i16(4) + header(tt::T_STRING, 99) + i32(2) + "zz" +
                              header(tt::T_I32, 20) + i32(9) + '\0' + "tail";
    rapidjson::Document out;
    std::string error;
    std::vector<std::string> notes;
    ASSERT_TRUE(converter().decode("clubsim::structs::GameResult", bytes, &out, &error, &notes)) << error;
    EXPECT_EQ(out["Score0"].GetInt(), 4);
    // The 9 came as an i32 and is not narrowed to fit the field, even though it would fit; Score1
    // keeps its default.
    EXPECT_EQ(out["Score1"].GetInt(), 0);
    // The notes come in the order of the bytes: the unknown field, the field of the wrong type,
    // and last the four bytes of "tail" behind the stop byte. None of them makes decode fail.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "$: field id 99 (string) is not in clubsim::structs::GameResult; skipped");
    EXPECT_EQ(notes[1], "$: field Score1 arrived as i32, not i16; skipped");
    EXPECT_EQ(notes[2], "$: 4 bytes after the record's end are not part of it");

    // The game's reader gets the same bytes and must end with the same two scores, which ties the
    // converter's skipping to the game's behaviour.
    clubsim::structs::GameResult game;
    ASSERT_TRUE(Thriftserialize::deserialize(&game, bytes.data(), int(bytes.size())));
    EXPECT_EQ(game.Score0, 4);
    EXPECT_EQ(game.Score1, 0);
}

// Adds nothing to its base; TEST_F takes the suite's name from the class, so the tests below need
// a class of their own.
class RecordJsonWithTheGame : public testsupport::LoggedTest {};

TEST_F(RecordJsonWithTheGame, ToolBytesDecodeWithTheGamesDecoder) {
    const std::string bytes = encodeOk("clubsim::structs::FormationSystem",
                                       recordtest::readFile(CLUBSIM_TOOLS_TEST_DATA "/formations.json"));
    clubsim::structs::FormationSystem table;
    ASSERT_TRUE(Thriftserialize::deserialize(&table, bytes.data(), int(bytes.size())));
    ASSERT_EQ(table.Id2DefaultFormations.size(), 2u);
    // at throws if the key is missing and so fails the test, where the index operator would
    // quietly add an empty formation and let the checks run on it.
    const auto& diamond = table.Id2DefaultFormations.at(1);
    EXPECT_EQ(diamond.FormPoses, (std::vector<int16_t>{1, 4, 6, 8, 10}));
    EXPECT_EQ(diamond.Name, "Diamond");
    EXPECT_EQ(diamond.UID, 1);
    EXPECT_EQ(diamond.Desc, "Four around a keeper|strong in the middle");
    EXPECT_EQ(diamond.DescId, 3101);
    EXPECT_EQ(diamond.Pos2Weights.at(10).AttackWeight, 12.5);
    EXPECT_EQ(diamond.Pos2Weights.at(1).KeepWeight, 20.0);
    EXPECT_EQ(table.Id2DefaultFormations.at(2).Name, "Wall");
    EXPECT_TRUE(table.Id2DefaultFormations.at(2).Pos2Weights.empty());
    // The game writes the same bytes back.
    EXPECT_EQ(gameEncoding(table), bytes);

    // The source names the enum's member while the binary carries its number, so this shows that
    // the converter and the game agree on what STAR is. Owned is left out and must arrive as
    // false.
    tq::AvatarSystem avatars;
    const std::string avatarBytes =
        encodeOk("tq::AvatarSystem", R"({"Avatars": {"4": {"Id": 4, "AType": "STAR"}}})");
    ASSERT_TRUE(Thriftserialize::deserialize(&avatars, avatarBytes.data(), int(avatarBytes.size())));
    EXPECT_EQ(int(avatars.Avatars.at(4).AType), int(tq::AvatarType::STAR));
    EXPECT_FALSE(avatars.Avatars.at(4).Owned);
}

TEST_F(RecordJsonWithTheGame, GameBytesDecodeToTheExpectedJson) {
    clubsim::transport::getUserGameData::Request request;
    request.ClientInfo.__set_Token("tok");
    request.ClientInfo.__set_UserId(12);
    request.ClientInfo.__set_UDID("dev-1");
    request.__set_UserId(12);
    request.__set_Profile(3);
    // This is full equality, so the fields the request never set have to appear with their empty
    // values and nothing else may be printed.
    EXPECT_TRUE(decodeOk("clubsim::transport::getUserGameData::Request", gameEncoding(request)) == json(R"({
        "ClientInfo": {"Token": "tok", "Version": "", "UserId": 12, "Channel": "", "Device": "", "UDID": "dev-1",
                       "AccountId": ""},
        "UserId": 12, "Profile": 3})"));

    rapidjson::Document match = decodeOk("clubsim::structs::GameResult", gameEncoding(sampleMatch()));
    std::string where;
    EXPECT_TRUE(holds(match, json(R"({
        "RoundRecords": [{"TacticsID": "T1", "AttackPlayer0": 1001, "AttackPower0": 55.25, "IsAttackWin": true,
                          "Time": 12, "Atk0LegendPlayer": 0, "DefendPlayer2": 0, "HasShoot": false},
                         {"TacticsID": "T2", "Time": 31}],
        "InitialHps": {"-4": 0.5, "1001": 100.0},
        "Score0": 3, "Score1": 0, "GameFullTime": 0,
        "PenaltyRecords0": [], "PenaltyRecords1": [{"PlayerId": 7, "Scored": true}],
        "GkInitHp0": 0.0, "GkInitHp1": 79.5})"),
                      &where))
        << where;
    // Every field, set or not, is printed.
    const auto& schema = converter().schema();
    // Counting the members covers what the partial comparison above lets through: a field missing
    // from the output that the expected text does not mention.
    EXPECT_EQ(match.MemberCount(), schema.findRecord("GameResult")->fields.size());
    EXPECT_EQ(match["RoundRecords"][0].MemberCount(), schema.findRecord("RoundRecord")->fields.size());
    // Map keys are printed in the order the game's map keeps them.
    EXPECT_STREQ(match["InitialHps"].MemberBegin()->name.GetString(), "-4");
}

TEST_F(RecordJsonWithTheGame, FillsAGeneratedRecordFromJson) {
    clubsim::structs::GameResult match;
    std::string error;
    // No record name is passed: it follows from the type of match through RecordTypeName, whose
    // value is checked at the end of the test.
    ASSERT_TRUE(tools::records::fillRecordFromJsonText(
        &match, R"({"Score0": 2, "RoundRecords": [{"TacticsID": "T9", "Time": 44}]})", &error))
        << error;
    EXPECT_EQ(match.Score0, 2);
    ASSERT_EQ(match.RoundRecords.size(), 1u);
    EXPECT_EQ(match.RoundRecords[0].TacticsID, "T9");
    EXPECT_EQ(match.RoundRecords[0].Time, 44);

    // JSON the record cannot hold leaves the record as it was.
    EXPECT_FALSE(tools::records::fillRecordFromJsonText(&match, R"({"Score0": 70000})", &error));
    // 70000 is above 32767, the highest i16. The score and the round checked next are still those
    // of the first, accepted text.
    EXPECT_EQ(error.rfind("$.Score0: 70000 is out of range for i16", 0), 0u) << error;
    EXPECT_EQ(match.Score0, 2);
    EXPECT_EQ(match.RoundRecords.size(), 1u);
    EXPECT_STREQ(tools::records::RecordTypeName<clubsim::structs::GameResult>::value,
                 "clubsim::structs::GameResult");
}

TEST_F(RecordJsonWithTheGame, PrintsAGeneratedRecordAsJson) {
    tq::AvatarSystem avatars;
    // The index operator creates the entry, and the key is not copied into the record, so the
    // output has the key "8" with an Id of 0. The quotes and the line break in the name must come
    // out escaped, or the JSON would not stay on one line.
    avatars.Avatars[8].__set_Name("tab \"one\"\nline");
    avatars.Avatars[8].__set_AType(tq::AvatarType::ELITE);
    rapidjson::Document out;
    std::string error;
    ASSERT_TRUE(tools::records::recordToJson(avatars, &out, &error)) << error;
    EXPECT_EQ(
        tools::records::writeJsonLine(out),
        R"({"Avatars":{"8":{"Id":0,"Name":"tab \"one\"\nline","PlayerName":"","Prize":0,"AType":"ELITE",)"
        R"("Owned":false}}})");
}

}  // namespace
