// The chat client against the chat server stand-in on 127.0.0.1: frames and kind bytes on the
// wire, the registration, the heartbeat's timing, what the server sends, lost connections and
// illegal frame heads.
#include <gtest/gtest.h>

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <asio/error.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "codec/Thriftserialize.h"
#include "net/ChatListFrames.h"
#include "net/TcpClientManager.h"
#include "net/Thriftserializeone.h"
#include "platform/engine/Log.h"
#include "platform/tcp/Client.h"
#include "platform/tcp/FrameCodec.h"
#include "tests/chat/ChatTestSupport.h"
#include "tools/chatserver/StandInChatServer.h"

namespace {

using namespace std::chrono_literals;
using chattest::kSelf;
using chattest::pumpUntil;
using chattest::received;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;
using Bytes = std::vector<uint8_t>;
using Journal = tools::StandInChatServer::Journal;

template <class T>
Bytes encoded(const T& record) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.write(&protocol);
    std::string bytes = buffer->getBufferAsString();
    return Bytes(bytes.begin(), bytes.end());
}

Bytes framed(const ChatRequest& record) {
    Bytes payload = encoded(record);
    return tcp::FrameCodec::frame(payload.data(), payload.size());
}

tools::StandInChatServer::Options keepingRawBytes() {
    tools::StandInChatServer::Options options;
    options.keepRawBytes = true;
    return options;
}

// Another user of the chat server, on a bare connection of its own.
class Peer {
public:
    Peer(int userId, uint16_t port) : userId_(userId) {
        client_.bind(nullptr, nullptr, [this](const uint8_t* payload, size_t size) {
            ChatRequest record;
            if (!Thriftserialize::deserialize(&record, reinterpret_cast<const char*>(payload), int(size)))
                return;
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(record);
        });
        client_.start("127.0.0.1", port);
    }

    void send(ChatRequest record) {
        record.ClientInfo.UserId = userId_;
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&record, &length, Thriftserialize::kChatRecordKind);
        EXPECT_TRUE(chattest::waitUntil([&] { return client_.send(payload.get(), size_t(length)); }));
    }

    void sendBlockList(const std::vector<int>& blocked, bool refusesStrangers = false) {
        clubsim::transport::getBlackList::Response list;
        list.Message = std::to_string(userId_);
        if (refusesStrangers) list.Result = 127;
        for (int id : blocked) {
            list.BlackList.emplace_back();
            list.BlackList.back().Id = id;
        }
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&list, &length, Thriftserialize::kBlockListKind);
        EXPECT_TRUE(client_.send(payload.get(), size_t(length)));
    }

    // The friend list the chat screen sends when it opens.
    void sendFriendList(const std::vector<int>& ids) {
        clubsim::transport::getFriends::Response list;
        list.Message = std::to_string(userId_);
        for (int id : ids) {
            list.Friends.emplace_back();
            list.Friends.back().Id = id;
        }
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&list, &length, Thriftserialize::kFriendListKind);
        EXPECT_TRUE(client_.send(payload.get(), size_t(length)));
    }

    std::vector<ChatRequest> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    int userId_;
    tcp::Client client_;
    std::mutex mutex_;
    std::vector<ChatRequest> received_;
};

class ChatConnection : public chattest::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        chat->setReconnectDelay(20ms);
        port = server->start();
        ASSERT_NE(0, port);
    }

    // Starts the client and waits until the server has its registration.
    bool connect() {
        chat->init("127.0.0.1", port);
        return pumpUntil([&] { return server->journal().registrations().size() == 1; });
    }

    // Arrivals after the first registration on the current server.
    std::vector<tools::StandInChatServer::Arrival> afterRegistration() {
        Journal journal = server->journal();
        return std::vector<tools::StandInChatServer::Arrival>(journal.arrivals.begin() + 1,
                                                              journal.arrivals.end());
    }

    std::unique_ptr<tools::StandInChatServer> server =
        std::make_unique<tools::StandInChatServer>(keepingRawBytes());
    uint16_t port = 0;
    chattest::RecordingListener listener;
};

