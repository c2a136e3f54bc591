#pragma once
// The Thrift binary protocol bound to a memory buffer, for bytes from outside. On top of the
// library's binary protocol it refuses, with a TProtocolException, before anything is allocated
// or handed to the library:
// - a field type, or a list, set or map element type, that is not a Thrift wire type (the library
//   would carry such a byte on as an enumeration value it does not have);
// - a declared string, binary or container length that the bytes left in the buffer cannot hold;
// - container elements past the decode's memory budget (codec/DecodeBudget.h), charged by each
//   record's read before it makes room for them.
// Nesting deeper than 64 levels is refused by the library.
//
// Every value is read straight from the buffer, with no virtual call: the record libraries
// compile each record's read for this class (cmake/ThriftProtocolInstances.cmake).
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <memory>
#include <string>

#include "codec/DecodeBudget.h"

namespace Thriftserialize {

// The records call the reads below directly. The library's own skip of an unknown field and any
// caller through the protocol interface reach the same checked reads.
class BoundedBinaryProtocol final
    : public apache::thrift::protocol::TBinaryProtocolT<apache::thrift::transport::TMemoryBuffer> {
public:
    using TType = apache::thrift::protocol::TType;
    using TMemoryBuffer = apache::thrift::transport::TMemoryBuffer;
    using Base = apache::thrift::protocol::TBinaryProtocolT<TMemoryBuffer>;

    // Reads from the buffer, which must outlive the protocol; memoryBudget is what the container
    // elements of one decode may take (decodeBudgetFor the input size).
    BoundedBinaryProtocol(std::shared_ptr<TMemoryBuffer> buffer, uint64_t memoryBudget)
        : Base(buffer), budgetLeft_(memoryBudget) {}

    uint32_t skip(TType type) { return apache::thrift::protocol::skip(*this, type); }

    uint32_t readFieldBegin(std::string& name, TType& fieldType, int16_t& fieldId) {
        int8_t byte = 0;
        readByte(byte);
        if (byte == 0) {
            fieldType = apache::thrift::protocol::T_STOP;
            fieldId = 0;
            return 1;
        }
        fieldType = wireType(byte);
        readI16(fieldId);
        return 3;
    }

    uint32_t readString(std::string& str) {
        int32_t size = 0;
        uint32_t n = readI32(size);
        if (size < 0) throwNegativeSize();
        requireBytes(uint32_t(size), 1);
        return n + readStringBody(str, size);
    }

    uint32_t readBinary(std::string& str) { return readString(str); }

    // The container heads are read here rather than by the base protocol, whose own check
    // multiplies the declared count in a 32-bit int and overflows on a huge count.
    uint32_t readListBegin(TType& elemType, uint32_t& size) {
        uint32_t n = readType(elemType);
        n += readCount(size);
        requireBytes(size, minWireSize(elemType));
        return n;
    }

    uint32_t readSetBegin(TType& elemType, uint32_t& size) { return readListBegin(elemType, size); }

    uint32_t readMapBegin(TType& keyType, TType& valType, uint32_t& size) {
        uint32_t n = readType(keyType);
        n += readType(valType);
        n += readCount(size);
        requireBytes(size, minWireSize(keyType) + minWireSize(valType));
        return n;
    }

    // Spends bytes of the decode's memory budget; refuses the decode once it is spent.
    void chargeMemory(uint64_t bytes) {
        if (bytes > budgetLeft_) {
            budgetLeft_ = 0;
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::SIZE_LIMIT, "decode memory budget spent");
        }
        budgetLeft_ -= bytes;
    }

    uint64_t budgetLeft() const { return budgetLeft_; }

