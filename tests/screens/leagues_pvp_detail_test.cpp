// The PvP opponent search as the PvP entry opens it: one search a second, the three kinds of
// answer, the pieces' grid and their locks, the 60-second hold of an opponent, and the challenge
// handed to the match preview with its goods, bag and day's count.
#include <gtest/gtest.h>

#include <climits>

#include "calcMatch_types.h"
#include "game/AClub.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "searchOpponent_types.h"
#include "tests/screens/StoryFixture.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"

namespace {

using namespace hubtest;
using tq::ScreenType;
namespace so = clubsim::transport::searchOpponent;
namespace cm = clubsim::transport::calcMatch;

// Plays the PvP opponent search from the hub through the PvP entry against a scripted server.
// Answers are queued by message number before the key press that asks for them: 34 is the search
// and 38 the challenge, while 35 is counted as the confirmation of an opponent. SetUp fixes the
// prices and balances that the expected numbers rest on, and openDetail returns the screen with
// its first search already settled. A test that searches again first lets more than a second go
// by. Tests that open the screen repeatedly leave it at the end of each pass.
constexpr int kPrice = 20;  // coins per search and club level; the harness's club is level 10
constexpr int kOpponentId = 9001;

// The rank is what picks the lock price; the id is what the bag is keyed by.
clubsim::structs::structGoodsBrief piece(int id, int rank) {
    clubsim::structs::structGoodsBrief brief;
    brief.__set_Id(id);
    brief.__set_Name("Piece " + std::to_string(id));
    brief.__set_Category(clubsim::structs::CategoryType::Piece);
    brief.__set_Rank(static_cast<int8_t>(rank));
    brief.__set_Quantity(1);
    return brief;
}

// An opponent with the pieces given (keys 1, 2, ... with the ranks given).
so::Response found(const std::vector<int>& ranks = {1, 2, 3}) {
    so::Response answer;
    // A reference, so that the setters below write into the answer itself.
    auto& base = answer.opponentBriefInfo.UserBriefBase;
    base.__set_Id(kOpponentId);
    base.__set_Name("Gull Rock Rovers");
    base.__set_Level(12);
    base.__set_SoftMoney(5400);
    base.__set_Fans(1800);
    // Keys count from 1 and ids from 6000, so three ranks give keys 1 to 3 with ids 6000 to 6002.
    // The keys become the items' tags in the grid.
    for (size_t i = 0; i < ranks.size(); ++i)
        answer.opponentBriefInfo.UserGoodsBrief[int32_t(i + 1)] = piece(6000 + int(i), ranks[i]);
    // Gains are sent without a sign and shown with a plus, 22 as "+22"; the loss carries its own
    // minus and shows as "-5".
    answer.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::FANS] = 22;
    answer.myWinLoseInfo[so::WinLose::WIN][so::FansMoney::MONEY] = 1200;
    answer.myWinLoseInfo[so::WinLose::LOSE][so::FansMoney::FANS] = -5;
    return answer;
}

class PvPDetailTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto& vals = store().getGlobalVals();
        vals.__set_SearchOpSoftCost(kPrice);
        clubsim::structs::structVipItem vip;
        vip.__set_pvpCount(5);
        vals.__set_VIPDef({vip});
        vals.__set_LockPiecesCost({{1, 10}, {2, 30}});  // rank 3 has no price
        vals.__set_LockPiecesCount(2);
        // At 20 x 10 = 200 coins a search, 1000 coins pay for five.
        user().__set_SoftMoney(1000);
        // Enough for one lock of rank 2 at 30, but not for ranks 1 and 2 together at 40.
        user().__set_HardMoney(35);
        store().setUserTeam(storytest::squad(5001));
    }

    // The entry's search, with the first search's answer queued (none: a failed transport).
    tq::MenuPvPDetail* openDetail(const so::Response* first = nullptr) {
        hub_ = openHub();
        pressHubButton(hub_, "btnPvP");
        settle();
        entry_ = dynamic_cast<tq::MenuPvPSearch*>(top());
        if (!entry_) return nullptr;
        // Has to be queued before the button is pressed, because the screen searches as it opens.
        if (first) server().answer(34, *first);
        // Looks the button up by its node's name and presses its entry directly, so it doesn't
        // matter where the entry screen's focus stands.
        for (const auto& button : entry_->getKeyState().getButtons()) {
            if (button.second.node && button.second.node->getName() == "btnSearch")
                KeyMgr::pressEntry(button.second);
        }
        settle();
        frame();
        return dynamic_cast<tq::MenuPvPDetail*>(top());
    }

    // The piece's lock button and its item.
    engine::Node* pieceButton(tq::MenuPvPDetail* detail, int key) {
        // Items are told apart by tag, which holds the piece's key and not its id. A key without
        // an item gives null.
        for (engine::Node* item : grid(detail)->getInnerContainer()->getChildren()) {
            if (item->getTag() == key) return find("btnCardGoods", item);
        }
        return nullptr;
    }
    bool locked(tq::MenuPvPDetail* detail, int key) {
        engine::Node* button = pieceButton(detail, key);
        // The mark isn't under the button: the search for "selected" starts three parents above
        // it. A piece that isn't in the grid counts as not locked.
        return button && find("selected", button->getParent()->getParent()->getParent())->isVisible();
    }
    engine::ui::ScrollView* grid(tq::MenuPvPDetail* detail) {
        return dynamic_cast<engine::ui::ScrollView*>(find("rewardsGrid", detail));
    }

    void challenge(tq::MenuPvPDetail* detail) {
        // Enter acts on the focused button, so the focus has to be moved there first.
        detail->setkeybyname("btnChallenge");
        press(Key::Enter);
    }

    tq::MenuMain* hub_ = nullptr;
    tq::MenuPvPSearch* entry_ = nullptr;
};

