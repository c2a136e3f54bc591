/*
 * Checks how Thriftserialize::deserialize turns bytes, from a buffer or a file, into a Texts
 * record. The input comes from Thrift's own binary protocol, either by writing a whole record or
 * by writing headers by hand, which lets a test declare sizes the data does not back up. A
 * successful decode replaces the fields present in the bytes and keeps the others; a failed one
 * returns false, logs "deserialize failed" and leaves the record as it was. The captured log and
 * allocations::largest are shared state, so the loops over bad input reset what they measure
 * before each decode.
 */
#include "codec/Thriftserialize.h"

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <functional>
#include <string>

#include "TextSystem_types.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "tests/codec/LargestAllocation.h"
#include "tests/support/LoggedTest.h"
#include "tests/support/TempRoots.h"

namespace {

using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using QuorvelLib::AString;
using QuorvelLib::Texts;

// Writes through the plain binary protocol, the way the server and the table tools do.
std::string encodeWith(const std::function<void(TBinaryProtocol&)>& write) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    write(protocol);
    return buffer->getBufferAsString();
}

std::string encode(const Texts& texts) {
    return encodeWith([&](TBinaryProtocol& p) { texts.write(&p); });
}

// Each call builds an equal record, so the tests compare with a fresh sampleTexts() instead of
// keeping a copy.
Texts sampleTexts() {
    Texts texts;
    AString hello;
    hello.__set_m_langString({"你好", "hello"});
    texts.__set_m_id2String({{1, hello}});
    texts.__set_m_name2Id({{"greeting", 1}});
    texts.__set_m_lang2Id({{"CN", 0}, {"EN", 1}});
    return texts;
}

// A Texts whose first field holds one entry (id 1) with the given AString body written by
// the callback, so a test can declare whatever sizes it likes inside a nested record.
std::string textsWithEntry(const std::function<void(TBinaryProtocol&)>& entryBody) {
    // The binary protocol writes nothing for a struct's begin, so the bytes start with 0d 00 01
    // (map, field 1), 08 0c (i32 to struct), the count 1 and the key 1: 13 bytes ahead of the
    // body. No stop byte follows unless the callback writes one.
    return encodeWith([&](TBinaryProtocol& p) {
        p.writeStructBegin("Texts");
        p.writeFieldBegin("m_id2String", apache::thrift::protocol::T_MAP, 1);
        p.writeMapBegin(apache::thrift::protocol::T_I32, apache::thrift::protocol::T_STRUCT, 1);
        p.writeI32(1);
        entryBody(p);
    });
}

class ThriftserializeTest : public testsupport::LoggedTest {
protected:
};

TEST_F(ThriftserializeTest, DecodesARecordAndIgnoresTrailingBytes) {
    const Texts original = sampleTexts();
    // The tail would read as the head of a string field with id 7, but decoding ends at the
    // record's stop byte before it. Its length, 7, is passed explicitly because the literal
    // contains a zero byte.
    for (const std::string& bytes :
         {encode(original), encode(original) + std::string("\x0b\x00\x07junk", 7)}) {
        Texts decoded;
        ASSERT_TRUE(Thriftserialize::deserialize(&decoded, bytes.data(), int(bytes.size())));
        EXPECT_TRUE(decoded == original);
        EXPECT_TRUE(decoded.__isset.m_lang2Id);
    }
    EXPECT_FALSE(engine::Log::contains("deserialize failed"));
}

TEST_F(ThriftserializeTest, FieldsTheBytesLackKeepTheirValuesAndPresentMapsAreReplaced) {
    Texts record = sampleTexts();
    Texts onlyLanguages;
    onlyLanguages.__set_m_lang2Id({{"VI", 0}});
    // Only field 3 is present, with the single entry VI. CN and EN must therefore disappear, while
    // fields 1 and 2 keep the sample's values.
    const std::string bytes = encodeWith([&](TBinaryProtocol& p) {
        p.writeStructBegin("Texts");
        p.writeFieldBegin("m_lang2Id", apache::thrift::protocol::T_MAP, 3);
        p.writeMapBegin(apache::thrift::protocol::T_STRING, apache::thrift::protocol::T_I16, 1);
        p.writeString(std::string("VI"));
        p.writeI16(0);
        p.writeFieldStop();
    });
    ASSERT_TRUE(Thriftserialize::deserialize(&record, bytes.data(), int(bytes.size())));
    EXPECT_EQ(record.m_lang2Id, onlyLanguages.m_lang2Id);
    EXPECT_TRUE(record.m_id2String == sampleTexts().m_id2String);

    // A lone stop byte is a complete record with no fields, so it succeeds and changes nothing,
    // whereas zero bytes of input are a failure.
    const std::string stopOnly(1, '\0');
    ASSERT_TRUE(Thriftserialize::deserialize(&record, stopOnly.data(), 1));
    EXPECT_EQ(record.m_name2Id, sampleTexts().m_name2Id);
}

struct FailureCase {
    const char* name;
    std::function<std::string()> bytes;
};

