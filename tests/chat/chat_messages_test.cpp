// Filing received chat records: channels and conversation keys, unread counts, the rows built
// from a record, registration answers, refused private messages and the listener's calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/TcpClientManager.h"
#include "platform/engine/Runtime.h"
#include "tests/chat/ChatTestSupport.h"

namespace {

using chattest::kSelf;
using chattest::received;
using chattest::RecordingListener;
using chattest::row;
using chattest::texts;
using clubsim::structs::AMessage;
using clubsim::structs::ChatRequest;
using clubsim::structs::MSG_TYPE;
using clubsim::structs::REQ_TYPE;
using Rows = std::vector<std::string>;

// A new fixture object is built for each TEST_F, so listener.calls starts empty in each test. The
// base SetUp runs first, before chat is used to register the listener.
class ChatMessages : public chattest::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        chat->setDelegate(&listener);
    }

    RecordingListener listener;
};

// Each case sends one record through handleData and compares whole maps and lists, so a record
// that also landed under a second key would fail. Private messages are keyed by the other party,
// whichever way they went: 77 to the user is filed under 77, the user to 88 under 88.
TEST_F(ChatMessages, OneRecordGoesToItsListAndCountAndThenToTheListener) {
    struct Case {
        const char* what;
        ChatRequest record;
        // "None" has to be negative because 0 is a real key, the one world messages are counted
        // under.
        int key;            // the unread count raised, -1 for none
        Rows world, guild;  // the shown lists afterwards
        int conversation;   // the conversation filed into, 0 for none
        bool error;         // onChatError rather than onChatMessage
    };
    // The user is the sender here, so the refusal belongs to the conversation with 88. It is filed
    // and counted like a delivered message and differs in the listener call, the height and the
    // server id.
    ChatRequest refused = received(MSG_TYPE::MT_FRIEND, kSelf, 88, "not delivered", 41);
    refused.ReqType = REQ_TYPE::REQ_ERROR;
    const Case cases[] = {
        {"a private message to the user",
         received(MSG_TYPE::MT_FRIEND, 77, kSelf, "hi", 11),
         77,
         {},
         {},
         77,
         false},
        {"the user's own private message",
         received(MSG_TYPE::MT_FRIEND, kSelf, 88, "yo", 12),
         88,
         {},
         {},
         88,
         false},
        {"a guild message",
         received(MSG_TYPE::MT_UNION, 55, 0, "guild", 13),
         tq::TcpClientManager::kUnionKey,
         {},
         {"guild"},
         0,
         false},
        {"a world message",
         received(MSG_TYPE::MT_GLOBAL, 55, 0, "world", 14),
         tq::TcpClientManager::kWorldKey,
         {"world"},
         {},
         0,
         false},
        {"an unknown channel",
         received(static_cast<MSG_TYPE::type>(7), 55, 0, "odd", 15),
         -1,
         {},
         {},
         0,
         false},
        {"a refused private message", refused, 88, {}, {}, 88, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes before the sign-in, the listener and the error height, which are put in
        // place again for each case. With records left from the case before, the expected count of
        // 1 and the one-row lists would not hold.
        engine::Runtime::resetAll();
        chattest::signIn();
        chat->setDelegate(&listener);
        // 24.5 has an exact float value, so the double comparison below can be strict. It differs
        // from the 36 of the normal rows, which shows which of the two heights a row was given.
        chat->seterrorheight(24.5f);
        listener.calls.clear();
        // handleData gets a copy, so c.record stays as it was built and can be compared with what
        // the listener received.
        ChatRequest record = c.record;
        chat->handleData(record);

        EXPECT_EQ(c.world, texts(chat->getWorldMessages()));
        EXPECT_EQ(c.guild, texts(chat->getUnionMessages()));
        std::map<int, int> counts;
        // For the unknown channel the map stays empty: the record raises no count, yet the
        // listener is still called once.
        if (c.key >= 0) counts[c.key] = 1;
        EXPECT_EQ(counts, chat->getMsgCounts());
        std::map<int, Rows> conversations;
        if (c.conversation) conversations[c.conversation] = {c.record.Message};
        std::map<int, Rows> shown;
        for (const auto& entry : chat->getFriendMessages()) shown[entry.first] = texts(entry.second);
        EXPECT_EQ(conversations, shown);

        // This must be an ASSERT, since calls[0] is read next and an empty vector has no such
        // element.
        ASSERT_EQ(1u, listener.calls.size());
        const chattest::ListenerCall& call = listener.calls[0];
        EXPECT_EQ(c.error, call.error);
        EXPECT_EQ(c.record, call.record);
        EXPECT_EQ(counts, call.counts);  // filed before the listener hears of it
        EXPECT_EQ(c.record.Message, call.row.Message);
        EXPECT_EQ(c.record.MessageId, call.row.MessageId);
        EXPECT_EQ("9-14-20:3", call.row.Time);
        EXPECT_EQ(c.record.ClientInfo.UserId, call.row.ClientInfo.UserId);
        EXPECT_EQ(c.record.ClientInfo.UserName, call.row.ClientInfo.UserName);
        // The sender's id and name are carried into the row, but its token is left blank.
        EXPECT_EQ("", call.row.ClientInfo.Token);
        EXPECT_EQ(c.error ? -1 : 4, call.row.ClientInfo.ServerId);
        EXPECT_DOUBLE_EQ(c.error ? 24.5 : 36.0, call.row.mesgheight);
    }
}

// The text up to the first comma becomes the stamp, and what follows is read as a whole number. "
// -12.5,more" gives -12: the leading space is skipped and reading stops at the point. Missing,
// empty or non-numeric text gives 0, and so does 99999999999, which does not fit 32 bits, while
// -2147483648, the lowest 32-bit value, is kept.
TEST_F(ChatMessages, TheStampAndHeightOfARowComeFromExtParam0) {
    struct Case {
        std::string extParam0;
        std::string time;
        double height;
    };
    const Case cases[] = {
        {"9-14-20:3,36.000000", "9-14-20:3", 36.0},
        {"9-14-20:3, -12.5,more", "9-14-20:3", -12.0},
        {"9-14-20:3,48,7", "9-14-20:3", 48.0},
        {"9-14-20:3", "9-14-20:3", 0.0},
        {"", "", 0.0},
        {"t,abc", "t", 0.0},
        {"t,,36", "t", 0.0},
        {"t,99999999999", "t", 0.0},
        {"t,-2147483648", "t", -2147483648.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extParam0);
        ChatRequest record = received(MSG_TYPE::MT_GLOBAL, 55, 0, "x", 1, c.extParam0);
        chat->handleData(record);
        // The world list grows by one row per case, so the row just filed is the last one.
        const AMessage& kept = chat->getWorldMessages().back();
        EXPECT_EQ(c.time, kept.Time);
        EXPECT_DOUBLE_EQ(c.height, kept.mesgheight);
    }
}

TEST_F(ChatMessages, ARegistrationAnswerFilesMissedMessagesWithTwoListenerCalls) {
    ChatRequest earlier = received(MSG_TYPE::MT_FRIEND, 5, kSelf, "earlier", 3);
    chat->handleData(earlier);
    // Clearing the count of "earlier" leaves just the rows of the answer to be counted: 2 for
    // conversation 5 below, where 3 would mean the old one was still in.
    chat->setmsgcount(5, 0);
    listener.calls.clear();

    ChatRequest answer;
    answer.ReqType = REQ_TYPE::REQ_REGISTER;
    // The second row is the user's own message. It is filed in conversation 5 and raises the
    // unread count like the other one.
    answer.Messages.FriendMessages[5] = {row(5, "a", 4, "t5"), row(kSelf, "b", 6, "t1000")};
    answer.Messages.FriendMessages[6] = {row(6, "c", 5, "t6")};
    answer.Messages.GlobalMessages = {row(7, "x", 1, "t7"), row(8, "y", 2), row(9, "z", 7, "t9")};
    // Guild rows in a registration answer are not filed: the guild list stays empty and no guild
    // key appears among the counts.
    answer.Messages.UnionMessages = {row(31, "unused", 8)};
    chat->handleData(answer);

    EXPECT_EQ((Rows{"earlier", "a", "b"}), texts(chat->getFriendMessages()[5]));
    EXPECT_EQ((Rows{"c"}), texts(chat->getFriendMessages()[6]));
    EXPECT_EQ((Rows{"x", "y", "z"}), texts(chat->getWorldMessages()));
    EXPECT_TRUE(chat->getUnionMessages().empty());
    EXPECT_EQ((std::map<int, int>{{0, 3}, {5, 2}, {6, 1}}), chat->getMsgCounts());
    for (const auto& conversation : chat->getFriendMessages()) {
        for (const AMessage& kept : conversation.second) EXPECT_EQ("", kept.ClientInfo.Token);
    }
    for (const AMessage& kept : chat->getWorldMessages()) EXPECT_EQ("", kept.ClientInfo.Token);

    ASSERT_EQ(2u, listener.calls.size());
    EXPECT_EQ(AMessage(), listener.calls[0].row);  // after the private messages: an empty row
    // Key 0 is absent because this call comes before the world rows are counted. The second call
    // sees it with 3, so a listener can't take the first call for the end of the answer.
    EXPECT_EQ((std::map<int, int>{{5, 2}, {6, 1}}), listener.calls[0].counts);
    EXPECT_EQ("z", listener.calls[1].row.Message);  // after the world messages: the last one
    EXPECT_EQ(7, listener.calls[1].row.MessageId);
    EXPECT_EQ("", listener.calls[1].row.ClientInfo.Token);
    EXPECT_EQ(3, listener.calls[1].counts[0]);
}

// The records go one after another to the same chat without a reset, so anything filed by one
// would also show in the checks after the next. The counts must be empty, not merely zero, and a
// registration answer with guild rows alone makes no listener call.
TEST_F(ChatMessages, RecordsThatCarryNothingToFileChangeNothing) {
    ChatRequest onlyGuild;
    onlyGuild.ReqType = REQ_TYPE::REQ_REGISTER;
    onlyGuild.Messages.UnionMessages = {row(31, "unused", 8)};
    std::vector<ChatRequest> records = {onlyGuild};
    // Apart from its request kind, each of these is a complete world message, so the kind alone
    // keeps it from being filed.
    for (int kind : {1, 3, 9, -1}) {
        ChatRequest other = received(MSG_TYPE::MT_GLOBAL, 55, 0, "ignored", 2);
        other.ReqType = static_cast<REQ_TYPE::type>(kind);
        records.push_back(other);
    }
    for (ChatRequest& record : records) {
        SCOPED_TRACE(int(record.ReqType));
        chat->handleData(record);
        EXPECT_TRUE(chat->getWorldMessages().empty());
        EXPECT_TRUE(chat->getUnionMessages().empty());
        EXPECT_TRUE(chat->getFriendMessages().empty());
        EXPECT_TRUE(chat->getMsgCounts().empty());
        EXPECT_TRUE(listener.calls.empty());
    }
}

// The same record with the same message id is filed and counted twice, as ids are not used to drop
// repeats. Setting a count stores the key even at 0 and even if nothing was counted there, as with
// 9, while asking for an unknown key gives 0.
TEST_F(ChatMessages, CountsAreSetByTheScreensAndRepeatsAreCountedAgain) {
    ChatRequest world = received(MSG_TYPE::MT_GLOBAL, 55, 0, "twice", 9);
    chat->handleData(world);
    chat->handleData(world);
    EXPECT_EQ((Rows{"twice", "twice"}), texts(chat->getWorldMessages()));
    EXPECT_EQ(2, chat->getmsgcount(0));
    chat->setmsgcount(0, 0);
    chat->setmsgcount(9, 0);
    EXPECT_EQ((std::map<int, int>{{0, 0}, {9, 0}}), chat->getMsgCounts());
    EXPECT_EQ(0, chat->getmsgcount(12345));
}

TEST_F(ChatMessages, AListenerThatGoesAwayIsNeverCalledAgain) {
    // Without a listener everything is filed all the same.
    chat->setDelegate(nullptr);
    ChatRequest message = received(MSG_TYPE::MT_FRIEND, 77, kSelf, "quiet", 1);
    chat->handleData(message);
    EXPECT_EQ(1, chat->getmsgcount(77));

    // A destroyed listener unregisters itself; another registered one stays registered.
    auto gone = std::make_unique<RecordingListener>();
    chat->setDelegate(gone.get());
    gone.reset();
    EXPECT_EQ(nullptr, chat->getDelegate());
    RecordingListener other;
    {
        RecordingListener shortLived;
        // shortLived was never registered, so its destructor must leave the pointer to other
        // alone. Clearing it without comparing would silence a listener that is still in use.
        chat->setDelegate(&other);
    }
    EXPECT_EQ(&other, chat->getDelegate());

    // A listener destroyed inside its first call of a registration answer misses the second.
    auto closing = std::make_unique<RecordingListener>();
    RecordingListener* closingCalls = closing.get();
    size_t callsBeforeClose = 0;
    closing->afterCall = [&] {
        // The number is copied out before the reset, because closingCalls points to a destroyed
        // object after it.
        callsBeforeClose = closingCalls->calls.size();
        closing.reset();
    };
    chat->setDelegate(closingCalls);
    ChatRequest answer;
    answer.ReqType = REQ_TYPE::REQ_REGISTER;
    answer.Messages.FriendMessages[5] = {row(5, "a", 4)};
    answer.Messages.GlobalMessages = {row(7, "x", 1)};
    chat->handleData(answer);
    EXPECT_EQ(1u, callsBeforeClose);
    EXPECT_EQ(nullptr, chat->getDelegate());
    // The world row is filed although the listener went away between the two calls, so filing does
    // not depend on anyone listening.
    EXPECT_EQ((Rows{"x"}), texts(chat->getWorldMessages()));
    EXPECT_TRUE(other.calls.empty());
}

}  // namespace
