/*
 * Supplies the chat tests with a fixed login and clock, ready-made records, a listener that
 * records its calls, and direct access to the history files. ChatTest::SetUp signs in and stops
 * the clock before it fetches the shared chat manager. Files are written bare but read either bare
 * or framed, so a test can plant an old-style file and then inspect whatever the manager saved.
 * Waiting comes in two forms over one polling loop: one drives the manager's update, the other
 * only watches.
 */
#include "tests/chat/ChatTestSupport.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <chrono>
#include <filesystem>
#include <ctime>
#include <memory>
#include <thread>

#include "codec/CheckedSaveFile.h"
#include "framework/TimeUtils.h"
#include "getChampionshipSchedule_types.h"
#include "net/ChatLoginSource.h"
#include "net/PlainChatLoginSource.h"
#include "net/TcpClientManager.h"
#include "tests/support/TempRoots.h"

namespace chattest {
namespace {

using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using DayIndex = clubsim::transport::getChampionshipSchedule::Response;

// A bare record, as a file from before the checked copies: the only copy on disk.
template <class T>
void writeFile(const T& record, const std::string& path) {
    // The record is serialized in memory with Thrift's binary protocol and written without a
    // checked frame.
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    record.write(&protocol);
    testsupport::TempRoots::writeFile(path, buffer->getBufferAsString());
    // An earlier copy left beside the file could otherwise be loaded in place of the planted one.
    std::filesystem::remove(Thriftserialize::CheckedSaveFile::previousPath(path));
}

// The record of a file, a checked copy's frame taken off first.
template <class T>
T readFile(const std::string& path) {
    std::string bytes = testsupport::TempRoots::readFile(path);
    if (Thriftserialize::CheckedSaveFile::looksFramed(bytes)) {
        // The frame is read from a copy, because bytes receives the unframed record.
        std::string framed = bytes;
        EXPECT_TRUE(Thriftserialize::CheckedSaveFile::unframe(framed, &bytes, nullptr)) << path;
    }
    // The buffer only refers to the bytes and does not copy them, so the string must stay alive
    // and unchanged until the read is done.
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        reinterpret_cast<uint8_t*>(&bytes[0]), uint32_t(bytes.size()));
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    T record;
    // Thrift throws when the data ends too early, so a cut-off or empty file fails the test
    // instead of giving a half-filled record.
    record.read(&protocol);
    return record;
}

}  // namespace

// The names follow the pattern used by received(): user 1000 has the token "token-of-1000" and the
// name "Coach1000". Server 4 and union 31 match as well, so received records appear to come from
// the same server and union as the login.
void signIn(int userId) {
    tq::ChatLoginSnapshot login;
    login.token = "token-of-" + std::to_string(userId);
    login.version = "1.2.0";
    login.userId = userId;
    login.userName = "Coach" + std::to_string(userId);
    login.profile = "avatar7.png";
    login.serverId = 4;
    login.unionId = 31;
    login.level = 12;
    login.vip = 3;
    tq::ChatLoginSource::plain().setChatLogin(login);
}

void fixClock(int year, int month, int day, int hour, int minute) {
    // tm counts years from 1900 and months from 0, so March 2025 is stored as 125 and 2.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // Lets mktime work out daylight saving for that date, so the local hour stays the one asked
    // for.
    local.tm_isdst = -1;
    int64_t seconds = static_cast<int64_t>(std::mktime(&local));
    // The value is captured, so time stands still until the next call. The clock source delivers
    // milliseconds, hence the factor of 1000.
    QuorvelLib::setClockSource([seconds] { return seconds * 1000; });
}

ChatRequest received(clubsim::structs::MSG_TYPE::type channel, int sender, int friendId,
                     const std::string& text, int64_t id, const std::string& extParam0) {
    ChatRequest record;
    record.ReqType = clubsim::structs::REQ_TYPE::REQ_MESSAGE;
    record.ClientInfo.Token = "token-of-" + std::to_string(sender);
    record.ClientInfo.Version = "1.2.0";
    record.ClientInfo.UserId = sender;
    record.ClientInfo.UserName = "Coach" + std::to_string(sender);
    record.ClientInfo.ServerId = 4;
    record.ClientInfo.UnionId = 31;
    record.Message = text;
    record.MessageType = channel;
    record.ExtParam0 = extParam0;
    record.FriendId = friendId;
    record.MessageId = id;
    return record;
}

