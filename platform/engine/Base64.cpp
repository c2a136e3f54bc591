/*
 * Turns bytes into Base64 text and back by regrouping bits: three 8-bit bytes share 24 bits with
 * four 6-bit alphabet indexes. Encoding handles full groups first and then a padded tail of one or
 * two bytes. Decoding drops the padding, maps each character back through valueOf, and rejects the
 * whole text on the first bad one.
 */
#include "platform/engine/Base64.h"

namespace engine {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::encode(const unsigned char* bytes, size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < size) {
        const bool two = i + 1 < size;
        // One byte left gives two characters and "==", two give three and "=": the byte 77 ("M")
        // becomes "TQ==".
        const unsigned v = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::encode(const std::string& bytes) {
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool Base64::decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    size_t length = text.size();
    // Padding is dropped only from a text of full groups of four; any other "=" fails in valueOf.
    if (length % 4 == 0 && length >= 4) {
        if (text[length - 1] == '=') --length;
        if (text[length - 1] == '=') --length;
    }
    // A lone last character carries 6 bits, too few for a byte.
    if (length % 4 == 1) return false;
    out.reserve(length / 4 * 3 + 2);
    unsigned buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < length; ++i) {
        const int v = valueOf(text[i]);
        if (v < 0) {
            out.clear();
            return false;
        }
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Leftover bits below a byte are ignored at the end: "TQ" gives 12 bits, one byte (77) and
        // 4 unused bits.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

}  // namespace engine