TEST_F(ChatConnection, NothingIsSentBeforeInit) {
    ChatRequest message = received(MSG_TYPE::MT_GLOBAL, kSelf, 0, "early", 0);
    chat->sendRequest(message);
    boost::shared_array<char> payload(new char[1]{'9'});
    chat->sendmessage(payload, 1);
    chat->registerUser(false);
    chat->update(30.0f);
    EXPECT_TRUE(engine::Log::contains("TcpClientManager sendRequest failed stop"));
    EXPECT_TRUE(engine::Log::contains("TcpClientManager sendheimingdan failed stop"));
    EXPECT_TRUE(engine::Log::contains("TcpClientManager stop cant send"));
    EXPECT_FALSE(engine::Log::contains("TcpClientManager start register user"));
    EXPECT_EQ(0, server->journal().accepted);
}

TEST_F(ChatConnection, RegistersWithTheUserAndTheHighestIdOfEachConversation) {
    ASSERT_TRUE(connect());
    EXPECT_TRUE(engine::Log::contains("start connect port: " + std::to_string(port) + " 127.0.0.1"));
    EXPECT_TRUE(engine::Log::contains("connect success : 127.0.0.1 "));
    const tools::StandInChatServer::Arrival first = *server->journal().registrations()[0];
    EXPECT_EQ('0', first.kind);
    EXPECT_EQ(REQ_TYPE::REQ_REGISTER, first.chat.ReqType);
    EXPECT_EQ("0", first.chat.Message);
    EXPECT_EQ("", first.chat.ExtParam0);  // no private conversation yet
    const clubsim::structs::structClienInfo& header = first.chat.ClientInfo;
    EXPECT_EQ(chattest::kSelfToken, header.Token);
    EXPECT_EQ("1.2.0", header.Version);
    EXPECT_EQ(kSelf, header.UserId);
    EXPECT_EQ("Coach1000", header.UserName);
    EXPECT_EQ("avatar7.png", header.Profile);
    EXPECT_EQ(4, header.ServerId);
    EXPECT_EQ(31, header.UnionId);
    EXPECT_EQ(12, header.Level);
    EXPECT_EQ(3, header.Vip);

    // Two conversations whose highest ids are not in arrival order, the higher one first.
    for (auto [partner, id] : {std::pair{3, 57}, {5, 2}, {5, 40}, {3, 7}}) {
        server->sendRecord(received(MSG_TYPE::MT_FRIEND, partner, kSelf, "m" + std::to_string(id), id));
    }
    ASSERT_TRUE(pumpUntil([&] { return chat->getmsgcount(3) + chat->getmsgcount(5) == 4; }));
    chat->registerUser(false);  // as the main hub does when it is entered again
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.registrations().size() == 2; }));
    const tools::StandInChatServer::Arrival second = *server->journal().registrations()[1];
    EXPECT_EQ("1000", second.chat.Message);  // the user of the previous registration
    EXPECT_EQ("[3,57,5,40]", second.chat.ExtParam0);
    EXPECT_EQ(1, second.connection);
}

TEST_F(ChatConnection, AHeartbeatGoesOutOnlyOnceMoreThan25SecondsPassedWithoutASend) {
    ASSERT_TRUE(connect());
    server->sendRecord(received(MSG_TYPE::MT_UNION, 56, 0, "saved by the heartbeat", 3));
    ASSERT_TRUE(pumpUntil([&] { return chat->getUnionMessages().size() == 1; }));
    chat->update(24.0f);
    chat->update(1.0f);  // exactly 25.0 seconds: not yet
    chat->update(1.0f / 30.0f);
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.heartbeats() == 1; }));
    EXPECT_EQ((std::vector<std::string>{"saved by the heartbeat"}),
              chattest::texts(chattest::readRecordFile(chat->getHistoryPath()).Messages.UnionMessages));
    ChatRequest marker = received(MSG_TYPE::MT_GLOBAL, kSelf, 0, "marker", 0);
    chat->sendRequest(marker);
    chat->update(25.0f);  // the send started the countdown again
    ChatRequest after = received(MSG_TYPE::MT_GLOBAL, kSelf, 0, "after", 0);
    chat->sendRequest(after);
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.size() == 4; }));

    std::vector<tools::StandInChatServer::Arrival> sent = afterRegistration();
    ASSERT_EQ(3u, sent.size());
    EXPECT_TRUE(sent[0].isHeartbeat());
    const ChatRequest& heartbeat = sent[0].chat;
    EXPECT_EQ(REQ_TYPE::REQ_MESSAGE, heartbeat.ReqType);
    EXPECT_EQ("heart", heartbeat.Message);
    EXPECT_EQ(MSG_TYPE::MT_GLOBAL, heartbeat.MessageType);
    EXPECT_EQ(0, heartbeat.FriendId);
    EXPECT_EQ("", heartbeat.ExtParam0);
    EXPECT_EQ(kSelf, heartbeat.ClientInfo.UserId);
    EXPECT_EQ("marker", sent[1].chat.Message);
    EXPECT_EQ("after", sent[2].chat.Message);
}

