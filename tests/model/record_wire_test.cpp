// The wire form of the records where order matters, and how reading treats unexpected input:
// skipped wire types, repeated map keys, refilled containers, unnamed enumeration values.
#include "GameResult_types.h"
#include "Player_types.h"
#include "TeamFormation_types.h"
#include "animationFlowSystem_types.h"
#include "booster_types.h"
#include "championship_types.h"
#include "clientInfo_types.h"
#include "config_types.h"
#include "gambling_types.h"
#include "guild_types.h"
#include "reward_types.h"
#include "tests/model/ModelWire.h"
#include "userBriefInfo_types.h"
#include "userbase_types.h"
#include "userteam_types.h"

#include <gtest/gtest.h>
#include <thrift/transport/TTransportException.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace modeltest;
using namespace apache::thrift::protocol;
using namespace clubsim::structs;
using namespace std::string_literals;

// Field helpers for hand-built input.
void i32Field(TBinaryProtocol& p, int16_t id, int32_t v) {
    // The binary protocol does not write field names, so an empty one loses nothing. A call with
    // id 10 and value 7 produces 08 000a 00000007: type, id, value.
    p.writeFieldBegin("", T_I32, id);
    p.writeI32(v);
    p.writeFieldEnd();
}
void stringField(TBinaryProtocol& p, int16_t id, const std::string& v) {
    p.writeFieldBegin("", T_STRING, id);
    p.writeString(v);
    p.writeFieldEnd();
}
// Ends a record at whatever depth the caller is. The stop byte is what tells the reader that no
// further field follows; the binary protocol writes nothing for the struct end, nor for a struct
// begin, which is why the inputs here have no begin call.
void stop(TBinaryProtocol& p) {
    p.writeFieldStop();
    p.writeStructEnd();
}

// The record is built by a function so that encoding happens inside the loop, under the trace that
// names the case. The hex text is spaced by field for reading.
struct GoldenCase {
    const char* what;
    std::function<std::string()> encoded;
    const char* hex;
};

// Fixes the exact bytes, which a round trip alone could not do: a writer and a reader that changed
// together would still agree with each other. In the first case 08 000e ffffffff reads as an i32
// with id 14 holding -1, and 0b 0010 00000000 as a string with id 16 and length 0.
TEST(RecordWire, GoldenBytes) {
    const std::vector<GoldenCase> cases = {
        {"a fresh record writes every field, its defaults included, then the stop byte",
         [] { return encode(Booster()); },
         "03 000a 00  03 000c 00  08 000e ffffffff  0b 0010 00000000  0b 0011 00000000  00"},
        {"empty maps still carry their key and value types", [] { return encode(Userteam()); },
         "0d 0001 08 0c 00000000  0d 0002 08 0c 00000000  08 000a 00000000  08 000f 00000000"
         "  0b 0014 00000000  02 001e 00  00"},
        {"an i16-keyed map writes -1 before 3; a 64-bit -1 is eight 0xff bytes",
         [] {
             Positions positions;
             // Inserted in the opposite order to the one expected. The std::map sorts its signed
             // keys, so -1 is written first although its bytes ffff are the larger pattern.
             positions.position2players[3] = 5;
             positions.position2players[-1] = -1;
             return encode(positions);
         },
         "0d 0001 06 0a 00000002  ffff ffffffffffffffff  0003 0000000000000005  00"},
        {"string keys sort bytewise: upper case before lower case, bytes above 0x7f last",
         [] {
             // Also inserted out of order. std::string compares bytes as unsigned, giving 42, 61,
             // 62, c3. The last key is one character in two bytes, and its length prefix counts
             // bytes, hence 00000002. An empty list still writes its element type and a zero
             // count.
             CommandSeqSystem table;
             table.Seqs["b"] = {"1"};
             table.Seqs["\xc3\xa9"] = {};
             table.Seqs["a"] = {};
             table.Seqs["B"] = {"x", "y"};
             return encode(table);
         },
         "0d 000a 0b 0f 00000004"
         "  00000001 42  0b 00000002 00000001 78 00000001 79"
         "  00000001 61  0b 00000000"
         "  00000001 62  0b 00000001 00000001 31"
         "  00000002 c3a9  0b 00000000  00"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.encoded(), hexBytes(c.hex));
    }
}

