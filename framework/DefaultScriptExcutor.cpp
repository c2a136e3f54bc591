#include "framework/DefaultScriptExcutor.h"

#include "framework/ScriptEngineInitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/luabind/NativeFunction.h"

namespace QuorvelLib {

namespace {

DefaultScriptExcutor* s_shared = nullptr;

}  // namespace

DefaultScriptExcutor* DefaultScriptExcutor::sharedScriptExcutor() {
    if (s_shared == nullptr) {
        s_shared = new DefaultScriptExcutor();
        s_shared->init();
        // Tests start from a fresh state; the object itself stays, as callers keep pointers.
        engine::Runtime::onReset([] {
            s_shared->m_state.reset(new luabind::State(luabind::Libraries::None));
            s_shared->m_basePaths.clear();
            s_shared->m_scripts.clear();
            s_shared->m_inExcuting = false;
            s_shared->init();
        });
    }
    return s_shared;
}

boost::shared_ptr<DefaultScriptExcutor> DefaultScriptExcutor::newScriptExcutor() {
    boost::shared_ptr<DefaultScriptExcutor> executor(new DefaultScriptExcutor());
    executor->init();
    return executor;
}

bool DefaultScriptExcutor::isSharedScriptExcutor(const ScriptExcuteDelegate* executor) {
    return executor != nullptr && executor == s_shared;
}

DefaultScriptExcutor::DefaultScriptExcutor() = default;

DefaultScriptExcutor::~DefaultScriptExcutor() = default;

luabind::State& DefaultScriptExcutor::excute(const char* code) {
    // Restored rather than cleared: a native may run a chunk while another one runs.
    const bool outer = m_inExcuting;
    m_inExcuting = true;
    if (!m_state->run(code != nullptr ? code : ""))
        engine::log("script error: %s", m_state->lastError().c_str());
    m_inExcuting = outer;
    return *m_state;
}

std::string DefaultScriptExcutor::loadScript(const char* name) {
    if (name == nullptr) return std::string();
    return m_scripts[name];
}

void DefaultScriptExcutor::init() {
    luabind::registerFunction(*m_state, "LLOG", &LLOG);
}

}  // namespace QuorvelLib
