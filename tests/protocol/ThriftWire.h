// Test helpers for records on the Thrift binary wire: encode and decode a record, look at encoded
// bytes field by field without knowing the record type, and spell expected bytes by hand.
#pragma once

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wire {

using apache::thrift::protocol::TType;

template <class Record>
std::string encode(const Record& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.write(&protocol);
    return buffer->getBufferAsString();
}

// Reads the bytes into the record as it stands (fields that do not arrive keep their values).
template <class Record>
void decodeInto(const std::string& bytes, Record& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), static_cast<uint32_t>(bytes.size()),
        apache::thrift::transport::TMemoryBuffer::COPY);
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.read(&protocol);
}

template <class Record>
Record decode(const std::string& bytes) {
    Record record;
    decodeInto(bytes, record);
    return record;
}

// One value as the wire carries it. A struct holds its fields in wire order; a list holds its
// elements and a map its keys and values alternately in `items`.
struct Value {
    TType type = apache::thrift::protocol::T_STOP;
    int64_t integer = 0;  // bool, byte, i16, i32, i64
    double real = 0;
    std::string text;
    std::vector<std::pair<int16_t, Value>> fields;
    TType elementType = apache::thrift::protocol::T_STOP;  // list element, or map key
    TType valueType = apache::thrift::protocol::T_STOP;    // map value
    std::vector<Value> items;

    // The top-level field with this id, or nullptr.
    const Value* field(int16_t id) const {
        for (const auto& f : fields) {
            if (f.first == id) {
                return &f.second;
            }
        }
        return nullptr;
    }

    // Zero, false, empty string or empty container; a struct is never zero (its fields are).
    bool isZero() const {
        using namespace apache::thrift::protocol;
        switch (type) {
            case T_STRUCT:
                return false;
            case T_DOUBLE:
                return real == 0;
            case T_STRING:
                return text.empty();
            case T_LIST:
            case T_MAP:
            case T_SET:
                return items.empty();
            default:
                return integer == 0;
        }
    }
};

Value readValue(apache::thrift::protocol::TProtocol& in, TType type);

inline Value readStruct(apache::thrift::protocol::TProtocol& in) {
    Value v;
    v.type = apache::thrift::protocol::T_STRUCT;
    std::string name;
    in.readStructBegin(name);
    for (;;) {
        TType type;
        int16_t id;
        in.readFieldBegin(name, type, id);
        if (type == apache::thrift::protocol::T_STOP) {
            break;
        }
        v.fields.emplace_back(id, readValue(in, type));
        in.readFieldEnd();
    }
    in.readStructEnd();
    return v;
}

inline Value readValue(apache::thrift::protocol::TProtocol& in, TType type) {
    using namespace apache::thrift::protocol;
    Value v;
    v.type = type;
    switch (type) {
        case T_BOOL: {
            bool b;
            in.readBool(b);
            v.integer = b;
            break;
        }
        case T_BYTE: {
            int8_t b;
            in.readByte(b);
            v.integer = b;
            break;
        }
        case T_I16: {
            int16_t i;
            in.readI16(i);
            v.integer = i;
            break;
        }
        case T_I32: {
            int32_t i;
            in.readI32(i);
            v.integer = i;
            break;
        }
        case T_I64:
            in.readI64(v.integer);
            break;
        case T_DOUBLE:
            in.readDouble(v.real);
            break;
        case T_STRING:
            in.readString(v.text);
            break;
        case T_STRUCT:
            return readStruct(in);
        case T_LIST: {
            uint32_t count;
            in.readListBegin(v.elementType, count);
            for (uint32_t i = 0; i < count; ++i) {
                v.items.push_back(readValue(in, v.elementType));
            }
            in.readListEnd();
            break;
        }
        case T_MAP: {
            uint32_t count;
            in.readMapBegin(v.elementType, v.valueType, count);
            for (uint32_t i = 0; i < count; ++i) {
                v.items.push_back(readValue(in, v.elementType));
                v.items.push_back(readValue(in, v.valueType));
            }
            in.readMapEnd();
            break;
        }
        default:
            in.skip(type);
            break;
    }
    return v;
}

// The encoded bytes of one struct, field by field.
inline Value parse(const std::string& bytes) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), static_cast<uint32_t>(bytes.size()),
        apache::thrift::transport::TMemoryBuffer::COPY);
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    return readStruct(protocol);
}

inline void writeValue(apache::thrift::protocol::TProtocol& out, const Value& v) {
    using namespace apache::thrift::protocol;
    switch (v.type) {
        case T_BOOL:
            out.writeBool(v.integer != 0);
            break;
        case T_BYTE:
            out.writeByte(static_cast<int8_t>(v.integer));
            break;
        case T_I16:
            out.writeI16(static_cast<int16_t>(v.integer));
            break;
        case T_I32:
            out.writeI32(static_cast<int32_t>(v.integer));
            break;
        case T_I64:
            out.writeI64(v.integer);
            break;
        case T_DOUBLE:
            out.writeDouble(v.real);
            break;
        case T_STRING:
            out.writeString(v.text);
            break;
        case T_STRUCT:
            out.writeStructBegin("");
            for (const auto& f : v.fields) {
                out.writeFieldBegin("", f.second.type, f.first);
                writeValue(out, f.second);
                out.writeFieldEnd();
            }
            out.writeFieldStop();
            out.writeStructEnd();
            break;
        case T_LIST:
            out.writeListBegin(v.elementType, static_cast<uint32_t>(v.items.size()));
            for (const auto& item : v.items) {
                writeValue(out, item);
            }
            out.writeListEnd();
            break;
        case T_MAP:
            out.writeMapBegin(v.elementType, v.valueType, static_cast<uint32_t>(v.items.size() / 2));
            for (const auto& item : v.items) {
                writeValue(out, item);
            }
            out.writeMapEnd();
            break;
        default:
            break;
    }
}

// Encodes a struct value.
inline std::string serialize(const Value& structValue) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    writeValue(protocol, structValue);
    return buffer->getBufferAsString();
}

// Spells binary-protocol bytes by hand, independently of the Thrift library, for golden bytes.
class Bytes {
public:
    Bytes& byte(int v) {
        out_.push_back(static_cast<char>(static_cast<uint8_t>(v)));
        return *this;
    }
    Bytes& i16(int v) { return bigEndian(static_cast<uint16_t>(v), 2); }
    Bytes& i32(int64_t v) { return bigEndian(static_cast<uint32_t>(v), 4); }
    Bytes& str(const std::string& s) {
        i32(static_cast<int64_t>(s.size()));
        out_ += s;
        return *this;
    }
    // A field header: wire type, then the id.
    Bytes& field(int type, int id) { return byte(type).i16(id); }
    Bytes& stop() { return byte(0); }
    Bytes& list(int elementType, int count) { return byte(elementType).i32(count); }
    Bytes& map(int keyType, int valueType, int count) { return byte(keyType).byte(valueType).i32(count); }
    Bytes& raw(const std::string& data) {
        out_ += data;
        return *this;
    }
    const std::string& bytes() const { return out_; }

private:
    Bytes& bigEndian(uint64_t v, int size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
            byte(static_cast<int>((v >> shift) & 0xff));
        }
        return *this;
    }
    std::string out_;
};

// Wire type codes, spelled out for the byte builder.
enum : int {
    kBool = 2,
    kByte = 3,
    kDouble = 4,
    kI16 = 6,
    kI32 = 8,
    kString = 11,
    kStruct = 12,
    kMap = 13,
    kList = 15,
};

// Prints bytes as hex for failure messages.
inline std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

}  // namespace wire
