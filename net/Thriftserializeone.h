#pragma once
// The payload of one chat frame: a kind byte followed by one bare Thrift record in the binary
// protocol. The chat client frames it on the connection. Kinds: '0' a chat record, '1' the
// block list, '2' the friend list.
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <boost/shared_array.hpp>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Thriftserialize {

// Kind bytes of the payloads the client sends.
constexpr char kChatRecordKind = '0';
constexpr char kBlockListKind = '1';
constexpr char kFriendListKind = '2';

// The kind byte, then the record's encoding; stores the whole payload's size (the encoding plus
// one) through length. Only an allocation failure can make it throw.
template <class T>
boost::shared_array<char> serializeone(T* record, int* length, char kind) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(1024);
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record->write(&protocol);
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    buffer->getBuffer(&bytes, &size);
    boost::shared_array<char> payload(new char[size + 1]);
    payload[0] = kind;
    if (size > 0) std::memcpy(payload.get() + 1, bytes, size);
    if (length) *length = static_cast<int>(size + 1);
    return payload;
}

}  // namespace Thriftserialize
