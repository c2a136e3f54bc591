// The chat from the hub against the stand-in game server and the chat stand-in: it opens on the
// world's friends, a world message comes back through the chat server as the player's own row,
// another user's private message counts on the friends tab and shows in its conversation, a
// message to a user who blocks the player comes back red, and a user blacklisted from the chat
// stays blacklisted after the game server restarts.
#include <mutex>

#include "framework/Director.h"
#include "net/TcpClientManager.h"
#include "net/Thriftserializeone.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "platform/tcp/Client.h"
#include "screens/hub/MenuMain.h"
#include "screens/social/MenuChat.h"
#include "screens/social/MenuChatTouXiang.h"
#include "tests/screens/StandInStory.h"
#include "tools/chatserver/StandInChatServer.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;
using testsupport::Key;

// Another user of the chat server on a connection of its own.
class ChatPeer {
public:
    // The handler is bound before the connection starts, so no incoming payload can arrive without
    // one. It stores records under a lock and drops a payload that does not decode as a chat
    // record. The constructor does not wait for the connection, so callers wait on connected()
    // before they send.
    ChatPeer(int userId, const std::string& name, uint16_t port) : userId_(userId), name_(name) {
        client_.bind(nullptr, nullptr, [this](const uint8_t* payload, size_t size) {
            ChatRequest record;
            if (!Thriftserialize::deserialize(&record, reinterpret_cast<const char*>(payload), int(size)))
                return;
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(record);
        });
        client_.start("127.0.0.1", port);
    }
    // The handler uses the mutex and the record list through this. Both are declared after the
    // client and so are destroyed before it, which is why the client is stopped here while they
    // still exist.
    ~ChatPeer() { client_.stop(); }

    // The record is taken by value, so stamping the sender's identity on it leaves the caller's
    // copy untouched and the same note can be sent again. The shared array keeps the bytes alive
    // until the client's send returns.
    bool send(ChatRequest record) {
        record.ClientInfo.__set_UserId(userId_);
        record.ClientInfo.__set_UserName(name_);
        record.ClientInfo.__set_ServerId(1);
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&record, &length, Thriftserialize::kChatRecordKind);
        return client_.send(payload.get(), size_t(length));
    }
    bool registerUser() {
        ChatRequest record;
        record.__set_ReqType(REQ_TYPE::REQ_REGISTER);
        return send(record);
    }
    // The block list travels as a getBlackList response with a kind of its own. Its Message field
    // holds the owner's user id as text, and each blocked user is an entry with only the id set.
    bool sendBlockList(const std::vector<int>& blocked) {
        ts::getBlackList::Response list;
        list.__set_Message(std::to_string(userId_));
        for (int id : blocked) {
            list.BlackList.emplace_back();
            list.BlackList.back().__set_Id(id);
        }
        int length = 0;
        boost::shared_array<char> payload =
            Thriftserialize::serializeone(&list, &length, Thriftserialize::kBlockListKind);
        return client_.send(payload.get(), size_t(length));
    }
    bool connected() const { return client_.isConnected(); }

private:
    int userId_;
    std::string name_;
    tcp::Client client_;
    std::mutex mutex_;
    std::vector<ChatRequest> received_;
};

