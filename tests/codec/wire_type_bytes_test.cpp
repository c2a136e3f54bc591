// Answers whose bytes name no wire type, in a field head or a container head: the game's bounded
// decoder refuses them as a failed answer (-81) instead of reading a type the byte cannot be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameResult_types.h"
#include "codec/Thriftserialize.h"
#include "getChapters_types.h"

namespace {

TEST(WireTypeBytes, AByteThatNamesNoTypeIsAFailedAnswer) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a field head", std::string("\x67\x00\x01", 3)},
        {"a field head with the sign bit", std::string("\xf3\x00\x01", 3)},
        {"a list's element type", std::string("\x0f\x00\x05\x55\x00\x00\x00\x01\x00", 9)},
        {"a map's value type", std::string("\x0d\x00\x02\x08\x21\x00\x00\x00\x01\x00", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clubsim::transport::getChapters::Response answer;
        const std::vector<char> body(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(Thriftserialize::deserializeResponse(&answer, body));
        EXPECT_EQ(answer.Result, -81);
        clubsim::structs::GameResult match;
        EXPECT_FALSE(Thriftserialize::deserialize(&match, c.bytes.data(), int(c.bytes.size())));
    }
}

}  // namespace
