// The chat stream as both ends read it: the bytes are cut into frames by the frame reader, and
// each payload is decoded as the game's chat client decodes it (a bare chat record) and as the
// chat server stand-in does (a kind byte, then a chat record, a block list or a friend list).
#include <cstddef>
#include <cstdint>

#include "chatMessage_types.h"
#include "getBlackList_types.h"
#include "getFriends_types.h"
#include "platform/tcp/FrameReader.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSeeds.h"

namespace {

using clubsim::structs::ChatRequest;

void payload(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    fuzzcheck::plain<ChatRequest>("client chat record", bytes, int(size));
    if (size == 0) return;
    switch (bytes[0]) {
        case '1':
            fuzzcheck::plain<clubsim::transport::getBlackList::Response>("block list", bytes + 1,
                                                                         int(size - 1));
            break;
        case '2':
            fuzzcheck::plain<clubsim::transport::getFriends::Response>("friend list", bytes + 1,
                                                                       int(size - 1));
            break;
        default:
            fuzzcheck::plain<ChatRequest>("server chat record", bytes + 1, int(size - 1));
            break;
    }
}

void writeSeeds(const char* dir) {
    // Frames with one-byte heads carry payloads below 254 bytes; larger seeds use the long heads.
    auto framed = [](const std::string& payloadBytes) {
        uint8_t head[tcp::kMaxHeadSize];
        const size_t n = tcp::FrameCodec::writeHead(payloadBytes.size(), head);
        return std::string(reinterpret_cast<const char*>(head), n) + payloadBytes;
    };
    const std::string chat = filled::ownEncoding(filled::make<ChatRequest>("seed"));
    fuzzseeds::writeFile(std::string(dir) + "/client", framed(chat));
    fuzzseeds::writeFile(std::string(dir) + "/server", framed("0" + chat));
    fuzzseeds::writeFile(
        std::string(dir) + "/blocklist",
        framed("1" + filled::ownEncoding(filled::make<clubsim::transport::getBlackList::Response>("seed"))));
    fuzzseeds::writeFile(std::string(dir) + "/hostile", framed("0ab"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return fuzzseeds::initialize(&writeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tcp::FrameReader reader;
    reader.feed(data, size, &payload);
    return 0;
}
