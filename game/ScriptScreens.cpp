/*
 * Keeps the installed screens in the engine's service holder for this type; both functions only
 * forward.
 */
#include "game/ScriptScreens.h"

#include "platform/engine/InstalledService.h"

namespace tq {

ScriptScreens* ScriptScreens::current() { return engine::InstalledService<ScriptScreens>::get(); }

void ScriptScreens::install(ScriptScreens* screens) { engine::InstalledService<ScriptScreens>::set(screens); }

}  // namespace tq
