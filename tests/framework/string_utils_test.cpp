/*
 * Checks the helper functions for text, numbers, bytes and random draws, largely with tables of
 * inputs and expected results. Empty, null and malformed inputs stand beside ordinary ones, so the
 * result for bad input is fixed as well. The functions are called directly, without a fixture;
 * only the weighted draw seeds the random generator.
 */
#include "framework/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace QuorvelLib;

TEST(StringUtilsTest, ByteReadersReadBothByteOrdersWithoutSignExtension) {
    // The second argument is a byte offset. From offset 1, the bytes 12 34 read as 0x1234 with the
    // high byte first and as 0x3412 in the Pc variant.
    const unsigned char bytes[] = {0x00, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02};
    EXPECT_EQ(readUnsignedShort(bytes, 1), 0x1234);
    EXPECT_EQ(readUnsignedShortPc(bytes, 1), 0x3412);
    EXPECT_EQ(readUnsignedShort(bytes, 3), 65535);
    EXPECT_EQ(readUnsignedShortPc(bytes, 6), 0x01FF);
    // Four FF bytes fill the whole int and give -1, whereas the two-byte reader returns 65535 for
    // the same bytes.
    EXPECT_EQ(readUnsignedInt(bytes, 3), -1);
    EXPECT_EQ(readUnsignedInt(bytes, 0), 0x001234FF);
    EXPECT_EQ(readUnsignedIntPc(bytes, 0), int(0xFF341200));
    EXPECT_EQ(readUnsignedIntPc(bytes, 5), 0x0201FFFF);
}

TEST(StringUtilsTest, NumbersToText) {
    EXPECT_EQ(i2string(-42), "-42");
    // The ends of the platform's own long (32 bits on the device, 64 on the desktop).
    EXPECT_EQ(l2string(std::numeric_limits<long>::max()), std::to_string(std::numeric_limits<long>::max()));
    EXPECT_EQ(l2string(std::numeric_limits<long>::min()), std::to_string(std::numeric_limits<long>::min()));
    EXPECT_EQ(l2string(-1234567890L), "-1234567890");
    EXPECT_EQ(i642string(-9000000000000000000LL), "-9000000000000000000");
    EXPECT_EQ(f2string(1.5f), "1.500000");
    // 2.25 is exact in binary, so this is a true tie and rounds to the even digit, 2.2.
    EXPECT_EQ(f2string(2.25f, "%.1f"), "2.2");
    // The format asks for 80 characters, but the result is cut to 63.
    EXPECT_EQ(f2string(1.0f, "%080.1f").size(), 63u);
}

TEST(StringUtilsTest, FormatNumberGroupsThousands) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-5, ""},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1005, "1,005"},
                 {1010, "1,010"},
                 {1050, "1,050"},
                 {999999, "999,999"},
                 {1000000, "1,000,000"},
                 {1234567, "1,234,567"},
                 {2147483647, "2,147,483,647"}};
    // Later groups must keep their zeros: 1005 leaves a remainder of 5, which has to appear as
    // "005". A negative value gives empty text.
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(StringUtilsTest, StringFormatHasNoLengthLimit) {
    const std::string longText(5000, 'x');
    EXPECT_EQ(string_format("<%s|%d>", longText.c_str(), 7), "<" + longText + "|7>");
    EXPECT_EQ(string_format("%s", ""), "");
}

TEST(StringUtilsTest, VariablesAreReplacedInKeyOrderOnEarlierOutput) {
    // The first key turns the text into "_VAR2_", which the second key then finds and turns into
    // "z".
    EXPECT_EQ(string_format_withmap("_VAR1_", {{"_VAR1_", "_VAR2_"}, {"_VAR2_", "z"}}), "z");
    // A later key's value is not searched for earlier keys.
    EXPECT_EQ(string_format_withmap("b", {{"a", "x"}, {"b", "a"}}), "a");
    EXPECT_EQ(string_format_textid("Buy _VAR1_ for _VAR2_?", 2, "3", "50"), "Buy 3 for 50?");
    // A null argument counts as empty text but keeps its place, so "c" still belongs to _VAR3_ and
    // two blanks remain.
    EXPECT_EQ(string_format_textid("_VAR1_ _VAR2_ _VAR3_", 3, "a", nullptr, "c"), "a  c");
    EXPECT_EQ(string_format_textid("Keep _VAR1_", 0), "Keep _VAR1_");
    // The closing underscore keeps _VAR1_ from matching inside _VAR10_.
    EXPECT_EQ(string_format_textid("_VAR10_/_VAR1_", 10, "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"),
              "ten/1");
}

