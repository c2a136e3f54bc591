#pragma once
// The game's script initialiser: prepares every Lua state of the script engine with the
// framework's three globals ("LLOG", "playSfx", "SKEY") and the game's 79: the working-player
// queries and tutorial hooks, then the match start, overlay switches, match commands, level
// check and file functions. Each global checks the Lua types of its arguments before the
// native runs (see platform/luabind/NativeFunction.h). The start-up scene installs it with
// QuorvelLib::ScriptEngine::setInitor; installing it again rebinds the same natives.
//
// The states of the engine's pool are opened with base, string, table and math only, so the
// server's texts that run in them (achievement conditions, data-table scripts) reach no files,
// no operating system and no modules; this initialiser opens nothing more. Its natives join the
// protected library of those states: a chunk cannot replace them for the chunks after it.
#include "framework/ScriptEngineInitor.h"

namespace tq {

class OxScriptEngineInitor : public QuorvelLib::ScriptEngineInitor {
public:
    // The one initialiser, created on first use and never freed.
    static OxScriptEngineInitor* sharedOxScriptEngineInitor();

    ~OxScriptEngineInitor() override;
    // The framework's globals first, then the game's, replacing earlier bindings of the names.
    void extraInit(luabind::State& state) override;
};

}  // namespace tq
