#include "ui/TextFormat.h"

#include <cctype>
#include <cstring>

#include "framework/TextManager.h"

namespace tq {

std::string fillText(const std::string& wording, const std::string& value) {
    std::string out;
    out.reserve(wording.size() + value.size());
    bool filled = false;
    for (size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] != '%' || i + 1 >= wording.size()) {
            out += wording[i];
            continue;
        }
        if (wording[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A conversion: flags, width and precision, then one letter.
        size_t end = i + 1;
        while (end < wording.size() && std::strchr("-+ #0123456789.l", wording[end])) ++end;
        if (end >= wording.size() || !std::isalpha(static_cast<unsigned char>(wording[end]))) {
            out += wording[i];
            continue;
        }
        if (!filled) out += value;
        filled = true;
        i = end;
    }
    if (!filled) out += (out.empty() ? "" : " ") + value;
    return out;
}

std::string fillText(const std::string& wording, int value) {
    return fillText(wording, std::to_string(value));
}

std::string textWith(int textId, const std::string& value) {
    return fillText(QuorvelLib::TextManager::sharedTextManager()->getText(textId), value);
}

std::string textWith(int textId, int value) {
    return textWith(textId, std::to_string(value));
}

}  // namespace tq
