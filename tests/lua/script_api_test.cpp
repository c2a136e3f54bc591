// The game's Lua API as every state of the script engine sees it: the globals of every pool
// state, what a second installation changes, the argument checks per argument type, numbers
// passed on as ints and floats, and strings handed back to Lua.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ScriptEngine.h"
#include "framework/StringUtils.h"
#include "game/OxScriptEngineInitor.h"
#include "platform/luabind/BindingTable.h"
#include "platform/luabind/NativeFunction.h"
#include "platform/luabind/State.h"
#include "tests/game/WorkingPlayerGlobals.h"
#include "tests/lua/LuaApiTest.h"
#include "tests/lua/RecordingMatchScene.h"

namespace {

// The match commands and the file natives, in registration order after the working-player
// queries.
const std::vector<std::string> kMatchGlobals = {
    "PLAYMATCH",
    "ENABLESKIP",
    "DISABLESKIP",
    "ENABLESPEED",
    "DISABLESPEED",
    "PAUSEBATTLE",
    "RESUMEBATTLE",
    "BATTLEROUND",
    "regPoint",
    "regPoint2",
    "catchBall",
    "showPlayer",
    "stepNext",
    "movePlayer",
    "doAnim",
    "doResultAnim",
    "win",
    "kill",
    "passBall",
    "longPassBall",
    "longPassBallFall",
    "ballAnim",
    "headShoot",
    "saveBall",
    "goal",
    "showGoalEffect",
    "nextRound",
    "playerAnim",
    "playerAnim2",
    "attackEnd",
    "shoot",
    "pausePlayer",
    "resumePlayer",
    "moveBall",
    "moveBall2",
    "pauseBall",
    "resumeBall",
    "gotoBall",
    "handBall",
    "throwBall",
    "freeKickShoot",
    "randomPlayer",
    "goalBall",
    "moveHead",
    "checkPlayer",
    "isPlayerExist",
    "isUserLevelReachTo",
    "isCheckBoxChecked",
    "GetFilePath",
    "DeleteFile",
};

// The framework's three globals, then the game's 79 in registration order.
std::vector<std::string> allGlobals() {
    // The order follows registration only for the reader's sake: the probe chunk looks up each
    // name on its own. The total is 3 framework names, the working-player queries and the 50 names
    // of kMatchGlobals.
    std::vector<std::string> names = {"LLOG", "playSfx", "SKEY"};
    names.insert(names.end(), clubtest::workingPlayerGlobals().begin(), clubtest::workingPlayerGlobals().end());
    names.insert(names.end(), kMatchGlobals.begin(), kMatchGlobals.end());
    return names;
}
// Filled during static initialisation from kMatchGlobals, so it has to stay below that list:
// within one source file such objects are built from top to bottom.
const std::vector<std::string> kGlobals = allGlobals();

// Libraries and loaders that no pool state may reach, since the server's texts run there.
const std::vector<std::string> kForbidden = {"io", "os", "package", "debug", "require", "dofile", "loadfile"};

// Turns the names io and os into {'io','os',}. Lua accepts the trailing comma. Names go in
// unescaped, so one holding a quote or a backslash would break the chunk.
std::string luaList(const std::vector<std::string>& names) {
    std::string list = "{";
    for (const std::string& name : names) list += "'" + name + "',";
    return list + "}";
}

// The chunk every pool state runs: it reports what it lacks or should not have, then runs
// itself one nesting level deeper, which takes the pool's next state.
const std::string& probeChunk() {
    // Built once, on the first call. Both checks append to the same table, so a missing global and
    // a forbidden library are reported alike, by name. The report comes before descend, which
    // makes the outer state's line precede those of the deeper states.
    static const std::string chunk =
        "local wrong = {}\n"
        "for _, name in ipairs(" +
        luaList(kGlobals) +
        ") do\n"
        "  if type(_G[name]) ~= 'function' then wrong[#wrong + 1] = name end\n"
        "end\n"
        "for _, name in ipairs(" +
        luaList(kForbidden) +
        ") do\n"
        "  if _G[name] ~= nil then wrong[#wrong + 1] = name end\n"
        "end\n"
        "report(table.concat(wrong, ' '))\n"
        "descend()\n";
    return chunk;
}

// Shared by the native report, which is a plain function without access to the fixture, and the
// test that reads the lines.
std::vector<std::string>& reports() {
    static std::vector<std::string> lines;
    return lines;
}

void report(const char* wrong) {
    // The running chunk is already counted in the depth, so the outermost one sees depth 1 and
    // reports as state 0.
    const int state = QuorvelLib::ScriptEngine::sharedScriptEngine()->getDepth() - 1;
    reports().push_back(QuorvelLib::string_format("state %d: %s", state, wrong));
}

void descend() {
    QuorvelLib::ScriptEngine* engine = QuorvelLib::ScriptEngine::sharedScriptEngine();
    // Ends the recursion. With a pool of four, the chunks at depths 1 to 3 each start another, and
    // the one at depth 4 returns because no state is left for a fifth.
    if (engine->getDepth() < QuorvelLib::ScriptEngine::kStatePoolSize)
        engine->excute(probeChunk(), nullptr, nullptr);
}

// The game's initialiser plus the two probes.
class ProbeInitor : public tq::OxScriptEngineInitor {
public:
    void extraInit(luabind::State& state) override {
        // The game's globals are installed first, as in a normal run; the probes are added beside
        // them and are not part of kGlobals.
        OxScriptEngineInitor::extraInit(state);
        luabind::registerFunction(state, "report", &report);
        luabind::registerFunction(state, "descend", &descend);
    }
};

class ScriptApiTest : public luatest::LuaApiTest {
protected:
    void SetUp() override {
        LuaApiTest::SetUp();
        // The list is static and outlives a test, so lines of an earlier test would otherwise be
        // compared too.
        reports().clear();
    }

