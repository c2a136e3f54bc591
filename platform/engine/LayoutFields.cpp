#include "platform/engine/LayoutFields.h"

#include <cmath>
#include <cstring>

namespace engine {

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
    if (!object_.IsObject()) return;
    unread_ = object_.MemberCount();
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it) {
        const size_t length = it->name.GetStringLength();
        if (length > 0) nameBits_ |= nameBit(length, it->name.GetString()[0]);
        if (signed_ < kSigned)
            signatures_[signed_++] = length > 0 ? signature(length, it->name.GetString()) : 0;
    }
}

void LayoutFields::fail(const std::string& key, const std::string& what) {
    if (!fault_.empty()) return;
    fault_ = place_.text() + (key.empty() ? "" : "." + key) + ": " + what;
}

bool LayoutFields::equals(const Json& string, const char* text) {
    const size_t length = std::strlen(text);
    return string.GetStringLength() == length && std::memcmp(string.GetString(), text, length) == 0;
}

inline void LayoutFields::markUsed(size_t index) {
    if (index >= 64 || isUsed(index)) return;
    --unread_;
    used_ |= uint64_t(1) << index;
}

inline bool LayoutFields::isUsed(size_t index) const {
    return index < 64 && ((used_ >> index) & 1);
}

namespace {

// The letters between the first and the last, of names whose length, first and last letter
// are known to match (field names are short), compared without a library call.
inline bool sameMiddle(const char* a, const char* b, size_t length) {
    for (size_t i = 1; i + 1 < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

const LayoutFields::Json* LayoutFields::member(LayoutKey key) {
    const size_t length = key.length;
    if (length == 0 || !(nameBits_ & nameBit(length, key.text[0]))) return nullptr;
    const uint32_t wanted = signature(length, key.text);
    const size_t count = object_.MemberCount();
    const auto members = object_.MemberBegin();
    for (size_t index = 0; index < count; ++index) {
        const auto it = members + static_cast<rapidjson::SizeType>(index);
        const Json& name = it->name;
        if (index < signed_) {
            if (signatures_[index] != wanted || name.GetStringLength() != length ||
                !sameMiddle(name.GetString(), key.text, length))
                continue;
        } else if (name.GetStringLength() != length || std::memcmp(name.GetString(), key.text, length) != 0) {
            continue;
        }
        markUsed(index);
        return &it->value;
    }
    return nullptr;
}

bool LayoutFields::has(LayoutKey key) {
    return member(key) != nullptr;
}

bool LayoutFields::text(LayoutKey key, std::string& out) {
    const Json* v = member(key);
    if (!v) return false;
    if (!v->IsString()) {
        fail(key.text, "expected a string");
        return false;
    }
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutFields::textView(LayoutKey key, std::string_view& out) {
    const Json* v = member(key);
    if (!v) return false;
    if (!v->IsString()) {
        fail(key.text, "expected a string");
        return false;
    }
    out = std::string_view(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutFields::boolean(LayoutKey key, bool& out) {
    const Json* v = member(key);
    if (!v) return false;
    if (!v->IsBool()) {
        fail(key.text, "expected true or false");
        return false;
    }
    out = v->GetBool();
    return true;
}

bool LayoutFields::number(LayoutKey key, float& out) {
    const Json* v = member(key);
    if (!v) return false;
    if (!v->IsNumber()) {
        fail(key.text, "expected a number");
        return false;
    }
    out = static_cast<float>(v->GetDouble());
    return true;
}

bool LayoutFields::integer(LayoutKey key, int& out, int min, int max) {
    const Json* v = member(key);
    if (!v) return false;
    if (!v->IsInt()) {
        fail(key.text, "expected a whole number");
        return false;
    }
    const int value = v->GetInt();
    if (value < min || value > max) {
        fail(key.text, "out of range " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = value;
    return true;
}

bool LayoutFields::numbers(LayoutKey key, float* out, size_t minCount, size_t maxCount, size_t& count) {
    const Json* v = member(key);
    if (!v) return false;
    auto expected = [&] {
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

bool LayoutFields::pair(LayoutKey key, Vec2& out) {
    float v[2];
    size_t count = 0;
    if (!numbers(key, v, 2, 2, count)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool LayoutFields::size(LayoutKey key, Size& out) {
    Vec2 v;
    if (!pair(key, v)) return false;
    if (v.x < 0 || v.y < 0) {
        fail(key.text, "a size cannot be negative");
        return false;
    }
    out = Size(v.x, v.y);
    return true;
}

bool LayoutFields::scale(LayoutKey key, Vec2& out) {
    const Json* v = member(key);
    if (!v) return false;
    if (v->IsNumber()) {
        const float s = static_cast<float>(v->GetDouble());
        out = Vec2(s, s);
        return true;
    }
    return pair(key, out);
}

bool LayoutFields::colour(LayoutKey key, size_t maxCount, Color4B& out) {
    float v[4] = {0, 0, 0, 255};
    size_t count = 0;
    if (!numbers(key, v, 3, maxCount, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        if (v[i] < 0 || v[i] > 255 || v[i] != std::floor(v[i])) {
            fail(key.text, "colour parts are whole numbers from 0 to 255");
            return false;
        }
    }
    out = Color4B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                  static_cast<uint8_t>(v[3]));
    return true;
}

bool LayoutFields::color4(LayoutKey key, Color4B& out) {
    return colour(key, 4, out);
}

bool LayoutFields::color3(LayoutKey key, Color3B& out) {
    Color4B c;
    if (!colour(key, 3, c)) return false;
    out = c.rgb();
    return true;
}

const LayoutFields::Json* LayoutFields::array(LayoutKey key) {
    const Json* v = member(key);
    if (!v) return nullptr;
    if (!v->IsArray()) {
        fail(key.text, "expected an array");
        return nullptr;
    }
    return v;
}

const LayoutFields::Json* LayoutFields::object(LayoutKey key) {
    const Json* v = member(key);
    if (!v) return nullptr;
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
    if (unread_ == 0) return;
    size_t index = 0;
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it, ++index) {
        if (isUsed(index)) continue;
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        // A getter finds the first of two members with one name, so the second is unread.
        bool earlier = false;
        for (auto before = object_.MemberBegin(); before != it && !earlier; ++before) {
            earlier = before->name == it->name;
        }
        fail(key, earlier ? "given twice" : "unknown field");
        return;
    }
}

}  // namespace engine