TEST_F(ChatConnection, PayloadsCarryTheirKindByteAndTheShortestHead) {
    ASSERT_TRUE(connect());
    ChatRequest message = received(MSG_TYPE::MT_FRIEND, 0, 88, "hello", 0, "3-7-9:5,36.000000");
    chat->sendRequest(message);  // fills the header of the caller's record
    clubsim::transport::getBlackList::Response answer;
    answer.Result = 0;
    answer.IsBlack = 0;
    answer.BlackList.resize(2);
    answer.BlackList[0].Id = 66;
    answer.BlackList[1].Id = 67;
    tq::ChatListFrames::sendBlockList(true, answer);
    tq::ChatListFrames::sendBlockList(false, answer);
    EXPECT_FALSE(tq::ChatListFrames::sendFriendList({}));
    std::vector<clubsim::structs::structUserBriefBase> friends(2);
    friends[0].Id = 5;
    friends[1].Id = 3;
    EXPECT_TRUE(tq::ChatListFrames::sendFriendList(friends));
    // Payloads of the sizes around the head forms, of a kind the server does not know.
    const size_t sizes[] = {0, 253, 254, 65535, 65536};
    for (size_t size : sizes) {
        boost::shared_array<char> payload(new char[size + 1]);
        std::fill(payload.get(), payload.get() + size + 1, '9');
        chat->sendmessage(payload, int(size));
    }
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.size() == 10; }));
    std::vector<tools::StandInChatServer::Arrival> sent = afterRegistration();

    EXPECT_EQ('0', sent[0].kind);
    EXPECT_EQ(message, sent[0].chat);
    Bytes chatPayload = encoded(message);
    chatPayload.insert(chatPayload.begin(), '0');
    EXPECT_EQ(chatPayload, sent[0].payload);

    EXPECT_EQ('1', sent[1].kind);
    EXPECT_EQ(127, sent[1].blockList.Result);  // private messages refused: no entries
    EXPECT_EQ("1000", sent[1].blockList.Message);
    EXPECT_TRUE(sent[1].blockList.BlackList.empty());
    EXPECT_EQ('1', sent[2].kind);
    EXPECT_EQ(0, sent[2].blockList.Result);
    EXPECT_EQ("1000", sent[2].blockList.Message);
    ASSERT_EQ(2u, sent[2].blockList.BlackList.size());
    EXPECT_EQ(67, sent[2].blockList.BlackList[1].Id);

    EXPECT_EQ('2', sent[3].kind);
    EXPECT_EQ(0, sent[3].friendList.Result);
    EXPECT_EQ("1000", sent[3].friendList.Message);
    ASSERT_EQ(2u, sent[3].friendList.Friends.size());
    EXPECT_EQ(3, sent[3].friendList.Friends[1].Id);
    EXPECT_TRUE(sent[3].friendList.GuildFriends.empty());
    EXPECT_EQ(0, sent[3].friendList.AlreadyFriendlyCount);
    int length = 0;
    boost::shared_array<char> friendPayload =
        Thriftserialize::serializeone(&sent[3].friendList, &length, Thriftserialize::kFriendListKind);
    EXPECT_EQ(encoded(sent[3].friendList).size() + 1, size_t(length));
    EXPECT_EQ(Bytes(friendPayload.get(), friendPayload.get() + length), sent[3].payload);

    // The stream on the wire: every payload behind the shortest head for its size.
    const Bytes heads[] = {
        {0x00}, {0xFD}, {0xFE, 0xFE, 0x00}, {0xFE, 0xFF, 0xFF}, {0xFF, 0, 0, 1, 0, 0, 0, 0, 0}};
    Bytes expected;
    Journal journal = server->journal();
    for (size_t i = 0; i < journal.arrivals.size(); ++i) {
        const Bytes& payload = journal.arrivals[i].payload;
        uint8_t head[tcp::kMaxHeadSize];
        size_t headSize = tcp::FrameCodec::writeHead(payload.size(), head);
        if (i >= 5) {
            SCOPED_TRACE(payload.size());
            EXPECT_EQ(sizes[i - 5], payload.size());
            EXPECT_EQ(heads[i - 5], Bytes(head, head + headSize));
        }
        expected.insert(expected.end(), head, head + headSize);
        expected.insert(expected.end(), payload.begin(), payload.end());
    }
    EXPECT_EQ(expected, journal.rawBytes[1]);
}

