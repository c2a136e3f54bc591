// Restricted states for script text from outside: what they can reach, and the instruction
// limit that stops a run which does not end.
#include <gtest/gtest.h>

#include <string>

#include "platform/luabind/State.h"

namespace {

using luabind::Libraries;
using luabind::State;

TEST(LuabindSandbox, OnlyBaseStringTableAndMathAreReachable) {
    State state(Libraries::Restricted);
    const char* absent[] = {"io", "os", "package", "debug", "require", "module", "dofile", "loadfile"};
    for (const char* name : absent) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(state.run(std::string("found = (") + name + " ~= nil)")) << state.lastError();
        EXPECT_FALSE(state.getBool("found"));
    }
    ASSERT_TRUE(
        state.run("r = string.format('%d', math.floor(2.5)) .. table.concat({'a', 'b'}) "
                  ".. tostring(pcall(type, 1)) .. select('#', 1, 2)"))
        << state.lastError();
    EXPECT_EQ("2abtrue2", state.getString("r"));
    EXPECT_FALSE(state.run("os.execute('true')"));
    EXPECT_FALSE(state.run("io.open('/etc/passwd')"));
}

TEST(LuabindSandbox, SourceTextLoadsButBytecodeIsRefused) {
    State state(Libraries::Restricted);
    ASSERT_TRUE(state.run(
        "local f = loadstring('return 1 + 1') text = f()\n"
        "local parts = {'return ', '3'} local i = 0\n"
        "fragments = load(function() i = i + 1 return parts[i] end)()\n"
        "local code = string.dump(function() return 9 end)\n"
        "viaString, whyString = loadstring(code)\n"
        "local sent = false\n"
        "viaReader, whyReader = load(function() if sent then return nil end sent = true return code end)"))
        << state.lastError();
    EXPECT_EQ(2, state.getInt("text"));
    EXPECT_EQ(3, state.getInt("fragments"));
    EXPECT_EQ(LUA_TNIL, state.typeOf("viaString"));
    EXPECT_EQ(LUA_TNIL, state.typeOf("viaReader"));
    EXPECT_NE(std::string::npos, state.getString("whyString").find("binary chunks are not accepted"));
    EXPECT_NE(std::string::npos, state.getString("whyReader").find("binary chunks are not accepted"));
}

TEST(LuabindSandbox, EndlessRunsAreStoppedAndTheStateStaysUsable) {
    const char* endless[] = {
        "while true do end",
        "local function f() return f() end f()",  // a tail call loops without growing the stack
        "while true do pcall(function() while true do end end) end",
        "local co = coroutine.wrap(function() while true do end end) co()",
        "while true do pcall(coroutine.wrap(function() while true do end end)) end",
    };
    for (const char* code : endless) {
        SCOPED_TRACE(code);
        State state(Libraries::Restricted);
        state.setInstructionLimit(20000);
        ASSERT_TRUE(state.setNumber("kept", 4));
        EXPECT_FALSE(state.run(code));
        EXPECT_NE(std::string::npos, state.lastError().find("instruction limit reached"))
            << state.lastError();
        EXPECT_TRUE(state.run("after = kept + 1")) << state.lastError();
        EXPECT_EQ(5, state.getInt("after"));
    }
}

TEST(LuabindSandbox, TheLimitAppliesToEachRunOnItsOwn) {
    State state(Libraries::Restricted);
    state.setInstructionLimit(20000);
    for (int run = 0; run < 10; ++run) {
        ASSERT_TRUE(state.run("local n = 0 for i = 1, 5000 do n = n + i end total = n")) << state.lastError();
    }
    EXPECT_EQ(12502500, state.getInt("total"));
    state.setInstructionLimit(0);
    EXPECT_TRUE(state.run("for i = 1, 100000 do end"));
}

}  // namespace