TEST(RecordWire, OutOfOrderDeclarationStillWritesAscendingIds) {
    structUserBriefBase brief;
    // Two different values, so that swapped fields would show in the bytes and not only in the
    // ids.
    brief.GuildId = 0x11;
    brief.AvatarId = 0x22;
    // The record declares AvatarId (41) before GuildId (40).
    EXPECT_LT(reinterpret_cast<const char*>(&brief.AvatarId), reinterpret_cast<const char*>(&brief.GuildId));

    const std::string bytes = encode(brief);
    // Ids 40 and 41 are 0028 and 0029 in hex. Searching for both fields as one run shows that 40
    // comes directly before 41, whatever their order in memory.
    EXPECT_NE(bytes.find(hexBytes("08 0028 00000011 08 0029 00000022")), std::string::npos);
    std::vector<int16_t> ids;
    // Collects the ids in the order they were written, so the comparison below covers the order of
    // the whole record as well as which fields are present.
    for (const WireField& field : splitFields(bytes).fields) ids.push_back(field.id);
    EXPECT_EQ(ids,
              (std::vector<int16_t>{1, 10, 12, 15, 30, 35, 36, 37, 38, 39, 40, 41, 45, 50, 55, 60, 65, 70}));
}

// A field whose id is known but whose type byte differs must be stepped over to its exact end. The
// member keeps its value, its presence flag stays clear, and reading goes on with the next field.
TEST(RecordRead, KnownIdWithAnotherWireTypeIsSkippedWhole) {
    {
        SCOPED_TRACE("a map field arriving as a list of maps of lists");
        Userteam team;
        // Set beforehand so that a reader which emptied the map before looking at the wire type
        // would be caught.
        team.Players[1].Name = "kept";
        decodeInto(written([](TBinaryProtocol& p) {
                       p.writeFieldBegin("", T_LIST, 1);
                       // Three levels deep, so the skip has to follow the element types of the
                       // list, the map and the inner list. Stopping one string early would make
                       // the reader take leftover text for the next field header.
                       p.writeListBegin(T_MAP, 2);
                       for (int i = 0; i < 2; ++i) {
                           p.writeMapBegin(T_I32, T_LIST, 1);
                           p.writeI32(i);
                           p.writeListBegin(T_STRING, 2);
                           p.writeString("x"s);
                           p.writeString("y"s);
                           p.writeListEnd();
                           p.writeMapEnd();
                       }
                       p.writeListEnd();
                       p.writeFieldEnd();
                       // The field after the skipped one. It arrives intact only if the skip ended
                       // on the right byte.
                       i32Field(p, 10, 7);
                       stop(p);
                   }),
                   team);
        ASSERT_EQ(team.Players.size(), 1u);
        // operator[] would create a blank player if key 1 were gone, and the name would then
        // differ.
        EXPECT_EQ(team.Players[1].Name, "kept");
        EXPECT_FALSE(team.__isset.Players);
        EXPECT_EQ(team.CurrentFormationId, 7);
        EXPECT_TRUE(team.__isset.CurrentFormationId);
    }
    {
        SCOPED_TRACE("a string field arriving as an i32, between fields in any order");
        structClientInfo header;
        header.Token = "tok";
        decodeInto(written([](TBinaryProtocol& p) {
                       // The highest id comes first: the reader goes by the id of each field and
                       // does not depend on ascending order. Field 1 is the mismatch, an i32 where
                       // Token expects a string.
                       stringField(p, 200, "acc");
                       i32Field(p, 1, 5);
                       i32Field(p, 3, 42);
                       stop(p);
                   }),
                   header);
        EXPECT_EQ(header.Token, "tok");
        EXPECT_FALSE(header.__isset.Token);
        EXPECT_EQ(header.AccountId, "acc");
        EXPECT_EQ(header.UserId, 42);
    }
    {
        SCOPED_TRACE("a record field arriving as a map, and an unknown id holding records in lists");
        structGuildDetail guild;
        decodeInto(written([](TBinaryProtocol& p) {
                       p.writeFieldBegin("", T_MAP, 1);
                       p.writeMapBegin(T_STRING, T_LIST, 1);
                       p.writeString("Name"s);
                       p.writeListBegin(T_I32, 1);
                       p.writeI32(3);
                       p.writeListEnd();
                       p.writeMapEnd();
                       p.writeFieldEnd();
                       // This id is not one the record knows, so only the wire types guide the
                       // skip. The inner record has its own stop byte, which must end that list
                       // element and not the guild around it.
                       p.writeFieldBegin("", T_LIST, 7);
                       p.writeListBegin(T_STRUCT, 1);
                       stringField(p, 10, "ignored");
                       stop(p);
                       p.writeListEnd();
                       p.writeFieldEnd();
                       p.writeFieldBegin("", T_LIST, 10);
                       p.writeListBegin(T_STRUCT, 1);
                       i32Field(p, 1, 9);
                       stop(p);
                       p.writeListEnd();
                       p.writeFieldEnd();
                       stop(p);
                   }),
                   guild);
        EXPECT_EQ(guild.GuildBase.Name, "");
        // The value a fresh GuildBase already holds, showing that the skipped map left the nested
        // record untouched.
        EXPECT_EQ(guild.GuildBase.Symbol, 100);
        EXPECT_FALSE(guild.__isset.GuildBase);
        ASSERT_EQ(guild.GuildMembers.size(), 1u);
        EXPECT_EQ(guild.GuildMembers[0].MemberId, 9);
    }
}

