#include "game/ScriptRuns.h"

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"

namespace tq {

using QuorvelLib::ScriptEngine;
using QuorvelLib::ScriptSlot;
using QuorvelLib::Variant;

namespace {

// Formulas name at most these values; one slot buffer serves every level of nesting in turn
// because a run reads its slots back before it returns.
constexpr size_t kMaxEffectValues = 6;

ScriptSlot resultSlot(int type) {
    ScriptSlot slot;
    slot.name = "result";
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
    ScriptSlot slots[kMaxEffectValues];
    size_t count = 0;
    for (const auto& value : values) {
        if (count == kMaxEffectValues) break;
        ScriptSlot& slot = slots[count++];
        slot.name = value.first;
        slot.type = Variant::TYPE_FLOAT;
        slot.parameter = true;
        slot.result = true;
        slot.floatValue = *value.second;
    }
    ScriptEngine::sharedScriptEngine()->excuteSlots(code, slots, count);
    auto value = values.begin();
    for (size_t i = 0; i < count; ++i, ++value) *value->second = slots[i].floatValue;
}

}  // namespace tq
