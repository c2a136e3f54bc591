// The leaderboards as the main menu's rank button opens them: the first board asked, each tab's
// board asked once while its rows stay, the rows' places and the own row, a board asked again
// keeping one own row, the guild board's second call, the credit claim, the detail buttons and
// the remote between the tabs and a page's rows.
#include <gtest/gtest.h>

#include <climits>

#include "framework/TimeUtils.h"
#include "getGuildDetail_types.h"
#include "getLeaderBoard_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveCreditRewards_types.h"
#include "screens/leagues/MenuLeaderboard.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace lb = clubsim::transport::getLeaderBoard;

// Each number follows from the rank: rank 1 is user 2001, "Club 1", level 29, with 1000 fans and
// credit 499. Fans rise while credit falls, so a row that shows the wrong field can't match by
// chance. The ranks are int8_t keys, so n has to stay at 127 or less. With n at 0 the list is
// empty but MyPos is still set.
lb::Response board(int n, int myPos = -1) {
    lb::Response answer;
    for (int rank = 1; rank <= n; ++rank) {
        clubsim::structs::structUserBriefBase user = brief(2000 + rank, "Club " + std::to_string(rank));
        user.__set_Level(int16_t(30 - rank));
        user.__set_Fans(1000 * rank);
        user.__set_Credit(500 - rank);
        answer.userLeadBoardList[int8_t(rank)] = user;
    }
    answer.__set_MyPos(myPos);
    return answer;
}

// gtest builds a new fixture for each test, so hub_ starts null. The player's credit 77 and fans
// 4321 are values board() doesn't give to the rows of these tests, which tells the own row from a
// copied board row.
class LeaderboardTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Name("My Club");
        user().__set_Credit(77);
        user().__set_Fans(4321);
    }

    // The hub's rank button, with the PvP board's answer queued (none: a failed transport).
    tq::MenuLeaderboard* openBoards(const lb::Response* pvp = nullptr) {
        // The answer is queued before the button is pressed, since the call goes out and ends
        // within the press and settle() below. The result is null when another screen is on top,
        // so callers assert on it first.
        hub_ = openHub();
        if (pvp) server().answer(55, *pvp);
        pressHubButton(hub_, "paihangbang");
        settle();
        frame();
        return dynamic_cast<tq::MenuLeaderboard*>(top());
    }

    engine::ui::ScrollView* list(const char* name) {
        return dynamic_cast<engine::ui::ScrollView*>(find(name));
    }

    void tab(tq::MenuLeaderboard* boards, const std::string& name) {
        // The press and the settle are both in here, so the answer for a tab that will ask has to
        // be queued before this is called.
        boards->setkeybyname(name);
        press(Key::Enter);
        settle();
        frame();
    }

    lb::Request sentBoard(size_t i) {
        // at(i) throws for a call that was never sent, so the tests assert the count first. A
        // request that can't be decoded fails the test but is still returned.
        lb::Request request;
        EXPECT_TRUE(server().sent(55).at(i).decode(request));
        return request;
    }

    tq::MenuMain* hub_ = nullptr;
};

TEST_F(LeaderboardTest, OpeningAsksForTheCreditBoardAndATabWithRowsAsksNothing) {
    const lb::Response pvp = board(2, 1);
    tq::MenuLeaderboard* boards = openBoards(&pvp);
    ASSERT_NE(boards, nullptr);
    // Board requests are counted under id 55. A count of one means that opening asks for the first
    // page and leaves the other tabs' boards alone.
    ASSERT_EQ(server().count(55), 1u);
    EXPECT_EQ(static_cast<int>(sentBoard(0).LeadBoardType), static_cast<int>(lb::LeadBoardDef::CREDIT));
    EXPECT_EQ(sentBoard(0).UserId, kUserId);
    // "List" follows the open tab: 2 on the PvP page, 3 once the ladder is open below.
    EXPECT_EQ(boards->getIntTable()["List"], 2);
    EXPECT_TRUE(shown("npvp"));
    EXPECT_FALSE(shown("tabUnion")) << "the guild board is not offered";

    // Three rows against the PvP page's two, so the row count also tells which board filled the
    // page.
    server().answer(55, board(3, 2));
    tab(boards, "btnLadder");
    ASSERT_EQ(server().count(55), 2u);
    EXPECT_EQ(static_cast<int>(sentBoard(1).LeadBoardType), static_cast<int>(lb::LeadBoardDef::REPUTATION));
    EXPECT_EQ(boards->getIntTable()["List"], 3);
    EXPECT_TRUE(shown("nLadder"));
    EXPECT_FALSE(shown("npvp"));
    const size_t ladderRows = list("lstLadder")->getInnerContainer()->getChildren().size();
    EXPECT_EQ(ladderRows, 3u);
    // The count of calls shows that nothing was asked again, and the unchanged row count that the
    // page wasn't filled a second time on top of its old rows.
    tab(boards, "btnPVP");
    tab(boards, "btnLadder");
    EXPECT_EQ(server().count(55), 2u) << "both pages have their rows";
    EXPECT_EQ(list("lstLadder")->getInnerContainer()->getChildren().size(), ladderRows);
    EXPECT_TRUE(seenText("Club 3"));
}

