// The executors around the script engine: script-call actions and their executor on the shared
// engine, and the stand-alone executors with a library-free state of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CCBScriptCallExcutor.h"
#include "framework/CCScriptCall.h"
#include "framework/DefaultScriptExcutor.h"
#include "framework/ScriptEngine.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/luabind/NativeFunction.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Frames.h"

namespace {

using QuorvelLib::CCBScriptCallExcutor;
using QuorvelLib::DefaultScriptExcutor;
using QuorvelLib::ScriptEngine;
using QuorvelLib::ScriptExcuteDelegate;
using QuorvelLib::Variant;
using QuorvelLib::VariantMap;

class ScriptExecutorsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // After the base set-up, so that entries it may have logged are dropped too.
        engine::Log::clearCaptured();
    }
};

// Reads a global of the first state under a second name. A run clears the globals it names as
// results, so asking for markG itself would give 0; for "mark" the chunk is "mark = markG", which
// copies the value into a result and leaves markG as it was. An unset global gives 0.
int readTopLevelInt(const char* name) {
    VariantMap results{{name, Variant::create(-1)}};
    ScriptEngine::sharedScriptEngine()->excute(std::string(name) + " = " + name + "G", nullptr, &results);
    return results[name]->getIntValue();
}

TEST_F(ScriptExecutorsTest, TheScriptCallExecutorRunsOnTheEnginesFirstState) {
    CCBScriptCallExcutor* executor = CCBScriptCallExcutor::sharedCCBScriptCallExcutor();
    EXPECT_EQ(executor, CCBScriptCallExcutor::sharedCCBScriptCallExcutor());

    // Runs without a results map, so markG stays on the first state for later runs to read.
    executor->Excute("markG = 5");
    EXPECT_EQ(5, readTopLevelInt("mark"));

    // Neither an empty nor a null text is an error: both leave the log without an entry.
    executor->Excute("");
    executor->Excute(nullptr);
    EXPECT_FALSE(engine::Log::contains("script"));
    // What ran before the error stays, so markG is 6 and the assignment behind it does not happen.
    executor->Excute("markG = 6 error('stop') markG = 7");
    EXPECT_TRUE(engine::Log::contains("script error: "));
    EXPECT_EQ(6, readTopLevelInt("mark"));
}

// Keeps every text it is handed.
class RecordingExcutor : public CCScriptActionExcutor {
public:
    std::vector<std::string> texts;
    // Builds a string from the pointer, so code must not be null. An action without a text hands
    // over an empty one.
    void Excute(const char* code) override { texts.push_back(code); }
};

TEST_F(ScriptExecutorsTest, AScriptCallRunsItsTextOnceWhenASequenceReachesIt) {
    engine::Scene* stage = engine::Scene::create();
    engine::Director::shared().runWithScene(stage);
    // One frame makes the stage the running scene before the node's actions are to advance.
    testsupport::step();
    engine::Node* node = engine::Node::create();
    stage->addChild(node);
    // Counts its own runs, so a call repeated in later frames would show as more than 1.
    const std::string counting = "ranG = (ranG or 0) + 1";

    // No executor yet: the call runs nothing.
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), CCScriptCall::create(counting)));
    // 0.2 seconds pass the delay of 0.1, so the call is reached and dropped. It is not kept for an
    // executor set later: the count further down is 1, not 2.
    testsupport::advance(0.2, 0.05f);
    EXPECT_EQ(0, readTopLevelInt("ran"));

    CCScriptCall::SetCCScriptActionExcutor(CCBScriptCallExcutor::sharedCCBScriptCallExcutor());
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), CCScriptCall::create(counting)));
    // Half of the delay: the sequence has not reached the call yet.
    testsupport::step(0.05f);
    EXPECT_EQ(0, readTopLevelInt("ran"));
    testsupport::advance(0.3, 0.05f);
    EXPECT_EQ(1, readTopLevelInt("ran"));
    EXPECT_EQ(0u, node->getNumberOfRunningActions());

    RecordingExcutor recording;
    CCScriptCall::SetCCScriptActionExcutor(&recording);
    CCScriptCall* empty = CCScriptCall::create();
    node->runAction(empty);
    testsupport::step();
    // An action made without a text still calls its executor, once, with an empty string.
    EXPECT_EQ(std::vector<std::string>{""}, recording.texts);
}

TEST_F(ScriptExecutorsTest, AScriptCallKeepsACopyOfItsTextAndHasNoReverseOrCopy) {
    std::string text = "a = 1";
    CCScriptCall* call = CCScriptCall::create(text);
    text = "changed";
    EXPECT_EQ("a = 1", call->getscript());
    call->setscript("b = 2");
    EXPECT_EQ("b = 2", call->getscript());
    // Code that reverses or copies actions in general has to expect null from this one.
    EXPECT_EQ(nullptr, call->reverse());
    EXPECT_EQ(nullptr, call->copyWithZone(nullptr));
    EXPECT_EQ(nullptr, call->clone());
    EXPECT_EQ("", CCScriptCall::create()->getscript());
}

// Reads the in-executing flag of the shared executor from inside a chunk.
bool sharedIsExcuting() {
    return DefaultScriptExcutor::sharedScriptExcutor()->getInExcuting();
}