TEST_F(PvPDetailTest, TheFirstSearchGoesAtOnceAndTwoPressesWithinASecondSendOne) {
    const so::Response first = found();
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(server().count(34), 1u) << "searched as it opened";
    EXPECT_EQ(server().count(35), 1u) << "the opponent confirmed";
    // 20 x 10 = 200 coins are taken once the opponent is found, which leaves 800.
    EXPECT_EQ(user().SoftMoney, 1000 - kPrice * 10);
    EXPECT_EQ(textOf("cost"), "200");
    // Queued ahead of a press that must send nothing, so it is still waiting for the search that
    // goes out after the pause.
    server().answer(34, found());
    detail->setkeybyname("btnSearch");
    press(Key::Enter);
    settle();
    EXPECT_EQ(server().count(34), 1u) << "within a second of the last search";
    // Just over the one-second limit between searches.
    wait(1.05);
    // No time passes between these two presses, so the second falls under the limit that the first
    // has just started. The balance then shows two searches in all: 1000 - 400 = 600.
    press(Key::Enter);
    press(Key::Enter);
    settle();
    EXPECT_EQ(server().count(34), 2u) << "one search for two quick presses";
    EXPECT_EQ(user().SoftMoney, 1000 - 2 * kPrice * 10);
}

TEST_F(PvPDetailTest, EachKindOfSearchAnswerShowsWhatItMeans) {
    // Found: the opponent with what a win and a loss are worth.
    const so::Response first = found();
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shown("opDetailNode"));
    EXPECT_FALSE(shown("errorNode"));
    const struct {
        const char* label;
        const char* text;
    } labels[] = {{"userName", "Gull Rock Rovers"},
                  {"level", "12"},
                  {"coin", "5400"},
                  {"fans", "1800"},
                  {"earnFans", "+22"},
                  {"earnCoin", "+1200"},
                  {"lostFans", "-5"},
                  {"timer", "60"}};
    // Compares the labels' own text; the timer reads a full 60 because the opponent has only just
    // appeared.
    for (const auto& l : labels) EXPECT_EQ(textOf(l.label), l.text) << l.label;
    EXPECT_TRUE(seenText("Gull Rock Rovers"));
    EXPECT_TRUE(seenText("+1200"));
    EXPECT_EQ(missingGlyphs(), 0);

    // Not found: the server's words; a failed transport: text 363. Neither is charged.
    struct Case {
        const char* what;
        bool transport;
        std::string shown;
    };
    const Case cases[] = {{"a positive result", false, "No opponent is free just now"},
                          {"a failed transport", true, text(363)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew on each pass, since the check is that a search without an opponent leaves the
        // balance as it was.
        const int coins = user().SoftMoney;
        if (c.transport) {
            server().failNext(34);
        } else {
            so::Response none;
            // For a search, 1 means that no opponent came and the message is to be shown. For a
            // challenge the same value still leads to the preview.
            none.__set_Result(1);
            none.__set_Message(c.shown);
            server().answer(34, none);
        }
        // Each pass makes a new search, which would be dropped within a second of the last one.
        wait(1.05);
        detail->setkeybyname("btnSearch");
        press(Key::Enter);
        settle();
        frame();
        EXPECT_EQ(top(), detail);
        EXPECT_TRUE(shown("errorNode"));
        EXPECT_FALSE(shown("opDetailNode"));
        EXPECT_EQ(textOf("errorMsg"), c.shown);
        EXPECT_TRUE(seenText(c.shown));
        EXPECT_EQ(user().SoftMoney, coins);
        // The loading display must go away after a failure too, not only after an opponent is
        // found.
        EXPECT_FALSE(loadingShown());
    }
    // The opponent shown before is gone: the challenge sends nothing.
    EXPECT_FALSE(detail->isOpponentShown());
    challenge(detail);
    settle();
    EXPECT_EQ(server().count(38), 0u);
}

