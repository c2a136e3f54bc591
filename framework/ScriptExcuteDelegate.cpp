/*
 * Holds the current executor in one static pointer, filled on demand with the shared default, and
 * forwards typed inputs to the Lua state the executor owns. A runtime reset installs null through
 * the ordinary setter, so the replaced executor is disposed of in the usual way and the next
 * getScriptExcutor picks the default again.
 */
#include "framework/ScriptExcuteDelegate.h"

#include "framework/DefaultScriptExcutor.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

ScriptExcuteDelegate* ScriptExcuteDelegate::s_scriptExcuteDelegate = nullptr;

namespace {

void registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Runtime::onReset([] { ScriptExcuteDelegate::setScriptExcutor(nullptr); });
}

}  // namespace

ScriptExcuteDelegate* ScriptExcuteDelegate::getScriptExcutor() {
    if (s_scriptExcuteDelegate == nullptr) setScriptExcutor(DefaultScriptExcutor::sharedScriptExcutor());
    return s_scriptExcuteDelegate;
}

void ScriptExcuteDelegate::setScriptExcutor(ScriptExcuteDelegate* executor) {
    registerReset();
    // Installing the current executor again must end here: the delete below would otherwise
    // destroy the object the static pointer still refers to.
    if (executor == s_scriptExcuteDelegate) return;
    ScriptExcuteDelegate* replaced = s_scriptExcuteDelegate;
    // The pointer moves on before the delete, so it does not refer to an object whose destructor
    // is running.
    s_scriptExcuteDelegate = executor;
    if (!DefaultScriptExcutor::isSharedScriptExcutor(replaced)) delete replaced;
}

ScriptExcuteDelegate::ScriptExcuteDelegate() : m_state(new luabind::State(luabind::Libraries::None)) {}

ScriptExcuteDelegate::~ScriptExcuteDelegate() = default;

std::string ScriptExcuteDelegate::loadScript(const char*) {
    return std::string();
}

void ScriptExcuteDelegate::setParam(const char* name, int value) {
    m_state->setNumber(name, value);
}

void ScriptExcuteDelegate::setParam(const char* name, float value) {
    m_state->setNumber(name, value);
}

void ScriptExcuteDelegate::setParam(const char* name, bool value) {
    m_state->setBool(name, value);
}

void ScriptExcuteDelegate::setParam(const char* name, const char* value) {
    m_state->setString(name, value);
}

}  // namespace QuorvelLib
