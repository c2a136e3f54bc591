// Restricted states for script text from outside: what they can reach, the instruction, memory
// and time limits that stop a run, the protected library, and the compiled-chunk cache.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/luabind/NativeFunction.h"
#include "platform/luabind/State.h"

namespace {

using luabind::Libraries;
using luabind::State;
using namespace std::chrono_literals;

// Stands in for a host function: the tests below register it under its own name, and twice(2) == 4
// or twice(21) == 42 shows that the native itself still answers.
int twice(int value) {
    return value * 2;
}

TEST(LuabindSandbox, OnlyBaseStringTableAndMathAreReachable) {
    State state(Libraries::Restricted);
    const char* absent[] = {"io", "os", "package", "debug", "require", "module", "dofile", "loadfile"};
    for (const char* name : absent) {
        SCOPED_TRACE(name);
        // A missing global reads as nil instead of raising an error, so the run has to succeed and
        // only the comparison tells whether the name is there.
        ASSERT_TRUE(state.run(std::string("found = (") + name + " ~= nil)")) << state.lastError();
        EXPECT_FALSE(state.getBool("found"));
    }
    // The parts of the expected "2abtrue2": floor(2.5) printed as 2, the joined 'ab', the first
    // result of pcall(type, 1), which is true (tostring ignores the second), and the count 2 from
    // select('#').
    ASSERT_TRUE(
        state.run("r = string.format('%d', math.floor(2.5)) .. table.concat({'a', 'b'}) "
                  ".. tostring(pcall(type, 1)) .. select('#', 1, 2)"))
        << state.lastError();
    EXPECT_EQ("2abtrue2", state.getString("r"));
    // os is nil here, so indexing it raises the error before anything could be called.
    EXPECT_FALSE(state.run("os.execute('true')"));
    EXPECT_FALSE(state.run("io.open('/etc/passwd')"));
}

// string.format takes integers through 64 bits on every platform: with the C library's `long`
// of a 32-bit device, 3000000000 would print as 2147483647.
TEST(LuabindSandbox, StringFormatIsTheLibrarysWithIntegersPastThirtyTwoBits) {
    const struct {
        // Lua source that is pasted between the parentheses of string.format(...), so an escape
        // passes through two readers: C++ first, then Lua. In the %q case Lua receives a quote, a
        // newline and a carriage return, and the text expected back has a backslash before the
        // real newline but the two characters \r for the return.
        const char* arguments;
        std::string text;
    } cases[] = {
        {"'%d', 3000000000", "3000000000"},
        {"'%d|%i', -3000000000, 2^40", "-3000000000|1099511627776"},
        {"'%d %d', 2.9, -2.9", "2 -2"},
        {"'%d', 1e300", "9223372036854775807"},
        {"'%5d|%-5d|%05d|%+d', 42, 42, 42, 42", "   42|42   |00042|+42"},
        {"'%x %X %o %u', 2^32 + 255, 255, 8, 4294967295", "1000000ff FF 10 4294967295"},
        {"'%c%c', 72, 105", "Hi"},
        {"'%5.1f|%g|%e', 3.14159, 0.5, 1000", "  3.1|0.5|1.000000e+03"},
        {"'%q', 'a\"b\\n\\r'", "\"a\\\"b\\\n\\r\""},
        {"'%s %.2s %5s', 'abc', 'xyz', 'r'", "abc xy     r"},
        {"'%s', string.rep('w', 150)", std::string(150, 'w')},
        {"'100%% of %s', 3", "100% of 3"},
    };
    // Both library sets have to give the same texts. The edge cases: -2.9 is cut toward zero to
    // -2, 1e300 stops at the largest 64-bit integer, and 2^32 + 255 keeps its high digit as
    // 1000000ff.
    for (Libraries libraries : {Libraries::Restricted, Libraries::All}) {
        State state(libraries);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.arguments);
            ASSERT_TRUE(state.run(std::string("r = string.format(") + c.arguments + ")")) << state.lastError();
            EXPECT_EQ(c.text, state.getString("r"));
        }
        // Argument numbers in these messages count the format string as the first, so the second
        // %d of '%d %d' with a single value complains about argument #3.
        const struct {
            const char* arguments;
            const char* error;
        } refused[] = {
            {"'%y', 1", "invalid option '%y' to 'format'"},
            {"'%d %d', 1", "bad argument #3 to 'format' (no value)"},
            {"'%123d', 1", "invalid format (width or precision too long)"},
            {"'%------d', 1", "invalid format (repeated flags)"},
            {"'%d', 'x'", "bad argument #2 to 'format' (number expected, got string)"},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.arguments);
            EXPECT_FALSE(state.run(std::string("r = string.format(") + c.arguments + ")"));
            // Looks for the message inside the error, because Lua may put the chunk's name and
            // line in front of it.
            EXPECT_NE(state.lastError().find(c.error), std::string::npos) << state.lastError();
        }
    }
}

