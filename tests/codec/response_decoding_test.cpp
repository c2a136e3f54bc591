// Server answers decoded into their response records: every call code of the answer catalogue,
// and the failed answer (-81, "ERROR-81") for bytes that do not decode.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>

#include "all_record_headers.h"
#include "codec/ResponseCatalogue.h"
#include "codec/Thriftserialize.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/codec/FilledRecords.h"
#include "tests/codec/LargestAllocation.h"
#include "tests/protocol/ThriftWire.h"
#include "tests/support/LoggedTest.h"

namespace {

using clubsim::transport::getFriends::Response;
using Thriftserialize::deserializeResponse;

// Decodes Thrift answers into response records and checks both outcomes: a record equal to the one
// sent, or the failed answer. For the catalogue, the list of calls is included through a macro
// that runs checkResponseLine once a line, so the record type is picked at compile time from the
// code. Other tests build bytes by hand, many from friendsAnswer(), and cut, reorder or extend
// them before deserializeResponse reads them. Memory use is watched through allocations::largest,
// shared state that has to be reset before each decode it measures.
class ResponseDecodingTest : public testsupport::LoggedTest {
protected:
};

// One line of the catalogue: a record filled in every field and encoded by the record itself
// decodes into an equal record through the catalogue's type for the code, and an empty answer
// becomes the failed answer.
template <int Code>
void checkResponseLine(const char* call) {
    using Record = Thriftserialize::ResponseFor<Code>;
    SCOPED_TRACE(std::to_string(Code) + " " + call);
    const Record sent = filled::make<Record>();
    const std::string bytes = filled::ownEncoding(sent);
    // A filled record equal to the default would let a decode that writes nothing pass. The
    // assertion leaves only this function, so the following calls of the catalogue still run.
    ASSERT_FALSE(sent == Record());

    Record received;
    EXPECT_TRUE(deserializeResponse(&received, bytes.data(), int(bytes.size())));
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(received.Result, sent.Result);
    EXPECT_NE(received.Result, Thriftserialize::kUndecodableResult);

    Record failed;
    EXPECT_FALSE(deserializeResponse(&failed, nullptr, 0));
    EXPECT_EQ(failed.Result, -81);
    EXPECT_EQ(failed.Message, "ERROR-81");
}

TEST_F(ResponseDecodingTest, EveryAnswerOfTheCatalogueDecodesIntoItsRecord) {
    std::set<int> codes;
// The code is a template argument and has to be a constant, so the calls are spelled out by the
// preprocessor; a loop at run time could not choose the record type.
#define CLUBSIM_RESPONSE(code, call, record) \
    checkResponseLine<code>(#call);          \
    codes.insert(code);
#include "codec/ResponseCatalogue.inc"
#undef CLUBSIM_RESPONSE
    // The set drops repeats, so a code listed twice leaves it short of the number of lines. The
    // fixed 156 has to be changed along with the catalogue.
    EXPECT_EQ(codes.size(), Thriftserialize::responseCallCount());
    EXPECT_EQ(codes.size(), 156u);
}

TEST_F(ResponseDecodingTest, AnswersReadWithAnotherCallsRecordUseThatRecord) {
    namespace ct = clubsim::transport;
    using Thriftserialize::ResponseFor;
    static_assert(std::is_same_v<ResponseFor<43>, ct::getFriendRequests::Response>);
    static_assert(std::is_same_v<ResponseFor<44>, ct::getFriendRequests::Response>);
    static_assert(std::is_same_v<ResponseFor<47>, ct::callHelp::Response>);
    static_assert(std::is_same_v<ResponseFor<99>, ct::receiveTaskRewards::Response>);
    static_assert(std::is_same_v<ResponseFor<112>, ct::getAvatarSymbol::Response>);
    ASSERT_NE(Thriftserialize::findResponseCall(47), nullptr);
    EXPECT_STREQ(Thriftserialize::findResponseCall(47)->record, "callHelp");
    // Answers that are never read have no line.
    EXPECT_EQ(Thriftserialize::findResponseCall(88), nullptr);
    EXPECT_EQ(Thriftserialize::findResponseCall(92), nullptr);
    EXPECT_EQ(Thriftserialize::findResponseCall(35), nullptr);
}

// An answer of the friend list: result, message, one friend with a name, the count.
wire::Bytes friendsAnswer() {
    // The stop byte of the answer is left to the caller, who may add fields first; the stop after
    // the name ends only the friend.
    wire::Bytes b;
    b.field(wire::kByte, 1).byte(0);
    b.field(wire::kString, 2).str("fine");
    b.field(wire::kList, 10).list(wire::kStruct, 1);
    b.field(wire::kString, 10).str("Friendly Name").stop();
    b.field(wire::kI32, 20).i32(3);
    return b;
}

struct FailureCase {
    const char* name;
    std::function<std::string()> bytes;
};

TEST_F(ResponseDecodingTest, DamagedAnswersBecomeTheFailedAnswerWithoutAllocatingTheDeclaredSize) {
    const std::string full = friendsAnswer().stop().bytes();
    // The cuts leave "fi" of a four-byte message, "Frie" of a thirteen-byte name, and whole fields
    // with no end.
    const FailureCase cases[] = {
        {"empty", [] { return std::string(); }},
        {"cut inside the message", [&] { return full.substr(0, full.find("fine") + 2); }},
        {"cut inside a friend's name", [&] { return full.substr(0, full.find("Friendly") + 4); }},
        {"cut before the stop byte", [&] { return full.substr(0, full.size() - 1); }},
        {"huge declared message",
         [] {
             return wire::Bytes()
                 .field(wire::kByte, 1)
                 .byte(0)
                 .field(wire::kString, 2)
                 .i32(0x7ffffff0)
                 .raw("x")
                 .bytes();
         }},
        {"negative message length",
         [] { return wire::Bytes().field(wire::kString, 2).i32(-1).raw("x").stop().bytes(); }},
        {"huge declared list count",
         [] {
             return wire::Bytes().field(wire::kList, 10).list(wire::kStruct, 50000000).stop().stop().bytes();
         }},
        {"unknown records nested ten thousand deep",
         [] {
             // 10000 records are opened and 10001 stops follow, one for each of them and one for
             // the answer itself, so the input is not cut short.
             wire::Bytes b;
             for (int i = 0; i < 10000; ++i) b.field(wire::kStruct, 99);
             for (int i = 0; i <= 10000; ++i) b.stop();
             return b.bytes();
         }},
        {"huge declared list of strings in a field the record does not know",
         [] {
             return wire::Bytes().field(wire::kList, 77).list(wire::kString, 0x7ffffff0).str("a").bytes();
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.bytes();
        // Reset after the input is built, otherwise the input's own memory would count.
        allocations::largest = 0;
        Response answer;
        EXPECT_FALSE(deserializeResponse(&answer, bytes.data(), int(bytes.size())));
        // The bound is 1048576 bytes, while the huge message alone declares about two thousand
        // times as much.
        EXPECT_LT(allocations::largest.load(), size_t(1) << 20);
        EXPECT_EQ(answer.Result, -81);
        EXPECT_EQ(answer.Message, "ERROR-81");
        // In the case cut inside the name, a friend was already being read; no half-filled entry
        // may stay behind.
        EXPECT_TRUE(answer.Friends.empty());
        EXPECT_EQ(answer.AlreadyFriendlyCount, 0);
    }
}

TEST_F(ResponseDecodingTest, TrailingBytesUnknownFieldsAndMistypedFieldsDecodeNormally) {
    Response expected;
    expected.__set_Result(0);
    expected.__set_Message("fine");
    expected.Friends.resize(1);
    expected.Friends[0].__set_Name("Friendly Name");
    // Friends was filled by resize, not through a setter, so its flag is set by hand.
    expected.__isset.Friends = true;
    expected.__set_AlreadyFriendlyCount(3);

    // A struct, a list, a map and a double under ids the record does not have. A skip that took
    // one byte too many or too few would shift the known fields behind them.
    wire::Bytes unknownFirst;
    unknownFirst.field(wire::kStruct, 99).field(wire::kString, 1).str("nested").stop();
    unknownFirst.field(wire::kList, 98).list(wire::kI32, 2).i32(1).i32(2);
    unknownFirst.field(wire::kMap, 97).map(wire::kString, wire::kI32, 1).str("k").i32(5);
    unknownFirst.field(wire::kDouble, 96).raw(std::string(8, '\x01'));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"trailing bytes", friendsAnswer().stop().raw("\x0b\x00\x02 junk after the end").bytes()},
        {"unknown fields first", unknownFirst.raw(friendsAnswer().stop().bytes()).bytes()},
        {"fields in another order", wire::Bytes()
                                        .field(wire::kI32, 20)
                                        .i32(3)
                                        .field(wire::kList, 10)
                                        .list(wire::kStruct, 1)
                                        .field(wire::kString, 10)
                                        .str("Friendly Name")
                                        .stop()
                                        .field(wire::kString, 2)
                                        .str("fine")
                                        .field(wire::kByte, 1)
                                        .byte(0)
                                        .stop()
                                        .bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Response answer;
        ASSERT_TRUE(deserializeResponse(&answer, c.bytes.data(), int(c.bytes.size())));
        EXPECT_TRUE(answer == expected);
        EXPECT_TRUE(answer.__isset.AlreadyFriendlyCount);
    }

    // A declared field sent with another wire type is skipped and stays unset.
    const std::string mistyped = friendsAnswer().field(wire::kString, 20).str("3").stop().bytes();
    Response answer;
    ASSERT_TRUE(deserializeResponse(&answer, mistyped.data(), int(mistyped.size())));
    // The count arrives twice, first as the number 3, then as the text "3". The value alone would
    // not show whether the text was read, so the next answer carries only the text and expects 0
    // with the flag unset.
    EXPECT_EQ(answer.AlreadyFriendlyCount, 3);
    const std::string onlyMistyped =
        wire::Bytes().field(wire::kByte, 1).byte(0).field(wire::kString, 20).str("3").stop().bytes();
    Response fresh;
    ASSERT_TRUE(deserializeResponse(&fresh, onlyMistyped.data(), int(onlyMistyped.size())));
    EXPECT_FALSE(fresh.__isset.AlreadyFriendlyCount);
    EXPECT_EQ(fresh.AlreadyFriendlyCount, 0);
}

TEST_F(ResponseDecodingTest, AnAnswerBodyDecodesFromTheResponseBytesAndLargeAnswersDecodeWhole) {
    const Response sent = filled::make<Response>(std::string(3000, 'n'));
    const std::string bytes = filled::ownEncoding(sent);
    // Keeps this a large answer: if the long text did not reach the encoding, the test would stop
    // here.
    ASSERT_GT(bytes.size(), 2u * 1024);
    const std::vector<char> body(bytes.begin(), bytes.end());
    Response received;
    EXPECT_TRUE(deserializeResponse(&received, body));
    EXPECT_TRUE(received == sent);

    Response failed;
    // An empty body has no bytes to decode and counts as a failure, the same as the null pointer
    // with length 0.
    EXPECT_FALSE(deserializeResponse(&failed, std::vector<char>()));
    EXPECT_EQ(failed.Result, -81);
    EXPECT_TRUE(engine::Log::contains("deserialize failed"));
}

}  // namespace
