/*
 * Binds three natives into a Lua state and keeps the one integer that "SKEY" compares its argument
 * with.
 */
#include "framework/ScriptEngineInitor.h"

#include "platform/engine/Runtime.h"
#include "platform/luabind/NativeFunction.h"

namespace QuorvelLib {

namespace {

int s_scriptKey = 0;

}  // namespace

ScriptEngineInitor* ScriptEngineInitor::sharedScriptEngineInitor() {
    static ScriptEngineInitor* shared = new ScriptEngineInitor();
    return shared;
}

ScriptEngineInitor::~ScriptEngineInitor() = default;

void ScriptEngineInitor::extraInit(luabind::State& state) {
    luabind::registerFunction(state, "LLOG", &LLOG);
    luabind::registerFunction(state, "playSfx", &playSfx);
    luabind::registerFunction(state, "SKEY", &isScriptKey);
}

void LLOG(const char*) {}

void playSfx(const char*) {}

bool isScriptKey(int key) {
    return key == s_scriptKey;
}

void setScriptKey(int key) {
    // The reset hook is added on the first call only, so later key changes do not pile up hooks.
    // Before that call the key is still 0 and needs no reset.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::Runtime::onReset([] { s_scriptKey = 0; });
    }
    s_scriptKey = key;
}

int getScriptKey() {
    return s_scriptKey;
}

}  // namespace QuorvelLib