TEST(LuabindSandbox, SourceTextLoadsButBytecodeIsRefused) {
    State state(Libraries::Restricted);
    // load calls its reader until it returns nil: parts[3] ends the pieces 'return ' and '3', and
    // the sent flag ends the second reader after it handed over the bytecode once. A refused chunk
    // makes loadstring and load return nil and a message rather than raise, so this run as a whole
    // succeeds.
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
    // A nil result leaves the global unset, which typeOf reports as LUA_TNIL; the reason is in the
    // second result, checked below.
    EXPECT_EQ(LUA_TNIL, state.typeOf("viaString"));
    EXPECT_EQ(LUA_TNIL, state.typeOf("viaReader"));
    EXPECT_NE(std::string::npos, state.getString("whyString").find("binary chunks are not accepted"));
    EXPECT_NE(std::string::npos, state.getString("whyReader").find("binary chunks are not accepted"));
}

TEST(LuabindSandbox, EndlessRunsAreStoppedAndTheStateStaysUsable) {
    // The loops with pcall catch the error of the limit and carry on, so stopping them needs an
    // error that keeps coming until the run is left. The coroutine cases loop on a Lua thread of
    // their own, where the instructions have to count as well.
    const char* endless[] = {
        "while true do end",
        "local function f() return f() end f()",  // a tail call loops without growing the stack
        "while true do pcall(function() while true do end end) end",
        "local co = coroutine.wrap(function() while true do end end) co()",
        "while true do pcall(coroutine.wrap(function() while true do end end)) end",
    };
    for (const char* code : endless) {
        SCOPED_TRACE(code);
        // Each chunk gets a new state, so the recovery checked below is recovery from this one
        // stop alone.
        State state(Libraries::Restricted);
        state.setInstructionLimit(20000);
        ASSERT_TRUE(state.setNumber("kept", 4));
        EXPECT_FALSE(state.run(code));
        EXPECT_NE(std::string::npos, state.lastError().find("instruction limit reached"))
            << state.lastError();
        // Shows two things at once: the global set before the stopped run is still 4, and the new
        // run starts with a fresh instruction count.
        EXPECT_TRUE(state.run("after = kept + 1")) << state.lastError();
        EXPECT_EQ(5, state.getInt("after"));
    }
}

TEST(LuabindSandbox, TheLimitAppliesToEachRunOnItsOwn) {
    State state(Libraries::Restricted);
    state.setInstructionLimit(20000);
    // One pass takes about 10000 instructions, an addition and a loop step for each of 5000
    // rounds, which is under the limit of 20000. Ten passes together are far over it, so a count
    // carried from run to run would fail here by the third pass.
    for (int run = 0; run < 10; ++run) {
        ASSERT_TRUE(state.run("local n = 0 for i = 1, 5000 do n = n + i end total = n")) << state.lastError();
    }
    // The sum 1 to 5000 is 5000 * 5001 / 2 = 12502500, so the last pass went through to its end.
    EXPECT_EQ(12502500, state.getInt("total"));
    // Zero switches the limit off: 100000 rounds would not fit into the 20000 instructions allowed
    // before.
    state.setInstructionLimit(0);
    EXPECT_TRUE(state.run("for i = 1, 100000 do end"));
}

