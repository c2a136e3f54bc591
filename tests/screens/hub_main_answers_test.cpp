// The main menu's answers by call code: what each result does, which screens open from them,
// and the quest scan with its cap.
#include <gtest/gtest.h>

#include "getGradeLeagues_types.h"
#include "platform/engine/Director.h"
#include "refreshShop_types.h"
#include "screens/social/MenuChat.h"
#include "tests/screens/hub_test_support.h"
#include "userGradeLeague_types.h"
#include "userQuest_types.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

// Builders for the answers the hub waits for. Each test files them under a call code before the
// press or the opening that sends the call, as the answer has to be there when the request
// arrives.
class HubAnswersTest : public HubTest {
protected:
    // The same id may stand in both lists, but its name then differs, "friend 2" against "guild
    // 2". The tests compare ids only, so they do not say which of the two records is kept.
    clubsim::transport::getFriends::Response friendsAnswer(int result, std::vector<int> friendIds,
                                                           std::vector<int> guildIds) {
        clubsim::transport::getFriends::Response answer;
        answer.__set_Result(static_cast<int8_t>(result));
        std::vector<clubsim::structs::structUserBriefBase> friends, guild;
        for (int id : friendIds) friends.push_back(brief(id, "friend " + std::to_string(id)));
        for (int id : guildIds) guild.push_back(brief(id, "guild " + std::to_string(id)));
        answer.__set_Friends(friends);
        answer.__set_GuildFriends(guild);
        return answer;
    }
    // Keeps the order of the list, so comparing the ids checks the order as well as the members.
    static std::vector<int> ids(const std::vector<clubsim::structs::structUserBriefBase>& users) {
        std::vector<int> out;
        for (const auto& u : users) out.push_back(u.Id);
        return out;
    }
    // In the tests below a quest of status 1 is due; quests of status 0 or 2 are passed over by
    // the scan.
    clubsim::transport::userQuest::structQuest quest(int id, int type, int status) {
        clubsim::transport::userQuest::structQuest q;
        q.__set_QuestId(id);
        q.__set_Type(static_cast<int8_t>(type));
        q.__set_Status(static_cast<int8_t>(status));
        return q;
    }
    clubsim::transport::userQuest::Response quests(
        std::vector<clubsim::transport::userQuest::structQuest> list) {
        clubsim::transport::userQuest::Response answer;
        answer.__set_Quests(list);
        return answer;
    }
};