TEST_F(PvPDetailTest, ThePiecesGridPlacesThreeFourAndSixPieces) {
    const struct {
        std::vector<int> ranks;
        // Three columns stand 145 apart and rows 185 apart, with Y counted up from the bottom. The
        // first row sits at the inner height less 185: 217 - 185 = 32, 370 - 185 = 185, 555 - 185
        // = 370. Six pieces fill two rows but get the height of three, 3 x 185 = 555, so their
        // second row stands at 185 and not at 0.
        std::vector<engine::Vec2> places;
        float innerHeight;
    } cases[] = {
        {{1, 1, 1}, {{0, 32}, {145, 32}, {290, 32}}, 217},
        {{1, 1, 1, 1}, {{0, 185}, {145, 185}, {290, 185}, {0, 0}}, 370},
        {{1, 1, 1, 1, 1, 1}, {{0, 370}, {145, 370}, {290, 370}, {0, 185}, {145, 185}, {290, 185}}, 555},
        {{}, {}, 217},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranks.size());
        const so::Response first = found(c.ranks);
        tq::MenuPvPDetail* detail = openDetail(&first);
        ASSERT_NE(detail, nullptr);
        engine::ui::ScrollView* list = grid(detail);
        ASSERT_NE(list, nullptr);
        // The content is 415 wide; a view wider than that keeps its own width.
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().width, std::max(415.0f, list->getContentSize().width));
        EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, c.innerHeight);
        const auto rows = testsupport::rowsOf(list, tq::MenuPvPDetail::kPieceLayout);
        ASSERT_EQ(rows.size(), c.places.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FLOAT_EQ(rows[i]->getPositionX(), c.places[i].x) << i;
            EXPECT_FLOAT_EQ(rows[i]->getPositionY(), c.places[i].y) << i;
            // The tag is the piece's key, which starts at 1, while the row index starts at 0.
            EXPECT_EQ(rows[i]->getTag(), int(i + 1));
        }
        EXPECT_EQ(shown("noCard"), c.ranks.empty());
        // Each piece is one focus target, and an empty grid has none.
        EXPECT_EQ(detail->getPieceFocus().getButtons().size(), c.ranks.size());
        settle();
        // Two Backs close the search and the PvP entry. The hub is then popped as well, because
        // openDetail opens a hub of its own on the next pass.
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
        ASSERT_EQ(top(), hub_);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(PvPDetailTest, LocksArePricedByRankAndHeldToTheLimit) {
    // Ranks 1 (10 diamonds), 2 (30) and 3 (no price: free); the user has 35 diamonds, two locks.
    const so::Response first = found({1, 2, 3});
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shown("lblClickToLock"));
    EXPECT_FALSE(shown("nodeCost"));
    // Locks held against the limit of two that SetUp gives.
    EXPECT_EQ(textOf("LockedNum"), "0 / 2");

    tap(pieceButton(detail, 2));
    EXPECT_TRUE(locked(detail, 2));
    EXPECT_EQ(textOf("diamondUsed"), "30");
    EXPECT_EQ(textOf("LockedNum"), "1 / 2");
    EXPECT_TRUE(shown("nodeCost"));
    EXPECT_FALSE(shown("lblClickToLock"));
    // 30 + 10 is more than the 35 held: the diamond dialog, no lock.
    tap(pieceButton(detail, 1));
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
    // The dialog has to be closed before the pieces below it are tapped again.
    pressDialogButton(0);
    settle();
    EXPECT_FALSE(locked(detail, 1));
    // The refused lock must not have been added to the sum, which stays at 30 and not 40.
    EXPECT_EQ(detail->getLockedCost(), 30);
    // A rank without a price locks for nothing.
    tap(pieceButton(detail, 3));
    // The sum stays at 30 + 0, yet the free lock still takes up one of the two places.
    EXPECT_TRUE(locked(detail, 3));
    EXPECT_EQ(textOf("diamondUsed"), "30");
    EXPECT_EQ(textOf("LockedNum"), "2 / 2");
    // Unlocking frees the price and the place; the limit holds.
    tap(pieceButton(detail, 2));
    EXPECT_FALSE(locked(detail, 2));
    EXPECT_EQ(textOf("diamondUsed"), "0");
    tap(pieceButton(detail, 1));
    EXPECT_TRUE(locked(detail, 1));
    tap(pieceButton(detail, 2));
    EXPECT_FALSE(locked(detail, 2)) << "two locks at most";
    // The list follows the order of locking, not the keys: 3 was already in when 1 took the place
    // that 2 had left.
    EXPECT_EQ(detail->getLockedPieces(), (std::vector<int>{3, 1}));
    EXPECT_EQ(textOf("diamondUsed"), "10");
    EXPECT_EQ(user().HardMoney, 35) << "nothing is charged on the client";

    // A new search forgets the locks: the challenge after it names none.
    server().answer(34, found({1, 2, 3}));
    wait(1.05);
    detail->setkeybyname("btnSearch");
    press(Key::Enter);
    settle();
    // The same three pieces come back, so an empty list shows that locks belong to one search and
    // not to a piece's key or id.
    EXPECT_TRUE(detail->getLockedPieces().empty());
    EXPECT_FALSE(locked(detail, 1));
    EXPECT_EQ(textOf("LockedNum"), "0 / 2");
    server().answer(38, cm::Response());
    challenge(detail);
    settle();
    cm::Request sent;
    // Only one challenge goes out in this test, so the first recorded request is the one just
    // sent.
    ASSERT_TRUE(server().sent(38).front().decode(sent));
    EXPECT_TRUE(sent.PiecesIDsLocked.empty());
    EXPECT_EQ(sent.TeamId1, kOpponentId);
    EXPECT_EQ(sent.TeamId0, user().Id);
    EXPECT_EQ(static_cast<int>(sent.MatchMode), static_cast<int>(clubsim::structs::MatchMode::MODE_PVP));
}

