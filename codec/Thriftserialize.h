#pragma once
// Decoding of one bare Thrift record (binary protocol, no envelope, nothing before or after)
// from bytes in memory or from a file, written once over the record type. Every decode is
// bounded by the bytes it is given (see BoundedBinaryProtocol) and caught: a failure is logged
// with "deserialize failed", leaves the record exactly as it was and returns false. On success
// each field present in the bytes replaces the record's field; absent fields keep their values.
#include <climits>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "codec/BoundedBinaryProtocol.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace Thriftserialize {

namespace detail {

// Reads a copy of the record and installs it only once the whole record has decoded, so a
// failure part-way never leaves a half-written record behind.
template <class T>
void readInto(T* record, const unsigned char* data, uint32_t length) {
    static unsigned char noBytes = 0;
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        const_cast<unsigned char*>(data ? data : &noBytes), data ? length : 0,
        apache::thrift::transport::TMemoryBuffer::OBSERVE);
    BoundedBinaryProtocol protocol(buffer);
    T decoded(*record);
    decoded.read(&protocol);
    using std::swap;
    swap(*record, decoded);
}

}  // namespace detail

// Buffer form: the bytes are read in place and never kept. Bytes after the record's stop byte
// are not looked at.
template <class T>
bool deserialize(T* record, const char* data, int length) {
    if (!record) return false;
    if (length < 0 || (!data && length > 0)) {
        engine::log("deserialize failed: no bytes to read");
        return false;
    }
    try {
        detail::readInto(record, reinterpret_cast<const unsigned char*>(data), uint32_t(length));
        return true;
    } catch (const std::exception& e) {
        engine::log("deserialize failed: %s", e.what());
    } catch (...) {
        engine::log("deserialize failed");
    }
    return false;
}

// File form: the whole file is read through the engine's file utilities (the caller resolves
// search paths first) and decoded as above. A file that gives no bytes logs
// "deserialize failed" and leaves the record untouched.
template <class T>
bool deserialize(T* record, const char* path) {
    if (!record) return false;
    engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path ? path : "");
    if (data.isNull() || data.getSize() > size_t(INT_MAX)) {
        engine::log("deserialize failed");
        return false;
    }
    return deserialize(record, reinterpret_cast<const char*>(data.getBytes()), int(data.getSize()));
}

}  // namespace Thriftserialize