    uint32_t readFieldBegin_virt(std::string& name, TType& fieldType, int16_t& fieldId) override {
        return readFieldBegin(name, fieldType, fieldId);
    }
    uint32_t readListBegin_virt(TType& elemType, uint32_t& size) override {
        return readListBegin(elemType, size);
    }
    uint32_t readSetBegin_virt(TType& elemType, uint32_t& size) override {
        return readSetBegin(elemType, size);
    }
    uint32_t readMapBegin_virt(TType& keyType, TType& valType, uint32_t& size) override {
        return readMapBegin(keyType, valType, size);
    }
    uint32_t readString_virt(std::string& str) override { return readString(str); }
    uint32_t readBinary_virt(std::string& str) override { return readBinary(str); }
    uint32_t skip_virt(TType type) override { return skip(type); }

    // Whether the byte names a type the binary protocol writes: bool, byte, double, i16, i32, i64,
    // string, struct, map, set, list (a field's stop byte is read apart).
    static bool isWireType(int8_t byte) {
        const auto b = uint8_t(byte);
        return b < 16 && ((0xFD5Cu >> b) & 1u) != 0;
    }

private:
    static TType wireType(int8_t byte) {
        if (!isWireType(byte)) {
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::INVALID_DATA, "not a Thrift type");
        }
        return TType(byte);
    }

    // The fewest bytes one value of the type takes on the wire.
    static uint32_t minWireSize(TType type) {
        using namespace apache::thrift::protocol;
        switch (type) {
            case T_I16:
                return 2;
            case T_I32:
                return 4;
            case T_I64:
            case T_DOUBLE:
                return 8;
            case T_STRING:
                return 4;  // its length
            case T_LIST:
            case T_SET:
                return 5;  // element type and count
            case T_MAP:
                return 6;  // key type, value type and count
            default:
                return 1;  // bool, byte, and a struct's stop byte
        }
    }

    // Only the types the binary protocol writes; any other byte is bad data.
    uint32_t readType(TType& type) {
        using namespace apache::thrift::protocol;
        int8_t byte = 0;
        uint32_t n = readByte(byte);
        type = wireType(byte);
        return n;
    }

    uint32_t readCount(uint32_t& count) {
        int32_t declared = 0;
        uint32_t n = readI32(declared);
        if (declared < 0) throwNegativeSize();
        count = uint32_t(declared);
        return n;
    }

    void requireBytes(uint32_t count, uint32_t each) {
        if (uint64_t(count) * each > trans_->available_read()) {
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::SIZE_LIMIT,
                "declared size larger than the bytes left");
        }
    }

    [[noreturn]] static void throwNegativeSize() {
        throw apache::thrift::protocol::TProtocolException(
            apache::thrift::protocol::TProtocolException::NEGATIVE_SIZE);
    }

    uint64_t budgetLeft_;
};

// One decode of bytes in memory: the buffer that observes them and the bounded protocol over it,
// built without a heap allocation, so the only allocations of a decode are the record's own
// strings and containers. The bytes must outlive the object and are never written.
class BoundedDecode {
public:
    BoundedDecode(const unsigned char* data, uint32_t length)
        : buffer_(const_cast<unsigned char*>(data ? data : &noBytes_), data ? length : 0,
                  apache::thrift::transport::TMemoryBuffer::OBSERVE, configuration()),
          protocol_(std::shared_ptr<apache::thrift::transport::TMemoryBuffer>(
                        std::shared_ptr<apache::thrift::transport::TMemoryBuffer>(), &buffer_),
                    decodeBudgetFor(data ? length : 0)) {}

    BoundedDecode(const BoundedDecode&) = delete;
    BoundedDecode& operator=(const BoundedDecode&) = delete;

    BoundedBinaryProtocol* protocol() { return &protocol_; }

private:
    // The library's limits (message size, nesting depth), shared by every decode and never
    // changed after it is made.
    static const std::shared_ptr<apache::thrift::TConfiguration>& configuration() {
        static const auto shared = std::make_shared<apache::thrift::TConfiguration>();
        return shared;
    }

    static inline unsigned char noBytes_ = 0;
    apache::thrift::transport::TMemoryBuffer buffer_;
    BoundedBinaryProtocol protocol_;
};

}  // namespace Thriftserialize
