#pragma once
// A stand-alone script executor with one Lua state of its own, opened without any standard
// library, and typed setters for its input globals. The process has one current executor,
// reached through getScriptExcutor (the shared default unless another was installed).
#include <memory>
#include <string>
#include <vector>

#include "platform/luabind/State.h"

namespace QuorvelLib {

class ScriptExcuteDelegate {
public:
    // The current executor; installs the shared default when none is set.
    static ScriptExcuteDelegate* getScriptExcutor();
    // Makes the executor current and takes ownership of it (it must come from new and be held
    // by nothing else). The one it replaces is destroyed, except the shared default, which
    // stays alive for everyone who reaches it through sharedScriptExcutor().
    static void setScriptExcutor(ScriptExcuteDelegate* executor);

    // Kept for callers; no executor operation reads it.
    virtual std::vector<std::string>& getBasePaths() { return m_basePaths; }
    virtual ~ScriptExcuteDelegate();
    // Runs the code as one chunk and returns the state, whose globals hold the answers.
    virtual luabind::State& excute(const char* code) = 0;
    virtual luabind::State& getState() = 0;
    virtual std::string loadScript(const char* name);

    // Input globals of the executor's state.
    void setParam(const char* name, int value);
    void setParam(const char* name, float value);
    void setParam(const char* name, bool value);
    void setParam(const char* name, const char* value);  // null stores ""

protected:
    ScriptExcuteDelegate();

    std::vector<std::string> m_basePaths;
    std::unique_ptr<luabind::State> m_state;

private:
    static ScriptExcuteDelegate* s_scriptExcuteDelegate;
};

}  // namespace QuorvelLib
