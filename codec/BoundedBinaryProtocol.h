#pragma once
// The Thrift binary protocol over a memory buffer, refusing every declared string, binary or
// container length that the bytes left in the buffer cannot hold. Bytes from outside can then
// never make a decode allocate more than their own size promises: an oversized length is a
// decoding error raised before anything is allocated for it.
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TVirtualProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Thriftserialize {

class BoundedBinaryProtocol
    : public apache::thrift::protocol::TVirtualProtocol<BoundedBinaryProtocol,
                                                        apache::thrift::protocol::TBinaryProtocol> {
public:
    using TType = apache::thrift::protocol::TType;

    explicit BoundedBinaryProtocol(std::shared_ptr<apache::thrift::transport::TMemoryBuffer> buffer)
        : TVirtualProtocol(buffer), buffer_(buffer.get()) {}

    uint32_t readString(std::string& str) {
        int32_t size = 0;
        uint32_t n = readI32(size);
        if (size < 0)
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::NEGATIVE_SIZE);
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

    // The field head is read here as well: the base protocol turns any byte into a type, and a
    // byte that names no type is then a value the type cannot hold; it is refused instead.
    uint32_t readFieldBegin(std::string& /*name*/, TType& fieldType, int16_t& fieldId) {
        uint32_t n = readType(fieldType);
        if (fieldType == apache::thrift::protocol::T_STOP) {
            fieldId = 0;
            return n;
        }
        return n + readI16(fieldId);
    }

    uint32_t readMapBegin(TType& keyType, TType& valType, uint32_t& size) {
        uint32_t n = readType(keyType);
        n += readType(valType);
        n += readCount(size);
        requireBytes(size, minWireSize(keyType) + minWireSize(valType));
        return n;
    }

private:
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
        switch (byte) {
            case T_STOP:
            case T_BOOL:
            case T_BYTE:
            case T_DOUBLE:
            case T_I16:
            case T_I32:
            case T_I64:
            case T_STRING:
            case T_STRUCT:
            case T_MAP:
            case T_SET:
            case T_LIST:
                type = TType(byte);
                return n;
            default:
                throw TProtocolException(TProtocolException::INVALID_DATA, "invalid TType");
        }
    }

    uint32_t readCount(uint32_t& count) {
        int32_t declared = 0;
        uint32_t n = readI32(declared);
        if (declared < 0)
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::NEGATIVE_SIZE);
        count = uint32_t(declared);
        return n;
    }

    void requireBytes(uint32_t count, uint32_t each) {
        if (uint64_t(count) * each > buffer_->available_read()) {
            throw apache::thrift::protocol::TProtocolException(
                apache::thrift::protocol::TProtocolException::SIZE_LIMIT,
                "declared size larger than the bytes left");
        }
    }

    apache::thrift::transport::TMemoryBuffer* buffer_;
};

}  // namespace Thriftserialize
