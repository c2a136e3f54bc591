/*
 * Checks Base64 encoding and decoding against known pairs, over all 256 byte values, and on input
 * that is unpadded or malformed.
 */
#include "platform/engine/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Base64;

// The test vectors of RFC 4648.
const std::pair<std::string, std::string> kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, PublishedVectorsRoundTrip) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(Base64::encode(v.first), v.second);
        std::vector<unsigned char> out;
        ASSERT_TRUE(Base64::decode(v.second, out)) << v.second;
        EXPECT_EQ(std::string(out.begin(), out.end()), v.first);
    }
}

TEST(Base64, EveryByteValueUsesTheStandardAlphabet) {
    std::vector<unsigned char> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<unsigned char>(i));
    const std::string text = Base64::encode(all.data(), all.size());
    // 256 bytes make 85 groups of three and one byte over. The last group, fc fd fe, gives /P3+
    // and the lone ff gives /w==, so both symbols and the padding appear.
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    std::vector<unsigned char> back;
    ASSERT_TRUE(Base64::decode(text, back));
    EXPECT_EQ(back, all);
}

TEST(Base64, DecodeAcceptsMissingPaddingAndRejectsForeignText) {
    std::vector<unsigned char> out;
    EXPECT_TRUE(Base64::decode("Zm9vYg", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "foob");
    // Zm9vY leaves one character over, whose 6 bits cannot fill a byte.
    for (const char* bad : {"Zm9v-Y", "Zm9vY", "Zm=v", "Zm9v\n", "===="}) {
        EXPECT_FALSE(Base64::decode(bad, out)) << bad;
        // The buffer still held foob from the decode above, so a failure must empty it.
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
