// The fragments screen, opened from the main menu's "btnFragment" by the remote: how fragments
// fall into the collected and collecting lists, the badges, the row places, the clone list's one
// row per kind, the exchange reply, the clone confirmation or shortage box, a disassembly taking
// a row out and the rows sliding up, and the drop finder with its jump to the chapter map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/Thriftserialize.h"
#include "copyPlayer_types.h"
#include "disassemblyPlayers_types.h"
#include "getFriends_types.h"
#include "getTargetClub_types.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/cards/MenuFragment.h"
#include "screens/hub/MenuMain.h"
#include "screens/story/MenuChapter.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"
#include "usePieces_types.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuFragment;
namespace ts = clubsim::transport;

// Makes one bag piece. Quantity counts against Package: 25 pieces at Package 10 are two exchanges,
// 8 are two short of one. The default DropOut of 1 lets general fragments fill such a gap, and 0
// forbids it.
clubsim::structs::Goods fragment(int id, int rank, int package, int quantity, int dropOut = 1,
                                 std::vector<int32_t> drops = {}) {
    clubsim::structs::Goods piece;
    piece.__set_Id(id);
    // Kept apart from Id so that a request shows which of the two it carries: for fragment 1 the
    // exchange sends 1 and the drop finder 9001.
    piece.__set_UniqueID(id + 9000);
    piece.__set_Name("Fragment " + std::to_string(id));
    piece.Category = clubsim::structs::CategoryType::Piece;
    piece.__set_Rank(int8_t(rank));
    piece.__set_Package(int8_t(package));
    piece.__set_Quantity(quantity);
    piece.__set_DropOut(dropOut);
    piece.__set_inClubs(drops);
    return piece;
}

// Makes one team card. Cards with the same kind share a clone row, and joker is the number of
// general fragments a clone costs. Level 7 differs on purpose from the level 1 that the clone
// list's base card must show.
clubsim::structs::Player card(int id, int kind, int joker) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(kind);
    player.__set_Name("Card " + std::to_string(id));
    player.__set_Rank(clubsim::structs::RankDef::RANK_PRIMARY);
    player.__set_Level(7);
    player.__set_Joker(int16_t(joker));
    return player;
}

// Gives the serialized record as a string for a card's preDisGot. The length is passed on, so zero
// bytes inside the record do not cut it short, and the string holds its own copy once the shared
// array is gone.
std::string encoded(const clubsim::structs::structRewards& rewards) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&rewards, &length);
    return std::string(bytes.get(), size_t(length));
}

class FragmentTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Percent of a package that general fragments may fill, by rank. Rank 1 has 30, so a
        // package of 10 takes up to 3 of them. Ranks 3 and 4 have no entry, which the list test
        // relies on.
        store().getGlobalVals().__set_JokerRate({{0, 20}, {1, 30}, {2, 30}, {5, 40}, {7, 50}, {9, 50}});
        // Five general fragments cover the 2 missing from an 8 of 10 piece, yet fall short of a
        // clone that costs 8.
        user().__set_Joker(5);
        user().__set_BagSize(100);
        store().getBag().clear();
        store().setUserTeam(clubsim::structs::Userteam());
        store().setPlayerStates({});
    }
    // Replaces the whole bag. Items are keyed by Id, so of two items with the same Id the later
    // one stays.
    void setBag(const std::vector<clubsim::structs::Goods>& items) {
        store().getBag().clear();
        for (const auto& item : items) store().getBag()[item.Id] = item;
    }
    // Builds a fresh team and swaps it in whole, so cards from an earlier call do not linger. A
    // repeated PlayerId keeps the last card.
    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }

    // The fragments from the hub's "btnFragment": Right four times from the mode button.
    MenuFragment* openFragments() {
        // The hub is opened once per test and used again, so a test that loops over cases can call
        // this after each Back.
        if (!hub) hub = openHub();
        // Puts the focus at a known start. After a return from the fragments it would be
        // elsewhere, and the four Rights would end on another button.
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Right, Key::Right, Key::Right});
        EXPECT_EQ(focusName(), "btnFragment");
        press(Key::Enter);
        auto* screen = dynamic_cast<MenuFragment*>(top());
        // A fatal gtest assertion cannot stand in a function that returns a value, so a wrong
        // screen is reported here and null returned; callers stop with their own ASSERT_NE.
        EXPECT_NE(screen, nullptr) << "the hub opens the fragments itself, not a stand-in";
        if (!screen) return nullptr;
        untilRunning(screen);
        frame();
        return screen;
    }
    // Takes the tab from 0 while the check boxes count from 1. Left comes first because the focus
    // may still be inside a list, and Left leads from there back to the tabs.
    void chooseTab(MenuFragment* screen, int tab) {
        press(Key::Left);
        screen->setkeybyname("checkBox" + std::to_string(tab + 1));
        press(Key::Enter);
        frame();
    }
    // Every row of the tab built (scrolled through), by tag in list order.
    std::vector<int> rowIds(MenuFragment* screen, int tab) {
        testsupport::scrollThrough(screen->getList(tab));
        screen->getList(tab)->jumpToPercentVertical(0);
        frame();
        std::vector<engine::Node*> built = screen->builtRows(tab);
        // The order in which builtRows hands out the rows is not relied on. A larger y is higher
        // on the screen, so sorting downwards by y gives the order a player reads.
        std::sort(built.begin(), built.end(),
                  [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
        std::vector<int> ids;
        for (engine::Node* row : built) ids.push_back(row->getTag());
        return ids;
    }
    // The reward popup takes keys once it has come up.
    void closeResult(MenuFragment* screen) {
        wait(3.0);
        press(Key::Back);
        untilRunning(screen);
        frame();
    }
    // Row heights from the top down; sorting through reverse iterators gives the descending order.
    // It reads just the rows already built and does not scroll, so rowIds has to run first where
    // rows may still be unbuilt.
    static std::vector<float> rowYs(MenuFragment* screen, int tab) {
        std::vector<float> ys;
        for (engine::Node* row : screen->builtRows(tab)) ys.push_back(row->getPositionY());
        std::sort(ys.rbegin(), ys.rend());
        return ys;
    }

    // Null until the first openFragments. Tests also compare it with the top screen to see that
    // they are back on the hub.
    tq::MenuMain* hub = nullptr;
};

TEST_F(FragmentTest, FragmentsFallIntoTheirListsByPiecesRankAndGeneralFragments) {
    setBag({
        fragment(1, 2, 10, 25),    // two exchanges, rank group 5 and 2
        fragment(2, 9, 10, 10),    // one exchange, top group
        fragment(3, 4, 10, 10),    // counted, a rank of no group: no row
        fragment(4, 1, 10, 8),     // 2 missing, 3 may be general, 5 held: completable
        fragment(5, 1, 10, 8, 0),  // DropOut 0: never completable
        fragment(6, 7, 10, 1),     // collecting, group 7
        fragment(7, 3, 10, 9),     // rank 3 has no rate: nothing completable, no group: no row
        fragment(8, 1, 0, 4),      // Package 0: not listed, not counted
    });
    MenuFragment* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    // The rank 9 piece stands before the rank 2 piece although its id is higher and it has fewer
    // exchanges: the rank group decides the order.
    EXPECT_EQ(rowIds(screen, 0), (std::vector<int>{2, 1}));
    EXPECT_EQ(textOf("num1"), "4") << "2 + 1 + 1 exchanges";
    EXPECT_TRUE(seen("numItem1"));
    EXPECT_FALSE(shown("empty1"));
    chooseTab(screen, 1);
    // Fragment 4 leads because it can be completed, then rank 7, then rank 1. Fragment 5 has the
    // same numbers as 4, but DropOut 0 sends it to the end.
    EXPECT_EQ(rowIds(screen, 1), (std::vector<int>{4, 6, 5}));
    // One more than the rows: fragments 4, 5, 6 and 7 are all short of a package and counted,
    // though 7 gets no row.
    EXPECT_EQ(textOf("num2"), "4");
    EXPECT_TRUE(logged("fragment 8 has Package 0")) << "the unusable fragment is logged";
    // The completable row offers the exchange and shows the general fragments it would use.
    engine::Node* completable = screen->builtRows(1).front();
    for (engine::Node* row : screen->builtRows(1))
        if (row->getTag() == 4) completable = row;
    EXPECT_TRUE(shown("btnExchange", completable));
    EXPECT_FALSE(shown("btnGet1", completable));
    // Two pieces are missing and 30 percent of 10 allows three, hence 2 of 3. The five held do not
    // appear in the text.
    EXPECT_EQ(textOf("generalFrags", completable), "2/3");
    picture("fragments-collecting");
    for (engine::Node* row : screen->builtRows(1)) {
        if (row->getTag() != 5) continue;
        EXPECT_FALSE(shown("btnExchange", row));
        EXPECT_FALSE(shown("generalFrags", row)) << "no general fragments for DropOut 0";
    }
}

TEST_F(FragmentTest, BadgesRowPlacesAndTheEmptyNotices) {
    struct Case {
        std::vector<clubsim::structs::Goods> bag;
        const char* badge;  // null: hidden
        float inner;
        std::vector<float> ys;
    };
    // The badge adds up exchanges over the bag. 90 pieces make 9, the last number shown as it is;
    // twice 50 make 10 and show as 9+. One piece short of the next package adds nothing.
    const Case cases[] = {
        {{}, nullptr, 550, {}},
        {{fragment(1, 2, 10, 90)}, "9", 550, {360}},
        {{fragment(1, 2, 10, 50), fragment(2, 2, 10, 50)}, "9+", 550, {360, 170}},
        {{fragment(1, 2, 10, 10), fragment(2, 2, 10, 10), fragment(3, 2, 10, 10)}, "3", 760, {570, 380, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ys.size());
        setBag(c.bag);
        MenuFragment* screen = openFragments();
        ASSERT_NE(screen, nullptr);
        if (c.badge) {
            EXPECT_EQ(textOf("num1"), c.badge);
            EXPECT_TRUE(seen("num1"));
        } else {
            EXPECT_FALSE(shown("numItem1"));
            EXPECT_TRUE(seen("empty1"));
        }
        // One or two rows leave the inner height at 550. From three rows on it is 190 for each row
        // plus another 190, so three give 760. The first row sits 190 below the top: 550 - 190 =
        // 360 and 760 - 190 = 570.
        EXPECT_EQ(screen->getList(0)->getInnerContainerSize().height, c.inner);
        // Called for its scrolling, which builds the rows that rowYs then reads; the ids do not
        // matter here.
        rowIds(screen, 0);
        EXPECT_EQ(rowYs(screen, 0), c.ys);
        press(Key::Back);
        frame();
    }
}

TEST_F(FragmentTest, TheCloneListHasOneRowPerKindAndItsButtonConfirmsOrSendsToTheShop) {
    // Cards 11 and 12 share kind 500, so just the lower id gets a row. Kind 600 costs 8 against 30
    // and comes second: the dearer clone stands first, while the disassembly list starts with the
    // cheapest.
    setTeam({card(11, 500, 30), card(12, 500, 30), card(13, 600, 8)});
    MenuFragment* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    chooseTab(screen, 2);
    EXPECT_EQ(rowIds(screen, 2), (std::vector<int>{11, 13})) << "one row per kind, the lower id, by price";
    // Checked with a fatal assertion because at(500) below would throw if the kind were absent.
    ASSERT_EQ(screen->getCloneBases().count(500), 1u);
    picture("fragments-clone");
    // The row shows what a clone starts as, not the team's card: rank 0 and level 1, where card 11
    // has level 7.
    EXPECT_EQ(int(screen->getCloneBases().at(500).Rank), 0);
    EXPECT_EQ(screen->getCloneBases().at(500).Level, 1);

    // The second row costs 8 with 5 general fragments: the shortage box, whose OK opens the shop.
    user().__set_Joker(5);
    press(Key::Right);
    press(Key::Down);
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), "Note");
    press(Key::Enter);
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuShopCommodity));
    press(Key::Back);
    untilRunning(screen);

    // Exactly the price: the confirmation, and OK sends the kind.
    user().__set_Joker(8);
    // No arrow keys this time: the focus is still on the second row's button after the shop has
    // closed. The screen was opened with 5 general fragments, so the confirmation also shows that
    // the check reads the count at the press.
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", top()), tq::fillTexts(text(1554), {"Card 13", "8"}));
    ts::copyPlayer::Response cloned;
    cloned.__set_PlayerGot(card(14, 600, 8));
    cloned.__set_Joker(0);
    // The reply is laid ready before OK is pressed, since the press itself sends the request.
    server().answer(18, cloned);
    press(Key::Enter);
    settle();
    ts::copyPlayer::Request request;
    ASSERT_EQ(server().count(18), 1u);
    ASSERT_TRUE(server().sent(18).front().decode(request));
    // The request names the kind and not card 13, which merely stands for it in the list.
    EXPECT_EQ(request.UniqueID, 600);
    EXPECT_EQ(store().getUserTeam().Players.count(14), 1u);
    EXPECT_EQ(textOf("GeneralFragNum", screen->getRootNode()), "0");
    EXPECT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
}

