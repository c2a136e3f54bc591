// The converter over the tests' own IDL (idl/Shapes.thrift), for what the game's records do not
// use: required and optional fields, unions, sets, defaults of every kind, typedefs, maps written
// as pairs, nesting limits; and schema descriptions that do not load.
#include "tools/records/RecordSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/JsonChecks.h"
#include "tools/records/RecordJson.h"

namespace {

using namespace tools::records;
using recordtest::json;
using recordtest::text;

class ShapesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        xml_ = recordtest::readFile(CLUBSIM_TOOLS_FIXTURE_XML);
        schema_ = new Schema();
        std::string error;
        ASSERT_TRUE(schema_->load({{"Shapes", xml_.c_str()}}, &error)) << error;
    }
    static void TearDownTestSuite() {
        delete schema_;
        schema_ = nullptr;
    }

    RecordJson converter() const { return RecordJson(*schema_); }

    std::string encode(const std::string& type, const std::string& source) {
        std::string bytes, error;
        EXPECT_TRUE(converter().encodeText(type, source, &bytes, &error)) << error;
        return bytes;
    }

    rapidjson::Document roundTrip(const std::string& type, const std::string& source) {
        rapidjson::Document out;
        std::string error;
        EXPECT_TRUE(converter().decode(type, encode(type, source), &out, &error)) << error;
        return out;
    }

    std::string refusal(const std::string& type, const std::string& source) {
        std::string error;
        EXPECT_FALSE(converter().encodeText(type, source, nullptr, &error)) << source;
        return error;
    }

    static std::string xml_;
    static Schema* schema_;
};

std::string ShapesTest::xml_;
Schema* ShapesTest::schema_ = nullptr;

TEST_F(ShapesTest, DefaultsOfEveryKindAndOptionalFieldsLeftOut) {
    EXPECT_TRUE(roundTrip("Shape", R"({"id": 1})") == json(R"({
        "id": 1, "corners": [], "palettes": [], "colour": "GREEN", "sizes": [3, 1], "weights": {"a": 1},
        "flags": [], "scale": [], "inner": {"n": 5, "s": "inner"}, "blob": "", "byColour": {}, "tags": []})"))
        << text(roundTrip("Shape", R"({"id": 1})"));
    rapidjson::Document full = roundTrip("Shape", R"({"id": 2, "label": "", "extra": {"s": "x"}})");
    EXPECT_STREQ(full["label"].GetString(), "");
    EXPECT_TRUE(full["extra"] == json(R"({"n": 5, "s": "x"})"));
}

TEST_F(ShapesTest, RequiredFieldsMustBeThere) {
    EXPECT_EQ(refusal("Shape", "{}"), "$.id: required field missing");
    // Bytes without it are refused as the generated reader refuses them.
    std::string error;
    EXPECT_FALSE(converter().decode("Shape", std::string(1, '\0'), nullptr, &error));
    EXPECT_EQ(error, "$.id: required field missing");
}

TEST_F(ShapesTest, SetsAndMapsAreWrittenInKeyOrderAndHoldEachKeyOnce) {
    rapidjson::Document out = roundTrip("Shape", R"({"id": 1, "corners": [3, -1, 2], "tags": ["b", "a", "B"],
        "byColour": {"BLUE": 5, "RED": 1, "0": 2},
        "flags": [{"key": true, "value": "y"}, {"key": false, "value": "n"}],
        "scale": [{"key": 2.5, "value": 1}, {"key": -1e10, "value": 2}]})");
    EXPECT_TRUE(out["corners"] == json("[-1, 2, 3]")) << text(out["corners"]);
    EXPECT_TRUE(out["tags"] == json(R"(["B", "a", "b"])")) << text(out["tags"]);
    std::vector<std::string> colours;
    for (auto m = out["byColour"].MemberBegin(); m != out["byColour"].MemberEnd(); ++m)
        colours.push_back(m->name.GetString());
    EXPECT_EQ(colours, (std::vector<std::string>{"0", "RED", "BLUE"}));
    EXPECT_TRUE(out["flags"] == json(R"([{"key": false, "value": "n"}, {"key": true, "value": "y"}])"));
    EXPECT_TRUE(out["scale"] == json(R"([{"key": -1e10, "value": 2}, {"key": 2.5, "value": 1}])"));

    const struct {
        const char* source;
        const char* error;
    } faults[] = {
        {R"({"id": 1, "corners": [1, 2, 1]})",
         "$.corners[2]: a set holds each element once; this one is given twice"},
        {R"({"id": 1, "flags": [{"key": true, "value": "a"}, {"key": true, "value": "b"}]})",
         "$.flags[1]: the map holds each key once; this key is given twice"},
        {R"({"id": 1, "flags": [{"key": true}]})",
         "$.flags[0]: expected an object with exactly \"key\" and \"value\""},
        {R"({"id": 1, "flags": [{"key": "yes", "value": "a"}]})",
         "$.flags[0].key: expected true or false, found a string"},
        {R"({"id": 1, "flags": {"true": "a"}})",
         "$.flags: expected an array of {\"key\", \"value\"} pairs, found an object"},
        {R"({"id": 1, "byColour": {"PURPLE": 1}})",
         "$.byColour[\"PURPLE\"]: \"PURPLE\" is no member of records::fixture::Colour (RED, GREEN, BLUE)"},
        {R"({"id": 1, "byColour": {"RED": 9223372036854775808}})",
         "$.byColour[\"RED\"]: 9223372036854775808 is out of range for i64 "
         "(-9223372036854775808..9223372036854775807)"},
        {R"({"id": 1, "palettes": [{"x": "BLUE"}, {"y": "PINK"}]})",
         "$.palettes[1][\"y\"]: \"PINK\" is no member of records::fixture::Colour (RED, GREEN, BLUE)"},
        {R"({"id": 1, "inner": {"n": 1, "m": 2}})",
         "$.inner.m: unknown field \"m\" of records::fixture::Inner"},
    };
    for (const auto& f : faults) EXPECT_EQ(refusal("Shape", f.source), f.error);
}

