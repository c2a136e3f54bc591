/*
 * Keeps the one pointer to the running match scene, and hooks its clearing into the runtime reset
 * the first time either accessor is used.
 */
#include "game/MatchCommandTarget.h"

#include "platform/engine/Runtime.h"

namespace tq {

MatchCommandTarget* MatchCommandTarget::s_currentAmazingBattle = nullptr;

namespace {

void ensureResetHook() {
    static const bool registered = [] {
        engine::Runtime::onReset([] { MatchCommandTarget::s_currentAmazingBattle = nullptr; });
        return true;
    }();
    (void)registered;
}

}  // namespace

MatchCommandTarget::~MatchCommandTarget() {
    // A scene that has already been replaced leaves its successor's registration alone when it is
    // destroyed.
    if (s_currentAmazingBattle == this) s_currentAmazingBattle = nullptr;
}

MatchCommandTarget* MatchCommandTarget::current() {
    ensureResetHook();
    return s_currentAmazingBattle;
}

void MatchCommandTarget::setCurrent(MatchCommandTarget* scene) {
    ensureResetHook();
    s_currentAmazingBattle = scene;
}

}  // namespace tq