TEST(StringUtilsTest, SplitKeepsEmptyPieces) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {{"", {""}},
                 {nullptr, {""}},
                 {"abc", {"abc"}},
                 {",", {"", ""}},
                 {"a,,b,", {"a", "", "b", ""}},
                 {"1.2.3", {"1.2.3"}}};
    // There is one piece more than there are separators: "a,,b," has three commas and gives four
    // pieces. Null is treated like empty text, which gives one empty piece.
    for (const auto& c : cases) EXPECT_EQ(split(c.text, ','), c.pieces) << (c.text ? c.text : "null");
}

TEST(StringUtilsTest, TrimRemovesOnlyItsFourBlanks) {
    const struct {
        std::string text, left, right, both;
    } cases[] = {{" \tx y\r\n", "x y\r\n", " \tx y", "x y"},
                 {"", "", "", ""},
                 {" \n\r\t", "", "", ""},
                 {"\vx\f", "\vx\f", "\vx\f", "\vx\f"}};
    // The four are space, tab, carriage return and line feed; vertical tab and form feed stay.
    for (const auto& c : cases) {
        EXPECT_EQ(LTrim(c.text), c.left);
        EXPECT_EQ(RTrim(c.text), c.right);
        EXPECT_EQ(Trim(c.text), c.both);
    }
}

TEST(StringUtilsTest, ReplaceTakesNonOverlappingMatchesAndNeverSearchesTheReplacement) {
    const struct {
        const char *text, *pattern, *replacement, *result;
    } cases[] = {{"aaa", "aa", "b", "ba"}, {"a|b|", "|", "\n", "a\nb\n"}, {"aa", "a", "aa", "aaaa"},
                 {"abc", "x", "y", "abc"}, {"abc", "", "y", "abc"},       {"", "a", "b", ""},
                 {"abcabc", "abc", "", ""}};
    // In "aaa" the match at 0 uses up two letters, and the single "a" left over stays, giving
    // "ba". Searching the replacement would never end for "a" to "aa". An empty pattern changes
    // nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(replace(std::string(c.text), std::string(c.pattern), std::string(c.replacement)), c.result);
        EXPECT_EQ(replace(c.text, c.pattern, c.replacement), c.result);
    }
    EXPECT_EQ(replace(nullptr, "a", "b"), "");
}

TEST(StringUtilsTest, CaseAndCountsTouchOnlyAscii) {
    EXPECT_EQ(upper("abZ9é中"), "ABZ9é中");
    EXPECT_EQ(lower("ABz9É"), "abz9É");
    // Despite its name this gives the bytes, three for each of the two characters; the next
    // function counts the characters.
    EXPECT_EQ(_calcUTF8CharCount("中文"), 6);
    EXPECT_EQ(_calcUnicodeCharCount("中文"), 2);
    EXPECT_EQ(getUnicodeLength("aé中"), 3);
    EXPECT_EQ(getUnicodeLength(""), 0);
}

TEST(StringUtilsTest, CharacterClasses) {
    EXPECT_TRUE(isAlphaChar('0'));
    EXPECT_TRUE(isAlphaChar('z'));
    EXPECT_FALSE(isAlphaChar('_'));
    EXPECT_FALSE(isAlphaChar(0x4E2D));
    // The value must not be narrowed to a char first, since that would turn it into 'a'.
    EXPECT_FALSE(isAlphaChar('a' + 256));
    for (char c : std::string(" \t\n\f\r")) EXPECT_TRUE(is_blank_char(c));
    EXPECT_FALSE(is_blank_char('\v'));
    EXPECT_TRUE(is_valid_char('F'));
    EXPECT_FALSE(is_valid_char('g'));
    EXPECT_EQ(bin_value('9'), 9);
    // Values go on past the hex digits up to 35 for Z, so a caller that wants hex has to check
    // with is_valid_char as well.
    EXPECT_EQ(bin_value('g'), 16);
    EXPECT_EQ(bin_value('Z'), 35);
    EXPECT_EQ(bin_value('-'), -1);
}

TEST(StringUtilsTest, HexTextToBytesAndBack) {
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {{"zz", ""},
                 {"abc", "\xAB"},
                 {"0a 1B\n2", std::string("\x0A\x1B")},
                 {"00ff", std::string("\x00\xFF", 2)},
                 {"g0h1", std::string("\x01", 1)},
                 {nullptr, ""}};
    // Characters that are not hex digits are skipped, so "g0h1" pairs 0 with 1. An odd digit at
    // the end is dropped: "abc" gives only AB. Strings with a zero byte need an explicit length,
    // or the constructor would stop there.
    for (const auto& c : cases) EXPECT_EQ(hex2bin(c.text), c.bytes) << (c.text ? c.text : "null");
    const unsigned char bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(byteToString(bytes, 3), "0aff00");
    EXPECT_EQ(byteToString(bytes, 0), "");
}

