// The chat's privacy panel, its blacklist screen and its avatar popup, opened from the chat the
// way the player opens them.
#include "addBlack_types.h"
#include "delBlack_types.h"
#include "framework/Director.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "requestFriend_types.h"
#include "screens/social/MenuChatPingBi.h"
#include "screens/social/MenuChatTouXiang.h"
#include "screens/social/MenuHeiMingDan.h"
#include "tests/screens/SocialChatFixture.h"

namespace {

using namespace chatscreen;
using tq::MenuChat;
using tq::MenuChatTouXiang;
using tq::MenuHeiMingDan;

// Builds an answer for any response type that has a Result and a Message. The tests use 0 for
// success and a negative number for a refusal, and the value is narrowed to the one-byte field, so
// it must fit in a signed byte.
template <class R>
R verdict(int result, const std::string& text) {
    R answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message(text);
    return answer;
}

// The helpers walk the player's own route from the chat through the privacy panel to the
// blacklist, and read back where the built rows ended up.
class ChatPrivacy : public ChatScreenTest {
protected:
    // Both the chat and the privacy panel have a button of this name, so the same tap is made
    // twice: first it opens the panel, then the blacklist. A wrong screen records a failure and
    // returns null, which callers must check before going on.
    MenuHeiMingDan* openBlacklist(const clubsim::transport::getBlackList::Response& answer) {
        MenuChat* chat = openChat(friendsOf(0));
        if (!chat) return nullptr;
        tap("Button_PingBi");
        frame();
        if (!dynamic_cast<tq::MenuChatPingBi*>(top())) {
            ADD_FAILURE() << "no privacy panel";
            return nullptr;
        }
        // The answer is prepared only now, just before the tap that opens the blacklist, so it
        // meets that screen's request and not one made while the chat was opening.
        server().answer(179, answer);
        tap("Button_PingBi");
        auto* screen = dynamic_cast<MenuHeiMingDan*>(top());
        if (!screen) {
            ADD_FAILURE() << "no blacklist screen";
            return nullptr;
        }
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }
    // The built rows' tops by name, read from the grid.
    std::map<std::string, float> rowTops(MenuHeiMingDan* screen) {
        // Only built rows have nodes, so a row still waiting below the view is absent from the
        // map. Rows are keyed by the name they show, and two rows with the same name would share
        // one entry.
        std::map<std::string, float> tops;
        for (engine::Node* row : screen->getGrid()->getInnerContainer()->getChildren())
            tops[textOf("name", row)] = row->getPositionY();
        return tops;
    }
};

TEST_F(ChatPrivacy, TheSwitchSavesTheSettingAndShowsItsMark) {
    openChat(friendsOf(0));
    tap("Button_PingBi");
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuChatPingBi*>(top()), nullptr);
    EXPECT_FALSE(shown("JinZhi"));
    EXPECT_EQ(focusName(), "Button_SiLiao");
    press(Key::Enter);
    EXPECT_EQ(store().getConfig().CurrentUpdatePackId, 1);
    EXPECT_TRUE(seen("JinZhi"));
    // The first saved file is kept for comparison. After the second press the file must differ
    // from it, which proves that switching the setting off is saved as well and not only held in
    // memory.
    const std::string refusing = savedFile("config");
    EXPECT_FALSE(refusing.empty()) << "saved at once";
    press(Key::Enter);
    EXPECT_EQ(store().getConfig().CurrentUpdatePackId, 0);
    EXPECT_FALSE(shown("JinZhi"));
    EXPECT_NE(savedFile("config"), refusing);
    press(Key::Back);
    EXPECT_NE(dynamic_cast<MenuChat*>(top()), nullptr) << "back to the chat";
}