class ChatEndToEnd : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        // Port 0 lets the system choose a free port, so the tests read the real one from port()
        // when they connect.
        ASSERT_NE(chatServer_.start(0), 0);
        club_ = createClub("chat-player");
        ASSERT_NO_FATAL_FAILURE(logInClub(club_));
        loadUserGameData();
        // A static member keeps its value from one test to the next in the same process, so each
        // test sets it back before the hub opens.
        tq::MenuMain::initposeserver = false;
    }
    // The base fixture is torn down first, so the chat server is still running while that happens.
    void TearDown() override {
        StandInStoryTest::TearDown();
        chatServer_.stop();
    }

    tq::TcpClientManager* chat() { return tq::TcpClientManager::getme(); }

    // The hub, its chat client on the chat stand-in, and the chat opened from its chat button.
    tq::MenuChat* openChatFromTheHub() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        untilRunning(top());
        settle();
        frame();
        chat()->setReconnectDelay(std::chrono::milliseconds(20));
        chat()->init("127.0.0.1", chatServer_.port());
        // A connection alone is not enough. The wait also needs a registration in the server's
        // journal, so the server knows the player before any test sends a message to or from that
        // user.
        if (!pumpUntil(
                [&] { return chat()->isConnected() && !chatServer_.journal().registrations().empty(); }))
            return nullptr;
        // The test makes the button visible itself, so this route says nothing about when the hub
        // would show it.
        find("chatbtn")->setVisible(true);
        frame();
        tap("chatbtn");
        if (!stepUntil([&] { return dynamic_cast<tq::MenuChat*>(top()) != nullptr; })) return nullptr;
        auto* screen = dynamic_cast<tq::MenuChat*>(top());
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    // The text is put straight into the field without key presses. A failed assertion here ends
    // only this helper, and the test that called it goes on.
    void type(const std::string& text) {
        auto* field = dynamic_cast<engine::ui::TextField*>(find("inputtext"));
        ASSERT_NE(field, nullptr);
        field->setString(text);
    }

    tools::StandInChatServer chatServer_;
    NewClub club_;
};

TEST_F(ChatEndToEnd, TheWorldMessageOfThePlayerComesBackAsItsOwnRow) {
    tq::MenuChat* screen = openChatFromTheHub();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server().count(45), 2u) << "the hub's own friend list, then the chat button's";
    ASSERT_FALSE(screen->getFriends().empty()) << "the world's friends";
    EXPECT_EQ(textOf("Text_renshu"), "0/" + std::to_string(screen->getFriends().size()));
    type("Hello, league!");
    tap("sendbtn");
    ASSERT_TRUE(pumpUntil([&] { return seenText("Hello, league!"); }));
    // Key 0 is the world's view, while private conversations are looked up by the other user's id.
    // The newest message is the last child of the view.
    engine::Node* row = screen->messageView(0)->view->getInnerContainer()->getChildren().back();
    EXPECT_EQ(row->getName(), "ownMessage");
    EXPECT_EQ(textOf("sendbtn"), "10");
}

TEST_F(ChatEndToEnd, AFriendsPrivateMessageCountsOnTheFriendsTabAndShowsInItsConversation) {
    tq::MenuChat* screen = openChatFromTheHub();
    ASSERT_NE(screen, nullptr);
    // The peer takes the id and name of a real friend from the player's list, so its message
    // belongs on the friends tab and not with the strangers.
    const clubsim::structs::structUserBriefBase friendUser = screen->getFriends().front();
    ChatPeer peer(friendUser.Id, friendUser.Name, chatServer_.port());
    ASSERT_TRUE(pumpUntil([&] { return peer.connected(); }));
    ASSERT_TRUE(peer.registerUser());
    ChatRequest note;
    note.__set_ReqType(REQ_TYPE::REQ_MESSAGE);
    note.__set_MessageType(MSG_TYPE::MT_FRIEND);
    note.__set_FriendId(club_.userId);
    note.__set_Message("Fancy a friendly?");
    note.__set_ExtParam0("3-7-9:5,20.000000");
    // The send is tried again until the client accepts it, and the wait ends at the first success.
    // The note therefore goes out once, which the count of 1 below relies on.
    ASSERT_TRUE(pumpUntil([&] { return peer.send(note); }));
    ASSERT_TRUE(pumpUntil([&] { return shown("1count"); }));
    EXPECT_EQ(textOf("1count"), "1");
    EXPECT_TRUE(seen("1count"));

    tap("friendbtn");
    settle();
    frame();
    EXPECT_TRUE(seenText("1")) << "the row's badge";
    press(Key::Down);
    ASSERT_EQ(focusName(), std::to_string(friendUser.Id));
    press(Key::Enter);
    frame();
    EXPECT_TRUE(seenText("Fancy a friendly?"));
    // Opening the conversation clears the stored count for this friend, and with no other unread
    // message the mark on the tab disappears too.
    EXPECT_EQ(chat()->getmsgcount(friendUser.Id), 0);
    EXPECT_FALSE(shown("1count"));
}

