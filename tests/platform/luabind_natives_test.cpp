// Native functions registered as Lua globals: argument checks, conversions, results,
// re-registration, exceptions and nested runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/luabind/NativeFunction.h"

namespace {

using luabind::Libraries;
using luabind::registerFunction;
using luabind::State;

// The log that the natives below write to and the tests read. Natives are registered as plain
// function pointers and can't carry a target of their own, so it is shared. It lives as long as
// the process, and tests must clear it before counting calls.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

std::string text(int v) {
    return std::to_string(v);
}
std::string text(bool v) {
    return v ? "true" : "false";
}
// The pointer must not be null, since std::string can't be built from a null pointer.
std::string text(const char* v) {
    return v;
}
std::string text(const std::string& v) {
    return v;
}
// %g drops trailing zeros, so an argument of 2 is recorded as "2" and 0.25 as "0.25". With its
// default six digits the result fits well inside the buffer.
std::string text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

template <typename R>
R answer() {
    // The return type alone selects the branch. The others are discarded at compile time, which
    // they must be, as no single R could return all of these values.
    if constexpr (std::is_same_v<R, bool>) {
        return true;
    } else if constexpr (std::is_same_v<R, int>) {
        return 42;
    } else if constexpr (std::is_same_v<R, float>) {
        return 2.5f;
    } else if constexpr (std::is_same_v<R, const char*>) {
        // A literal has static storage, so the pointer stays valid after the return.
        return "kept";
    } else {
        return std::string("copied");
    }
}

// One native per signature: records its arguments joined by '|' and answers a fixed value.
template <typename R, typename... A>
R native(A... args) {
    // The fold handles the arguments from left to right and puts '|' in front of an argument once
    // the line has content: 'p' and 3 give "p", then "p|3". With no arguments the line stays
    // empty. An empty first string would get no '|' after it.
    std::string line;
    ((line += (line.empty() ? "" : "|") + text(args)), ...);
    // The line is pushed even when empty, so a call without arguments still counts as one entry.
    calls().push_back(line);
    // A void native has nothing to answer, and answer<void>() must not be instantiated.
    if constexpr (!std::is_void_v<R>) return answer<R>();
}

// GoogleTest builds a new fixture for each test, so every test starts with a fresh state; the call
// log is static and has to be emptied by hand.
class LuabindNatives : public ::testing::Test {
protected:
    void SetUp() override {
        calls().clear();
        // The script-side helper turns a native's results into text such as "number:42". It counts
        // them with select('#', ...) because a function that returns nothing and one that returns
        // nil would both leave v as nil.
        ASSERT_TRUE(
            state.run("function describe(...)\n"
                      "  if select('#', ...) == 0 then return 'none' end\n"
                      "  local v = ... return type(v) .. ':' .. tostring(v)\n"
                      "end"));
    }
    State state{Libraries::Restricted};
};

using Registrar = bool (*)(State&, const char*);

// Every signature shape the game's script API uses, called with well-typed arguments.
TEST_F(LuabindNatives, EachSignatureReceivesItsArgumentsInOrderAndAnswers) {
    // One row per signature. The lambdas capture nothing, so each converts to the plain Registrar
    // pointer and instantiations of different types fit in one table. The arguments are Lua source
    // pasted between the call's parentheses, and received is what the native should log for them.
    struct Shape {
        Registrar registrar;
        const char* arguments;
        // A std::string and not a pointer, because one row expects a zero byte in the middle.
        std::string received;
        const char* answered;
    };
    // Some rows carry more than their types: 7.5 reaches an int parameter as 7 and -1.9 as -1, and
    // the row with 'extra' and {} shows that surplus arguments are ignored.
    const Shape shapes[] = {
        {[](State& s, const char* n) { return registerFunction(s, n, &native<const char*>); }, "", "",
         "string:kept"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<float, const char*>); },
         "'Attack'", "Attack", "number:2.5"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<bool, const char*>); },
         "'k1,k2'", "k1,k2", "boolean:true"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, const char*>); }, "'x'",
         "x", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void>); }, "", "", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<float>); }, "", "",
         "number:2.5"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<int, const char*>); }, "'t'",
         "t", "number:42"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, int>); }, "7.5", "7",
         "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, const char*, bool>); },
         "'box', false", "box|false", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, const char*, float>); },
         "'list', 0.25", "list|0.25", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, const char*, int>); },
         "'p', 3, 'extra', {}", "p|3", "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, const char*, const char*>);
         },
         "'a', 'b', 'c'", "a|b|c", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<int>); }, "", "", "number:42"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, const char*, const char*, float>);
         },
         "'p', 'from', 'to', 0.5", "p|from|to|0.5", "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, const char*>);
         },
         "'A0', 'run'", "A0|run", "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, const char*, float>);
         },
         "'A1', 'goalpos', 1.5", "A1|goalpos|1.5", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<bool, int>); }, "-1.9", "-1",
         "boolean:true"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<void, float>); }, "0.75", "0.75",
         "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, float, float>);
         },
         "'pt', 0.5, 2", "pt|0.5|2", "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, const char*, const char*, int>);
         },
         "'D2', 'idle', 1", "D2|idle|1", "none"},
        {[](State& s, const char* n) {
             return registerFunction(s, n, &native<void, int, const char*, float, float>);
         },
         "2, 'mid', -10, 4.5", "2|mid|-10|4.5", "none"},
        {[](State& s, const char* n) { return registerFunction(s, n, &native<std::string, const char*>); },
         "'name'", "name", "string:copied"},
        {[](State& s, const char* n) {
             // Covers a string taken by reference and one taken by value. Lua turns \0 into a zero
             // byte, so the log holds a, zero, b, '|' and c: five bytes, hence the explicit length
             // below.
             return registerFunction(s, n, &native<void, const std::string&, std::string>);
         },
         "'a\\0b', 'c'", std::string("a\0b|c", 5), "none"},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.arguments);
        calls().clear();
        // Every row reuses the name F, so each registration also has to replace the one before it.
        ASSERT_TRUE(shape.registrar(state, "F"));
        // F is the last argument of describe, so Lua passes on all its results, including none at
        // all.
        ASSERT_TRUE(state.run(std::string("out = describe(F(") + shape.arguments + "))"))
            << state.lastError();
        // Must stop the test on failure, as the next check reads the first entry.
        ASSERT_EQ(1u, calls().size());
        EXPECT_EQ(shape.received, calls()[0]);
        EXPECT_EQ(shape.answered, state.getString("out"));
    }
}