TEST_F(ScriptExecutorsTest, TheDefaultExecutorHasNoLibrariesAndTakesTypedParameters) {
    DefaultScriptExcutor* executor = DefaultScriptExcutor::sharedScriptExcutor();
    luabind::State& state = executor->getState();
    // The test's native goes straight into this executor's state. It is asserted because the chunk
    // below would fail at excuting() without it.
    ASSERT_TRUE(luabind::registerFunction(state, "excuting", &sharedIsExcuting));

    executor->setParam("i", 7);
    executor->setParam("f", 0.5f);
    executor->setParam("b", true);
    executor->setParam("s", "abc");
    // A null text crosses as an empty string. As nil it would make the concatenation below raise
    // an error; so "abc", "" and "!" join to "abc!". The cast settles the type of the argument.
    executor->setParam("none", static_cast<const char*>(nullptr));
    // excute hands back the executor's own state, where results are read as globals: 7 + 0.5 is
    // 7.5. The flag read by excuting() is true during the run and false again after it.
    EXPECT_EQ(&state,
              &executor->excute("sum = i + f  flag = not b  joined = s .. none .. '!'  during = excuting()"));
    EXPECT_DOUBLE_EQ(7.5, state.getNumber("sum"));
    EXPECT_FALSE(state.getBool("flag"));
    EXPECT_EQ("abc!", state.getString("joined"));
    EXPECT_TRUE(state.getBool("during"));
    EXPECT_FALSE(executor->getInExcuting());

    for (const char* library : {"string", "math", "table", "type", "pcall", "print", "io", "os"}) {
        SCOPED_TRACE(library);
        // Compares with nil directly, as type() is itself among the names missing from this state.
        executor->excute((std::string("absent = ") + library + " == nil").c_str());
        EXPECT_TRUE(state.getBool("absent"));
    }
    EXPECT_EQ(LUA_TFUNCTION, state.typeOf("LLOG"));
    EXPECT_FALSE(engine::Log::contains("script error"));
    executor->excute("LLOG(1)");
    EXPECT_TRUE(engine::Log::contains("bad argument #1 to 'LLOG'"));
}

TEST_F(ScriptExecutorsTest, NewExecutorsAreSeparateAndOwnedByTheirPointer) {
    boost::shared_ptr<DefaultScriptExcutor> first = DefaultScriptExcutor::newScriptExcutor();
    boost::shared_ptr<DefaultScriptExcutor> second = DefaultScriptExcutor::newScriptExcutor();
    first->excute("own = 1");
    // first set own on its state; neither second nor the shared executor may see it.
    EXPECT_EQ(LUA_TNIL, second->getState().typeOf("own"));
    EXPECT_EQ(LUA_TFUNCTION, second->getState().typeOf("LLOG"));
    EXPECT_EQ(LUA_TNIL, DefaultScriptExcutor::sharedScriptExcutor()->getState().typeOf("own"));

    first->getScripts()["intro"] = "x = 1";
    EXPECT_EQ("x = 1", first->loadScript("intro"));
    EXPECT_EQ("", first->loadScript("missing"));
    EXPECT_EQ(1u, first->getScripts().count("missing"));
}

// Counts its destructions.
class CountedExcutor : public DefaultScriptExcutor {
public:
    // Keeps a pointer to the caller's counter, which must outlive the executor because the
    // destructor writes to it.
    explicit CountedExcutor(int* destroyed) : destroyed_(destroyed) {}
    ~CountedExcutor() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST_F(ScriptExecutorsTest, ReplacingTheExecutorDestroysTheOldOneButNeverTheSharedDefault) {
    DefaultScriptExcutor* shared = DefaultScriptExcutor::sharedScriptExcutor();
    EXPECT_EQ(shared, ScriptExcuteDelegate::getScriptExcutor());
    EXPECT_EQ(shared, ScriptExcuteDelegate::getScriptExcutor());

    int destroyed = 0;
    auto* own = new CountedExcutor(&destroyed);
    // Ownership passes to the delegate here, so the test has no delete of its own.
    ScriptExcuteDelegate::setScriptExcutor(own);
    EXPECT_EQ(own, ScriptExcuteDelegate::getScriptExcutor());
    // Setting the executor already in place must not destroy it, or the delegate would be left
    // with a dead pointer.
    ScriptExcuteDelegate::setScriptExcutor(own);
    EXPECT_EQ(0, destroyed);

    ScriptExcuteDelegate::setScriptExcutor(shared);
    EXPECT_EQ(1, destroyed);
    ScriptExcuteDelegate::setScriptExcutor(new CountedExcutor(&destroyed));
    // The shared default was replaced, not destroyed: it still runs chunks.
    EXPECT_EQ(shared, DefaultScriptExcutor::sharedScriptExcutor());
    shared->excute("alive = true");
    EXPECT_TRUE(shared->getState().getBool("alive"));

    // Drops the second counted executor while the local counter it writes to still exists. After
    // this the delegate falls back to the shared default.
    ScriptExcuteDelegate::setScriptExcutor(nullptr);
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(shared, ScriptExcuteDelegate::getScriptExcutor());
}

}  // namespace
