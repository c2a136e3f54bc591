#pragma once
// The framework's free functions for text and numbers: formatting, splitting, trimming,
// replacing, hex and Base64, version numbers, byte readers, random draws and small numeric
// helpers. Text is a byte string holding UTF-8; lengths and positions count bytes unless a
// function says otherwise. None of them throws: bad input gives an empty text, 0 or the input.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QuorvelLib {

// Byte readers: the caller guarantees that the bytes read lie inside the buffer.
int readUnsignedInt(const unsigned char* data, int offset);      // 4 bytes, big-endian
int readUnsignedShort(const unsigned char* data, int offset);    // 2 bytes, big-endian
int readUnsignedIntPc(const unsigned char* data, int offset);    // 4 bytes, little-endian
int readUnsignedShortPc(const unsigned char* data, int offset);  // 2 bytes, little-endian

// Numbers to text.
std::string i2string(int value);
std::string l2string(long value);
std::string i642string(int64_t value);
std::string f2string(float value);
// The caller's printf format applied to the value; the result holds at most 63 bytes.
std::string f2string(float value, const char* format);
// Thousands separated by ","; 0 gives "0" and a negative value the empty text.
std::string formatNumber(int value);

// printf-style formatting of any length.
std::string string_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces every key of the map by its value, keys taken in ascending order, each working on
// the output of the ones before.
std::string string_format_withmap(const std::string& text, const std::map<std::string, std::string>& vars);
// Fills the placeholders _VAR1_, _VAR2_, ... with the count C strings that follow.
std::string string_format_textid(const std::string& text, int count, ...);

// The pieces between separators; there is always at least one (possibly empty) piece.
std::vector<std::string> split(const char* text, char separator);
// Without leading / trailing / both blanks of " \n\r\t".
std::string LTrim(const std::string& text);
std::string RTrim(const std::string& text);
std::string Trim(const std::string& text);
// Every non-overlapping occurrence of the pattern, left to right, replaced; the replacement is
// never searched. An empty pattern leaves the text unchanged.
std::string replace(const std::string& text, const std::string& pattern, const std::string& replacement);
std::string replace(const char* text, const char* pattern, const char* replacement);
std::string upper(const std::string& text);
std::string lower(const std::string& text);

// Characters, UTF-8 and hex.
int _calcUTF8CharCount(const char* text);     // bytes before the NUL
int _calcUnicodeCharCount(const char* text);  // UTF-8 code points
int getUnicodeLength(const char* text);       // UTF-8 code points
bool isAlphaChar(unsigned short code);        // ASCII digits and letters only
bool is_blank_char(char c);                   // space, tab, line feed, form feed, carriage return
bool is_valid_char(char c);                   // a hex digit
int bin_value(char c);                        // digit or letter value (letters up to 35), else -1
// The bytes written as pairs of hex digits in the text; other bytes are skipped and a last
// digit without a partner is dropped.
std::string hex2bin(const char* text);
// Two lowercase hex digits per byte, high nibble first.
std::string byteToString(const unsigned char* bytes, int length);

// Codecs and versions.
std::string base64Encode(const std::string& text);
// Through the engine's Base64 codec; what it does not decode gives the empty text.
std::string base64Decode(const std::string& text);
// "major.minor.patch" to major * 100 + minor * 10 + patch; anything but three pieces gives 0.
int version2int(const char* version);
std::string int2Version(int version);

// Random draws from the C library's lrand48 (never seeded here).
int getRandom();
// 0 to n - 1; n of 0 or less gives 0.
int getRandom(int n);
// The average of 100 draws modulo n; n of 0 or less gives 0.
int getTimesRandom(int n);
// An index chosen by weight. The vector is rewritten in place with the running sums of the
// weights before each entry. An empty vector or a total that is not positive gives 0.
int getRandomByPercent(std::vector<int>& weights);

// current moved toward target by |step| without passing it.
float approach(float current, float step, float target);
// The smallest power of two not below the value (0 and values above 2^31 give 0).
uint32_t ccNextPOT(uint32_t value);

}  // namespace QuorvelLib
