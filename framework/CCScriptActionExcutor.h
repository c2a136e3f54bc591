#pragma once
// What a script-call action hands its script text to when it runs.

class CCScriptActionExcutor {
public:
    virtual void Excute(const char* code) = 0;
    virtual ~CCScriptActionExcutor() = default;
};