// The three kinds of map value behave differently when a key comes twice: a nested record is
// merged field by field, a scalar is overwritten, and a container starts again from empty.
TEST(RecordRead, RepeatedMapKeyKeepsOneEntryWithTheLastValue) {
    {
        SCOPED_TRACE("a nested record is read over the earlier one");
        structRewards rewards;
        decodeInto(written([](TBinaryProtocol& p) {
                       p.writeFieldBegin("", T_MAP, 10);
                       // The header announces two pairs, and both carry key 5. The count therefore
                       // says how many pairs to read, not how many entries the map ends with.
                       p.writeMapBegin(T_I32, T_STRUCT, 2);
                       p.writeI32(5);
                       stringField(p, 4, "A");
                       p.writeFieldBegin("", T_I16, 6);
                       p.writeI16(20);
                       p.writeFieldEnd();
                       stop(p);
                       p.writeI32(5);
                       // The second record sends the name only. Age stays 20 because the reader
                       // fills the entry already in the map, and a field absent from the input is
                       // left alone.
                       stringField(p, 4, "B");
                       stop(p);
                       p.writeMapEnd();
                       p.writeFieldEnd();
                       stop(p);
                   }),
                   rewards);
        ASSERT_EQ(rewards.Players.size(), 1u);
        EXPECT_EQ(rewards.Players[5].Name, "B");
        EXPECT_EQ(rewards.Players[5].Age, 20);
        // Neither record sent this field, so it still has the default from construction.
        EXPECT_EQ(rewards.Players[5].CriticalAttack, 0.01);
    }
    {
        SCOPED_TRACE("a scalar value is replaced");
        config settings;
        decodeInto(written([](TBinaryProtocol& p) {
                       p.writeFieldBegin("", T_MAP, 50);
                       p.writeMapBegin(T_I32, T_I32, 2);
                       p.writeI32(1);
                       p.writeI32(2);
                       p.writeI32(1);
                       p.writeI32(3);
                       p.writeMapEnd();
                       p.writeFieldEnd();
                       stop(p);
                   }),
                   settings);
        EXPECT_EQ(settings.GameSpeed, (std::map<int32_t, int32_t>{{1, 3}}));
    }
    {
        SCOPED_TRACE("a container value is emptied and refilled");
        // First a gives x and y, then z. Appending would leave x, y, z, and writing over the old
        // elements without shrinking would leave z, y; the expected result is z alone.
        CommandSeqSystem table;
        decodeInto(written([](TBinaryProtocol& p) {
                       p.writeFieldBegin("", T_MAP, 10);
                       p.writeMapBegin(T_STRING, T_LIST, 2);
                       p.writeString("a"s);
                       p.writeListBegin(T_STRING, 2);
                       p.writeString("x"s);
                       p.writeString("y"s);
                       p.writeListEnd();
                       p.writeString("a"s);
                       p.writeListBegin(T_STRING, 1);
                       p.writeString("z"s);
                       p.writeListEnd();
                       p.writeMapEnd();
                       p.writeFieldEnd();
                       stop(p);
                   }),
                   table);
        EXPECT_EQ(table.Seqs, (std::map<std::string, std::vector<std::string>>{{"a", {"z"}}}));
    }
}

TEST(RecordRead, ContainersEndWithExactlyTheInputEntries) {
    GameResult result;
    // Both containers start with more entries than the input brings, so leftovers would change the
    // contents or the size.
    result.InitialHps = {{1, 1.0}, {2, 2.0}};
    result.RoundRecords.resize(3);
    result.RoundRecords[0].AttackPlayer0 = 9;
    decodeInto(written([](TBinaryProtocol& p) {
                   p.writeFieldBegin("", T_LIST, 1);
                   p.writeListBegin(T_STRUCT, 1);
                   stringField(p, 10, "t");
                   stop(p);
                   p.writeListEnd();
                   p.writeFieldEnd();
                   p.writeFieldBegin("", T_MAP, 2);
                   p.writeMapBegin(T_I32, T_DOUBLE, 1);
                   p.writeI32(3);
                   p.writeDouble(3.0);
                   p.writeMapEnd();
                   p.writeFieldEnd();
                   stop(p);
               }),
               result);
    EXPECT_EQ(result.InitialHps, (std::map<int32_t, double>{{3, 3.0}}));
    ASSERT_EQ(result.RoundRecords.size(), 1u);
    EXPECT_EQ(result.RoundRecords[0].TacticsID, "t");
    // List elements start fresh: nothing of the earlier first round survives.
    EXPECT_EQ(result.RoundRecords[0].AttackPlayer0, 0);
    // Set although the input never mentions it: a field with a declared default counts as present
    // from construction. AttackPlayer0 has no such default, and its flag stays clear.
    EXPECT_TRUE(result.RoundRecords[0].__isset.Atk0LegendPlayer);
    EXPECT_FALSE(result.RoundRecords[0].__isset.AttackPlayer0);
}

