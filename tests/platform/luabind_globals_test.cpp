// Globals set from C++ and read back after Lua ran, and protected runs that report failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/luabind/State.h"

namespace {

using luabind::Libraries;
using luabind::State;

TEST(LuabindGlobals, ValuesSetFromCppReachLuaWithTheirTypes) {
    State state;
    ASSERT_TRUE(state.isOpen());
    ASSERT_TRUE(state.setNumber("i", 7));
    ASSERT_TRUE(state.setNumber("f", 0.1f));
    ASSERT_TRUE(state.setBool("b", true));
    ASSERT_TRUE(state.setString("s", "text"));
    // The length is given because a std::string built from the bare literal would end at the zero
    // byte. The script's #z then counts 3.
    ASSERT_TRUE(state.setString("z", std::string("a\0b", 3)));
    // A null pointer arrives as an empty string, not as nil: kinds ends in "string" for it and the
    // read below gives "".
    ASSERT_TRUE(state.setString("n", nullptr));
    ASSERT_TRUE(
        state.run("kinds = type(i) .. type(f) .. type(b) .. type(s) .. type(n)\n"
                  "sum = i + 1\n widened = (f == 0.1)\n zlen = #z\n"))
        << state.lastError();
    // Five type names run together without separators, in the order i, f, b, s, n.
    EXPECT_EQ("numbernumberbooleanstringstring", state.getString("kinds"));
    EXPECT_EQ(8, state.getInt("sum"));
    EXPECT_FALSE(state.getBool("widened"));  // 0.1f widened is not the double 0.1
    EXPECT_EQ(static_cast<double>(0.1f), state.getNumber("f"));
    EXPECT_EQ(3, state.getInt("zlen"));
    EXPECT_EQ(std::string("a\0b", 3), state.getString("z"));
    EXPECT_EQ("", state.getString("n"));
}

TEST(LuabindGlobals, ReadsConvertByTheWantedType) {
    State state;
    ASSERT_TRUE(
        state.run("pos = 2.9 neg = -2.9 big = 1e300 nan = 0/0 numtext = '12' "
                  "f = false t = true zero = 0 empty = '' tab = {}"))
        << state.lastError();
    struct Case {
        const char* name;
        int asInt;
        bool asBool;
        const char* asString;
    };
    // Reads do not convert between types beyond this table: a number read as a string gives "",
    // and true read as an int gives 0. Out-of-range numbers saturate, so 1e300 becomes the largest
    // int, and NaN becomes 0.
    const Case cases[] = {
        {"pos", 2, true, ""},
        {"neg", -2, true, ""},
        {"big", std::numeric_limits<int>::max(), true, ""},
        {"nan", 0, true, ""},
        {"numtext", 0, true, "12"},  // a numeric string is not a number
        {"f", 0, false, ""},
        {"t", 0, true, ""},
        {"zero", 0, true, ""},  // Lua truth: 0 and "" are true
        {"empty", 0, true, ""},
        {"tab", 0, true, ""},
        {"missing", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.asInt, state.getInt(c.name));
        EXPECT_EQ(c.asBool, state.getBool(c.name));
        EXPECT_EQ(c.asString, state.getString(c.name));
    }
    EXPECT_FLOAT_EQ(2.9f, state.getFloat("pos"));
    // 1e300 is beyond the range of float and turns into infinity here, while getInt clamps the
    // same global.
    EXPECT_TRUE(std::isinf(state.getFloat("big")));
    // The typed getters return the same 0, false or "" for a missing global as for some present
    // ones, so typeOf is the way to tell them apart.
    EXPECT_EQ(LUA_TNIL, state.typeOf("missing"));
    EXPECT_EQ(LUA_TTABLE, state.typeOf("tab"));
    ASSERT_TRUE(state.setNil("pos"));
    EXPECT_EQ(LUA_TNIL, state.typeOf("pos"));
}

TEST(LuabindGlobals, GlobalsStayInTheStateBetweenRuns) {
    State state;
    ASSERT_TRUE(state.run("counter = 1"));
    // Each run is a separate chunk, and a local would end with it; counter is a global, so the
    // second chunk finds 1 and stores 2.
    ASSERT_TRUE(state.run("counter = counter + 1"));
    EXPECT_EQ(2, state.getInt("counter"));
}

// A script of an unrestricted state may put a metatable on the globals table; the game's own
// reads and writes must neither run it nor fail because of it. (A restricted state refuses the
// metatable: see the sandbox tests.)
TEST(LuabindGlobals, AccessFromCppIgnoresAMetatableOnTheGlobals) {
    State state(Libraries::All);
    // The value is assigned before the metatable is set, and must be, since __newindex would raise
    // on a new global afterwards.
    ASSERT_TRUE(
        state.run("value = 5 setmetatable(_G, {__newindex = function() error('no writes') end,"
                  " __index = function() error('no reads') end})"))
        << state.lastError();
    // The key is not in the table yet, so an ordinary Lua assignment would call __newindex and
    // raise. Success shows that the write bypasses it.
    EXPECT_TRUE(state.setNumber("fresh", 3));
    EXPECT_EQ(3, state.getInt("fresh"));
    EXPECT_EQ(5, state.getInt("value"));
    // An ordinary read of a missing key would call __index and raise; this one yields the default.
    EXPECT_EQ(0, state.getInt("absent"));
}

TEST(LuabindGlobals, FailedRunsReportTheirMessageAndLeaveTheStateUsable) {
    State state;
    struct Case {
        const char* code;
        const char* message;
    };
    // The cases cover a syntax error, a raised string, a fault while running, an error value that
    // is a table, and a chunk that begins with Lua's binary signature.
    const Case cases[] = {
        {"x = = 1", "unexpected symbol near '='"},         {"error('boom')", "boom"},
        {"local t = nil; t.x = 1", "attempt to index"},    {"error({})", "(error object is not a string)"},
        {"\033Lua\x51", "binary chunks are not accepted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(state.run(c.code));
        // A substring search, because Lua may put the chunk name and line number before the
        // message.
        EXPECT_NE(std::string::npos, state.lastError().find(c.message)) << state.lastError();
    }
    EXPECT_TRUE(state.run("ok = 1"));
    // A successful run clears the message left by the failed ones.
    EXPECT_EQ("", state.lastError());
    EXPECT_EQ(1, state.getInt("ok"));
}

TEST(LuabindGlobals, LibrariesDependOnHowTheStateWasOpened) {
    State all(Libraries::All);
    State none(Libraries::None);
    ASSERT_TRUE(all.run("have = (string ~= nil and math ~= nil and io ~= nil and os ~= nil)"));
    EXPECT_TRUE(all.getBool("have"));
    // Comparing with nil needs no library, so this chunk runs even in a state where print and type
    // do not exist.
    ASSERT_TRUE(none.run("have = (string ~= nil or math ~= nil or print ~= nil or type ~= nil)"));
    EXPECT_FALSE(none.getBool("have"));
    // Here math is nil, so indexing it fails the run.
    EXPECT_FALSE(none.run("x = math.floor(1.5)"));
}

}  // namespace
