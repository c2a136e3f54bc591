/*
 * Converts between numbers, text and bytes, and adds small numeric helpers, keeping no state of
 * its own; only the random draws depend on something shared, the C library's generator. The
 * variadic string_format measures its output through vformat before writing it, and the
 * integer-to-text functions build on it. Placeholder filling runs from string_format_textid
 * through a name-to-value map into string_format_withmap, which calls replace once per key. Null C
 * strings are turned into empty text before they are walked.
 */
#include "framework/StringUtils.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Base64.h"

namespace QuorvelLib {

// The result is signed despite the name: the bytes FF FF FF FE come back as -2, so a value from
// 0x80000000 up needs a cast to uint32_t.
int readUnsignedInt(const unsigned char* data, int offset) {
    const unsigned char* p = data + offset;
    // Each byte is widened to uint32_t first, because shifting a promoted int left by 24 could run
    // into its sign bit.
    uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    return int32_t(v);
}

int readUnsignedShort(const unsigned char* data, int offset) {
    const unsigned char* p = data + offset;
    return (int(p[0]) << 8) | int(p[1]);
}

int readUnsignedIntPc(const unsigned char* data, int offset) {
    const unsigned char* p = data + offset;
    uint32_t v = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
    return int32_t(v);
}

int readUnsignedShortPc(const unsigned char* data, int offset) {
    const unsigned char* p = data + offset;
    return (int(p[1]) << 8) | int(p[0]);
}

std::string i2string(int value) {
    return string_format("%d", value);
}

std::string l2string(long value) {
    return string_format("%ld", value);
}

std::string i642string(int64_t value) {
    // int64_t is long on some platforms and long long on others; the cast makes the argument match
    // %lld on both.
    return string_format("%lld", static_cast<long long>(value));
}

std::string f2string(float value) {
    return string_format("%f", double(value));
}

// The format must hold exactly one floating-point conversion, since a single double is passed. A
// null format or a failed conversion gives the empty text.
std::string f2string(float value, const char* format) {
    if (!format) return std::string();
    char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(buffer, sizeof buffer, format, double(value));
#pragma GCC diagnostic pop
    if (n < 0) return std::string();
    return std::string(buffer);
}

// Groups are taken from the right and put in front of the result. 1234567 yields 567, then 234,
// then 1, giving "1,234,567".
std::string formatNumber(int value) {
    if (value == 0) return "0";
    if (value < 0) return std::string();
    std::string result;
    int n = value;
    while (true) {
        int group = n % 1000;
        // Only a group with more digits to its left is padded: 1005 gives "005" and then "1",
        // hence "1,005".
        std::string part = n >= 1000 ? string_format("%03d", group) : string_format("%d", group);
        result = result.empty() ? part : part + "," + result;
        if (n < 1000) break;
        n /= 1000;
    }
    return result;
}

namespace {

// Runs vsnprintf twice, first to learn the length and then to write. The caller keeps ownership of
// args and must call va_end on it.
std::string vformat(const char* format, va_list args) {
    if (!format) return std::string();
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and args is still unread for the second
    // pass.
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed <= 0) return std::string();
    // vsnprintf also writes a terminating NUL; the extra byte makes room for it and the resize
    // below removes it.
    std::string result(size_t(needed) + 1, '\0');
    std::vsnprintf(&result[0], result.size(), format, args);
    result.resize(size_t(needed));
    return result;
}

bool isTrimBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string string_format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = vformat(format, args);
    va_end(args);
    return result;
}

std::string string_format_withmap(const std::string& text, const std::map<std::string, std::string>& vars) {
    std::string result = text;
    // Because each pass searches the previous output, a value that contains a key sorted later has
    // that key replaced too.
    for (const auto& entry : vars) result = replace(result, entry.first, entry.second);
    return result;
}

// The variadic arguments must be const char* and at least count in number; the compiler checks
// neither. A null pointer fills its placeholder with the empty text.
std::string string_format_textid(const std::string& text, int count, ...) {
    if (count <= 0) return text;
    std::map<std::string, std::string> vars;
    va_list args;
    va_start(args, count);
    for (int i = 1; i <= count; ++i) {
        const char* value = va_arg(args, const char*);
        // The closing underscore keeps numbers apart: "_VAR1_" does not occur inside "_VAR10_", so
        // the order of the keys cannot mix them up.
        vars[string_format("_VAR%d_", i)] = value ? value : "";
    }
    va_end(args);
    return string_format_withmap(text, vars);
}

std::vector<std::string> split(const char* text, char separator) {
    std::vector<std::string> pieces;
    std::string current;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == separator) {
            pieces.push_back(current);
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    // Pushed after the loop even when empty, so "a," gives "a" and "", and an empty or null text
    // gives one empty piece.
    pieces.push_back(current);
    return pieces;
}

std::string LTrim(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isTrimBlank(text[i])) ++i;
    return text.substr(i);
}

