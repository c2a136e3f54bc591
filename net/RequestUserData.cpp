#include "net/RequestUserData.h"

#include <map>

#include "framework/Scene.h"
#include "framework/StringUtils.h"

namespace tq {

void* RequestUserData::keep(QuorvelLib::Scene& screen, const std::string& key, const std::string& text) {
    std::string& kept = screen.getStringTable()[key];
    kept = text;
    return &kept;
}

void* RequestUserData::keepSubject(QuorvelLib::Scene& screen, int code, const std::string& subject) {
    return keep(screen, QuorvelLib::i2string(code) + ":" + subject, subject);
}

const std::string* RequestUserData::text(QuorvelLib::Scene& screen, const void* userData) {
    if (!userData) return nullptr;
    // The address is compared, never followed, until it is known to be one of the texts.
    for (const auto& entry : screen.getStringTable()) {
        if (&entry.second == userData) return &entry.second;
    }
    return nullptr;
}

}  // namespace tq
