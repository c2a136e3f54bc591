// Every request, response and helper record of the server calls, driven by the generated record
// list: a fresh record holds exactly its declared defaults and presence flags; a record with a
// value in every field comes back unchanged from write then read; and, per call, the request
// header, the user id, the result and the message sit on the wire at the field ids of the call's
// family. Each group of calls contributes two tables beside this file: calls_<group>.inc with its
// header positions and defaults_<group>.inc with its declared defaults. The per-record checks are
// instantiated in the shards of RecordShard.inc; this file holds what they share.

#include "protocol_types_all.h"
#include "record_tables_present.h"
#include "tests/protocol/ProtocolRecordChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

namespace protocol_records {

namespace {

// Integers and enumerations print as numbers (the generated enumeration stream operators are
// declared but not defined, and a signed byte would print as a character).
template <class T>
std::string shown(const T& v) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else {
        return ::testing::PrintToString(v);
    }
}

}  // namespace

#define CLUBSIM_DEFAULT(call, Record, Field, value)                                                         \
    DeclaredDefault{"clubsim::transport::" #call "::" #Record, #Field,                                      \
                    !(decltype(clubsim::transport::call::Record::Field)(value) ==                           \
                      decltype(clubsim::transport::call::Record::Field){}),                                 \
                    [] {                                                                                    \
                        const clubsim::transport::call::Record r;                                           \
                        if (!(r.Field == decltype(r.Field)(value))) {                                       \
                            return ::testing::AssertionFailure() << #Field " starts as " << shown(r.Field); \
                        }                                                                                   \
                        if (!r.__isset.Field) {                                                             \
                            return ::testing::AssertionFailure() << #Field " starts with its flag clear";   \
                        }                                                                                   \
                        return ::testing::AssertionSuccess();                                               \
                    }},

const std::vector<DeclaredDefault>& declaredDefaults() {
    static const std::vector<DeclaredDefault> table = {
#include "tests/protocol/defaults_core.inc"
#if __has_include("tests/protocol/defaults_social.inc")
#include "tests/protocol/defaults_social.inc"
#endif
    };
    return table;
}
#undef CLUBSIM_DEFAULT

namespace {

// A non-zero value of a wire type; structs and containers come out empty. An i32 may be an
// enumeration, which may only hold values within its enumerators' range, so it is 1 (or the
// entry number, 0 or 1, as a map key).
wire::Value sample(wire::TType type, int& counter, int keyNumber = -1) {
    wire::Value v;
    v.type = type;
    ++counter;
    switch (type) {
        case tt::T_BOOL:
            v.integer = 1;
            break;
        case tt::T_BYTE:
            v.integer = counter % 120 + 1;
            break;
        case tt::T_I16:
            v.integer = 300 + counter;
            break;
        case tt::T_I32:
            v.integer = keyNumber >= 0 ? keyNumber : 1;
            break;
        case tt::T_I64:
            v.integer = 9000000000LL + counter;
            break;
        case tt::T_DOUBLE:
            v.real = counter + 0.25;
            break;
        case tt::T_STRING:
            v.text = "v" + std::to_string(counter);
            break;
        case tt::T_LIST:
            v.elementType = tt::T_I32;
            break;
        case tt::T_MAP:
            v.elementType = tt::T_I32;
            v.valueType = tt::T_I32;
            break;
        default:
            break;
    }
    return v;
}

// The layout of a fresh encoding with a value in every field: scalars non-zero, nested records
// filled in turn, every list with two elements and every map with two entries, the larger key
// first (elements are empty records or containers where the layout does not show more).
wire::Value filled(const wire::Value& layout, int& counter) {
    wire::Value v = layout;
    switch (layout.type) {
        case tt::T_STRUCT:
            for (auto& f : v.fields) {
                f.second = filled(f.second, counter);
            }
            return v;
        case tt::T_LIST:
            v.items = {sample(layout.elementType, counter), sample(layout.elementType, counter)};
            return v;
        case tt::T_MAP:
            v.items.clear();
            for (int i = 1; i >= 0; --i) {
                v.items.push_back(sample(layout.elementType, counter, i));
                v.items.push_back(sample(layout.valueType, counter));
            }
            return v;
        default:
            return sample(layout.type, counter);
    }
}

// Whether `written` carries every value of `input` (a written struct may hold more fields).
bool carries(const wire::Value& written, const wire::Value& input) {
    if (written.type != input.type) {
        return false;
    }
    switch (input.type) {
        case tt::T_STRUCT:
            return std::all_of(input.fields.begin(), input.fields.end(), [&](const auto& f) {
                const wire::Value* w = written.field(f.first);
                return w != nullptr && carries(*w, f.second);
            });
        case tt::T_LIST:
            if (written.items.size() != input.items.size()) {
                return false;
            }
            for (size_t i = 0; i < input.items.size(); ++i) {
                if (!carries(written.items[i], input.items[i])) {
                    return false;
                }
            }
            return true;
        case tt::T_MAP:
            if (written.items.size() != input.items.size()) {
                return false;
            }
            // Entries go out in key order, whatever order they came in: match them by key.
            for (size_t i = 0; i < input.items.size(); i += 2) {
                bool found = false;
                for (size_t j = 0; j < written.items.size() && !found; j += 2) {
                    found = carries(written.items[j], input.items[i]) &&
                            carries(written.items[j + 1], input.items[i + 1]);
                }
                if (!found) {
                    return false;
                }
            }
            return true;
        case tt::T_DOUBLE:
            return written.real == input.real;
        case tt::T_STRING:
            return written.text == input.text;
        default:
            return written.integer == input.integer;
    }
}

}  // namespace

