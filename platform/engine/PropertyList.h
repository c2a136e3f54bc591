#pragma once
// Property lists, the XML files of sprite sheets and particle systems: a <plist> holding one
// value, where a value is a <dict> (<key> then value, repeated), an <array>, a <string>, an
// <integer> or <real>, or <true/>/<false/>. Read into a small tree; anything else (other
// elements, malformed XML) fails with the parser's reason.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { Dict, Array, String, Number, Bool, Other };
    Type type = Type::Other;
    // The text of a string or a number.
    std::string text;
    bool boolean = false;
    // A dictionary's entries in file order.
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::vector<PlistValue> items;

    // The first entry under one of the keys, or null (also for a value that is not a dictionary).
    const PlistValue* find(std::initializer_list<const char*> keys) const;
    const PlistValue* find(const char* key) const { return find({key}); }
    // A number's value, or the fallback.
    double number(double fallback) const;
};

// The top value of the list; false with the reason when the text is not a property list.
bool readPropertyList(const std::string& text, PlistValue& out, std::string& error);

}  // namespace engine
