#include "game/ScriptRuns.h"

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"

namespace tq {

using QuorvelLib::ScriptEngine;
using QuorvelLib::ScriptSlot;
using QuorvelLib::Variant;

namespace {

// Formulas name at most these values.
constexpr size_t kMaxEffectValues = 6;
static_assert(kMaxEffectValues <= ScriptEngine::kMaxNumbers, "an effect's values fit one run");

ScriptSlot resultSlot(int type) {
    ScriptSlot slot;
    slot.name = "result";
    slot.literalName = true;
    slot.type = type;
    slot.result = true;
    return slot;
}

}  // namespace

bool runFilterScript(const std::string& code) {
    ScriptSlot result = resultSlot(Variant::TYPE_BOOL);
    ScriptEngine::sharedScriptEngine()->excuteSlots(code, &result, 1);
    return result.boolValue;
}

float runSorterScript(const std::string& code) {
    ScriptSlot result = resultSlot(Variant::TYPE_FLOAT);
    ScriptEngine::sharedScriptEngine()->excuteSlots(code, &result, 1);
    return result.floatValue;
}

void runEffectScript(const std::string& code, const EffectValues& values) {
    const char* names[kMaxEffectValues];
    float numbers[kMaxEffectValues];
    size_t count = 0;
    for (const auto& value : values) {
        if (count == kMaxEffectValues) break;
        names[count] = value.first;
        numbers[count++] = *value.second;
    }
    ScriptEngine::sharedScriptEngine()->excuteNumbers(code, names, numbers, count);
    auto value = values.begin();
    for (size_t i = 0; i < count; ++i, ++value) *value->second = numbers[i];
}

}  // namespace tq
