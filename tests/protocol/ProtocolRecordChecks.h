// The per-record and per-call checks of the protocol record table test, as templates over the
// generated record types. Instantiating them for every record is the expensive part of the test,
// so the table is cut into shards (RecordShard.inc) that compile side by side; a call file's
// records and its header check land in the same shard.
#pragma once

#include "tests/protocol/ThriftWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace protocol_records {

namespace tt = apache::thrift::protocol;

// ---- Declared defaults ----------------------------------------------------------------------

struct DeclaredDefault {
    std::string record;  // "clubsim::transport::<call>::<Record>"
    const char* field;
    bool nonZero;  // the declared value is not the type's zero, false or empty
    std::function<::testing::AssertionResult()> holds;
};

// Every field declared with a default, from the defaults tables of all call groups.
const std::vector<DeclaredDefault>& declaredDefaults();

// ---- Records ----------------------------------------------------------------------------------

// The presence flags set in a record of `fields` fields. The generated flag block holds one
// one-bit field per record field, in declaration order, so the flags are the block's first
// `fields` bits (allocated from the low bit of each byte up, as the platform ABIs lay out bit
// fields). The bits past them are padding whose value is unspecified: they are never counted, so
// the count holds whatever the storage held before the record was built.
template <class Record>
size_t flagsSet(const Record& record, size_t fields) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record.__isset);
    const size_t bits = std::min(fields, sizeof(record.__isset) * 8);
    size_t n = 0;
    for (size_t bit = 0; bit < bits; ++bit) {
        n += (bytes[bit / 8] >> (bit % 8)) & 1u;
    }
    return n;
}

// What the checks need of one record type, as plain functions, so that the template part per
// record stays small.
struct RoundTrip {
    size_t flagsSet = 0;         // presence flags after reading the input into a fresh record
    std::string written;         // that record written again
    bool readBackEqual = false;  // reading `written` into a fresh record gives an equal record
    std::string rewritten;       // and that one writes the same bytes
};

// `fields` is the number of fields the record declares (those a fresh record writes).
struct RecordOps {
    std::string (*fresh)();  // the encoding of a fresh record
    size_t (*flagsAtConstruction)(size_t fields);
    RoundTrip (*roundTrip)(const std::string& input, size_t fields);
};

template <class Record>
std::string freshBytes() {
    return wire::encode(Record());
}

template <class Record>
size_t flagsAtConstruction(size_t fields) {
    const Record fresh;
    return flagsSet(fresh, fields);
}

template <class Record>
RoundTrip roundTrip(const std::string& input, size_t fields) {
    Record first;
    wire::decodeInto(input, first);
    RoundTrip result;
    result.flagsSet = flagsSet(first, fields);
    result.written = wire::encode(first);
    const Record second = wire::decode<Record>(result.written);
    result.readBackEqual = second == first;
    result.rewritten = wire::encode(second);
    return result;
}

struct RecordCase {
    const char* ns;
    const char* name;
    const char* idl;
    RecordOps ops;
};

template <bool Picked, class Record>
constexpr RecordOps pickRecord() {
    if constexpr (Picked) {
        return {&freshBytes<Record>, &flagsAtConstruction<Record>, &roundTrip<Record>};
    } else {
        return {nullptr, nullptr, nullptr};
    }
}

inline void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.ns << "::" << c.name;
}

class ProtocolRecord : public ::testing::TestWithParam<RecordCase> {};

std::string recordTestName(const ::testing::TestParamInfo<RecordCase>& info);

// ---- Header positions ---------------------------------------------------------------------

template <class T, class = void>
struct IsComplete : std::false_type {};
template <class T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

// Distinctive values put into the header fields, to be found again on the wire.
inline const char kTokenMark[] = "token-mark-7f3a";
constexpr int32_t kUserIdMark = 0x5A17C0DE;
constexpr int8_t kResultMark = -77;
inline const char kMessageMark[] = "message-mark-42";

// mark<Field>(r, 0) puts the mark into the field when the record declares it, and says whether
// it does.
#define CLUBSIM_MARK_FIELD(Field, member, value)                          \
    template <class R>                                                    \
    auto mark##Field(R& r, int)->decltype(void(r.member = value), true) { \
        r.member = value;                                                 \
        return true;                                                      \
    }                                                                     \
    template <class R>                                                    \
    bool mark##Field(R&, long) {                                          \
        return false;                                                     \
    }
CLUBSIM_MARK_FIELD(ClientInfo, ClientInfo.Token, std::string(kTokenMark))
CLUBSIM_MARK_FIELD(UserId, UserId, kUserIdMark)
CLUBSIM_MARK_FIELD(Result, Result, kResultMark)
CLUBSIM_MARK_FIELD(Message, Message, std::string(kMessageMark))
#undef CLUBSIM_MARK_FIELD

enum class Mark { ClientInfo, UserId, Result, Message };

// Whether the encoded record carries the mark as a top-level field at `id` (0: the record must
// not declare the field at all).
::testing::AssertionResult markedFieldAt(Mark mark, bool declared, int id, const std::string& bytes);

template <class Req>
::testing::AssertionResult requestHeadAt(int headerId, int userIdId) {
    if constexpr (!IsComplete<Req>::value) {
        if (headerId == 0 && userIdId == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the call declares no Request";
    } else {
        Req r;
        const bool hasHeader = markClientInfo(r, 0);
        const bool hasUserId = markUserId(r, 0);
        const std::string bytes = wire::encode(r);
        auto header = markedFieldAt(Mark::ClientInfo, hasHeader, headerId, bytes);
        return header ? markedFieldAt(Mark::UserId, hasUserId, userIdId, bytes) : header;
    }
}

template <class Res>
::testing::AssertionResult responseHeadAt(int resultId, int messageId) {
    if constexpr (!IsComplete<Res>::value) {
        if (resultId == 0 && messageId == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the call declares no Response";
    } else {
        Res r;
        const bool hasResult = markResult(r, 0);
        const bool hasMessage = markMessage(r, 0);
        const std::string bytes = wire::encode(r);
        auto result = markedFieldAt(Mark::Result, hasResult, resultId, bytes);
        return result ? markedFieldAt(Mark::Message, hasMessage, messageId, bytes) : result;
    }
}

using HeadCheck = ::testing::AssertionResult (*)(int, int);

struct CallCase {
    const char* call;
    int requestHeaderId;
    int userIdId;
    int responseResultId;
    int responseMessageId;
    HeadCheck requestHead;
    HeadCheck responseHead;
};

template <bool Picked, class Req, class Res>
constexpr CallCase pickCall(const char* call, int requestHeaderId, int userIdId, int responseResultId,
                            int responseMessageId) {
    if constexpr (Picked) {
        return {call,
                requestHeaderId,
                userIdId,
                responseResultId,
                responseMessageId,
                &requestHeadAt<Req>,
                &responseHeadAt<Res>};
    } else {
        return {call, requestHeaderId, userIdId, responseResultId, responseMessageId, nullptr, nullptr};
    }
}

inline void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.call;
}

class ProtocolCall : public ::testing::TestWithParam<CallCase> {};

std::string callTestName(const ::testing::TestParamInfo<CallCase>& info);

}  // namespace protocol_records
