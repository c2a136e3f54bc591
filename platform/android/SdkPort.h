#pragma once
// The TV platform SDK's Java side, scriptable: it puts the SDK class on the stand-in class path
// (its static `instance` and the instance methods initstr, pay, chenmicheck and exitgame), lets
// tests and the desktop host decide what each method answers or whether it exists at all,
// records every call with its arguments, and delivers the platform's two results to the natives
// the game registers, on the calling thread or on a new one, as the Java side would.
//
// Defaults (also after a reset): every member present; initstr answers "{}", pay answers "",
// chenmicheck answers {"Result":2} (go on playing). Registered natives survive a reset: they
// are code of the game, not state.
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/JNIEnv.h"
#include "platform/android/JavaObject.h"

namespace android {

enum class SdkMethod { initstr, pay, chenmicheck, exitgame };

// One call of an SDK method as Java received it. A null string argument is nullopt.
struct SdkCall {
    SdkMethod method;
    std::vector<std::optional<std::string>> args;
    std::thread::id thread;
};

// The natives the SDK calls back: (environment, calling object, JSON text).
using SetPayResultEntry = void (*)(JNIEnv* env, jobject caller, jstring json);
using SetRenZhengResultEntry = jboolean (*)(JNIEnv* env, jobject caller, jstring json);

class SdkPort {
public:
    static constexpr const char kClassName[] = "com/direvozo/stormfen/qvrproject";
    static constexpr const char kInstanceField[] = "instance";
    static constexpr const char kInstanceSignature[] = "Lcom/direvozo/stormfen/qvrproject;";
    static const char* methodName(SdkMethod method);
    static const char* methodSignature(SdkMethod method);

    static SdkPort& shared();

    SdkPort(const SdkPort&) = delete;
    SdkPort& operator=(const SdkPort&) = delete;

    // Scripting. A handler gets the call's arguments and returns the answer (nullopt is a Java
    // null); it runs on the calling thread without any lock held, so it may deliver a result
    // itself. A fixed answer is a handler that always returns it. exitgame's answer is unused.
    using Handler =
        std::function<std::optional<std::string>(const std::vector<std::optional<std::string>>& args)>;
    void setAnswer(SdkMethod method, std::optional<std::string> answer);
    void setHandler(SdkMethod method, Handler handler);
    // A missing method cannot be looked up (its method id lookup gives null).
    void setMethodMissing(SdkMethod method, bool missing = true);
    // Present: `instance` holds the SDK object. FieldMissing: no such static field. Null: the
    // field exists but holds null (the Java side has not created its object).
    enum class Instance { Present, FieldMissing, Null };
    void setInstance(Instance state);
    // The whole class is absent from the class path.
    void setClassMissing(bool missing = true);

    // Recording, in call order.
    std::vector<SdkCall> calls() const;
    std::vector<SdkCall> calls(SdkMethod method) const;
    size_t callCount(SdkMethod method) const;
    void clearCalls();

    // The game registers its two natives, as Java's native-method registration would bind them.
    void registerNatives(SetPayResultEntry payResult, SetRenZhengResultEntry renZhengResult);

    // Calls the pay-result native on the calling thread, inside a local frame of that thread's
    // environment. False, with a log line, when no native is registered.
    bool deliverPayResult(const std::string& json);
    // The real-name result native's answer; nullopt, with a log line, when none is registered.
    std::optional<bool> deliverRenZhengResult(const std::string& json);
    // The same, from a new thread; the future is ready once the native has returned.
    std::future<bool> deliverPayResultOnNewThread(std::string json);
    std::future<std::optional<bool>> deliverRenZhengResultOnNewThread(std::string json);

    // Defaults back, calls forgotten; registered natives stay.
    void reset();

private:
    SdkPort();

    struct Script {
        Handler handler;
        bool missing = false;
    };
    static constexpr size_t kMethodCount = 4;

    void install();
    JavaObjectPtr call(SdkMethod method, const std::vector<JavaObjectPtr>& args);
    void setDefaults();
    // Runs a native inside a local frame of the calling thread, with the SDK object as caller
    // and the JSON as a string argument. False, with a log line, when it is not registered.
    template <typename Invoke>
    bool deliver(const char* name, bool registered, const std::string& json, Invoke&& invoke);

    mutable std::mutex mutex_;
    Script scripts_[kMethodCount];
    Instance instance_ = Instance::Present;
    bool classMissing_ = false;
    JavaObjectPtr object_;
    std::vector<SdkCall> calls_;
    SetPayResultEntry payResult_ = nullptr;
    SetRenZhengResultEntry renZhengResult_ = nullptr;
};

}  // namespace android
