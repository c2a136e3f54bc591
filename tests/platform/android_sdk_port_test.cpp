#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JNIEnv.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaVm.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace android;
using Strings = std::vector<std::optional<std::string>>;

// What the natives saw, written from whichever thread delivers.
struct Delivery {
    std::string entry;
    std::string json;
    std::thread::id thread;
    JNIEnv* env = nullptr;
    bool callerIsTheSdkObject = false;
};
std::mutex deliveriesMutex;
std::vector<Delivery> deliveries;

void record(const char* entry, JNIEnv* env, jobject caller, jstring json) {
    JavaObjectPtr callerObject;
    bool isSdk = env->resolve(caller, callerObject) && callerObject &&
                 callerObject->className() == SdkPort::kClassName;
    std::lock_guard<std::mutex> lock(deliveriesMutex);
    deliveries.push_back({entry, env->getStringUtf(json), std::this_thread::get_id(), env, isSdk});
}

void testPayResult(JNIEnv* env, jobject caller, jstring json) {
    record("pay", env, caller, json);
}

jboolean testRenZhengResult(JNIEnv* env, jobject caller, jstring json) {
    record("renzheng", env, caller, json);
    return env->getStringUtf(json) == "{\"Result\":1}";
}

class AndroidSdkPort : public ::testing::Test {
protected:
    void SetUp() override {
        port.registerNatives(testPayResult, testRenZhengResult);
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Runtime::resetAll();
        std::lock_guard<std::mutex> lock(deliveriesMutex);
        deliveries.clear();
    }

    // The SDK object as a bridge gets it: the static field `instance`, kept as a global.
    jobject sdkInstance() {
        JNIEnv* env = JavaBridge::getEnv();
        jclass cls = env->findClass(SdkPort::kClassName);
        if (!cls) return nullptr;
        jfieldID field = env->getStaticFieldId(cls, SdkPort::kInstanceField, SdkPort::kInstanceSignature);
        jobject local = field ? env->getStaticObjectField(cls, field) : nullptr;
        jobject global = env->newGlobalRef(local);
        env->deleteLocalRef(local);
        env->deleteLocalRef(cls);
        return global;
    }

    // One call through the engine's JNI helper, releasing every local it makes.
    std::optional<std::string> callSdk(SdkMethod method, const std::vector<std::string>& texts = {}) {
        JavaMethodInfo info;
        if (!JavaBridge::getMethodInfo(info, SdkPort::kClassName, SdkPort::methodName(method),
                                       SdkPort::methodSignature(method))) {
            return "<missing>";
        }
        JNIEnv* env = info.env;
        jobject self = sdkInstance();
        std::vector<jstring> args;
        for (const std::string& t : texts) args.push_back(env->newStringUtf(t));
        std::optional<std::string> answer;
        if (method == SdkMethod::exitgame) {
            env->callVoidMethod(self, info.methodId);
        } else {
            jstring result = static_cast<jstring>(
                args.size() == 0   ? env->callObjectMethod(self, info.methodId)
                : args.size() == 1 ? env->callObjectMethod(self, info.methodId, args[0])
                                   : env->callObjectMethod(self, info.methodId, args[0], args[1]));
            if (result) answer = JavaBridge::jstringToUtf8(result);
            env->deleteLocalRef(result);
        }
        for (jstring a : args) env->deleteLocalRef(a);
        env->deleteLocalRef(info.classId);
        env->deleteGlobalRef(self);
        return answer;
    }

    // The arguments each method takes.
    static std::vector<std::string> argumentsOf(SdkMethod method) {
        switch (method) {
            case SdkMethod::initstr:
                return {"{}"};
            case SdkMethod::pay:
                return {"p", "o"};
            default:
                return {};
        }
    }

    std::vector<Delivery> delivered() {
        std::lock_guard<std::mutex> lock(deliveriesMutex);
        return deliveries;
    }

    SdkPort& port = SdkPort::shared();
};

