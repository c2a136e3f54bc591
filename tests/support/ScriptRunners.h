#pragma once
// Runs a chunk on the script engine's pool and answers its result global "r" as text, number
// or truth: the one-line way tests ask a Lua expression what the game's natives give back.
#include <string>

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"

namespace testsupport {

inline std::string runScriptText(const std::string& code) {
    QuorvelLib::VariantMap results{{"r", QuorvelLib::Variant::create("")}};
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(code, nullptr, &results);
    return results["r"]->getStringValue();
}

inline float runScriptNumber(const std::string& code) {
    QuorvelLib::VariantMap results{{"r", QuorvelLib::Variant::create(0.0f)}};
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(code, nullptr, &results);
    return results["r"]->getFloatValue();
}

inline bool runScriptBool(const std::string& code) {
    QuorvelLib::VariantMap results{{"r", QuorvelLib::Variant::create(false)}};
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(code, nullptr, &results);
    return results["r"]->getBoolValue();
}

}  // namespace testsupport
