#pragma once
// The stand-in Java virtual machine: the class path (classes defined by the platform stand-ins
// with their methods and static fields), the global references, one environment per native
// thread, and a record of JNI misuse (what a checked JNI mode would reject), so that tests can
// require a bridge to use references the way a device demands.
//
// A reset drops every reference (global and local, on every thread) and the misuse record. The
// class path stays: it is the loaded code, owned by whoever defined the classes.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/android/JavaObject.h"

namespace android {

class JNIEnv;

class JavaVm {
public:
    static JavaVm& shared();

    // The calling thread's environment: attached on first use, detached when the thread ends.
    JNIEnv* env();

    // Class path. Defining something that exists keeps its identity (class object, method and
    // field ids) and replaces its body or value; removing makes lookups fail, while ids that
    // were handed out stay callable.
    void defineClass(const std::string& name);
    void removeClass(const std::string& name);
    bool hasClass(const std::string& name) const;
    jmethodID defineMethod(const std::string& className, const std::string& name,
                           const std::string& signature, JavaMethod::Body body);
    void removeMethod(const std::string& className, const std::string& name, const std::string& signature);
    jfieldID setStaticField(const std::string& className, const std::string& name,
                            const std::string& signature, JavaObjectPtr value);
    void removeStaticField(const std::string& className, const std::string& name,
                           const std::string& signature);

    // Lookups behind the environment's calls; null when missing.
    JavaObjectPtr classObject(const std::string& name) const;
    jmethodID findMethod(const std::string& className, const std::string& name,
                         const std::string& signature) const;
    jfieldID findStaticField(const std::string& className, const std::string& name,
                             const std::string& signature) const;
    JavaObjectPtr staticFieldValue(jfieldID field) const;
    JavaMethod::Body methodBody(jmethodID method) const;

    // Global references, valid on every thread until deleted or reset.
    jobject addGlobalRef(JavaObjectPtr object);
    bool removeGlobalRef(jobject ref);
    bool isGlobalRef(jobject ref) const;
    JavaObjectPtr globalTarget(jobject ref) const;
    size_t globalRefCount() const;

    // A reference number never handed out before.
    jobject newReferenceNumber();

    // Misuse: logged as "JNI misuse: ..." through the engine log and kept for tests.
    void reportMisuse(const std::string& what);
    std::vector<std::string> misuses() const;

    // Bumped by reset(); environments drop their local references when they see a new value.
    uint64_t generation() const { return generation_.load(); }
    void reset();

private:
    JavaVm() = default;

    using MemberKey = std::tuple<std::string, std::string, std::string>;  // class, name, signature
    // Entries are never erased, only hidden, so every id handed out stays valid.
    struct ClassEntry {
        JavaObjectPtr object;
        bool visible = true;
    };
    struct MethodEntry {
        std::unique_ptr<JavaMethod> method;
        JavaMethod::Body body;
        bool visible = true;
    };
    struct FieldEntry {
        std::unique_ptr<JavaField> field;
        JavaObjectPtr value;
        bool visible = true;
    };

    bool classVisible(const std::string& name) const;

    mutable std::mutex mutex_;
    std::map<std::string, ClassEntry> classes_;
    std::map<MemberKey, MethodEntry> methods_;
    std::map<MemberKey, FieldEntry> fields_;
    std::unordered_map<jobject, JavaObjectPtr> globals_;
    std::vector<std::string> misuses_;
    std::atomic<uintptr_t> nextReference_{0x1000};
    std::atomic<uint64_t> generation_{0};
};

}  // namespace android
