// JSON helpers for the record tool's tests: parse a literal, compare documents, and check that a
// document holds every member of an expected one.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/records/RecordJson.h"

namespace recordtest {

inline rapidjson::Document json(const std::string& text) {
    rapidjson::Document doc;
    std::string error;
    if (!tools::records::parseJsonText(text, &doc, &error))
        ADD_FAILURE() << "test JSON: " << error << "\n" << text;
    return doc;
}

inline std::string text(const rapidjson::Value& v) {
    return tools::records::writeJsonText(v);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Every member of `expected` is in `actual` with a value that holds it in turn; arrays have the
// same length and hold element by element; scalars are equal. `where` names the first mismatch.
inline bool holds(const rapidjson::Value& actual, const rapidjson::Value& expected, std::string* where,
                  const std::string& path = "$") {
    if (expected.IsObject()) {
        if (!actual.IsObject()) return *where = path + " is not an object", false;
        for (auto m = expected.MemberBegin(); m != expected.MemberEnd(); ++m) {
            auto found = actual.FindMember(m->name);
            const std::string at = path + "." + m->name.GetString();
            if (found == actual.MemberEnd()) return *where = at + " is missing", false;
            if (!holds(found->value, m->value, where, at)) return false;
        }
        return true;
    }
    if (expected.IsArray()) {
        if (!actual.IsArray() || actual.Size() != expected.Size())
            return *where = path + " differs in length", false;
        for (rapidjson::SizeType i = 0; i < expected.Size(); ++i) {
            if (!holds(actual[i], expected[i], where, path + "[" + std::to_string(i) + "]")) return false;
        }
        return true;
    }
    if (actual != expected) return *where = path + " is " + text(actual) + " not " + text(expected), false;
    return true;
}

}  // namespace recordtest
