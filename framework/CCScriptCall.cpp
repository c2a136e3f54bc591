#include "framework/CCScriptCall.h"

#include "platform/engine/Runtime.h"

CCScriptActionExcutor* CCScriptCall::s_excutor = nullptr;

CCScriptCall* CCScriptCall::create() {
    return engine::finishCreate(new CCScriptCall(), true);
}

CCScriptCall* CCScriptCall::create(const std::string& script) {
    CCScriptCall* call = create();
    call->m_script = script;
    return call;
}

void CCScriptCall::SetCCScriptActionExcutor(CCScriptActionExcutor* executor) {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::Runtime::onReset([] { s_excutor = nullptr; });
    }
    s_excutor = executor;
}

void CCScriptCall::update(float) {
    if (s_excutor != nullptr) s_excutor->Excute(m_script.c_str());
}
