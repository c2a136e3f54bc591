/*
 * Translates between payload lengths and the bytes that precede a payload on the wire. writeHead
 * picks the form by size, and frame puts its result in front of a copied payload. readHead goes
 * the other way and judges a head once all its bytes are there, without waiting for the payload.
 */
#include "platform/tcp/FrameCodec.h"

#include <cstring>

#include "platform/tcp/FrameError.h"

namespace tcp {
namespace {

constexpr uint8_t kShortHead = 254;
constexpr uint8_t kLongHead = 255;
constexpr uint64_t kLargestOneByte = 253;
constexpr uint64_t kLargestShort = 65535;

// Starts at the last byte, the most significant: 2C 01 gives 0x01, then (0x01 << 8) | 0x2C = 300.
uint64_t readLittleEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = count; i > 0; --i) value = (value << 8) | bytes[i - 1];
    return value;
}

void writeLittleEndian(uint64_t value, uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i, value >>= 8) bytes[i] = static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

size_t FrameCodec::writeHead(uint64_t size, uint8_t head[kMaxHeadSize]) {
    if (size <= kLargestOneByte) {
        head[0] = static_cast<uint8_t>(size);
        return 1;
    }
    if (size <= kLargestShort) {
        head[0] = kShortHead;
        writeLittleEndian(size, head + 1, 2);
        return 3;
    }
    head[0] = kLongHead;
    writeLittleEndian(size, head + 1, 8);
    return 9;
}

std::vector<uint8_t> FrameCodec::frame(const void* payload, size_t size) {
    uint8_t head[kMaxHeadSize];
    size_t headSize = writeHead(size, head);
    std::vector<uint8_t> bytes(headSize + size);
    std::memcpy(bytes.data(), head, headSize);
    // An empty payload may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) std::memcpy(bytes.data() + headSize, payload, size);
    return bytes;
}

FrameCodec::Head FrameCodec::readHead(const uint8_t* data, size_t size, uint64_t maxPayload) {
    Head head;
    if (size == 0) return head;
    if (data[0] <= kLargestOneByte) {
        head.headSize = 1;
        head.payloadSize = data[0];
    } else if (data[0] == kShortHead) {
        if (size < 3) return head;
        head.headSize = 3;
        head.payloadSize = readLittleEndian(data + 1, 2);
        if (head.payloadSize <= kLargestOneByte) head.error = FrameError::NonShortestHead;
    } else {
        if (size < 9) return head;
        head.headSize = 9;
        uint64_t raw = readLittleEndian(data + 1, 8);
        head.payloadSize = raw;
        // The top bit is the sign when the value is read as a signed 64-bit number.
        if (raw >> 63) {
            head.error = FrameError::NegativeLength;
        } else if (raw <= kLargestShort) {
            head.error = FrameError::NonShortestHead;
        }
    }
    // A form error found above is kept. An illegal head still counts as complete, so error must be
    // looked at before the sizes are used.
    if (!head.error && head.payloadSize > maxPayload) head.error = FrameError::TooLarge;
    head.complete = true;
    return head;
}

}  // namespace tcp
