// The chat screen as the main menu opens it: its people lists and tab counts, the keys and tabs,
// sending under its checks and cool-down, what the chat connection delivers, the message views
// and the emoticons.
#include <algorithm>

#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "tests/screens/SocialChatFixture.h"

namespace {

using namespace chatscreen;
using tq::MenuChat;

// Cases on what the chat holds and shows as it opens. Messages a test delivers before openChat
// reach the screen through the connection, those delivered after it arrive live, so the order of
// the two calls is part of each case.
class ChatOpening : public ChatScreenTest {};

// The row of a people list whose private-chat button is the user's.
engine::Node* rowOf(engine::ui::ScrollView* list, int userId) {
    // A missing list and a missing row give the same nullptr, so a caller that expects no row
    // should check by other means that the list itself exists.
    if (!list) return nullptr;
    for (engine::Node* row : list->getInnerContainer()->getChildren()) {
        // The cast of a null child is null, so a child of the container without this button is
        // skipped instead of crashing the search.
        auto* talk = dynamic_cast<engine::ui::Button*>(row->getChildByName("btnSiLiao"));
        // The button's tag holds the user id, while the row's own tag holds its index in the
        // friend list, so the two must not be swapped here.
        if (talk && talk->getTag() == userId) return row;
    }
    return nullptr;
}

// Opens the chat once per list size and checks the geometry around the point where the friend list
// starts to grow.
TEST_F(ChatOpening, FriendRowsHangFromTheTopUpToSevenAndTheListGrowsFromEight) {
    // Rows are 72 apart. Up to seven, the height stays 543 and the first row sits at 543 - 72 =
    // 471, which leaves the seventh at 39. From eight, the height is (n + 1) * 72: eight friends
    // give 648, with the first row at 576 and the last at 72, so one row's height stays free
    // below.
    const struct {
        int n;
        float innerHeight;
        std::vector<float> ys;  // of friend 0, 1, ..., the last
    } cases[] = {
        {0, 543, {}},
        {7, 543, {471, 399, 327, 255, 183, 111, 39}},
        {8, 648, {576, 504, 432, 360, 288, 216, 144, 72}},
        {9, 720, {648, 576, 504, 432, 360, 288, 216, 144, 72}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        MenuChat* screen = openChat(friendsOf(c.n));
        ASSERT_NE(screen, nullptr);
        engine::ui::ScrollView* list = screen->peopleList(1);
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), size_t(c.n));
        for (int i = 0; i < c.n; ++i) {
            // The friends' ids run from 2001 in list order, so friend i is looked up by id and
            // then compared with the i-th expected height.
            engine::Node* row = rowOf(list, 2001 + i);
            ASSERT_NE(row, nullptr);
            EXPECT_FLOAT_EQ(row->getPositionY(), c.ys[size_t(i)]) << "friend " << i;
            EXPECT_EQ(row->getTag(), i);
        }
        // The integer division rounds up: 4 online of 7, 4 of 8, 5 of 9, and 0 of 0 for the empty
        // list.
        const int online = (c.n + 1) / 2;
        EXPECT_EQ(textOf("Text_renshu"), QuorvelLib::string_format("%d/%d", online, c.n));
        // The friends tab shows the list; every row lies within the list's inner container.
        server().answer(45, friendsAnswer(friendsOf(c.n)));
        // The tap requests the friends again with request 45, which is why the answer is set up
        // before it.
        tap("friendbtn");
        settle();
        frame();
        if (c.n > 0) {
            // In a list that has grown the first row can lie outside the visible part, so the list
            // is scrolled up before the name is looked for.
            list->jumpToTop();
            frame();
            EXPECT_TRUE(seen(rowOf(list, 2001)->getChildByName("name"))) << "the first friend's name";
        }
        // Takes this case's chat off the scene stack so that the next size starts with a newly
        // opened one.
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(ChatOpening, StrangersGetARowFromTheirFirstForeignMessageAndOwnOnlyOnesAViewWithoutRow) {
    // Held by the connection before the chat opens: a stranger who wrote twice, a user the
    // player wrote to without an answer, and a friend.
    deliver(message(MSG_TYPE::MT_FRIEND, 3001, kSelf, "hello there"));
    deliver(message(MSG_TYPE::MT_FRIEND, 3001, kSelf, "again"));
    // The sender is the player here, so the conversation is filed under the receiver, 3002.
    deliver(message(MSG_TYPE::MT_FRIEND, kSelf, 3002, "anyone?"));
    deliver(message(MSG_TYPE::MT_FRIEND, 2001, kSelf, "from a friend"));
    MenuChat* screen = openChat(friendsOf(1));
    ASSERT_NE(screen, nullptr);
    // Two messages from 3001 make one entry. 3002 is left out because that user has written
    // nothing, and 2001 because a friend is no stranger.
    EXPECT_EQ(screen->getStrangerIds(), std::vector<int>{3001});
    engine::ui::ScrollView* strangers = screen->peopleList(3);
    ASSERT_EQ(strangers->getInnerContainer()->getChildrenCount(), 1u);
    engine::Node* row = rowOf(strangers, 3001);
    ASSERT_NE(row, nullptr);
    // The strangers' list is 576 high with few rows, so its first row of 72 sits at 576 - 72 =
    // 504.
    EXPECT_FLOAT_EQ(row->getPositionY(), 504.0f);
    EXPECT_EQ(textOf("name", row), "User 3001");
    // The row's number counts both messages that were waiting, although they share one row.
    EXPECT_EQ(textOf("Num", row), "2");
    EXPECT_FALSE(row->getChildByName("zaixian")->isVisible() || row->getChildByName("lixian")->isVisible())
        << "a stranger's row has no online marks";
    ASSERT_NE(screen->messageView(3002), nullptr) << "the own-only conversation has its view";
    EXPECT_NE(screen->messageView(3002)->view, nullptr);
    EXPECT_EQ(rowOf(strangers, 3002), nullptr);
    // The friend's message waits in the held list of conversation 2001, since the chat opened on
    // another tab.
    EXPECT_EQ(screen->messageView(2001)->held.size(), 1u);
    EXPECT_EQ(screen->getCurrentTab(), 0) << "the chat opens on the world";
    EXPECT_TRUE(shown("n0"));
    EXPECT_FALSE(shown("n3"));
}

// The deliveries give each group its own total: one world message, two for the guild, three from
// friends (one from 2001, two from 2002) and one from a stranger. A friends count that took in the
// stranger would read 4 instead of 3.
TEST_F(ChatOpening, TabCountsSplitFriendsAndOthersAndHideBelowOne) {
    deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "world"));
    deliver(message(MSG_TYPE::MT_UNION, 3001, 0, "guild"));
    deliver(message(MSG_TYPE::MT_UNION, 3002, 0, "guild again"));
    deliver(message(MSG_TYPE::MT_FRIEND, 2001, kSelf, "friend one"));
    deliver(message(MSG_TYPE::MT_FRIEND, 2002, kSelf, "friend two"));
    deliver(message(MSG_TYPE::MT_FRIEND, 2002, kSelf, "friend two again"));
    deliver(message(MSG_TYPE::MT_FRIEND, 3005, kSelf, "a stranger"));
    MenuChat* screen = openChat(friendsOf(2));
    ASSERT_NE(screen, nullptr);
    // The world count is cleared by opening on the world.
    EXPECT_FALSE(shown("0count"));
    EXPECT_EQ(textOf("2count"), "2");
    EXPECT_EQ(textOf("1count"), "3") << "the friends' private messages";
    EXPECT_EQ(textOf("3count"), "1") << "everybody else's, without the friends'";
    EXPECT_TRUE(seenText("3"));
    // The guild tab only tells that it is not open, and clears its count.
    tap("unionbtn");
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), MenuChat::kNotOpenText.text());
    EXPECT_EQ(screen->getCurrentTab(), 0);
    // Enter closes the message box, and the count is looked at after a further frame.
    press(Key::Enter);
    frame();
    EXPECT_FALSE(shown("2count"));
}

