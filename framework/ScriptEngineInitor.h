#pragma once
// Decides what the script engine's Lua states can call: extraInit registers native functions
// into one state. The default registers the framework's "LLOG", "playSfx" and "SKEY"; the game
// derives from it, calls this extraInit first and then adds its own script API.
#include "platform/luabind/State.h"

namespace QuorvelLib {

class ScriptEngineInitor {
public:
    // The framework's default initialiser, created on first use and never freed.
    static ScriptEngineInitor* sharedScriptEngineInitor();

    virtual ~ScriptEngineInitor();
    // Sets the natives as globals of the state, replacing earlier bindings of the same names,
    // so running it twice on a state gives the same state as running it once.
    virtual void extraInit(luabind::State& state);
};

// The natives of the default initialiser. "LLOG" and "playSfx" accept a text and drop it.
void LLOG(const char* text);
void playSfx(const char* name);
// "SKEY": true when the number, truncated toward zero, equals the script key.
bool isScriptKey(int key);

// The one process-wide script key, 0 until a caller sets it.
void setScriptKey(int key);
int getScriptKey();

}  // namespace QuorvelLib
