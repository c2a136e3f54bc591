/*
 * Builds minimal PNG and JPEG byte strings that carry a chosen size in their headers. The put
 * helpers append to a string, and putChunk wraps PNG data with its length and checksum.
 */
#include "tests/support/ImageFiles.h"

#include <cstdint>

namespace testsupport {
namespace {

// Highest byte first, as both formats store numbers: 1364 is 0x554 and becomes 00 00 05 54.
void putBig32(std::string& out, uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void putBig16(std::string& out, uint32_t v) {
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void putChunk(std::string& out, const std::string& type, const std::string& data) {
    // The length counts the data alone, while the checksum also covers the type.
    putBig32(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    putBig32(out, crc32(body));
}

}  // namespace

std::string pngBytes(int width, int height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<uint32_t>(width));
    putBig32(header, static_cast<uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), compression, filter and interlace 0.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    putChunk(out, "IHDR", header);
    putChunk(out, "IEND", "");
    return out;
}

std::string jpegBytes(int width, int height) {
    std::string out("\xFF\xD8", 2);
    // APP0 "JFIF", version 1.1, no density units, 1:1, no thumbnail.
    out += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // SOF0: length 17, precision 8, height, width, 3 components.
    out += std::string("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width here, the reverse of the PNG header.
    putBig16(out, static_cast<uint32_t>(height));
    putBig16(out, static_cast<uint32_t>(width));
    out += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    out += std::string("\xFF\xD9", 2);
    return out;
}

}  // namespace testsupport
