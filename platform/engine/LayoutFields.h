#pragma once
// Reads the typed fields of one JSON object of a layout file for the layout loader. Each
// getter leaves its output alone when the key is absent and records a fault (with the
// object's place in the file, "root/children[1].position") when the value has the wrong
// type or range. finish() refuses every key that no getter asked for, so a misspelt field
// in a layout is a fault rather than silently ignored. Only the first fault is kept.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"

namespace engine {

class LayoutFields {
public:
    using Json = rapidjson::Value;

    // The fault text is shared by every reader of one file.
    LayoutFields(const Json& object, std::string where, std::string& fault);

    const std::string& where() const { return where_; }
    bool ok() const { return fault_.empty(); }
    void fail(const std::string& key, const std::string& what);

    bool has(const char* key);
    bool text(const char* key, std::string& out);
    bool boolean(const char* key, bool& out);
    bool number(const char* key, float& out);
    // Whole numbers within [min, max].
    bool integer(const char* key, int& out, int min = INT32_MIN, int max = INT32_MAX);
    // [x, y].
    bool pair(const char* key, Vec2& out);
    bool size(const char* key, Size& out);
    // A number (both axes) or [x, y].
    bool scale(const char* key, Vec2& out);
    // [r, g, b], each 0-255.
    bool color3(const char* key, Color3B& out);
    // [r, g, b] or [r, g, b, a]; a missing alpha is 255.
    bool color4(const char* key, Color4B& out);
    // An array or an object, or null (absent or a fault).
    const Json* array(const char* key);
    const Json* object(const char* key);
    // One of the named choices.
    template <typename E>
    bool choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
        std::string name;
        if (!text(key, name)) return false;
        for (const auto& c : choices) {
            if (name == c.first) {
                out = c.second;
                return true;
            }
        }
        fail(key, "unknown value \"" + name + "\"");
        return false;
    }

    // Faults every key that no getter asked for.
    void finish();

private:
    const Json* member(const char* key);
    bool numbers(const char* key, float* out, size_t minCount, size_t maxCount, size_t& count);
    bool colour(const char* key, size_t maxCount, Color4B& out);

    const Json& object_;
    std::string where_;
    std::string& fault_;
    std::set<std::string> used_;
};

}  // namespace engine