TEST_F(FragmentTest, AnExchangeBringsTheCardTakesThePiecesAndRebuildsBothLists) {
    // Fragment 1 is exactly one package and fills the first list alone, so using it up must leave
    // that list empty. Fragment 2, two short, belongs to the collecting list.
    setBag({fragment(1, 2, 10, 10), fragment(2, 1, 10, 8)});
    setTeam({card(11, 500, 30)});
    MenuFragment* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    chooseTab(screen, 2);  // built once: the exchange sets it to be built again
    chooseTab(screen, 0);
    press(Key::Right);
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(screen->builtRows(0).front(), "btnExchange"));
    ts::usePieces::Response answer;
    answer.PlayersGot[21] = card(21, 700, 30);
    answer.PlayersGot[22] = card(22, 701, 30);
    // The two cards went straight into the map, past the setter, so the field has to be marked as
    // present by hand.
    answer.__isset.PlayersGot = true;
    // Id 99 is not in the bag. A removal for an item the user does not hold must not disturb the
    // removal of the ten real pieces.
    answer.__set_Goods2Remove({{1, 10}, {99, 3}});
    // The reply carries the new total of general fragments, not a difference: the user goes from 5
    // to 2.
    answer.__set_Joker(2);
    answer.__set_Result(0x40);
    server().answer(16, answer);
    press(Key::Enter);
    settle();
    ts::usePieces::Request request;
    ASSERT_TRUE(server().sent(16).front().decode(request));
    EXPECT_EQ(request.GoodsIdList, std::vector<int32_t>{1});
    EXPECT_EQ(store().getUserTeam().Players.count(21), 1u);
    EXPECT_EQ(store().getUserTeam().Players.count(22), 1u);
    EXPECT_EQ(store().getBag().count(1), 0u) << "all ten pieces used";
    EXPECT_EQ(store().getGeneralFragNum(), 2);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    closeResult(screen);
    // A null state means the keys act on the tabs; inside a list the state points to that tab's
    // own focus. The first list is empty now, so the focus cannot stay in it.
    EXPECT_EQ(screen->getState(), nullptr) << "the keys are back on the tabs";
    EXPECT_TRUE(seen("empty1"));
    chooseTab(screen, 2);
    EXPECT_EQ(rowIds(screen, 2), (std::vector<int>{11, 21, 22})) << "each kind once, the new cards included";
}