// Time and height are constants, so equal arguments give equal rows.
AMessage row(int sender, const std::string& text, int64_t id, const std::string& token) {
    AMessage message;
    message.ClientInfo.UserId = sender;
    message.ClientInfo.Token = token;
    message.Message = text;
    message.MessageId = id;
    message.Time = "3-6-10:15";
    message.mesgheight = 36.0;
    return message;
}

// Keeps copies, since the record and row belong to the caller and may change later. A null row is
// stored as an empty AMessage, and the counts are those at the moment of the call.
void RecordingListener::onChatMessage(ChatRequest& record, AMessage* message) {
    calls.push_back(
        {false, record, message ? *message : AMessage(), tq::TcpClientManager::getme()->getMsgCounts()});
    finishCall();
}

void RecordingListener::onChatError(ChatRequest& record, AMessage* message) {
    calls.push_back(
        {true, record, message ? *message : AMessage(), tq::TcpClientManager::getme()->getMsgCounts()});
    // Has to be the last statement, as the hook run in there may destroy this listener.
    finishCall();
}

void RecordingListener::finishCall() {
    // A copy: the hook may destroy this listener, and its own member with it.
    std::function<void()> hook = afterCall;
    if (hook) hook();
}

void writeRecordFile(const ChatRequest& record, const std::string& path) {
    writeFile(record, path);
}

// The index is a record with a list of strings, one per day, written bare like the history itself.
void writeIndexFile(const std::vector<std::string>& days, const std::string& path) {
    DayIndex index;
    index.Schedule = days;
    writeFile(index, path);
}

ChatRequest readRecordFile(const std::string& path) {
    return readFile<ChatRequest>(path);
}

std::vector<std::string> readIndexFile(const std::string& path) {
    return readFile<DayIndex>(path).Schedule;
}

std::vector<std::string> texts(const std::vector<AMessage>& rows) {
    std::vector<std::string> result;
    for (const AMessage& message : rows) result.push_back(message.Message);
    return result;
}

namespace {

// The condition is tested before anything else, so one that already holds succeeds without an
// update. After ten seconds the result is false. The steady clock is used, so neither fixClock nor
// a change of system time affects the limit.
bool poll(const std::function<bool()>& condition, bool pump) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (pump) tq::TcpClientManager::getme()->update(0.0f);
        // The pause gives other threads time to run between two tests of the condition.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

void ChatTest::SetUp() {
    // The base set-up comes first, so the login and clock are applied on top of the environment it
    // prepares.
    ResourceTest::SetUp();
    signIn();
    fixClock(2025, 3, 7, 9, 5);
    chat = tq::TcpClientManager::getme();
}

// For results that need the manager's update to run on this thread.
bool pumpUntil(const std::function<bool()>& condition) {
    return poll(condition, true);
}

// For results that other threads produce alone; the manager is not updated, so a test can look at
// the state before the next update.
bool waitUntil(const std::function<bool()>& condition) {
    return poll(condition, false);
}

}  // namespace chattest

namespace clubsim {
namespace structs {

// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the types they print. Without them a failed comparison would not show readable fields.
void PrintTo(const AMessage& message, std::ostream* out) {
    *out << "{from " << message.ClientInfo.UserId << " id " << message.MessageId << " \"" << message.Message
         << "\" at " << message.Time << " height " << message.mesgheight << "}";
}

// The three numbers after "pack" are the row counts of the global, union and friend lists, so
// 0/2/1 means two union rows and one friend row.
void PrintTo(const ChatRequest& record, std::ostream* out) {
    *out << "{kind " << int(record.ReqType) << " channel " << int(record.MessageType) << " from "
         << record.ClientInfo.UserId << " to " << record.FriendId << " id " << record.MessageId << " \""
         << record.Message << "\" ext \"" << record.ExtParam0 << "\" pack "
         << record.Messages.GlobalMessages.size() << "/" << record.Messages.UnionMessages.size() << "/"
         << record.Messages.FriendMessages.size() << "}";
}

void PrintTo(REQ_TYPE::type kind, std::ostream* out) {
    *out << int(kind);
}

void PrintTo(MSG_TYPE::type channel, std::ostream* out) {
    *out << int(channel);
}

}  // namespace structs
}  // namespace clubsim