TEST_F(ChatOpening, TheFriendListGoesToTheChatServerOnlyWithFriends) {
    // The connection has to be up before the chat opens, because the friend list is sent as part
    // of opening.
    ASSERT_TRUE(connectChat());
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        // Arrivals pile up over both rounds of the loop, so each round compares with the number at
        // its own start.
        const size_t before = arrivals('2').size();
        openChat(friendsOf(n));
        if (n == 0) {
            frame();
            EXPECT_EQ(arrivals('2').size(), before);
        } else {
            // The frame travels over the connection, so the test pumps until it has arrived
            // instead of expecting it right after the opening.
            ASSERT_TRUE(pumpUntil([&] { return arrivals('2').size() == before + 1; }));
            const auto frame2 = arrivals('2').back();
            EXPECT_EQ(frame2.friendList.Message, "1001");
            ASSERT_EQ(frame2.friendList.Friends.size(), 2u);
            // The second entry is friend 2002, so the friends are sent in the order of the list.
            EXPECT_EQ(frame2.friendList.Friends[1].Id, 2002);
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

class ChatKeys : public ChatScreenTest {};

// The focus moves through up to three zones from top to bottom: tabs, people list, bottom row. The
// list has a focus state of its own, so the case checks both the focused node and the screen's
// state at the crossings.
TEST_F(ChatKeys, UpAndDownMoveBetweenTheTabsTheListAndTheInputRow) {
    MenuChat* screen = openChat(friendsOf(3));
    ASSERT_NE(screen, nullptr);
    // The world view has no entries: the tabs and the bottom row only.
    EXPECT_EQ(focusName(), "worldbtn");
    press(Key::Up);
    EXPECT_EQ(focusName(), "worldbtn") << "up on a tab does nothing";
    press(Key::Down);
    EXPECT_EQ(focusName(), "Button_PingBi");
    press(Key::Down);
    EXPECT_EQ(focusName(), "Button_PingBi") << "down below the tabs does nothing";
    press(Key::Up);
    EXPECT_EQ(focusName(), "worldbtn");

    // On the friends tab the list takes the focus from the tabs, and gives it back.
    server().answer(45, friendsAnswer(friendsOf(3)));
    press(Key::Right);
    EXPECT_EQ(focusName(), "friendbtn");
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(screen->getCurrentTab(), 1);
    // The focus name of a list row is the user's id as text, so 2001 stands for the first friend's
    // row.
    press(Key::Down);
    EXPECT_EQ(focusName(), "2001") << "the list's first row";
    EXPECT_EQ(screen->getState(), screen->peopleFocus(1));
    press(Key::Down);
    EXPECT_EQ(focusName(), "2002");
    // From 2002 the first Down reaches 2003, the last of three friends, and the second one leaves
    // the list.
    press({Key::Down, Key::Down});
    EXPECT_EQ(focusName(), "Button_PingBi") << "past the last row: the bottom row";
    EXPECT_EQ(screen->getState(), &screen->getMainFocus());
    press(Key::Up);
    EXPECT_EQ(focusName(), "2003") << "up from the bottom row goes into the list where it was";
    // Three steps from 2003: to 2002, to 2001, and then out of the list to the tab of the list on
    // screen, not to the world tab.
    press({Key::Up, Key::Up, Key::Up});
    EXPECT_EQ(focusName(), "friendbtn") << "above the first row: the tab";
    EXPECT_TRUE(seen(focusedNode()));
}

// Back undoes one step at a time: first the input focus, then the emoticon panel, and the scene
// itself only when neither is open.
TEST_F(ChatKeys, BackLeavesTheInputForTheListClosesTheEmoticonsElseLeaves) {
    MenuChat* screen = openChat(friendsOf(2));
    ASSERT_NE(screen, nullptr);
    server().answer(45, friendsAnswer(friendsOf(2)));
    tap("friendbtn");
    settle();
    frame();
    // The first Down enters the list at 2001 and the second moves on to 2002. Using the second
    // friend shows that Back returns to the row that was left and not to the top of the list.
    press(Key::Down);
    press(Key::Down);
    ASSERT_EQ(focusName(), "2002");
    // Enter on a row does two things: it makes that user the private target and moves the focus
    // into the input field.
    press(Key::Enter);
    EXPECT_EQ(screen->getPrivateTargetId(), 2002);
    EXPECT_TRUE(screen->isInputFocused());
    EXPECT_EQ(focusName(), "inputtext");
    press(Key::Back);
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(focusName(), "2002") << "back from the input returns to the people list";
    EXPECT_FALSE(screen->isInputFocused());

    tap("biaoqingbtn");
    EXPECT_TRUE(shown("biaoqingbg"));
    EXPECT_EQ(screen->getState(), &screen->getEmoticonFocus());
    press(Key::Back);
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(shown("biaoqingbg"));
    EXPECT_EQ(screen->getState(), &screen->getMainFocus());
    press(Key::Back);
    EXPECT_NE(top(), screen) << "back with nothing open leaves the chat";
}

TEST_F(ChatKeys, TheFriendsTabReReadsTheFriendsUnlessItShowsWithoutAConversation) {
    MenuChat* screen = openChat(friendsOf(2));
    ASSERT_NE(screen, nullptr);
    auto list = friendsOf(2);
    // The chat was opened with one of two friends online. The answer marks the second one online
    // too, so a count of 2/2 can come from nothing but the new answer.
    list[1].__set_IsOnline(1);
    // The answer is held back so that the loading sign can be seen while the request is under way;
    // it is let go after that check.
    server().answerHeld(45, friendsAnswer(list));
    tap("friendbtn");
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_EQ(server().count(45), 1u);
    EXPECT_EQ(textOf("Text_renshu"), "2/2") << "the answer's online marks";
    EXPECT_TRUE(shown("zaixian", rowOf(screen->peopleList(1), 2002)));
    // No conversation is open and the list is already on screen, so this tap sends no request and
    // the count stays at 1.
    tap("friendbtn");
    settle();
    EXPECT_EQ(server().count(45), 1u) << "the list already shows";
    // Opening a conversation changes the current list key to the friend's id, and that makes the
    // next tap on the tab a return to the list, with a new request.
    tap(rowOf(screen->peopleList(1), 2001)->getChildByName("btnSiLiao"));
    EXPECT_EQ(screen->getCurrentListKey(), 2001);
    server().answer(45, friendsAnswer(list));
    tap("friendbtn");
    settle();
    EXPECT_EQ(server().count(45), 2u) << "from a conversation the tab reads the friends again";
}

// Helpers for tests that type a text, press send, and then look either at the message box or at
// what reached the chat server.
class ChatSending : public ChatScreenTest {
protected:
    // Replaces the whole text of the field directly, without key presses, so nothing from an
    // earlier text remains.
    void type(const std::string& text) {
        auto* field = dynamic_cast<engine::ui::TextField*>(find("inputtext"));
        // An ASSERT returns from the function it stands in, which must return void. On failure
        // this helper ends early but the calling test runs on.
        ASSERT_NE(field, nullptr);
        field->setString(text);
    }
    std::string boxText() { return messageBox() ? textOf("msg", messageBox()) : std::string("<no box>"); }
    // OK on the box; the chat, entered again, reads the blacklist again.
    void closeBox() {
        // Without a box, Enter would go to the chat and press whatever has the focus there.
        if (messageBox()) press(Key::Enter);
        frame();
        settle();
    }
    // Registrations and heartbeats arrive on the same channel as chat messages, so they are
    // filtered out before a test counts sends.
    std::vector<ChatRequest> sentChats() {
        std::vector<ChatRequest> sent;
        for (const auto& arrival : arrivals('0'))
            if (!arrival.isRegistration() && !arrival.isHeartbeat()) sent.push_back(arrival.chat);
        return sent;
    }
};

// Each step removes the cause of the previous refusal and leaves later causes in place, so the box
// that shows also proves the order: muted, no friend chosen, empty text, blocked user, stranger
// refused.
TEST_F(ChatSending, TheChecksRunInOrderAndTheFirstThatFailsSendsNothing) {
    ASSERT_TRUE(connectChat());
    store().getConfig().__set_CurrentUpdatePackId(1);  // strangers refused
    MenuChat* screen = openChat(friendsOf(1), blackList({3001}, 1));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getIsMuted());
    EXPECT_TRUE(screen->getIsStrangerChatForbidden());
    // Muted comes first, even before an empty text.
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kMutedText.text());
    closeBox();

    // The next checks, unmuted: each case is the first to fail.
    server().answer(179, blackList({3001}, 0));
    // Reads the blacklist again while the chat is open. The new answer keeps 3001 blocked but
    // clears the mute, and that lets the later checks be reached.
    screen->getheimingdan();
    settle();
    frame();
    ASSERT_FALSE(screen->getIsMuted());
    server().answer(45, friendsAnswer(friendsOf(1)));
    tap("friendbtn");
    settle();
    frame();
    tap("sendbtn");
    // The field is still empty as well, so this text shows that the missing friend is noticed
    // before the missing message.
    EXPECT_EQ(boxText(), MenuChat::kChooseFriendText.text()) << "no friend chosen, even with an empty text";
    closeBox();
    tap(rowOf(screen->peopleList(1), 2001)->getChildByName("btnSiLiao"));
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kEmptyText.text());
    closeBox();
    // Sets the private target directly, as 3001 has no row to tap. This user is both blocked and a
    // stranger while strangers are refused, and the block is the reason given.
    screen->SetSiLiaoID(false, 3001, "", "Blocked");
    type("hi");
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kBlockedText.text());
    closeBox();
    screen->SetSiLiaoID(false, 3002, "", "Stranger");
    // The text "hi" is typed once for this tap, the one before it and the one that finally sends,
    // because a refused send leaves the field as it was.
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kStrangersForbiddenText.text());
    closeBox();
    // A friend is not a stranger: the setting does not stop the send.
    screen->SetSiLiaoID(true, 2001, "", "Friend 1");
    tap("sendbtn");
    EXPECT_EQ(messageBox(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return sentChats().size() == 1; }));
    EXPECT_EQ(sentChats()[0].FriendId, 2001);
    EXPECT_EQ(int(sentChats()[0].MessageType), int(MSG_TYPE::MT_FRIEND));
    // The cool-down is the second check.
    type("again");
    // The previous send has just started the cool-down, so a valid text to a valid friend is
    // refused, and the server still has one message.
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kTooOftenText.text());
    closeBox();
    EXPECT_EQ(sentChats().size(), 1u);
}

