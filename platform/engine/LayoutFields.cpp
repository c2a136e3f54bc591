/*
 * Finds the members of one JSON object by name, converts them and keeps account of what was read.
 * The constructor indexes the members into slots; a getter's lookup then goes through inSlot, or
 * scan for a shared slot, which marks the member as used and hands its value to the matching "In"
 * method for checking. Failures from every step meet in fail(), which writes to the text shared
 * with the file's other readers. finish() belongs after the last getter, since it treats whatever
 * is still unmarked as a fault.
 */
#include "platform/engine/LayoutFields.h"

#include <cmath>
#include <cstring>

namespace engine {

// Recurses to the outermost place first, so the text builds from left to right: "root", then "/",
// "children" and "[1]". The separator of a place without a parent is never written.
std::string LayoutPlace::text() const {
    std::string out;
    if (parent) {
        out = parent->text();
        out += separator;
    }
    out += name;
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    return out;
}

LayoutFields::LayoutFields(const Json& object, const LayoutPlace& place, std::string& fault,
                           std::string* scratch)
    : object_(object), place_(place), fault_(fault), scratch_(scratch ? scratch : &ownScratch_) {
    // A value that is no object leaves all slots empty, so each getter reports its key absent and
    // finish() records the fault.
    if (!object_.IsObject()) return;
    // Empty-named members are counted too; no lookup can mark them, so the count stays above zero
    // and finish() looks for them.
    unread_ = object_.MemberCount();
    size_t index = 0;
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it, ++index) {
        const size_t length = it->name.GetStringLength();
        // An empty name is no field: no getter asks for one, and finish() names it.
        if (length == 0) continue;
        uint8_t& slot = slots_[LayoutKey::slotOf(it->name.GetString(), length)];
        // Index + 1 is stored so that 0 can mean an empty slot: member 0 stores 1, and a second
        // member in that slot turns it into kShared. Index 254 would store 255, which is kShared
        // itself, so from there on members go straight to the walk.
        slot = slot == 0 && index + 1 < kShared ? static_cast<uint8_t>(index + 1) : kShared;
    }
}

void LayoutFields::fail(const std::string& key, const std::string& what) {
    // Later faults are dropped, even those of other readers sharing the text, so the message names
    // the first cause.
    if (!fault_.empty()) return;
    fault_ = place_.text() + (key.empty() ? "" : "." + key) + ": " + what;
}

bool LayoutFields::equals(const Json& string, const char* text) {
    const size_t length = std::strlen(text);
    return string.GetStringLength() == length && std::memcmp(string.GetString(), text, length) == 0;
}

// A key may be asked for twice, so a marked member must not lower the count again: it could reach
// zero with another member still unread. The bound also keeps the shift below the 64 bits of
// used_.
inline void LayoutFields::markUsed(size_t index) {
    if (index >= 64 || isUsed(index)) return;
    --unread_;
    used_ |= uint64_t(1) << index;
}

inline bool LayoutFields::isUsed(size_t index) const {
    return index < 64 && ((used_ >> index) & 1);
}

namespace {

// Field names are short: compared a word at a time (the last word overlapping the one before),
// without a library call.
inline bool sameBytes(const char* a, const char* b, size_t length) {
    if (length >= 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        // For 11 bytes the loop compares bytes 0-7 and the tail below 3-10. For exactly 8 or 16
        // the strict bound leaves the last word to the tail. No read passes the end of either
        // name.
        for (size_t i = 0; i + 8 < length; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + length - 8, 8);
        std::memcpy(&y, b + length - 8, 8);
        return x == y;
    }
    // From 4 to 7 bytes, two overlapping words cover the name: for 5 bytes, 0-3 and then 1-4.
    if (length >= 4) {
        uint32_t x = 0;
        uint32_t y = 0;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        if (x != y) return false;
        std::memcpy(&x, a + length - 4, 4);
        std::memcpy(&y, b + length - 4, 4);
        return x == y;
    }
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

inline bool sameName(const LayoutFields::Json& name, const char* text, size_t length) {
    return name.GetStringLength() == length && sameBytes(name.GetString(), text, length);
}

}  // namespace

const LayoutFields::Json* LayoutFields::inSlot(const LayoutKey& key, uint8_t slot) {
    if (slot == kShared) return scan(key);
    const size_t index = slot - 1u;
    const auto it = object_.MemberBegin() + static_cast<rapidjson::SizeType>(index);
    // The slot is only a hint: an absent key can mix to the slot of a different member, so the
    // name decides.
    if (!sameName(it->name, key.text, key.length)) return nullptr;
    markUsed(index);
    return &it->value;
}

const LayoutFields::Json* LayoutFields::scan(const LayoutKey& key) {
    size_t index = 0;
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it, ++index) {
        if (!sameName(it->name, key.text, key.length)) continue;
        // Marking only the first match leaves a second member of the same name unread, which
        // finish() relies on to report it.
        markUsed(index);
        return &it->value;
    }
    return nullptr;
}

