#pragma once
// A fresh engine, resource root and store per test with the game's script initialiser
// installed on the script engine's pool, as the start-up scene installs it; runners that read
// one result global of a chunk, and a single prepared state for the argument-error texts.
#include <string>

#include "framework/ScriptEngine.h"
#include "framework/Variant.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "platform/luabind/State.h"
#include "tests/support/ResourceTest.h"
#include "tests/support/ScriptRunners.h"

namespace luatest {

class LuaApiTest : public testsupport::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        store = tq::GlobalData::sharedGlobalData();
        QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    }

    // Runs the chunk on the pool and answers its global "r".
    static std::string runText(const std::string& code) { return testsupport::runScriptText(code); }
    static float runNumber(const std::string& code) { return testsupport::runScriptNumber(code); }
    static bool runBool(const std::string& code) { return testsupport::runScriptBool(code); }

    tq::GlobalData* store = nullptr;
};

}  // namespace luatest
