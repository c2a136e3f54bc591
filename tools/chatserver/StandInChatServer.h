#pragma once
// A chat server stand-in on 127.0.0.1 for the tests and the desktop demo. It speaks the chat
// connection's framing (client payloads: a kind byte and a record; server payloads: a bare chat
// record), registers users, relays world, guild and private messages with ids of its own,
// answers a registration with the private messages the user does not have yet, refuses private
// messages from a user the addressee blocks, and from strangers when the addressee refuses them
// (its friends, as its own client last listed them, still reach it), and keeps a journal of what
// arrived.
//
// Relayed records never carry the sender's token. Everything runs on one server thread; the
// journal and the hooks may be used from any other thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "chatMessage_types.h"
#include "getBlackList_types.h"
#include "getFriends_types.h"
#include "platform/tcp/FrameCodec.h"

namespace tools {

class StandInChatServer {
public:
    struct Options {
        uint64_t maxPayload = tcp::kDefaultMaxPayload;  // a longer head closes the connection
        bool keepRawBytes = false;                      // journal every byte received (tests)
        size_t keptPerConversation = 100;               // private messages kept per pair of users
        // Reads and journals everything but never answers or relays: a server that has gone
        // silent (the test hooks still send).
        bool silent = false;
    };

    // One payload that arrived.
    struct Arrival {
        int connection = 0;                  // 1 for the first accepted connection, and so on
        char kind = 0;                       // its first byte; 0 for an empty payload
        std::vector<uint8_t> payload;        // the whole payload, kind byte included
        bool decoded = false;                // the record after the kind byte decoded
        clubsim::structs::ChatRequest chat;  // kind '0'
        clubsim::transport::getBlackList::Response blockList;  // kind '1'
        clubsim::transport::getFriends::Response friendList;   // kind '2'

        bool isHeartbeat() const;
        bool isRegistration() const;
    };

    struct Journal {
        int accepted = 0;  // connections accepted so far
        int open = 0;      // connections open now
        std::vector<Arrival> arrivals;
        std::map<int, std::vector<uint8_t>> rawBytes;  // per connection, with keepRawBytes

        int heartbeats() const;
        std::vector<const Arrival*> registrations() const;
    };

    StandInChatServer();
    explicit StandInChatServer(Options options);
    ~StandInChatServer();
    StandInChatServer(const StandInChatServer&) = delete;
    StandInChatServer& operator=(const StandInChatServer&) = delete;

    // Listens on 127.0.0.1 (port 0: one the system picks); answers the port, 0 on failure.
    uint16_t start(uint16_t port = 0);
    // Closes every connection and the listener and joins the server thread.
    void stop();
    uint16_t port() const;

    Journal journal() const;
    // Waits until the condition holds over the journal, at most the time-out; true when it holds.
    bool waitFor(const std::function<bool(const Journal&)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Hooks for tests, on a connection by number (0: the newest open one); they return once the
    // bytes are written (or the connection has gone).
    void sendRecord(const clubsim::structs::ChatRequest& record, int connection = 0);
    // The bytes as they are, with no framing added.
    void sendRaw(const std::vector<uint8_t>& bytes, int connection = 0);
    void closeConnections();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tools
