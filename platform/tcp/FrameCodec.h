#pragma once
// The length heads of the chat stream. A head is little-endian and as short as possible:
//   one byte 0..253           the payload length itself
//   254, then 2 bytes         a length from 254 to 65,535
//   255, then 8 bytes         a length above 65,535 (read as a signed 64-bit value)
// A receiver refuses a longer form than needed, a negative length and a length above its limit.
#include <cstddef>
#include <cstdint>
#include <system_error>
#include <vector>

namespace tcp {

// Longest payload a frame may carry unless configured otherwise.
constexpr uint64_t kDefaultMaxPayload = 4u * 1024u * 1024u;
constexpr size_t kMaxHeadSize = 9;

class FrameCodec {
public:
    struct Head {
        bool complete = false;  // false: more bytes are needed to read the head
        size_t headSize = 0;
        uint64_t payloadSize = 0;
        std::error_code error;  // set when the head is illegal
    };

    // Writes the shortest head for a payload of `size` bytes; answers its length (1, 3 or 9).
    static size_t writeHead(uint64_t size, uint8_t head[kMaxHeadSize]);
    // The head followed by a copy of the payload.
    static std::vector<uint8_t> frame(const void* payload, size_t size);
    // Reads the head at the start of `data` (of which `size` bytes are there).
    static Head readHead(const uint8_t* data, size_t size, uint64_t maxPayload);
};

}  // namespace tcp