// Prices at the ends of the int range: the search's price times the level, the balance after
// it and the sum of the locks' prices are worked out in 64 bits and shown saturated.
TEST_F(PvPDetailTest, PricesAtTheEndsOfTheRangeBookSaturatedSums) {
    // At level 10 the largest price comes to 21474836470, so the label stops at 2147483647 and the
    // balance ends at 0, not below it. The smallest comes to -21474836480, and taking that from 5
    // coins adds so much that the balance stops at INT_MAX. A price of -1 shows as -10 and would
    // add 10 to a balance that is already full.
    const struct {
        int price;
        int coins;
        const char* cost;
        int coinsAfter;
    } cases[] = {
        {INT_MAX, INT_MAX, "2147483647", 0},
        {INT_MIN, 5, "-2147483648", INT_MAX},
        {-1, INT_MAX, "-10", INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        store().getGlobalVals().__set_SearchOpSoftCost(c.price);
        user().__set_SoftMoney(c.coins);
        const so::Response first = found();
        tq::MenuPvPDetail* detail = openDetail(&first);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(textOf("cost"), c.cost);
        EXPECT_TRUE(seenText(c.cost));
        EXPECT_EQ(user().SoftMoney, c.coinsAfter);
        press(Key::Back);
        settle();
        press(Key::Back);
        settle();
    }

    // Two locks at the largest price: their sum is kept whole, the label saturated.
    store().getGlobalVals().__set_SearchOpSoftCost(kPrice);
    store().getGlobalVals().__set_LockPiecesCost({{1, INT_MAX}, {2, INT_MAX}});
    user().__set_SoftMoney(1000);
    user().__set_HardMoney(INT_MAX);
    const so::Response first = found({1, 2});
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    tap(pieceButton(detail, 1));
    tap(pieceButton(detail, 2));
    EXPECT_TRUE(locked(detail, 2));
    // Both locks together come to 2 x 2147483647 = 4294967294, and the label shows the largest int
    // instead.
    EXPECT_EQ(textOf("diamondUsed"), "2147483647");
    tap(pieceButton(detail, 1));
    EXPECT_FALSE(locked(detail, 1));
    // Shows that only the label is capped: 4294967294 - 2147483647 leaves exactly one price. Had
    // the sum itself been stored capped, taking off one lock would have left 0.
    EXPECT_EQ(textOf("diamondUsed"), "2147483647") << "one lock left, at its whole price";
    tap(pieceButton(detail, 2));
    EXPECT_EQ(textOf("diamondUsed"), "0");
}

TEST_F(PvPDetailTest, AnOpponentIsHeldForSixtyOneTicksWhileItShowsAndNothingIsOut) {
    const so::Response first = found();
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    // The one-second clock runs while the opponent shows.
    wait(10.5);
    // Read from the screen and not assumed, since the number of ticks within 10.5 seconds depends
    // on when the clock began. The label drops any fraction.
    const float left = detail->getCountdown();
    EXPECT_LT(left, 60.0f);
    EXPECT_EQ(textOf("timer"), std::to_string(int(left)));
    // A challenge that is out stops it, so a match the server computed is never dropped.
    server().answerHeld(38, cm::Response());
    challenge(detail);
    // Makes sure that the request is really waiting at the server before time is let pass.
    ASSERT_TRUE(untilHeld(1));
    // Longer than a whole hold, so a clock that was still running would have closed the screen.
    wait(70.0);
    EXPECT_EQ(top(), detail);
    EXPECT_FLOAT_EQ(detail->getCountdown(), left);
    server().http().releaseAll();
    settle();
    ASSERT_TRUE(topIs(ScreenType::ScnPreview)) << "the answer went to the preview";
    QuorvelLib::Director::popScene();
    frame();
    ASSERT_EQ(top(), detail);

    // A new opponent: 60 ticks count it down to 0, the 61st closes the screen.
    server().answer(34, found());
    wait(1.05);
    detail->setkeybyname("btnSearch");
    press(Key::Enter);
    settle();
    // A new opponent starts again from 60, not from what the last one had left.
    ASSERT_FLOAT_EQ(detail->getCountdown(), 60.0f);
    // Calls the clock's tick directly with whole seconds, so that the count is exact and the edge
    // between the 60th and 61st tick can be checked.
    for (int tick = 1; tick <= 60; ++tick) detail->scheduleUpdate(1.0f);
    frame();
    EXPECT_EQ(textOf("timer"), "0");
    EXPECT_EQ(top(), detail);
    detail->scheduleUpdate(1.0f);
    frame();
    EXPECT_EQ(top(), entry_) << "back on the PvP entry";
}

TEST_F(PvPDetailTest, TheClockWaitsWhileNoOpponentShows) {
    tq::MenuPvPDetail* detail = openDetail();  // the first search fails: no opponent shows
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(shown("opDetailNode"));
    wait(70.0);
    // A running clock would have closed the screen within these 70 seconds.
    EXPECT_EQ(top(), detail);
    EXPECT_FLOAT_EQ(detail->getCountdown(), 60.0f);
    // The challenge sends nothing before an opponent is shown.
    challenge(detail);
    settle();
    EXPECT_EQ(server().count(38), 0u);
}

TEST_F(PvPDetailTest, TheChallengeStartsTheMatchAndSettlesGoodsBagAndCount) {
    const struct {
        const char* what;
        // Not simply zero for success: 0x40 is settled just as 0 is, whereas 1 opens the preview
        // but leaves goods and bag alone, and -1 opens no preview.
        int result;
        int score0, score1;
        bool preview;
        // The bag starts with 2 and the answer names 1 robbed piece. A win adds it, 2 + 1 = 3; a
        // draw or a loss takes it away, 2 - 1 = 1; with results 1 and -1 it stays at 2.
        int bagQuantity;  // of the robbed piece's goods afterwards (-1: not in the bag)
    } cases[] = {
        {"a win", 0, 2, 0, true, 3},
        {"a win with the achievement bit", 0x40, 2, 0, true, 3},
        {"a draw", 0, 1, 1, true, 1},
        {"a loss", 0, 0, 1, true, 1},
        {"a positive result", 1, 2, 0, true, 2},
        {"a refusal", -1, 2, 0, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clubsim::structs::Goods held;
        held.__set_Id(6000);
        held.__set_Quantity(2);
        // Set again on each pass, because the pass before may have changed the bag, the count and
        // the coins.
        store().getBag() = {{6000, held}};
        user().__set_pvpCount(1);
        user().__set_SoftMoney(1000);
        const so::Response first = found();
        tq::MenuPvPDetail* detail = openDetail(&first);
        ASSERT_NE(detail, nullptr);
        cm::Response answer;
        answer.__set_Result(static_cast<int8_t>(c.result));
        answer.__set_Message("The opponent is in a match");
        answer.MatchResult.__set_Score0(static_cast<int16_t>(c.score0));
        answer.MatchResult.__set_Score1(static_cast<int16_t>(c.score1));
        clubsim::structs::Goods robbed;
        robbed.__set_Id(6000);
        robbed.__set_Quantity(1);
        answer.__set_RobPieces({robbed});
        answer.__set_opTeam(storytest::squad(7001));
        answer.__set_CreditGot(10);
        // Copied after the search has been paid for, so the record that the server sends back
        // differs from the client's only in the count.
        clubsim::structs::Userbase after = user();
        after.__set_pvpCount(2);
        answer.__set_UserBase(after);
        server().answer(38, answer);
        challenge(detail);
        settle();
        frame();
        EXPECT_EQ(topIs(ScreenType::ScnPreview), c.preview);
        const auto bag = store().getBag();
        auto goods = bag.find(6000);
        EXPECT_EQ(goods == bag.end() ? -1 : goods->second.Quantity, c.bagQuantity);
        if (c.preview) {
            EXPECT_EQ(store().getGameResult().Score0, c.score0);
            EXPECT_EQ(store().getGotCampScore(), 10);
            // Checked before it is dereferenced in the next check.
            ASSERT_TRUE(store().CurrentClub1);
            EXPECT_EQ(store().CurrentClub1->getTeamData().Players.size(),
                      storytest::squad(7001).Players.size());
            EXPECT_EQ(user().pvpCount, 2) << "the server's record is kept";
            // Result 1 takes over the score and the user's record but no goods; the other answers
            // that reach the preview leave the one robbed piece here.
            EXPECT_EQ(store().getMatchGoods().size(), c.result == 1 ? 0u : 1u);
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "The opponent is in a match");
            // A refusal must not use up one of the day's challenges, so the record in the answer
            // is ignored.
            EXPECT_EQ(user().pvpCount, 1);
        }
        // Each screen uncovered may ask the server again: its answer comes before it goes.
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            settle();
            QuorvelLib::Director::popScene();
            frame();
        }
        settle();
        // Cleared by hand, as the result 1 case expects no goods and runs right after a loss,
        // which leaves one.
        store().setMatchGoods({});
    }
}