TEST_F(ChatSending, ASentMessageCarriesItsChannelTimeAndHeightAndFilteredWordsGoAsStars) {
    ASSERT_TRUE(connectChat());
    // Month, day, hour and minute go into the message without leading zeros, so these single
    // digits come out as 3-7-9:5.
    setLocalTime(3, 7, 9, 5);
    MenuChat* screen = openChat(friendsOf(1));
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string>& words = chat()->getFilterWords();
    ASSERT_FALSE(words.empty()) << "the packaged word list";
    // Taking the first word of the loaded list keeps the case valid when the list changes. The
    // word becomes one star whatever its length.
    type("say " + words.front() + " now");
    tap("sendbtn");
    frame();
    EXPECT_TRUE(seenText(MenuChat::kSensitiveText.text())) << "the warning shows and the send goes on";
    ASSERT_TRUE(pumpUntil([&] { return sentChats().size() == 1; }));
    const ChatRequest sent = sentChats()[0];
    EXPECT_EQ(sent.Message, "say * now");
    EXPECT_EQ(int(sent.MessageType), int(MSG_TYPE::MT_GLOBAL));
    EXPECT_EQ(sent.FriendId, 0);
    EXPECT_EQ(int(sent.ReqType), int(REQ_TYPE::REQ_MESSAGE));
    // The time and the text height are joined by a comma, and the height has six decimals. One
    // line is 20 high.
    EXPECT_EQ(sent.ExtParam0, "3-7-9:5,20.000000");
    EXPECT_EQ(textOf("inputtext"), "");
    // A private message is measured at the narrow wrap: a text of two lines there, one at 730.
    server().answer(45, friendsAnswer(friendsOf(1)));
    tap("friendbtn");
    settle();
    tap(rowOf(screen->peopleList(1), 2001)->getChildByName("btnSiLiao"));
    // Eleven seconds outlast the ten-second cool-down of the first message, which would otherwise
    // stop this send.
    wait(11.0, 0.5);
    // Two words of 30 letters with a single space between them can break at that space, which
    // gives two lines of 20 and a height of 40.
    type(std::string(30, 'w') + " " + std::string(30, 'w'));
    tap("sendbtn");
    ASSERT_TRUE(pumpUntil([&] { return sentChats().size() == 2; }));
    EXPECT_EQ(sentChats()[1].ExtParam0, "3-7-9:5,40.000000");
}