TEST_F(ChatPrivacy, BlacklistRowsHangFromTheTopUpToThreeAndTheListGrowsFromFour) {
    const struct {
        // Rows are 150 high. Three of them fit the view of 537, so they hang from its top at 537 -
        // 150 = 387, then 237 and 87. Four rows make the inner height (4 + 1) * 150 = 750, with
        // the first at 600 and the last at 150.
        std::vector<int> ids;
        float inner;
        std::vector<float> tops;
    } cases[] = {
        {{3001, 3002, 3003}, 537, {387, 237, 87}},
        {{3001, 3002, 3003, 3004}, 750, {600, 450, 300, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.size());
        MenuHeiMingDan* screen = openBlacklist(blackList(c.ids));
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->getGrid()->getInnerContainerSize().height, c.inner);
        const auto tops = rowTops(screen);
        // Fatal, because at() throws for a name that is not in the map. The equal count also shows
        // that no two rows were merged under one name.
        ASSERT_EQ(tops.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_FLOAT_EQ(tops.at("Blocked " + std::to_string(c.ids[i])), c.tops[i]) << i;
        EXPECT_TRUE(seenText("Blocked 3001"));
        EXPECT_EQ(focusName(), "3001");
        // Back to the chat, which reads its blacklist again as it comes back, then out.
        for (int pops = 0; pops < 3; ++pops) {
            // The three pops take away the blacklist, the privacy panel and the chat in turn, so
            // the next case opens its own chat from the same starting point.
            QuorvelLib::Director::popScene();
            frame();
            settle();
        }
    }
}

TEST_F(ChatPrivacy, ARemovalClosesTheRowsUpAndPendingRowsKeepTheirUser) {
    MenuHeiMingDan* screen = openBlacklist(blackList({3001, 3002, 3003, 3004, 3005, 3006}));
    ASSERT_NE(screen, nullptr);
    // The test needs rows that are listed but not yet built, since it checks that they keep their
    // user when an earlier row goes. Without any, the later checks would prove nothing about them.
    ASSERT_FALSE(screen->getRows().pending().empty()) << "the last rows wait below the view";
    const size_t builtBefore = screen->getGrid()->getInnerContainer()->getChildrenCount();
    press(Key::Down);
    ASSERT_EQ(focusName(), "3002");
    // The server's wording differs from the text expected in the message box, so the check below
    // can tell which of the two is shown.
    server().answer(121, verdict<clubsim::transport::delBlack::Response>(0, "已移除黑名单!"));
    press(Key::Enter);
    settle();
    frame();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "Removed from your blacklist!") << "in the game's language";
    const auto request = server().sent(121).back();
    clubsim::transport::delBlack::Request asked;
    ASSERT_TRUE(request.decode(asked));
    EXPECT_EQ(asked.BlackId, 3002);
    press(Key::Enter);
    wait(0.5);
    // Built and waiting rows together must make five, wherever the line between them falls after
    // the removal.
    EXPECT_EQ(screen->getGrid()->getInnerContainer()->getChildrenCount() + screen->getRows().pending().size(),
              5u);
    EXPECT_LE(screen->getGrid()->getInnerContainer()->getChildrenCount(), builtBefore);
    // Five rows give (5 + 1) * 150 = 900, down from 1050 for six, and the first row moves to 900 -
    // 150 = 750.
    EXPECT_FLOAT_EQ(screen->getGrid()->getInnerContainerSize().height, 900.0f);
    std::map<int, float> pendingTops;
    for (const auto& row : screen->getRows().pending()) pendingTops[row.index] = row.y;
    // Five rows left: places 750, 600, 450, 300, 150; the built ones first.
    auto tops = rowTops(screen);
    ASSERT_TRUE(tops.count("Blocked 3001") && tops.count("Blocked 3003")) << testing::PrintToString(tops);
    EXPECT_FLOAT_EQ(tops.at("Blocked 3001"), 750.0f);
    EXPECT_FLOAT_EQ(tops.at("Blocked 3003"), 600.0f);
    EXPECT_EQ(tops.count("Blocked 3002"), 0u);
    EXPECT_EQ(focusName(), "3003") << "the focus moved to the next row";
    // Down the list with the remote: the rows below come into view and are built.
    press({Key::Down, Key::Down, Key::Down});
    // Three steps down from 3003 pass 3004 and 3005 and end on 3006, the last row.
    EXPECT_EQ(focusName(), "3006");
    frame();
    // The map is a snapshot, so it is read again now that the lower rows have been built.
    tops = rowTops(screen);
    ASSERT_TRUE(tops.count("Blocked 3005") && tops.count("Blocked 3006")) << testing::PrintToString(tops);
    EXPECT_FLOAT_EQ(tops.at("Blocked 3006"), 150.0f) << "a pending row keeps its user and takes its place";
    EXPECT_FLOAT_EQ(tops.at("Blocked 3005"), 300.0f);
    EXPECT_TRUE(seenText("Blocked 3006"));
}

