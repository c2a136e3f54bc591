// Every record of the game, walked from the record lists the build writes: the converter knows it
// by the name of its generated type, writes exactly the bytes the generated code writes (for a
// fresh record and for one with every field away from its default), and reads the game's bytes
// back to the same JSON.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "all_record_headers.h"
#include "platform/engine/Base64.h"
#include "tests/support/LoggedTest.h"
#include "tests/tools/JsonChecks.h"
#include "tools/records/RecordJson.h"

namespace {

using namespace tools::records;
using Allocator = rapidjson::Document::AllocatorType;

// JSON with a value in every field, each value different from the others, near the top of its
// type's range where the type has one, so that a field written under another id, width or type
// shows up. Nesting stops after a few levels (deeper records are left to their defaults).
class Sampler {
public:
    explicit Sampler(Allocator& alloc) : alloc_(alloc) {}

    rapidjson::Value record(const RecordType& record, int depth = 0) {
        rapidjson::Value object(rapidjson::kObjectType);
        if (depth > 3) return object;
        for (const Field& f : record.fields) {
            object.AddMember(rapidjson::Value(f.name.c_str(), alloc_), value(f.type, depth), alloc_);
        }
        return object;
    }

private:
    rapidjson::Value value(const Type& type, int depth) {
        const int n = ++counter_;
        switch (type.kind) {
            case Kind::Bool:
                return rapidjson::Value(n % 2 == 0);
            case Kind::I8:
                return rapidjson::Value(n % 2 ? 127 - n % 50 : -128 + n % 50);
            case Kind::I16:
                return rapidjson::Value(n % 2 ? 32767 - n % 1000 : -32768 + n % 1000);
            case Kind::I32:
                return rapidjson::Value(n % 2 ? 2147483647 - n : -2147483647 + n);
            case Kind::I64:
                return rapidjson::Value(int64_t(9000000000000000000) + n);
            case Kind::Double:
                return rapidjson::Value(n + 0.1);
            case Kind::String: {
                std::string s = "text " + std::to_string(n) + " é|";
                return rapidjson::Value(s.c_str(), alloc_);
            }
            case Kind::Binary: {
                std::string s = engine::Base64::encode(std::string{'\0', char(0xff), char(n)});
                return rapidjson::Value(s.c_str(), alloc_);
            }
            case Kind::Enum:
                return enumMember(*type.enumeration, n);
            case Kind::Struct:
                return record(*type.record, depth + 1);
            case Kind::List:
            case Kind::Set: {
                rapidjson::Value array(rapidjson::kArrayType);
                array.PushBack(value(*type.element, depth + 1), alloc_);
                if (type.kind == Kind::List) array.PushBack(value(*type.element, depth + 1), alloc_);
                return array;
            }
            case Kind::Map:
                return map(type, depth);
        }
        return rapidjson::Value();
    }

    // A member whose value names it back (an enum may give one value two names).
    rapidjson::Value enumMember(const EnumType& e, int n) {
        for (size_t i = 0; i < e.members.size(); ++i) {
            const auto& m = e.members[(size_t(n) + i) % e.members.size()];
            if (*e.nameOf(m.second) == m.first) return rapidjson::Value(m.first.c_str(), alloc_);
        }
        return rapidjson::Value(0);
    }

    rapidjson::Value map(const Type& type, int depth) {
        const Type& key = *type.element;
        if (!mapKeysAreMembers(key)) {
            rapidjson::Value pairs(rapidjson::kArrayType);
            rapidjson::Value pair(rapidjson::kObjectType);
            pair.AddMember("key", value(key, depth + 1), alloc_);
            pair.AddMember("value", value(*type.value, depth + 1), alloc_);
            pairs.PushBack(pair, alloc_);
            return pairs;
        }
        rapidjson::Value object(rapidjson::kObjectType);
        std::set<std::string> keys;
        for (int i = 0; i < 2; ++i) {
            rapidjson::Value k = value(key, depth + 1);
            std::string text = k.IsString() ? k.GetString() : std::to_string(k.GetInt64());
            if (!keys.insert(text).second) continue;
            object.AddMember(rapidjson::Value(text.c_str(), alloc_), value(*type.value, depth + 1), alloc_);
        }
        return object;
    }

