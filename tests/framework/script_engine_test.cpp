// The script engine on real Lua: values in and out, the pool of states and nesting, clearing of
// results between runs, the sandbox of the pool's states, the instruction limit and initialisers.
#include "framework/ScriptEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/ScriptEngineInitor.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/luabind/NativeFunction.h"

namespace {

using QuorvelLib::ScriptEngine;
using QuorvelLib::ScriptSlot;
using QuorvelLib::Variant;
using QuorvelLib::VariantMap;

ScriptEngine* scripts() {
    return ScriptEngine::sharedScriptEngine();
}

// Runs the code from inside a running chunk and answers its global "r" as an int.
int nested(const char* code) {
    // The 0 chooses the type the engine reads r back as, here an int. A chunk that ends without
    // setting r gives 0, not a value left by an earlier run.
    VariantMap results{{"r", Variant::create(0)}};
    scripts()->excute(code, nullptr, &results);
    return results["r"]->getIntValue();
}

// Counts the levels of a recursion that goes through the engine once per level.
const char kProbe[] = "if n > 0 then r = probe(n - 1) + 1 else r = 0 end";

// Runs the chunk for n, whose text calls probe again for n - 1, so one C++ call and one engine run
// stack up per level. probe(2) starts runs with n = 2, 1 and 0; the last sets r to 0 and the way
// back adds 1 twice, giving 2.
int probe(int n) {
    VariantMap parameters{{"n", Variant::create(n)}};
    // A refused run has to overwrite this start value with 0: if -100 came back from the refused
    // level, the sum on the way up would miss the expected count.
    VariantMap results{{"r", Variant::create(-100)}};
    scripts()->excute(kProbe, &parameters, &results);
    return results["r"]->getIntValue();
}

// The number of runs in progress: 0 outside, 1 when called from a top-level chunk, 2 from a chunk
// nested in it.
int depth() {
    return scripts()->getDepth();
}

// Blocks the thread inside a native, so wall time passes while the chunk executes no Lua
// instructions. That separates the time limit from the instruction limit.
void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Shaped as the game's initialiser: the framework's natives first, then its own; records every
// state it prepares.
class TestInitor : public QuorvelLib::ScriptEngineInitor {
public:
    // Keyed by the state's address: the size gives the number of distinct states, and the value
    // how often a state was prepared.
    std::map<luabind::State*, int> prepared;

    void extraInit(luabind::State& state) override {
        // Without the base call the states would lack SKEY, LLOG and playSfx, which the tests with
        // this initialiser also look for.
        ScriptEngineInitor::extraInit(state);
        luabind::registerFunction(state, "nested", &nested);
        luabind::registerFunction(state, "probe", &probe);
        luabind::registerFunction(state, "depth", &depth);
        luabind::registerFunction(state, "pause", &pause);
        ++prepared[&state];
    }
};

// Comparable text of a Variant of one of the four types that cross into Lua.
std::string describe(const boost::shared_ptr<Variant>& value) {
    // The type stands in the text, so a right amount under a wrong type fails the comparison: an
    // int 0 gives "int 0", a float 0 gives "float 0.000000". Floats carry the six decimals of
    // std::to_string.
    switch (value->getType()) {
        case Variant::TYPE_INT:
            return "int " + std::to_string(value->getIntValue());
        case Variant::TYPE_FLOAT:
            return "float " + std::to_string(value->getFloatValue());
        case Variant::TYPE_BOOL:
            return value->getBoolValue() ? "bool true" : "bool false";
        case Variant::TYPE_STRING:
            return std::string("string ") + value->getStringValue();
        default:
            return "type " + std::to_string(value->getType());
    }
}

class ScriptEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::startCapture();
        // The contains() checks must answer for this test's entries alone.
        engine::Log::clearCaptured();
    }
    // Resets the runtime while the fixture still exists. The engine may hold a pointer to the
    // initor member, and members are destroyed only after TearDown has returned.
    void TearDown() override {
        engine::Runtime::resetAll();
        engine::Log::stopCapture();
    }
    // Lends the engine the address of a fixture member. The engine calls it again later, for
    // instance from initSharedState, so it has to live as long as it is installed.
    void useTestInitor() { ScriptEngine::setInitor(&initor); }

    TestInitor initor;
};