// The credit period's countdown reads the server's clock from the first frame: the user
// record's server time (here 5000 s ahead of the device) until a heartbeat gives the clock.
TEST_F(LeaderboardTest, TheCountdownShowsTheTimeLeftOfTheCreditPeriodByTheServersClock) {
    // The record is copied, changed and stored whole before the hub opens, so the clock is already
    // ahead when the board paints its first frame.
    clubsim::structs::Userbase base = user();
    base.__set_CurServerTime(int32_t(kStartTime + 5000));
    store().setUserbase(base);
    hub_ = openHub();
    const int left = 10 * 60 + 30;
    // The end lies 5630 s after the device's time but 630 s after the server's. A countdown that
    // took the device's clock would show 5630.
    store().getUserValues().__set_CreditEndTime(int32_t(kStartTime + 5000 + left));
    server().answer(55, board(2));
    pressHubButton(hub_, "paihangbang");
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuLeaderboard*>(top()), nullptr);
    EXPECT_EQ(textOf("timeRemain"), QuorvelLib::timeSnap2StringShort(left));
    EXPECT_TRUE(seen("timeRemain"));
    // No new server time is given here. The server's clock has to move on with the device's: 630 -
    // 60 = 570 s left.
    setNow(kStartTime + 60);
    frame();
    EXPECT_EQ(textOf("timeRemain"), QuorvelLib::timeSnap2StringShort(left - 60));
    // Guards the check above: if the short format wrote 630 and 570 alike, a countdown that stood
    // still would pass.
    EXPECT_NE(QuorvelLib::timeSnap2StringShort(left - 60), QuorvelLib::timeSnap2StringShort(left));
}

// A server clock and a period end at the ends of the int range: the time left is worked out in
// 64 bits, the longest countdown or none.
TEST_F(LeaderboardTest, TheCountdownAtTheEndsOfTheRangeShowsTheLongestOrNone) {
    // End minus clock gives 2^31, 2^32 - 1, -(2^32 - 1) and 2^31 - 1. The first three don't fit an
    // int: wrapped, they would read INT_MIN, -1 and 1, so a long wait would look over and a past
    // end one second away. The last is INT_MAX exactly and needs no cap.
    const struct {
        int serverNow;
        int end;
        std::string shown;
    } cases[] = {
        {-1, INT_MAX, QuorvelLib::timeSnap2StringShort(INT_MAX)},
        {INT_MIN, INT_MAX, QuorvelLib::timeSnap2StringShort(INT_MAX)},
        {INT_MAX, INT_MIN, ""},
        {INT_MIN, -1, QuorvelLib::timeSnap2StringShort(INT_MAX)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end << " - " << c.serverNow);
        clubsim::structs::Userbase base = user();
        base.__set_CurServerTime(c.serverNow);
        store().setUserbase(base);
        hub_ = openHub();
        store().getUserValues().__set_CreditEndTime(c.end);
        server().answer(55, board(2));
        pressHubButton(hub_, "paihangbang");
        settle();
        frame();
        ASSERT_NE(dynamic_cast<tq::MenuLeaderboard*>(top()), nullptr);
        EXPECT_EQ(textOf("timeRemain"), c.shown);
        // An empty countdown leaves nothing to look for on the screen, so the painted text is
        // checked where there is one.
        if (!c.shown.empty()) EXPECT_TRUE(seenText(c.shown));
        press(Key::Back);
        settle();
    }
}