    Allocator& alloc_;
    int counter_ = 0;
};

// The only code written per record: the generated code's bytes for a fresh record (no input), or
// for the record read from the input. Everything else is shared, which keeps this file quick to
// compile for hundreds of records. Throws what the generated read throws.
template <class T>
std::string generatedBytes(const std::string* input) {
    namespace tt = apache::thrift::protocol;
    T record;
    if (input) {
        auto in = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
            reinterpret_cast<uint8_t*>(const_cast<char*>(input->data())), uint32_t(input->size()));
        tt::TBinaryProtocol reader(in);
        record.read(static_cast<tt::TProtocol*>(&reader));
    }
    auto out = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    tt::TBinaryProtocol writer(out);
    record.write(static_cast<tt::TProtocol*>(&writer));
    return out->getBufferAsString();
}

struct Entry {
    const char* name;
    std::string (*generated)(const std::string*);
};

void checkRecord(const Entry& entry) {
    const char* name = entry.name;
    SCOPED_TRACE(name);
    const RecordJson& converter = RecordJson::shared();
    const RecordType* record = converter.schema().findRecord(name);
    ASSERT_NE(record, nullptr) << "the converter does not know " << name;
    std::string bytes, error;

    // A fresh record: every default of the IDL and every zero as the generated code writes them.
    ASSERT_TRUE(converter.encodeText(name, "{}", &bytes, &error)) << error;
    EXPECT_EQ(bytes, entry.generated(nullptr)) << "defaults differ";

    rapidjson::Document sample;
    static_cast<rapidjson::Value&>(sample) = Sampler(sample.GetAllocator()).record(*record);
    ASSERT_TRUE(converter.encode(name, sample, &bytes, &error)) << error;
    std::string gameBytes;
    try {
        gameBytes = entry.generated(&bytes);
    } catch (const std::exception& e) {
        FAIL() << "the generated code does not read the converter's bytes: " << e.what();
    }
    EXPECT_EQ(gameBytes, bytes) << "the game writes other bytes for the same record";

    rapidjson::Document decoded;
    std::vector<std::string> notes;
    ASSERT_TRUE(converter.decode(name, gameBytes, &decoded, &error, &notes)) << error;
    EXPECT_TRUE(notes.empty()) << notes.front();
    std::string where;
    EXPECT_TRUE(recordtest::holds(decoded, sample, &where)) << where;
}

const std::vector<Entry>& everyRecord() {
    static const std::vector<Entry> entries = {
#define CLUBSIM_RECORD(ns, Name, idl) {#ns "::" #Name, &generatedBytes<::ns::Name>},
#define CLUBSIM_ENUM(ns, Name, idl)
#include "framework_records.inc"
#include "model_records.inc"
#include "protocol_records.inc"
#undef CLUBSIM_RECORD
#undef CLUBSIM_ENUM
    };
    return entries;
}

class EveryRecordTest : public testsupport::LoggedTest {};

TEST_F(EveryRecordTest, TheConverterListsExactlyTheGeneratedRecords) {
    const Schema& schema = RecordJson::shared().schema();
    ASSERT_EQ(schema.loadError(), "");
    std::set<std::string> generated, described;
    for (const Entry& e : everyRecord()) generated.insert(e.name);
    for (const RecordType* r : schema.records()) described.insert(r->qualifiedName);
    EXPECT_EQ(described, generated);
    EXPECT_GT(generated.size(), 400u);
}

TEST_F(EveryRecordTest, EncodesAndDecodesAsTheGeneratedCode) {
    for (const Entry& e : everyRecord()) checkRecord(e);
}

}  // namespace
