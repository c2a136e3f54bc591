#pragma once
// Reads the typed fields of one JSON object of a layout file for the layout loader. Each
// getter leaves its output alone when the key is absent and records a fault (with the
// object's place in the file, "root/children[1].position") when the value has the wrong
// type or range. finish() refuses every key that no getter asked for, so a misspelt field
// in a layout is a fault rather than silently ignored. Only the first fault is kept.
//
// Which members were read is kept as a bit per member of the object (no strings), the members
// are found through a small table of slots made once per object, and the place in the file is
// a chain of LayoutPlace links turned into text only for a fault: a layout that loads cleanly
// allocates nothing here.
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

// A field name, with its length and its slot among an object's members known where it is
// written ("image"), so that looking it up measures and mixes nothing.
struct LayoutKey {
    // The slot of a name: its length, first, middle and last letter mixed into 6 bits. The mix
    // is chosen so that the fields one kind reads fall in slots of their own (but a slider's
    // "children" and "ball"), so a getter finds its member at once; names that share a slot
    // are still told apart, by a walk over the members.
    static constexpr size_t kSlots = 64;
    static constexpr size_t slotOf(const char* name, size_t length) {
        return length == 0 ? 0
                           : (length * 20 + static_cast<unsigned char>(name[0]) * 6 +
                              static_cast<unsigned char>(name[length / 2]) * 4 +
                              static_cast<unsigned char>(name[length - 1]) * 5) &
                                 (kSlots - 1);
    }

    template <size_t N>
    constexpr LayoutKey(const char (&name)[N]) : text(name), length(N - 1), slot(slotOf(name, N - 1)) {}
    constexpr LayoutKey(const char* name, size_t size) : text(name), length(size), slot(slotOf(name, size)) {}
    const char* text;
    size_t length;
    size_t slot;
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

    // Each getter is inline up to the member's lookup: most keys asked for are absent, and the
    // reading of a present one is out of line.
    bool has(const LayoutKey& key) { return member(key) != nullptr; }
    bool text(const LayoutKey& key, std::string& out) {
        const Json* v = member(key);
        return v && textIn(key, *v, out);
    }
    // The same without a copy: the view points into the document.
    bool textView(const LayoutKey& key, std::string_view& out) {
        const Json* v = member(key);
        return v && textViewIn(key, *v, out);
    }
    bool boolean(const LayoutKey& key, bool& out) {
        const Json* v = member(key);
        return v && booleanIn(key, *v, out);
    }
    bool number(const LayoutKey& key, float& out) {
        const Json* v = member(key);
        return v && numberIn(key, *v, out);
    }
    // Whole numbers within [min, max].
    bool integer(const LayoutKey& key, int& out, int min = INT32_MIN, int max = INT32_MAX) {
        const Json* v = member(key);
        return v && integerIn(key, *v, out, min, max);
    }
    // [x, y].
    bool pair(const LayoutKey& key, Vec2& out) {
        const Json* v = member(key);
        return v && pairIn(key, *v, out);
    }
    bool size(const LayoutKey& key, Size& out) {
        const Json* v = member(key);
        return v && sizeIn(key, *v, out);
    }
    // A number (both axes) or [x, y].
    bool scale(const LayoutKey& key, Vec2& out) {
        const Json* v = member(key);
        return v && scaleIn(key, *v, out);
    }
    // [r, g, b], each 0-255.
    bool color3(const LayoutKey& key, Color3B& out) {
        const Json* v = member(key);
        return v && color3In(key, *v, out);
    }
    // [r, g, b] or [r, g, b, a]; a missing alpha is 255.
    bool color4(const LayoutKey& key, Color4B& out) {
        const Json* v = member(key);
        return v && color4In(key, *v, out);
    }
    // An array or an object, or null (absent or a fault).
    const Json* array(const LayoutKey& key) {
        const Json* v = member(key);
        return v ? arrayIn(key, *v) : nullptr;
    }
    const Json* object(const LayoutKey& key) {
        const Json* v = member(key);
        return v ? objectIn(key, *v) : nullptr;
    }
    // One of the named choices.
    template <typename E>
    bool choice(const LayoutKey& key, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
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
    // Inline: a layout's objects are asked for some 25 keys each, most of them absent.
    const Json* member(const LayoutKey& key) {
        const uint8_t slot = slots_[key.slot];
        return slot == 0 || key.length == 0 ? nullptr : inSlot(key, slot);
    }
    const Json* inSlot(const LayoutKey& key, uint8_t slot);
    const Json* scan(const LayoutKey& key);
    void markUsed(size_t index);
    bool isUsed(size_t index) const;
    static bool equals(const Json& string, const char* text);
    // The getters' reading of a member that is present.
    bool textIn(const LayoutKey& key, const Json& value, std::string& out);
    bool textViewIn(const LayoutKey& key, const Json& value, std::string_view& out);
    bool booleanIn(const LayoutKey& key, const Json& value, bool& out);
    bool numberIn(const LayoutKey& key, const Json& value, float& out);
    bool integerIn(const LayoutKey& key, const Json& value, int& out, int min, int max);
    bool numbersIn(const LayoutKey& key, const Json& value, float* out, size_t minCount, size_t maxCount,
                   size_t& count);
    bool pairIn(const LayoutKey& key, const Json& value, Vec2& out);
    bool sizeIn(const LayoutKey& key, const Json& value, Size& out);
    bool scaleIn(const LayoutKey& key, const Json& value, Vec2& out);
    bool colourIn(const LayoutKey& key, const Json& value, size_t maxCount, Color4B& out);
    bool color3In(const LayoutKey& key, const Json& value, Color3B& out);
    bool color4In(const LayoutKey& key, const Json& value, Color4B& out);
    const Json* arrayIn(const LayoutKey& key, const Json& value);
    const Json* objectIn(const LayoutKey& key, const Json& value);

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
    // Each member's index + 1 in the slot of its name, filled once when the reader is made, so
    // that a getter looks at one member at most: most keys a getter asks for are absent, and
    // their slot is empty. kShared marks a slot that two members fall in (a name given twice,
    // or two names that mix alike), or one past the members a slot can name: a getter then walks
    // the members in order, so it finds the first of two with one name.
    static constexpr uint8_t kShared = 0xff;
    uint8_t slots_[LayoutKey::kSlots] = {};
};

}  // namespace engine