TEST(StringUtilsTest, Base64RoundTripsAndRefusesForeignText) {
    const struct {
        std::string plain, encoded;
    } cases[] = {{"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xFF\x10", 3), "AP8Q"}};
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.encoded);
        EXPECT_EQ(base64Decode(c.encoded), c.plain);
    }
    // One foreign character, even a line break, refuses the whole text, as does data after the
    // padding. The result is the same as for empty input, so a caller cannot tell the two apart.
    EXPECT_EQ(base64Decode("Zm9v\nYmFy"), "");
    EXPECT_EQ(base64Decode("Zm9v*"), "");
    EXPECT_EQ(base64Decode("Zg==Zg"), "");
}

TEST(StringUtilsTest, VersionsBetweenTextAndNumber) {
    const struct {
        const char* text;
        int number;
    } toInt[] = {{"1.2.3", 123}, {"1.10.0", 200}, {"1.2", 0}, {"1.2.3.4", 0}, {"x.2.3", 23}, {"", 0}};
    // The parts weigh 100, 10 and 1, so 1.10.0 gives 100 + 100 + 0 = 200. Any number of parts
    // other than three gives 0, while a part that is no number counts as 0: x.2.3 gives 23.
    for (const auto& c : toInt) EXPECT_EQ(version2int(c.text), c.number) << c.text;
    EXPECT_EQ(int2Version(123), "1.2.3");
    // The last two digits become the last two parts and everything before them the first.
    EXPECT_EQ(int2Version(1234), "12.3.4");
    EXPECT_EQ(int2Version(5), "0.0.5");
}

TEST(StringUtilsTest, WeightedChoiceRewritesRunningSumsAndFollowsTheDraw) {
    std::vector<int> weights = {20, 30, 50};
    srand48(11);
    long draw = lrand48() % 100;
    // Seeding again makes the function see the same draw as the line above, so the expected index
    // can be worked out.
    srand48(11);
    int chosen = getRandomByPercent(weights);
    // The weights are overwritten with the lower bounds of their ranges: a draw of 0 to 19 picks
    // 0, 20 to 49 picks 1, and 50 to 99 picks 2. A caller that needs the weights again must pass a
    // copy.
    EXPECT_EQ(weights, (std::vector<int>{0, 20, 50}));
    EXPECT_EQ(chosen, draw >= 50 ? 2 : draw >= 20 ? 1 : 0);

    for (int i = 0; i < 50; ++i) {
        // Built anew in each round because the call overwrites it. Here both bounds become 0 and
        // the last one reached wins, so the entry of weight 0 is never chosen.
        std::vector<int> onlySecond = {0, 5};
        std::vector<int> onlyFirst = {5, 0};
        EXPECT_EQ(getRandomByPercent(onlySecond), 1);
        EXPECT_EQ(getRandomByPercent(onlyFirst), 0);
    }
    std::vector<int> none;
    std::vector<int> zeros = {0, 0};
    // With nothing to draw from the result is 0, which is not a valid index into an empty vector.
    EXPECT_EQ(getRandomByPercent(none), 0);
    EXPECT_EQ(getRandomByPercent(zeros), 0);
}

TEST(StringUtilsTest, RandomDrawsStayInRange) {
    for (int i = 0; i < 200; ++i) {
        int r = getRandom(7);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 7);
        int average = getTimesRandom(7);
        EXPECT_GE(average, 0);
        EXPECT_LT(average, 7);
        EXPECT_GE(getRandom(), 0);
    }
    // A limit of zero or below gives 0 instead of a division by zero.
    EXPECT_EQ(getRandom(0), 0);
    EXPECT_EQ(getTimesRandom(-3), 0);
}

TEST(StringUtilsTest, ApproachMovesByTheStepSizeWithoutPassing) {
    const struct {
        float current, step, target, result;
    } cases[] = {{1.0f, -0.3f, 2.0f, 1.3f},
                 {2.0f, 5.0f, 1.0f, 1.0f},
                 {1.0f, 1.0f, 1.0f, 1.0f},
                 {0.0f, 0.5f, 0.2f, 0.2f},
                 {5.0f, 1.0f, 0.0f, 4.0f}};
    // Only the size of the step counts; the direction comes from the target, so 1.0 with step -0.3
    // still rises to 1.3 on its way to 2.0. A step that would pass the target ends on it.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(approach(c.current, c.step, c.target), c.result);
}

TEST(StringUtilsTest, NextPowerOfTwo) {
    const struct {
        uint32_t value, pot;
    } cases[] = {{5, 8}, {8, 8}, {1, 1}, {0, 0}, {0x80000000u, 0x80000000u}, {0x80000001u, 0}, {1000, 1024}};
    // Powers of two and 0 stay as they are. Above 0x80000000 the next power does not fit into 32
    // bits, and the result is 0.
    for (const auto& c : cases) EXPECT_EQ(ccNextPOT(c.value), c.pot) << c.value;
}

}  // namespace
