// What the bounded decode refuses before the Thrift library acts on it: type bytes that are not
// Thrift types, container elements past the decode's memory budget and answers without their
// Result; and what a decode costs: a fresh record is decoded in place, with no allocation but its
// own strings and containers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GameResult_types.h"
#include "codec/DecodeBudget.h"
#include "codec/Thriftserialize.h"
#include "getFriends_types.h"
#include "getGlobalVals_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/Log.h"
#include "tests/codec/FilledRecords.h"
#include "tests/codec/LargestAllocation.h"
#include "tests/protocol/ThriftWire.h"
#include "tests/support/LoggedTest.h"

namespace {

using clubsim::transport::getFriends::Response;
using Thriftserialize::deserialize;
using Thriftserialize::deserializeResponse;

class DecodeBoundsTest : public testsupport::LoggedTest {};

template <class Record>
bool sameFlags(const Record& a, const Record& b) {
    return std::memcmp(&a.__isset, &b.__isset, sizeof(a.__isset)) == 0;
}

// Bytes of a configuration answer with one type byte set by the caller, at a place of each kind:
// the valid type given with each place decodes, every other byte there must be refused.
struct TypePlace {
    const char* name;
    int validType;
    std::function<std::string(int type)> answer;
};

wire::Bytes resultZero() {
    wire::Bytes b;
    b.field(wire::kByte, 1).byte(0);
    return b;
}

std::vector<TypePlace> typePlaces() {
    using wire::Bytes;
    return {
        {"the field type of a known field", wire::kString,
         [](int t) { return resultZero().field(t, 2).str("fine").stop().bytes(); }},
        {"the field type of a field the record does not know", wire::kI32,
         [](int t) { return resultZero().field(t, 99).raw(std::string(16, '\0')).stop().bytes(); }},
        {"the field type inside the configuration record", wire::kI32,
         [](int t) { return resultZero().field(wire::kStruct, 5).field(t, 2).i32(7).stop().stop().bytes(); }},
        {"the element type of a known list", wire::kI32,
         [](int t) {
             return resultZero()
                 .field(wire::kStruct, 5)
                 .field(wire::kList, 1)
                 .list(t, 1)
                 .i32(7)
                 .stop()
                 .stop()
                 .bytes();
         }},
        {"the key type of a known map", wire::kString,
         [](int t) {
             return resultZero()
                 .field(wire::kStruct, 5)
                 .field(wire::kMap, 5)
                 .map(t, wire::kList, 1)
                 .str("slot")
                 .list(wire::kI32, 0)
                 .stop()
                 .stop()
                 .bytes();
         }},
        {"the element type of a list inside a map", wire::kI32,
         [](int t) {
             return resultZero()
                 .field(wire::kStruct, 5)
                 .field(wire::kMap, 5)
                 .map(wire::kString, wire::kList, 1)
                 .str("slot")
                 .list(t, 1)
                 .i32(3)
                 .stop()
                 .stop()
                 .bytes();
         }},
        {"the element type of an empty list the record does not know", wire::kI32,
         [](int t) { return resultZero().field(wire::kList, 77).list(t, 0).stop().bytes(); }},
        {"the element type of an empty set the record does not know", wire::kString,
         [](int t) { return resultZero().field(14, 78).list(t, 0).stop().bytes(); }},
        {"the value type of an empty map the record does not know", wire::kI32,
         [](int t) { return resultZero().field(wire::kMap, 79).map(wire::kI32, t, 0).stop().bytes(); }},
    };
}

TEST_F(DecodeBoundsTest, ATypeByteThatIsNoThriftTypeIsRefusedWhereverItStands) {
    // Not Thrift wire types: stop where a value's type belongs, void, the unused codes, the
    // unsigned and UTF codes no binary writer sends, and bytes far outside the enumeration.
    const int notTypes[] = {0, 1, 5, 7, 9, 16, 17, 18, 31, 0x61, 0x7f, 0x80, 0xff};
    for (const TypePlace& place : typePlaces()) {
        SCOPED_TRACE(place.name);
        const std::string valid = place.answer(place.validType);
        clubsim::transport::getGlobalVals::Response accepted;
        ASSERT_TRUE(deserializeResponse(&accepted, valid.data(), int(valid.size()))) << wire::hex(valid);
        for (int notType : notTypes) {
            if (notType == 0 && std::string(place.name).find("field type") != std::string::npos) continue;
            SCOPED_TRACE(notType);
            const std::string bytes = place.answer(notType);
            clubsim::transport::getGlobalVals::Response answer;
            EXPECT_FALSE(deserializeResponse(&answer, bytes.data(), int(bytes.size())));
            EXPECT_EQ(answer.Result, -81);
            EXPECT_TRUE(answer.GlobalVals == clubsim::structs::structGlobalVals());
        }
    }
    EXPECT_TRUE(engine::Log::contains("deserialize failed: not a Thrift type"));
}

TEST_F(DecodeBoundsTest, OneByteAnswersAndTheFourByteChatPayloadAreRefusedByEveryDecode) {
    for (const std::string& bytes : {std::string("\xff"), std::string("\x61"), std::string("ab")}) {
        SCOPED_TRACE(wire::hex(bytes));
        Response answer;
        EXPECT_FALSE(deserializeResponse(&answer, bytes.data(), int(bytes.size())));
        EXPECT_EQ(answer.Result, -81);
        clubsim::structs::GameResult record;
        EXPECT_FALSE(deserialize(&record, bytes.data(), int(bytes.size())));
    }
}

// A list of empty records: one wire byte for each, the whole record in memory.
std::string emptyRecords(int fieldId, uint32_t count) {
    wire::Bytes b = resultZero();
    b.field(wire::kList, fieldId).list(wire::kStruct, int(count));
    b.raw(std::string(count, '\0'));
    return b.stop().bytes();
}

TEST_F(DecodeBoundsTest, AMillionEmptyRecordsAreRefusedBeforeTheyAreHeld) {
    using Friend = clubsim::structs::structUserBriefBase;
    using Goods = clubsim::structs::Goods;
    constexpr uint32_t kMillion = 1000000;
    // Held whole, the list takes this much; the map more.
    const size_t heldWhole = size_t(kMillion) * sizeof(Friend);
    ASSERT_GT(heldWhole, size_t(100) << 20);

    const std::string list = emptyRecords(10, kMillion);
    wire::Bytes map = resultZero();
    map.field(wire::kMap, 15).map(wire::kI32, wire::kStruct, int(kMillion));
    for (uint32_t key = 0; key < kMillion; ++key) map.i32(key).stop();
    const std::string bag = map.stop().bytes();
    ASSERT_GT(size_t(kMillion) * sizeof(std::pair<const int32_t, Goods>), heldWhole);

    {
        allocations::Window window;
        Response answer;
        EXPECT_FALSE(deserializeResponse(&answer, list.data(), int(list.size())));
        EXPECT_EQ(answer.Result, -81);
        EXPECT_LT(window.peakBytes(), size_t(1) << 20);
    }
    {
        allocations::Window window;
        clubsim::transport::getUserGameData::Response answer;
        EXPECT_FALSE(deserializeResponse(&answer, bag.data(), int(bag.size())));
        EXPECT_EQ(answer.Result, -81);
        EXPECT_TRUE(answer.UserBag.empty());
        EXPECT_LT(window.peakBytes(), size_t(1) << 20);
    }
    EXPECT_EQ(engine::Log::count("deserialize failed: decode memory budget spent"), 2);
}

TEST_F(DecodeBoundsTest, TheBudgetIsTheDocumentedFigureForTheWholeDecode) {
    using Friend = clubsim::structs::structUserBriefBase;
    // Friends and guild mates, empty records split over the two lists of one answer, padded to a
    // fixed input size so that the budget stays the same.
    const uint32_t inputSize = 2u << 20;
    const uint64_t budget = Thriftserialize::decodeBudgetFor(inputSize);
    const uint32_t fitting = uint32_t(budget / sizeof(Friend));
    ASSERT_LT(fitting, inputSize - 64);
    auto answer = [&](uint32_t count) {
        wire::Bytes b = resultZero();
        b.field(wire::kList, 10).list(wire::kStruct, int(count / 2)).raw(std::string(count / 2, '\0'));
        b.field(wire::kList, 15)
            .list(wire::kStruct, int(count - count / 2))
            .raw(std::string(count - count / 2, '\0'));
        std::string bytes = b.stop().bytes();
        bytes.resize(inputSize, '\0');
        return bytes;
    };
    const std::string within = answer(fitting);
    Response decoded;
    ASSERT_TRUE(deserializeResponse(&decoded, within.data(), int(within.size())));
    EXPECT_EQ(decoded.Friends.size() + decoded.GuildFriends.size(), fitting);

    const std::string beyond = answer(fitting + 1);
    Response refused;
    EXPECT_FALSE(deserializeResponse(&refused, beyond.data(), int(beyond.size())));
    EXPECT_EQ(refused.Result, -81);
}

TEST_F(DecodeBoundsTest, AnAnswerWithoutItsResultIsAFailedAnswer) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one zero byte", std::string(1, '\0')},
        {"a megabyte of zeros", std::string(1 << 20, '\0')},
        {"a message and friends but no result", wire::Bytes()
                                                    .field(wire::kString, 2)
                                                    .str("fine")
                                                    .field(wire::kList, 10)
                                                    .list(wire::kStruct, 1)
                                                    .field(wire::kString, 10)
                                                    .str("Friend")
                                                    .stop()
                                                    .stop()
                                                    .bytes()},
        {"the result sent as a text", wire::Bytes().field(wire::kString, 1).str("0").stop().bytes()},
    };
    // An earlier answer that did carry its Result, read into the record the new one goes into.
    const std::string earlierBytes =
        resultZero().field(wire::kString, 2).str("earlier").field(wire::kI32, 20).i32(4).stop().bytes();
    Response earlier;
    ASSERT_TRUE(deserializeResponse(&earlier, earlierBytes.data(), int(earlierBytes.size())));
    ASSERT_TRUE(earlier.__isset.Result);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Response& before : {Response(), earlier}) {
            Response answer = before;
            EXPECT_FALSE(deserializeResponse(&answer, c.bytes.data(), int(c.bytes.size())));
            EXPECT_EQ(answer.Result, -81);
            EXPECT_EQ(answer.Message, "ERROR-81");
            EXPECT_TRUE(answer.Friends.empty());
            EXPECT_EQ(answer.AlreadyFriendlyCount, before.AlreadyFriendlyCount);
        }
    }
    EXPECT_TRUE(engine::Log::contains("deserialize failed: answer without its Result"));

    // The plain decode of a record that is no answer still takes what the bytes hold.
    Response plain;
    EXPECT_TRUE(deserialize(&plain, cases[2].bytes.data(), int(cases[2].bytes.size())));
    EXPECT_EQ(plain.Message, "fine");
}