TEST_F(ScriptEngineTest, TheFourValueTypesCrossBothWaysAndOtherTypesAreLeftAlone) {
    const VariantMap parameters{
        {"i", Variant::create(7)},
        {"f", Variant::create(2.5f)},
        {"b", Variant::create(true)},
        {"s", Variant::create("abc")},
        {"colour", Variant::create(QuorvelLib::Color4B{1, 2, 3, 4})},
        {"point", Variant::create(QuorvelLib::Vec2{1, 2})},
    };
    // Held outside the map as well, so pointer equality can show that the entry was left untouched
    // although the chunk sets size to 5.
    const boost::shared_ptr<Variant> kept = Variant::create(QuorvelLib::Size{3, 4});
    const boost::shared_ptr<Variant> oldDoubled = Variant::create(0);
    VariantMap results{
        {"doubled", oldDoubled},        {"half", Variant::create(0.0f)}, {"negated", Variant::create(true)},
        {"shout", Variant::create("")}, {"types", Variant::create("")},  {"size", kept},
    };
    // With i = 7, f = 2.5, b = true and s = "abc" the chunk yields 14, 1.25, false and "abc!". The
    // colour and the point are not handed over, so Lua sees nil for them and the types line ends
    // in "nil,nil".
    scripts()->excute(
        "doubled = i * 2  half = f / 2  negated = not b  shout = s .. '!'  size = 5\n"
        "types = table.concat({type(i), type(f), type(b), type(s), type(colour), type(point)}, ',')",
        &parameters, &results);

    EXPECT_EQ("int 14", describe(results["doubled"]));
    EXPECT_EQ("float 1.250000", describe(results["half"]));
    EXPECT_EQ("bool false", describe(results["negated"]));
    EXPECT_EQ("string abc!", describe(results["shout"]));
    EXPECT_EQ("string number,number,boolean,string,nil,nil", describe(results["types"]));
    EXPECT_EQ(kept, results["size"]);
    EXPECT_FLOAT_EQ(3, kept->getSizeValue().width);
    // The map holds a new Variant; one kept elsewhere still shows what it held.
    EXPECT_NE(oldDoubled, results["doubled"]);
    EXPECT_EQ(0, oldDoubled->getIntValue());
    EXPECT_FALSE(engine::Log::contains("script"));
}

TEST_F(ScriptEngineTest, ResultsAreReadByTheTypeTheCallerAsksFor) {
    // The Variant in asked matters for its type alone. Asked for an int, a number is cut towards
    // zero (2.9 gives 2, -2.9 gives -2) and one out of range stops at the largest int. The text
    // '12' is not converted and gives 0, as a table does for a float.
    const struct {
        const char* code;
        boost::shared_ptr<Variant> asked;
        const char* expected;
    } cases[] = {
        {"v = 2.9", Variant::create(0), "int 2"},
        {"v = -2.9", Variant::create(0), "int -2"},
        {"v = '12'", Variant::create(0), "int 0"},
        {"v = 1e300", Variant::create(0), "int 2147483647"},
        {"v = 0.1", Variant::create(0.0f), "float 0.100000"},
        {"v = {}", Variant::create(0.0f), "float 0.000000"},
        {"v = 0", Variant::create(false), "bool true"},
        {"v = 'no'", Variant::create(false), "bool true"},
        {"v = false", Variant::create(true), "bool false"},
        {"v = nil", Variant::create(true), "bool false"},
        {"v = 12", Variant::create(""), "string "},
        {"v = 'a\\0b'", Variant::create(""), "string a"},
    };
    // Bool rows follow Lua's truth: 0 and 'no' count as true, nil and false as false. A number
    // asked for as a string gives an empty text. The doubled backslash leaves the escape to Lua,
    // which puts a zero byte between a and b; the text read back ends there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        VariantMap results{{"v", c.asked}};
        scripts()->excute(c.code, nullptr, &results);
        EXPECT_EQ(c.expected, describe(results["v"]));
    }
}

TEST_F(ScriptEngineTest, TopLevelRunsShareTheFirstState) {
    // A global that a run sets without naming it as a parameter or a result stays on the state, so
    // the next top-level run can add 1 to 41.
    scripts()->excute("defined = 41", nullptr, nullptr);
    VariantMap results{{"r", Variant::create(0)}};
    scripts()->excute("r = defined + 1", nullptr, &results);
    EXPECT_EQ(42, results["r"]->getIntValue());
    EXPECT_EQ(0, scripts()->getDepth());
}

TEST_F(ScriptEngineTest, ANestedRunUsesTheNextStateAndSeesNoneOfTheOuterGlobals) {
    useTestInitor();
    // A parameter is a global of the state that runs the chunk. The nested run is on another state
    // and must find outerParam nil.
    const VariantMap parameters{{"outerParam", Variant::create(1)}};
    VariantMap results{{"blind", Variant::create(0)},
                       {"innerDepth", Variant::create(0)},
                       {"outerDepth", Variant::create(0)},
                       {"leaked", Variant::create(true)}};
    // The nested text gives 1 when it sees neither the outer parameter nor the outer global, and
    // leaves innerGlobal behind on its own state. The last line then asks the outer state for
    // innerGlobal, which must be nil there, so leaked becomes false.
    scripts()->excute(
        "outerGlobal = 1\n"
        "blind = nested('r = (outerParam == nil and outerGlobal == nil) and 1 or 0 innerGlobal = 1')\n"
        "innerDepth = nested('r = depth()')  outerDepth = depth()  leaked = innerGlobal ~= nil",
        &parameters, &results);
    EXPECT_EQ(1, results["blind"]->getIntValue());
    EXPECT_EQ(2, results["innerDepth"]->getIntValue());
    EXPECT_EQ(1, results["outerDepth"]->getIntValue());
    EXPECT_FALSE(results["leaked"]->getBoolValue());

    // The next nested run is on the same second state; the next top-level run on the first.
    VariantMap again{{"inner", Variant::create(0)}, {"outer", Variant::create(0)}};
    scripts()->excute("inner = nested('r = innerGlobal')  outer = outerGlobal", nullptr, &again);
    EXPECT_EQ(1, again["inner"]->getIntValue());
    EXPECT_EQ(1, again["outer"]->getIntValue());
}