TEST_F(FragmentTest, BreakingDownTheThirdOfFiveRowsSlidesTheRowsAboveItUp) {
    clubsim::structs::structRewards yield;
    yield.__set_Joker(3);
    yield.__set_SoftMoney(350);
    std::vector<clubsim::structs::Player> team;
    for (int k = 0; k < 5; ++k) {
        // Cards 31 to 35 cost 10 to 14, so the cheapest-first order expected below is also the
        // order of their ids.
        clubsim::structs::Player player = card(31 + k, 800 + k, 10 + k);  // cheapest first
        // Only card 31 has a yield that decodes. The space after the second escape matters:
        // without it the b of the next word would be read as one more hex digit.
        player.__set_preDisGot(k == 0 ? encoded(yield) : std::string("\x0b\xff broken"));
        team.push_back(player);
    }
    // At a price of 1 this card would head the list, so its absence is plain to see. Its entry has
    // the value 0: being in the state map is enough to keep it out.
    team.push_back(card(40, 900, 1));
    setTeam(team);
    store().setPlayerStates({{40, 0}});
    MenuFragment* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    chooseTab(screen, 3);
    EXPECT_EQ(rowIds(screen, 3), (std::vector<int>{31, 32, 33, 34, 35}))
        << "a card with any state entry stays out";
    for (engine::Node* row : screen->builtRows(3)) {
        if (row->getTag() == 31) EXPECT_EQ(textOf("money", row), "350");
        if (row->getTag() == 32) EXPECT_EQ(textOf("money", row), "0") << "an undecodable yield shows zeros";
    }
    // Five rows and one more row height: 6 * 190 = 1140.
    EXPECT_EQ(screen->getList(3)->getInnerContainerSize().height, 1140.0f);
    picture("fragments-disassembly");

    // A refused disassembly leaves nothing selected for the next one.
    ts::disassemblyPlayers::Response refused;
    refused.__set_Result(-3);
    refused.__set_Message("Not now");
    server().answer(17, refused);
    for (engine::Node* row : screen->builtRows(3))
        if (row->getTag() == 32) tap(tq::seek<engine::Node>(row, "btnSelect"));
    settle();
    // Were card 32 still selected, the second request would carry it along, and the check for
    // exactly 33 below would fail.
    EXPECT_TRUE(screen->getSelection().empty());
    press(Key::Enter);  // the failure dialog
    frame();

    ts::disassemblyPlayers::Response done;
    // A total again and not a gain: 5 held plus the yield's 3 would be 8, so a 9 in the store can
    // only come from this field.
    done.__set_Joker(9);
    done.__set_RewardGot(yield);
    server().answer(17, done);
    for (engine::Node* row : screen->builtRows(3))
        if (row->getTag() == 33) tap(tq::seek<engine::Node>(row, "btnSelect"));
    settle();
    ts::disassemblyPlayers::Request request;
    ASSERT_EQ(server().count(17), 2u);
    ASSERT_TRUE(server().sent(17).back().decode(request));
    EXPECT_EQ(request.Players2Disassembly, std::vector<int32_t>{33});
    EXPECT_EQ(store().getUserTeam().Players.count(33), 0u);
    EXPECT_EQ(store().getGeneralFragNum(), 9);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    closeResult(screen);
    // The height already counts four rows, 5 * 190, as soon as the popup is closed. The rows
    // themselves need the wait that follows to finish sliding.
    EXPECT_EQ(screen->getList(3)->getInnerContainerSize().height, 950.0f);
    wait(0.5);
    // With the list 190 lower, cards 31 and 32 go from 950 and 760 to 760 and 570, while 34 and 35
    // keep 380 and 190. The gap at 570 closes from above.
    EXPECT_EQ(rowYs(screen, 3), (std::vector<float>{760, 570, 380, 190}));
}