TEST_F(ChatEndToEnd, AMessageToAUserWhoBlocksThePlayerComesBackRed) {
    tq::MenuChat* screen = openChatFromTheHub();
    ASSERT_NE(screen, nullptr);
    const clubsim::structs::structUserBriefBase friendUser = screen->getFriends().front();
    ChatPeer peer(friendUser.Id, friendUser.Name, chatServer_.port());
    ASSERT_TRUE(pumpUntil([&] { return peer.connected(); }));
    // Counted before the peer sends: its registration and block list may arrive at once.
    const size_t before = chatServer_.journal().arrivals.size();
    ASSERT_TRUE(peer.registerUser());
    ASSERT_TRUE(peer.sendBlockList({club_.userId}));
    // The registration and the block list each add one arrival. Waiting for both means the
    // player's message can't reach the server ahead of the block.
    ASSERT_TRUE(pumpUntil([&] { return chatServer_.journal().arrivals.size() >= before + 2; }));

    tap("friendbtn");
    settle();
    press({Key::Down, Key::Enter});
    type("Are you there?");
    tap("sendbtn");
    ASSERT_TRUE(pumpUntil([&] { return seenText("Are you there?"); }));
    // The message still gets its row in the conversation although it was blocked, and only the
    // colour of its text tells the player.
    auto* view = screen->messageView(friendUser.Id)->view;
    auto* text =
        dynamic_cast<engine::Label*>(view->getInnerContainer()->getChildren().back()->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 0, 0, 255));
}

TEST_F(ChatEndToEnd, AStrangerBlacklistedFromTheAvatarStaysBlacklistedAfterARestart) {
    ChatRequest stranger;
    stranger.__set_ReqType(REQ_TYPE::REQ_MESSAGE);
    stranger.__set_MessageType(MSG_TYPE::MT_GLOBAL);
    stranger.__set_Message("Anyone for a match?");
    stranger.__set_ExtParam0("3-7-9:5,20.000000");
    stranger.ClientInfo.__set_UserId(9001);
    stranger.ClientInfo.__set_UserName("Harbour Lads");
    stranger.ClientInfo.__set_ServerId(1);
    tq::MenuChat* screen = openChatFromTheHub();
    ASSERT_NE(screen, nullptr);
    // The record goes straight to the client's handler, as if it had just arrived, so user 9001
    // needs no connection to the chat server.
    chat()->handleData(stranger);
    frame();
    // The world view's avatar is the remote's way to the popup: down from the tabs.
    press(Key::Down);
    ASSERT_EQ(focusName(), "9001");
    press(Key::Enter);
    frame();
    auto* popup = dynamic_cast<tq::MenuChatTouXiang*>(top());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(seenText("Harbour Lads"));
    tap("Button_HeiMingDan");
    settle();
    frame();
    ASSERT_NE(messageBox(), nullptr) << dialogMessage();
    EXPECT_EQ(textOf("Button_HeiMingDan", popup), tq::MenuChatTouXiang::kRemoveTitle.text());
    // Enter closes the message box and Back then closes the popup. Only after both is the chat on
    // top again, and coming back to it is what makes it read the blacklist.
    press(Key::Enter);
    frame();
    press(Key::Back);
    settle();
    frame();
    EXPECT_EQ(top(), screen);
    ASSERT_EQ(screen->getBlackList().size(), 1u) << "entered again, the chat reads the blacklist";
    EXPECT_EQ(screen->getBlackList().front().Id, 9001);

    startWorld();
    ts::getBlackList::Request ask;
    ask.__set_UserId(club_.userId);
    // The restarted server is asked directly and not through the chat screen, so an entry the
    // screen still holds in memory can't make this check pass.
    const ts::getBlackList::Response kept = serve<179>(ask);
    ASSERT_EQ(kept.BlackList.size(), 1u);
    EXPECT_EQ(kept.BlackList.front().Id, 9001);
}

}  // namespace
