#pragma once
// Objects of the stand-in Java world (strings, class objects and instances of defined classes),
// the members of its classes, and the opaque references by which native code holds objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace android {

class JavaObject {
public:
    enum class Kind { String, Class, Instance };

    static std::shared_ptr<JavaObject> makeString(std::string utf8);
    static std::shared_ptr<JavaObject> makeClass(std::string className);
    static std::shared_ptr<JavaObject> makeInstance(std::string className);

    Kind kind() const { return kind_; }
    // A class object: the class it stands for. An instance: its class. A string: the string class.
    const std::string& className() const { return className_; }
    // The text of a string, UTF-8.
    const std::string& text() const { return text_; }

private:
    JavaObject(Kind kind, std::string className, std::string text);

    Kind kind_;
    std::string className_;
    std::string text_;
};

using JavaObjectPtr = std::shared_ptr<JavaObject>;

// A reference as native code holds it. It is never dereferenced: every reference is a number
// that is never used again, so a deleted reference, a local reference of another thread or one
// from before a reset is recognised instead of reaching some other object.
struct JavaReference;
using jobject = JavaReference*;
using jclass = jobject;
using jstring = jobject;
using jboolean = bool;

// A method of a stand-in class. The body gets the receiving object and the arguments and returns
// the result (null for a void method or a Java null).
struct JavaMethod {
    using Body =
        std::function<JavaObjectPtr(const JavaObjectPtr& self, const std::vector<JavaObjectPtr>& args)>;

    std::string className;
    std::string name;
    std::string signature;
    std::vector<std::string> parameterTypes;  // type descriptors, e.g. "Ljava/lang/String;"
    std::string returnType;                   // "V" or a type descriptor
};
using jmethodID = const JavaMethod*;

struct JavaField {
    std::string className;
    std::string name;
    std::string signature;
};
using jfieldID = const JavaField*;

extern const char kJavaStringType[];  // "Ljava/lang/String;"

// Splits a method signature such as "(Ljava/lang/String;I)V" into its parameter and return
// descriptors. False when it is not a well-formed signature.
bool parseMethodSignature(const std::string& signature, std::vector<std::string>& parameters,
                          std::string& returnType);

}  // namespace android
