#pragma once
// The engine's JNI helper: the calling thread's environment, method information looked up by
// class name, method name and signature, and Java strings turned into UTF-8 text.
#include <string>

#include "platform/android/JNIEnv.h"
#include "platform/android/JavaObject.h"

namespace android {

// What a lookup yields. classId is a local reference of env's thread that the caller deletes.
struct JavaMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

class JavaBridge {
public:
    static JNIEnv* getEnv();

    // Fills info for an instance method; false (info unchanged, nothing left to release) when
    // the class or the method cannot be found.
    static bool getMethodInfo(JavaMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // The text of a string reference of the calling thread; empty for null.
    static std::string jstringToUtf8(jstring text);
};

}  // namespace android
