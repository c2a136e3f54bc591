#pragma once
// What the chat tests share: the signed-in user, a listener that records its calls, builders of
// received records, a fixed local clock, record files written and read past the game's code, and
// a bounded pump of the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "chatMessage_types.h"
#include "net/ChatResponceDelegate.h"
#include "tests/support/ResourceTest.h"

namespace tq {
class TcpClientManager;
}

namespace chattest {

constexpr int kSelf = 1000;
constexpr char kSelfToken[] = "token-of-1000";

// Installs the signed-in user 1000 (guild 31, level 12, VIP 3) in the plain login source.
void signIn(int userId = kSelf);

// Fixes the framework's clock at the local time of that day and minute (tests run in UTC).
void fixClock(int year, int month, int day, int hour = 12, int minute = 0);

// A message as the chat server relays it: sender header with a token, text, id and ExtParam0.
clubsim::structs::ChatRequest received(clubsim::structs::MSG_TYPE::type channel, int sender, int friendId,
                                       const std::string& text, int64_t id,
                                       const std::string& extParam0 = "9-14-20:3,36.000000");
// A row as a registration answer or a history file holds it.
clubsim::structs::AMessage row(int sender, const std::string& text, int64_t id,
                               const std::string& token = "");

// One listener call with what the chat client's lists held at that moment.
struct ListenerCall {
    bool error = false;
    clubsim::structs::ChatRequest record;
    clubsim::structs::AMessage row;
    std::map<int, int> counts;
};

class RecordingListener : public tq::ChatResponceDelegate {
public:
    void onChatMessage(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) override;
    void onChatError(clubsim::structs::ChatRequest& record, clubsim::structs::AMessage* row) override;

    std::vector<ListenerCall> calls;
    // Runs after a call has been recorded (a test may destroy the listener there).
    std::function<void()> afterCall;

private:
    void finishCall();
};

// Bare Thrift records in files, through the C library.
void writeRecordFile(const clubsim::structs::ChatRequest& record, const std::string& path);
void writeIndexFile(const std::vector<std::string>& days, const std::string& path);
clubsim::structs::ChatRequest readRecordFile(const std::string& path);
std::vector<std::string> readIndexFile(const std::string& path);

// The texts of a list of rows, in order.
std::vector<std::string> texts(const std::vector<clubsim::structs::AMessage>& rows);

// A peer on 127.0.0.1 that accepts connections and never reads from them: a chat server that
// hangs. Its sockets take only a few kilobytes, so what a client sends soon finds its window
// shut. The connections close with the peer.
class StalledPeer {
public:
    StalledPeer();
    ~StalledPeer();
    StalledPeer(const StalledPeer&) = delete;
    StalledPeer& operator=(const StalledPeer&) = delete;

    // 0 when it could not listen.
    uint16_t port() const { return port_; }
    // Accepts the next connection, waiting at most ten seconds; true when one came.
    bool acceptOne();

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::vector<int> accepted_;
};

// Calls the chat client's per-frame update (no time passes) until the condition holds, for at
// most ten seconds; true when it holds.
bool pumpUntil(const std::function<bool()>& condition);
// Waits the same way without calling the update, so nothing received is handled meanwhile.
bool waitUntil(const std::function<bool()>& condition);

// The chat client on fresh temporary roots, with user 1000 signed in and the clock at
// 7 March 2025, 09:05.
class ChatTest : public testsupport::ResourceTest {
protected:
    void SetUp() override;

    tq::TcpClientManager* chat = nullptr;
};

}  // namespace chattest

// The records are generated without stream operators; test failures print them with these.
namespace clubsim {
namespace structs {
void PrintTo(const ChatRequest& record, std::ostream* out);
void PrintTo(const AMessage& message, std::ostream* out);
void PrintTo(REQ_TYPE::type kind, std::ostream* out);
void PrintTo(MSG_TYPE::type channel, std::ostream* out);
}  // namespace structs
}  // namespace clubsim
