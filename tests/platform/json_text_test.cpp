// The one JSON reader for outside bytes: any nesting is refused past its bound without touching
// the thread's stack, a text at the bound still reads, faults name their offset, and a failed
// parse leaves the document as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/JsonText.h"

namespace {

using engine::JsonFault;
using engine::kJsonMaxDepth;

// Depth 2 gives "[[]]". The innermost array is empty, so the number of containers open at once is
// exactly the argument.
std::string nestedArrays(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Depth 2 gives {"a":{"a":1}}. The innermost value is a plain number, which opens no container, so
// it adds nothing to the depth.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text += std::string(depth, '}');
    return text;
}

// The case owns its text because the text is built at run time. Failures print the label instead,
// since a text may run to over a million bytes.
struct DeepCase {
    const char* label;
    std::string text;
    bool parses;
};

TEST(JsonText, NestingIsRefusedPastTheBoundWhateverItsDepth) {
    const DeepCase cases[] = {
        {"arrays at the bound", nestedArrays(kJsonMaxDepth), true},
        {"objects at the bound", nestedObjects(kJsonMaxDepth), true},
        {"arrays one past the bound", nestedArrays(kJsonMaxDepth + 1), false},
        {"objects one past the bound", nestedObjects(kJsonMaxDepth + 1), false},
        // Deep enough to overflow any stack a recursive reader would use.
        {"300,000 arrays", nestedArrays(300000), false},
        {"200,000 objects", nestedObjects(200000), false},
        {"300,000 arrays never closed", std::string(300000, '['), false},
    };
    for (const DeepCase& c : cases) {
        // A fresh document for each case, so the null check below can't be affected by an earlier
        // case that parsed.
        rapidjson::Document doc;
        JsonFault fault;
        EXPECT_EQ(engine::parseJson(&doc, c.text, &fault), c.parses) << c.label;
        if (c.parses) continue;
        // The message spells out the bound, so this string has to change together with
        // kJsonMaxDepth.
        EXPECT_EQ(fault.what, "nested deeper than 512 arrays and objects") << c.label;
        // A default-constructed document is null, and finding it still null shows that the refused
        // parse stored nothing in it.
        EXPECT_TRUE(doc.IsNull()) << c.label;
    }
}

TEST(JsonText, TheDepthRefusalNamesWhereTheTooDeepContainerOpens) {
    rapidjson::Document doc;
    JsonFault fault;
    // With a bound of 2, the third '[' is the first one too deep. Offsets count from zero, so it
    // sits at 2.
    ASSERT_FALSE(engine::parseJson(&doc, "[[[1]]]", &fault, 2));
    EXPECT_EQ(fault.text(), "nested deeper than 2 arrays and objects at offset 2");
    // Depth counts the containers open at one time, not their total: this text has three arrays,
    // but the first inner one closes before the second opens.
    EXPECT_TRUE(engine::parseJson(&doc, "[[1],[2]]", &fault, 2));
}

TEST(JsonText, AFaultyTextKeepsTheDocumentAndNamesTheFault) {
    // Offsets are zero-based and point at the byte where reading stopped. The cut-off object is
    // six bytes long, so its fault lies at 6, the end of the text; in "[1] 2" the extra value is
    // at 4.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "The document is empty. at offset 0"},
        {"{\"a\": ", "Invalid value. at offset 6"},
        {"[1] 2", "The document root must not be followed by other values. at offset 4"},
        {"{\"a\" 1}", "Missing a colon after a name of object member. at offset 5"},
    };
    for (const auto& c : cases) {
        rapidjson::Document doc;
        // The document needs content before the parse, or a reader that cleared it on failure
        // would go unnoticed.
        doc.SetObject().AddMember("kept", 1, doc.GetAllocator());
        JsonFault fault;
        EXPECT_FALSE(engine::parseJson(&doc, c.text, &fault)) << c.text;
        EXPECT_EQ(fault.text(), c.fault) << c.text;
        // This has to stop the test on failure, because RapidJSON allows HasMember on an object
        // only.
        ASSERT_TRUE(doc.IsObject()) << c.text;
        EXPECT_TRUE(doc.HasMember("kept")) << c.text;
    }
}