TEST_F(AndroidSdkPort, DefaultsAnswerAndEveryCallIsRecorded) {
    const char* initArgument = "{\"cpId\":\"c\",\"gameId\":\"g\",\"key\":\"1234567890123456789\"}";
    EXPECT_EQ(callSdk(SdkMethod::initstr, {initArgument}), "{}");
    EXPECT_EQ(callSdk(SdkMethod::pay, {"diamond_60", "order-1"}), "");
    EXPECT_EQ(callSdk(SdkMethod::chenmicheck), "{\"Result\":2}");
    EXPECT_EQ(callSdk(SdkMethod::exitgame), std::nullopt);

    std::vector<SdkCall> calls = port.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, SdkMethod::initstr);
    EXPECT_EQ(calls[0].args, (Strings{std::string(initArgument)}));
    EXPECT_EQ(calls[1].method, SdkMethod::pay);
    EXPECT_EQ(calls[1].args, (Strings{std::string("diamond_60"), std::string("order-1")}));
    EXPECT_TRUE(calls[2].args.empty());
    EXPECT_EQ(calls[3].method, SdkMethod::exitgame);
    for (const SdkCall& c : calls) EXPECT_EQ(c.thread, std::this_thread::get_id());
    EXPECT_EQ(port.callCount(SdkMethod::pay), 1u);
    EXPECT_EQ(JavaBridge::getEnv()->localRefCount(), 0u);
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
}

TEST_F(AndroidSdkPort, AnswersAndHandlersAreScriptable) {
    port.setAnswer(SdkMethod::initstr, std::string("{\"userId\":\"u-1\",\"bossId\":\"101\"}"));
    port.setAnswer(SdkMethod::pay, std::nullopt);
    std::deque<std::string> checks = {"{\"Result\":2}", "{\"Result\":0}", "{}"};
    port.setHandler(SdkMethod::chenmicheck, [&checks](const Strings&) {
        std::string next = checks.front();
        checks.pop_front();
        return std::optional<std::string>(next);
    });

    EXPECT_EQ(callSdk(SdkMethod::initstr, {"{}"}), "{\"userId\":\"u-1\",\"bossId\":\"101\"}");
    EXPECT_EQ(callSdk(SdkMethod::pay, {"p", "o"}), std::nullopt) << "a Java null answer";
    EXPECT_EQ(callSdk(SdkMethod::chenmicheck), "{\"Result\":2}");
    EXPECT_EQ(callSdk(SdkMethod::chenmicheck), "{\"Result\":0}");
    EXPECT_EQ(callSdk(SdkMethod::chenmicheck), "{}");
}

// The lookups a bridge makes can each be made to fail, and come back when the script allows.
TEST_F(AndroidSdkPort, EachLookupFailureCanBeProvoked) {
    for (SdkMethod method :
         {SdkMethod::initstr, SdkMethod::pay, SdkMethod::chenmicheck, SdkMethod::exitgame}) {
        SCOPED_TRACE(SdkPort::methodName(method));
        port.setMethodMissing(method);
        EXPECT_EQ(callSdk(method, argumentsOf(method)), "<missing>");
        EXPECT_EQ(port.callCount(method), 0u);
        port.setMethodMissing(method, false);
        EXPECT_NE(callSdk(method, argumentsOf(method)), "<missing>");
        EXPECT_EQ(port.callCount(method), 1u);
    }

    JavaMethodInfo info;
    port.setInstance(SdkPort::Instance::FieldMissing);
    EXPECT_TRUE(JavaBridge::getMethodInfo(info, SdkPort::kClassName, "initstr",
                                          SdkPort::methodSignature(SdkMethod::initstr)));
    jclass cls = JavaBridge::getEnv()->findClass(SdkPort::kClassName);
    EXPECT_EQ(
        JavaBridge::getEnv()->getStaticFieldId(cls, SdkPort::kInstanceField, SdkPort::kInstanceSignature),
        nullptr);
    EXPECT_EQ(JavaBridge::getEnv()->getStaticFieldId(cls, SdkPort::kInstanceField, "Ljava/lang/Object;"),
              nullptr);

    port.setInstance(SdkPort::Instance::Null);
    EXPECT_EQ(sdkInstance(), nullptr);
    port.setInstance(SdkPort::Instance::Present);
    EXPECT_NE(sdkInstance(), nullptr);

    port.setClassMissing();
    EXPECT_EQ(JavaBridge::getEnv()->findClass(SdkPort::kClassName), nullptr);
    EXPECT_EQ(callSdk(SdkMethod::initstr, {"{}"}), "<missing>");
    port.setClassMissing(false);
    EXPECT_EQ(callSdk(SdkMethod::initstr, {"{}"}), "{}");
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
}