bool LayoutFields::textIn(const LayoutKey& key, const Json& value, std::string& out) {
    const Json* v = &value;
    if (!v->IsString()) {
        fail(key.text, "expected a string");
        return false;
    }
    // Into the buffer the string already has (clear and append: no general replace).
    out.clear();
    // The explicit length keeps any zero byte inside the JSON string.
    out.append(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutFields::textViewIn(const LayoutKey& key, const Json& value, std::string_view& out) {
    const Json* v = &value;
    if (!v->IsString()) {
        fail(key.text, "expected a string");
        return false;
    }
    out = std::string_view(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutFields::booleanIn(const LayoutKey& key, const Json& value, bool& out) {
    const Json* v = &value;
    if (!v->IsBool()) {
        fail(key.text, "expected true or false");
        return false;
    }
    out = v->GetBool();
    return true;
}

bool LayoutFields::numberIn(const LayoutKey& key, const Json& value, float& out) {
    const Json* v = &value;
    if (!v->IsNumber()) {
        fail(key.text, "expected a number");
        return false;
    }
    out = static_cast<float>(v->GetDouble());
    return true;
}

bool LayoutFields::integerIn(const LayoutKey& key, const Json& value, int& out, int min, int max) {
    const Json* v = &value;
    // IsInt looks at how the number was parsed: 5.0 is a double and is refused, as is 3000000000,
    // which does not fit an int.
    if (!v->IsInt()) {
        fail(key.text, "expected a whole number");
        return false;
    }
    const int whole = v->GetInt();
    if (whole < min || whole > max) {
        fail(key.text, "out of range " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = whole;
    return true;
}

// The caller's array must hold maxCount floats. It may be partly filled when a later element is no
// number, so callers pass a local array and copy it out only on success.
bool LayoutFields::numbersIn(const LayoutKey& key, const Json& value, float* out, size_t minCount,
                             size_t maxCount, size_t& count) {
    const Json* v = &value;
    auto expected = [&] {
        // A pair reads "an array of 2 numbers", a colour with optional alpha "an array of 3 or 4
        // numbers".
        return minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                    : "expected an array of " + std::to_string(minCount) + " or " +
                                          std::to_string(maxCount) + " numbers";
    };
    if (!v->IsArray() || v->Size() < minCount || v->Size() > maxCount) {
        fail(key.text, expected());
        return false;
    }
    count = v->Size();
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        if (!(*v)[i].IsNumber()) {
            fail(key.text, expected());
            return false;
        }
        out[i] = static_cast<float>((*v)[i].GetDouble());
    }
    return true;
}

bool LayoutFields::pairIn(const LayoutKey& key, const Json& value, Vec2& out) {
    float v[2];
    size_t count = 0;
    if (!numbersIn(key, value, v, 2, 2, count)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool LayoutFields::sizeIn(const LayoutKey& key, const Json& value, Size& out) {
    Vec2 v;
    if (!pairIn(key, value, v)) return false;
    // Zero is accepted on either axis.
    if (v.x < 0 || v.y < 0) {
        fail(key.text, "a size cannot be negative");
        return false;
    }
    out = Size(v.x, v.y);
    return true;
}

bool LayoutFields::scaleIn(const LayoutKey& key, const Json& value, Vec2& out) {
    const Json* v = &value;
    if (v->IsNumber()) {
        const float s = static_cast<float>(v->GetDouble());
        out = Vec2(s, s);
        return true;
    }
    // Anything but a number is judged as a pair, so a string here is faulted as a missing array of
    // 2 numbers.
    return pairIn(key, value, out);
}

bool LayoutFields::colourIn(const LayoutKey& key, const Json& value, size_t maxCount, Color4B& out) {
    // The fourth part starts at 255 and stays so when only three are given: [10, 20, 30] becomes
    // (10, 20, 30, 255).
    float v[4] = {0, 0, 0, 255};
    size_t count = 0;
    if (!numbersIn(key, value, v, 3, maxCount, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        // Checked before the casts below, because converting a float outside 0-255 to uint8_t is
        // undefined and 12.5 would silently become 12.
        if (v[i] < 0 || v[i] > 255 || v[i] != std::floor(v[i])) {
            fail(key.text, "colour parts are whole numbers from 0 to 255");
            return false;
        }
    }
    out = Color4B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                  static_cast<uint8_t>(v[3]));
    return true;
}

bool LayoutFields::color4In(const LayoutKey& key, const Json& value, Color4B& out) {
    return colourIn(key, value, 4, out);
}

bool LayoutFields::color3In(const LayoutKey& key, const Json& value, Color3B& out) {
    Color4B c;
    // With a maximum of 3, an array carrying an alpha is refused rather than having it dropped.
    if (!colourIn(key, value, 3, c)) return false;
    out = c.rgb();
    return true;
}

const LayoutFields::Json* LayoutFields::arrayIn(const LayoutKey& key, const Json& value) {
    const Json* v = &value;
    if (!v->IsArray()) {
        fail(key.text, "expected an array");
        return nullptr;
    }
    return v;
}

const LayoutFields::Json* LayoutFields::objectIn(const LayoutKey& key, const Json& value) {
    const Json* v = &value;
    if (!v->IsObject()) {
        fail(key.text, "expected an object");
        return nullptr;
    }
    return v;
}

void LayoutFields::finish() {
    if (!object_.IsObject()) {
        fail("", "expected an object");
        return;
    }
    // The usual end for a good object: every member was marked, so no walk is needed.
    if (unread_ == 0) return;
    size_t index = 0;
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it, ++index) {
        if (isUsed(index)) continue;
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        // A getter finds the first of two members with one name, so the second is unread.
        bool earlier = false;
        // With "size", "name", "size" and both names asked for, member 2 is unread and member 0
        // matches it: "given twice". If nobody asked for "size", member 0 is reached first and is
        // an "unknown field". The inner walk runs for one member at most, as the first unread one
        // ends the search.
        for (auto before = object_.MemberBegin(); before != it && !earlier; ++before) {
            earlier = before->name == it->name;
        }
        fail(key, earlier ? "given twice" : "unknown field");
        return;
    }
}

}  // namespace engine
