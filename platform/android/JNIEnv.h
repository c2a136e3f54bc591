#pragma once
// One native thread's environment in the stand-in Java world: the calls native code makes into
// Java (find a class, look up members, read a static field, call instance methods, make and read
// strings) and the thread's local references. Misuse that a checked JNI mode rejects (invalid,
// deleted or foreign-thread references, wrong argument counts or types, a call whose return
// kind does not match the signature) is reported to the VM and the call does nothing.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/android/JavaObject.h"

namespace android {

class JavaVm;

class JNIEnv {
public:
    JNIEnv(const JNIEnv&) = delete;
    JNIEnv& operator=(const JNIEnv&) = delete;

    // A local reference to the class object, or null when the class is not on the class path.
    jclass findClass(const char* name);
    // Null when the class has no such member (not a misuse: the caller is expected to check).
    jmethodID getMethodId(jclass cls, const char* name, const char* signature);
    jfieldID getStaticFieldId(jclass cls, const char* name, const char* signature);
    // A local reference to the field's value, or null when it holds null.
    jobject getStaticObjectField(jclass cls, jfieldID field);

    jobject newGlobalRef(jobject ref);
    void deleteGlobalRef(jobject ref);
    void deleteLocalRef(jobject ref);

    jstring newStringUtf(const char* utf8);
    jstring newStringUtf(const std::string& utf8) { return newStringUtf(utf8.c_str()); }
    // The UTF-8 text of a string reference; empty for null or a misuse.
    std::string getStringUtf(jstring ref);

    // Instance method calls; the arguments are object references (strings or null).
    template <typename... Args>
    jobject callObjectMethod(jobject receiver, jmethodID method, Args... args) {
        static_assert((std::is_convertible_v<Args, jobject> && ...), "arguments must be object references");
        return invoke(receiver, method, {static_cast<jobject>(args)...}, true);
    }
    template <typename... Args>
    void callVoidMethod(jobject receiver, jmethodID method, Args... args) {
        static_assert((std::is_convertible_v<Args, jobject> && ...), "arguments must be object references");
        invoke(receiver, method, {static_cast<jobject>(args)...}, false);
    }

    // Local references this thread holds now.
    size_t localRefCount() const {
        dropLocalsAfterReset();
        return locals_.size();
    }

    // For the Java side of the stand-ins: wrap an object as a local reference of this thread,
    // and look a reference up (false for an invalid one; null is valid and gives null).
    jobject newLocalRef(JavaObjectPtr object);
    bool resolve(jobject ref, JavaObjectPtr& object) const;

    // Frees, at the end of its scope, every local reference made inside it, as the VM does when
    // a native method returns to Java.
    class LocalFrame {
    public:
        explicit LocalFrame(JNIEnv* env);
        ~LocalFrame();
        LocalFrame(const LocalFrame&) = delete;
        LocalFrame& operator=(const LocalFrame&) = delete;

    private:
        JNIEnv* env_;
        uintptr_t mark_;
    };

private:
    friend class JavaVm;
    explicit JNIEnv(JavaVm& vm);
    // Locals made before a VM reset are gone, as if the thread had returned to Java.
    void dropLocalsAfterReset() const;
    jobject invoke(jobject receiver, jmethodID method, const std::vector<jobject>& args, bool wantsObject);
    bool resolveOrReport(jobject ref, JavaObjectPtr& object, const char* call);
    // The class a class reference stands for; false, reported, when it is not one.
    bool classNameOf(jclass cls, const char* call, std::string& name);

    JavaVm& vm_;
    mutable uint64_t generation_;
    mutable std::map<uintptr_t, JavaObjectPtr> locals_;
};

}  // namespace android
