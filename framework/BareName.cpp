#include "framework/BareName.h"

namespace QuorvelLib {

bool isBareName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name == ".") return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace QuorvelLib
