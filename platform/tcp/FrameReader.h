#pragma once
// Cuts a received byte stream into frame payloads. Reads go straight into the reader's buffer,
// which starts small and grows to hold the largest frame in progress (never beyond the frame
// limit); one read may complete several frames and a frame may span many reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <system_error>
#include <vector>

#include "platform/tcp/FrameCodec.h"

namespace tcp {

constexpr size_t kInitialReceiveBuffer = 1536;

class FrameReader {
public:
    // Receives each complete payload; the bytes are valid only during the call.
    using Handler = std::function<void(const uint8_t* payload, size_t size)>;

    explicit FrameReader(uint64_t maxPayload = kDefaultMaxPayload,
                         size_t initialCapacity = kInitialReceiveBuffer);

    // Where the next read may write, and how much.
    uint8_t* space() { return buffer_.data() + end_; }
    size_t spaceSize() const { return buffer_.size() - end_; }

    // Accounts for `size` bytes written at space() and hands every frame they complete to the
    // handler, in order. False once a head is illegal: the stream is lost and error() says why.
    bool commit(size_t size, const Handler& handler);
    // Copies the bytes in (as reads would) and commits them.
    bool feed(const void* data, size_t size, const Handler& handler);

    std::error_code error() const { return error_; }
    size_t capacity() const { return buffer_.size(); }
    // Forgets buffered bytes and any error; the buffer returns to its initial size.
    void reset();

private:
    uint64_t maxPayload_;
    size_t initialCapacity_;
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;  // first byte not yet handed out
    size_t end_ = 0;    // one past the last received byte
    std::error_code error_;
};

}  // namespace tcp
