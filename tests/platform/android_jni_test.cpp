#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/android/JNIEnv.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/JavaVm.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace android;

const char kGreeter[] = "test/Greeter";
const char kGreet[] = "(Ljava/lang/String;)Ljava/lang/String;";

// A small class: greet(String) -> "hello " + name, poke() -> void, and a static `instance`.
class AndroidJni : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVm& vm = JavaVm::shared();
        vm.defineClass(kGreeter);
        vm.defineMethod(
            kGreeter, "greet", kGreet, [this](const JavaObjectPtr&, const std::vector<JavaObjectPtr>& a) {
                ++bodyRuns;
                return JavaObject::makeString("hello " + (a[0] ? a[0]->text() : std::string("null")));
            });
        vm.defineMethod(kGreeter, "poke", "()V",
                        [this](const JavaObjectPtr&, const std::vector<JavaObjectPtr>&) {
                            ++bodyRuns;
                            return JavaObjectPtr();
                        });
        vm.setStaticField(kGreeter, "instance", "Ltest/Greeter;", JavaObject::makeInstance(kGreeter));
        env = JavaBridge::getEnv();
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Runtime::resetAll();
    }

    // A local reference to the static instance, found the way a bridge finds it.
    jobject instanceRef() {
        jclass cls = env->findClass(kGreeter);
        jobject obj =
            env->getStaticObjectField(cls, env->getStaticFieldId(cls, "instance", "Ltest/Greeter;"));
        env->deleteLocalRef(cls);
        return obj;
    }

    JNIEnv* env = nullptr;
    std::atomic<int> bodyRuns{0};
};

TEST_F(AndroidJni, MethodInfoLookupAndCallRoundTripUtf8) {
    JavaMethodInfo info;
    ASSERT_TRUE(JavaBridge::getMethodInfo(info, kGreeter, "greet", kGreet));
    EXPECT_EQ(info.env, env);
    ASSERT_NE(info.classId, nullptr);

    jobject self = instanceRef();
    jstring name = env->newStringUtf("世界");
    jstring answer = static_cast<jstring>(info.env->callObjectMethod(self, info.methodId, name));
    EXPECT_EQ(JavaBridge::jstringToUtf8(answer), "hello 世界");
    EXPECT_EQ(JavaBridge::jstringToUtf8(nullptr), "");

    for (jobject ref : {self, name, answer, info.classId}) env->deleteLocalRef(ref);
    EXPECT_EQ(env->localRefCount(), 0u);
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
}

TEST_F(AndroidJni, FailedLookupsReturnNothingToRelease) {
    JavaVm::shared().defineClass("test/Empty");
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        const char* logged;
    };
    const Case cases[] = {
        {"test/Missing", "greet", kGreet, "JavaBridge: class test/Missing not found"},
        {kGreeter, "greet", "(Ljava/lang/String;)V",
         "JavaBridge: method greet (Ljava/lang/String;)V not found"},
        {kGreeter, "wave", "()V", "JavaBridge: method wave ()V not found"},
        {"test/Empty", "greet", kGreet, "JavaBridge: method greet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        JavaMethodInfo info;
        EXPECT_FALSE(JavaBridge::getMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.classId, nullptr);
        EXPECT_EQ(env->localRefCount(), 0u);
        EXPECT_TRUE(engine::Log::contains(c.logged));
    }

    // Removing a member or the class makes later lookups fail.
    JavaVm::shared().removeMethod(kGreeter, "poke", "()V");
    JavaMethodInfo info;
    EXPECT_FALSE(JavaBridge::getMethodInfo(info, kGreeter, "poke", "()V"));
    JavaVm::shared().removeClass(kGreeter);
    EXPECT_EQ(env->findClass(kGreeter), nullptr);
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
}