TEST_F(ShapesTest, AUnionHoldsOneField) {
    EXPECT_TRUE(roundTrip("Choice", R"({"word": "a"})") == json(R"({"word": "a"})"));
    EXPECT_TRUE(roundTrip("Choice", "{}") == json("{}"));
    EXPECT_EQ(refusal("Choice", R"({"number": 1, "word": "a"})"), "$: a union holds one field, 2 given");
}

// A chain of `levels` records, each in the list of the one before, as the generated code writes it.
std::string chainBytes(int levels) {
    std::string bytes = std::string("\x0f\x00\x01\x0c\x00\x00\x00\x00\x00", 9);
    for (int i = 1; i < levels; ++i)
        bytes = std::string("\x0f\x00\x01\x0c\x00\x00\x00\x01", 8) + bytes + '\0';
    return bytes;
}

std::string chainJson(int levels) {
    std::string source = "{}";
    for (int i = 1; i < levels; ++i) source = "{\"links\": [" + source + "]}";
    return source;
}

TEST_F(ShapesTest, NestingAsDeepAsTheGameReadsAndNoDeeper) {
    EXPECT_EQ(encode("Chain", chainJson(64)), chainBytes(64));
    rapidjson::Document out;
    std::string error;
    EXPECT_TRUE(converter().decode("Chain", chainBytes(64), &out, &error)) << error;

    EXPECT_FALSE(converter().decode("Chain", chainBytes(65), &out, &error));
    EXPECT_NE(error.find("depth limit"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("$.links[0]", 0), 0u) << error;
    error = refusal("Chain", chainJson(65));
    EXPECT_NE(error.find("depth limit"), std::string::npos) << error;
}

TEST_F(ShapesTest, RecordsAreFoundByQualifiedOrUniqueBareName) {
    EXPECT_NE(schema_->findRecord("records::fixture::Shape"), nullptr);
    EXPECT_EQ(schema_->findRecord("Shape"), schema_->findRecord("records::fixture::Shape"));
    std::string error;
    EXPECT_EQ(schema_->findRecord("records::Shape", &error), nullptr);
    EXPECT_EQ(error, "no record named records::Shape (the types command lists them)");
    ASSERT_NE(schema_->findEnum("records::fixture::Colour"), nullptr);
    EXPECT_EQ(schema_->findRecord("Shape")->fieldNamed("palettes")->type.spelling(),
              "list<map<string, records::fixture::Colour>>");
}

TEST(SchemaLoad, DescriptionsThatDoNotLoadAreReported) {
    const std::string head = "<idl><document name=\"a\"><namespace name=\"cpp\" value=\"x.y\"/>";
    const struct {
        const char* name;
        std::string xml;
        const char* phrase;
    } cases[] = {
        {"not XML", "<idl><document", "does not parse"},
        {"no document", "<idl/>", "has no document"},
        {"unknown file",
         head + "<struct name=\"S\"><field name=\"f\" field-id=\"1\" type=\"id\" type-module=\"b\" "
                "type-id=\"T\"/></struct></document></idl>",
         "x::y::S.f: type b.T from an unknown IDL file"},
        {"unknown type",
         head + "<struct name=\"S\"><field name=\"f\" field-id=\"1\" type=\"id\" type-module=\"a\" "
                "type-id=\"T\"/></struct></document></idl>",
         "x::y::S.f: no type a.T"},
        {"default of another type",
         head + "<struct name=\"S\"><field name=\"f\" field-id=\"1\" type=\"i8\">"
                "<default><int>300</int></default></field></struct></document></idl>",
         "x::y::S.f: default value (int) does not fit i8"},
        {"two fields with one id",
         head + "<struct name=\"S\"><field name=\"f\" field-id=\"1\" type=\"i8\"/>"
                "<field name=\"g\" field-id=\"1\" type=\"i8\"/></struct></document></idl>",
         "x::y::S.g: two fields with the id 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Schema schema;
        std::string error;
        EXPECT_FALSE(schema.load({{"a", c.xml.c_str()}}, &error));
        EXPECT_NE(error.find(c.phrase), std::string::npos) << error;
        EXPECT_TRUE(schema.records().empty());
        EXPECT_EQ(schema.findRecord("x::y::S", &error), nullptr);
        EXPECT_NE(error.find("the record descriptions did not load"), std::string::npos) << error;
    }
}

}  // namespace