TEST_F(ChatSending, TheSendTitleCountsDownAndTheBlacklistIsReadAgainOnTheEleventhSend) {
    ASSERT_TRUE(connectChat());
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("sendbtn"), MenuChat::kSendTitle.text());
    type("one");
    tap("sendbtn");
    // The list starts with the title right after the send, so eleven further readings make twelve:
    // 10 down to 0 and then the normal title. The 0 stays visible for one reading before the title
    // returns.
    std::vector<std::string> titles{textOf("sendbtn")};
    for (int second = 0; second < 11; ++second) {
        wait(1.0, 0.25);
        titles.push_back(textOf("sendbtn"));
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "Send"}));
    // Taken after the opening, whose own blacklist read would otherwise be counted with the sends.
    const size_t reads = server().count(179);
    // The send of "one" was number 1, so the loop starts at 2. Numbers 2 to 10 add no read, 11 to
    // 21 have added one, and 22 adds the second, which shows that the counting starts over.
    for (int send = 2; send <= 22; ++send) {
        type("more");
        tap("sendbtn");
        ASSERT_EQ(messageBox(), nullptr) << "send " << send;
        settle();
        const size_t expected = reads + (send >= 11 ? 1 : 0) + (send >= 22 ? 1 : 0);
        EXPECT_EQ(server().count(179), expected) << "send " << send;
        // After ten seconds the countdown stands at 0, and that is enough for the next send to
        // pass; no box may show on the next round.
        wait(10.0, 0.5);
    }
}

// The chat connection is not opened here, which leaves the missing connection as the reason for
// the refusal. The text stays for another try, and neither the cool-down nor the send counter
// moves.
TEST_F(ChatSending, ASendWhileTheChatIsDownKeepsTheTextAndStartsNoCoolDown) {
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(chat()->isConnected());
    type("hello");
    tap("sendbtn");
    EXPECT_EQ(boxText(), MenuChat::kChatDownText.text());
    closeBox();
    EXPECT_EQ(textOf("inputtext"), "hello");
    EXPECT_EQ(screen->getCoolDownLeft(), 0);
    EXPECT_EQ(screen->getSendCount(), 0);
    EXPECT_EQ(textOf("sendbtn"), MenuChat::kSendTitle.text());
}

