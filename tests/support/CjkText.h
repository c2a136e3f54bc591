#pragma once
// Whether a text holds Chinese (CJK) characters: the checks that the English game shows no
// Chinese outside the world's names, and that the code writes none outside the text table.
#include <string>
#include <vector>

namespace testsupport {

// A UTF-8 text holding a code point of the CJK blocks: radicals, punctuation, kana and ideographs
// (U+2E80 to U+9FFF), compatibility ideographs (U+F900 to U+FAFF) and the full-width forms
// (U+FF00 to U+FFEF, the full-width comma, colon and exclamation mark among them).
bool holdsCjk(const std::string& text);
// The texts that hold one, in their order.
std::vector<std::string> textsHoldingCjk(const std::vector<std::string>& texts);

}  // namespace testsupport