TEST_F(ChatConnection, ServerFramesArriveWholeInOrderAndAnEmptyOneIsDropped) {
    ASSERT_TRUE(connect());
    chat->setDelegate(&listener);
    Bytes stream = {0x00};  // an empty payload does not decode as a record
    for (const char* text : {"one", "two"}) {
        Bytes frame = framed(received(MSG_TYPE::MT_GLOBAL, 55, 0, text, 1));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    server->sendRaw(stream);  // three frames in one write
    Bytes split = framed(received(MSG_TYPE::MT_GLOBAL, 55, 0, "three", 2));
    size_t third = split.size() / 3;
    server->sendRaw(Bytes(split.begin(), split.begin() + 1));  // the head alone
    server->sendRaw(Bytes(split.begin() + 1, split.begin() + third));
    server->sendRaw(Bytes(split.begin() + third, split.end()));
    ASSERT_TRUE(pumpUntil([&] { return chat->getWorldMessages().size() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), chattest::texts(chat->getWorldMessages()));
    EXPECT_EQ(3u, listener.calls.size());
    EXPECT_TRUE(chat->isConnected());
    EXPECT_EQ(1, server->journal().accepted);
    EXPECT_FALSE(engine::Log::contains("disconnect : "));
}

TEST_F(ChatConnection, AfterTheServerGoesAwayTheClientReconnectsAndRegistersAgain) {
    ASSERT_TRUE(connect());
    // A private message that arrives just before the connection ends waits in the queue.
    server->sendRecord(received(MSG_TYPE::MT_FRIEND, 77, kSelf, "last words", 9));
    server->stop();
    // The flag drops before the line is logged: wait for the line.
    ASSERT_TRUE(chattest::waitUntil([&] { return engine::Log::contains("disconnect : "); }));
    EXPECT_FALSE(chat->isConnected());
    chat->update(30.0f);  // while disconnected: nothing is handled and the heartbeat waits
    EXPECT_TRUE(chat->getFriendMessages().empty());

    server = std::make_unique<tools::StandInChatServer>(keepingRawBytes());
    ASSERT_EQ(port, server->start(port));
    ASSERT_TRUE(pumpUntil([&] { return server->journal().registrations().size() == 1; }));
    const tools::StandInChatServer::Arrival again = *server->journal().registrations()[0];
    EXPECT_EQ("1000", again.chat.Message);
    // The queued message was handled by the registration, saved and loaded back.
    EXPECT_EQ("[77,9]", again.chat.ExtParam0);
    EXPECT_EQ((std::vector<std::string>{"last words"}), chattest::texts(chat->getFriendMessages()[77]));
    EXPECT_EQ(0, server->journal().heartbeats());
}

TEST_F(ChatConnection, ChatsWithAnotherUserThroughTheStandIn) {
    Peer peer(2000, port);
    ChatRequest hello;
    hello.ReqType = REQ_TYPE::REQ_REGISTER;
    peer.send(hello);
    ChatRequest missed = received(MSG_TYPE::MT_FRIEND, 2000, kSelf, "while you were away", 0);
    peer.send(missed);
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.size() == 2; }));

    chat->setDelegate(&listener);
    ASSERT_TRUE(connect());  // the registration answer brings the missed message
    ASSERT_TRUE(pumpUntil([&] { return chat->getmsgcount(2000) == 1; }));
    EXPECT_EQ((std::vector<std::string>{"while you were away"}),
              chattest::texts(chat->getFriendMessages()[2000]));

    ChatRequest world = received(MSG_TYPE::MT_GLOBAL, 0, 0, "hello all", 0);
    chat->sendRequest(world);
    ChatRequest reply = received(MSG_TYPE::MT_FRIEND, 0, 2000, "hello you", 0);
    chat->sendRequest(reply);
    ASSERT_TRUE(
        pumpUntil([&] { return chat->getWorldMessages().size() == 1 && chat->getmsgcount(2000) == 2; }));
    ASSERT_TRUE(chattest::waitUntil([&] { return peer.received().size() == 4; }));
    std::vector<ChatRequest> atPeer = peer.received();
    EXPECT_EQ(REQ_TYPE::REQ_REGISTER, atPeer[0].ReqType);
    EXPECT_EQ("while you were away", atPeer[1].Message);  // its own message, echoed
    EXPECT_EQ("hello all", atPeer[2].Message);
    EXPECT_EQ("hello you", atPeer[3].Message);
    EXPECT_EQ(kSelf, atPeer[3].ClientInfo.UserId);
    EXPECT_EQ("", atPeer[3].ClientInfo.Token);  // the stand-in relays no tokens
    // The user's own private message came back and was filed under its addressee.
    EXPECT_EQ((std::vector<std::string>{"while you were away", "hello you"}),
              chattest::texts(chat->getFriendMessages()[2000]));

    peer.sendBlockList({kSelf});
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.back().kind == '1'; }));
    ChatRequest refused = received(MSG_TYPE::MT_FRIEND, 0, 2000, "blocked", 0);
    chat->sendRequest(refused);
    ASSERT_TRUE(pumpUntil([&] { return !listener.calls.empty() && listener.calls.back().error; }));
    EXPECT_EQ("blocked", listener.calls.back().row.Message);
    EXPECT_EQ(-1, chat->getFriendMessages()[2000].back().ClientInfo.ServerId);
    EXPECT_EQ(4u, peer.received().size());
}

