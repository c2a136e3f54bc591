// The friends club through the harness: the first tab, the lazily built lists and their removals,
// the search and the friend requests, help calls and their countdown, boosts, the slot grid and
// its purchase, and the friendly match.
#include <gtest/gtest.h>

#include "boostFriend_types.h"
#include "buySlot_types.h"
#include "calcMatch_types.h"
#include "deleteFriend_types.h"
#include "framework/TextManager.h"
#include "framework/TimeUtils.h"
#include "getFriendRequests_types.h"
#include "matchMode_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "requestFriend_types.h"
#include "responceFriend_types.h"
#include "searchFriends_types.h"
#include "tests/screens/FriendsClubFixture.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuLevelUp.h"
#include "ui/TextFormat.h"

namespace friendsclub {
namespace {

using tq::ScreenType;

// Keeps the order of the nodes given, so comparing the result with a list of numbers checks both
// where the rows stand and the order in which they were returned.
std::vector<float> ysOf(const std::vector<engine::Node*>& nodes) {
    std::vector<float> ys;
    for (engine::Node* node : nodes) ys.push_back(node->getPosition().y);
    return ys;
}

// An empty list is a valid argument: the call-for-help test passes one to open the requests tab
// with its "no requests" label showing.
ts::getFriendRequests::Response requestsAnswer(const std::vector<structUserBriefBase>& list) {
    ts::getFriendRequests::Response answer;
    answer.__set_FriendsWithRequest(list);
    return answer;
}

// --- Opening -----------------------------------------------------------------------------------

TEST_F(FriendsClubTest, TheFirstTabFollowsTheHubsCountsAndTheFriendList) {
    // The rows follow the order of precedence. Friends calling for help win even with requests
    // waiting (2 and 3 in the first case), requests win over the friend list, and a user with
    // neither counts nor friends lands on the help list.
    struct Case {
        const char* what;
        int callingHelp;
        int requests;
        bool friendsKnown;
        int list;
        int listCode;  // the list's request
        const char* focus;
    } cases[] = {
        {"friends calling for help", 2, 3, true, Club::kHelpList, Club::kCallingHelpCode, "btnHelps"},
        {"requests waiting", 0, 3, true, Club::kRequestList, Club::kRequestsCode, "btnRequests"},
        {"nothing and no friends", 0, 0, false, Club::kHelpList, Club::kCallingHelpCode, "btnHelps"},
        // The friends tab takes the focus into its list, on the sub-tab.
        {"friends only", 0, 0, true, Club::kFriendList, Club::kFriendsCode, "tabUser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored friends (ids from 2001) only steer the choice of tab. The rows come from the
        // server's answers below, so the two sets of clubs are kept apart.
        store().setFriends(c.friendsKnown ? clubs(2, 2001) : std::vector<structUserBriefBase>{});
        // The three possible lists get an answer whichever case runs, so a wrong choice of tab
        // shows up in the expectations below and not as a failed request.
        server().answer(Club::kCallingHelpCode, callers(clubs(2)));
        server().answer(Club::kRequestsCode, requestsAnswer(clubs(1)));
        server().answer(Club::kFriendsCode, friendsAnswer(clubs(2)));
        // The server's counts run on through the loop, and two cases ask for the help list. The
        // count is therefore taken just before opening, and one more means the screen asked
        // exactly once.
        const size_t before = server().count(c.listCode);
        Club* screen = openClub(c.callingHelp, c.requests);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getCurrentList(), c.list);
        EXPECT_EQ(server().count(c.listCode), before + 1);
        EXPECT_EQ(focusName(), c.focus);
        // Of the five panels l0 to l4 just the one belonging to the opened list may show. A panel
        // left visible from another tab would fail here under its own index.
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(shown("l" + std::to_string(tab)), tab == (c.list == Club::kGuildList ? 1 : c.list))
                << tab;
        // The requests answer holds one club and the other two hold two, so the number of rows
        // also tells that the right answer was used.
        EXPECT_EQ(rows(screen, c.list,
                       c.list == Club::kHelpList      ? Club::kHelpRowLayout
                       : c.list == Club::kRequestList ? Club::kRequestRowLayout
                                                      : Club::kFriendRowLayout)
                      .size(),
                  c.list == Club::kRequestList ? 1u : 2u);
        // The two counters on the tabs follow the hub's counts and not the lists: three requests
        // give "3" although the list answers with one club.
        EXPECT_EQ(shown("fchcount"), c.callingHelp > 0);
        EXPECT_EQ(shown("frcount"), c.requests > 0);
        if (c.requests > 0) {
            EXPECT_EQ(textOf("frcountText"), std::to_string(c.requests));
        }
        EXPECT_EQ(textOf("fightFriendLimit"), tq::fillTexts(text(1557), {"0", "5"}));
        EXPECT_TRUE(seen("fightFriendLimit"));
        EXPECT_EQ(textOf("callHelpCost"), "1000") << "level 10 x 100";
        // The cases share one scene stack, so the club is closed and its leaving settled before
        // the next case opens another.
        press(Key::Back);
        EXPECT_NE(top(), screen);
        settle();
    }
}

// --- Lists -------------------------------------------------------------------------------------

TEST_F(FriendsClubTest, ListsOfThreeHangFromTheTopAndLongerOnesGrow) {
    // Rows are 150 apart and the first stands 150 below the top of the content: 500 - 350, 750 -
    // 600, 1200 - 1050. Three rows leave the content at 500. From four on it is (n + 1) x 150, so
    // 4 rows give 750 and 7 give 1200, with the last row at 150.
    struct Case {
        int n;
        std::vector<float> ys;
        float inner;
    } cases[] = {
        {3, {350, 200, 50}, 500},
        {4, {600, 450, 300, 150}, 750},
        {7, {1050, 900, 750, 600, 450, 300, 150}, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        server().answer(Club::kCallingHelpCode, callers(clubs(c.n)));
        Club* screen = openClub(1);
        ASSERT_NE(screen, nullptr);
        engine::ui::ScrollView* view = screen->listView(Club::kHelpList);
        // Three or four rows exist as soon as the screen is open and can be read directly. Longer
        // lists are built while scrolling, so reading their rows at once would find too few.
        if (c.n > 4) {
            testsupport::expectLazyList(view, Club::kHelpRowLayout, c.ys,
                                        engine::Size(Club::kListWidth, c.inner));
        } else {
            EXPECT_EQ(ysOf(rows(screen, Club::kHelpList, Club::kHelpRowLayout)), c.ys);
            EXPECT_EQ(view->getInnerContainerSize().height, c.inner);
        }
        const auto built = rows(screen, Club::kHelpList, Club::kHelpRowLayout);
        ASSERT_FALSE(built.empty());
        // The first row's texts are checked for each length, since the lazily built list must fill
        // its rows in the same way as the short ones.
        EXPECT_EQ(textOf("name", built.front()), "Club 3001");
        EXPECT_EQ(textOf("level", built.front()), "Lv.8");
        EXPECT_EQ(textOf("cost", built.front()), tq::textWith(228, 200));
        EXPECT_EQ(textOf("exp", built.front()), tq::textWith(229, 20));
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, TheRecommendedListLeavesTheUserOutWithoutAGap) {
    // The second of the four entries is turned into the user's own club, so a row that was skipped
    // but still took up its place would leave a hole in the middle and not at the end.
    auto list = clubs(4);
    list[1].__set_Id(kUserId);
    list[1].__set_Name("Own club");
    server().answer(Club::kRecommendCode, recommendedAnswer(list));
    Club* screen = openClub();
    ASSERT_NE(screen, nullptr);
    tap("btnRCMFriends");
    settle();
    frame();
    // Rows out of view may not exist yet. Scrolling through the list builds them before names and
    // places are compared.
    testsupport::scrollThrough(screen->listView(Club::kSearchList));
    const auto built = rows(screen, Club::kSearchList, Club::kSearchRowLayout);
    EXPECT_EQ(namesOf(built), (std::vector<std::string>{"Club 3001", "Club 3003", "Club 3004"}));
    // These are the first three places of a list of four: 600, 450, 300. With a gap the last two
    // clubs would stand at 300 and 150.
    EXPECT_EQ(ysOf(built), (std::vector<float>{600, 450, 300}));
    EXPECT_FALSE(shown("callHelp")) << "no call for help on the search tab";
}

TEST_F(FriendsClubTest, RemovingAFriendClosesTheRowsUpAndKeepsTheFriendHeld) {
    // No help calls and no requests are passed to openClub below, so having friends in the store
    // is what makes the friend list the first tab.
    store().setFriends(clubs(5));
    server().answer(Club::kFriendsCode, friendsAnswer(clubs(5)));
    Club* screen = openClub();
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* view = screen->listView(Club::kFriendList);
    ASSERT_NE(view, nullptr);
    press(Key::Left);  // the focus back on the tabs: the list stays where it is put
    view->jumpToPercentVertical(50);
    frame();
    frame();
    // The percentage is remembered and not the offset. Removing a row shrinks the content from 900
    // (6 x 150) to 750, so the same offset would mean another percentage.
    const float percent = view->getScrolledPercentVertical();
    ASSERT_NEAR(percent, 50.0f, 0.01f);
    engine::Node* row = rowNamed(screen, Club::kFriendList, Club::kFriendRowLayout, "Club 3003");
    ASSERT_NE(row, nullptr);
    // Tapping delete only asks. The request goes out after button 10 of the dialog is pressed,
    // which is why the server's answer can still be set while the dialog is open.
    tap(find("btnDelete", row));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(236));
    EXPECT_EQ(dialogMessage(), tq::textWith(235, "Club 3003"));
    server().answer(Club::kDeleteFriendCode, ts::deleteFriend::Response());
    pressDialogButton(10);
    settle();
    ts::deleteFriend::Request sent;
    ASSERT_TRUE(server().sent(Club::kDeleteFriendCode).back().decode(sent));
    EXPECT_EQ(sent.DeleteFriendId, 3003);
    // The height is already that of four rows, (4 + 1) x 150, as soon as the answer is in. It is
    // checked again further down, after time has passed and the list has been scrolled.
    EXPECT_EQ(view->getInnerContainerSize().height, 750);
    EXPECT_NEAR(view->getScrolledPercentVertical(), percent, 0.01f) << "the scroll percentage is kept";
    // Some time passes and the list is scrolled through first, so the places below are read from
    // rows that have come to rest and have been built.
    wait(0.5f, 0.1f);
    testsupport::scrollThrough(view);
    const auto left = rows(screen, Club::kFriendList, Club::kFriendRowLayout);
    EXPECT_EQ(namesOf(left), (std::vector<std::string>{"Club 3001", "Club 3002", "Club 3004", "Club 3005"}));
    std::vector<float> ys = ysOf(left);
    // Sorting through reverse iterators puts the highest y first. The places are compared as a set
    // from top to bottom, while the names above are compared in the order of the rows.
    std::sort(ys.rbegin(), ys.rend());
    EXPECT_EQ(ys, (std::vector<float>{600, 450, 300, 150}));
    EXPECT_EQ(view->getInnerContainerSize().height, 750);
    // The row and the entry behind it have separate lives: four rows are left, yet five friends
    // are still held. Code that pairs rows with entries by index must allow for this.
    EXPECT_EQ(screen->friendsHeld().size(), 5u) << "the friends list keeps the entry until reloaded";
}

TEST_F(FriendsClubTest, TheFocusLeavesARemovedRowForTheRowBefore) {
    server().answer(Club::kCallingHelpCode, callers(clubs(2)));
    Club* screen = openClub(2);
    ASSERT_NE(screen, nullptr);
    // Right goes from the tabs into the list, Down to the second row and Right again to that row's
    // boost button. The last row is chosen so that no row follows it to take the focus.
    press({Key::Right, Key::Down, Key::Right});
    EXPECT_EQ(focusName(), "BtnBoost");
    ts::boostFriend::Response boosted;
    // Result 0 is the accepted boost. The user is sent back unchanged, so neither experience nor a
    // level-up screen gets in the way of the focus.
    boosted.__set_Result(0);
    boosted.__set_UserBase(user());
    server().answer(Club::kBoostCode, boosted);
    press(Key::Enter);
    settle();
    ts::boostFriend::Request sent;
    ASSERT_TRUE(server().sent(Club::kBoostCode).back().decode(sent));
    EXPECT_EQ(sent.FriendId, 3002) << "the second row's friend";
    frame();
    EXPECT_EQ(focusName(), "BtnBoost");
    // The tab's counter drops together with the row, from the 2 passed at opening to 1.
    EXPECT_EQ(screen->getFriendCallHelpCount(), 1);
    EXPECT_EQ(textOf("fchcountText"), "1");
    const auto left = rows(screen, Club::kHelpList, Club::kHelpRowLayout);
    ASSERT_EQ(left.size(), 1u);
    // Boost buttons share one name, so the name alone could still belong to the removed row.
    // Comparing the parent proves that the focus sits in the row that is left.
    EXPECT_EQ(focusedNode()->getParent(), left.front());
}

TEST_F(FriendsClubTest, ARowsDetailShowsTheCachedUser) {
    server().answer(Club::kCallingHelpCode, callers(clubs(2)));
    // The count of 1 only picks the help tab. The list takes its length from the answer, which
    // holds two clubs, so the second row exists.
    Club* screen = openClub(1);
    ASSERT_NE(screen, nullptr);
    engine::Node* row = rowNamed(screen, Club::kHelpList, Club::kHelpRowLayout, "Club 3002");
    ASSERT_NE(row, nullptr);
    tap(find("onFriendDetail", row));
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuUserDetail));
    // These values are read before the card's own request is settled, so they must come from the
    // row's entry and not from the server.
    EXPECT_EQ(store().getCurUserBrief().Id, 3002);
    EXPECT_EQ(store().getCurUserBrief().Name, "Club 3002");
    EXPECT_EQ(store().getCurUserBrief().Fans, club(3002, "").Fans);
    settle();  // the card's own request (nothing queued: a failed transport)
    // The failed request may leave something on top of the card, so Back is pressed until the club
    // is on top again. The limit on the stack's depth ends the loop if the club is no longer
    // there, and the check below then reports it.
    while (top() != screen && QuorvelLib::Director::s_sceneStack.size() > 2) {
        press(Key::Back);
        settle();
    }
    EXPECT_EQ(top(), screen);
}

// --- Search and requests -----------------------------------------------------------------------

TEST_F(FriendsClubTest, TheSearchSaysWhenEmptyAndFallsBackToTheRecommended) {
    server().answer(Club::kRecommendCode, recommendedAnswer(clubs(2)));
    Club* screen = openClub();
    ASSERT_NE(screen, nullptr);
    tap("btnRCMFriends");
    settle();

    // The field is still empty here. The tap must end in the message of text 58 without a request,
    // hence the count of 0.
    tap("onSearch");
    frame();
    EXPECT_EQ(server().count(Club::kSearchCode), 0u);
    EXPECT_TRUE(seenText(text(58)));

    // The lookup returns a plain node. The cast gives null if the name belongs to another kind of
    // node, and the assertion stops the test before the field is used.
    auto* field = dynamic_cast<engine::ui::TextField*>(find("edtSearch"));
    ASSERT_NE(field, nullptr);
    field->setString("Quay");
    // An answer without any clubs found puts the two recommended clubs back in the list, so the
    // player isn't left with an empty page.
    server().answer(Club::kSearchCode, ts::searchFriends::Response());
    tap("onSearch");
    settle();
    frame();
    ts::searchFriends::Request sent;
    ASSERT_TRUE(server().sent(Club::kSearchCode).back().decode(sent));
    EXPECT_EQ(sent.SearchKey, "Quay");
    EXPECT_EQ(namesOf(rows(screen, Club::kSearchList, Club::kSearchRowLayout)),
              (std::vector<std::string>{"Club 3001", "Club 3002"}));

    // The second search finds one club, which replaces the recommended rows and isn't added to
    // them.
    ts::searchFriends::Response found;
    found.__set_FoundPreFriends({club(2001, "Quayside Town")});
    server().answer(Club::kSearchCode, found);
    tap("onSearch");
    settle();
    frame();
    EXPECT_EQ(namesOf(rows(screen, Club::kSearchList, Club::kSearchRowLayout)),
              (std::vector<std::string>{"Quayside Town"}));
    // A search result doesn't overwrite the recommended clubs. They must outlive it, since the
    // next search without a result falls back to them.
    EXPECT_EQ(screen->recommended().size(), 2u);
}

TEST_F(FriendsClubTest, AskingARecommendedClubKeepsThePendingRowsOnTheirOwnClubs) {
    // Six clubs are more than get built at opening. The test needs rows that are still waiting
    // when an earlier entry leaves the list, and the assertion on the pending rows guards this.
    server().answer(Club::kRecommendCode, recommendedAnswer(clubs(6)));
    Club* screen = openClub();
    ASSERT_NE(screen, nullptr);
    tap("btnRCMFriends");
    settle();
    frame();
    ASSERT_FALSE(screen->rowsOf(Club::kSearchList).pending().empty()) << "rows below the view wait";
    engine::Node* row = rowNamed(screen, Club::kSearchList, Club::kSearchRowLayout, "Club 3002");
    ASSERT_NE(row, nullptr);
    server().answer(Club::kAskFriendCode, ts::requestFriend::Response());
    tap(find("onAdd", row));
    settle();
    ts::requestFriend::Request sent;
    ASSERT_TRUE(server().sent(Club::kAskFriendCode).back().decode(sent));
    EXPECT_EQ(sent.RequestFriendId, 3002);
    // Taking out Club 3002 moves the later entries up by one. A pending row that went by its old
    // index would then go wrong: index 4 meant Club 3005 and now means 3006, and index 5 lies past
    // the end of the five.
    EXPECT_EQ(screen->recommended().size(), 5u);
    testsupport::scrollThrough(screen->listView(Club::kSearchList));
    auto names = namesOf(rows(screen, Club::kSearchList, Club::kSearchRowLayout));
    // Which clubs have a row is what matters here, not their order, so the names are sorted before
    // comparing. A club missing or built twice still shows.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Club 3001", "Club 3003", "Club 3004", "Club 3005", "Club 3006"}));
}

TEST_F(FriendsClubTest, AnsweringARequestRemovesItsRowLowersTheDotAndReloadsTheFriends) {
    // Accepting and refusing differ only in the verdict sent. The row, the counter and the reload
    // of the friends must behave the same for both.
    struct Case {
        const char* button;
        ts::responceFriend::FriendResponceType::type verdict;
    } cases[] = {{"onPass", ts::responceFriend::FriendResponceType::FRP_PASS},
                 {"onRefuse", ts::responceFriend::FriendResponceType::FRP_REFUSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        server().answer(Club::kRequestsCode, requestsAnswer(clubs(2)));
        Club* screen = openClub(0, 2);
        ASSERT_NE(screen, nullptr);
        engine::Node* row = rowNamed(screen, Club::kRequestList, Club::kRequestRowLayout, "Club 3002");
        ASSERT_NE(row, nullptr);
        // Taken after opening and before the tap, so the difference of one below belongs to the
        // verdict alone.
        const size_t reloads = server().count(Club::kFriendsCode);
        // This answer carries no list. Club 3001 still keeps its row afterwards, which shows that
        // the screen removes the answered row itself and doesn't refill the list from the reply.
        server().answer(Club::kAnswerRequestCode, ts::getFriendRequests::Response());
        // The reload follows from the verdict's answer without another tap, so its own answer has
        // to be ready beforehand.
        server().answer(Club::kFriendsCode, friendsAnswer({club(3002, "Club 3002")}));
        tap(find(c.button, row));
        settle();
        ts::responceFriend::Request sent;
        ASSERT_TRUE(server().sent(Club::kAnswerRequestCode).back().decode(sent));
        EXPECT_EQ(sent.ResponceFriendId, 3002);
        EXPECT_EQ(int(sent.SolveResult), int(c.verdict));
        EXPECT_EQ(server().count(Club::kFriendsCode), reloads + 1);
        EXPECT_EQ(screen->getFriendRequestCount(), 1);
        frame();
        EXPECT_TRUE(seen("frcount"));
        EXPECT_EQ(textOf("frcountText"), "1");
        EXPECT_EQ(namesOf(rows(screen, Club::kRequestList, Club::kRequestRowLayout)),
                  (std::vector<std::string>{"Club 3001"}));
        // The stored answer held one friend, so a size of one shows that the reloaded list was
        // taken over even though another tab is open.
        EXPECT_EQ(screen->friendsHeld().size(), 1u);
        press(Key::Back);
        settle();
    }
}

// --- Help calls --------------------------------------------------------------------------------

TEST_F(FriendsClubTest, ACallForHelpChargesItsCoinsAndWaitsWhenTheServerSaysSo) {
    // The server's reply to a call is the time until the next one. With 0 the button stays usable,
    // with 90 the countdown panel takes its place.
    struct Case {
        int leftTime;
        bool callable;
    } cases[] = {{0, true}, {90, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftTime);
        // Each case spends coins and raises the count, so both are put back first. At level 10 a
        // call costs 1000, which takes 50000 to 49000.
        user().__set_SoftMoney(50000);
        user().__set_CallHelpCount(0);
        // On the requests tab, whose button is three up from the call button.
        server().answer(Club::kRequestsCode, requestsAnswer({}));
        // The count of 1 opens the requests tab although the answer has no entries, which is why
        // the "no requests" label shows.
        Club* screen = openClub(0, 1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(textOf("callHelpLimit"), tq::fillTexts(text(238), {"0", "2"}));
        EXPECT_TRUE(shown("lblNoFriendRequest"));
        server().answer(Club::kCallHelpCode, timeLeft(c.leftTime));
        const size_t calls = server().count(Club::kCallHelpCode);
        press({Key::Up, Key::Up, Key::Up});
        EXPECT_EQ(focusName(), "btnCallHelp");
        press(Key::Enter);
        settle();
        frame();
        EXPECT_EQ(server().count(Club::kCallHelpCode), calls + 1);
        EXPECT_EQ(user().SoftMoney, 49000);
        EXPECT_EQ(user().CallHelpCount, 1);
        EXPECT_EQ(textOf("callHelpLimit"), tq::fillTexts(text(238), {"1", "2"}));
        auto* button = dynamic_cast<engine::ui::Button*>(find("btnCallHelp"));
        ASSERT_NE(button, nullptr);
        // Being enabled and being shown are checked apart: while waiting, the button is disabled
        // and its panel also gives way to the countdown.
        EXPECT_EQ(button->isEnabled(), c.callable);
        EXPECT_EQ(shown("callHelp"), c.callable);
        EXPECT_EQ(shown("nextHelp"), !c.callable);
        if (!c.callable) {
            // The frames run since the answer have already taken a little off the 90 seconds. A
            // range is therefore checked, and the label is compared with the current time left and
            // not with a fixed text.
            EXPECT_GT(screen->getRemainTime(), 89.0f);
            EXPECT_LE(screen->getRemainTime(), 90.0f);
            EXPECT_EQ(textOf("timeRemain"), QuorvelLib::time2String2(screen->getRemainTime()));
            EXPECT_TRUE(seen("timeRemain"));
            EXPECT_EQ(focusName(), "btnRequests") << "the focus leaves the hidden button for the tab shown";
        }
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, CallsAndBoostsPastTheVipAllowanceOnlySaySo) {
    // The counts stand exactly on the allowance: 2 calls and 3 boosts without VIP, 4 calls and 6
    // boosts for the last row of the table. Reaching the limit must already stop the action, not
    // just passing it.
    struct Case {
        const char* what;
        int vip;
        int calls;
        int boosts;
        int message;
    } cases[] = {
        {"calls used up", 0, 2, 0, 231},
        {"boosts used up", 0, 0, 3, 234},
        {"a VIP level past the table reads its last row", 9, 4, 6, 231},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_VIP(int8_t(c.vip));
        user().__set_CallHelpCount(int8_t(c.calls));
        user().__set_BoostFriendCount(int8_t(c.boosts));
        server().answer(Club::kCallingHelpCode, callers(clubs(1)));
        Club* screen = openClub(1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(textOf("boostLimit"),
                  tq::fillTexts(text(237), {std::to_string(c.boosts), c.vip ? "6" : "3"}));
        // The call button is one up from the help tab, so the remote reaches it with Up and Enter.
        // A boost needs a row, so the one caller's button is tapped.
        if (c.message == 231)
            press({Key::Up, Key::Enter});
        else
            tap(find("BtnBoost", rows(screen, Club::kHelpList, Club::kHelpRowLayout).front()));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(222));
        EXPECT_EQ(dialogMessage(), text(c.message));
        // No count is taken beforehand, because neither request may go out in any of the cases:
        // the limit is checked before anything is sent.
        EXPECT_EQ(server().count(Club::kCallHelpCode) + server().count(Club::kBoostCode), 0u);
        pressDialogButton(40);
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, ACountdownEndingOnOrPastZeroAsksTheTimeLeftOnce) {
    // Two frames of a share of the time left: halves end on 0 exactly, three quarters past it.
    struct Case {
        const char* what;
        float share;
    } cases[] = {{"on zero", 0.5f}, {"past zero", 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server().answer(Club::kCallingHelpCode, callers({}));
        // Opening with two seconds left starts the countdown, so the call button must be disabled
        // from the beginning.
        Club* screen = openClub(1, 0, timeLeft(2));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(find("btnCallHelp"))->isEnabled());
        // Read after opening, so that requests made while opening don't count towards the one
        // expected at the end.
        const size_t asked = server().count(Club::kHelpTimeCode);
        server().answer(Club::kHelpTimeCode, timeLeft(0));
        // Opening may already have used up part of the two seconds, so the step is a share of what
        // is really left. With 2 seconds left, two steps of 1 end on 0, and two steps of 1.5 end
        // one second past it.
        const float step = screen->getRemainTime() * c.share;
        frame(step);
        EXPECT_EQ(server().count(Club::kHelpTimeCode), asked) << "not before the end";
        frame(step);
        settle();
        // Three more seconds pass with the countdown at its end. A check that merely looks for a
        // time of zero or less would ask again in each of these frames.
        for (int i = 0; i < 3; ++i) frame(1.0f);
        settle();
        EXPECT_EQ(server().count(Club::kHelpTimeCode), asked + 1);
        // The time is exactly 0 in the "past zero" case too, so no negative rest reaches the
        // label.
        EXPECT_EQ(screen->getRemainTime(), 0.0f);
        EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(find("btnCallHelp"))->isEnabled());
        EXPECT_EQ(textOf("timeRemain"), "0 m 00 s");
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, ABoostRemovesTheRowAndTellsWhatItBrought) {
    // After the leading 0, each entry is 100. The table goes beyond level 11, so the level-up case
    // still finds an entry.
    store().getGlobalVals().__set_UserLevelExp(
        {0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    user().__set_Exp(50);
    // Result 0 is a boost that counted. Results 1 and 2 are refusals, each with its own dialog
    // text and with the user's level and experience unchanged.
    struct Case {
        const char* what;
        int result;
        int newLevel;
        int newExp;
        int dialogText;  // 0: none
    } cases[] = {
        {"experience", 0, 10, 70, 0},
        {"a level up", 0, 11, 10, 0},
        {"no longer calling", 1, 10, 50, 223},
        {"slots full", 2, 10, 50, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer's user replaces the stored one, so the level and experience left by the case
        // before have to be put back.
        user().__set_Level(10);
        user().__set_Exp(50);
        server().answer(Club::kCallingHelpCode, callers(clubs(2)));
        Club* screen = openClub(2);
        ASSERT_NE(screen, nullptr);
        ts::boostFriend::Response answer;
        answer.__set_Result(int8_t(c.result));
        // This is a copy, so the changes below don't touch the stored user until the answer
        // arrives. The gain can only be worked out while the old values are still there.
        clubsim::structs::Userbase after = user();
        after.__set_Level(int16_t(c.newLevel));
        after.__set_Exp(c.newExp);
        after.__set_BoostFriendCount(1);
        answer.__set_UserBase(after);
        server().answer(Club::kBoostCode, answer);
        tap(find("BtnBoost", rows(screen, Club::kHelpList, Club::kHelpRowLayout).front()));
        settle();
        frame();
        // The boosted row goes in all four cases, even when the boost was refused, and the second
        // caller moves up.
        EXPECT_EQ(namesOf(rows(screen, Club::kHelpList, Club::kHelpRowLayout)),
                  (std::vector<std::string>{"Club 3002"}));
        if (c.dialogText) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), text(c.dialogText));
            // After a refusal the row is gone but the counter stays at 2. It is lowered only when
            // the boost counted, as the experience case shows.
            EXPECT_EQ(screen->getFriendCallHelpCount(), 2);
            pressDialogButton(40);
        } else if (c.newLevel > 10) {
            // A level up opens its own screen on top of the club, and the new level is already in
            // the store by then.
            EXPECT_NE(dynamic_cast<tq::MenuLevelUp*>(top()), nullptr);
            EXPECT_EQ(user().Level, 11);
            press(Key::Back);
        } else {
            // The message tells the difference, not the new total: 70 - 50 = 20.
            EXPECT_TRUE(seenText(tq::textWith(221, 20)));
            EXPECT_EQ(screen->getFriendCallHelpCount(), 1);
            EXPECT_EQ(textOf("boostLimit"), tq::fillTexts(text(237), {"1", "3"}));
        }
        // The level-up screen was closed by its own Back, so a second one is needed for the club.
        // It is pressed only with the club on top, so no other scene is closed by mistake.
        if (top() == screen) press(Key::Back);
        settle();
    }
}

// --- Slots -------------------------------------------------------------------------------------

TEST_F(FriendsClubTest, TheSlotGridShowsTheOpenSlotsAndTheFirstLockedOne) {
    // Two columns at x 0 and 505, rows 164 apart, filled from the left. The height is (shown / 2 +
    // 1) x 164, but at least 500: 4 slots need 492 and get 500, 7 need 656, and 8 need 820. The
    // first row stands 164 below the top, for example 656 - 164 = 492.
    struct Case {
        const char* what;
        int total;
        int open;
        std::vector<std::pair<float, float>> places;
        float inner;
        size_t atOpening;  // the slots in view and one row below it, built before any scrolling
    } cases[] = {
        {"five, two locked", 5, 3, {{0, 336}, {505, 336}, {0, 172}, {505, 172}}, 500, 4},
        {"seven free", 7, 7, {{0, 492}, {505, 492}, {0, 328}, {505, 328}, {0, 164}, {505, 164}, {0, 0}}, 656, 7},
        {"eight free",
         8,
         8,
         {{0, 656}, {505, 656}, {0, 492}, {505, 492}, {0, 328}, {505, 328}, {0, 164}, {505, 164}},
         820,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server().answer(Club::kCallingHelpCode, callers({}));
        Club* screen = openClub(1, 0, timeLeft(0), slots(c.total, c.open, 2));
        ASSERT_NE(screen, nullptr);
        tap("btnHelpSlot");
        frame();
        // Counted before scrolling, because afterwards the whole grid exists and the number would
        // no longer tell what was built at opening.
        EXPECT_EQ(rows(screen, Club::kSlotList, Club::kSlotLayout).size(), c.atOpening);
        testsupport::scrollThrough(screen->listView(Club::kSlotList));
        const auto grid = rows(screen, Club::kSlotList, Club::kSlotLayout);
        // With 5 slots of which 3 are open, the grid has 4 places: the open ones and the first
        // locked one. The second locked slot stays out.
        ASSERT_EQ(grid.size(), c.places.size());
        for (size_t i = 0; i < grid.size(); ++i) {
            EXPECT_EQ(grid[i]->getPosition().x, c.places[i].first) << i;
            EXPECT_EQ(grid[i]->getPosition().y, c.places[i].second) << i;
        }
        EXPECT_EQ(screen->listView(Club::kSlotList)->getInnerContainerSize().height, c.inner);
        // Two of the slots are filled, so index 0 shows its booster and index 2 is the first free
        // one. Two boosters at 5% each add up to the 10 shown as the total.
        EXPECT_TRUE(shown("onHelp", grid[0]));
        EXPECT_EQ(textOf("name", grid[0]), "Booster 1");
        EXPECT_EQ(textOf("get", grid[0]), "+5%");
        EXPECT_TRUE(shown("normal", grid[2]));
        EXPECT_EQ(textOf("noname", grid[2]), tq::textWith(225, 5));
        EXPECT_EQ(textOf("boostCount"), tq::textWith(226, 2));
        EXPECT_EQ(textOf("boostPower"), tq::textWith(227, 10));
        // The locked slot stands last in the grid, so it can be reached with back(). With no slot
        // locked, the last one is an ordinary slot without a price.
        if (c.open < c.total) {
            EXPECT_TRUE(shown("buy", grid.back()));
            EXPECT_EQ(textOf("cost", grid.back()), "5000");
        }
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, FourFilledSlotsKeepTheCallPanelsHiddenOnEveryTab) {
    // Three filled slots still leave a reason to call, four don't. Five is there to show that the
    // rule holds from four upwards and not at four alone.
    const struct {
        int filled;
        bool offered;
    } cases[] = {{3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        server().answer(Club::kCallingHelpCode, callers({}));
        Club* screen = openClub(0, 0, timeLeft(0), slots(5, 5, c.filled));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(bool(seen("btnCallHelp")), c.offered) << "the first tab";
        ASSERT_TRUE(tap("btnHelpSlot"));
        settle();
        frame();
        EXPECT_FALSE(seen("btnCallHelp")) << "the slot tab never offers the call";
        // Changing tabs shows and hides the panels anew, so a rule applied only at opening would
        // bring the call button back here.
        server().answer(Club::kFriendsCode, friendsAnswer({}));
        ASSERT_TRUE(tap("btnFriends"));
        settle();
        frame();
        EXPECT_EQ(bool(seen("btnCallHelp")), c.offered) << "a later tab change";
        // The countdown panel must stay away as well: no time is left to wait, and full slots
        // don't put it in the place of the hidden button.
        EXPECT_FALSE(seen("nextHelp"));
        ASSERT_TRUE(tap("btnHelps"));
        settle();
        frame();
        EXPECT_EQ(bool(seen("btnCallHelp")), c.offered) << "back on the first tab";
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, ALockedSlotShowsItsPriceInCoinsDiamondsOrBoth) {
    // The price depends on the slot's index, which equals the number of open slots: index 3 costs
    // 5000 coins, index 6 costs 100 diamonds, and index 5 costs both. In that last case the slot's
    // label shows just the coins, while the price text names both amounts.
    struct Case {
        int open;
        const char* cost;
        bool coin;
        bool diamond;
        std::string price;
    } cases[] = {
        {3, "5000", true, false, tq::textWith(10, 5000)},
        {6, "100", false, true, tq::textWith(12, 100)},
        {5, "20000", true, true, tq::fillTexts(text(13), {"50", "20000"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        server().answer(Club::kCallingHelpCode, callers({}));
        Club* screen = openClub(1, 0, timeLeft(0), slots(8, c.open));
        ASSERT_NE(screen, nullptr);
        tap("btnHelpSlot");
        frame();
        // The last node is the locked slot only when the whole grid has been built, so the list is
        // scrolled through first.
        testsupport::scrollThrough(screen->listView(Club::kSlotList));
        engine::Node* locked = rows(screen, Club::kSlotList, Club::kSlotLayout).back();
        EXPECT_EQ(textOf("cost", locked), c.cost);
        EXPECT_EQ(shown("coin", locked), c.coin);
        EXPECT_EQ(shown("diamond", locked), c.diamond);
        // The arguments are coins and then diamonds, with 0 for a currency that isn't asked for:
        // 5000 and 0, 0 and 100, 20000 and 50. With both, the text puts the diamonds first.
        EXPECT_EQ(Club::getCostString(c.coin ? std::stoi(c.cost) : 0, c.diamond ? (c.coin ? 50 : 100) : 0),
                  c.price);
        press(Key::Back);
        settle();
    }
}

TEST_F(FriendsClubTest, BuyingASlotChecksTheMoneyAsksAndUnlocksIt) {
    server().answer(Club::kCallingHelpCode, callers({}));
    Club* screen = openClub(1, 0, timeLeft(0), slots(5, 3));
    ASSERT_NE(screen, nullptr);
    tap("btnHelpSlot");
    frame();
    // Too few coins for the price of 5000. The money is checked before the question, so a message
    // box appears and the buying dialog doesn't.
    user().__set_SoftMoney(1000);
    tap(find("BuySlot", rows(screen, Club::kSlotList, Club::kSlotLayout).back()));
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), tq::textWith(10, 5000) + text(14));
    EXPECT_EQ(dialog(), nullptr);
    press(Key::Enter);
    EXPECT_EQ(top(), screen);

    // The money is changed with the screen still open. The next tap must read the user's current
    // coins and not a value kept from opening.
    user().__set_SoftMoney(50000);
    // A free slot's button buys nothing.
    tap(find("BuySlot", rows(screen, Club::kSlotList, Club::kSlotLayout).front()));
    EXPECT_EQ(top(), screen);
    tap(find("BuySlot", rows(screen, Club::kSlotList, Club::kSlotLayout).back()));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(233));
    // The player reads slot numbers from one, so index 3 is offered as slot 4. The request below
    // carries the index itself.
    EXPECT_EQ(dialogMessage(), tq::fillTexts(text(232), {tq::textWith(10, 5000), "4", "1"}));
    server().answer(Club::kBuySlotCode, ts::buySlot::Response());
    pressDialogButton(10);
    settle();
    frame();
    ts::buySlot::Request sent;
    ASSERT_TRUE(server().sent(Club::kBuySlotCode).back().decode(sent));
    EXPECT_EQ(sent.Slot, 3);
    // The answer was empty, so the screen takes the price off by itself: 50000 - 5000 = 45000. It
    // opens the slot in its own list in the same way.
    EXPECT_EQ(user().SoftMoney, 45000);
    EXPECT_EQ(screen->slots()[3].Lock, 0);
    const auto grid = rows(screen, Club::kSlotList, Club::kSlotLayout);
    // Four places were shown before. Index 3 turns into a free slot, and index 4, hidden until
    // now, becomes the first locked one.
    ASSERT_EQ(grid.size(), 5u) << "the bought slot and the next locked one";
    EXPECT_TRUE(shown("normal", grid[3]));
    EXPECT_TRUE(shown("buy", grid[4]));
}

TEST_F(FriendsClubTest, ALongSlotGridIsBuiltAsItComesIntoViewAndTheRemoteReachesEverySlot) {
    // An answer past the cap shows its first 500 slots, queued, the ones in view built.
    server().answer(Club::kCallingHelpCode, callers({}));
    Club* screen = openClub(1, 0, timeLeft(0), slots(600, 600));
    ASSERT_NE(screen, nullptr);
    tap("btnHelpSlot");
    frame();
    const size_t built = rows(screen, Club::kSlotList, Club::kSlotLayout).size();
    EXPECT_GE(built, 2u);
    // The upper bound is what keeps a long answer cheap: building the slots at once would give 500
    // here.
    EXPECT_LE(built, 8u) << "slots out of view were built";
    // Built and waiting slots together make up the cap. A slot lost between the two, or held in
    // both, would change the sum.
    EXPECT_EQ(built + screen->rowsOf(Club::kSlotList).pending().size(), tq::kMaxAnswerRows);
    EXPECT_TRUE(logged("booster slots: 600 entries, the first 500 shown"));
    press(Key::Back);
    settle();

    // Down the left column of forty slots: each slot comes into view, built, before the focus.
    server().answer(Club::kCallingHelpCode, callers({}));
    screen = openClub(1, 0, timeLeft(0), slots(40, 40));
    ASSERT_NE(screen, nullptr);
    tap("btnHelpSlot");
    frame();
    // If the forty slots were already built, the walk below would prove nothing about building
    // them on the way.
    ASSERT_LT(rows(screen, Club::kSlotList, Club::kSlotLayout).size(), 40u);
    press(Key::Right);
    std::vector<std::string> reached = {focusName()};
    std::vector<std::string> column = {"BuySlot0"};
    // The grid has two columns, so Down moves two indices on: 0, 2, 4 up to 38. The odd slots
    // belong to the right column.
    for (int i = 2; i < 40; i += 2) {
        press(Key::Down);
        reached.push_back(focusName());
        column.push_back("BuySlot" + std::to_string(i));
        // The focus may only rest on a slot in view, so the list has to scroll, and build the
        // slot, before the focus moves.
        EXPECT_TRUE(seen(focusedNode())) << reached.back();
    }
    EXPECT_EQ(reached, column);
    // From BuySlot38 at the foot of the left column, Right leads to its neighbour 39, the last
    // slot.
    press(Key::Right);
    EXPECT_EQ(focusName(), "BuySlot39");
    EXPECT_EQ(rows(screen, Club::kSlotList, Club::kSlotLayout).size(), 40u) << "every slot built once";
}

// --- Friendly match ----------------------------------------------------------------------------

TEST_F(FriendsClubTest, AFriendlyMatchStoresTheResultMarksTheFriendAndCounts) {
    // Results 0 and 64 both count as a match played, -3 doesn't. The bag starts with one piece: a
    // win adds the other club's piece (2), a loss takes the only one away (0), and a refusal
    // leaves it alone (1).
    struct Case {
        const char* what;
        int result;
        int score0;
        int score1;
        bool played;
        size_t bagAfter;
    } cases[] = {
        {"won", 0, 2, 1, true, 2},
        {"lost", 0, 0, 1, true, 0},
        {"only the achievement bit", 64, 1, 0, true, 2},
        {"refused", -3, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clubsim::structs::Goods piece;
        piece.__set_Id(6001);
        piece.__set_UniqueID(900001);
        piece.__set_Category(clubsim::structs::CategoryType::Piece);
        // With a quantity of one, losing the piece must remove its entry from the bag and not
        // leave it there with a count of zero.
        piece.__set_Quantity(1);
        store().getBag().clear();
        store().getBag()[piece.Id] = piece;
        clubsim::structs::Goods won = piece;
        won.__set_Id(6002);
        won.__set_UniqueID(900002);
        store().setAlreadyFriendlyCount(1);
        // Set to another mode on purpose, so that finding the friendly mode afterwards proves the
        // tap changed it.
        store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
        store().setFriends(clubs(2));
        // The second friend has no match left today, so both looks of a row are in one list: the
        // button for the first, the "played" mark for the second.
        server().answer(Club::kFriendsCode,
                        friendsAnswer({club(3001, "Club 3001"), club(3002, "Club 3002", 0)}));
        Club* screen = openClub();
        ASSERT_NE(screen, nullptr);
        // These row nodes are used again after the match. The club screen stays on the stack below
        // the preview, so its rows are still there.
        const auto list = rows(screen, Club::kFriendList, Club::kFriendRowLayout);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(shown("hasFightFriended", list[1])) << "no match left against the second friend";
        EXPECT_FALSE(shown("btnFightFriend", list[1]));
        EXPECT_EQ(textOf("fightFriendLimit"), tq::fillTexts(text(1557), {"1", "5"}));

        ts::calcMatch::Response answer;
        answer.__set_Result(int8_t(c.result));
        answer.__set_Message("No friendly matches left today.");
        answer.MatchResult.__set_Score0(int16_t(c.score0));
        answer.MatchResult.__set_Score1(int16_t(c.score1));
        // After a win the list holds the piece gained, otherwise the user's own piece. The refused
        // case carries it too, and the unchanged bag shows that a refusal's pieces are ignored.
        answer.__set_RobPieces({c.score0 > c.score1 ? won : piece});
        answer.__set_UserBase(user());
        server().answer(Club::kMatchCode, answer);
        tap(find("btnFightFriend", list[0]));
        settle();
        ts::calcMatch::Request sent;
        ASSERT_TRUE(server().sent(Club::kMatchCode).back().decode(sent));
        EXPECT_EQ(sent.TeamId0, kUserId);
        EXPECT_EQ(sent.TeamId1, 3001);
        EXPECT_EQ(int(sent.TeamType0), int(ts::calcMatch::MatchTeamType::MTT_USER));
        EXPECT_EQ(int(sent.TeamType1), int(ts::calcMatch::MatchTeamType::MTT_USER));
        EXPECT_EQ(int(sent.MatchMode), int(clubsim::structs::MatchMode::MODE_FRIENDLY));
        EXPECT_FALSE(sent.Rouse);
        EXPECT_TRUE(sent.PiecesIDsLocked.empty());
        // The mode is friendly in the refused case as well, so it doesn't wait for a match that
        // counts.
        EXPECT_EQ(int(store().getCurGameMode()), int(clubsim::structs::MatchMode::MODE_FRIENDLY));
        EXPECT_EQ(int(store().getFightFriendMode()), int(tq::FFM_BOOSTER));
        EXPECT_EQ(store().getBag().size(), c.bagAfter);
        EXPECT_EQ(store().getAlreadyFriendlyCount(), c.played ? 2 : 1);
        // Looked up under the club's own root, because after a played match the preview is the
        // scene on top.
        EXPECT_EQ(textOf("fightFriendLimit", screen->getRootNode()),
                  tq::fillTexts(text(1557), {c.played ? "2" : "1", "5"}));
        EXPECT_EQ(shown("hasFightFriended", list[0]), c.played);
        EXPECT_EQ(topIs(ScreenType::ScnPreview), c.played);
        if (!c.played) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "No friendly matches left today.");
        }
        // What lies on top differs by case, the preview or a dialog over the club. Going back to
        // the harness's base scene clears either before the next case.
        QuorvelLib::Director::popSceneToFirst<testsupport::HarnessBase>();
        frame();
        settle();
    }
}

// --- Pictures ----------------------------------------------------------------------------------

// Each tab as the player sees it, painted (CLUBSIM_PICTURES keeps the pictures): texts whole, with
// glyphs for every character, the focus where the player sees it.
TEST_F(FriendsClubTest, EachTabAsThePlayerSeesIt) {
    store().setAlreadyFriendlyCount(2);
    server().answer(Club::kCallingHelpCode, callers(clubs(4)));
    // The four callers decide the first tab, and the two requests are there for the counter on the
    // other tab. One of the three open slots is filled, so the slot picture shows a booster, a
    // free slot and a locked one.
    Club* screen = openClub(4, 2, timeLeft(0), slots(5, 3, 1));
    ASSERT_NE(screen, nullptr);
    // The focus goes into the list, so the picture shows the pointer on a row.
    press(Key::Right);
    frame();
    EXPECT_TRUE(seen(screen->getPointer()));
    EXPECT_TRUE(seenText("Club 3001"));
    EXPECT_TRUE(seenText(tq::textWith(228, 200)));
    EXPECT_TRUE(seen("btnCallHelp"));
    EXPECT_TRUE(seenText(tq::fillTexts(text(1557), {"2", "5"})));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("friends-help");

    // The ids start at 3101, so seeing "Club 3102" can't be mistaken for a row left over from the
    // help list.
    server().answer(Club::kRequestsCode, requestsAnswer(clubs(2, 3101)));
    // Left returns from the list to the tabs, and two steps down lead past the friends tab to the
    // requests.
    press({Key::Left, Key::Down, Key::Down, Key::Enter});
    settle();
    frame();
    EXPECT_TRUE(seenText("Club 3102"));
    EXPECT_TRUE(seen("frcount"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("friends-requests");

    std::vector<structUserBriefBase> friends = {club(3201, "Quayside Town"), club(3202, "Pier Rangers", 0)};
    friends[0].__set_Fans(1234567);  // a long figure of fans
    server().answer(Club::kFriendsCode, friendsAnswer(friends));
    // No Left is needed this time, because opening the requests tab leaves the focus on the tabs.
    press({Key::Up, Key::Enter});
    settle();
    frame();
    EXPECT_TRUE(seenText("Quayside Town"));
    EXPECT_TRUE(seenText("Played today"));
    // Each row's fans stand clear of its friendly-match button.
    for (engine::Node* row : rows(screen, Club::kFriendList, Club::kFriendRowLayout)) {
        engine::Node* fans = find("fans", row);
        ASSERT_NE(fans, nullptr);
        // Being seen isn't enough for a long number: it could be drawn in full and still reach
        // into the button, so the two drawn areas are compared as well.
        EXPECT_TRUE(seen(fans));
        EXPECT_FALSE(drawnRect(fans).intersectsRect(drawnRect(find("btnFightFriend", row))))
            << "the fans under the Friendly button";
    }
    EXPECT_TRUE(seenText("1234567"));
    EXPECT_TRUE(seen(screen->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("friends-friends");

    server().answer(Club::kRecommendCode, recommendedAnswer(clubs(5, 3301)));
    // The friends tab took the focus into its list, so Left comes first again. The final Right
    // then moves from the search tab into its page.
    press({Key::Left, Key::Down, Key::Down, Key::Enter, Key::Right});
    settle();
    frame();
    EXPECT_TRUE(seen("edtSearch"));
    EXPECT_TRUE(seen("onSearch"));
    EXPECT_TRUE(seenText("Club 3301"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("friends-search");

    // The slots came with the opening of the screen, so no answer is prepared here and one frame
    // is enough to draw them.
    press({Key::Left, Key::Down, Key::Enter, Key::Right});
    frame();
    EXPECT_TRUE(seenText("Booster 1"));
    EXPECT_TRUE(seenText(tq::textWith(225, 5)));
    EXPECT_TRUE(seen("lockMark"));
    EXPECT_TRUE(seen(screen->getPointer()));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("friends-slots");
}

}  // namespace
}  // namespace friendsclub
