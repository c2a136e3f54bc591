#include "platform/android/JNIEnv.h"

#include <exception>

#include "platform/android/JavaVm.h"

namespace android {
namespace {

uintptr_t number(jobject ref) {
    return reinterpret_cast<uintptr_t>(ref);
}

}  // namespace

JNIEnv::JNIEnv(JavaVm& vm) : vm_(vm), generation_(vm.generation()) {}

void JNIEnv::dropLocalsAfterReset() const {
    uint64_t now = vm_.generation();
    if (now == generation_) return;
    locals_.clear();
    generation_ = now;
}

jobject JNIEnv::newLocalRef(JavaObjectPtr object) {
    dropLocalsAfterReset();
    if (!object) return nullptr;
    jobject ref = vm_.newReferenceNumber();
    locals_[number(ref)] = std::move(object);
    return ref;
}

bool JNIEnv::resolve(jobject ref, JavaObjectPtr& object) const {
    object = nullptr;
    if (!ref) return true;
    dropLocalsAfterReset();
    auto it = locals_.find(number(ref));
    if (it != locals_.end()) {
        object = it->second;
        return true;
    }
    object = vm_.globalTarget(ref);
    return object != nullptr;
}

bool JNIEnv::resolveOrReport(jobject ref, JavaObjectPtr& object, const char* call) {
    if (resolve(ref, object)) return true;
    vm_.reportMisuse(std::string(call) +
                     " with an invalid reference (deleted, from another thread or stale)");
    return false;
}

jclass JNIEnv::findClass(const char* name) {
    if (!name) return nullptr;
    return newLocalRef(vm_.classObject(name));
}

bool JNIEnv::classNameOf(jclass cls, const char* call, std::string& name) {
    JavaObjectPtr object;
    if (!resolveOrReport(cls, object, call)) return false;
    if (!object || object->kind() != JavaObject::Kind::Class) {
        vm_.reportMisuse(std::string(call) + " without a class");
        return false;
    }
    name = object->className();
    return true;
}

jmethodID JNIEnv::getMethodId(jclass cls, const char* name, const char* signature) {
    std::string className;
    if (!classNameOf(cls, "GetMethodID", className) || !name || !signature) return nullptr;
    return vm_.findMethod(className, name, signature);
}

jfieldID JNIEnv::getStaticFieldId(jclass cls, const char* name, const char* signature) {
    std::string className;
    if (!classNameOf(cls, "GetStaticFieldID", className) || !name || !signature) return nullptr;
    return vm_.findStaticField(className, name, signature);
}

jobject JNIEnv::getStaticObjectField(jclass cls, jfieldID field) {
    std::string className;
    if (!classNameOf(cls, "GetStaticObjectField", className)) return nullptr;
    if (!field || field->className != className) {
        vm_.reportMisuse("GetStaticObjectField with a field of another class or none");
        return nullptr;
    }
    return newLocalRef(vm_.staticFieldValue(field));
}

jobject JNIEnv::newGlobalRef(jobject ref) {
    JavaObjectPtr object;
    if (!resolveOrReport(ref, object, "NewGlobalRef")) return nullptr;
    return vm_.addGlobalRef(std::move(object));
}

void JNIEnv::deleteGlobalRef(jobject ref) {
    dropLocalsAfterReset();
    if (!ref || vm_.removeGlobalRef(ref)) return;
    vm_.reportMisuse(locals_.count(number(ref)) ? "DeleteGlobalRef of a local reference"
                                                : "DeleteGlobalRef of an unknown reference");
}

void JNIEnv::deleteLocalRef(jobject ref) {
    dropLocalsAfterReset();
    if (!ref || locals_.erase(number(ref)) > 0) return;
    vm_.reportMisuse(vm_.isGlobalRef(ref) ? "DeleteLocalRef of a global reference"
                                          : "DeleteLocalRef of a reference this thread does not hold");
}

jstring JNIEnv::newStringUtf(const char* utf8) {
    if (!utf8) return nullptr;
    return newLocalRef(JavaObject::makeString(utf8));
}

std::string JNIEnv::getStringUtf(jstring ref) {
    JavaObjectPtr object;
    if (!resolveOrReport(ref, object, "GetStringUTFChars") || !object) return std::string();
    if (object->kind() != JavaObject::Kind::String) {
        vm_.reportMisuse("GetStringUTFChars of an object that is not a string");
        return std::string();
    }
    return object->text();
}

jobject JNIEnv::invoke(jobject receiver, jmethodID method, const std::vector<jobject>& args,
                       bool wantsObject) {
    const char* call = wantsObject ? "CallObjectMethod" : "CallVoidMethod";
    if (!method) {
        vm_.reportMisuse(std::string(call) + " with a null method id");
        return nullptr;
    }
    std::string what = std::string(call) + " " + method->className + "." + method->name + method->signature;
    JavaObjectPtr self;
    if (!resolveOrReport(receiver, self, call)) return nullptr;
    if (!self || self->kind() != JavaObject::Kind::Instance || self->className() != method->className) {
        vm_.reportMisuse(what + " on an object that is not an instance of its class");
        return nullptr;
    }
    if ((method->returnType == "V") == wantsObject) {
        vm_.reportMisuse(what + ": the return kind does not match the signature");
        return nullptr;
    }
    if (args.size() != method->parameterTypes.size()) {
        vm_.reportMisuse(what + " with " + std::to_string(args.size()) + " arguments");
        return nullptr;
    }
    std::vector<JavaObjectPtr> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (!resolveOrReport(args[i], values[i], call)) return nullptr;
        bool primitive = method->parameterTypes[i].size() == 1;
        bool notAString = method->parameterTypes[i] == kJavaStringType && values[i] &&
                          values[i]->kind() != JavaObject::Kind::String;
        if (primitive || notAString) {
            vm_.reportMisuse(what + ": argument " + std::to_string(i + 1) + " does not fit its parameter");
            return nullptr;
        }
    }
    JavaMethod::Body body = vm_.methodBody(method);
    if (!body) return nullptr;
    JavaObjectPtr result;
    try {
        result = body(self, values);
    } catch (const std::exception& e) {
        vm_.reportMisuse(what + " threw: " + e.what());
        return nullptr;
    }
    return wantsObject ? newLocalRef(std::move(result)) : nullptr;
}

JNIEnv::LocalFrame::LocalFrame(JNIEnv* env)
    : env_(env), mark_(env->locals_.empty() ? 0 : env->locals_.rbegin()->first) {}

JNIEnv::LocalFrame::~LocalFrame() {
    env_->locals_.erase(env_->locals_.upper_bound(mark_), env_->locals_.end());
}

}  // namespace android
