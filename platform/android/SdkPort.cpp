/*
 * Publishes a scriptable SDK class on the JavaVm class path and carries results back to the game's
 * natives. Setters change the script under mutex_, and those that affect what exists then run
 * install() to bring the class path into line. A Java call enters through an installed method body
 * into call(), which records it and runs the handler. In the other direction, a deliver call
 * copies the registered native under the lock and runs it in a local frame. Handlers and natives
 * run with mutex_ released, so they can call back in.
 */
#include "platform/android/SdkPort.h"

#include "platform/android/JavaVm.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace android {
namespace {

// Both tables are indexed by the value of SdkMethod, and install() turns an index back into one,
// so the enum, the tables and kMethodCount must agree in order and length. For example,
// chenmicheck is 2 and takes the third entry: no parameters, a String result.
const char* const kMethodNames[] = {"initstr", "pay", "chenmicheck", "exitgame"};
const char* const kMethodSignatures[] = {
    "(Ljava/lang/String;)Ljava/lang/String;",
    "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
    "()Ljava/lang/String;",
    "()V",
};

size_t indexOf(SdkMethod method) {
    return static_cast<size_t>(method);
}

SdkPort::Handler fixedAnswer(std::optional<std::string> answer) {
    return [answer](const std::vector<std::optional<std::string>>&) { return answer; };
}

// The SDK class is on the class path from program start, as it would be in the application
// package, so a bridge that looks it up before any test or host script finds it.
const bool installedAtStart = (SdkPort::shared(), true);

}  // namespace

const char* SdkPort::methodName(SdkMethod method) {
    return kMethodNames[indexOf(method)];
}

const char* SdkPort::methodSignature(SdkMethod method) {
    return kMethodSignatures[indexOf(method)];
}

SdkPort& SdkPort::shared() {
    (void)installedAtStart;
    // Never destroyed: natives may be delivered from threads that outlive static destruction.
    static SdkPort* port = [] {
        auto* created = new SdkPort();
        engine::Runtime::onReset([created] { created->reset(); });
        return created;
    }();
    return *port;
}

// Runs while shared() is still initialising its static, so nothing called from here may call
// shared(). object_ is made first because install() publishes it as the instance field's value.
SdkPort::SdkPort() : object_(JavaObject::makeInstance(kClassName)) {
    setDefaults();
    install();
}

// Changes the script only; install() has to follow for the class path to match. Outside the
// constructor the caller holds mutex_.
void SdkPort::setDefaults() {
    scripts_[indexOf(SdkMethod::initstr)] = {fixedAnswer(std::string("{}")), false};
    scripts_[indexOf(SdkMethod::pay)] = {fixedAnswer(std::string()), false};
    scripts_[indexOf(SdkMethod::chenmicheck)] = {fixedAnswer(std::string("{\"Result\":2}")), false};
    scripts_[indexOf(SdkMethod::exitgame)] = {fixedAnswer(std::nullopt), false};
    instance_ = Instance::Present;
    classMissing_ = false;
}

// Brings the class path in line with the script. Method bodies only forward to call(), which
// reads the current handler, so changing an answer needs no reinstall.
void SdkPort::install() {
    bool missing[kMethodCount];
    Instance instance;
    bool classMissing;
    {
        // Copies the script and releases the lock before calling the VM, so install() does not
        // hold this mutex and the VM's together.
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < kMethodCount; ++i) missing[i] = scripts_[i].missing;
        instance = instance_;
        classMissing = classMissing_;
    }
    JavaVm& vm = JavaVm::shared();
    vm.defineClass(kClassName);
    for (size_t i = 0; i < kMethodCount; ++i) {
        if (missing[i]) {
            vm.removeMethod(kClassName, kMethodNames[i], kMethodSignatures[i]);
            continue;
        }
        auto method = static_cast<SdkMethod>(i);
        vm.defineMethod(kClassName, kMethodNames[i], kMethodSignatures[i],
                        [this, method](const JavaObjectPtr&, const std::vector<JavaObjectPtr>& args) {
                            return call(method, args);
                        });
    }
    // FieldMissing makes the lookup of the field id fail, while Null gives a valid id whose value
    // is null.
    if (instance == Instance::FieldMissing) {
        vm.removeStaticField(kClassName, kInstanceField, kInstanceSignature);
    } else {
        vm.setStaticField(kClassName, kInstanceField, kInstanceSignature,
                          instance == Instance::Present ? object_ : nullptr);
    }
    // Comes last, because defineClass() above makes the class visible on every run.
    if (classMissing) vm.removeClass(kClassName);
}