TEST_F(HubAnswersTest, BigMonthCardStatusSetsItsDotOnlyOnSuccess) {
    struct Case {
        int result;
        int enabled;
        bool dot;
        bool achievementCheck;
    };
    // IsEnable is 1 in every row, so only the result makes the difference. Both 0 and 64 light the
    // dot, and 64 also sends call 84. A result of 1 or -3 does neither.
    const Case cases[] = {
        {0, 1, true, false}, {64, 1, true, true}, {1, 1, false, false}, {-3, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        clubsim::transport::queryBigMonthStatus::Response status;
        status.__set_Result(static_cast<int8_t>(c.result));
        status.__set_IsEnable(c.enabled);
        server().answer(12, status);
        // Clears the calls of the previous row, so that the count of call 84 below belongs to this
        // opening alone.
        server().forgetSent();
        open<tq::MenuMain>();
        settle();
        EXPECT_EQ(shown("bigyuekacount"), c.dot);
        EXPECT_EQ(dialog(), nullptr) << "never a failure dialog";
        EXPECT_EQ(server().count(84), c.achievementCheck ? 1u : 0u);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(HubAnswersTest, TheRefreshingShopOpensFromItsAnswerWithEverythingItNeeds) {
    // The shop as a stand-in, which records what the hub hands it.
    tq::ScreenCreators::shared().remove(ScreenType::MenuShopRefresh);
    tq::MenuMain* hub = openHub();
    clubsim::transport::refreshShop::Response shop;
    shop.__set_ShopType(clubsim::transport::refreshShop::RefreshShopType::RefreshShopNormal);
    std::map<int32_t, clubsim::structs::structRefreshShopItem> items;
    items[5].__set_Price(30);
    items[6].__set_Price(60);
    shop.__set_Items(items);
    shop.__set_Currency(clubsim::structs::CurrencyType::Diamond);
    shop.__set_RefreshPrice(20);
    shop.__set_RefreshTime(3600);
    server().answer(32, shop);
    pressHubButton(hub, "xinhuoshangdian");
    settle();
    frame();
    ASSERT_TRUE(topIs(ScreenType::MenuShopRefresh));
    // The whole list is compared, so the order of the setter calls counts too: moving one of them
    // in the hub fails this check even when the values stay right.
    EXPECT_EQ(standIn()->calls(),
              (std::vector<std::string>{"setShopType 1", "setItemMap 2", "setRefreshCurrencyType 1",
                                        "setRefreshPrice 20", "setAutoRefreshTime 3600"}));
    clubsim::transport::refreshShop::Request sent;
    ASSERT_TRUE(server().sent(32).front().decode(sent));
    EXPECT_EQ(sent.UserId, kUserId);
    EXPECT_EQ(static_cast<int>(sent.ShopType), 1);
    EXPECT_EQ(static_cast<int>(sent.RefreshType), 1);
    press(Key::Back);

    // The same filled record is sent again with a negative result. The items are still in it, so
    // the dialog shows that the result is looked at before the content.
    shop.__set_Result(-2);
    shop.__set_Message("The market is closed");
    server().answer(32, shop);
    pressHubButton(hub, "xinhuoshangdian");
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "The market is closed");
}

TEST_F(HubAnswersTest, FriendListAnswersStoreTheMergedListOrOpenTheChat) {
    // The list of the menu's build: stored only on 0, friends first and guild friends after,
    // each once.
    struct Case {
        int result;
        std::vector<int> stored;
        bool failure;
    };
    // Friends 1, 2, 3 and guild friends 2, 4, 1 merge to 1, 2, 3, 4, because only 4 is new in the
    // second list. A result of 64 stores the list just as 0 does. With 1 the old list stays and
    // nothing is said; with -4 it stays and a dialog opens.
    const Case cases[] = {
        {0, {1, 2, 3, 4}, false}, {64, {1, 2, 3, 4}, false}, {1, {99}, false}, {-4, {99}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Friend 99 is in no answer, so finding it afterwards proves that the store was left
        // alone.
        store().setFriends({brief(99, "old friend")});
        server().answer(45, friendsAnswer(c.result, {1, 2, 3}, {2, 4, 1}));
        open<tq::MenuMain>();
        settle();
        frame();
        EXPECT_EQ(ids(store().getFriends()), c.stored);
        EXPECT_EQ(dialog() != nullptr, c.failure);
        // The failure dialog lies over the menu, so it has to go before the pop that removes the
        // menu for the next row.
        if (c.failure) QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(HubAnswersTest, TheChatButtonsFriendListOpensTheChatWhateverItsPositiveResult) {
    tq::MenuMain* hub = openHub();
    find("chatbtn")->setVisible(true);
    for (int result : {0, 1, 64}) {
        SCOPED_TRACE(result);
        store().setFriends({brief(99, "old friend")});
        // The chat button uses the same call 45 as the menu's own build, but its answer is handled
        // differently: here a result of 1 opens the chat, while in the build it is ignored.
        server().answer(45, friendsAnswer(result, {5, 6}, {7}));
        pressHubButton(hub, "chatbtn");
        settle();
        frame();
        ASSERT_TRUE(topIs(ScreenType::MenuChat));
        auto* chat = dynamic_cast<tq::MenuChat*>(top());
        ASSERT_NE(chat, nullptr);
        // Guild friend 7 is missing from the chat's friends, so the two lists are not merged on
        // this path as they are for the store.
        EXPECT_EQ(ids(chat->getFriends()), (std::vector<int>{5, 6}));
        EXPECT_EQ(ids(store().getFriends()), std::vector<int>{99}) << "the chat's answer stores nothing";
        press(Key::Back);
    }
    // Only a negative result keeps the chat closed and shows the dialog.
    server().answer(45, friendsAnswer(-6, {}, {}));
    pressHubButton(hub, "chatbtn");
    settle();
    frame();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_FALSE(topIs(ScreenType::MenuChat));
}

TEST_F(HubAnswersTest, TheGiftListOpensTheRewardsHubAndAFailedOneKeepsTheStoredGifts) {
    struct Case {
        const char* name;
        std::string body;  // empty: the record below
        int result;
        bool replaced;
    };
    clubsim::transport::getTasks::Response fresh;
    fresh.__set_Tasks({{2, gift(true)}, {7, gift(true)}});
    // The last body is given with its length of 5 because it contains a zero byte; without the
    // length the string would end there. That row sends the raw body, so its result of 0 never
    // reaches the hub.
    const Case cases[] = {{"success", "", 0, true},
                          {"positive", "", 1, true},
                          {"refused", "", -3, false},
                          {"undecodable", std::string("\x0b\x00\x02\xff\xff", 5), 0, false}};
    tq::MenuMain* hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gift 3 is in no answer. One gift with id 3 therefore means the stored list was kept, and
        // two gifts including id 7 mean it was replaced.
        store().setGifts({{3, gift(false)}});
        fresh.__set_Result(static_cast<int8_t>(c.result));
        // The gift list shares its call path with code 14, under which the harness files it.
        if (c.body.empty()) {
            server().answer(14, fresh);
        } else {
            server().answerBody(14, c.body);
        }
        pressHubButton(hub, "btnjiangli");
        settle();
        frame();
        // The rewards screen opens in every row, even after a refused or undecodable answer; only
        // the stored gifts differ.
        EXPECT_TRUE(topIs(ScreenType::MenuRewards));
        EXPECT_EQ(store().getGifts().size(), c.replaced ? 2u : 1u);
        EXPECT_EQ(store().getGifts().count(c.replaced ? 7 : 3), 1u);
        press(Key::Back);
        EXPECT_EQ(top(), hub) << "no failure dialog";
    }
}

TEST_F(HubAnswersTest, TheQuestScanFollowsTheFirstDueQuestTypeOnceAPress) {
    tq::MenuMain* hub = openHub();
    // Type 2 due, then type 3 due, then nothing due: two follow-ups, then the list.
    server().answer(173, quests({quest(1, 1, 0), quest(2, 2, 1), quest(3, 3, 1)}));
    // Answers under one code are used up in the order they are filed, one for each request. Here
    // quest 2 has moved on to status 2, so quest 3 becomes the first due one and its type 3 is
    // asked for next.
    server().answer(173, quests({quest(2, 2, 2), quest(3, 3, 1)}));
    server().answer(173, quests({quest(2, 2, 2), quest(3, 3, 2)}));
    pressHubButton(hub, "btnTask");
    settle();
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuTasks));
    const auto sent = server().sent(173);
    ASSERT_EQ(sent.size(), 3u);
    // Each pair holds whether a type was asked for and which. The press itself asks for none,
    // giving {false, 0}, and the follow-ups ask for types 2 and 3.
    std::vector<std::pair<bool, int>> views;
    for (const auto& request : sent) {
        clubsim::transport::userQuest::Request decoded;
        ASSERT_TRUE(request.decode(decoded));
        EXPECT_FALSE(decoded.ClaimQuestReward.IsDefined);
        views.emplace_back(decoded.ViewQuestsOfType.IsDefined, decoded.ViewQuestsOfType.Value);
    }
    EXPECT_EQ(views, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 2}, {true, 3}}));
    // The first answer had three quests and the last one two, so the store holds the last answer
    // and not a sum of them.
    EXPECT_EQ(store().getTasks().size(), 2u);
    press(Key::Back);

    // A server that keeps the same quest due: one follow-up, then the list opens all the same.
    server().forgetSent();
    // The first answer makes the scan ask for type 5, and the second still has that quest due.
    // Asking again would loop for as long as the server repeats itself, so a type is followed once
    // and the count stops at 2.
    for (int i = 0; i < 2; ++i) server().answer(173, quests({quest(4, 5, 1)}));
    pressHubButton(hub, "btnTask");
    settle();
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuTasks));
    EXPECT_EQ(server().count(173), 2u);
    press(Key::Back);

    // A quest of type 0 due opens the list at once.
    server().forgetSent();
    // The quest has status 1 like the others, but type 0 leads to no follow-up, so the press sends
    // one request only.
    server().answer(173, quests({quest(5, 0, 1)}));
    pressHubButton(hub, "btnTask");
    settle();
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuTasks));
    EXPECT_EQ(server().count(173), 1u);
}