// Each case must fail cleanly: false, a log line, the record exactly as it was, and no
// allocation anywhere near the sizes the bytes declare.
TEST_F(ThriftserializeTest, DamagedBytesFailWithoutTouchingTheRecordOrAllocatingTheDeclaredSize) {
    const std::string full = encode(sampleTexts());
    // The first cut keeps "he" of a string whose length prefix still says 5. The second loses only
    // the outer stop byte, so even a record with all its fields present must be refused.
    const FailureCase cases[] = {
        {"empty", [] { return std::string(); }},
        {"cut inside a string", [&] { return full.substr(0, full.find("hello") + 2); }},
        {"cut before the stop byte", [&] { return full.substr(0, full.size() - 1); }},
        {"huge declared string",
         [] {
             return textsWithEntry([](TBinaryProtocol& p) {
                 p.writeFieldBegin("m_langString", apache::thrift::protocol::T_LIST, 1);
                 p.writeListBegin(apache::thrift::protocol::T_STRING, 1);
                 // A string is its i32 length followed by its bytes, so writing the i32 alone
                 // forges the prefix: 2147483632 bytes declared, one present.
                 p.writeI32(0x7FFFFFF0);
                 p.writeByte('x');
             });
         }},
        {"negative string length",
         [] {
             return textsWithEntry([](TBinaryProtocol& p) {
                 p.writeFieldBegin("m_langString", apache::thrift::protocol::T_LIST, 1);
                 p.writeListBegin(apache::thrift::protocol::T_STRING, 1);
                 p.writeI32(-1);
             });
         }},
        {"huge list count",
         [] {
             return textsWithEntry([](TBinaryProtocol& p) {
                 p.writeFieldBegin("m_langString", apache::thrift::protocol::T_LIST, 1);
                 p.writeListBegin(apache::thrift::protocol::T_STRING, 20000000);
                 p.writeString(std::string("only one"));
             });
         }},
        {"huge map count of small entries",
         [] {
             return encodeWith([](TBinaryProtocol& p) {
                 p.writeFieldBegin("m_name2Id", apache::thrift::protocol::T_MAP, 2);
                 // An entry takes at least 8 bytes (a string length and an i32), so this count
                 // needs 80 million, while the whole input is 18 bytes long.
                 p.writeMapBegin(apache::thrift::protocol::T_STRING, apache::thrift::protocol::T_I32,
                                 10000000);
                 p.writeString(std::string("a"));
                 p.writeI32(1);
             });
         }},
        {"huge string in a field the record does not know",
         [] {
             return encodeWith([](TBinaryProtocol& p) {
                 // Texts has no field 99, so the decoder has to skip the value; the declared
                 // length must be checked on that path too.
                 p.writeFieldBegin("unknown", apache::thrift::protocol::T_STRING, 99);
                 p.writeI32(0x7FFFFFF0);
                 p.writeByte('x');
             });
         }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The input and the record are built before largest is reset, so that their own
        // allocations are not counted against the decoder.
        const std::string bytes = c.bytes();
        Texts record = sampleTexts();
        engine::Log::clearCaptured();
        allocations::largest = 0;
        EXPECT_FALSE(Thriftserialize::deserialize(&record, bytes.data(), int(bytes.size())));
        // The limit is 1048576 bytes for the largest single allocation, far below what the forged
        // sizes ask for.
        EXPECT_LT(allocations::largest.load(), size_t(1) << 20);
        EXPECT_TRUE(record == sampleTexts());
        EXPECT_TRUE(engine::Log::contains("deserialize failed"));
    }
}

TEST_F(ThriftserializeTest, NullOrNegativeInputFailsWithALogLine) {
    Texts record = sampleTexts();
    EXPECT_FALSE(Thriftserialize::deserialize(&record, nullptr, 0));
    EXPECT_FALSE(Thriftserialize::deserialize(&record, nullptr, 12));
    EXPECT_FALSE(Thriftserialize::deserialize(&record, "\0", -1));
    EXPECT_TRUE(record == sampleTexts());
    // One line for each of the three calls: the null pointer is refused with a length of 0 as well
    // as 12.
    EXPECT_EQ(engine::Log::count("deserialize failed"), 3);
}

class ThriftserializeFileTest : public ThriftserializeTest {
protected:
    testsupport::TempRoots roots;
};

TEST_F(ThriftserializeFileTest, FileFormDecodesTheWholeFile) {
    const std::string path = roots.putResource("res/texts/text.dat", encode(sampleTexts()));
    Texts record;
    // Without a length argument the second parameter is a path, not the bytes themselves.
    ASSERT_TRUE(Thriftserialize::deserialize(&record, path.c_str()));
    EXPECT_TRUE(record == sampleTexts());
    // Decoding the same file again replaces the maps rather than adding to them.
    ASSERT_TRUE(Thriftserialize::deserialize(&record, path.c_str()));
    EXPECT_TRUE(record == sampleTexts());
}

TEST_F(ThriftserializeFileTest, MissingEmptyOrCutFileLogsAndLeavesTheRecord) {
    const std::string empty = roots.putResource("res/empty.dat", "");
    const std::string full = encode(sampleTexts());
    const std::string cut = roots.putResource("res/cut.dat", full.substr(0, full.size() / 2));
    for (const std::string& path : {roots.resourceRoot() + "/res/none.dat", empty, cut}) {
        SCOPED_TRACE(path);
        engine::Log::clearCaptured();
        Texts record = sampleTexts();
        EXPECT_FALSE(Thriftserialize::deserialize(&record, path.c_str()));
        EXPECT_TRUE(record == sampleTexts());
        EXPECT_EQ(engine::Log::count("deserialize failed"), 1);
    }
    // A file that yields no bytes is reported by the bare line.
    engine::Log::clearCaptured();
    Texts record;
    Thriftserialize::deserialize(&record, empty.c_str());
    // The whole captured list is compared, so neither extra text on the line nor a second line
    // would pass.
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>{"deserialize failed"});
}

}  // namespace