std::string RTrim(const std::string& text) {
    size_t n = text.size();
    while (n > 0 && isTrimBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string Trim(const std::string& text) {
    return LTrim(RTrim(text));
}

std::string replace(const std::string& text, const std::string& pattern, const std::string& replacement) {
    // An empty pattern is found at every position without moving from forward, so the loop below
    // would not end.
    if (pattern.empty()) return text;
    std::string result;
    size_t from = 0;
    while (true) {
        size_t at = text.find(pattern, from);
        if (at == std::string::npos) break;
        result.append(text, from, at - from);
        result.append(replacement);
        // Continues behind the match, not behind the inserted text. Replacing "aa" by "b" in "aaa"
        // gives "ba", and a replacement containing the pattern cannot loop.
        from = at + pattern.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string replace(const char* text, const char* pattern, const char* replacement) {
    return replace(std::string(text ? text : ""), std::string(pattern ? pattern : ""),
                   std::string(replacement ? replacement : ""));
}

// Changes ASCII letters only, independent of the locale; the bytes of multi-byte UTF-8 characters
// lie outside the range and stay intact.
std::string upper(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return result;
}

std::string lower(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return result;
}

int _calcUTF8CharCount(const char* text) {
    return text ? int(std::strlen(text)) : 0;
}

// Counts the bytes that are not continuation bytes (binary 10xxxxxx), so the two bytes C3 A9 count
// as one. The text is not validated.
int _calcUnicodeCharCount(const char* text) {
    int count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p)
        if ((*p & 0xC0) != 0x80) ++count;
    return count;
}

int getUnicodeLength(const char* text) {
    return _calcUnicodeCharCount(text);
}

bool isAlphaChar(unsigned short code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

bool is_blank_char(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool is_valid_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int bin_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

std::string hex2bin(const char* text) {
    std::string result;
    // high holds the first digit of a pair, and -1 means that none is waiting. "4a" stores 4, then
    // emits (4 << 4) | 10 = 74.
    int high = -1;
    for (const char* p = text ? text : ""; *p; ++p) {
        // This filter also guarantees that bin_value returns 0 to 15 below, never -1 or a letter
        // value above 15.
        if (!is_valid_char(*p)) continue;
        if (high < 0) {
            high = bin_value(*p);
        } else {
            result.push_back(char((high << 4) | bin_value(*p)));
            high = -1;
        }
    }
    return result;
}

std::string byteToString(const unsigned char* bytes, int length) {
    static const char digits[] = "0123456789abcdef";
    std::string result;
    if (!bytes || length <= 0) return result;
    result.reserve(size_t(length) * 2);
    for (int i = 0; i < length; ++i) {
        result.push_back(digits[bytes[i] >> 4]);
        result.push_back(digits[bytes[i] & 0x0F]);
    }
    return result;
}

std::string base64Encode(const std::string& text) {
    return engine::Base64::encode(text);
}

std::string base64Decode(const std::string& text) {
    std::vector<unsigned char> bytes;
    // A failed decode looks the same to the caller as data that decodes to nothing.
    if (!engine::Base64::decode(text, bytes)) return std::string();
    return std::string(bytes.begin(), bytes.end());
}

// "1.2.3" becomes 123. int2Version restores the same text only while minor and patch are each 0 to
// 9, because every part has one decimal place. Pieces go through atoi, so an empty one counts as
// 0.
int version2int(const char* version) {
    std::vector<std::string> pieces = split(version, '.');
    if (pieces.size() != 3) return 0;
    return std::atoi(pieces[0].c_str()) * 100 + std::atoi(pieces[1].c_str()) * 10 +
           std::atoi(pieces[2].c_str());
}

std::string int2Version(int version) {
    return string_format("%d.%d.%d", version / 100, version / 10 - (version / 100) * 10, version % 10);
}

int getRandom() {
    return int(lrand48());
}

int getRandom(int n) {
    if (n <= 0) return 0;
    return int(lrand48() % n);
}

// Averaging pulls the result toward the middle of the range: for n = 100 it lies near 49, and
// values near 0 or 99 are very rare.
int getTimesRandom(int n) {
    if (n <= 0) return 0;
    long sum = 0;
    for (int i = 0; i < 100; ++i) sum += lrand48() % n;
    return int(sum / 100);
}

// Weights {20, 30, 50} become {0, 20, 50} with total 100; a draw of 35 selects index 1. Weights
// are expected to be non-negative. The vector no longer holds weights afterwards, so another draw
// needs a fresh copy.
int getRandomByPercent(std::vector<int>& weights) {
    long total = 0;
    for (int& w : weights) {
        int weight = w;
        w = int(total);
        total += weight;
    }
    if (weights.empty() || total <= 0) return 0;
    long r = lrand48() % total;
    // Scanning from the end finds the last start not above r. An entry of weight 0 shares its
    // start with the next one and is therefore passed over.
    for (int i = int(weights.size()) - 1; i >= 0; --i)
        if (weights[size_t(i)] <= r) return i;
    return 0;
}

// Only the size of step counts, the direction comes from the target: from 1.8 toward 2 with step
// -0.4 the move reaches 2.2 and is held at 2.
float approach(float current, float step, float target) {
    if (current == target) return target;
    float size = step < 0 ? -step : step;
    if (current < target) {
        float moved = current + size;
        return moved < target ? moved : target;
    }
    float moved = current - size;
    return moved > target ? moved : target;
}

uint32_t ccNextPOT(uint32_t value) {
    // Subtracting first keeps exact powers: 8 becomes 7, fills to 7 and returns 8, while 5 becomes
    // 4, fills to 7 and also returns 8. For 0 the subtraction wraps to all ones and the final
    // addition wraps back to 0.
    uint32_t x = value - 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}

}  // namespace QuorvelLib
