// Helpers for the record tests: encode and decode records with the binary protocol over a memory
// buffer, build input bytes by hand, and take an encoding apart field by field.
#pragma once

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace modeltest {

using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;

// The bare encoding of a record (no envelope), as the game sends and stores it. Records are
// written and read through the protocol interface, whose instances the record library compiles
// once, so the tests do not compile every record's templates again.
template <class Record>
std::string encode(const Record& record) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    record.write(static_cast<apache::thrift::protocol::TProtocol*>(&protocol));
    return buffer->getBufferAsString();
}

// Reads `bytes` into `record` (over whatever it holds) and returns the count that read reports.
template <class Record>
uint32_t decodeInto(const std::string& bytes, Record& record) {
    auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                                                  static_cast<uint32_t>(bytes.size()), TMemoryBuffer::COPY);
    TBinaryProtocol protocol(buffer);
    return record.read(static_cast<apache::thrift::protocol::TProtocol*>(&protocol));
}

// Bytes written by hand through the protocol's own calls.
inline std::string written(const std::function<void(TBinaryProtocol&)>& writeAll) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    writeAll(protocol);
    return buffer->getBufferAsString();
}

// "0a 00 01 ff" -> bytes; spaces are ignored.
inline std::string hexBytes(const char* hex) {
    std::string out;
    int high = -1;
    for (const char* p = hex; *p; ++p) {
        if (*p == ' ') continue;
        int nibble = (*p >= '0' && *p <= '9') ? *p - '0' : (*p | 0x20) - 'a' + 10;
        if (nibble < 0 || nibble > 15) throw std::invalid_argument("bad hex digit");
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<char>(high << 4 | nibble));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

// The raw bytes of a record's presence flag block, whatever its representation.
template <class Record>
std::vector<unsigned char> flagBytes(const Record& record) {
    std::vector<unsigned char> bytes(sizeof(record.__isset));
    std::memcpy(bytes.data(), &record.__isset, bytes.size());
    return bytes;
}

// One top-level field of an encoding.
struct WireField {
    int16_t id = 0;
    TType type = apache::thrift::protocol::T_STOP;
    std::string raw;      // field header and value, exactly as encoded
    int64_t integer = 0;  // bool, byte, i16, i32 and i64 values
    double real = 0;      // double values
    std::string text;     // string values
    int32_t count = 0;    // element or entry count of a list, set or map
};

struct WireRecord {
    std::vector<WireField> fields;
    bool endsWithStop = false;
    size_t consumed = 0;
};

// Walks the top-level fields of one encoded record; nested values are skipped whole.
inline WireRecord splitFields(const std::string& bytes) {
    using namespace apache::thrift::protocol;
    auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                                                  static_cast<uint32_t>(bytes.size()), TMemoryBuffer::COPY);
    TBinaryProtocol protocol(buffer);
    auto position = [&] { return bytes.size() - buffer->available_read(); };
    WireRecord record;
    std::string name;
    protocol.readStructBegin(name);
    for (;;) {
        WireField field;
        size_t start = position();
        protocol.readFieldBegin(name, field.type, field.id);
        if (field.type == T_STOP) {
            record.endsWithStop = true;
            break;
        }
        size_t valueStart = position();
        switch (field.type) {
            case T_BOOL: {
                bool v;
                protocol.readBool(v);
                field.integer = v;
                break;
            }
            case T_BYTE: {
                int8_t v;
                protocol.readByte(v);
                field.integer = v;
                break;
            }
            case T_I16: {
                int16_t v;
                protocol.readI16(v);
                field.integer = v;
                break;
            }
            case T_I32: {
                int32_t v;
                protocol.readI32(v);
                field.integer = v;
                break;
            }
            case T_I64:
                protocol.readI64(field.integer);
                break;
            case T_DOUBLE:
                protocol.readDouble(field.real);
                break;
            case T_STRING:
                protocol.readBinary(field.text);
                break;
            default:
                protocol.skip(field.type);
                break;
        }
        protocol.readFieldEnd();
        field.raw = bytes.substr(start, position() - start);
        // List and set headers: element type, then count; map headers: key type, value type, count.
        size_t countAt = valueStart + (field.type == T_MAP ? 2 : 1);
        if (field.type == T_LIST || field.type == T_SET || field.type == T_MAP) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + countAt);
            field.count = static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 |
                                               uint32_t(p[2]) << 8 | p[3]);
        }
        record.fields.push_back(std::move(field));
    }
    protocol.readStructEnd();
    record.consumed = position();
    return record;
}

}  // namespace modeltest
