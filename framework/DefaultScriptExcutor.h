#pragma once
// The framework's script executor: runs chunks on its own library-free state, with "LLOG" as
// its only native, and keeps a table of named scripts.
#include <boost/shared_ptr.hpp>
#include <map>
#include <string>

#include "framework/ScriptExcuteDelegate.h"

namespace QuorvelLib {

class DefaultScriptExcutor : public ScriptExcuteDelegate {
public:
    // The shared default, created on first use with init() run; it lives for the process.
    static DefaultScriptExcutor* sharedScriptExcutor();
    // A new executor with init() run, owned by the returned pointer.
    static boost::shared_ptr<DefaultScriptExcutor> newScriptExcutor();
    // True for the shared default (which nobody may destroy); false for null.
    static bool isSharedScriptExcutor(const ScriptExcuteDelegate* executor);

    DefaultScriptExcutor();
    ~DefaultScriptExcutor() override;

    // Compiles and calls the code in protected mode; a failure is logged.
    luabind::State& excute(const char* code) override;
    luabind::State& getState() override { return *m_state; }
    // The text stored under the name; an unknown name gives "" and leaves an empty entry.
    std::string loadScript(const char* name) override;

    // True exactly while excute runs a chunk.
    virtual bool getInExcuting() const { return m_inExcuting; }
    virtual void setInExcuting(bool inExcuting) { m_inExcuting = inExcuting; }
    virtual std::map<std::string, std::string>& getScripts() { return m_scripts; }
    // Registers "LLOG" into the state.
    virtual void init();

private:
    bool m_inExcuting = false;
    std::map<std::string, std::string> m_scripts;
};

}  // namespace QuorvelLib
