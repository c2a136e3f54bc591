#pragma once
// Encoding and decoding of one bare Thrift record (binary protocol, no envelope, nothing before
// or after), written once over the record type.
//
// Decoding, from bytes in memory or from a file, is bounded by the bytes it is given and by a
// memory budget (see BoundedBinaryProtocol and DecodeBudget) and caught: a failure is logged with
// "deserialize failed", leaves the record exactly as it was and returns false. On success each
// field present in the bytes replaces the record's field; absent fields keep their values. A
// fresh record is decoded in place; a filled one through a copy, so that a failure cannot leave
// it half-written.
//
// Server answers go through deserializeResponse: an answer that does not decode, or that does not
// carry its Result, becomes the failed answer Result -81, Message "ERROR-81", which the screens
// handle as any failing verdict.
//
// Records are decoded with the bounded protocol and encoded through the protocol interface; the
// record libraries compile both once for every record, so this header stays free of any codec
// library symbol and the framework below the codec can use it as well.
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <boost/shared_array.hpp>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "codec/BoundedBinaryProtocol.h"
#include "platform/engine/Data.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace Thriftserialize {

// The verdict and message that stand for an answer that did not decode.
constexpr int8_t kUndecodableResult = -81;
constexpr const char* kUndecodableMessage = "ERROR-81";

// The first block of the memory buffer a record is encoded into; it grows for larger records.
constexpr uint32_t kEncodeBufferSize = 1024;

namespace detail {

using apache::thrift::protocol::TProtocol;

template <class T, class = void>
struct HasIsset : std::false_type {};
template <class T>
struct HasIsset<T, std::void_t<decltype(std::declval<T&>().__isset)>> : std::true_type {};

// Takes a record decoded in place back to the fresh value it had, presence flags included.
template <class T>
class FreshState {
public:
    explicit FreshState(const T& record) {
        if constexpr (HasIsset<T>::value) flags_ = record.__isset;
    }
    void restore(T* record) const {
        *record = T();
        if constexpr (HasIsset<T>::value) record->__isset = flags_;
    }

private:
    struct NoFlags {};
    std::conditional_t<HasIsset<T>::value, decltype(T::__isset), NoFlags> flags_{};
};

// Decodes the bytes into the record, or leaves it exactly as it was and throws. A fresh record
// (equal to a default one) is decoded in place and taken back to fresh on failure; a filled one is
// decoded into a copy that replaces it only once the whole record has decoded and been accepted.
// prepare(T&) runs on the record about to be read; check(const T&) sees it read and throws to
// refuse it.
template <class T, class Prepare, class Check>
void readInto(T* record, const unsigned char* data, uint32_t length, Prepare&& prepare, Check&& check) {
    BoundedDecode decode(data, length);
    if (*record == T()) {
        const FreshState<T> fresh(*record);
        try {
            prepare(*record);
            record->read(decode.protocol());
            check(*record);
        } catch (...) {
            fresh.restore(record);
            throw;
        }
        return;
    }
    T decoded(*record);
    prepare(decoded);
    decoded.read(decode.protocol());
    check(decoded);
    using std::swap;
    swap(*record, decoded);
}

// readInto with the failure caught and logged ("deserialize failed: <why>"); false on failure.
template <class T, class Prepare, class Check>
bool readLogged(T* record, const char* data, int length, Prepare&& prepare, Check&& check) {
    if (!record) return false;
    if (length < 0 || (!data && length > 0)) {
        engine::log("deserialize failed: no bytes to read");
        return false;
    }
    try {
        readInto(record, reinterpret_cast<const unsigned char*>(data), uint32_t(length), prepare, check);
        return true;
    } catch (const std::exception& e) {
        engine::log("deserialize failed: %s", e.what());
    } catch (...) {
        engine::log("deserialize failed");
    }
    return false;
}

// Runs the record's write into a fresh memory buffer and hands the written bytes to use(),
// which sees them only while the buffer lives. May throw (only an allocation failure).
template <class T, class Use>
void encodeWith(const T& record, Use&& use) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(kEncodeBufferSize);
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.write(static_cast<TProtocol*>(&protocol));
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    buffer->getBuffer(&bytes, &length);
    use(static_cast<const unsigned char*>(bytes), length);
}

}  // namespace detail

// Buffer form: the bytes are read in place and never kept. Bytes after the record's stop byte
// are not looked at.
template <class T>
bool deserialize(T* record, const char* data, int length) {
    return detail::readLogged(
        record, data, length, [](T&) {}, [](const T&) {});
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

// A server answer into its response record (any record with the Result byte and the Message
// text). True when the bytes decoded and carried the Result field; otherwise the record keeps
// every other field as it was and carries Result -81 and Message "ERROR-81", exactly as if the
// server had said so. Bytes without a Result (one stop byte, any run of zeros) are no answer.
template <class T>
bool deserializeResponse(T* record, const char* data, int length) {
    if (!record) return false;
    const bool decoded = detail::readLogged(
        record, data, length, [](T& r) { r.__isset.Result = false; },
        [](const T& r) {
            if (!r.__isset.Result) {
                throw apache::thrift::protocol::TProtocolException(
                    apache::thrift::protocol::TProtocolException::INVALID_DATA, "answer without its Result");
            }
        });
    if (decoded) return true;
    record->__set_Result(kUndecodableResult);
    record->__set_Message(kUndecodableMessage);
    return false;
}

template <class T>
bool deserializeResponse(T* record, const std::vector<char>& body) {
    if (body.size() > size_t(INT_MAX)) return deserializeResponse(record, nullptr, -1);
    return deserializeResponse(record, body.data(), int(body.size()));
}

// The record's binary encoding, written into a memory buffer whose first block is 1,024 bytes
// and copied out whole; *length receives the byte count. The record is only read. Every record
// writes at least its stop byte, so a successful encoding is never empty; when the encoding
// fails (memory exhausted) the failure is logged and the result is empty with *length 0.
template <class T>
boost::shared_array<char> serialize(const T* record, int* length) {
    if (length) *length = 0;
    if (!record) return boost::shared_array<char>();
    try {
        boost::shared_array<char> out;
        int count = 0;
        detail::encodeWith(*record, [&](const unsigned char* bytes, uint32_t size) {
            if (size > uint32_t(INT_MAX)) throw std::length_error("record larger than 2 GiB");
            out.reset(new char[size]);
            std::memcpy(out.get(), bytes, size);
            count = int(size);
        });
        if (length) *length = count;
        return out;
    } catch (const std::exception& e) {
        engine::log("serialize failed: %s", e.what());
    } catch (...) {
        engine::log("serialize failed");
    }
    return boost::shared_array<char>();
}

}  // namespace Thriftserialize