// The addressee refuses strangers: a friend on its own friend list still reaches it, a stranger
// is refused (also one that claims the addressee as its friend), and a blocked friend is refused.
TEST_F(ChatConnection, AClubThatRefusesStrangersStillHearsFromItsFriends) {
    constexpr int kAddressee = 2000;
    Peer addressee(kAddressee, port);
    ChatRequest hello;
    hello.ReqType = REQ_TYPE::REQ_REGISTER;
    addressee.send(hello);
    addressee.sendBlockList({}, true);
    addressee.sendFriendList({3000, 3001});
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.size() == 3; }));
    // Its registration's answer is in before the messages are counted.
    ASSERT_TRUE(chattest::waitUntil([&] { return addressee.received().size() == 1; }));

    struct Case {
        const char* why;
        int sender;
        std::vector<int> sendersFriends;  // what the sender's own client lists
        bool delivered;
    } cases[] = {
        {"a friend", 3000, {kAddressee}, true},
        {"a stranger", 4000, {}, false},
        {"a stranger who claims the friendship", 4001, {kAddressee}, false},
    };
    size_t delivered = addressee.received().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Peer sender(c.sender, port);
        sender.send(hello);
        if (!c.sendersFriends.empty()) sender.sendFriendList(c.sendersFriends);
        ChatRequest message = received(MSG_TYPE::MT_FRIEND, c.sender, kAddressee, c.why, 0);
        sender.send(message);
        ASSERT_TRUE(chattest::waitUntil([&] { return !sender.received().empty() && sender.received().size() >= 2; }));
        const ChatRequest answer = sender.received().back();
        EXPECT_EQ(answer.ReqType, c.delivered ? REQ_TYPE::REQ_MESSAGE : REQ_TYPE::REQ_ERROR);
        if (c.delivered) {
            ASSERT_TRUE(chattest::waitUntil([&] { return addressee.received().size() == delivered + 1; }));
            EXPECT_EQ(addressee.received().back().Message, c.why);
            ++delivered;
        }
    }
    // Blocking a friend refuses the friend too.
    addressee.sendBlockList({3001}, true);
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.arrivals.back().kind == '1'; }));
    Peer blocked(3001, port);
    blocked.send(hello);
    blocked.send(received(MSG_TYPE::MT_FRIEND, 3001, kAddressee, "blocked friend", 0));
    ASSERT_TRUE(chattest::waitUntil([&] { return blocked.received().size() >= 2; }));
    EXPECT_EQ(blocked.received().back().ReqType, REQ_TYPE::REQ_ERROR);
    EXPECT_EQ(addressee.received().size(), delivered) << "nothing else reached the addressee";
}

