#pragma once
// What the chat screen's tests share: the chat opened the way the main menu opens it (through
// the table of screen creators, with the friend list handed over before onInit), records of
// friends, blacklists and chat messages, and a chat client connected to the chat stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "chatMessage_types.h"
#include "getBlackList_types.h"
#include "getFriends_types.h"
#include "net/TcpClientManager.h"
#include "screens/social/MenuChat.h"
#include "tests/support/ScreenTest.h"
#include "tools/chatserver/StandInChatServer.h"
#include "ui/ScreenCreators.h"

namespace chatscreen {

using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;
using testsupport::Key;

inline clubsim::structs::structUserBriefBase person(int id, const std::string& name, bool online = false) {
    clubsim::structs::structUserBriefBase user;
    user.__set_Id(id);
    user.__set_Name(name);
    user.__set_Profile("avatar_10000.png");
    user.__set_IsOnline(online ? 1 : 0);
    return user;
}

inline std::vector<clubsim::structs::structUserBriefBase> friendsOf(int n, int firstId = 2001) {
    std::vector<clubsim::structs::structUserBriefBase> list;
    for (int i = 0; i < n; ++i)
        list.push_back(person(firstId + i, "Friend " + std::to_string(i + 1), i % 2 == 0));
    return list;
}

inline clubsim::transport::getBlackList::Response blackList(std::vector<int> ids, int muted = 0,
                                                            int result = 0) {
    clubsim::transport::getBlackList::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_IsBlack(muted);
    std::vector<clubsim::structs::structBlackBrief> list;
    for (int id : ids) {
        clubsim::structs::structBlackBrief brief;
        brief.__set_Id(id);
        brief.__set_Name("Blocked " + std::to_string(id));
        list.push_back(brief);
    }
    answer.__set_BlackList(list);
    return answer;
}

inline clubsim::transport::getFriends::Response friendsAnswer(
    const std::vector<clubsim::structs::structUserBriefBase>& list, int result = 0) {
    clubsim::transport::getFriends::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Friends(list);
    return answer;
}

// A chat record as the chat server delivers it: from the sender, on the channel, to the friend
// (private), with the sender's time and text height in ExtParam0.
inline ChatRequest message(MSG_TYPE::type channel, int sender, int friendId, const std::string& text,
                           double height = 20.0, const std::string& time = "3-7-9:5") {
    ChatRequest record;
    record.__set_ReqType(REQ_TYPE::REQ_MESSAGE);
    record.__set_MessageType(channel);
    record.__set_FriendId(friendId);
    record.__set_Message(text);
    record.__set_ExtParam0(time + "," + std::to_string(height));
    record.ClientInfo.__set_UserId(sender);
    record.ClientInfo.__set_UserName("User " + std::to_string(sender));
    record.ClientInfo.__set_Profile("avatar_10001.png");
    record.ClientInfo.__set_ServerId(1);
    return record;
}

inline ChatRequest refusal(int sender, int friendId, const std::string& text) {
    ChatRequest record = message(MSG_TYPE::MT_FRIEND, sender, friendId, text);
    record.__set_ReqType(REQ_TYPE::REQ_ERROR);
    record.ClientInfo.__set_ServerId(-1);
    return record;
}

class ChatScreenTest : public testsupport::ScreenTest {
protected:
    static constexpr int kSelf = kUserId;

    tq::TcpClientManager* chat() { return tq::TcpClientManager::getme(); }

    // The chat as the main menu opens it after its friend list; the first blacklist answer
    // (sent when the chat is entered) is the one given and handled.
    tq::MenuChat* openChat(const std::vector<clubsim::structs::structUserBriefBase>& friends,
                           const clubsim::transport::getBlackList::Response& blocked = blackList({})) {
        server().answer(tq::MenuChat::kBlackListCode, blocked);
        tq::ScreenCreators::shared().push(tq::ScreenType::MenuChat, [&friends](QuorvelLib::Scene* scene) {
            if (auto* entry = dynamic_cast<tq::ChatEntry*>(scene)) entry->setFriendList(friends);
        });
        auto* screen = dynamic_cast<tq::MenuChat*>(QuorvelLib::Director::getCurrentScene());
        if (!screen) {
            ADD_FAILURE() << "the chat did not open";
            return nullptr;
        }
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    // A record the chat connection received and handles (filing, counts, the listener).
    void deliver(ChatRequest record) { chat()->handleData(record); }

    // The chat client connected to the chat stand-in and registered there.
    bool connectChat() {
        if (chatServer.port() == 0 && chatServer.start(0) == 0) return false;
        chat()->setReconnectDelay(std::chrono::milliseconds(20));
        chat()->init("127.0.0.1", chatServer.port());
        return pumpUntil(
            [&] { return chat()->isConnected() && !chatServer.journal().registrations().empty(); });
    }

    // Arrivals of a kind at the chat stand-in.
    std::vector<tools::StandInChatServer::Arrival> arrivals(char kind) {
        std::vector<tools::StandInChatServer::Arrival> found;
        for (const auto& arrival : chatServer.journal().arrivals)
            if (arrival.kind == kind) found.push_back(arrival);
        return found;
    }

    // A device clock at that local time.
    void setLocalTime(int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = 2027 - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        setNow(int64_t(std::mktime(&local)));
    }

    void TearDown() override {
        testsupport::ScreenTest::TearDown();
        chatServer.stop();
    }

    tools::StandInChatServer chatServer;
};

}  // namespace chatscreen