TEST_F(AndroidSdkPort, NativesRunOnTheDeliveringThreadWithItsEnvironment) {
    JNIEnv* mainEnv = JavaBridge::getEnv();
    EXPECT_TRUE(port.deliverPayResult("{\"payResult\":\"true\"}"));
    EXPECT_TRUE(port.deliverPayResultOnNewThread("{\"payResult\":\"cancelled\"}").get());
    EXPECT_EQ(port.deliverRenZhengResult("{\"Result\":1}"), true);
    EXPECT_EQ(port.deliverRenZhengResultOnNewThread("{\"Result\":3}").get(), false);

    std::vector<Delivery> seen = delivered();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].entry, "pay");
    EXPECT_EQ(seen[0].json, "{\"payResult\":\"true\"}");
    EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
    EXPECT_EQ(seen[0].env, mainEnv);
    EXPECT_EQ(seen[1].json, "{\"payResult\":\"cancelled\"}");
    EXPECT_NE(seen[1].thread, std::this_thread::get_id());
    EXPECT_NE(seen[1].env, mainEnv);
    EXPECT_EQ(seen[2].entry, "renzheng");
    EXPECT_EQ(seen[3].json, "{\"Result\":3}");
    EXPECT_NE(seen[3].thread, std::this_thread::get_id());
    for (const Delivery& d : seen) EXPECT_TRUE(d.callerIsTheSdkObject);
    EXPECT_EQ(mainEnv->localRefCount(), 0u) << "the delivery's local frame is released";
}

TEST_F(AndroidSdkPort, AHandlerMayDeliverAResultWhileJavaIsCalled) {
    port.setHandler(SdkMethod::pay, [this](const Strings& args) {
        port.deliverPayResultOnNewThread("{\"payResult\":\"" + args[1].value_or("") + "\"}").get();
        port.deliverPayResult("{\"payResult\":\"again\"}");
        return std::optional<std::string>("ok");
    });
    EXPECT_EQ(callSdk(SdkMethod::pay, {"p", "order-9"}), "ok");
    std::vector<Delivery> seen = delivered();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].json, "{\"payResult\":\"order-9\"}");
    EXPECT_EQ(seen[1].json, "{\"payResult\":\"again\"}");
}

TEST_F(AndroidSdkPort, UnregisteredNativesAreLoggedAndNotCalled) {
    port.registerNatives(nullptr, nullptr);
    EXPECT_FALSE(port.deliverPayResult("{}"));
    EXPECT_EQ(port.deliverRenZhengResultOnNewThread("{}").get(), std::nullopt);
    EXPECT_TRUE(engine::Log::contains(
        "SdkPort: the native Java_com_direvozo_stormfen_qvrproject_SetPayResult is not registered"));
    EXPECT_TRUE(engine::Log::contains(
        "SdkPort: the native Java_com_direvozo_stormfen_qvrproject_SetRenZhengResult is not registered"));
    EXPECT_TRUE(delivered().empty());
}

TEST_F(AndroidSdkPort, ResetRestoresTheDefaultsAndKeepsTheNatives) {
    port.setAnswer(SdkMethod::initstr, std::string("{\"userId\":\"x\"}"));
    callSdk(SdkMethod::initstr, {"{}"});
    port.setMethodMissing(SdkMethod::pay);
    port.setInstance(SdkPort::Instance::Null);

    engine::Runtime::resetAll();

    EXPECT_TRUE(port.calls().empty());
    EXPECT_EQ(callSdk(SdkMethod::initstr, {"{}"}), "{}");
    EXPECT_EQ(callSdk(SdkMethod::pay, {"p", "o"}), "");
    EXPECT_TRUE(port.deliverPayResult("{\"payResult\":\"true\"}"));
    EXPECT_EQ(delivered().size(), 1u);
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
}

}  // namespace