TEST_F(FragmentTest, TheDropFinderTellsWhereOrJumpsToTheStageAboveTheHub) {
    struct Case {
        std::vector<int32_t> drops;
        int lastNormal;
        int lastHard;
        std::string message;  // empty: the request goes out
    };
    // Without its last digit a drop gives the stage: 12031 gives 1203, shown as 12 and 3, and a
    // last hard stage of 1202 is one short of it. 10010 gives 1001, which the normal progress just
    // reaches, so the request goes out although 2021 is still closed. That case stands last
    // because it ends on the chapter map and not on the hub.
    const Case cases[] = {
        {{}, 101, 0, text(1510)},
        {{12031}, 101, 1202, tq::fillTexts(text(1511), {text(736), "12", "3"})},
        {{1011}, 101, 100, tq::fillTexts(text(1511), {text(736), "1", "1"})},
        {{10010, 2021}, 1001, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drops.empty() ? 0 : c.drops.front());
        // The counts below are per case, so requests of the case before must not be seen.
        server().forgetSent();
        user().__set_LastNormalId(int16_t(c.lastNormal));
        user().__set_LastHardId(int16_t(c.lastHard));
        // One piece of ten with DropOut 0 cannot be completed, so the row lands in the collecting
        // list and its button looks for drops instead of exchanging.
        setBag({fragment(1, 1, 10, 1, 0, c.drops)});
        MenuFragment* screen = openFragments();
        ASSERT_NE(screen, nullptr);
        chooseTab(screen, 1);
        rowIds(screen, 1);
        if (!c.message.empty()) {
            press({Key::Right, Key::Enter});
            frame();
            EXPECT_EQ(server().count(7), 0u);
            EXPECT_TRUE(seenText(c.message));
            press(Key::Back);
            frame();
            continue;
        }
        ts::getTargetClub::Response target;
        target.__set_targetClubId(1001);
        target.__set_clubMode(0);
        server().answer(7, target);
        ts::getFriends::Response friends;
        friends.__set_Result(0x40);
        friends.__set_Friends({brief(5, "Mate")});
        // Friend 5 is in both lists and must be stored once, which makes two friends and not
        // three.
        friends.__set_GuildFriends({brief(5, "Mate"), brief(6, "Guildmate")});
        server().answer(45, friends);
        press({Key::Right, Key::Enter});
        settle();
        ts::getTargetClub::Request request;
        ASSERT_TRUE(server().sent(7).front().decode(request));
        EXPECT_EQ(request.PieceUniqueId, 9001);
        EXPECT_EQ(server().sent(45).size(), 1u);
        EXPECT_EQ(store().getFriends().size(), 2u);
        EXPECT_EQ(store().getDirectStageId(), 1001);
        EXPECT_NE(dynamic_cast<tq::MenuChapter*>(top()), nullptr) << "the chapter map";
        // The chapter map's parent being the hub shows that Back from the map would not meet the
        // fragments again.
        EXPECT_EQ(top()->getParentScene(), hub) << "right above the hub: the fragments are gone";
    }
}