TEST_F(LeaderboardTest, RowsStandAtTheirPlacesAndTheListGrowsPastItsThreshold) {
    struct Case {
        const char* tabName;
        const char* listName;
        const char* rowLayout;
        int n;
        std::vector<float> places;
        float innerHeight;  // 0: the layout's own size
    };
    // Rows stand 90 apart. Up to four PvP rows or six user rows keep the layout's height, even
    // with the sixth user row at -10. From one row more the inner height is (n + 1) * 90, and rank
    // r stands at height - 90 * r: five rows give 540, with the first at 450 and the last at 90.
    const Case cases[] = {
        {"btnPVP", "lstPvp", tq::MenuLeaderboard::kPvpRow, 4, {280, 190, 100, 10}, 0},
        {"btnPVP", "lstPvp", tq::MenuLeaderboard::kPvpRow, 5, {450, 360, 270, 180, 90}, 540},
        {"tabUser", "lst0", tq::MenuLeaderboard::kUserRow, 6, {440, 350, 260, 170, 80, -10}, 0},
        {"tabUser", "lst0", tq::MenuLeaderboard::kUserRow, 7, {630, 540, 450, 360, 270, 180, 90}, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tabName) + " " + std::to_string(c.n));
        const lb::Response first = board(c.n, 1);
        // The PvP page is filled by the call made on opening, so its board goes in here. For the
        // user page that first call is left to fail and the board is queued afterwards; queued
        // earlier, the PvP page would take it.
        tq::MenuLeaderboard* boards = openBoards(std::string(c.tabName) == "btnPVP" ? &first : nullptr);
        ASSERT_NE(boards, nullptr);
        if (std::string(c.tabName) != "btnPVP") {
            server().answer(55, first);
            tab(boards, c.tabName);
        }
        engine::ui::ScrollView* view = list(c.listName);
        ASSERT_NE(view, nullptr);
        const float height = c.innerHeight > 0 ? c.innerHeight : view->getContentSize().height;
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, height);
        if (c.innerHeight > 0) EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 780);
        testsupport::scrollThrough(view);
        std::vector<float> built;
        for (engine::Node* row : testsupport::rowsOf(view, c.rowLayout)) built.push_back(row->getPositionY());
        // Order counts too: the first row found has to be rank 1, the highest. Exact comparison
        // works because the places are whole numbers, which a float holds without rounding.
        EXPECT_EQ(built, c.places);
        // Leaves one scene on the stack, as the next case opens its own hub and boards.
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            settle();
            QuorvelLib::Director::popScene();
            frame();
        }
        settle();
    }
}

TEST_F(LeaderboardTest, TheRowsShowTheBoardAndTheOwnRowTheUsersRecord) {
    // Place 5 is outside the two rows sent, so neither of them is marked as the player's, and the
    // own row can't be filled from the list: its name and credit have to come from the user's
    // record.
    const lb::Response pvp = board(2, 5);
    tq::MenuLeaderboard* boards = openBoards(&pvp);
    ASSERT_NE(boards, nullptr);
    const auto rows = testsupport::rowsOf(list("lstPvp"), tq::MenuLeaderboard::kPvpRow);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textOf("No", rows[0]), "1.");
    EXPECT_EQ(textOf("name", rows[0]), "Club 1");
    EXPECT_EQ(textOf("lv", rows[0]), "29");
    EXPECT_EQ(textOf("fans", rows[0]), "499") << "the PvP page shows the credit";
    EXPECT_TRUE(shown("normal", rows[0]));
    EXPECT_FALSE(shown("me", rows[0]));
    engine::Node* own = find("myPvpPos")->getChildren().at(0);
    EXPECT_EQ(textOf("No", own), "5.");
    EXPECT_EQ(textOf("name", own), "My Club");
    EXPECT_EQ(textOf("fans", own), "77");
    EXPECT_TRUE(shown("me", own));
    EXPECT_FALSE(shown("normal", own));
    EXPECT_FALSE(shown("noPvpRank"));
    EXPECT_TRUE(seenText("My Club"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());

    // Unranked: no own row on the ladder, but always one on the player board ("-1.").
    server().answer(55, board(1, -1));
    tab(boards, "btnLadder");
    EXPECT_TRUE(shown("noLadderRank"));
    EXPECT_TRUE(find("myPosLadder")->getChildren().empty());
    server().answer(55, board(1, -1));
    tab(boards, "tabUser");
    ASSERT_EQ(find("myPos")->getChildren().size(), 1u);
    EXPECT_EQ(textOf("No", find("myPos")->getChildren().at(0)), "-1.");
    EXPECT_EQ(textOf("fans", find("myPos")->getChildren().at(0)), "4321") << "the player page shows the fans";
}