TEST_F(ScriptEngineTest, NestingIsBoundedByThePool) {
    useTestInitor();
    // The pool holds 32 states. probe(31) needs runs for n = 31 down to 0, exactly 32, and counts
    // 31. probe(40) reaches its 32nd run at n = 9; the run for n = 8 is refused and gives 0, so
    // the levels above it add up to 32.
    const struct {
        int levels;
        int counted;
        bool refused;
    } cases[] = {
        {ScriptEngine::kStatePoolSize - 1, ScriptEngine::kStatePoolSize - 1, false},
        {ScriptEngine::kStatePoolSize + 8, ScriptEngine::kStatePoolSize, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        engine::Log::clearCaptured();
        // Every level runs on a state of its own, so every state carries the initialiser's natives.
        EXPECT_EQ(c.counted, probe(c.levels));
        EXPECT_EQ(c.refused, engine::Log::contains("script refused: 32 runs are already nested"));
        // A refused run must not leave the depth raised, or later runs would start part way up the
        // pool.
        EXPECT_EQ(0, scripts()->getDepth());
    }
}

TEST_F(ScriptEngineTest, ARunThatFailsOrAssignsNothingNeverHandsBackAnEarlierValue) {
    // Five ways to end without assigning the global: a runtime error, a text that does not
    // compile, an empty text, a local of the same name, and a native that rejects its argument
    // before the assignment happens. Three of them log an error, but all five have to hand back
    // the zero value of the asked type.
    const struct {
        const char* code;
        bool logged;
    } cases[] = {
        {"error('boom')", true},          {"result = (", true}, {"", false}, {"local result = 9", false},
        {"result = SKEY('wrong')", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const VariantMap earlierParameters{{"bonus", Variant::create(5)}};
        // Puts values on the first state that the next run would read back if the globals named as
        // results were not cleared before it.
        scripts()->excute("result = 7  name = 'old'  flag = true", &earlierParameters, nullptr);
        engine::Log::clearCaptured();

        // These start values differ from the zero values expected below, so the checks also show
        // that a failed run still writes its results.
        VariantMap results{
            {"result", Variant::create(-1)}, {"name", Variant::create("x")}, {"flag", Variant::create(true)}};
        scripts()->excute(c.code, nullptr, &results);
        EXPECT_EQ("int 0", describe(results["result"]));
        EXPECT_EQ("string ", describe(results["name"]));
        EXPECT_EQ("bool false", describe(results["flag"]));
        EXPECT_EQ(c.logged, engine::Log::contains("script error: "));

        // The earlier run's parameter is gone as well.
        VariantMap gone{{"gone", Variant::create(false)}};
        // Lua reads this as gone = (bonus == nil).
        scripts()->excute("gone = bonus == nil", nullptr, &gone);
        EXPECT_TRUE(gone["gone"]->getBoolValue());
    }
}

TEST_F(ScriptEngineTest, AParameterThatIsAlsoAResultKeepsItsInputUnlessTheChunkAssignsIt) {
    // The parameter is set as a global before the run and the same global is read after it. An
    // empty or failing chunk therefore returns 10.5, and a local named Attack does not touch it.
    // Doubling gives 21; a text is no number and reads as 0.
    const struct {
        const char* code;
        float attack;
    } cases[] = {
        {"", 10.5f},
        {"error('boom')", 10.5f},
        {"local Attack = 1", 10.5f},
        {"Attack = Attack * 2", 21.0f},
        {"Attack = 'weak'", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A stale 99 on the state would show up if clearing results and setting parameters came in
        // the wrong order or were left out.
        scripts()->excute("Attack = 99", nullptr, nullptr);
        const VariantMap parameters{{"Attack", Variant::create(10.5f)}};
        VariantMap results{{"Attack", Variant::create(0.0f)}};
        scripts()->excute(c.code, &parameters, &results);
        EXPECT_FLOAT_EQ(c.attack, results["Attack"]->getFloatValue());
    }
}

TEST_F(ScriptEngineTest, AServerChunkReachesOnlyBaseStringTableAndMath) {
    // The left-out libraries and loaders read as nil, while pcall and loadstring from the base
    // library stay callable.
    const struct {
        const char* name;
        const char* type;
    } globals[] = {
        {"io", "nil"},      {"os", "nil"},     {"dofile", "nil"},     {"loadfile", "nil"},
        {"package", "nil"}, {"debug", "nil"},  {"require", "nil"},    {"string", "table"},
        {"table", "table"}, {"math", "table"}, {"pcall", "function"}, {"loadstring", "function"},
    };
    for (const auto& g : globals) {
        SCOPED_TRACE(g.name);
        VariantMap results{{"t", Variant::create("")}};
        // Reading an undefined global gives nil without an error, so type() answers "nil" for a
        // missing library and the run itself succeeds.
        scripts()->excute(std::string("t = type(") + g.name + ")", nullptr, &results);
        EXPECT_STREQ(g.type, results["t"]->getStringValue());
    }
    for (const char* escape : {"io.open('/etc/passwd')", "os.execute('true')", "dofile('/etc/passwd')"}) {
        SCOPED_TRACE(escape);
        engine::Log::clearCaptured();
        VariantMap results{{"reached", Variant::create(false)}};
        // Indexing or calling the nil global raises an error before the assignment behind it, so
        // reached is read as false.
        scripts()->excute(std::string(escape) + " reached = true", nullptr, &results);
        EXPECT_FALSE(results["reached"]->getBoolValue());
        EXPECT_TRUE(engine::Log::contains("script error: "));
    }
}

TEST_F(ScriptEngineTest, AnEndlessLoopIsStoppedByTheInstructionLimit) {
    useTestInitor();
    VariantMap results{{"after", Variant::create(0)}};
    // The assignment before the loop survives the stop: results are read from the globals after a
    // failed run too, so after is 1 rather than 0.
    scripts()->excute("after = 1 while true do end", nullptr, &results);
    EXPECT_TRUE(engine::Log::contains("instruction limit reached"));
    EXPECT_EQ(1, results["after"]->getIntValue());

    // A nested endless loop ends only the nested chunk; the outer one goes on.
    engine::Log::clearCaptured();
    VariantMap outer{{"inner", Variant::create(-1)}, {"done", Variant::create(false)}};
    // The limit raises its error inside the nested chunk. nested() still returns normally, with
    // the 5 set before the loop, so the outer chunk carries on and assigns done.
    scripts()->excute("inner = nested('r = 5 while true do end')  done = true", nullptr, &outer);
    EXPECT_TRUE(engine::Log::contains("instruction limit reached"));
    EXPECT_EQ(5, outer["inner"]->getIntValue());
    EXPECT_TRUE(outer["done"]->getBoolValue());
    EXPECT_EQ(0, scripts()->getDepth());
}

TEST_F(ScriptEngineTest, TheInitorRunsOnEveryStateOfThePool) {
    // Gets the engine before the initialiser is installed, so this covers preparing the states of
    // an engine that is already there.
    scripts();
    useTestInitor();
    // An assertion, because the loops below would check nothing if the map were empty.
    ASSERT_EQ(size_t(ScriptEngine::kStatePoolSize), initor.prepared.size());
    for (const auto& entry : initor.prepared) EXPECT_EQ(1, entry.second);

    // Prepares the pool once more. The addresses stay the same: a state under a new address would
    // enter the map with a count of 1 and fail the loop.
    scripts()->initSharedState();
    for (const auto& entry : initor.prepared) EXPECT_EQ(2, entry.second);

    // The framework's natives stay reachable next to the game's.
    VariantMap results{{"t", Variant::create("")}};
    scripts()->excute("t = type(LLOG) .. type(playSfx) .. type(SKEY) .. type(probe)", nullptr, &results);
    EXPECT_STREQ("functionfunctionfunctionfunction", results["t"]->getStringValue());

    // Without an installed initialiser the default one prepares the states.
    ScriptEngine::setInitor(nullptr);
    // The counts stand still at 2, so removing the initialiser does not call it one last time.
    for (const auto& entry : initor.prepared) EXPECT_EQ(2, entry.second);
}

TEST_F(ScriptEngineTest, TheFrameworkNativesCheckTheirArguments) {
    // SKEY cuts its number to an int before comparing it with the key: 0.9 matches key 0 and 5.7
    // matches key 5. The text '0' is refused, though Lua could convert it. The outcome column
    // holds either the expected r or a part of the logged error.
    const struct {
        int key;
        const char* code;
        const char* outcome;
    } cases[] = {
        {0, "r = SKEY(0)", "true"},
        {0, "r = SKEY(0.9)", "true"},
        {0, "r = SKEY(1)", "false"},
        {5, "r = SKEY(5.7)", "true"},
        {5, "r = SKEY(-5)", "false"},
        {0, "LLOG('text') playSfx('res/sounds/x.mp3') r = true", "true"},
        {0, "r = SKEY('0')", "bad argument #1 to 'SKEY'"},
        {0, "LLOG(1) r = true", "bad argument #1 to 'LLOG'"},
        {0, "playSfx() r = true", "bad argument #1 to 'playSfx'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Log::clearCaptured();
        // The key is set outside the engine and lasts across runs, so each row sets its own
        // instead of relying on the row before.
        QuorvelLib::setScriptKey(c.key);
        VariantMap results{{"r", Variant::create(false)}};
        scripts()->excute(c.code, nullptr, &results);
        const std::string outcome(c.outcome);
        if (outcome == "true" || outcome == "false") {
            EXPECT_EQ(outcome == "true", results["r"]->getBoolValue());
            EXPECT_FALSE(engine::Log::contains("script error"));
        } else {
            // The native raises its error before r is assigned, so r is read as false.
            EXPECT_FALSE(results["r"]->getBoolValue());
            EXPECT_TRUE(engine::Log::contains(outcome));
        }
    }
}

TEST_F(ScriptEngineTest, ANewInstanceRunsOnAStateOfItsOwn) {
    useTestInitor();
    scripts()->excute("shared = 1", nullptr, nullptr);
    const VariantMap parameters{{"p", Variant::create(3)}};
    VariantMap results{{"r", Variant::create(0)}, {"natives", Variant::create(false)}};
    // r is 3 on a state that has not seen shared, and 0 on the first one. probe(2) == 2 shows that
    // the initialiser has prepared the new state and that chunks on it can start nested runs in
    // the pool.
    scripts()->newInstanceExcute("r = (shared == nil) and p or 0  own = 2  natives = probe(2) == 2",
                                 &parameters, &results);
    EXPECT_EQ(3, results["r"]->getIntValue());
    EXPECT_TRUE(results["natives"]->getBoolValue());

    VariantMap after{{"seen", Variant::create(true)}};
    // own was set on the new instance's state, so the first state of the pool must not know it.
    scripts()->excute("seen = own ~= nil", nullptr, &after);
    EXPECT_FALSE(after["seen"]->getBoolValue());
}

TEST_F(ScriptEngineTest, AnUnknownScriptNameGivesAnEmptyTextAndAnEntry) {
    // The map is handed out by reference: what is stored here is what loadScript finds.
    scripts()->getScripts()["formula"] = "result = 1";
    EXPECT_EQ("result = 1", scripts()->loadScript("formula"));
    EXPECT_EQ("", scripts()->loadScript("missing"));
    // The lookup itself adds the empty entry. Code that has to tell a missing script from an empty
    // one must ask count() before it calls loadScript.
    EXPECT_EQ(1u, scripts()->getScripts().count("missing"));
}

TEST_F(ScriptEngineTest, AChunkCannotChangeTheLibraryOrTheNativesOfLaterRuns) {
    // Ways to change shared names: a field of a library table, the library's own global, rawset,
    // which passes by metamethods, clearing a native, replacing a base function, and exchanging
    // the global environment with setfenv(0).
    const char* attempts[] = {
        "math.floor = function() return 99 end",
        "math = {floor = function() return 99 end}",
        "rawset(_G, 'SKEY', function() return false end)",
        "SKEY = nil",
        "tostring = function() return 'x' end",
        "setfenv(0, {math = {floor = function() return 99 end}})",
    };
    for (const char* attempt : attempts) {
        SCOPED_TRACE(attempt);
        engine::Log::clearCaptured();
        // Tries twice in one run. Inside pcall the error is swallowed and the chunk goes on, which
        // shows whether catching it lets the change through; the second try is unprotected, ends
        // the run and leaves the entry in the log.
        scripts()->excute(std::string("pcall(function() ") + attempt + " end) " + attempt, nullptr, nullptr);
        EXPECT_TRUE(engine::Log::contains("script error: "));
        EXPECT_TRUE(engine::Log::contains("protected"));

        VariantMap results{{"r", Variant::create("")}};
        // floor(2.5) is 2 and SKEY(0) is true while the key is 0, so the text is "2true". A change
        // that got through would show as 99, 'x', false or an error.
        scripts()->excute("r = tostring(math.floor(2.5)) .. tostring(SKEY(0))", nullptr, &results);
        EXPECT_STREQ("2true", results["r"]->getStringValue());
    }
}

TEST_F(ScriptEngineTest, ARunPastTheMemoryLimitFailsLikeOneAtTheInstructionLimit) {
    // kept is named by no later run as a parameter or result, so it can show whether the state
    // outlives the failure. The 7 must not come back from the failing run.
    scripts()->excute("kept = 3  result = 7", nullptr, nullptr);
    engine::Log::clearCaptured();
    VariantMap results{{"result", Variant::create(-1)}};
    // The string of a billion bytes cannot be made, so the assignment to result is not reached and
    // it reads as 0.
    scripts()->excute("local s = string.rep('x', 1e9) result = #s", nullptr, &results);
    EXPECT_TRUE(engine::Log::contains("script error: memory limit reached"));
    EXPECT_EQ(0, results["result"]->getIntValue());

    // The state goes on with its globals, and with the memory the failed run took.
    VariantMap after{{"result", Variant::create(0)}};
    // 3 plus 1000000 gives 1000003: the old global is still there, and a string of a million bytes
    // fits again.
    scripts()->excute("result = kept + #string.rep('y', 1e6)", nullptr, &after);
    EXPECT_EQ(1000003, after["result"]->getIntValue());
}

TEST_F(ScriptEngineTest, AStateThatItsGlobalsFilledIsOpenedAgain) {
    useTestInitor();
    // hog is a global, so its strings stay reachable after the error and no collection could free
    // them. The sizes are 100000 bytes for i up to 9, 200000 up to 99 and 300000 for 100; the
    // limit is met before the loop ends.
    scripts()->excute("hog = {} for i = 1, 100 do hog[i] = string.rep(tostring(i), 1e5) end", nullptr,
                      nullptr);
    EXPECT_TRUE(engine::Log::contains("script error: memory limit reached"));
    EXPECT_TRUE(engine::Log::contains("script state 0 opened again"));

    VariantMap results{{"r", Variant::create(0)}, {"gone", Variant::create(false)}};
    // 1000000 plus probe(1), which is 1, gives 1000001. Memory is available again and the
    // initialiser's natives are on the reopened state, while hog went with the old one.
    scripts()->excute("r = #string.rep('y', 1e6) + probe(1)  gone = hog == nil", nullptr, &results);
    EXPECT_EQ(1000001, results["r"]->getIntValue());
    EXPECT_TRUE(results["gone"]->getBoolValue());
}

TEST_F(ScriptEngineTest, TheFrameAfterAScreenChangeCollectsTheStatesGarbage) {
    engine::Director& director = engine::Director::shared();
    director.runWithScene(engine::Scene::create());
    // Two frames pass before memory is measured, so that whatever the start of the first scene
    // sets off is over by then.
    director.mainLoop(1.0f / 30);
    director.mainLoop(1.0f / 30);
    scripts()->excute("kept = {} for i = 1, 100 do kept[i] = tostring(i) end", nullptr, nullptr);
    // A collection now makes live the size of the reachable values alone, the baseline for the
    // bound below.
    scripts()->collectGarbage();
    const size_t live = scripts()->memoryInUse();
    // Tables and strings that are garbage as soon as the run ends.
    scripts()->excute("for i = 1, 3000 do local row = {i, tostring(i) .. 'x'} end", nullptr, nullptr);
    const size_t withGarbage = scripts()->memoryInUse();
    // With less garbage than this, the later bound of live plus 4096 could hold without a
    // collection having run.
    ASSERT_GT(withGarbage, live + 16 * 1024);

    director.replaceScene(engine::Scene::create());
    director.mainLoop(1.0f / 30);
    // Exact equality: in the frame of the switch nothing is collected and no run allocates. The
    // collection comes one frame later.
    EXPECT_EQ(withGarbage, scripts()->memoryInUse()) << "collected in the switch's own frame";
    director.mainLoop(1.0f / 30);
    // What stays beside the live values is the run's compiled chunk, kept for its next run.
    EXPECT_LE(scripts()->memoryInUse(), live + 4096);
    VariantMap results{{"n", Variant::create(0)}};
    // The 100 entries were reachable, so the collection must have left them.
    scripts()->excute("n = #kept", nullptr, &results);
    EXPECT_EQ(100, results["n"]->getIntValue());
}

TEST_F(ScriptEngineTest, SlotsCrossLikeVariantsWithoutMakingAny) {
    QuorvelLib::ScriptSlot slots[5];
    const char* names[] = {"i", "f", "b", "s", "fresh"};
    for (int k = 0; k < 5; ++k) {
        slots[k].name = names[k];
        // The first four slots go in, and all but f come back. fresh is a result only, so it
        // starts cleared.
        slots[k].parameter = k < 4;
        slots[k].result = k != 1;
    }
    slots[0].type = Variant::TYPE_INT;
    slots[0].intValue = 7;
    slots[1].type = Variant::TYPE_FLOAT;
    slots[1].floatValue = 2.5f;
    slots[2].type = Variant::TYPE_BOOL;
    slots[2].boolValue = true;
    slots[3].type = Variant::TYPE_STRING;
    slots[3].stringValue = "abc";
    slots[4].type = Variant::TYPE_FLOAT;
    slots[4].floatValue = 9.0f;
    // Leaves a value on the state. The chunk below still has to see fresh as nil, and its slot
    // must turn from 9 to 0.
    scripts()->excute("fresh = 1", nullptr, nullptr);

    // 7 * 2.5 is 17.5 and is cut to 17 for the int slot. type(fresh) is 'nil', which makes s
    // "abcnil". f is no result, so its slot keeps 2.5.
    scripts()->excuteSlots("i = i * f  b = not b  s = s .. type(fresh)", slots, 5);
    EXPECT_EQ(17, slots[0].intValue);
    EXPECT_FLOAT_EQ(2.5f, slots[1].floatValue);
    EXPECT_FALSE(slots[2].boolValue);
    EXPECT_EQ("abcnil", slots[3].stringValue);
    EXPECT_FLOAT_EQ(0.0f, slots[4].floatValue);

    // The next run no longer sees this run's parameters.
    VariantMap gone{{"gone", Variant::create(false)}};
    scripts()->excute("gone = f == nil and s == nil", nullptr, &gone);
    EXPECT_TRUE(gone["gone"]->getBoolValue());
}

TEST_F(ScriptEngineTest, AResultOfAnotherTypeThanItsParameterStartsWithTheInput) {
    const VariantMap parameters{{"x", Variant::create(5)}};
    // The result's own type decides how x is read back: the int 5 goes in, the empty chunk leaves
    // it, and it comes out as a float, not as 0.
    VariantMap results{{"x", Variant::create(0.0f)}};
    scripts()->excute("", &parameters, &results);
    EXPECT_EQ("float 5.000000", describe(results["x"]));
}

TEST_F(ScriptEngineTest, ARunAgainWithTheSameSlotsTakesItsOwnValues) {
    const struct {
        float x;
        const char* label;
        float doubled;
        int length;
    } runs[] = {{1.5f, "a", 3.0f, 1}, {5.0f, "abcd", 10.0f, 4}, {-2.0f, "", -4.0f, 0}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        // New slots in each round with the same code and names, so anything the engine keeps from
        // the round before must not bring back its values or addresses.
        QuorvelLib::ScriptSlot slots[3];
        slots[0].name = "x";
        // This name is a string literal whose text stays put for the whole program. The other two
        // slots leave the flag as it is, so one run mixes both kinds.
        slots[0].literalName = true;
        slots[0].parameter = slots[0].result = true;
        // No type is set for this slot: a slot is a float unless told otherwise.
        slots[0].floatValue = run.x;
        slots[1].name = "label";
        slots[1].type = Variant::TYPE_STRING;
        slots[1].parameter = true;
        slots[1].stringValue = run.label;
        slots[2].name = "n";
        slots[2].type = Variant::TYPE_INT;
        slots[2].result = true;
        scripts()->excuteSlots("x = x * 2  n = #label", slots, 3);
        EXPECT_FLOAT_EQ(run.doubled, slots[0].floatValue);
        EXPECT_EQ(run.length, slots[2].intValue);
    }
    // The same code and names again, now through Variants right after the slot runs. With x = 5
    // and "abcd" both ways give 10 and 4.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        const VariantMap parameters{{"x", Variant::create(run.x)}, {"label", Variant::create(run.label)}};
        VariantMap results{{"x", Variant::create(0.0f)}, {"n", Variant::create(-1)}};
        scripts()->excute("x = x * 2  n = #label", &parameters, &results);
        EXPECT_FLOAT_EQ(run.doubled, results["x"]->getFloatValue());
        EXPECT_EQ(run.length, results["n"]->getIntValue());
    }
}

// The values of a number run after it, in the order of its names (literals).
std::vector<float> runNumbers(const std::string& code, const std::vector<std::pair<const char*, float>>& in) {
    std::vector<float> values;
    // The vector must be complete before the next loop takes addresses into it, as push_back may
    // move its elements.
    for (const auto& value : in) values.push_back(value.second);
    std::vector<ScriptEngine::NumberSlot> numbers;
    for (size_t i = 0; i < in.size(); ++i) numbers.emplace_back(in[i].first, &values[i]);
    // The run reads its inputs and writes its results through the pointers, so values holds the
    // results afterwards.
    scripts()->excuteNumbers(code, numbers.data(), numbers.size());
    return values;
}

// One formula over many cards runs again with the same names and only its values change; a run
// with other names, the same names in another order, or after a run with Variants reads its own
// names, and the parameters of an earlier run with other names are gone.
TEST_F(ScriptEngineTest, NumberRunsReadTheirOwnNamesWhateverRanBefore) {
    const std::string both = "Attack = Attack + 1  Defence = Defence * 2";
    // Attack or 100 reveals leftovers: with Keep = 5 the result is 105 only if Attack from the
    // runs before is gone.
    const std::string keep = "Keep = Keep + (Attack or 100)  Control = Control * 3";
    // The rows run in sequence on one state, so their order is part of the test. For {Defence 1,
    // Attack 7} the result is {2, 8}; matching by position of the earlier run would give {2, 14}.
    // The failed formula sets Keep to 99 before its error, and Control keeps its input 7. Texts
    // read as 0, even '12'.
    const struct {
        const char* label;
        std::string code;
        std::vector<std::pair<const char*, float>> in;
        std::vector<float> out;
        bool variantsBefore;  // a run with an int Attack through Variants first
    } steps[] = {
        {"first", both, {{"Attack", 10}, {"Defence", 4}}, {11, 8}, false},
        {"the same names", both, {{"Attack", 1}, {"Defence", 2}}, {2, 4}, false},
        {"the same names again", both, {{"Attack", 5}, {"Defence", 6}}, {6, 12}, false},
        {"another order", both, {{"Defence", 1}, {"Attack", 7}}, {2, 8}, false},
        {"another order again", both, {{"Defence", 3}, {"Attack", 9}}, {6, 10}, false},
        {"other names", keep, {{"Keep", 5}, {"Control", 2}}, {105, 6}, false},
        {"other names again", keep, {{"Keep", 1}, {"Control", 3}}, {101, 9}, false},
        {"after Variants", keep, {{"Keep", 2}, {"Control", 4}}, {102, 12}, true},
        {"a failed formula", "Keep = 99  Control = nil + 1", {{"Keep", 6}, {"Control", 7}}, {99, 7}, false},
        {"not numbers", "Keep = 'strong'  Control = '12'", {{"Keep", 6}, {"Control", 7}}, {0, 0}, false},
        {"numbers again", keep, {{"Keep", 6}, {"Control", 7}}, {106, 21}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.variantsBefore) {
            const VariantMap parameters{{"Attack", Variant::create(5)}};
            VariantMap results{{"Attack", Variant::create(0)}};
            // Puts an int Attack through the other entry point in between. The number run after it
            // must still find Attack nil: 2 + 100 = 102.
            scripts()->excute("Attack = Attack * 10", &parameters, &results);
            EXPECT_EQ(50, results["Attack"]->getIntValue());
        }
        EXPECT_EQ(step.out, runNumbers(step.code, step.in));
    }
}

// Past the state's handles of names a run names its globals by their texts: a run of slots with
// the same name as a number run, from a text that changes after it, leaves the number run its own.
TEST_F(ScriptEngineTest, ANumberRunAfterSlotsOfItsNamesFromAShortLivedTextUsesItsOwn) {
    // One name more than kNameKeys, all different, so that Power below comes when the handles are
    // used up.
    for (size_t i = 0; i <= luabind::kNameKeys; ++i) {
        const std::string name = "filler" + std::to_string(i);
        ScriptSlot slot;
        slot.name = name.c_str();
        slot.result = true;
        scripts()->excuteSlots("", &slot, 1);
    }
    const std::string code = "Power = Power + 1";
    EXPECT_EQ(std::vector<float>{2}, runNumbers(code, {{"Power", 1}}));
    EXPECT_EQ(std::vector<float>{3}, runNumbers(code, {{"Power", 2}}));
    {
        // A name of the same text but in a buffer of its own, which changes and then goes away
        // with this block.
        std::string name = "Power";
        ScriptSlot slot;
        slot.name = name.c_str();
        slot.parameter = slot.result = true;
        slot.floatValue = 10;
        scripts()->excuteSlots(code, &slot, 1);
        EXPECT_FLOAT_EQ(11, slot.floatValue);
        // As long as Power, so it fits in the buffer slot.name points at. Anything that had kept
        // that pointer for the name would now read Shade.
        name.assign("Shade");
    }
    // 5 + 1 gives 6 only if input and result both go to Power. This run takes its name from the
    // literal again.
    EXPECT_EQ(std::vector<float>{6}, runNumbers(code, {{"Power", 5}}));
}

// A nested run ends when the run that nests it must end: the outer run waits past its time
// in a native, and the nested run it starts then is stopped at its first look at the clock.
TEST_F(ScriptEngineTest, ANestedRunStopsWhenTheOuterRunsTimeIsUp) {
    useTestInitor();
    // In milliseconds, the unit pause takes, with 100 to spare past the limit.
    const int pastTheLimit = int(luabind::kDefaultTimeLimit.count()) + 100;
    VariantMap results{{"inner", Variant::create(-1)}};
    // While pause sleeps, no Lua instruction runs, so the outer chunk is not stopped there. The
    // loop gives the nested run enough instructions to reach a look at the clock, and r = 1 stands
    // behind it: the 0 below shows that the loop was not finished.
    scripts()->excute(
        "pause(" + std::to_string(pastTheLimit) + ") inner = nested('for i = 1, 100000 do end r = 1')",
        nullptr, &results);
    EXPECT_TRUE(engine::Log::contains("script error: time limit reached"));
    EXPECT_EQ(0, results["inner"]->getIntValue());
}

}  // namespace
