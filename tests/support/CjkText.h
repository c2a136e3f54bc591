#pragma once
// Whether a text holds Chinese (CJK) characters: the checks that the English game shows no
// Chinese outside the world's names, and that the code writes none outside the text table.
#include <string>
#include <vector>

#include "platform/engine/CjkText.h"

namespace testsupport {

// A UTF-8 text holding a code point of the CJK blocks (platform/engine/CjkText.h), the same
// reading as the walk's language check.
using engine::holdsCjk;
// The texts that hold one, in their order.
std::vector<std::string> textsHoldingCjk(const std::vector<std::string>& texts);

}  // namespace testsupport