TEST_F(ChatPrivacy, RemovingTheOnlyRowEmptiesTheListAndAFailedRemovalKeepsIt) {
    MenuHeiMingDan* screen = openBlacklist(blackList({3001}));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shown("emptyNote"));
    // The refusal comes first, while the row is still there. The same press is then repeated with
    // a success, which shows that a failed removal leaves the row and its focus usable.
    server().answer(121, verdict<clubsim::transport::delBlack::Response>(-4, "Not now"));
    press(Key::Enter);
    settle();
    frame();
    EXPECT_EQ(dialogMessage(), "Not now");
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_EQ(screen->getGrid()->getInnerContainer()->getChildrenCount(), 1u) << "a refusal keeps the row";
    server().answer(121, verdict<clubsim::transport::delBlack::Response>(0, "gone"));
    press(Key::Enter);
    settle();
    frame();
    press(Key::Enter);  // the message box
    frame();
    EXPECT_EQ(screen->getGrid()->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(screen->getFocus().getButtons().empty());
    // An empty list falls back to the view's own height of 537 and does not shrink to nothing.
    EXPECT_FLOAT_EQ(screen->getGrid()->getInnerContainerSize().height, 537.0f);
    EXPECT_TRUE(seen("emptyNote")) << "the emptied list says so";
    // No row button is left to hold the focus, yet Back must still lead to the privacy panel.
    press(Key::Back);
    EXPECT_NE(dynamic_cast<tq::MenuChatPingBi*>(top()), nullptr);
}

// Here the list is empty from the start, while the removal test reaches the same note by taking
// away the last row.
TEST_F(ChatPrivacy, AnEmptyBlacklistSaysSo) {
    ASSERT_NE(openBlacklist(blackList({})), nullptr);
    EXPECT_TRUE(seen("emptyNote"));
    EXPECT_TRUE(seenText("No blocked players."));
}

class ChatAvatar : public ChatScreenTest {
protected:
    // A stranger's row on the strangers tab; its avatar opens the popup.
    MenuChat* chatWithStranger(const clubsim::transport::getBlackList::Response& blocked = blackList({})) {
        // The message is delivered before the chat opens, so user 3001 already has a row when the
        // strangers tab is tapped. The single friend is user 2001, which keeps 3001 a stranger.
        deliver(message(MSG_TYPE::MT_FRIEND, 3001, kSelf, "hi"));
        MenuChat* chat = openChat(friendsOf(1), blocked);
        if (chat) tap("moshengfriendbtn");
        return chat;
    }
    // Avatars share one name in every row, so the right one is found by its tag, which holds the
    // user id. The result is null when the popup is not on top after the tap, and the friend case
    // expects exactly that.
    MenuChatTouXiang* tapAvatar(MenuChat* chat, int tab, int userId) {
        engine::ui::ScrollView* list = chat->peopleList(tab);
        for (engine::Node* row : list->getInnerContainer()->getChildren()) {
            auto* avatar = dynamic_cast<engine::ui::Button*>(row->getChildByName("Button_TouXiang"));
            if (avatar && avatar->getTag() == userId) tap(avatar);
        }
        frame();
        return dynamic_cast<MenuChatTouXiang*>(top());
    }
};

TEST_F(ChatAvatar, OnlyAStrangersAvatarOpensThePopupWithTheirNameAndBlacklistTitle) {
    MenuChat* chat = chatWithStranger(blackList({}));
    ASSERT_NE(chat, nullptr);
    tap("friendbtn");
    settle();
    EXPECT_EQ(tapAvatar(chat, 1, 2001), nullptr) << "a friend's avatar opens nothing";
    tap("moshengfriendbtn");
    MenuChatTouXiang* popup = tapAvatar(chat, 3, 3001);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(seenText("User 3001"));
    EXPECT_TRUE(seenText(MenuChatTouXiang::kAddTitle.text()));
    EXPECT_FALSE(shown("Node_friend"));
    EXPECT_EQ(focusName(), "Button_SiLiao");

    // The replies: a request sent; blacklisted, then off the list again.
    const struct {
        // The steps depend on their order. The blacklist button is pressed twice, and the second
        // press sends the removal only because the first one changed the button's state and title.
        const char* button;
        int code;
        std::string box;
        std::string title;
    } steps[] = {
        {"Button_QingQiu", 42, MenuChatTouXiang::kRequestSentText.text(), MenuChatTouXiang::kAddTitle.text()},
        // The server's own wording ("on the list") is not the game's language: the game's text shows.
        {"Button_HeiMingDan", 120, MenuChatTouXiang::kBlacklistedText.text(),
         MenuChatTouXiang::kRemoveTitle.text()},
        {"Button_HeiMingDan", 121, MenuChatTouXiang::kUnblacklistedText.text(),
         MenuChatTouXiang::kAddTitle.text()},
    };
    // All three answers are prepared in advance. Each belongs to a different call number, so they
    // can't be mixed up whatever the order of the taps.
    server().answer(42, verdict<clubsim::transport::requestFriend::Response>(0, ""));
    server().answer(120, verdict<clubsim::transport::addBlack::Response>(0, "on the list"));
    server().answer(121, verdict<clubsim::transport::delBlack::Response>(0, "off the list"));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        tap(step.button);
        settle();
        frame();
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(textOf("msg", messageBox()), step.box);
        EXPECT_TRUE(seenText(step.box));
        press(Key::Enter);
        frame();
        // The friend request must leave the blacklist title alone, so that step looks at the other
        // button. The two blacklist steps look at the button they pressed.
        EXPECT_EQ(textOf(step.button == std::string("Button_QingQiu") ? "Button_HeiMingDan" : step.button),
                  step.title);
        // A count of one per call also shows that the second press of the blacklist button did not
        // send the add request again.
        EXPECT_EQ(server().count(step.code), 1u);
    }
    clubsim::transport::addBlack::Request added;
    ASSERT_TRUE(server().sent(120).back().decode(added));
    EXPECT_EQ(added.BlackId, 3001);
}

