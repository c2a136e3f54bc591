#include "platform/engine/ImageHeader.h"

#include <climits>
#include <cstring>

namespace engine {
namespace {

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t bigEndian16(const unsigned char* p) {
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}

// Start-of-frame markers carry the picture size; 0xC4 (Huffman tables), 0xC8 (reserved) and
// 0xCC (arithmetic conditioning) share the range but do not.
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length field.
bool isStandaloneMarker(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

ImageHeader ImageHeader::read(const unsigned char* bytes, size_t size) {
    if (!bytes) return ImageHeader();
    if (size >= sizeof kPngSignature && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0) {
        return readPng(bytes, size);
    }
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return readJpeg(bytes, size);
    return ImageHeader();
}

ImageHeader ImageHeader::make(Format format, uint32_t width, uint32_t height) {
    ImageHeader header;
    // A zero side has no pixels to show; sizes past int are not pictures a device can load.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return header;
    header.format_ = format;
    header.width_ = static_cast<int>(width);
    header.height_ = static_cast<int>(height);
    return header;
}

ImageHeader ImageHeader::readPng(const unsigned char* bytes, size_t size) {
    // Signature, then the first chunk: length 13, type "IHDR", width, height (big-endian).
    if (size < 24) return ImageHeader();
    const unsigned char* chunk = bytes + 8;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return ImageHeader();
    return make(Format::Png, bigEndian32(chunk + 8), bigEndian32(chunk + 12));
}

ImageHeader ImageHeader::readJpeg(const unsigned char* bytes, size_t size) {
    size_t pos = 2;
    while (pos < size) {
        if (bytes[pos] != 0xFF) return ImageHeader();
        // Any number of 0xFF fill bytes may precede a marker.
        while (pos < size && bytes[pos] == 0xFF) ++pos;
        if (pos >= size) break;
        const unsigned char marker = bytes[pos++];
        if (isStandaloneMarker(marker)) continue;
        // The end of the picture or the start of its data before any frame header: no size.
        if (marker == 0xD9 || marker == 0xDA) break;
        if (pos + 2 > size) break;
        const uint32_t length = bigEndian16(bytes + pos);
        if (length < 2 || pos + length > size) break;
        if (isStartOfFrame(marker)) {
            // Precision (1 byte), height (2), width (2).
            if (length < 7) break;
            return make(Format::Jpeg, bigEndian16(bytes + pos + 5), bigEndian16(bytes + pos + 3));
        }
        pos += length;
    }
    return ImageHeader();
}

const char* ImageHeader::formatName(Format format) {
    switch (format) {
        case Format::Png:
            return "png";
        case Format::Jpeg:
            return "jpeg";
        case Format::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace engine
