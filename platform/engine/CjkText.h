#pragma once
// Whether a text holds Chinese (CJK) characters: read by the checks that the English game shows no
// Chinese outside the world's names (the walk's drawn checks, the screen tests) and that the code
// writes none outside the text table.
#include <string>

namespace engine {

// A UTF-8 text holding a code point of the CJK blocks: radicals, punctuation, kana and ideographs
// (U+2E80 to U+9FFF), compatibility ideographs (U+F900 to U+FAFF) and the full-width forms
// (U+FF00 to U+FFEF, the full-width comma, colon and exclamation mark among them).
inline bool holdsCjk(const std::string& text) {
    // Every code point of these blocks takes three bytes: a lead byte 1110xxxx and two more.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0) continue;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        const unsigned char third = static_cast<unsigned char>(text[i + 2]);
        if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) continue;
        const unsigned code = (unsigned(lead & 0x0F) << 12) | (unsigned(second & 0x3F) << 6) | unsigned(third & 0x3F);
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFF00 && code <= 0xFFEF))
            return true;
        i += 2;
    }
    return false;
}

}  // namespace engine
