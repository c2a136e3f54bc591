#pragma once
// The framework's executor of script-call actions: runs their text on the shared script
// engine, so timeline scripts see the same globals as the game's formulas.
#include "framework/CCScriptActionExcutor.h"

namespace QuorvelLib {

class CCBScriptCallExcutor : public CCScriptActionExcutor {
public:
    // Created on first use and never freed.
    static CCBScriptCallExcutor* sharedCCBScriptCallExcutor();

    // Runs the text with no parameters and no results; null runs an empty chunk.
    void Excute(const char* code) override;
    ~CCBScriptCallExcutor() override;

private:
    CCBScriptCallExcutor() = default;
};

}  // namespace QuorvelLib
