#include "platform/android/JavaObject.h"

namespace android {
namespace {

// One type descriptor starting at pos: arrays ("[" prefixes), objects ("L...;") or a
// primitive letter. Void is only valid as a return type and is handled by the caller.
bool takeType(const std::string& s, size_t& pos, std::string& type) {
    size_t start = pos;
    while (pos < s.size() && s[pos] == '[') ++pos;
    if (pos >= s.size()) return false;
    char c = s[pos];
    if (c == 'L') {
        size_t end = s.find(';', pos);
        if (end == std::string::npos || end == pos + 1) return false;
        pos = end + 1;
    } else if (std::string("ZBCSIJFD").find(c) != std::string::npos) {
        ++pos;
    } else {
        return false;
    }
    type = s.substr(start, pos - start);
    return true;
}

}  // namespace

const char kJavaStringType[] = "Ljava/lang/String;";

JavaObject::JavaObject(Kind kind, std::string className, std::string text)
    : kind_(kind), className_(std::move(className)), text_(std::move(text)) {}

std::shared_ptr<JavaObject> JavaObject::makeString(std::string utf8) {
    return std::shared_ptr<JavaObject>(new JavaObject(Kind::String, "java/lang/String", std::move(utf8)));
}

std::shared_ptr<JavaObject> JavaObject::makeClass(std::string className) {
    return std::shared_ptr<JavaObject>(new JavaObject(Kind::Class, std::move(className), std::string()));
}

std::shared_ptr<JavaObject> JavaObject::makeInstance(std::string className) {
    return std::shared_ptr<JavaObject>(new JavaObject(Kind::Instance, std::move(className), std::string()));
}

bool parseMethodSignature(const std::string& signature, std::vector<std::string>& parameters,
                          std::string& returnType) {
    parameters.clear();
    if (signature.empty() || signature[0] != '(') return false;
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        std::string type;
        if (!takeType(signature, pos, type)) return false;
        parameters.push_back(type);
    }
    if (pos >= signature.size()) return false;
    ++pos;
    if (pos + 1 == signature.size() && signature[pos] == 'V') {
        returnType = "V";
        return true;
    }
    return takeType(signature, pos, returnType) && pos == signature.size();
}

}  // namespace android