// Every chunk below tries to change what later chunks find; the probe afterwards must see the
// library and the native as the state was opened.
TEST(LuabindSandbox, AChunkCannotReplaceTheLibraryOrTheNativesForLaterChunks) {
    // The attempts come by assignment, by rawset, which skips metatables and so needs a guard of
    // its own, and by metatable or environment. getmetatable answers false for strings and for _G,
    // hence the errors about indexing a boolean; newproxy is absent, so calling it fails as a call
    // of nil.
    const struct {
        const char* code;
        const char* error;
    } attempts[] = {
        {"math.floor = function() return 99 end", "library field 'floor' is protected"},
        {"math = {floor = function() return 99 end}", "'math' is protected"},
        {"string.format = nil", "library field 'format' is protected"},
        {"_G.print = nil", "'print' is protected"},
        {"pairs = function() end", "'pairs' is protected"},
        {"twice = function(x) return 0 end", "'twice' is protected"},
        {"rawset(_G, 'math', {})", "'math' is protected"},
        {"rawset(_G, 'twice', nil)", "'twice' is protected"},
        {"rawset(math, 'floor', print)", "library field 'floor' is protected"},
        {"rawset(string, 'upper', string.lower)", "library field 'upper' is protected"},
        {"setmetatable(math, nil)", "cannot change a protected metatable"},
        {"setmetatable(_G, nil)", "cannot change a protected metatable"},
        {"getmetatable('').__index.upper = string.lower", "attempt to index a boolean value"},
        {"getmetatable(_G).__index = {}", "attempt to index a boolean value"},
        {"setfenv(0, {math = {floor = function() return 99 end}})", "globals of the thread are protected"},
        {"newproxy(true)", "attempt to call global 'newproxy'"},
    };
    // rawget(_G, 'math') must be nil although math.floor works: the library is found through the
    // metatable of _G and not in the table itself. A raw entry of that name would be found first
    // and hide it. ('ab'):upper() checks the methods of strings, which take another way than the
    // global string.
    const char probe[] =
        "ok = math.floor(2.5) == 2 and string.format('%d', 3) == '3' and ('ab'):upper() == 'AB' "
        "and type(print) == 'function' and type(pairs) == 'function' and twice(2) == 4 "
        "and rawget(_G, 'math') == nil and getmetatable('') == false";
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.code);
        State state(Libraries::Restricted);
        // Has to come before the attempt, since the name is protected only as that of a registered
        // native.
        ASSERT_TRUE(luabind::registerFunction(state, "twice", &twice));
        EXPECT_FALSE(state.run(attempt.code));
        EXPECT_NE(std::string::npos, state.lastError().find(attempt.error)) << state.lastError();
        // Runs as a chunk of its own, as the question is what later chunks find.
        ASSERT_TRUE(state.run(probe)) << state.lastError();
        EXPECT_TRUE(state.getBool("ok"));
        // The library stays unchanged for a pcall that swallows the error as well.
        ASSERT_TRUE(state.run(std::string("pcall(function() ") + attempt.code + " end) " + probe))
            << state.lastError();
        EXPECT_TRUE(state.getBool("ok"));
    }
}

TEST(LuabindSandbox, PlainGlobalsPersistBesideTheProtectedLibrary) {
    State state(Libraries::Restricted);
    ASSERT_TRUE(luabind::registerFunction(state, "twice", &twice));
    // Names that neither the library nor a native uses stay free for assignment, through _G and
    // through rawset. A library function may also be kept under such a name, as floor is.
    ASSERT_TRUE(
        state.run("counter = 1  function helper(x) return twice(x) + 1 end  _G.viaTable = 2\n"
                  "rawset(_G, 'viaRawset', 3)  floor = math.floor"))
        << state.lastError();
    // Traced: counter becomes 2, helper(2) is twice(2) + 1 = 5, and 5 + 2 + 3 + floor(0.5) = 10.
    // The values come from the chunk before, so they show that globals outlive a run.
    ASSERT_TRUE(state.run("counter = counter + 1  r = helper(counter) + viaTable + viaRawset + floor(0.5)"))
        << state.lastError();
    EXPECT_EQ(2, state.getInt("counter"));
    EXPECT_EQ(10, state.getInt("r"));
    // Registering a native again replaces it in the library, also over a plain global of its name.
    ASSERT_TRUE(state.setNumber("twice", 1));
    // The number just set would be found before the native, and twice(21) would then try to call
    // 1. Registering has to take that plain global away.
    ASSERT_TRUE(luabind::registerFunction(state, "twice", &twice));
    ASSERT_TRUE(state.run("r = twice(21)")) << state.lastError();
    EXPECT_EQ(42, state.getInt("r"));
}