TEST_F(FragmentTest, TheRemoteWalksTheTabsAndGoesIntoAndOutOfTheShownList) {
    setBag({fragment(1, 2, 10, 10), fragment(2, 2, 10, 20)});
    MenuFragment* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusName(), "checkBox1");
    // Keys and names go in pairs: after each key the focus must be on the name at the same place
    // in the second list.
    testsupport::expectFocusOrder(
        [this](Key key) { press(key); }, [this] { return focusName(); },
        {Key::Down, Key::Down, Key::Down, Key::Up, Key::Up, Key::Up},
        {"checkBox2", "checkBox3", "checkBox4", "checkBox3", "checkBox2", "checkBox1"});
    // The collecting list is empty: Right stays on the tabs.
    screen->setkeybyname("checkBox2");
    // Enter shows the tab, and Right would then enter its list. Both fragments have full packages,
    // so there is no row to go to.
    press({Key::Enter, Key::Right});
    EXPECT_EQ(screen->getState(), nullptr);
    screen->setkeybyname("checkBox1");
    press({Key::Enter, Key::Right});
    ASSERT_EQ(screen->getState(), &screen->getTabFocus(0));
    std::vector<engine::Node*> rows = screen->builtRows(0);
    std::sort(rows.begin(), rows.end(),
              [](engine::Node* a, engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(rows.front(), "btnExchange"));
    press(Key::Down);
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(rows.back(), "btnExchange"));
    EXPECT_TRUE(seen(focusedNode()));
    // The first Up returns to the top row. The second has nowhere to go and must not fall out of
    // the list to the tabs.
    press(Key::Up);
    press(Key::Up);
    EXPECT_NE(screen->getState(), nullptr) << "up and down stay in the list";
    press(Key::Left);
    EXPECT_EQ(screen->getState(), nullptr);
    EXPECT_EQ(focusName(), "checkBox1");
    press(Key::Right);
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(rows.front(), "btnExchange")) << "back where it was";
    // Pressed while the focus is inside the list: Back closes the screen at once and does not stop
    // at the tabs first.
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), hub);
}

}  // namespace
