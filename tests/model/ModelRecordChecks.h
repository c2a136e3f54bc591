// The checks of the data-model record test, shared by its shards: what a fresh record holds and
// flags, what it writes, and that its encoding reads back into an equal record. Each record's
// check instantiates the record's read and write, the bulk of the test's build, so the records
// are dealt to shards that compile side by side (tests/model/CMakeLists.txt); records_test.cpp
// holds the table of declared defaults and runs every shard's records.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tests/model/ModelWire.h"

namespace modeltest {

using apache::thrift::protocol::TType;
using namespace apache::thrift::protocol;

// A declared default: field id, wire type and value.
struct Default {
    int16_t id;
    TType type;
    std::variant<int64_t, double, std::string> value;
};

// The declared defaults of the game's records, by record name (records_test.cpp).
const std::map<std::string, std::vector<Default>>& declaredDefaults();

inline bool isContainer(TType type) {
    return type == T_LIST || type == T_SET || type == T_MAP;
}

inline void expectValue(const WireField& field, const Default& expected) {
    EXPECT_EQ(field.type, expected.type) << "wire type of field " << field.id;
    if (const auto* i = std::get_if<int64_t>(&expected.value)) {
        EXPECT_EQ(field.integer, *i) << "field " << field.id;
    } else if (const auto* d = std::get_if<double>(&expected.value)) {
        EXPECT_EQ(field.real, *d) << "field " << field.id;
    } else {
        EXPECT_EQ(field.text, std::get<std::string>(expected.value)) << "field " << field.id;
    }
}

inline void expectZero(const WireField& field) {
    if (isContainer(field.type)) {
        EXPECT_EQ(field.count, 0) << "container field " << field.id;
    } else if (field.type != T_STRUCT) {
        EXPECT_EQ(field.integer, 0) << "field " << field.id;
        EXPECT_EQ(field.real, 0.0) << "field " << field.id;
        EXPECT_EQ(field.text, "") << "field " << field.id;
    }
}

// Whether reading `input` into a fresh record leaves its presence flags as they were. Reading a
// field sets its flag, so a one-field input leaves them unchanged exactly when that field's flag was
// already set.
template <class Record>
bool flagsUnchangedByReading(const std::string& input, Record& record) {
    auto before = flagBytes(record);
    decodeInto(input, record);
    return flagBytes(record) == before;
}

template <class Record>
void checkRecord(const std::string& name) {
    const Record fresh;
    const std::string bytes = encode(fresh);
    const WireRecord wire = splitFields(bytes);

    // A fresh record writes every field once, in ascending id order, then the stop byte.
    ASSERT_TRUE(wire.endsWithStop);
    EXPECT_EQ(wire.consumed, bytes.size());
    ASSERT_FALSE(wire.fields.empty());
    for (size_t i = 1; i < wire.fields.size(); ++i)
        EXPECT_LT(wire.fields[i - 1].id, wire.fields[i].id) << "field order";

    // It holds exactly the declared defaults, with exactly their flags set.
    std::map<int16_t, Default> expected;
    auto listed = declaredDefaults().find(name);
    if (listed != declaredDefaults().end())
        for (const Default& d : listed->second) expected.emplace(d.id, d);
    std::set<int16_t> seen;
    for (const WireField& field : wire.fields) {
        seen.insert(field.id);
        Record probe;
        bool flaggedFresh = flagsUnchangedByReading(field.raw + std::string(1, '\0'), probe);
        auto it = expected.find(field.id);
        if (it != expected.end()) {
            EXPECT_TRUE(flaggedFresh)
                << "field " << field.id << " has a declared default, its flag starts set";
            expectValue(field, it->second);
        } else {
            EXPECT_FALSE(flaggedFresh)
                << "field " << field.id << " has no declared default, its flag starts clear";
            expectZero(field);
        }
    }
    for (const auto& [id, d] : expected)
        EXPECT_TRUE(seen.count(id)) << "defaulted field " << id << " not written";

    // The stop byte alone leaves a fresh record as it was, flags included.
    Record fromStop;
    EXPECT_TRUE(flagsUnchangedByReading(std::string(1, '\0'), fromStop));
    EXPECT_TRUE(fromStop == fresh);

    // Writing and reading back gives an equal record with every flag set.
    Record back;
    EXPECT_EQ(decodeInto(bytes, back), bytes.size());
    EXPECT_TRUE(back == fresh);
    EXPECT_EQ(encode(back), bytes);
    for (const WireField& field : wire.fields)
        EXPECT_TRUE(flagsUnchangedByReading(field.raw + std::string(1, '\0'), back))
            << "field " << field.id << " not flagged after reading it";
}

struct RecordCase {
    const char* name;
    void (*check)(const std::string&);
};

// The records of one shard; CMake writes one function per shard and the list of them.
#define CLUBSIM_MODEL_SHARD_DECLARE(n) std::vector<RecordCase> modelRecordShard##n();

}  // namespace modeltest
