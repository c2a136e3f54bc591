#pragma once
// An instant action that carries script text: when a sequence or a timeline reaches it, it
// hands the text to the one executor of all script calls. Before an executor is installed a
// script call runs nothing.
#include <string>

#include "framework/CCScriptActionExcutor.h"
#include "platform/engine/Action.h"

class CCScriptCall : public engine::ActionInstant {
public:
    // Autoreleased; with an empty script or a copy of the given one.
    static CCScriptCall* create();
    static CCScriptCall* create(const std::string& script);

    // The executor of every script call (not owned); null stops script calls from running.
    static void SetCCScriptActionExcutor(CCScriptActionExcutor* executor);

    // Hands the script to the executor; the time is not used.
    void update(float time) override;
    virtual const std::string& getscript() const { return m_script; }
    virtual void setscript(const std::string& script) { m_script = script; }
    // A script call has neither a reverse nor a copy, so clone() answers null as well.
    engine::ActionInstant* reverse() const override { return nullptr; }
    engine::ActionInstant* copyWithZone(engine::Zone*) const override { return nullptr; }
    const char* typeName() const override { return "CCScriptCall"; }

private:
    CCScriptCall() = default;

    static CCScriptActionExcutor* s_excutor;

    std::string m_script;
};