TEST_F(LuabindNatives, MismatchedArgumentsRaiseBadArgumentBeforeTheCall) {
    // Registration names the function, and the error texts below repeat that name.
    ASSERT_TRUE(registerFunction(state, "regPoint", &native<void, const char*, int>));
    ASSERT_TRUE(registerFunction(state, "SET_CHECKD", &native<void, const char*, bool>));
    ASSERT_TRUE(
        registerFunction(state, "regPoint2", &native<void, const char*, const char*, const char*, float>));
    ASSERT_TRUE(registerFunction(state, "greet", &native<void, const std::string&, const std::string&>));
    struct Case {
        const char* call;
        const char* error;
    };
    // Types must match without coercion: '2.9' is no number, and neither nil nor 1 is a boolean.
    // With several arguments missing, the first is reported. The alias case shows that the message
    // uses the registered name, not the variable the script called through.
    const Case cases[] = {
        {"regPoint(5, 1)", "bad argument #1 to 'regPoint' (string expected, got number)"},
        {"regPoint('p', '2.9')", "bad argument #2 to 'regPoint' (number expected, got string)"},
        {"regPoint('p')", "bad argument #2 to 'regPoint' (number expected, got no value)"},
        {"regPoint()", "bad argument #1 to 'regPoint' (string expected, got no value)"},
        {"SET_CHECKD('box', nil)", "bad argument #2 to 'SET_CHECKD' (boolean expected, got nil)"},
        {"SET_CHECKD('box', 1)", "bad argument #2 to 'SET_CHECKD' (boolean expected, got number)"},
        {"regPoint2('a', 'b', 3, 0.5)", "bad argument #3 to 'regPoint2' (string expected, got number)"},
        {"greet('a', true)", "bad argument #2 to 'greet' (string expected, got boolean)"},
        {"local alias = regPoint; alias({}, 1)",
         "bad argument #1 to 'regPoint' (string expected, got table)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Cleared in each round, so the check at the end of the loop speaks for this chunk alone.
        ASSERT_TRUE(state.setNil("after"));
        EXPECT_FALSE(state.run(std::string(c.call) + "\nafter = 1"));
        EXPECT_NE(std::string::npos, state.lastError().find(c.error)) << state.lastError();
        // The log is not emptied between cases, because a refused call must never reach the native
        // and so adds nothing.
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(LUA_TNIL, state.typeOf("after"));  // the rest of the chunk did not run
    }
}

TEST_F(LuabindNatives, IntArgumentsAreTruncatedTowardZero) {
    ASSERT_TRUE(registerFunction(state, "win", &native<bool, int>));
    // Plain truncation would be undefined in C++ for the last three: values outside the range of
    // int go to its nearest limit, and NaN, written 0/0, becomes 0.
    const std::pair<const char*, const char*> cases[] = {
        {"2.9", "2"},           {"-2.9", "-2"},           {"1.9", "1"}, {"-1.9", "-1"}, {"0.9", "0"},
        {"1e12", "2147483647"}, {"-1e12", "-2147483648"}, {"0/0", "0"},
    };
    for (const auto& [number, received] : cases) {
        SCOPED_TRACE(number);
        calls().clear();
        ASSERT_TRUE(state.run(std::string("win(") + number + ")")) << state.lastError();
        ASSERT_EQ(1u, calls().size());
        EXPECT_EQ(received, calls()[0]);
    }
}

// Returns a pointer into one static string, which the next call overwrites. A caller has to copy
// the text before calling again.
const char* filePath(const char* name) {
    static std::string path;
    path = std::string("/files/") + name;
    return path.c_str();
}

TEST_F(LuabindNatives, ReturnedStringsAreCopiesThatOutliveLaterCalls) {
    ASSERT_TRUE(registerFunction(state, "GetFilePath", &filePath));
    // The second call overwrites the buffer that the first result came from. If Lua's strings were
    // not copies, a would no longer read /files/one by the time the two are joined.
    ASSERT_TRUE(
        state.run("a = GetFilePath('one') b = GetFilePath('two') collectgarbage() joined = a .. ',' .. b"));
    EXPECT_EQ("/files/one,/files/two", state.getString("joined"));
}

// Two natives of the same type that differ only in what they log, so a test can tell which one a
// global calls.
void first() {
    calls().push_back("first");
}
void second() {
    calls().push_back("second");
}

TEST_F(LuabindNatives, RegisteringAgainReplacesTheGlobalWithoutGrowingTheTable) {
    ASSERT_TRUE(registerFunction(state, "doAnim", &first));
    ASSERT_TRUE(registerFunction(state, "doAnim", &second));
    ASSERT_TRUE(state.run("doAnim()"));
    // A single entry shows that the second registration replaced the first and did not chain to
    // it.
    EXPECT_EQ(std::vector<std::string>{"second"}, calls());

    // A pool of states initialised again and again reuses the entries it made the first time.
    std::vector<std::unique_ptr<State>> pool;
    for (int i = 0; i < 32; ++i) pool.push_back(std::make_unique<State>(Libraries::Restricted));
    for (auto& s : pool) ASSERT_TRUE(registerFunction(*s, "doAnim", &first));
    // Measured after every state in the pool has registered once, so any growth in the rounds
    // below can come only from registering again.
    size_t entries = luabind::BindingTable::size();
    for (int round = 0; round < 3; ++round) {
        for (auto& s : pool) ASSERT_TRUE(registerFunction(*s, "doAnim", &first));
    }
    EXPECT_EQ(entries, luabind::BindingTable::size());
    // The log still holds "second" from the earlier run.
    calls().clear();
    // The last of the 32 states, to show that reusing entries leaves its global callable.
    ASSERT_TRUE(pool[31]->run("doAnim()"));
    EXPECT_EQ(std::vector<std::string>{"first"}, calls());
}

// Throws a std::exception for "std" and a bare int for any other text, since a handler can read a
// message from the first only. The local string has a destructor, which runs only if the frame is
// properly unwound.
void explode(const std::string& what) {
    std::string alive = "an object with a destructor on the native's frame";
    // The first nine characters are "an object", which gives the ending that the test looks for.
    if (what == "std") throw std::runtime_error("native failed: " + alive.substr(0, 9));
    throw 5;
}

TEST_F(LuabindNatives, AnExceptionInANativeBecomesALuaError) {
    ASSERT_TRUE(registerFunction(state, "explode", &explode));
    // The assignment shares the chunk with the call, so after stays nil only if the exception
    // stopped the chunk.
    EXPECT_FALSE(state.run("explode('std') after = 1"));
    EXPECT_NE(std::string::npos,
              state.lastError().find("error in native 'explode': native failed: an object"))
        << state.lastError();
    EXPECT_EQ(LUA_TNIL, state.typeOf("after"));
    // This time the script catches the error itself: the run succeeds, and the failure shows up in
    // ok and message. An int carries no text, so a general wording takes its place.
    ASSERT_TRUE(state.run("ok, message = pcall(explode, 'other')"));
    EXPECT_FALSE(state.getBool("ok"));
    EXPECT_NE(std::string::npos, state.getString("message").find("unknown exception"));
    EXPECT_TRUE(state.run("after = 2"));
    EXPECT_EQ(2, state.getInt("after"));
}

// Not an owner. It must point to a live state before runInner is called, and it is a global
// because a plain function has no other way to reach that state.
State* innerState = nullptr;

// Runs a chunk on another state, as the script engine does for a nested execution.
int runInner(const std::string& code) {
    // Failure is returned as a number, so an error in the inner chunk does not become one in the
    // outer chunk.
    if (!innerState->run(code)) return -1;
    // Reads r from the inner state, where it persists from one call to the next.
    return innerState->getInt("r");
}

TEST_F(LuabindNatives, ANativeMayRunAChunkOnAnotherStateThatFails) {
    State inner(Libraries::Restricted);
    innerState = &inner;
    ASSERT_TRUE(registerFunction(inner, "regPoint", &native<void, const char*, int>));
    ASSERT_TRUE(registerFunction(state, "runInner", &runInner));
    // The first chunk sets r to 5. The second fails at regPoint, whose first argument must be a
    // string, so r = 6 never runs and b gets -1. The third finds r still 5 and returns 6, which
    // shows that both states survive the nested failure.
    ASSERT_TRUE(
        state.run("a = runInner('r = 5') b = runInner('regPoint(1, 2) r = 6') c = runInner('r = r + 1')"))
        << state.lastError();
    EXPECT_EQ(5, state.getInt("a"));
    EXPECT_EQ(-1, state.getInt("b"));
    EXPECT_EQ(6, state.getInt("c"));
    // The inner state is a local and ends with this test, so the pointer must not outlast it.
    innerState = nullptr;
}

}  // namespace