    // A state prepared by the game's initialiser, for reading Lua's error texts.
    std::string errorOf(const std::string& code) {
        // A fresh state for each call, outside the engine's pool, so no global or error of an
        // earlier case can leak into the next.
        luabind::State state(luabind::Libraries::Restricted);
        tq::OxScriptEngineInitor::sharedOxScriptEngineInitor()->extraInit(state);
        // The added line runs only if the code before it raised no error, which is how a stopped
        // chunk is told from a finished one.
        state.run(code + "\nreached = true");
        reached = state.getBool("reached");
        return state.lastError();
    }

    // Overwritten by each errorOf, so it has to be read before the next call.
    bool reached = false;
};

TEST_F(ScriptApiTest, EveryStateOfThePoolAnswersEveryGlobalAndNoFileOrSystemLibrary) {
    // Checked first and fatally: with a name lost from the lists, the chunk would pass without
    // looking for it. 3 and 50 leave 29 for the working-player queries.
    ASSERT_EQ(kGlobals.size(), 82u) << "three framework globals and the game's 79";
    ProbeInitor probe;
    QuorvelLib::ScriptEngine::setInitor(&probe);
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute(probeChunk(), nullptr, nullptr);

    std::vector<std::string> expected;
    for (int state = 0; state < QuorvelLib::ScriptEngine::kStatePoolSize; ++state) {
        // Nothing follows the colon when a state has no wrong names. Comparing whole lists also
        // catches a state that was skipped, visited twice or reported out of order.
        expected.push_back(QuorvelLib::string_format("state %d: ", state));
    }
    EXPECT_EQ(reports(), expected);
    // The probe is local to this test, so the engine must let go of its address before it is
    // destroyed. The comparison above is an EXPECT, so this line is reached even when it fails.
    QuorvelLib::ScriptEngine::setInitor(nullptr);
}

TEST_F(ScriptApiTest, InstallingAgainRebindsTheSameNatives) {
    luatest::RecordingMatchScene scene;
    // Taken before the second installation, so that any additional native shows up as a larger
    // size.
    const size_t bindings = luabind::BindingTable::size();
    QuorvelLib::ScriptEngine::setInitor(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());
    EXPECT_EQ(luabind::BindingTable::size(), bindings) << "no global got a second native";
    EXPECT_EQ(tq::OxScriptEngineInitor::sharedOxScriptEngineInitor(),
              tq::OxScriptEngineInitor::sharedOxScriptEngineInitor());

    runText("doAnim('A1')");
    // Exactly one entry: the global still reaches its native after the second installation, and
    // one call runs it once.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"doAnim(A1)"}));
}

TEST_F(ScriptApiTest, AWrongOrMissingArgumentStopsTheChunkBeforeTheNativeRuns) {
    luatest::RecordingMatchScene scene;
    struct Case {
        const char* call;
        const char* error;
    };
    // Argument numbers count from 1 as in Lua, and the first bad one is named: PLAYMATCH('a', 'b',
    // {}) passes two strings and fails at #3. The expected texts stop after the wanted type,
    // because what follows depends on the value passed.
    const Case cases[] = {
        // string parameters refuse numbers, tables and nothing
        {"regPoint(1, 2)", "bad argument #1 to 'regPoint' (string expected"},
        {"PLAYMATCH('a', 'b', {})", "bad argument #3 to 'PLAYMATCH' (string expected"},
        {"showPlayer('A0')", "bad argument #2 to 'showPlayer' (string expected"},
        {"GetFilePath(7)", "bad argument #1 to 'GetFilePath' (string expected"},
        {"DeleteFile()", "bad argument #1 to 'DeleteFile' (string expected"},
        // int parameters refuse numeric strings and booleans
        {"regPoint('p', '2.9')", "bad argument #2 to 'regPoint' (number expected"},
        {"isUserLevelReachTo(true)", "bad argument #1 to 'isUserLevelReachTo' (number expected"},
        {"playerAnim2('A0', 'run', '1')", "bad argument #3 to 'playerAnim2' (number expected"},
        // float parameters refuse nil and missing values
        {"regPoint2('a', 'b', 'c')", "bad argument #4 to 'regPoint2' (number expected"},
        {"randomPlayer(0, 'p', 1, nil)", "bad argument #4 to 'randomPlayer' (number expected"},
        {"stepNext()", "bad argument #1 to 'stepNext' (number expected"},
        // bool parameters refuse nil and numbers
        {"SET_CHECKD('box', nil)", "bad argument #2 to 'SET_CHECKD' (boolean expected"},
        {"SET_DRAG_TAPPABLE('card', 1)", "bad argument #2 to 'SET_DRAG_TAPPABLE' (boolean expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A search rather than a comparison, since Lua puts the chunk's position before the
        // message. The call in the failure text is evaluated only when the check fails.
        EXPECT_NE(errorOf(c.call).find(c.error), std::string::npos) << errorOf(c.call);
        // Reads what the errorOf just above left behind, so the two checks have to keep this
        // order.
        EXPECT_FALSE(reached) << "the rest of the chunk does not run";
    }
    // The scene lives through the whole loop, so this one check covers all the cases.
    EXPECT_TRUE(scene.calls.empty()) << "no native ran";

    // The accepted call also shows that the scene does record from such a state, which gives the
    // empty list above its meaning.
    EXPECT_EQ(errorOf("regPoint('p', 3, 'extra', {})"), "");
    EXPECT_TRUE(reached) << "extra arguments are ignored";
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"regPoint(p,3)"}));
}

