#include "platform/android/JavaBridge.h"

#include "platform/android/JavaVm.h"
#include "platform/engine/Log.h"

namespace android {

JNIEnv* JavaBridge::getEnv() {
    return JavaVm::shared().env();
}

bool JavaBridge::getMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                               const char* signature) {
    JNIEnv* env = getEnv();
    jclass cls = env->findClass(className);
    if (!cls) {
        engine::log("JavaBridge: class %s not found", className ? className : "(null)");
        return false;
    }
    jmethodID method = env->getMethodId(cls, methodName, signature);
    if (!method) {
        engine::log("JavaBridge: method %s %s not found in %s", methodName ? methodName : "(null)",
                    signature ? signature : "(null)", className);
        env->deleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classId = cls;
    info.methodId = method;
    return true;
}

std::string JavaBridge::jstringToUtf8(jstring text) {
    return getEnv()->getStringUtf(text);
}

}  // namespace android
