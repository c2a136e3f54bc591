/*
 * Keeps an in-memory registry of Java classes, methods and static fields, plus a table of global
 * references, behind one mutex. Lookups hand out raw ids that point at heap objects the registry
 * owns, and callers later trade an id for its body or value. Removal only hides an entry, which
 * keeps those ids usable. A reset empties the references and misuse records and bumps a counter
 * that tells each thread's environment to drop its locals.
 */
#include "platform/android/JavaVm.h"

#include "platform/android/JNIEnv.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace android {
namespace {

// The entry stays in its map because ids already handed out point at the object it owns. An
// unknown key changes nothing. The caller holds mutex_.
template <typename Map, typename Key>
void hide(Map& entries, const Key& key) {
    auto it = entries.find(key);
    if (it != entries.end()) it->second.visible = false;
}

}  // namespace

JavaVm& JavaVm::shared() {
    static JavaVm* vm = [] {
        // Never destroyed: environments of threads that outlive static destruction may still
        // ask for it.
        auto* created = new JavaVm();
        engine::Runtime::onReset([created] { created->reset(); });
        return created;
    }();
    return *vm;
}

JNIEnv* JavaVm::env() {
    thread_local std::unique_ptr<JNIEnv> current;
    if (!current) current.reset(new JNIEnv(*this));
    // reset() cannot reach the thread_local environments of other threads, so each one catches up
    // here when its own thread next asks for it.
    current->dropLocalsAfterReset();
    return current.get();
}

// Takes no lock: the caller must already hold mutex_. The mutex is not recursive, so a method
// holding it has to use this and not hasClass().
bool JavaVm::classVisible(const std::string& name) const {
    auto it = classes_.find(name);
    return it != classes_.end() && it->second.visible;
}

void JavaVm::defineClass(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    ClassEntry& entry = classes_[name];
    if (!entry.object) entry.object = JavaObject::makeClass(name);
    entry.visible = true;
}

void JavaVm::removeClass(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    hide(classes_, name);
}

bool JavaVm::hasClass(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return classVisible(name);
}

jmethodID JavaVm::defineMethod(const std::string& className, const std::string& name,
                               const std::string& signature, JavaMethod::Body body) {
    std::vector<std::string> parameters;
    std::string returnType;
    // Parsed before the map is touched, so a malformed signature leaves no entry behind.
    if (!parseMethodSignature(signature, parameters, returnType)) {
        engine::log("JavaVm: malformed signature %s of %s.%s", signature.c_str(), className.c_str(),
                    name.c_str());
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The signature is part of the key, so overloads of one name are separate entries. The class
    // need not be defined yet; findMethod() checks that at lookup.
    MethodEntry& entry = methods_[MemberKey(className, name, signature)];
    if (!entry.method) {
        entry.method.reset(
            new JavaMethod{className, name, signature, std::move(parameters), std::move(returnType)});
    }
    entry.body = std::move(body);
    entry.visible = true;
    return entry.method.get();
}

void JavaVm::removeMethod(const std::string& className, const std::string& name,
                          const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    hide(methods_, MemberKey(className, name, signature));
}

// A null value still makes a visible field: findStaticField() then gives an id while
// staticFieldValue() gives null.
jfieldID JavaVm::setStaticField(const std::string& className, const std::string& name,
                                const std::string& signature, JavaObjectPtr value) {
    std::lock_guard<std::mutex> lock(mutex_);
    FieldEntry& entry = fields_[MemberKey(className, name, signature)];
    if (!entry.field) entry.field.reset(new JavaField{className, name, signature});
    entry.value = std::move(value);
    entry.visible = true;
    return entry.field.get();
}

void JavaVm::removeStaticField(const std::string& className, const std::string& name,
                               const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    hide(fields_, MemberKey(className, name, signature));
}

JavaObjectPtr JavaVm::classObject(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return classVisible(name) ? classes_.at(name).object : nullptr;
}

jmethodID JavaVm::findMethod(const std::string& className, const std::string& name,
                             const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = methods_.find(MemberKey(className, name, signature));
    // Hiding a class hides its members without touching their entries, so defining the class again
    // brings them back.
    if (!classVisible(className) || it == methods_.end() || !it->second.visible) return nullptr;
    return it->second.method.get();
}

jfieldID JavaVm::findStaticField(const std::string& className, const std::string& name,
                                 const std::string& signature) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = fields_.find(MemberKey(className, name, signature));
    if (!classVisible(className) || it == fields_.end() || !it->second.visible) return nullptr;
    return it->second.field.get();
}

JavaObjectPtr JavaVm::staticFieldValue(jfieldID field) const {
    if (!field) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = fields_.find(MemberKey(field->className, field->name, field->signature));
    // Visibility is not checked, so an id obtained before the field was removed still reads its
    // value. The pointer comparison turns down an id that has matching names but is not the
    // registry's own.
    return it != fields_.end() && it->second.field.get() == field ? it->second.value : nullptr;
}

// Returns a copy of the body, so the caller can run it with the lock released and the body may
// itself call into this class.
JavaMethod::Body JavaVm::methodBody(jmethodID method) const {
    if (!method) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = methods_.find(MemberKey(method->className, method->name, method->signature));
    return it != methods_.end() && it->second.method.get() == method ? it->second.body : nullptr;
}

jobject JavaVm::newReferenceNumber() {
    // A number in the form of a pointer, not to be dereferenced. Counting starts at 0x1000, then
    // 0x1001, which keeps clear of null, and reset() does not rewind it, so a stale reference
    // cannot match a new one.
    return reinterpret_cast<jobject>(nextReference_.fetch_add(1));
}

jobject JavaVm::addGlobalRef(JavaObjectPtr object) {
    if (!object) return nullptr;
    jobject ref = newReferenceNumber();
    std::lock_guard<std::mutex> lock(mutex_);
    globals_[ref] = std::move(object);
    return ref;
}

bool JavaVm::removeGlobalRef(jobject ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return globals_.erase(ref) > 0;
}

bool JavaVm::isGlobalRef(jobject ref) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return globals_.count(ref) > 0;
}

JavaObjectPtr JavaVm::globalTarget(jobject ref) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = globals_.find(ref);
    return it != globals_.end() ? it->second : nullptr;
}

size_t JavaVm::globalRefCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return globals_.size();
}

void JavaVm::reportMisuse(const std::string& what) {
    engine::log("JNI misuse: %s", what.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    misuses_.push_back(what);
}

std::vector<std::string> JavaVm::misuses() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return misuses_;
}

void JavaVm::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    globals_.clear();
    misuses_.clear();
    generation_.fetch_add(1);
}

}  // namespace android