TEST_F(LeaderboardTest, ABoardAskedAgainKeepsOneOwnRow) {
    // An empty PvP board builds no row, so its tab asks again; each answer replaces the own row.
    const lb::Response empty = board(0, 3);
    tq::MenuLeaderboard* boards = openBoards(&empty);
    ASSERT_NE(boards, nullptr);
    // The place changes from 3 to 4, so an own row left from the first answer would show up as a
    // second child or as "3.".
    server().answer(55, board(0, 4));
    tab(boards, "btnPVP");
    EXPECT_EQ(server().count(55), 2u);
    ASSERT_EQ(find("myPvpPos")->getChildren().size(), 1u);
    EXPECT_EQ(textOf("No", find("myPvpPos")->getChildren().at(0)), "4.");
    // The page's focus holds the two bonus buttons and the one own row's detail.
    EXPECT_EQ(boards->getPageFocus(0).getButtons().size(), 3u);
}

TEST_F(LeaderboardTest, TheGuildBoardAsksForTheOwnGuildFirst) {
    tq::MenuLeaderboard* boards = openBoards();
    ASSERT_NE(boards, nullptr);
    lb::Response guilds;
    // Guild i has id 300 + i and 5 + i members. Odd ones ask for no fans, so both states of
    // minFansNode come up: shown in row 0, hidden in row 1.
    for (int i = 0; i < 7; ++i) {
        clubsim::structs::structGuildBase guild;
        guild.__set_Id(300 + i);
        guild.__set_Name("Guild " + std::to_string(i));
        guild.__set_MinFans(i % 2 ? 0 : 100);
        guild.__set_CurMembers(int8_t(5 + i));
        guilds.guildLeadBoardList.push_back(guild);
    }
    // Places count from zero on this board: 2 marks rows[2], the third guild, just as the first
    // reads "0.". On the user boards they start at 1.
    guilds.__set_MyPos(2);
    server().answer(55, guilds);
    clubsim::transport::getGuildDetail::Response none;
    none.__set_Result(1);
    server().answer(70, none);
    // Set to the opposite of what the answer brings, so the check for false below proves that
    // result 1 cleared it.
    store().setIsInGuild(true);
    // The remote passes over a hidden tab, so the tab is made visible by hand to reach its board.
    find("tabUnion")->setVisible(true);
    tab(boards, "tabUnion");
    ASSERT_EQ(server().count(70), 1u);
    clubsim::transport::getGuildDetail::Request asked;
    ASSERT_TRUE(server().sent(70).front().decode(asked));
    EXPECT_EQ(asked.GuildId, -1);
    EXPECT_FALSE(store().getIsInGuild()) << "result 1: no guild";
    engine::ui::ScrollView* view = list("lst1");
    // Rows are 100 apart here: (7 + 1) * 100 = 800, with row i at 800 - 100 * (i + 1), so 700 for
    // the first and 100 for the last.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 800);
    testsupport::scrollThrough(view);
    const auto rows = testsupport::rowsOf(view, tq::MenuLeaderboard::kUnionRow);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 700);
    EXPECT_FLOAT_EQ(rows[6]->getPositionY(), 100);
    EXPECT_EQ(textOf("No", rows[0]), "0.") << "the first guild reads 0.";
    EXPECT_EQ(textOf("members", rows[1]), "6/30");
    EXPECT_FALSE(shown("minFansNode", rows[1]));
    EXPECT_TRUE(shown("minFansNode", rows[0]));
    EXPECT_TRUE(shown("me", rows[2]));
    // A guild's detail button opens its members.
    tap(find("btnDetail", rows[3]));
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuUnionMembers));
    EXPECT_EQ(store().getCurGuildId(), 303);
}