TEST_F(ScriptApiTest, NumbersReachIntsTruncatedTowardZeroAndFloatsNarrowed) {
    struct Case {
        const char* call;
        const char* received;
    };
    // The negative cases tell truncation from rounding down: -1.9 gives -1, where a floor would
    // give -2. 1e300 fits neither type: as an int it is held at 2147483647, as a float it becomes
    // inf. randomPlayer mixes both kinds, cutting 3.99 to 3 while -2.5 passes unchanged.
    const Case cases[] = {
        {"win(1.9)", "isCrtAttackWin(1)"},
        {"win(-1.9)", "isCrtAttackWin(-1)"},
        {"regPoint('p', 2.9)", "regPoint(p,2)"},
        {"moveHead(-0.5)", "moveHead(0)"},
        {"playerAnim2('A0', 'run', -1.2)", "playerAnim2(A0,run,-1)"},
        {"checkPlayer('A1', 1e300)", "checkPlayer(A1,2147483647)"},
        {"randomPlayer(3.99, 'p', 0.1, -2.5)", "randomPlayer(3,p,0.1,-2.5)"},
        {"moveBall('p', 1e300)", "moveBall(p,inf)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A new scene for each case, so the list holds just that case's call.
        luatest::RecordingMatchScene scene;
        runText(c.call);
        EXPECT_EQ(scene.calls, (std::vector<std::string>{c.received}));
    }
}

TEST_F(ScriptApiTest, AReturnedStringStaysValidAfterLaterCalls) {
    const std::string first = roots().putResource("res/first.txt", "1");
    const std::string second = roots().putResource("res/second.txt", "2");
    // The paths are joined only after all three calls, so a result kept in a buffer that the next
    // call reuses would show up as a repeated path. The missing file yields an empty string, hence
    // the expected text ending in a bar.
    EXPECT_EQ(runText("a = GetFilePath('res/first.txt')\n"
                      "b = GetFilePath('res/second.txt')\n"
                      "c = GetFilePath('res/missing.txt')\n"
                      "r = a .. '|' .. b .. '|' .. c"),
              first + "|" + second + "|");
    // Reads the global set by the previous run, so this relies on both runs sharing one Lua state.
    EXPECT_EQ(runText("r = a"), first) << "a global keeps its text across runs";
}

}  // namespace
