/*
 * Collects received bytes in one buffer and hands frames out of it in place, without a copy. The
 * bytes from start_ to end_ are waiting; commit moves end_ forward, cuts off whole frames and
 * slides the rest to the front. An illegal head blocks further commits until reset.
 */
#include "platform/tcp/FrameReader.h"

#include <algorithm>
#include <cstring>

namespace tcp {

// Room for at least a whole head, so an incomplete one always leaves space to read into.
FrameReader::FrameReader(uint64_t maxPayload, size_t initialCapacity)
    : maxPayload_(maxPayload),
      initialCapacity_(std::max(initialCapacity, kMaxHeadSize)),
      buffer_(initialCapacity_) {}

void FrameReader::reset() {
    buffer_.assign(initialCapacity_, 0);
    buffer_.shrink_to_fit();
    start_ = end_ = 0;
    error_.clear();
}

bool FrameReader::commit(size_t size, const Handler& handler) {
    if (error_) return false;
    end_ += std::min(size, spaceSize());
    size_t pending = 0;  // size of the incomplete frame at start_, when its head is known
    while (start_ < end_) {
        FrameCodec::Head head = FrameCodec::readHead(buffer_.data() + start_, end_ - start_, maxPayload_);
        if (head.error) {
            error_ = head.error;
            return false;
        }
        if (!head.complete) break;
        size_t total = head.headSize + static_cast<size_t>(head.payloadSize);
        if (end_ - start_ < total) {
            pending = total;
            break;
        }
        handler(buffer_.data() + start_ + head.headSize, static_cast<size_t>(head.payloadSize));
        start_ += total;
    }
    if (start_ == end_) {
        start_ = end_ = 0;
    } else if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    // Growth comes after the handler calls, as resize can move the bytes. A 4000-byte payload with
    // its 3-byte head takes a 1536-byte buffer to 4003.
    if (pending > buffer_.size()) buffer_.resize(pending);
    return true;
}

bool FrameReader::feed(const void* data, size_t size, const Handler& handler) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Runs once even for size 0, so an earlier error is still reported.
    do {
        size_t chunk = std::min(size, spaceSize());
        if (chunk > 0) std::memcpy(space(), bytes, chunk);
        if (!commit(chunk, handler)) return false;
        bytes += chunk;
        size -= chunk;
    } while (size > 0);
    return true;
}

}  // namespace tcp