TEST_F(ChatSending, EmoticonsSitEightARowAndAPickAppendsItsCode) {
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    tap("biaoqingbtn");
    ASSERT_TRUE(shown("biaoqingbg"));
    engine::Node* panel = find("biaoqingbg");
    ASSERT_EQ(screen->getEmoticonFocus().getButtons().size(), 30u);
    // Columns are 62 apart and rows 55. Code 30 has index 29, which is row 3 and column 5 counted
    // from 0: x = 35 + 5 * 62 = 345 and y = 196 - 3 * 55 = 31.
    const struct {
        int code;
        float x, y;
    } places[] = {{1, 35, 196}, {8, 469, 196}, {9, 35, 141}, {30, 345, 31}};
    for (const auto& place : places) {
        // The tag of an emoticon button is its code, counted from 1.
        engine::Node* button = panel->getChildByTag(place.code);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getPositionX(), place.x) << place.code;
        EXPECT_FLOAT_EQ(button->getPositionY(), place.y) << place.code;
    }
    frame();
    EXPECT_TRUE(seen(panel->getChildByTag(30)));
    EXPECT_EQ(focusName(), "biaoqing1");
    // Down moves a full row of eight, from 1 to 9, and Right moves on to 10.
    press({Key::Down, Key::Right});
    EXPECT_EQ(focusName(), "biaoqing10");
    press(Key::Enter);
    EXPECT_FALSE(shown("biaoqingbg"));
    EXPECT_EQ(textOf("inputtext"), "#10#");
    EXPECT_EQ(screen->getState(), &screen->getMainFocus());
}

class ChatIncoming : public ChatScreenTest {};

// Each case delivers one record to a newly opened chat and looks at every buffer it might land in,
// so a message filed twice or under the wrong key fails too.
TEST_F(ChatIncoming, DeliveredMessagesAreFiledCountedAndGiveStrangersARow) {
    const struct {
        const char* name;
        ChatRequest record;
        bool forbidStrangers;
        int key;           // the buffer it goes to; -1 dropped
        bool strangerRow;  // a row for 3001
    } cases[] = {
        {"world", message(MSG_TYPE::MT_GLOBAL, 3001, 0, "w"), false, 0, false},
        {"guild", message(MSG_TYPE::MT_UNION, 3001, 0, "g"), false, 2, false},
        {"from a friend", message(MSG_TYPE::MT_FRIEND, 2001, kSelf, "f"), false, 2001, false},
        {"from a stranger", message(MSG_TYPE::MT_FRIEND, 3001, kSelf, "s"), false, 3001, true},
        {"from a blacklisted user", message(MSG_TYPE::MT_FRIEND, 3009, kSelf, "b"), false, -1, false},
        {"own echo to a stranger", message(MSG_TYPE::MT_FRIEND, kSelf, 3001, "e"), false, 3001, false},
        {"stranger while refused", message(MSG_TYPE::MT_FRIEND, 3001, kSelf, "r"), true, -1, false},
        {"friend while refused", message(MSG_TYPE::MT_FRIEND, 2001, kSelf, "ok"), true, 2001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the loop's screens, so the setting is written in both directions;
        // otherwise a refusal would carry over to the next case.
        store().getConfig().__set_CurrentUpdatePackId(c.forbidStrangers ? 1 : -1);
        MenuChat* screen = openChat(friendsOf(1), blackList({3009}));
        ASSERT_NE(screen, nullptr);
        // Keep the world off screen so its buffer is not drawn at once.
        screen->initxiaoxi(3);
        frame();
        deliver(c.record);
        for (int key : {0, 2, 2001, 3001, 3009}) {
            // A conversation without a view counts as zero new messages, which is the expected
            // outcome for a dropped record.
            MenuChat::MessageView* view = screen->messageView(key);
            const size_t fresh = view ? view->fresh.size() : 0;
            EXPECT_EQ(fresh, key == c.key ? 1u : 0u) << "buffer " << key;
        }
        // The own echo to 3001 fills that conversation's buffer but adds no stranger: a row needs
        // a message from the other side.
        EXPECT_EQ(screen->getStrangerIds().size(), c.strangerRow ? 1u : 0u);
        EXPECT_EQ(rowOf(screen->peopleList(3), 3001) != nullptr, c.strangerRow);
        QuorvelLib::Director::popScene();
        frame();
        // Private messages kept by the connection are turned into conversations and rows when a
        // chat opens. Left in place, 3001 would already have a row in the next case.
        chat()->getFriendMessages().clear();
    }
}

// The world is on screen after opening, so one frame is enough to move the message out of the new
// ones, draw it and reset its count.
TEST_F(ChatIncoming, AMessageToTheListOnScreenIsDrawnAtOnceAndClearsItsCount) {
    MenuChat* screen = openChat(friendsOf(1));
    ASSERT_NE(screen, nullptr);
    deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "hello world"));
    frame();
    EXPECT_EQ(chat()->getmsgcount(0), 0);
    EXPECT_TRUE(screen->messageView(0)->fresh.empty());
    EXPECT_TRUE(seenText("hello world"));
    // The heading is the sender's name, three spaces and the time part of the message, without the
    // height that follows the comma.
    EXPECT_TRUE(seenText("User 3001   3-7-9:5"));
    EXPECT_EQ(screen->getNameById().at(3001), "User 3001");
    // A refusal is filed under its conversation, and a FriendId of 0 under the world; red.
    deliver(refusal(kSelf, 0, "refused here"));
    frame();
    auto* view = screen->messageView(0)->view;
    engine::Node* red = nullptr;
    // The refused text is searched for among the rows and not assumed to be at a fixed index, as
    // an ordinary message was drawn before it.
    for (engine::Node* row : view->getInnerContainer()->getChildren())
        if (auto* text = dynamic_cast<engine::Label*>(row->getChildByName("text")))
            if (text->getString() == "refused here") red = text;
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(static_cast<engine::Label*>(red)->getTextColor(), engine::Color4B(255, 0, 0, 255));
    EXPECT_TRUE(seen(red));
}