::testing::AssertionResult markedFieldAt(Mark mark, bool declared, int id, const std::string& bytes) {
    static const char* const names[] = {"ClientInfo", "UserId", "Result", "Message"};
    const char* what = names[static_cast<int>(mark)];
    if (declared != (id != 0)) {
        return ::testing::AssertionFailure()
               << what << (declared ? " is declared, but the table gives no id" : " is not declared");
    }
    if (id == 0) {
        return ::testing::AssertionSuccess();
    }
    const wire::Value top = wire::parse(bytes);
    const wire::Value* f = top.field(static_cast<int16_t>(id));
    bool found = false;
    if (f != nullptr) {
        switch (mark) {
            case Mark::ClientInfo: {
                const wire::Value* token = f->type == tt::T_STRUCT ? f->field(1) : nullptr;
                found = token != nullptr && token->text == kTokenMark;
                break;
            }
            case Mark::UserId:
                found = f->type == tt::T_I32 && f->integer == kUserIdMark;
                break;
            case Mark::Result:
                found = f->type == tt::T_BYTE && f->integer == kResultMark;
                break;
            case Mark::Message:
                found = f->type == tt::T_STRING && f->text == kMessageMark;
                break;
        }
    }
    if (!found) {
        return ::testing::AssertionFailure() << what << " is not at id " << id << ": " << wire::hex(bytes);
    }
    return ::testing::AssertionSuccess();
}

std::string recordTestName(const ::testing::TestParamInfo<RecordCase>& info) {
    return std::string(info.param.idl) + "_" + info.param.name;
}

std::string callTestName(const ::testing::TestParamInfo<CallCase>& info) {
    return info.param.call;
}

TEST_P(ProtocolRecord, HoldsDeclaredDefaultsAndSurvivesWriteThenRead) {
    const RecordCase& c = GetParam();
    const std::string name = std::string(c.ns) + "::" + c.name;
    const std::string freshBytes = c.ops.fresh();
    const wire::Value layout = wire::parse(freshBytes);
    ASSERT_FALSE(layout.fields.empty());

    size_t declared = 0;
    size_t declaredNonZero = 0;
    for (const auto& d : declaredDefaults()) {
        if (d.record == name) {
            ++declared;
            declaredNonZero += d.nonZero ? 1 : 0;
            EXPECT_TRUE(d.holds());
        }
    }
    EXPECT_EQ(c.ops.flagsAtConstruction(layout.fields.size()), declared)
        << "presence flags set at construction";
    const auto nonZero =
        static_cast<size_t>(std::count_if(layout.fields.begin(), layout.fields.end(), [](const auto& f) {
            return f.second.type != tt::T_STRUCT && !f.second.isZero();
        }));
    EXPECT_EQ(nonZero, declaredNonZero)
        << "fields other than records that a fresh record writes with a value: " << wire::hex(freshBytes);

    int counter = 0;
    const wire::Value input = filled(layout, counter);
    const RoundTrip trip = c.ops.roundTrip(wire::serialize(input), layout.fields.size());
    EXPECT_EQ(trip.flagsSet, layout.fields.size())
        << "fields not accepted at the wire type they are written with";
    EXPECT_TRUE(carries(wire::parse(trip.written), input)) << wire::hex(trip.written);
    EXPECT_TRUE(trip.readBackEqual);
    EXPECT_EQ(trip.rewritten, trip.written);
}

TEST_P(ProtocolCall, HeaderAndResultSitAtTheIdsOfTheFamily) {
    const CallCase& c = GetParam();
    EXPECT_TRUE(c.requestHead(c.requestHeaderId, c.userIdId));
    EXPECT_TRUE(c.responseHead(c.responseResultId, c.responseMessageId));
}

// Every call file appears in exactly one call table line, and every record sits in the namespace
// named after its file.
TEST(ProtocolCalls, EveryCallFileIsListedOnce) {
    struct Entry {
        const char* ns;
        const char* name;
        const char* idl;
    };
#define CLUBSIM_RECORD(ns, Name, idl) Entry{#ns, #Name, #idl},
#define CLUBSIM_ENUM(ns, Name, idl) Entry{#ns, #Name, #idl},
    const Entry records[] = {
#include "protocol_records.inc"
    };
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM
#define CLUBSIM_CALL(call, requestHeaderId, userIdId, responseResultId, responseMessageId) #call,
    const char* const calls[] = {
#include "tests/protocol/calls_core.inc"
#if __has_include("tests/protocol/calls_social.inc")
#include "tests/protocol/calls_social.inc"
#endif
    };
#undef CLUBSIM_CALL

    std::set<std::string> files;
    for (const Entry& r : records) {
        EXPECT_EQ(std::string(r.ns), std::string("clubsim::transport::") + r.idl)
            << r.name << " is not in the namespace named after its file";
        files.insert(r.idl);
    }
    std::multiset<std::string> listed(std::begin(calls), std::end(calls));
    for (const std::string& call : listed) {
        EXPECT_EQ(listed.count(call), 1u) << call << " is listed more than once";
    }
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), files);
}

}  // namespace protocol_records
