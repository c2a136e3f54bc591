/*
 * Filters a list of texts down to copies of those that holdsCjk accepts, duplicates included.
 */
#include "tests/support/CjkText.h"

namespace testsupport {

std::vector<std::string> textsHoldingCjk(const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        if (holdsCjk(text)) found.push_back(text);
    }
    return found;
}

}  // namespace testsupport
