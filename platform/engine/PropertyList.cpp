/*
 * Parses property-list XML with Boost into a generic tree, then copies that tree into PlistValue
 * nodes. The reader finds the plist element and hands its first real child to convert, which
 * recurses through dictionaries and arrays; the first bad element makes the whole chain return
 * false. Numbers stay as text until number() parses them, so a malformed one shows up there as the
 * fallback and not as a read error.
 */
#include "platform/engine/PropertyList.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <cstdlib>
#include <exception>
#include <sstream>

namespace engine {
namespace {

using Tree = boost::property_tree::ptree;

// Deep enough for any sheet or particle file; a deeper list is taken for a runaway file.
constexpr int kMaxDepth = 32;

// Boost stores attributes and comments as children under these names, so loops over children must
// skip them; otherwise the version attribute of a plist would be taken for its value.
bool isMarkup(const std::string& name) {
    return name == "<xmlattr>" || name == "<xmlcomment>";
}

bool convert(const std::string& name, const Tree& node, PlistValue& out, int depth) {
    // The top value has depth 0, so a value at depth 32 still passes and one at depth 33 fails the
    // whole read.
    if (depth > kMaxDepth) return false;
    if (name == "dict") {
        out.type = PlistValue::Type::Dict;
        std::string key;
        bool haveKey = false;
        for (const auto& child : node) {
            if (isMarkup(child.first)) continue;
            if (child.first == "key" && !haveKey) {
                key = child.second.data();
                haveKey = true;
                continue;
            }
            if (!haveKey) return false;
            PlistValue value;
            if (!convert(child.first, child.second, value, depth + 1)) return false;
            out.entries.emplace_back(key, std::move(value));
            haveKey = false;
        }
        // A trailing key without a value fails the dictionary; an empty dictionary passes.
        return !haveKey;
    }
    if (name == "array") {
        out.type = PlistValue::Type::Array;
        for (const auto& child : node) {
            if (isMarkup(child.first)) continue;
            PlistValue value;
            if (!convert(child.first, child.second, value, depth + 1)) return false;
            out.items.push_back(std::move(value));
        }
        return true;
    }
    out.text = node.data();
    if (name == "string") {
        out.type = PlistValue::Type::String;
    } else if (name == "integer" || name == "real") {
        out.type = PlistValue::Type::Number;
    } else if (name == "true" || name == "false") {
        out.type = PlistValue::Type::Bool;
        out.boolean = name == "true";
    } else {
        // Dates and data blocks are kept as text; nothing the engine reads uses them.
        out.type = PlistValue::Type::Other;
    }
    return true;
}

}  // namespace

const PlistValue* PlistValue::find(std::initializer_list<const char*> keys) const {
    // The order of the keys decides, not the file's: with entries b then a, asking for a, b
    // returns a. Of entries with the same key, the first wins.
    for (const char* key : keys) {
        for (const auto& entry : entries) {
            if (entry.first == key) return &entry.second;
        }
    }
    return nullptr;
}

double PlistValue::number(double fallback) const {
    if (type != Type::Number) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12" gives 12, while "12px" stops at the p and an empty
    // text converts nothing, so both give the fallback.
    return end && end != text.c_str() && *end == '\0' ? value : fallback;
}

bool readPropertyList(const std::string& text, PlistValue& out, std::string& error) {
    Tree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_xml(in, tree, boost::property_tree::xml_parser::trim_whitespace);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    const auto plist = tree.get_child_optional("plist");
    if (!plist) {
        error = "no <plist>";
        return false;
    }
    for (const auto& child : *plist) {
        if (isMarkup(child.first)) continue;
        // Cleared only once a value is found: earlier failures leave the caller's value untouched,
        // but a failed conversion can leave it partly filled. Siblings after this first value are
        // ignored.
        out = PlistValue();
        if (!convert(child.first, child.second, out, 0)) {
            error = "a <" + child.first + "> that is not a property-list value";
            return false;
        }
        return true;
    }
    error = "an empty <plist>";
    return false;
}

}  // namespace engine