TEST_F(ChatIncoming, TheBlacklistAnswerSetsTheFlagsAndTellsTheChatServer) {
    ASSERT_TRUE(connectChat());
    // With strangers refused, the chat server gets result 127 and no entries, while the screen
    // keeps the one entry it read. The failed answer carries a mute flag as well, and the expected
    // false shows that the flags of a failed answer are not taken over.
    const struct {
        const char* name;
        int forbid;
        clubsim::transport::getBlackList::Response answer;
        bool muted;
        int framedResult;  // -1: no frame
        size_t framedEntries;
    } cases[] = {
        {"plain", -1, blackList({3001, 3002}), false, 0, 2},
        {"muted", -1, blackList({}, 1), true, 0, 0},
        {"strangers refused", 1, blackList({3001}), false, 127, 0},
        {"failed", -1, blackList({3001}, 1, -3), false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().getConfig().__set_CurrentUpdatePackId(c.forbid);
        const size_t before = arrivals('1').size();
        MenuChat* screen = openChat(friendsOf(0), c.answer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getIsMuted(), c.muted);
        if (c.framedResult < 0) {
            EXPECT_NE(dialog(), nullptr) << "the failure shows";
            EXPECT_TRUE(screen->getBlackList().empty());
            frame();
            EXPECT_EQ(arrivals('1').size(), before);
            // The failure dialog lies above the chat on the scene stack, so this case needs one
            // more pop than the others.
            QuorvelLib::Director::popScene();
        } else {
            // The screen's own list is compared with the full answer, separately from the framed
            // entries, because the two differ when strangers are refused.
            EXPECT_EQ(screen->getBlackList().size(), c.answer.BlackList.size());
            ASSERT_TRUE(pumpUntil([&] { return arrivals('1').size() == before + 1; }));
            const auto framed = arrivals('1').back().blockList;
            EXPECT_EQ(framed.Result, c.framedResult);
            EXPECT_EQ(framed.Message, "1001");
            EXPECT_EQ(framed.BlackList.size(), c.framedEntries);
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

class ChatViews : public ChatScreenTest {};

// First checks the layout figures alone and then the rows they produce in the world view.
TEST_F(ChatViews, RowsStackFromTheTopAndTheViewGrowsWithTheNewestAtTheBottom) {
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    AMessage short20;
    short20.mesgheight = 20;
    AMessage tall40;
    tall40.mesgheight = 40;
    // A private key of its own, without a view: layout figures only.
    EXPECT_FLOAT_EQ(screen->realsetinfo(77, short20), 578.0f);
    // A text of 20 takes a row of 74. The first row is placed at 578, and what remains, 504, is
    // where the second one goes.
    EXPECT_FLOAT_EQ(screen->messageView(77)->freeSpace, 578.0f - 74.0f);
    EXPECT_FLOAT_EQ(screen->realsetinfo(77, tall40), 504.0f);
    // The total of 154 is 74 for the first row and 80 for the second, so a text 20 higher makes
    // its row just 6 higher.
    EXPECT_FLOAT_EQ(screen->messageView(77)->contentHeight, 154.0f);

    // The world view: seven rows of 74 fit (518), the eighth grows the view to 592.
    for (int i = 0; i < 8; ++i) deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "line " + std::to_string(i)));
    frame();
    auto* view = screen->messageView(0)->view;
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 592.0f);
    std::vector<float> tops;
    for (engine::Node* row : view->getInnerContainer()->getChildren()) tops.push_back(row->getPositionY());
    // The positions are the rows' top edges, which is why the oldest row stands at the full height
    // of 592 and the newest at 74 and not at 0.
    EXPECT_EQ(tops, (std::vector<float>{592, 518, 444, 370, 296, 222, 148, 74}));
    EXPECT_TRUE(seenText("line 7")) << "the view jumped to its newest row";
}

TEST_F(ChatViews, HeldWorldMessagesAreBuiltAsTheyScrollIntoView) {
    // Thirty messages are far more than the view can show, and they are delivered before the
    // opening so that they are laid out together.
    for (int i = 0; i < 30; ++i) deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "held " + std::to_string(i)));
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    MenuChat::MessageView* world = screen->messageView(0);
    ASSERT_NE(world, nullptr);
    auto* view = world->view;
    // The full height of 30 * 74 = 2220 is set at once, although many rows have not been built;
    // the scroll range must not change while they appear.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 30 * 74.0f);
    const size_t built = view->getInnerContainer()->getChildrenCount();
    EXPECT_GT(built, 0u);
    EXPECT_LT(built, 30u) << "rows far above the view wait";
    // Built and pending rows together make up the thirty, so no message is lost or kept in both
    // places.
    EXPECT_EQ(built + world->rows.pending().size(), 30u);
    EXPECT_TRUE(seenText("held 29"));
    // Scrolling to the oldest message brings waiting rows into view, and the frames that follow
    // give the screen the chance to build them.
    view->jumpToTop();
    frame();
    frame();
    EXPECT_TRUE(seenText("held 0"));
    // Each row built once, at its place: row i's top at 74 * (30 - i).
    std::map<std::string, float> tops;
    for (engine::Node* row : view->getInnerContainer()->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(row->getChildByName("text"));
        ASSERT_NE(text, nullptr);
        // The texts differ from row to row, so a text found a second time means that a row was
        // built twice.
        EXPECT_EQ(tops.count(text->getString()), 0u) << "built twice: " << text->getString();
        tops[text->getString()] = row->getPositionY();
    }
    // For i = 0 the place is 74 * 30 = 2220 and for i = 29 it is 74 * 1 = 74, the same places the
    // rows would have if they had been built together.
    EXPECT_FLOAT_EQ(tops.at("held 0"), 2220.0f);
    EXPECT_FLOAT_EQ(tops.at("held 29"), 74.0f);
}