TEST_F(ChatConnection, AnIllegalHeadDropsTheConnectionWhichReconnects) {
    ASSERT_TRUE(connect());
    struct Case {
        const char* what;
        Bytes head;
    };
    const Case cases[] = {
        {"a length over the frame limit", {0xFF, 0x01, 0x00, 0x40, 0, 0, 0, 0, 0}},
        {"253 in the 2-byte form", {0xFE, 0xFD, 0x00}},
    };
    int registrations = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clearCaptured();
        server->sendRaw(c.head);
        ++registrations;
        ASSERT_TRUE(
            pumpUntil([&] { return int(server->journal().registrations().size()) == registrations; }));
        EXPECT_TRUE(engine::Log::contains("disconnect : "));
        EXPECT_EQ(registrations, server->journal().accepted);
    }
}

// The chat server owes an idle client nothing, not even an answer to its heartbeat. Five
// minutes of the connection's time (a minute in a real second) in which nothing arrives leave
// the one connection standing, its heartbeats going out.
TEST_F(ChatConnection, AnIdleConnectionToASilentServerIsKeptForMinutes) {
    constexpr double kScale = 60.0;
    tools::StandInChatServer::Options options;
    options.silent = true;
    server = std::make_unique<tools::StandInChatServer>(options);
    port = server->start();
    ASSERT_NE(0, port);
    chat->setTimeScale(kScale);
    ASSERT_TRUE(connect());
    for (int second = 0; second < 300; ++second) {
        chat->update(1.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(int64_t(1e6 / kScale)));
    }
    // One heartbeat each time more than 25 seconds have passed: at 26, 52, ... 286.
    EXPECT_TRUE(server->waitFor([](const Journal& journal) { return journal.heartbeats() == 11; }))
        << server->journal().heartbeats();
    EXPECT_TRUE(chat->isConnected());
    EXPECT_EQ(1, server->journal().accepted);
    EXPECT_EQ(1, server->journal().open);
    EXPECT_FALSE(engine::Log::contains("disconnect : "));
}

// What finds a peer that has gone without closing: keepalive probes after a minute of silence,
// six of them ten seconds apart, and a send unacknowledged for two minutes; at a time scale
// every figure runs that much faster, keepalive in whole seconds.
TEST_F(ChatConnection, TheSocketProbesAnIdlePeerAndBoundsAnUnacknowledgedSend) {
    struct Case {
        double scale;
        int idle;
        int interval;
        int count;
        int sendTimeoutMs;
    };
    for (const Case c : {Case{1.0, 60, 10, 6, 120000}, Case{60.0, 1, 1, 6, 2000}}) {
        SCOPED_TRACE(c.scale);
        chat->setTimeScale(c.scale);
        const int accepted = server->journal().accepted;
        chat->init("127.0.0.1", port);
        ASSERT_TRUE(pumpUntil([&] { return server->journal().accepted == accepted + 1 && chat->isConnected(); }));
        const tcp::Client::SocketOptions options = chat->socketOptions();
        EXPECT_TRUE(options.keepAlive);
        EXPECT_EQ(c.idle, options.keepAliveIdleSeconds);
        EXPECT_EQ(c.interval, options.keepAliveIntervalSeconds);
        EXPECT_EQ(c.count, options.keepAliveCount);
        EXPECT_EQ(c.sendTimeoutMs, options.sendTimeoutMs);
    }
}