TEST_F(PvPDetailTest, TheRemoteMovesBetweenTheButtonsAndThePieces) {
    // Two pieces are enough to step from one to the next and then past the end. The first costs 10
    // diamonds to lock, which the 35 held cover.
    const so::Response first = found({1, 1});
    tq::MenuPvPDetail* detail = openDetail(&first);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(focusName(), "btnSearch");
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnChallenge");
    press(Key::Up);
    // The first Up returns from the challenge to the search button, the second goes on to the
    // line-up button.
    press(Key::Up);
    EXPECT_EQ(focusName(), "duishouzhengxing");
    press(Key::Left);
    // The pieces have a key state of their own, installed only while the focus is among them; the
    // buttons' focus comes back when it is left.
    EXPECT_TRUE(detail->getPieceFocus().isInstalled()) << "left goes to the pieces";
    EXPECT_EQ(focusedNode(), pieceButton(detail, 1));
    press(Key::Enter);
    EXPECT_TRUE(locked(detail, 1));
    press(Key::Right);
    EXPECT_EQ(focusedNode(), pieceButton(detail, 2));
    press(Key::Right);
    EXPECT_FALSE(detail->getPieceFocus().isInstalled()) << "right past the last piece leaves them";
    EXPECT_EQ(focusName(), "duishouzhengxing");
    // The line-up panel slides in and out.
    press(Key::Enter);
    wait(0.5);
    // The button's tag records the panel's state, 1 for in and 0 for out. The focus stays on the
    // button, so the same key reverses the slide, and each half-second wait lets the panel reach
    // its place before its X is read.
    EXPECT_EQ(find("duishouzhengxing")->getTag(), 1);
    EXPECT_FLOAT_EQ(find("teamPanel")->getPositionX(), 760) << "the line-up panel came in";
    press(Key::Enter);
    wait(0.5);
    EXPECT_EQ(find("duishouzhengxing")->getTag(), 0);
    EXPECT_FLOAT_EQ(find("teamPanel")->getPositionX(), 1364);
}

}  // namespace
