/*
 * Checks isBareName against a table of names: plain file names pass, while empty ones, path
 * separators, double dots and control characters are refused.
 */
#include "framework/BareName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BareNameTest, OnlyANameThatStaysInItsDirectoryPasses) {
    struct Case {
        std::string name;
        bool bare;
    };
    // The length 6 keeps the embedded null in its name; without it the string would end at "7".
    const std::vector<Case> cases{
        {"7.png", true},
        {"player_01.jpg", true},
        {"flag3", true},
        {"a.b.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../7.png", false},
        {"x..png", false},
        {"dir/7.png", false},
        {"/etc/passwd", false},
        {"dir\\7.png", false},
        {std::string("7.png\n"), false},
        {std::string("7\0.png", 6), false},
        {std::string("7\x7f.png"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(QuorvelLib::isBareName(c.name), c.bare) << "\"" << c.name << "\"";
}

}  // namespace