TEST(LuabindSandbox, ARunThatAllocatesPastTheMemoryLimitIsStoppedAndTheStateStaysUsable) {
    // Different ways to the limit: one huge request, a string that doubles, a table that grows,
    // many small strings, a loop that catches the error and tries again, and a source text of 6 *
    // 200000 = 1200000 bytes, which is over the limit of 1048576 before it is even compiled.
    const char* hungry[] = {
        "s = string.rep('x', 1e9)",
        "local s = 'x' while true do s = s .. s end",
        "local t = {} for i = 1, 1e8 do t[i] = i end",
        "local t = {} for i = 1, 1e4 do t[i] = string.rep(tostring(i), 1000) end",
        "while true do pcall(function() local s = 'x' while true do s = s .. s end end) end",
        "local f = loadstring(string.rep('x = 1 ', 2e5))",
    };
    for (const char* code : hungry) {
        SCOPED_TRACE(code);
        State state(Libraries::Restricted);
        // Without an instruction limit only the memory limit can end these runs, the endless ones
        // included.
        state.setInstructionLimit(0);
        state.setMemoryLimit(1024 * 1024);
        ASSERT_TRUE(state.setNumber("kept", 4));
        EXPECT_FALSE(state.run(code));
        // Compared as a whole: this message comes without a chunk name or line in front.
        EXPECT_EQ("memory limit reached", state.lastError());
        // What the run built is gone, so the next run has the memory again.
        EXPECT_LT(state.memoryInUse(), 256u * 1024);
        // 300000 bytes fit under the limit only because the stopped run's memory was given back;
        // the length plus the kept 4 makes 300004.
        EXPECT_TRUE(state.run("after = kept + #string.rep('y', 300000)")) << state.lastError();
        EXPECT_EQ(300004, state.getInt("after"));
    }
}

TEST(LuabindSandbox, ARestrictedStateHasTheDocumentedLimits) {
    State state(Libraries::Restricted);
    EXPECT_EQ(luabind::kDefaultInstructionLimit, state.instructionLimit());
    EXPECT_EQ(luabind::kDefaultMemoryLimit, state.memoryLimit());
    EXPECT_EQ(luabind::kDefaultTimeLimit, state.timeLimit());
    // Uses the default limit as it stands, to show that it is in force and not only reported.
    EXPECT_FALSE(state.run("s = string.rep('x', 1e9)"));
    EXPECT_EQ("memory limit reached", state.lastError());
    State trusted(Libraries::All);
    // Zero means no limit, so a state with all libraries starts without a bound on memory or time.
    EXPECT_EQ(0u, trusted.memoryLimit());
    EXPECT_EQ(0ms, trusted.timeLimit());
}