// The counterpart of the list case above: a record held directly as a field is not replaced by a
// fresh one before reading. Fans is not in the input and so survives.
TEST(RecordRead, NestedRecordFieldIsReadOverTheExistingOne) {
    structGuildDetail guild;
    guild.GuildBase.Name = "old";
    guild.GuildBase.Fans = 9;
    decodeInto(written([](TBinaryProtocol& p) {
                   p.writeFieldBegin("", T_STRUCT, 1);
                   stringField(p, 10, "new");
                   stop(p);
                   p.writeFieldEnd();
                   stop(p);
               }),
               guild);
    EXPECT_EQ(guild.GuildBase.Name, "new");
    EXPECT_EQ(guild.GuildBase.Fans, 9);
}

// Decodes a one-field input into a fresh record and encodes the record again.
template <class Record>
std::string readAndWriteBack(const std::string& input) {
    // Starts from a fresh record each time, so a value found in the output can only come from the
    // input or from the defaults.
    Record record;
    decodeInto(input, record);
    return encode(record);
}

// The record type differs from case to case, so each case carries a pointer to the matching
// instance of the template above, and the loop needs no knowledge of the type.
struct UnnamedEnumCase {
    const char* what;
    std::string (*readAndWriteBack)(const std::string&);
    int16_t id;
    int32_t value;
};

TEST(RecordRead, EnumerationValueWithoutANameIsKeptAsItCame) {
    // Values without a name, inside and far outside each enumeration's named range: every
    // enumeration holds any i32, so a server value that the client does not know is kept.
    const std::vector<UnnamedEnumCase> cases = {
        {"card rank 12", &readAndWriteBack<Player>, 32, 12},
        {"card rank 100000", &readAndWriteBack<Player>, 32, 100000},
        {"card rank -7", &readAndWriteBack<Player>, 32, -7},
        {"championship stage 13", &readAndWriteBack<Championship>, 25, 13},
        {"championship stage 2^31-1", &readAndWriteBack<Championship>, 25, 2147483647},
        {"betting match state 3", &readAndWriteBack<GamblingMatch>, 50, 3},
    };
    for (const UnnamedEnumCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = c.readAndWriteBack(written([&](TBinaryProtocol& p) {
            i32Field(p, c.id, c.value);
            stop(p);
        }));
        // Without this flag the test would pass when the field is not written at all, because the
        // checks in the loop would never run.
        bool found = false;
        for (const WireField& field : splitFields(out).fields) {
            if (field.id != c.id) continue;
            found = true;
            EXPECT_EQ(field.type, T_I32);
            EXPECT_EQ(field.integer, c.value);
        }
        EXPECT_TRUE(found);
    }
    // The loop compares only what is written out again. This reads the member itself: 12 is held
    // although the names of RankDef end at 9.
    Player card;
    decodeInto(written([](TBinaryProtocol& p) {
                   i32Field(p, 32, 12);
                   stop(p);
               }),
               card);
    EXPECT_EQ(static_cast<int>(card.Rank), 12);
}

TEST(RecordRead, TruncatedInputThrowsAndKeepsWhatWasRead) {
    // No stop byte is written, since the input is cut before the point where one would stand.
    std::string input = written([](TBinaryProtocol& p) {
        i32Field(p, 1, 5);
        stringField(p, 10, "a long name");
    });
    // The string field has a 3-byte header, a 4-byte length and 11 bytes of text. Cutting 4 leaves
    // the length saying 11 with only 7 bytes behind it, so the failure comes in the middle of a
    // value.
    input.resize(input.size() - 4);
    Userbase user;
    EXPECT_THROW(decodeInto(input, user), apache::thrift::transport::TTransportException);
    // Fields are stored as they are read, with no rollback. A caller that catches the exception
    // holds a partly filled record: Id from the input, and Energy still at its fresh value.
    EXPECT_EQ(user.Id, 5);
    EXPECT_TRUE(user.__isset.Id);
    EXPECT_EQ(user.Energy, 100);
}

}  // namespace
