#pragma once
// Reads the typed fields of one JSON object of a layout file for the layout loader. Each
// getter leaves its output alone when the key is absent and records a fault (with the
// object's place in the file, "root/children[1].position") when the value has the wrong
// type or range. finish() refuses every key that no getter asked for, so a misspelt field
// in a layout is a fault rather than silently ignored. Only the first fault is kept.
//
// Which members were read is kept as a bit per member of the object (no strings), and the
// place in the file is a chain of LayoutPlace links turned into text only for a fault: a
// layout that loads cleanly allocates nothing here.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <rapidjson/document.h>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"

namespace engine {

// Where an object sits in a layout file: a name, an optional index into an array, and the
// place it is part of. "root", "root/children[1]", "timeline.tracks[0].frames[2]".
struct LayoutPlace {
    const LayoutPlace* parent = nullptr;
    const char* name = "";
    // Written before the name when there is a parent: '/' for children, '.' for members.
    char separator = '.';
    // The element of the named array, or -1.
    int index = -1;

    std::string text() const;
};

// A field name, with its length known where it is written ("image"), so that looking it up
// measures nothing.
struct LayoutKey {
    template <size_t N>
    constexpr LayoutKey(const char (&name)[N]) : text(name), length(N - 1) {}
    constexpr LayoutKey(const char* name, size_t size) : text(name), length(size) {}
    const char* text;
    size_t length;
};

class LayoutFields {
public:
    using Json = rapidjson::Value;

    // The fault text is shared by every reader of one file. The place must outlive the reader.
    // A scratch string, when given, is shared the same way: texts read into it reuse one buffer
    // for the whole file rather than one per object.
    LayoutFields(const Json& object, const LayoutPlace& place, std::string& fault,
                 std::string* scratch = nullptr);

    // The string to read texts into and hand on to a setter that copies them (the one shared
    // by the file's readers, or this reader's own).
    std::string& scratch() { return *scratch_; }

    std::string where() const { return place_.text(); }
    const LayoutPlace& place() const { return place_; }
    bool ok() const { return fault_.empty(); }
    void fail(const std::string& key, const std::string& what);

    bool has(LayoutKey key);
    bool text(LayoutKey key, std::string& out);
    // The same without a copy: the view points into the document.
    bool textView(LayoutKey key, std::string_view& out);
    bool boolean(LayoutKey key, bool& out);
    bool number(LayoutKey key, float& out);
    // Whole numbers within [min, max].
    bool integer(LayoutKey key, int& out, int min = INT32_MIN, int max = INT32_MAX);
    // [x, y].
    bool pair(LayoutKey key, Vec2& out);
    bool size(LayoutKey key, Size& out);
    // A number (both axes) or [x, y].
    bool scale(LayoutKey key, Vec2& out);
    // [r, g, b], each 0-255.
    bool color3(LayoutKey key, Color3B& out);
    // [r, g, b] or [r, g, b, a]; a missing alpha is 255.
    bool color4(LayoutKey key, Color4B& out);
    // An array or an object, or null (absent or a fault).
    const Json* array(LayoutKey key);
    const Json* object(LayoutKey key);
    // One of the named choices.
    template <typename E>
    bool choice(LayoutKey key, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
        const Json* v = member(key);
        if (!v) return false;
        if (!v->IsString()) {
            fail(key.text, "expected a string");
            return false;
        }
        for (const auto& c : choices) {
            if (equals(*v, c.first)) {
                out = c.second;
                return true;
            }
        }
        fail(key.text, "unknown value \"" + std::string(v->GetString(), v->GetStringLength()) + "\"");
        return false;
    }

    // Faults every key that no getter asked for, and a key given twice.
    void finish();

private:
    const Json* member(LayoutKey key);
    static uint64_t nameBit(size_t length, char first) {
        return uint64_t(1) << ((length * 7 + static_cast<unsigned char>(first)) & 63);
    }
    void markUsed(size_t index);
    bool isUsed(size_t index) const;
    static bool equals(const Json& string, const char* text);
    bool numbers(LayoutKey key, float* out, size_t minCount, size_t maxCount, size_t& count);
    bool colour(LayoutKey key, size_t maxCount, Color4B& out);

    const Json& object_;
    const LayoutPlace& place_;
    std::string& fault_;
    std::string ownScratch_;
    std::string* scratch_;
    // Bit i: member i was asked for. No kind has 64 fields, so an object of more members has a
    // duplicate or unknown one among its first 64, and finish() names that one first; members
    // past the 64th are never marked.
    uint64_t used_ = 0;
    // Members not asked for yet.
    size_t unread_ = 0;
    // Bit (length and first letter of the name) set for each member: most keys a getter asks
    // for are absent, and the bit tells so without a walk over the members.
    uint64_t nameBits_ = 0;
    // Length, first and last letter of each of the first kSigned members' names, in order: a
    // getter compares these before it reads a name.
    static constexpr size_t kSigned = 16;
    static uint32_t signature(size_t length, const char* name) {
        return uint32_t(length & 0xffff) << 16 | uint32_t(static_cast<unsigned char>(name[0])) << 8 |
               static_cast<unsigned char>(name[length - 1]);
    }
    uint32_t signatures_[kSigned] = {};
    size_t signed_ = 0;
};

}  // namespace engine
