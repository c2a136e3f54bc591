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
    // Slots kept per nesting level, so a formula's slots are filled, not made, on every run (a
    // native may rate a card from inside a running formula).
    static ScriptSlot levels[ScriptEngine::kStatePoolSize + 1][kMaxEffectValues];
    ScriptEngine* engine = ScriptEngine::sharedScriptEngine();
    const int depth = engine->getDepth();
    ScriptSlot* slots =
        levels[depth >= 0 && depth < ScriptEngine::kStatePoolSize ? depth : ScriptEngine::kStatePoolSize];
    size_t count = 0;
    for (const auto& value : values) {
        if (count == kMaxEffectValues) break;
        ScriptSlot& slot = slots[count++];
        slot.name = value.first;
        slot.literalName = true;
        slot.type = Variant::TYPE_FLOAT;
        slot.parameter = true;
        slot.result = true;
        slot.floatValue = *value.second;
    }
    engine->excuteSlots(code, slots, count);
    auto value = values.begin();
    for (size_t i = 0; i < count; ++i, ++value) *value->second = slots[i].floatValue;
}

}  // namespace tq