// Library calls that run long inside C: the time limit ends them where they allocate, and the
// repetition of an empty text costs nothing at all.
TEST(LuabindSandbox, TheTimeLimitHoldsAcrossLongLibraryCalls) {
    const struct {
        const char* code;
        // Chooses both the limit and the expected result: 50 ms for the runs that must be stopped,
        // 2000 ms for the one that must end by itself.
        bool finishes;
    } cases[] = {
        {"while true do end", false},
        {"local s = string.rep('a', 2^24) s = s:gsub('a', '%0%0')", false},
        {"for i = 1, 3000 do string.rep('', 1e7) end n = #string.rep('', 1e12)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        State state(Libraries::Restricted);
        // With the other two limits off, a stop can only come from the clock. The gsub case would
        // otherwise risk the memory limit, as it doubles a text of 2^24 characters.
        state.setInstructionLimit(0);
        state.setMemoryLimit(0);
        state.setTimeLimit(c.finishes ? 2000ms : 50ms);
        EXPECT_EQ(c.finishes, state.run(c.code)) << state.lastError();
        if (!c.finishes) EXPECT_EQ("time limit reached", state.lastError());
        // The time is counted anew for each run, so an expired limit does not carry over.
        EXPECT_TRUE(state.run("after = 1")) << state.lastError();
    }
    // A run given an earlier end than its own limit (the deadline of an outer run) stops there.
    State state(Libraries::Restricted);
    state.setInstructionLimit(0);
    // Switches the state's own time limit off, which leaves notAfter as the only thing that can
    // end the loop.
    state.setTimeLimit(0ms);
    const std::string endless = "while true do end";
    luabind::Run run;
    // Run keeps a pointer to the text, so the string has to live until the run is over.
    run.code = &endless;
    run.notAfter = luabind::Clock::now() + 20ms;
    EXPECT_FALSE(state.run(run));
    EXPECT_EQ("time limit reached", state.lastError());
}

TEST(LuabindSandbox, InputsTheChunkAndOutputsShareOneRun) {
    State state(Libraries::Restricted);
    const std::string code = "r = a * 2  s = name .. '!'  flag = not flag";
    // The fields are name, type, number, text and text length. A boolean travels in the number
    // field, with 1 for true, and a nil input needs neither value.
    const luabind::Input inputs[] = {
        {"a", LUA_TNUMBER, 21, nullptr, 0},
        {"name", LUA_TSTRING, 0, "abc", 3},
        {"flag", LUA_TBOOLEAN, 1, nullptr, 0},
        {"gone", LUA_TNIL, 0, nullptr, 0},
    };
    luabind::Output outputs[4];
    outputs[0].name = "r";
    outputs[1].name = "s";
    outputs[2].name = "flag";
    outputs[3].name = "gone";
    // Gives the global a value first, so that the nil output below shows that a nil input clears
    // it.
    ASSERT_TRUE(state.setNumber("gone", 5));
    luabind::Run run;
    run.code = &code;
    run.inputs = inputs;
    run.inputCount = 4;
    run.outputs = outputs;
    run.outputCount = 4;
    ASSERT_TRUE(state.run(run)) << state.lastError();
    EXPECT_EQ(LUA_TNUMBER, outputs[0].type);
    EXPECT_EQ(42, outputs[0].number);
    EXPECT_EQ("abc!", outputs[1].text);
    EXPECT_EQ(LUA_TBOOLEAN, outputs[2].type);
    // flag went in as true and the chunk negated it: the type stays boolean and the number is 0.
    EXPECT_EQ(0, outputs[2].number);
    EXPECT_EQ(LUA_TNIL, outputs[3].type);

    // A failed chunk still hands back what it assigned before it failed.
    const std::string failing = "r = 7 error('stop')";
    // Only the code changes; the same inputs and outputs serve again, so the 42 left in outputs[0]
    // must be overwritten by 7 even though the run fails.
    run.code = &failing;
    EXPECT_FALSE(state.run(run));
    EXPECT_EQ(7, outputs[0].number);
    EXPECT_NE(std::string::npos, state.lastError().find("stop"));
}

TEST(LuabindSandbox, CompiledChunksAreKeptByTheirTextAndStartFromTheGlobals) {
    State state(Libraries::Restricted);
    // The same buffer with other text is another chunk.
    std::string code = "r = 1";
    ASSERT_TRUE(state.run(code));
    // Index 4 is the digit of "r = 1". Address and length stay the same, so a cache that went by
    // either would run the old chunk and leave r at 1.
    code[4] = '2';
    ASSERT_TRUE(state.run(code));
    EXPECT_EQ(2, state.getInt("r"));

    // A chunk that replaced its own environment finds the globals again on its next run.
    const std::string counting = "count = (count or 0) + 1  setfenv(1, {})";
    // setfenv(1, {}) gives the running chunk an empty table for its globals. If the kept chunk
    // started with that table the next time, the second count would land there and the global
    // would stay at 1.
    ASSERT_TRUE(state.run(counting)) << state.lastError();
    ASSERT_TRUE(state.run(counting)) << state.lastError();
    EXPECT_EQ(2, state.getInt("count"));

    // The kept chunks are bounded: thousands of different texts take no more than a few hundred.
    auto runDistinct = [&state](int from, int to) {
        for (int i = from; i < to; ++i) {
            // Each number makes a text of its own and so a new chunk. A failed ASSERT leaves only
            // this lambda, not the test around it.
            ASSERT_TRUE(state.run("r = " + std::to_string(i) + " + 0.5")) << state.lastError();
        }
        // Collects first, so that the memory measured afterwards is what is still held and not
        // garbage waiting to go.
        ASSERT_TRUE(state.run("collectgarbage()"));
    };
    // Twice the number of entries fills the cache, which makes the memory measured next that of a
    // full one.
    runDistinct(0, 2 * static_cast<int>(luabind::kChunkCacheEntries));
    const size_t full = state.memoryInUse();
    runDistinct(10000, 10000 + 10 * static_cast<int>(luabind::kChunkCacheEntries));
    // Ten times the capacity in new texts may add at most a quarter; the slack allows for longer
    // numbers and uneven table sizes.
    EXPECT_LT(state.memoryInUse(), full + full / 4);
    // The last text adds 0.5 to the last number and getInt drops the fraction, so r shows that the
    // final chunk really ran and was not mistaken for a kept one.
    EXPECT_EQ(10000 + 10 * static_cast<int>(luabind::kChunkCacheEntries) - 1, state.getInt("r"));
}

}  // namespace

