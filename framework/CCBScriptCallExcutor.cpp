#include "framework/CCBScriptCallExcutor.h"

#include "framework/ScriptEngine.h"

namespace QuorvelLib {

CCBScriptCallExcutor* CCBScriptCallExcutor::sharedCCBScriptCallExcutor() {
    static CCBScriptCallExcutor* shared = new CCBScriptCallExcutor();
    return shared;
}

CCBScriptCallExcutor::~CCBScriptCallExcutor() = default;

void CCBScriptCallExcutor::Excute(const char* code) {
    ScriptEngine::sharedScriptEngine()->excute(code != nullptr ? code : "", nullptr, nullptr);
}

}  // namespace QuorvelLib
