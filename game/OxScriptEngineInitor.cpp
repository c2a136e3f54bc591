/*
 * Extends the framework's set-up of a Lua state with the game's two groups of natives, through one
 * shared initialiser.
 */
#include "game/OxScriptEngineInitor.h"

#include "game/MatchCommandBridge.h"
#include "game/WorkingPlayerFunctions.h"

namespace tq {

OxScriptEngineInitor* OxScriptEngineInitor::sharedOxScriptEngineInitor() {
    // Pointers handed out stay usable even during static destruction at exit.
    static OxScriptEngineInitor* s_OxScriptEngineInitor = new OxScriptEngineInitor();
    return s_OxScriptEngineInitor;
}

OxScriptEngineInitor::~OxScriptEngineInitor() = default;

void OxScriptEngineInitor::extraInit(luabind::State& state) {
    QuorvelLib::ScriptEngineInitor::extraInit(state);
    registerWorkingPlayerFunctions(state);
    registerMatchCommandFunctions(state);
}

}  // namespace tq