TEST_F(ChatViews, EmoticonCodesBecomePicturesOnTheirOwnPlaceholders) {
    // A code from 1 to 30 between hash marks becomes five spaces. The first pair of hash marks
    // without such a code ends the replacing: in "#3##0##4#" the 3 is replaced, 0 is no code, and
    // #4# stays as typed after it.
    const struct {
        const char* typed;
        const char* shown;
        std::vector<int> codes;
    } cases[] = {
        {"#3#", "     ", {3}},
        {"a#3#b#30#", "a     b     ", {3, 30}},
        {"#0#x", "#0#x", {}},
        {"#31# #3#", "#31# #3#", {}},
        {"##3#", "##3#", {}},
        {"#a#", "#a#", {}},
        {"#3##0##4#", "     #0##4#", {3}},
        {"hi #2#", "hi      ", {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<MenuChat::Emoticon> emoticons;
        EXPECT_EQ(MenuChat::replacebiaoqing(c.typed, &emoticons), c.shown);
        std::vector<int> codes;
        for (const auto& e : emoticons) codes.push_back(e.code);
        EXPECT_EQ(codes, c.codes);
    }
    // On screen: the picture of "hi #2#" sits on its placeholder, not on the typed space.
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "hi #2#"));
    frame();
    // New rows are added at the end of the container, so the last child belongs to the message
    // just delivered.
    engine::Node* row = screen->messageView(0)->view->getInnerContainer()->getChildren().back();
    auto* text = dynamic_cast<engine::Label*>(row->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(text->getChildByName("emoticon"));
    ASSERT_NE(picture, nullptr);
    // Letters count from 0: h, i and the typed space are 0 to 2, so the five placeholder blanks
    // start at letter 3. Letter 2 is a blank as well, and a search for the first space would pick
    // the wrong one.
    const engine::Label::Letter* placeholder = text->getLetter(3);
    ASSERT_NE(placeholder, nullptr);
    // Half an advance back from the letter's x is its left edge, where the picture begins.
    EXPECT_FLOAT_EQ(picture->getPositionX(), placeholder->x - placeholder->advance / 2.0f);
    EXPECT_TRUE(seen(picture));
    // A text without letters has no width: its bubble is the bubble's margins alone.
    EXPECT_FLOAT_EQ(MenuChat::letterSpan(engine::Label::create()), 0.0f);
}

// Runs the same text as another user's message and as the player's own, since both kinds of row
// have to place their pictures.
TEST_F(ChatViews, EmoticonsOfAWrappedMessageSitOnTheirPlaceholdersOnEveryLine) {
    // Two lines with a code at the start, one in the middle (the end of the first line) and one
    // at the end; the words hold letters of two and of three bytes, so a placeholder's byte
    // offset in the text is not its letter's index.
    const std::string words = "Great match today \u00e9t\u00e9 \u597d\u7403 and what a goal in the last minute";
    const std::string typed = "#1#" + words + " #2# " + words + " again #3#";
    const struct {
        const char* what;
        int sender;
    } cases[] = {{"another's message", 3001}, {"the own message", kSelf}};
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    std::vector<MenuChat::Emoticon> placeholders;
    // The same replacement the screen applies is run here to get the expected text and the byte
    // offsets of the placeholders.
    const std::string shown = MenuChat::replacebiaoqing(typed, &placeholders);
    ASSERT_EQ(placeholders.size(), 3u);
    // The letter a byte offset of the shown text starts.
    const auto letterAt = [&shown](size_t byte) {
        size_t index = 0;
        // Counts the bytes that begin a letter. In UTF-8 a continuation byte has 10 as its top two
        // bits, so for the two bytes C3 A9 the first is counted and the second is not. The offset
        // passed in must be the start of a letter.
        for (size_t i = 0; i < byte; ++i) index += (static_cast<unsigned char>(shown[i]) & 0xC0) != 0x80;
        return index;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument gives the text height, 40 for two lines of 20.
        deliver(message(MSG_TYPE::MT_GLOBAL, c.sender, 0, typed, 40.0));
        frame();
        engine::Node* row = screen->messageView(0)->view->getInnerContainer()->getChildren().back();
        auto* text = dynamic_cast<engine::Label*>(row->getChildByName("text"));
        ASSERT_NE(text, nullptr);
        // The offsets were taken from the expected text, so they are valid for the label only if
        // its string is identical.
        ASSERT_EQ(text->getString(), shown);
        const auto& letters = text->getLetters();
        // Lines count from 0. If the text stopped wrapping into two lines, the expected lines
        // below would no longer fit.
        ASSERT_EQ(letters.back().line, 1) << "two lines";
        std::vector<engine::Sprite*> pictures;
        // The pictures are gathered in child order, which is expected to be the order of the
        // codes, so picture i can be compared with placeholder i.
        for (engine::Node* child : text->getChildren())
            if (child->getName() == "emoticon") pictures.push_back(dynamic_cast<engine::Sprite*>(child));
        ASSERT_EQ(pictures.size(), 3u);
        // The picture's drawn rectangle is compared with the text's box, so the text's corner is
        // converted to world coordinates first.
        const engine::Vec2 origin = text->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Rect box(origin.x, origin.y, text->getContentSize().width, text->getContentSize().height);
        const int lines[] = {0, 0, 1};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const engine::Label::Letter& first = letters.at(letterAt(placeholders[i].start));
            // Confirms that the conversion from byte to letter landed on a placeholder blank
            // before positions are taken from it.
            ASSERT_TRUE(first.isSpace);
            EXPECT_EQ(first.line, lines[i]);
            ASSERT_NE(pictures[i], nullptr);
            EXPECT_FLOAT_EQ(pictures[i]->getPositionX(), first.x - first.advance / 2.0f);
            // Vertically the picture is placed half a line above the y of its letter, on the line
            // that letter wrapped to.
            EXPECT_FLOAT_EQ(pictures[i]->getPositionY(), first.y + text->getLineHeight() / 2.0f);
            EXPECT_TRUE(seen(pictures[i]));
            // Drawn over its own blanks, inside the text's box.
            const engine::Rect drawn = drawnRect(pictures[i]);
            // Half a unit of tolerance on each side absorbs rounding, without hiding a picture
            // that sits on the wrong letter or line.
            EXPECT_GE(drawn.getMinX(), box.getMinX() - 0.5f);
            EXPECT_LE(drawn.getMaxX(), box.getMaxX() + 0.5f);
            EXPECT_GE(drawn.getMinY(), box.getMinY() - 0.5f);
            EXPECT_LE(drawn.getMaxY(), box.getMaxY() + 0.5f);
        }
        EXPECT_LT(pictures[0]->getPositionX(), 1.0f) << "the first one starts the text";
    }
}

}  // namespace

