// Chat payloads that do not decode, on both ends of a real loopback connection: type bytes that
// are not Thrift types and a million empty messages in one frame. Each is dropped, without
// holding the memory the frame asks for, and the connection carries on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "net/TcpClientManager.h"
#include "platform/engine/Log.h"
#include "platform/tcp/Client.h"
#include "platform/tcp/FrameCodec.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/codec/LargestAllocation.h"
#include "tests/protocol/ThriftWire.h"
#include "tools/chatserver/StandInChatServer.h"

namespace {

using chattest::pumpUntil;
using chattest::received;
using clubsim::structs::MSG_TYPE;
using Bytes = std::vector<uint8_t>;
using Journal = tools::StandInChatServer::Journal;

constexpr uint32_t kMillion = 1000000;
// What the frames below may cost the process while they are handled: the frame itself, the
// reader's buffer and the decode's budget, far below the hundreds of megabytes a million decoded
// messages hold.
constexpr size_t kPeakAllowed = size_t(48) << 20;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A chat record whose world list declares `count` messages, each an empty record.
std::string emptyWorldMessages(uint32_t count, int elementType = wire::kStruct) {
    wire::Bytes b;
    b.field(wire::kStruct, 50).field(wire::kList, 10).list(elementType, int(count));
    b.raw(std::string(count, '\0'));
    return b.stop().stop().bytes();
}

struct Hostile {
    const char* name;
    std::string payload;
};

std::vector<Hostile> hostilePayloads() {
    return {
        {"a field type that is no Thrift type", "0ab"},
        {"one byte 0xff", "\xff"},
        {"a list element type that is no Thrift type", emptyWorldMessages(1, 0x61)},
        {"a million empty messages", emptyWorldMessages(kMillion)},
    };
}

class ChatHostilePayloads : public chattest::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        port = server.start();
        ASSERT_NE(0, port);
    }

    tools::StandInChatServer server;
    uint16_t port = 0;
};

TEST_F(ChatHostilePayloads, TheClientDropsThemAndKeepsItsConnection) {
    chat->init("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil([&] { return server.journal().registrations().size() == 1; }));
    std::vector<std::string> expected;
    for (const Hostile& h : hostilePayloads()) {
        SCOPED_TRACE(h.name);
        const Bytes frame = tcp::FrameCodec::frame(h.payload.data(), h.payload.size());
        allocations::Window window;
        server.sendRaw(frame);
        expected.push_back(std::string("after ") + h.name);
        server.sendRecord(received(MSG_TYPE::MT_GLOBAL, 55, 0, expected.back(), int64_t(expected.size())));
        ASSERT_TRUE(pumpUntil([&] { return chat->getWorldMessages().size() == expected.size(); }));
        EXPECT_LT(window.peakBytes(), kPeakAllowed);
    }
    EXPECT_EQ(expected, chattest::texts(chat->getWorldMessages()));
    EXPECT_TRUE(chat->isConnected());
    EXPECT_EQ(1, server.journal().accepted);
    EXPECT_TRUE(engine::Log::contains("deserialize failed: not a Thrift type"));
    EXPECT_TRUE(engine::Log::contains("deserialize failed: decode memory budget spent"));
}

TEST_F(ChatHostilePayloads, TheStandInServerDropsThemAndServesOn) {
    tcp::Client sender;
    sender.bind(nullptr, nullptr, nullptr);
    sender.start("127.0.0.1", port);
    ASSERT_TRUE(chattest::waitUntil([&] { return sender.isConnected(); }));
    const std::vector<Hostile> payloads = hostilePayloads();
    for (const Hostile& h : payloads) {
        SCOPED_TRACE(h.name);
        // Sent as chat records: the kind byte '0' goes before the record, so the first case is
        // the four-byte frame 03 30 61 62.
        const std::string payload = h.payload == "0ab" ? h.payload : "0" + h.payload;
        const size_t before = server.journal().arrivals.size();
        allocations::Window window;
        ASSERT_TRUE(sender.send(payload.data(), payload.size()));
        ASSERT_TRUE(server.waitFor([&](const Journal& j) { return j.arrivals.size() == before + 1; }));
        EXPECT_LT(window.peakBytes(), kPeakAllowed);
        const tools::StandInChatServer::Arrival arrival = server.journal().arrivals.back();
        EXPECT_EQ('0', arrival.kind);
        EXPECT_FALSE(arrival.decoded);
        EXPECT_EQ(bytesOf(payload), arrival.payload);
    }
    // The server still registers and relays for the game's chat client.
    chat->init("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil([&] { return server.journal().registrations().size() == 1; }));
    server.sendRecord(received(MSG_TYPE::MT_GLOBAL, 55, 0, "still here", 1));
    ASSERT_TRUE(pumpUntil([&] { return chat->getWorldMessages().size() == 1; }));
    EXPECT_EQ(2, server.journal().open);
}

}  // namespace