TEST_F(AndroidJni, EachThreadHasItsOwnEnvironmentAndOnlyGlobalsCross) {
    jobject local = instanceRef();
    jobject global = env->newGlobalRef(local);
    JavaMethodInfo info;
    ASSERT_TRUE(JavaBridge::getMethodInfo(info, kGreeter, "poke", "()V"));

    JNIEnv* otherEnv = nullptr;
    std::thread other([&] {
        otherEnv = JavaBridge::getEnv();
        EXPECT_EQ(otherEnv, JavaBridge::getEnv());
        otherEnv->callVoidMethod(local, info.methodId);   // a local of the main thread: refused
        otherEnv->callVoidMethod(global, info.methodId);  // a global: fine
    });
    other.join();

    EXPECT_NE(otherEnv, env);
    EXPECT_EQ(bodyRuns, 1);
    ASSERT_EQ(JavaVm::shared().misuses().size(), 1u);
    EXPECT_NE(JavaVm::shared().misuses()[0].find("invalid reference"), std::string::npos);
    EXPECT_TRUE(engine::Log::contains("JNI misuse: CallVoidMethod with an invalid reference"));
}

// Every misuse is reported once and the Java body never runs.
TEST_F(AndroidJni, MisuseIsReportedAndDoesNothing) {
    jmethodID greet = env->getMethodId(env->findClass(kGreeter), "greet", kGreet);
    jmethodID poke = env->getMethodId(env->findClass(kGreeter), "poke", "()V");
    jobject self = instanceRef();
    jobject global = env->newGlobalRef(self);
    jstring text = env->newStringUtf("x");
    jclass cls = env->findClass(kGreeter);
    jstring deleted = env->newStringUtf("gone");
    env->deleteLocalRef(deleted);

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"delete twice", [&] { env->deleteLocalRef(deleted); }},
        {"local delete of a global", [&] { env->deleteLocalRef(global); }},
        {"global delete of a local", [&] { env->deleteGlobalRef(text); }},
        {"too few arguments", [&] { env->callObjectMethod(self, greet); }},
        {"too many arguments", [&] { env->callObjectMethod(self, greet, text, text); }},
        {"class for a string", [&] { env->callObjectMethod(self, greet, cls); }},
        {"void call of a string method", [&] { env->callVoidMethod(self, greet, text); }},
        {"object call of a void method", [&] { env->callObjectMethod(self, poke); }},
        {"null receiver", [&] { env->callVoidMethod(nullptr, poke); }},
        {"class as receiver", [&] { env->callVoidMethod(cls, poke); }},
        {"null method", [&] { env->callVoidMethod(self, nullptr); }},
        {"deleted argument", [&] { env->callObjectMethod(self, greet, deleted); }},
        {"string of a deleted reference", [&] { env->getStringUtf(deleted); }},
    };
    size_t before = 0;
    for (const auto& [name, misuse] : cases) {
        SCOPED_TRACE(name);
        misuse();
        EXPECT_EQ(JavaVm::shared().misuses().size(), before + 1);
        before = JavaVm::shared().misuses().size();
    }
    EXPECT_EQ(bodyRuns, 0);

    // A null string argument is allowed and reaches Java as null.
    jstring answer = static_cast<jstring>(env->callObjectMethod(self, greet, nullptr));
    EXPECT_EQ(env->getStringUtf(answer), "hello null");
    EXPECT_EQ(JavaVm::shared().misuses().size(), before);
}

TEST_F(AndroidJni, LocalFrameFreesWhatWasMadeInsideIt) {
    jstring kept = env->newStringUtf("kept");
    {
        JNIEnv::LocalFrame frame(env);
        env->newStringUtf("a");
        env->findClass(kGreeter);
        EXPECT_EQ(env->localRefCount(), 3u);
    }
    EXPECT_EQ(env->localRefCount(), 1u);
    EXPECT_EQ(env->getStringUtf(kept), "kept");
}

TEST_F(AndroidJni, ResetDropsEveryReferenceButKeepsTheClassPath) {
    jobject global = env->newGlobalRef(instanceRef());
    env->deleteLocalRef(global);  // a misuse, so there is something to clear
    ASSERT_EQ(JavaVm::shared().globalRefCount(), 1u);

    engine::Runtime::resetAll();

    EXPECT_EQ(JavaBridge::getEnv()->localRefCount(), 0u);
    EXPECT_EQ(JavaVm::shared().globalRefCount(), 0u);
    EXPECT_TRUE(JavaVm::shared().misuses().empty());
    jclass cls = env->findClass(kGreeter);
    EXPECT_NE(cls, nullptr);
    env->callVoidMethod(global, env->getMethodId(cls, "poke", "()V"));
    EXPECT_EQ(bodyRuns, 0);
    EXPECT_EQ(JavaVm::shared().misuses().size(), 1u);
}

}  // namespace