JavaObjectPtr SdkPort::call(SdkMethod method, const std::vector<JavaObjectPtr>& args) {
    SdkCall record{method, {}, std::this_thread::get_id()};
    for (const JavaObjectPtr& arg : args) {
        bool isString = arg && arg->kind() == JavaObject::Kind::String;
        // A null argument and one that is not a string are both recorded as nullopt, which keeps
        // positions: a string followed by null gives two entries.
        record.args.push_back(isString ? std::optional<std::string>(arg->text()) : std::nullopt);
    }
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(record);
        // A copy, so the handler can replace itself through setHandler() while it runs.
        handler = scripts_[indexOf(method)].handler;
    }
    std::optional<std::string> answer = handler ? handler(record.args) : std::nullopt;
    if (method == SdkMethod::exitgame || !answer) return nullptr;
    return JavaObject::makeString(*answer);
}

void SdkPort::setAnswer(SdkMethod method, std::optional<std::string> answer) {
    setHandler(method, fixedAnswer(std::move(answer)));
}

// Takes effect from the next call; one that has already copied its handler keeps it. An empty
// handler answers with a Java null.
void SdkPort::setHandler(SdkMethod method, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[indexOf(method)].handler = std::move(handler);
}

// The inner scope ends the lock before install(), which takes the same non-recursive mutex and
// would otherwise deadlock. setInstance() and setClassMissing() follow the same order.
void SdkPort::setMethodMissing(SdkMethod method, bool missing) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_[indexOf(method)].missing = missing;
    }
    install();
}

void SdkPort::setInstance(Instance state) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        instance_ = state;
    }
    install();
}

void SdkPort::setClassMissing(bool missing) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        classMissing_ = missing;
    }
    install();
}

std::vector<SdkCall> SdkPort::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<SdkCall> SdkPort::calls(SdkMethod method) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<SdkCall> result;
    for (const SdkCall& c : calls_) {
        if (c.method == method) result.push_back(c);
    }
    return result;
}

size_t SdkPort::callCount(SdkMethod method) const {
    return calls(method).size();
}

void SdkPort::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void SdkPort::registerNatives(SetPayResultEntry payResult, SetRenZhengResultEntry renZhengResult) {
    std::lock_guard<std::mutex> lock(mutex_);
    payResult_ = payResult;
    renZhengResult_ = renZhengResult;
}

template <typename Invoke>
bool SdkPort::deliver(const char* name, bool registered, const std::string& json, Invoke&& invoke) {
    if (!registered) {
        engine::log("SdkPort: the native %s is not registered", name);
        return false;
    }
    JNIEnv* env = JavaVm::shared().env();
    // Opened before the two references are made, so both end with the frame; a native that keeps
    // either one for later needs a global reference.
    JNIEnv::LocalFrame frame(env);
    invoke(env, env->newLocalRef(object_), env->newStringUtf(json));
    return true;
}

bool SdkPort::deliverPayResult(const std::string& json) {
    SetPayResultEntry entry;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entry = payResult_;
    }
    return deliver("Java_com_direvozo_stormfen_qvrproject_SetPayResult", entry != nullptr, json,
                   [entry](JNIEnv* env, jobject caller, jstring text) { entry(env, caller, text); });
}

std::optional<bool> SdkPort::deliverRenZhengResult(const std::string& json) {
    SetRenZhengResultEntry entry;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entry = renZhengResult_;
    }
    bool answer = false;
    // The nullopt keeps an unregistered native apart from one that answered false.
    if (!deliver("Java_com_direvozo_stormfen_qvrproject_SetRenZhengResult", entry != nullptr, json,
                 [entry, &answer](JNIEnv* env, jobject caller, jstring text) {
                     answer = entry(env, caller, text);
                 })) {
        return std::nullopt;
    }
    return answer;
}

// True means that the native ran, whatever the JSON said. A future from std::async blocks in its
// destructor, so a caller that drops it still waits for the native.
std::future<bool> SdkPort::deliverPayResultOnNewThread(std::string json) {
    return std::async(std::launch::async, [this, json = std::move(json)] { return deliverPayResult(json); });
}

std::future<std::optional<bool>> SdkPort::deliverRenZhengResultOnNewThread(std::string json) {
    return std::async(std::launch::async,
                      [this, json = std::move(json)] { return deliverRenZhengResult(json); });
}

void SdkPort::reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Handlers set from outside go too, so PaymentDialog must be installed again before it
        // answers pay.
        setDefaults();
        calls_.clear();
    }
    install();
}

}  // namespace android