TEST(JsonText, EveryFormReadsTheSameValues) {
    const std::string text =
        "{\"name\": \"b\\u00e9\", \"list\": [1, 2.5, true, null], \"deep\": {\"x\": -3}}";
    rapidjson::Document copied, inPlace, tool;
    // In-situ parsing decodes strings inside the buffer it is given and leaves the document
    // pointing there. It therefore gets its own copy, which must outlive inPlace, while text stays
    // intact for the other readers.
    std::string buffer = text;
    ASSERT_TRUE(engine::parseJson(&copied, text));
    ASSERT_TRUE(engine::parseJsonInsitu(&inPlace, &buffer[0]));
    // The newline ends the comment; without it the whole JSON text would belong to the comment.
    ASSERT_TRUE(engine::parseJson<engine::kJsonToolFlags>(&tool, "// a comment\n" + text));
    for (const rapidjson::Document* doc : {&copied, &inPlace, &tool}) {
        EXPECT_STREQ((*doc)["name"].GetString(), "b\xc3\xa9");
        EXPECT_EQ((*doc)["list"].Size(), 4u);
        EXPECT_EQ((*doc)["list"][1].GetDouble(), 2.5);
        EXPECT_EQ((*doc)["deep"]["x"].GetInt(), -3);
    }
    // Comparing whole documents also covers the values not read one by one above, such as true and
    // null.
    EXPECT_EQ(copied, inPlace);
    EXPECT_EQ(copied, tool);
    // A byte order mark is skipped whole; a stray byte of one is no JSON, in either form.
    for (const std::string& marked : {"\xEF\xBB\xBF" + text, "\xBF" + text, "\xEF\xBB" + text}) {
        // True for the full three-byte mark alone. After "\xEF\xBB" the third byte is the text's
        // '{', so that case counts as a stray mark and must be refused.
        const bool whole = marked.compare(0, 3, "\xEF\xBB\xBF") == 0;
        rapidjson::Document again;
        EXPECT_EQ(engine::parseJson(&again, marked), whole);
        std::string markedBuffer = marked;
        EXPECT_EQ(engine::parseJsonInsitu(&again, &markedBuffer[0]), whole);
    }
    // The tool's flags check the encoding; the plain reader passes bytes through.
    rapidjson::Document doc;
    JsonFault fault;
    // The byte ff can't occur anywhere in UTF-8.
    EXPECT_FALSE(engine::parseJson<engine::kJsonToolFlags>(&doc, "[\"\xff\"]", &fault));
    EXPECT_EQ(fault.what, "Invalid encoding in string.");
    // A lone surrogate escape would be stored as bytes that are not UTF-8.
    for (const char* text : {"[\"a\\udc00\"]", "{\"\\udfff\": 1}"}) {
        // The first text has the lone surrogate in a value and the second in a member name, so
        // names must be checked as well as values.
        EXPECT_FALSE(engine::parseJson<engine::kJsonToolFlags>(&doc, text, &fault)) << text;
        EXPECT_EQ(fault.what, "The surrogate pair in string is invalid.") << text;
    }
    // A proper pair is joined into one code point: 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, which
    // takes four bytes in UTF-8.
    ASSERT_TRUE(engine::parseJson<engine::kJsonToolFlags>(&doc, "[\"\\ud83d\\ude00\"]"));
    EXPECT_STREQ(doc[0].GetString(), "\xf0\x9f\x98\x80");
}

// The tools' numbers are read to full precision, each with the type the plain reader gives it.
TEST(JsonText, TheToolsNumbersKeepTheirTypesAndReadExactly) {
    // The integer cases sit on both sides of the limits where the type changes: 4294967295 still
    // fits 32 unsigned bits, and 4294967296 needs 64. Past the largest 64-bit unsigned value the
    // number becomes a double, and 1e-400 underflows to zero without a fault.
    const struct {
        const char* text;
        const char* type;
        double value;
    } cases[] = {
        {"0", "int", 0},
        {"-0", "int", 0},
        {"4294967295", "uint", 4294967295.0},
        {"4294967296", "int64", 4294967296.0},
        {"-2147483648", "int", -2147483648.0},
        {"-2147483649", "int64", -2147483649.0},
        {"18446744073709551615", "uint64", 18446744073709551615.0},
        {"18446744073709551616", "double", 18446744073709551616.0},
        {"0.1", "double", 0.1},
        {"2.2250738585072014e-308", "double", 2.2250738585072014e-308},
        {"1e-400", "double", 0},
        // A zero significand with an exponent the fast path cannot take.
        {"0e308", "double", 0},
        {"0.000e-330", "double", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rapidjson::Document plain, tool;
        ASSERT_TRUE(engine::parseJson(&plain, std::string("[") + c.text + "]"));
        ASSERT_TRUE(engine::parseJson<engine::kJsonToolFlags>(&tool, std::string("[") + c.text + "]"));
        const rapidjson::Value& v = tool[0];
        // The order matters because RapidJSON's integer predicates overlap: 0 satisfies IsInt,
        // IsUint and IsInt64 alike. Testing the narrowest first gives one name per value, so
        // 4294967295 fails IsInt and is named "uint".
        const std::string type = v.IsDouble()  ? "double"
                                 : v.IsInt()   ? "int"
                                 : v.IsUint()  ? "uint"
                                 : v.IsInt64() ? "int64"
                                               : "uint64";
        EXPECT_EQ(type, c.type);
        // An exact comparison with no tolerance. GetDouble also converts integers, so one check
        // serves all the types; 18446744073709551615 rounds to the same double on both sides.
        EXPECT_EQ(v.GetDouble(), c.value);
        // The plain reader is held to the same types only; its values are not compared, as it may
        // round differently.
        EXPECT_EQ(v.IsDouble(), plain[0].IsDouble());
        EXPECT_EQ(v.IsInt(), plain[0].IsInt());
        EXPECT_EQ(v.IsUint64(), plain[0].IsUint64());
    }
    rapidjson::Document doc;
    ASSERT_TRUE(engine::parseJson<engine::kJsonToolFlags>(&doc, "[NaN, Infinity, -Infinity]"));
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(doc[0].GetDouble()));
    EXPECT_EQ(doc[1].GetDouble(), HUGE_VAL);
    EXPECT_EQ(doc[2].GetDouble(), -HUGE_VAL);
    JsonFault fault;
    // Overflow is a fault, unlike the underflow of 1e-400 above: infinity is read only where the
    // text spells it out.
    EXPECT_FALSE(engine::parseJson<engine::kJsonToolFlags>(&doc, "[1, 1e400]", &fault));
    EXPECT_EQ(fault.what, "Number too big to be stored in double.");
}

}  // namespace