namespace {

class ChatPictures : public ChatScreenTest {};

// Walks through the chat's main views in one session and takes a picture of each. Before most of
// them it checks that the expected texts are visible and that no character lacks a glyph.
TEST_F(ChatPictures, TheChatItsConversationsAndItsPanelsAreReadable) {
    deliver(message(MSG_TYPE::MT_GLOBAL, 3001, 0, "Good match yesterday #3#"));
    deliver(message(MSG_TYPE::MT_GLOBAL, kSelf, 0, "Thanks, see you on the pitch"));
    deliver(message(MSG_TYPE::MT_FRIEND, 2001, kSelf, "Shall we play a friendly?"));
    deliver(message(MSG_TYPE::MT_FRIEND, 3004, kSelf, "Hello from a stranger"));
    MenuChat* screen = openChat(friendsOf(3));
    ASSERT_NE(screen, nullptr);
    frame();
    // On failure the message lists the texts concerned, as the count alone would not tell which
    // ones to look at.
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_TRUE(seenText("Thanks, see you on the pitch"));
    EXPECT_TRUE(seen(focusedNode()));
    picture("chat_world");

    server().answer(45, friendsAnswer(friendsOf(3)));
    tap("friendbtn");
    settle();
    // Down goes from the tab to the first friend, 2001, and Enter opens the conversation with the
    // message delivered before the opening.
    press(Key::Down);
    press(Key::Enter);
    frame();
    EXPECT_TRUE(seenText("Shall we play a friendly?"));
    EXPECT_TRUE(seenText("Friend 1"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("chat_friend");

    tap("biaoqingbtn");
    frame();
    EXPECT_TRUE(seen("biaoqingbg"));
    picture("chat_emoticons");
    // Closes the emoticon panel, so that the strangers' tab is tapped and pictured without it.
    press(Key::Back);

    tap("moshengfriendbtn");
    frame();
    EXPECT_TRUE(seenText("User 3004"));
    picture("chat_strangers");
    // The avatar button of the row, unlike its private-chat button, opens the panel with the
    // user's name and the option to block.
    tap(rowOf(screen->peopleList(3), 3004)->getChildByName("Button_TouXiang"));
    frame();
    EXPECT_TRUE(seenText("Block"));
    EXPECT_TRUE(seenText("User 3004"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("chat_avatar");
}

}  // namespace

namespace {

class ChatStrangers : public ChatScreenTest {};

// Covers the step from a full list to a growing one, which happens while the chat is open and with
// rows already placed.
TEST_F(ChatStrangers, TheStrangersListGrowsFromItsNinthRowAndANewStrangerComesAtTheBottom) {
    for (int i = 0; i < 8; ++i) deliver(message(MSG_TYPE::MT_FRIEND, 3001 + i, kSelf, "hello"));
    MenuChat* screen = openChat(friendsOf(0));
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* list = screen->peopleList(3);
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 8u);
    // Eight rows of 72 fill 576 exactly, with the first at 504 and the eighth at 0. This list has
    // no spare row at the bottom, unlike the friends' list, which already grows at eight.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 576.0f) << "eight rows fit";
    EXPECT_FLOAT_EQ(rowOf(list, 3001)->getPositionY(), 504.0f);
    EXPECT_FLOAT_EQ(rowOf(list, 3008)->getPositionY(), 0.0f);
    // A ninth stranger writes while the chat is open: the rows move up and the list grows.
    deliver(message(MSG_TYPE::MT_FRIEND, 3009, kSelf, "me too"));
    // The second message from 3009 must raise the number on the existing row and not add a tenth
    // row.
    deliver(message(MSG_TYPE::MT_FRIEND, 3009, kSelf, "and again"));
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 9u) << "one row per stranger";
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 648.0f);
    // The height goes from 576 to 9 * 72 = 648, so the first row moves up by 72, from 504 to 576,
    // and the new one takes the free place at 0.
    EXPECT_FLOAT_EQ(rowOf(list, 3001)->getPositionY(), 576.0f);
    EXPECT_FLOAT_EQ(rowOf(list, 3009)->getPositionY(), 0.0f);
    EXPECT_TRUE(logged("create mosheng id 3009"));
    tap("moshengfriendbtn");
    frame();
    // The newest row is at the bottom, so the list has to open scrolled down for its name to be
    // visible.
    EXPECT_TRUE(seen(rowOf(list, 3009)->getChildByName("name"))) << "the list shows its newest row";
    EXPECT_EQ(textOf("Num", rowOf(list, 3009)), "2");
}

}  // namespace