// A peer that no longer reads (a server that hangs) takes what the client sends until its
// window shuts; the message that then stays unacknowledged past the send time-out ends the
// connection, which is made again.
TEST_F(ChatConnection, APeerThatStopsReadingIsFoundDeadAndConnectedAgain) {
    chattest::StalledPeer peer;
    ASSERT_NE(0, peer.port());
    chat->setTimeScale(60.0);  // the two minutes of the send time-out in two seconds
    chat->init("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.acceptOne());
    ASSERT_TRUE(pumpUntil([&] { return chat->isConnected(); }));
    ChatRequest message;
    message.ReqType = REQ_TYPE::REQ_MESSAGE;
    message.Message.assign(3 * 1024 * 1024, 'x');
    chat->sendRequest(message);
    const std::error_code timedOut = asio::error::timed_out;
    ASSERT_TRUE(chattest::waitUntil(
        [&] { return engine::Log::contains("disconnect : " + std::to_string(timedOut.value())); }));
    EXPECT_TRUE(peer.acceptOne()) << "connected again";
}

TEST_F(ChatConnection, AFloodBeyondTheQueueDropsTheOldestRecords) {
    constexpr size_t kQueued = tq::TcpClientManager::kMaxQueuedRecords;
    constexpr size_t kOver = 10;
    ASSERT_TRUE(connect());
    chat->setDelegate(&listener);
    // Whatever the server sent so far is handled first, so the queue starts empty.
    server->sendRecord(received(MSG_TYPE::MT_UNION, 56, 0, "marker", 1));
    ASSERT_TRUE(
        pumpUntil([&] { return !listener.calls.empty() && listener.calls.back().row.Message == "marker"; }));
    listener.calls.clear();

    // More records than the queue holds arrive while no tick runs; the connection then ends, so
    // every one of them is in before anything is handled.
    Bytes flood;
    for (size_t i = 0; i < kQueued + kOver; ++i) {
        Bytes frame = framed(received(MSG_TYPE::MT_GLOBAL, 55, 0, "m" + std::to_string(i), int64_t(i)));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    server->sendRaw(flood);
    server->closeConnections();
    ASSERT_TRUE(chattest::waitUntil([&] { return engine::Log::contains("disconnect : "); }));
    EXPECT_EQ(1, engine::Log::count("chat queue full: dropping the oldest records"));

    // The registration after the reconnect handles what the queue kept, in arrival order.
    ASSERT_TRUE(pumpUntil([&] { return server->journal().registrations().size() == 2; }));
    ASSERT_EQ(kQueued, listener.calls.size());
    EXPECT_EQ("m" + std::to_string(kOver), listener.calls.front().row.Message);
    EXPECT_EQ("m" + std::to_string(kQueued + kOver - 1), listener.calls.back().row.Message);
    // Told by the tick that finds the queue empty, which may be the next one.
    EXPECT_TRUE(pumpUntil([&] {
        return engine::Log::contains("chat records dropped while the queue was full: " + std::to_string(kOver));
    }));
}

}  // namespace

namespace {

// A flood that the queue holds is handled a bounded number of records a tick, every record once
// and in arrival order: at most the tick's count, and only the first once its time is spent.
TEST_F(ChatConnection, AFloodIsHandledABoundedAmountATickInArrivalOrder) {
    constexpr size_t kFlood = 1000;
    static_assert(kFlood < tq::TcpClientManager::kMaxQueuedRecords, "the queue keeps the whole flood");
    const struct {
        const char* bound;
        std::chrono::steady_clock::duration budget;
        size_t perTick;
    } cases[] = {
        {"the count", std::chrono::hours(1), tq::TcpClientManager::kMaxRecordsPerTick},
        {"the time", std::chrono::steady_clock::duration::zero(), 1},
    };
    ASSERT_TRUE(connect());
    chat->setDelegate(&listener);
    server->sendRecord(received(MSG_TYPE::MT_UNION, 56, 0, "marker", 1));
    ASSERT_TRUE(
        pumpUntil([&] { return !listener.calls.empty() && listener.calls.back().row.Message == "marker"; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        listener.calls.clear();
        chat->setTickWorkBudget(c.budget);
        Bytes flood;
        for (size_t i = 0; i < kFlood; ++i) {
            Bytes frame = framed(received(MSG_TYPE::MT_GLOBAL, 55, 0, "m" + std::to_string(i), int64_t(i)));
            flood.insert(flood.end(), frame.begin(), frame.end());
        }
        server->sendRaw(flood);
        ASSERT_TRUE(chattest::waitUntil([&] { return chat->queuedRecords() == kFlood; }));
        size_t ticks = 0;
        while (listener.calls.size() < kFlood && ticks <= kFlood) {
            const size_t before = listener.calls.size();
            chat->update(0.0f);
            ++ticks;
            ASSERT_EQ(listener.calls.size() - before, std::min(c.perTick, kFlood - before))
                << "tick " << ticks;
        }
        EXPECT_EQ((kFlood + c.perTick - 1) / c.perTick, ticks);
        ASSERT_EQ(kFlood, listener.calls.size());
        for (size_t i = 0; i < kFlood; ++i) ASSERT_EQ("m" + std::to_string(i), listener.calls[i].row.Message);
        EXPECT_EQ(0u, chat->queuedRecords());
    }
}

}  // namespace

namespace {

// A registration with a backlog queued before it files the backlog one tick's share at a time
// and registers in the tick that files the last record: every record once, in arrival order,
// before the lists are cleared, and no tick does more than its share.
TEST_F(ChatConnection, ARegistrationAfterAFloodFilesItOverTicksThenRegisters) {
    constexpr size_t kFlood = 1000;
    constexpr size_t kPerTick = tq::TcpClientManager::kMaxRecordsPerTick;
    ASSERT_TRUE(connect());
    chat->setDelegate(&listener);
    chat->setTickWorkBudget(std::chrono::hours(1));
    // What the server sends on a registration is handled before the flood comes.
    server->sendRecord(received(MSG_TYPE::MT_UNION, 56, 0, "marker", 1));
    ASSERT_TRUE(
        pumpUntil([&] { return !listener.calls.empty() && listener.calls.back().row.Message == "marker"; }));
    listener.calls.clear();
    Bytes flood;
    for (size_t i = 0; i < kFlood; ++i) {
        Bytes frame = framed(received(MSG_TYPE::MT_GLOBAL, 55, 0, "m" + std::to_string(i), int64_t(i)));
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    server->sendRaw(flood);
    ASSERT_TRUE(chattest::waitUntil([&] { return chat->queuedRecords() == kFlood; }));

    chat->registerUser(false);  // as the main hub does when it is entered again
    EXPECT_EQ(kPerTick, listener.calls.size()) << "the call itself does one tick's share";
    EXPECT_TRUE(chat->registrationWaiting());
    size_t ticks = 1;
    while (chat->registrationWaiting() && ticks <= kFlood) {
        const size_t before = listener.calls.size();
        chat->update(0.0f);
        ++ticks;
        ASSERT_EQ(listener.calls.size() - before, std::min(kPerTick, kFlood - before)) << "tick " << ticks;
    }
    EXPECT_EQ((kFlood + kPerTick - 1) / kPerTick, ticks);
    ASSERT_EQ(kFlood, listener.calls.size());
    for (size_t i = 0; i < kFlood; ++i) ASSERT_EQ("m" + std::to_string(i), listener.calls[i].row.Message);
    ASSERT_TRUE(server->waitFor([](const Journal& j) { return j.registrations().size() == 2; }));
    EXPECT_EQ("1000", server->journal().registrations()[1]->chat.Message);
    // The lists were cleared by the registration, after the backlog was filed into them.
    EXPECT_TRUE(chat->getWorldMessages().empty());
}

}  // namespace
