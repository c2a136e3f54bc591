#pragma once
// A block of bytes that owns its storage: what whole-file reads return and file writes take.
// A block with no bytes is "null"; copying a block copies its bytes.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    // Pointer to the first byte; null when the block is empty.
    unsigned char* getBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
    const unsigned char* getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }

    // Replaces the contents with a copy of size bytes from bytes (a null pointer clears).
    void copy(const unsigned char* bytes, size_t size);
    // Replaces the contents with the given storage, without copying.
    void setBytes(std::vector<unsigned char> bytes) { bytes_ = std::move(bytes); }
    void clear() { bytes_.clear(); }

    const std::vector<unsigned char>& storage() const { return bytes_; }
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

    bool operator==(const Data& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const Data& other) const { return bytes_ != other.bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