namespace {

// Every result of the four pattern functions in one text: values, or the error of a failed call.
const char kShowPatterns[] = R"(
local function show(ok, ...)
  local t = {tostring(ok)}
  for i = 1, select('#', ...) do t[#t + 1] = tostring((select(i, ...))) end
  return table.concat(t, ',')
end
local function matches(s, p)
  local t = {}
  for a, b in string.gmatch(s, p) do t[#t + 1] = tostring(a) .. '/' .. tostring(b) end
  return table.concat(t, ' ')
end
local repl = {x = 'X', hello = 'HI'}
result = table.concat({
  show(pcall(string.find, s, p)), show(pcall(string.find, s, p, 3)), show(pcall(string.find, s, p, -4)),
  show(pcall(string.find, s, p, 1, true)), show(pcall(string.find, s, p, 99)),
  show(pcall(string.match, s, p)), show(pcall(string.match, s, p, 2)), show(pcall(matches, s, p)),
  show(pcall(string.gsub, s, p, '<%0>')), show(pcall(string.gsub, s, p, '%1-', 2)),
  show(pcall(string.gsub, s, p, repl)), show(pcall(string.gsub, s, p, function(a) return a and #a end)),
}, ' | ')
)";

}  // namespace

// The sandbox's pattern functions answer exactly what the library's own answer.
TEST(LuabindSandbox, PatternFunctionsAnswerAsTheLibrarysOwn) {
    // Malformed patterns such as '[a' and '%' count too: show turns a failed call into false and
    // its message, and those must agree as well. For "(o)(r)" in "hello world" the first entry
    // reads true,8,9,o,r.
    const struct {
        const char* subject;
        const char* pattern;
    } cases[] = {
        {"hello world", "(o)(r)"},
        {"hello world", "%a+"},
        {"hello world", "^h(.)"},
        {"hello world", "l+$"},
        {"hello world", "o"},
        {"x(a(b)c)y", "%b()"},
        {"THE (quick) fox", "%f[%a]%a+"},
        {"hello", "()ll()"},
        {"1-2 -- 3", "[%d%-]+"},
        {" a\tb ", "[^%s]+"},
        {"aaab", "a-b"},
        {"abc  d", "(a*(.)%w(%s*))"},
        {"abab", "(ab)%1"},
        {"hello", "%1"},
        {"hello", "[a"},
        {"hello", "%"},
        {"hello", "(()"},
        {"hello", "%bx"},
        {"x = 1, hello = 2", "%w+"},
        {"", ".-"},
        {"a.b", "%."},
        {"caf\xc3\xa9", "[\x80-\xff]+"},
        {"aaa", "a?a?a?a?aaa"},
        {"key=val", "(%w+)=(%w+)"},
        {"hello", "%f[%w]"},
        {"end", "$"},
        {"a$b", "a$b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + " ~ " + c.pattern);
        // Slot 0 takes the restricted state's answers and slot 1 the full library's, in the order
        // of the loop below; slot 1 is the expected side.
        std::string results[2];
        int i = 0;
        for (Libraries libraries : {Libraries::Restricted, Libraries::All}) {
            State state(libraries);
            // Subject and pattern go in as globals and not as pasted source, so quotes, percent
            // signs and bytes above 0x7f need no Lua escapes.
            state.setString("s", std::string(c.subject));
            state.setString("p", std::string(c.pattern));
            ASSERT_TRUE(state.run(kShowPatterns)) << state.lastError();
            results[i++] = state.getString("result");
        }
        EXPECT_EQ(results[1], results[0]);
    }
}

// Backtracking patterns whose work grows fourfold with every two more characters: the run's
// time limit stops them inside the match, a call without a time limit ends at its step budget,
// and a pattern nested past the matcher's depth is refused; the state stays usable.
TEST(LuabindSandbox, PatternsThatBacktrackEndWithinTheRunsLimits) {
    // Each 'a-' may take any number of letters and the final 'b' never occurs, so the matcher has
    // to try every way of sharing out the 40 letters before it can say no.
    const std::string backtracking =
        "local n = 40 found = string.find(string.rep('a', n), string.rep('a-', n) .. 'b')";
    const struct {
        const char* label;
        std::string code;
        bool timeLimit;
        const char* error;
    } cases[] = {
        {"find under the time limit", backtracking, true, "time limit reached"},
        {"gsub under the time limit",
         "n = select(2, string.gsub(string.rep('a', 40), string.rep('a-', 40) .. 'b', ''))", true,
         "time limit reached"},
        {"gmatch under the time limit",
         "for m in string.gmatch(string.rep('a', 40), string.rep('a-', 40) .. 'b') do end", true,
         "time limit reached"},
        {"pcall does not keep it going",
         "for i = 1, 1000 do pcall(string.match, string.rep('a', 40), string.rep('a-', 40) .. 'b') end", true,
         "time limit reached"},
        {"no time limit: the step budget", backtracking, false, "pattern too complex"},
        {"nested past the depth", "found = string.find(string.rep('a', 300), string.rep('a?', 300))", true,
         "pattern too complex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        State state(Libraries::Restricted);
        // A match runs inside a single library call and executes no Lua instructions, so the
        // instruction limit could not stop it; switching it off leaves the time limit, the step
        // budget and the depth to decide.
        state.setInstructionLimit(0);
        // Far below the time the step budget takes even in an optimised build (20 million steps
        // cannot run in 10 ms), so the time limit is what ends these runs on any machine.
        state.setTimeLimit(c.timeLimit ? 10ms : 0ms);
        EXPECT_FALSE(state.run(c.code));
        EXPECT_NE(std::string::npos, state.lastError().find(c.error)) << state.lastError();
        // An ordinary search must work straight after the stop, which shows that neither the steps
        // nor the depth used up before are carried over.
        ASSERT_TRUE(state.run("after = string.find('abc', 'b')")) << state.lastError();
        EXPECT_EQ(2, state.getInt("after"));
    }
    // Below the depth a long pattern still matches.
    State state(Libraries::Restricted);
    // Each of the 150 'a?' takes one letter and '$' then holds at the end, so the match starts at
    // 1. The same pattern with 300 items is refused above.
    ASSERT_TRUE(state.run("found = string.find(string.rep('a', 150), string.rep('a?', 150) .. '$')"))
        << state.lastError();
    EXPECT_EQ(1, state.getInt("found"));
}
