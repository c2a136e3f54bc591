#include "game/ScriptRuns.h"

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"

namespace tq {

using QuorvelLib::ScriptEngine;
using QuorvelLib::Variant;
using QuorvelLib::VariantMap;

bool runFilterScript(const std::string& code) {
    VariantMap results{{"result", Variant::create(false)}};
    ScriptEngine::sharedScriptEngine()->excute(code, nullptr, &results);
    return results["result"]->getBoolValue();
}

float runSorterScript(const std::string& code) {
    VariantMap results{{"result", Variant::create(0.0f)}};
    ScriptEngine::sharedScriptEngine()->excute(code, nullptr, &results);
    return results["result"]->getFloatValue();
}

void runEffectScript(const std::string& code, const EffectValues& values) {
    VariantMap parameters;
    VariantMap results;
    for (const auto& value : values) {
        parameters[value.first] = Variant::create(*value.second);
        results[value.first] = Variant::create(0.0f);
    }
    ScriptEngine::sharedScriptEngine()->excute(code, &parameters, &results);
    for (const auto& value : values) *value.second = results[value.first]->getFloatValue();
}

}  // namespace tq
