#include "tests/support/CjkText.h"

namespace testsupport {

namespace {

bool isCjk(unsigned code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

}  // namespace

bool holdsCjk(const std::string& text) {
    // Every code point of these blocks takes three bytes: a lead byte 1110xxxx and two more.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0) continue;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        const unsigned char third = static_cast<unsigned char>(text[i + 2]);
        if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) continue;
        if (isCjk((unsigned(lead & 0x0F) << 12) | (unsigned(second & 0x3F) << 6) | unsigned(third & 0x3F)))
            return true;
        i += 2;
    }
    return false;
}

std::vector<std::string> textsHoldingCjk(const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        if (holdsCjk(text)) found.push_back(text);
    }
    return found;
}

}  // namespace testsupport
