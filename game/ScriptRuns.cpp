/*
 * Hands script chunks to the shared engine together with the slots it may fill. The filter and the
 * sorter each pass a single "result" slot built on the stack and return what the run left in it,
 * while the effect run passes the caller's own pairs.
 */
#include "game/ScriptRuns.h"

#include <algorithm>
#include <type_traits>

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
// runEffectScript passes the list's storage without converting it, so a change to either type has
// to stop the build here.
static_assert(std::is_same<EffectValues::value_type, ScriptEngine::NumberSlot>::value,
              "an effect's values are the engine's number slots");

// Each run builds a new slot, so no result carries over from an earlier chunk.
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

// Pairs past the sixth are not passed on: with eight, the last two keep their values, and nothing
// is logged.
void runEffectScript(const std::string& code, const EffectValues& values) {
    // The list's pairs are the engine's number slots: handed over as they are.
    ScriptEngine::sharedScriptEngine()->excuteNumbers(code, values.begin(),
                                                      std::min(values.size(), kMaxEffectValues));
}

}  // namespace tq
