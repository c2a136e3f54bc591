// Builds a record of any generated type with every field away from its default, without naming a
// field: the default record's own encoding lists every field with its wire type (no record of the
// game has an optional field), each value is replaced on the wire (numbers, texts, two elements in
// every container) and the result is read back into a fresh record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/protocol/ThriftWire.h"

namespace filled {

namespace tt = apache::thrift::protocol;

// A value of the type that differs from its zero; step tells two elements of a container apart.
// A struct inside a container stays empty: its fields are not known from an empty container.
inline wire::Value sampleOf(tt::TType type, int step, const std::string& text) {
    wire::Value v;
    v.type = type;
    switch (type) {
        case tt::T_BOOL:
            v.integer = step == 0 ? 1 : 0;
            break;
        case tt::T_DOUBLE:
            v.real = 2.5 + step;
            break;
        case tt::T_STRING:
            v.text = text + char('a' + step);
            break;
        case tt::T_LIST:
        case tt::T_MAP:
            v.elementType = tt::T_I32;
            v.valueType = tt::T_I32;
            break;
        case tt::T_STRUCT:
            break;
        default:
            v.integer = 7 + step;
            break;
    }
    return v;
}

// The record's own encoding with the plain binary protocol over a plain memory buffer, through the
// record's read and write for the protocol interface (compiled once, in the record libraries).
template <class Record>
std::string ownEncoding(const Record& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    tt::TBinaryProtocol protocol(buffer);
    record.write(static_cast<tt::TProtocol*>(&protocol));
    return buffer->getBufferAsString();
}

template <class Record>
Record plainDecode(const std::string& bytes) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())), static_cast<uint32_t>(bytes.size()),
        apache::thrift::transport::TMemoryBuffer::COPY);
    tt::TBinaryProtocol protocol(buffer);
    Record record;
    record.read(static_cast<tt::TProtocol*>(&protocol));
    return record;
}

inline void fill(wire::Value& v, const std::string& text) {
    switch (v.type) {
        case tt::T_STRUCT:
            for (auto& field : v.fields) fill(field.second, text);
            break;
        case tt::T_LIST:
            v.items = {sampleOf(v.elementType, 0, text), sampleOf(v.elementType, 1, text)};
            break;
        case tt::T_MAP:
            v.items = {sampleOf(v.elementType, 0, text), sampleOf(v.valueType, 0, text),
                       sampleOf(v.elementType, 1, text), sampleOf(v.valueType, 1, text)};
            break;
        default:
            v = sampleOf(v.type, 0, text);
            break;
    }
}

// The record with every field filled; each text is the given one plus a letter.
template <class Record>
Record make(const std::string& text = std::string(40, 't')) {
    wire::Value value = wire::parse(ownEncoding(Record()));
    fill(value, text);
    return plainDecode<Record>(wire::serialize(value));
}

}  // namespace filled
