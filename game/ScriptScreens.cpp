#include "game/ScriptScreens.h"

#include "platform/engine/Runtime.h"

namespace tq {
namespace {

ScriptScreens* s_installed = nullptr;

void ensureResetHook() {
    static const bool registered = [] {
        engine::Runtime::onReset([] { s_installed = nullptr; });
        return true;
    }();
    (void)registered;
}

}  // namespace

ScriptScreens* ScriptScreens::current() {
    ensureResetHook();
    return s_installed;
}

void ScriptScreens::install(ScriptScreens* screens) {
    ensureResetHook();
    s_installed = screens;
}

}  // namespace tq
