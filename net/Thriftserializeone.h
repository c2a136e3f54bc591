#pragma once
// The payload of one chat frame: a kind byte followed by one bare Thrift record in the binary
// protocol. The chat client frames it on the connection. Kinds: '0' a chat record, '1' the
// block list, '2' the friend list.
#include <boost/shared_array.hpp>
#include <cstdint>
#include <cstring>

#include "codec/Thriftserialize.h"

namespace Thriftserialize {

// Kind bytes of the payloads the client sends.
constexpr char kChatRecordKind = '0';
constexpr char kBlockListKind = '1';
constexpr char kFriendListKind = '2';

// The kind byte, then the record's encoding (written as serialize writes it); stores the whole
// payload's size (the encoding plus one) through length. Only an allocation failure can make it
// throw; the caller catches it.
template <class T>
boost::shared_array<char> serializeone(T* record, int* length, char kind) {
    boost::shared_array<char> payload;
    int count = 0;
    detail::encodeWith(*record, [&](const unsigned char* bytes, uint32_t size) {
        payload.reset(new char[size + 1]);
        payload[0] = kind;
        std::memcpy(payload.get() + 1, bytes, size);
        count = static_cast<int>(size + 1);
    });
    if (length) *length = count;
    return payload;
}

}  // namespace Thriftserialize