TEST_F(HubAnswersTest, TheGradeLeagueOpensThroughItsTwoAnswers) {
    clubsim::transport::getGradeLeagues::Response leagues;
    leagues.GradeLeagues[3].__set_GradeId(3);
    leagues.GradeLeagues[4].__set_GradeId(4);
    clubsim::transport::userGradeLeague::Response mine;

    struct Case {
        bool leaguesEmpty;
        int gradeId;
        int result;
        std::string title;    // of the OK box; "" with the message below
        std::string message;  // "" when the league screen opens
    };
    // The rows follow the order of the checks. With no leagues, call 175 is not sent. Grade 9 is
    // not among leagues 3 and 4, so text 1710 is shown. Grade 3 is known, but the result of 50
    // brings up the server's own message without a title. Grade 4 with result 0 opens the screen.
    const Case cases[] = {
        {true, 0, 0, text(1708), text(1709)},
        {false, 9, 0, text(1708), text(1710)},
        {false, 3, 50, "", "Come back on Monday"},
        {false, 4, 0, "", ""},
    };
    tq::MenuMain* hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gradeId);
        // The same hub serves every row, so the sent calls are cleared here; otherwise the count
        // and front() below would still see the earlier rows.
        server().forgetSent();
        // A copy is changed, so emptying it for the first row leaves both leagues in place for the
        // later ones.
        clubsim::transport::getGradeLeagues::Response first = leagues;
        if (c.leaguesEmpty) first.GradeLeagues.clear();
        server().answer(174, first);
        mine.__set_GradeId(c.gradeId);
        mine.__set_Result(static_cast<int8_t>(c.result));
        mine.__set_Message("Come back on Monday");
        // When the leagues are empty the second call is not made, and an answer filed for it would
        // stay waiting and be served to the next row.
        if (!c.leaguesEmpty) server().answer(175, mine);
        pressHubButton(hub, "btnGradeLeague");
        settle();
        frame();
        EXPECT_EQ(server().count(175), c.leaguesEmpty ? 0u : 1u);
        if (!c.leaguesEmpty) {
            clubsim::transport::userGradeLeague::Request request;
            ASSERT_TRUE(server().sent(175).front().decode(request));
            // A single request clears the grade change flag and fetches the leaderboard and both
            // logs, so all four must be set together.
            EXPECT_TRUE(request.ClearGradeChangeFlag && request.FetchLeaderboard && request.FetchMatchLog &&
                        request.FetchGradeChangeLog);
            // The leagues are stored from the first answer already, so they are there even in the
            // rows where a message box appears instead of the league screen.
            EXPECT_EQ(store().getGradLeagues().GradeLeagues.size(), 2u);
        }
        if (c.message.empty()) {
            EXPECT_TRUE(topIs(ScreenType::MenuGradeLeague));
            EXPECT_EQ(store().getMyGradLeague().GradeId, c.gradeId);
        } else {
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_EQ(textOf("title", top()), c.title);
            EXPECT_EQ(textOf("msg", top()), c.message);
        }
        // Back closes the message box as well as the league screen, so one key returns to the hub
        // in every row.
        press(Key::Back);
        EXPECT_EQ(top(), hub);
    }
}

}  // namespace