// An answer with a short message and three friends with short names: the friend list is the only
// thing of the record that needs the heap.
std::string threeFriends(const std::string& message) {
    wire::Bytes b = resultZero();
    b.field(wire::kString, 2).str(message);
    b.field(wire::kList, 10).list(wire::kStruct, 3);
    for (const char* name : {"Ann", "Bo", "Cy"}) b.field(wire::kString, 10).str(name).stop();
    return b.field(wire::kI32, 20).i32(3).stop().bytes();
}

TEST_F(DecodeBoundsTest, AFreshRecordIsDecodedInPlaceWithOnlyItsOwnAllocations) {
    const struct {
        const char* message;
        size_t allocations;
    } cases[] = {
        {"fine", 1},                                   // the list
        {"a message too long to sit in the text", 2},  // the list and the message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string bytes = threeFriends(c.message);
        Response answer;
        allocations::Window window;
        ASSERT_TRUE(deserializeResponse(&answer, bytes.data(), int(bytes.size())));
        EXPECT_EQ(window.allocations(), c.allocations);
        EXPECT_EQ(answer.Message, c.message);
        ASSERT_EQ(answer.Friends.size(), 3u);
        EXPECT_EQ(answer.Friends[2].Name, "Cy");
    }
}

TEST_F(DecodeBoundsTest, AFailedDecodeLeavesAFreshRecordFreshAndAFilledRecordAsItWas) {
    const std::string full = threeFriends("fine");
    const std::string cut = full.substr(0, full.find("Cy"));

    // Fresh, and fresh in value with every flag set (read from a record's own defaults).
    Response flagged;
    const std::string defaults = filled::ownEncoding(Response());
    ASSERT_TRUE(deserialize(&flagged, defaults.data(), int(defaults.size())));
    ASSERT_TRUE(flagged.__isset.Friends);
    Response filledAnswer;
    ASSERT_TRUE(deserializeResponse(&filledAnswer, full.data(), int(full.size())));

    for (const Response& before : {Response(), flagged, filledAnswer}) {
        Response record = before;
        EXPECT_FALSE(deserialize(&record, cut.data(), int(cut.size())));
        EXPECT_TRUE(record == before);
        EXPECT_TRUE(sameFlags(record, before));
    }
}

}  // namespace
