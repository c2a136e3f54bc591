// The JSON reader every outside file and body goes through, in its three forms (copied, in place,
// and with the tools' flags): it never crashes, whatever it accepts is nested no deeper than its
// bound, the in-place form agrees with the copied one, and what the tools' form accepts (numbers
// to full precision) reads back the same after it is written out.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/JsonText.h"
#include "tests/fuzz/FuzzSeeds.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "json: %s\n", what);
    std::abort();
}

// The deepest nesting of the document, walked without recursion.
unsigned depthOf(const rapidjson::Value& root) {
    unsigned deepest = 0;
    std::vector<std::pair<const rapidjson::Value*, unsigned>> open{{&root, 0}};
    while (!open.empty()) {
        const auto [value, depth] = open.back();
        open.pop_back();
        if (value->IsArray()) {
            deepest = std::max(deepest, depth + 1);
            for (const auto& element : value->GetArray()) open.push_back({&element, depth + 1});
        } else if (value->IsObject()) {
            deepest = std::max(deepest, depth + 1);
            for (const auto& member : value->GetObject()) open.push_back({&member.value, depth + 1});
        }
    }
    return deepest;
}

// The document as text, false when the writer refuses it (a lone surrogate).
bool written(const rapidjson::Value& value, std::string* text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    if (!value.Accept(writer)) return false;
    text->assign(buffer.GetString(), buffer.GetSize());
    return true;
}

// Written, read and written again gives the same text (texts compare where NaN does not).
template <unsigned Flags>
void readBack(const rapidjson::Document& doc) {
    std::string text, again;
    if (!written(doc, &text)) return;
    rapidjson::Document reread;
    if (!engine::parseJson<Flags>(&reread, text)) fail("written text does not read back");
    if (!written(reread, &again) || again != text) fail("written text reads back different");
}

void writeSeeds(const char* dir) {
    const std::string deep(engine::kJsonMaxDepth, '[');
    fuzzseeds::writeFile(std::string(dir) + "/at-bound", deep + std::string(engine::kJsonMaxDepth, ']'));
    fuzzseeds::writeFile(std::string(dir) + "/past-bound",
                         deep + "[]" + std::string(engine::kJsonMaxDepth, ']'));
    fuzzseeds::writeFile(std::string(dir) + "/layout",
                         "{\"root\": {\"type\": \"panel\", \"name\": \"root\", \"size\": [1364, 768], "
                         "\"children\": [{\"type\": \"button\", \"name\": \"fanhui\", \"tag\": 3}]}, "
                         "\"timeline\": {\"animations\": [{\"name\": \"a\", \"start\": 0, \"end\": 4}]}}");
    fuzzseeds::writeFile(
        std::string(dir) + "/neighbours",
        "{\"btnA\": {\"left\": \"null\", \"right\": \"btnB\", \"up\": \"\", \"down\": \"x\"}}");
    fuzzseeds::writeFile(
        std::string(dir) + "/tool",
        "// comment\n{\"a\": NaN, \"b\": -Infinity, /* c */ \"d\": 1.5e300, \"e\": \"\\u00e9\"}");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    rapidjson::Document copied;
    const bool copiedRead = engine::parseJson(&copied, text, size);
    if (copiedRead && depthOf(copied) > engine::kJsonMaxDepth) fail("accepted nesting past the bound");
    std::string buffer(text, size);
    rapidjson::Document inPlace;
    const bool inPlaceRead = engine::parseJsonInsitu(&inPlace, &buffer[0]);
    // The in-place form reads up to the first zero byte, as a C string.
    if (std::memchr(text, 0, size) == nullptr && inPlaceRead != copiedRead) fail("in place reads otherwise");
    std::string inPlaceText, copiedText;
    if (inPlaceRead && copiedRead && written(inPlace, &inPlaceText) && written(copied, &copiedText) &&
        inPlaceText != copiedText)
        fail("in place reads different values");
    rapidjson::Document tool;
    if (engine::parseJson<engine::kJsonToolFlags>(&tool, text, size)) {
        if (depthOf(tool) > engine::kJsonMaxDepth) fail("accepted nesting past the bound");
        readBack<engine::kJsonToolFlags>(tool);
    }
    return 0;
}