TEST_F(ChatAvatar, ABlacklistedOrRefusedStrangerIsRefusedAndAnAllowedOneGetsAConversation) {
    MenuChat* chat = chatWithStranger(blackList({3001}));
    ASSERT_NE(chat, nullptr);
    MenuChatTouXiang* popup = tapAvatar(chat, 3, 3001);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf("Button_HeiMingDan"), MenuChatTouXiang::kRemoveTitle.text());
    // With the user blacklisted, both the friend request and the private chat are turned down by a
    // message box. The count below confirms that no friend request went to the server.
    for (const auto& refused :
         {std::make_pair("Button_QingQiu", MenuChatTouXiang::kBlockedRequestText.text()),
          std::make_pair("Button_SiLiao", MenuChatTouXiang::kBlockedChatText.text())}) {
        tap(refused.first);
        frame();
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(textOf("msg", messageBox()), refused.second);
        press(Key::Enter);
        frame();
    }
    EXPECT_EQ(server().count(42), 0u);
    // The block is lifted in the popup alone, without a server call. The next refusal can then
    // come only from the setting against strangers, which is switched on in the store.
    popup->setHeiMingDan(0);
    store().getConfig().__set_CurrentUpdatePackId(1);
    tap("Button_SiLiao");
    frame();
    EXPECT_EQ(textOf("msg", messageBox()), MenuChat::kStrangersForbiddenText.text());
    press(Key::Enter);
    frame();
    // The popup reads the saved setting: switched off, the private chat opens at once.
    store().getConfig().__set_CurrentUpdatePackId(0);
    tap("Button_SiLiao");
    frame();
    frame();
    EXPECT_EQ(top(), chat);
    EXPECT_EQ(chat->getCurrentTab(), 3);
    // The private target and the list key both have to be the stranger's id, so that the next
    // message goes to the conversation on view. The greeting delivered at the start must be in it.
    EXPECT_EQ(chat->getPrivateTargetId(), 3001);
    EXPECT_EQ(chat->getCurrentListKey(), 3001);
    EXPECT_EQ(focusName(), "inputtext");
    EXPECT_TRUE(seenText("hi"));
}

}  // namespace

namespace {

// Adds nothing to the fixture. It gives the picture test a suite name of its own while keeping the
// helpers of ChatPrivacy.
class ChatPrivacyPictures : public ChatPrivacy {};

TEST_F(ChatPrivacyPictures, ThePanelAndTheBlacklistAreReadable) {
    MenuHeiMingDan* screen = openBlacklist(blackList({3001, 3002, 3003, 3004}));
    ASSERT_NE(screen, nullptr);
    frame();
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    EXPECT_TRUE(seenText("Blocked 3003"));
    EXPECT_TRUE(seen(focusedNode()));
    picture("chat_blacklist");
    // Back leads from the blacklist to the privacy panel, where the tap switches the setting on
    // and brings up its mark for the second picture.
    press(Key::Back);
    frame();
    tap("Button_SiLiao");
    frame();
    EXPECT_TRUE(seen("JinZhi"));
    EXPECT_TRUE(seenText("No chat with strangers"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("chat_privacy");
}

}  // namespace