TEST_F(LeaderboardTest, AClaimOfTwoBundlesShowsTheirSumAndHidesTheRedDot) {
    hub_ = openHub();
    // As the hub's user values left them.
    store().getUserValues().__set_CreditRewardCount(2);
    server().answer(55, board(1, 1));  // the claim button is wired with the PvP board
    pressHubButton(hub_, "paihangbang");
    settle();
    frame();
    auto* boards = dynamic_cast<tq::MenuLeaderboard*>(top());
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(dotText("amRewardCount"), "2");
    clubsim::transport::receiveCreditRewards::Response claim;
    // Soft money is in both bundles, hard money in the second alone. The sums 350 and 5 come on
    // top of the 1200 and 300 the user starts with; counting just the first bundle would end at
    // 1300 and 300.
    clubsim::structs::structRewards a, b;
    a.__set_SoftMoney(100);
    b.__set_SoftMoney(250);
    b.__set_HardMoney(5);
    claim.__set_RewardsList({a, b});
    server().answer(153, claim);
    tap("btnReceiveBonus");
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "one popup";
    EXPECT_EQ(user().SoftMoney, 1200 + 350);
    EXPECT_EQ(user().HardMoney, 305);
    // One pop has to lead back to the boards. A second popup would still be on top and fail the
    // later check of top().
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_EQ(dotText("amRewardCount"), "");
    EXPECT_EQ(store().getUserValues().CreditRewardCount, 0);
    // A refused claim changes nothing.
    clubsim::transport::receiveCreditRewards::Response refused;
    refused.__set_Result(1);
    // The refusal still carries a bundle of 100, so money that stays at 1550 shows that the result
    // decides and not the list.
    refused.__set_RewardsList({a});
    server().answer(153, refused);
    tap("btnReceiveBonus");
    settle();
    EXPECT_EQ(top(), boards);
    EXPECT_EQ(user().SoftMoney, 1550);
}

TEST_F(LeaderboardTest, DetailButtonsOpenTheRowsUserOrTheOwnDetail) {
    const lb::Response pvp = board(3, 2);
    tq::MenuLeaderboard* boards = openBoards(&pvp);
    ASSERT_NE(boards, nullptr);
    const auto rows = testsupport::rowsOf(list("lstPvp"), tq::MenuLeaderboard::kPvpRow);
    ASSERT_EQ(rows.size(), 3u);
    // The board gives rank 2 the id 2002, but MyPos is 2, so that row's button has to open the
    // player's own record. The buttons are looked up once, so the rows must outlive each trip to
    // the detail screen and back.
    const struct {
        engine::Node* button;
        int userId;
    } cases[] = {{find("btnDetail", rows[0]), 2001},
                 {find("btnDetail", rows[1]), int(user().Id)},  // the row at MyPos is the player's
                 {find("btnDetail", find("myPvpPos")), int(user().Id)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        tap(c.button);
        frame();
        ASSERT_TRUE(topIs(ScreenType::MenuUserDetail));
        EXPECT_EQ(store().getCurUserBrief().Id, c.userId);
        settle();  // the detail asks for the user's cards; back waits for that answer
        press(Key::Back);
        frame();
        ASSERT_EQ(top(), boards);
    }
}

TEST_F(LeaderboardTest, TheRemoteGoesFromTheTabsIntoAPageAndBack) {
    tq::MenuLeaderboard* boards = openBoards();  // no answer: nothing on the PvP page yet
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(focusName(), "btnPVP");
    // With the page empty, Right must leave the focus on the tabs. The Down presses that follow
    // confirm it by still moving from tab to tab.
    press(Key::Right);
    EXPECT_FALSE(boards->getPageFocus(0).isInstalled()) << "nothing built yet";
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnLadder");
    press(Key::Down);
    EXPECT_EQ(focusName(), "tabUser");
    press(Key::Down);
    EXPECT_EQ(focusName(), "tabUser") << "the guild tab is hidden";
    // Two steps up lead from tabUser back to btnPVP. The call on opening failed and left the page
    // without rows, so Enter asks again and gets the answer queued next.
    press({Key::Up, Key::Up});
    server().answer(55, board(2, 1));
    press(Key::Enter);
    settle();
    press(Key::Right);
    ASSERT_TRUE(boards->getPageFocus(0).isInstalled());
    EXPECT_EQ(focusedNode(), find("btnShowBonus")) << "the page's first entry";
    // Left takes the page's focus off and lands on the tab that page belongs to.
    press(Key::Left);
    EXPECT_FALSE(boards->getPageFocus(0).isInstalled());
    EXPECT_EQ(focusName(), "btnPVP");
}

}  // namespace
