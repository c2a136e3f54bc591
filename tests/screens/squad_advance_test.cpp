// Advancing and its offering picker, opened from the development grid's mode menu: the preview
// of the step, the offering row and its slots, the picker's candidates and grid, the checks
// before sending and their order, the answer mirrored (the offerings leave the squad and every
// line-up) and the arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advance_types.h"
#include "getUserPlayerState_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuChooseAdvancePlayer.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuAdvance;
using tq::MenuChooseAdvancePlayer;
namespace ts = clubsim::transport;

// The UniqueID is the card's kind, which the picker matches against the target, so cards meant as
// offerings share it. UpRate is left at the struct's default: the preview test expects that
// default times the step's 1.5 to be 1.5.
clubsim::structs::Player card(int id, int kind, int rank, int level = 10, int advance = 0) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(kind);
    player.__set_Name("Player " + std::to_string(id));
    player.Rank = clubsim::structs::RankDef::type(rank);
    player.__set_RankMax(9);
    player.__set_Level(int16_t(level));
    player.__set_Advance(int8_t(advance));
    player.__set_AttackBase(60);
    player.__set_ControlBase(50);
    player.__set_DefenceBase(40);
    player.__set_GKAbilityBase(30);
    return player;
}

// Mind the order of the level arguments: the club's need comes before the card's. Count, rank and
// card level are narrowed to int8_t, so keep them below 128. With the defaults, the fixture's club
// and a level 10 card pass both level checks.
clubsim::structs::structAdvanceItem stepOf(int count, int minRank, int crystals = 5, int coins = 300,
                                           int clubLevel = 1, int level = 1, double rate = 1.5) {
    clubsim::structs::structAdvanceItem item;
    item.__set_CountNeed(int8_t(count));
    item.__set_MinRankNeed(int8_t(minRank));
    item.__set_CostCrystal(crystals);
    item.__set_CostSoft(coins);
    item.__set_UserLevelNeed(int16_t(clubLevel));
    item.__set_LevelNeed(int8_t(level));
    item.__set_UpRateCurrent(rate);
    return item;
}

class AdvanceTest : public HubTest {
protected:
    // The tests lean on these amounts: club level 10 is the boundary of the level cases, 50
    // crystals give the "5 / 50" label and the 50 against 51 cases, and 5000 coins less the step's
    // 300 make the 4700 of the success test.
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(10);
        user().__set_SoftMoney(5000);
        user().__set_Crystal(50);
        // The key is the card's current Advance, so entry 0 is the step from 0 to 1, the one a
        // fresh card() takes.
        store().getGlobalVals().allAdvanceItem[0] = stepOf(2, 6);
    }

    // Replaces the whole team with one that has no formations, so a test that needs a line-up adds
    // it afterwards. Players are keyed by PlayerId: of two cards with the same id, the later one
    // wins.
    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }

    // Goes the way a user does: hub, development grid, the card, then mode 2 of its menu. The
    // states map gives the player states the server reports, and the picker leaves out cards
    // marked there. Returns nullptr when a step on the way fails, so callers assert on the result
    // before using it.
    MenuAdvance* openAdvance(int id, const std::map<int32_t, int8_t>& states = {}) {
        hub = openHub();
        ts::getUserPlayerState::Response answer;
        answer.__set_PlayersState(states);
        // Queued before the keys open the grid, so that the states are there when they are asked
        // for.
        server().answer(2, answer);
        for (int i = 0; i < 6; ++i) press(Key::Right);
        press(Key::Enter);
        auto* grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
        if (!grid) return nullptr;
        untilRunning(grid);
        settle();
        engine::Node* built = nullptr;
        // Looks through the cards built so far, whose tag is the player id. A card the grid has
        // not built yet ends in nullptr, so keep the target near the start of the grid.
        for (engine::Node* c : grid->builtCards()) {
            if (c->getTag() == id) built = c;
        }
        if (!built || !tap(tq::seek<engine::ui::Button>(built, "btnCardPlayer"))) return nullptr;
        untilRunning(top());
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // stand in a function that returns a pointer. A failed tap shows up again in the cast
        // below.
        EXPECT_TRUE(tap("mode2"));
        auto* advance = dynamic_cast<MenuAdvance*>(top());
        if (advance) untilRunning(advance);
        return advance;
    }

    // The picker of the slot, opened by its button.
    MenuChooseAdvancePlayer* openPicker(MenuAdvance* screen, int slot) {
        engine::Node* node = screen->slotNode(slot);
        if (!node || !tap(tq::seek<engine::ui::Button>(node, "btnSelectPlayer"))) return nullptr;
        auto* picker = dynamic_cast<MenuChooseAdvancePlayer*>(top());
        if (picker) untilRunning(picker);
        return picker;
    }

    // Gives the built cells alone. Candidates still waiting to be built are in
    // getCells().pending(), and a test that wants the full list appends them.
    static std::vector<int> cellIds(MenuChooseAdvancePlayer* picker) {
        std::vector<int> ids;
        for (engine::Node* cell : picker->builtCells()) ids.push_back(cell->getTag());
        return ids;
    }

    // Picks the card in the slot through the picker: select it, then OK.
    bool offer(MenuAdvance* screen, int slot, int id) {
        MenuChooseAdvancePlayer* picker = openPicker(screen, slot);
        if (!picker) return false;
        for (engine::Node* cell : picker->builtCells()) {
            if (cell->getTag() != id) continue;
            if (!tap(tq::seek<engine::ui::Button>(cell, "btnCardPlayer"))) return false;
            if (!tap("onOk")) return false;
            // The picker needs a frame to go after OK; comparing top() right away could still find
            // it there.
            frame();
            return top() == screen;
        }
        // Reached when no built cell has the id, which covers a card the picker left out as well
        // as one whose cell is still pending.
        ADD_FAILURE() << "card " << id << " is not offered";
        return false;
    }

    tq::MenuMain* hub = nullptr;
};

TEST_F(AdvanceTest, TheScreenPreviewsTheStepAndLaysTheOfferingRowOut) {
    setTeam({card(1, 100, 6), card(2, 100, 6), card(3, 100, 7)});
    MenuAdvance* screen = openAdvance(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCurMode(), 2);
    EXPECT_EQ(screen->getPreview().Advance, 1);
    EXPECT_DOUBLE_EQ(screen->getPreview().UpRate, 1.5) << "UpRate x the step's factor";
    engine::Node* ability = screen->getStepList()->getChildByTag(1);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(textOf("Lv1", ability), "10");
    EXPECT_EQ(textOf("Lv2", ability), "10");
    // Truncated to int as the label is. The expected figures come from the store's own ability
    // calculation, so the test checks that the screen agrees with it and does not fix the formula.
    const int attack = int(store().getPlayerAbility(store().getUserTeam().Players.at(1), tq::ABILITY_ATTACK));
    clubsim::structs::Player preview = screen->getPreview();
    EXPECT_EQ(textOf("attack1", ability), std::to_string(attack));
    EXPECT_EQ(textOf("attack2", ability),
              std::to_string(int(store().getPlayerAbility(preview, tq::ABILITY_ATTACK))));
    // Without this, a screen that showed the current card in both columns could go unnoticed if
    // the store gave equal figures too.
    EXPECT_NE(textOf("attack1", ability), textOf("attack2", ability));
    EXPECT_EQ(textOf("costCoin"), "300");
    EXPECT_FALSE(shown("noMoreAdvance"));
    EXPECT_TRUE(shown("btnAdvance"));

    // Crystal item and two slots, 200 apart around "nodeBreakCard".
    const engine::Vec2 at = find("nodeBreakCard")->getPosition();
    engine::Node* row = find("nodeOfferCards");
    // The crystal item has tag -1 and counts as a child: 1 + 2 slots = 3. Centred on the anchor
    // they lie at -200, 0 and +200, which puts slot 1 at the right end.
    ASSERT_EQ(row->getChildrenCount(), 3u);
    EXPECT_EQ(row->getChildByTag(-1)->getPosition(), engine::Vec2(at.x - 200, at.y));
    EXPECT_EQ(screen->slotNode(1)->getPosition(), engine::Vec2(at.x + 200, at.y));
    // The step's crystal cost, then what the user owns.
    EXPECT_EQ(textOf("number", row->getChildByTag(-1)), "5 / 50");
    EXPECT_EQ(textOf("name", row->getChildByTag(-1)), text(17));
    EXPECT_EQ(textOf("name", screen->slotNode(0)), text(67));
    EXPECT_EQ(screen->getChosenOfferings(), (std::vector<int>{-1, -1}));

    // No step for the card's Advance: the back of the preview, "-" and no button.
    store().getGlobalVals().allAdvanceItem.erase(0);
    // The arrow makes the screen read the changed step table. Cards 1 to 3 all have Advance 0, so
    // card 2 finds no step either.
    ASSERT_TRUE(tap("btnrmove"));
    EXPECT_EQ(screen->getPlayerId(), 2);
    EXPECT_EQ(textOf("Lv2", ability), "-");
    EXPECT_EQ(textOf("gkAbility2", ability), "-");
    EXPECT_EQ(textOf("costCoin"), "0");
    EXPECT_TRUE(shown("noMoreAdvance"));
    EXPECT_FALSE(shown("btnAdvance"));
    EXPECT_FALSE(shown("nodeBreakCard"));
    // From 2 back to 1, and from 1 round to 3.
    ASSERT_TRUE(tap("btnLeftMove"));
    ASSERT_TRUE(tap("btnLeftMove"));
    EXPECT_EQ(screen->getPlayerId(), 3) << "previous on the first wraps to the last";

    // A step without offerings: only the crystal item, on the anchor.
    store().getGlobalVals().allAdvanceItem[0] = stepOf(0, 6);
    ASSERT_TRUE(tap("btnrmove"));
    ASSERT_EQ(row->getChildrenCount(), 1u);
    EXPECT_EQ(row->getChildByTag(-1)->getPosition(), at);
}

TEST_F(AdvanceTest, ThePickerListsFreeCardsOfTheKindAndRankAndHandsOneBack) {
    // Target 1 (kind 100); 2-6 and 8 candidates; 7 another kind; 9 in the line-up; 10 below rank 6.
    std::vector<clubsim::structs::Player> players = {card(1, 100, 6)};
    // Levels 12 to 16, so among these equal ranks the highest id comes first.
    for (int id = 2; id <= 6; ++id) players.push_back(card(id, 100, 6, 10 + id));
    players.push_back(card(7, 200, 9));
    // Left at level 10, below 2 to 6, so that its first place in the list can come from its rank
    // alone.
    players.push_back(card(8, 100, 8));
    // Right kind and the highest rank: without its state it would head the list, so its absence
    // shows that the state is honoured.
    players.push_back(card(9, 100, 9));
    players.push_back(card(10, 100, 5));
    setTeam(players);
    MenuAdvance* screen = openAdvance(1, {{9, 1}});
    ASSERT_NE(screen, nullptr);
    MenuChooseAdvancePlayer* picker = openPicker(screen, 0);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(MenuChooseAdvancePlayer::s_targetPlayerId, 1);
    // Six candidates, best first: 8 (rank 8), then 6, 5, 4, 3, 2 by level.
    std::vector<int> ids = cellIds(picker);
    // Built cells come first and pending ones follow in list order, so the joined ids give the
    // picker's sorting.
    for (const auto& cell : picker->getCells().pending()) ids.push_back(cell.index);
    EXPECT_EQ(ids, (std::vector<int>{8, 6, 5, 4, 3, 2}));
    EXPECT_EQ(picker->getGrid()->getInnerContainerSize(), engine::Size(820, 440));
    EXPECT_FALSE(shown("empty"));
    // The arguments are the index and the number of cards. Four go in a row, 222 apart, and y
    // counts upwards: of six cards, index 0 is in the upper row at 220 and index 5 is second in
    // the lower row, at (222, 0).
    EXPECT_EQ(MenuChooseAdvancePlayer::cellPosition(0, 6), engine::Vec2(0, 220));
    EXPECT_EQ(MenuChooseAdvancePlayer::cellPosition(5, 6), engine::Vec2(222, 0));
    EXPECT_EQ(MenuChooseAdvancePlayer::cellPosition(3, 4), engine::Vec2(666, 160))
        << "4 cards: one row at 160";
    // Five cards are the smallest number with a second row: index 4 starts it at (0, 0), and the
    // first row moves up from 160 to 220.
    EXPECT_EQ(MenuChooseAdvancePlayer::cellPosition(0, 5), engine::Vec2(0, 220));
    EXPECT_EQ(MenuChooseAdvancePlayer::cellPosition(4, 5), engine::Vec2(0, 0));

    // OK with nothing selected asks for a choice and stays.
    ASSERT_TRUE(tap("onOk"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(134));
    EXPECT_EQ(dialogMessage(), text(135));
    pressDialogButton(40);
    frame();
    EXPECT_EQ(top(), picker);

    // The remote: the first card built has the focus; Enter selects it, its detail appears.
    ASSERT_EQ(picker->getState(), &picker->getGridFocus());
    press(Key::Enter);
    engine::Node* first = picker->builtCells()[0];
    EXPECT_TRUE(shown("selected", first));
    EXPECT_TRUE(shown("btnDetail", first));
    press(Key::Right);
    press(Key::Right);
    press(Key::Enter);
    EXPECT_FALSE(shown("selected", first)) << "one card selected at a time";
    // Six cards make two rows: the first Down reaches the second row, the next one leaves the
    // grid.
    press(Key::Down);
    press(Key::Down);
    EXPECT_EQ(picker->getState(), nullptr) << "down from the last row leaves the grid for OK";
    EXPECT_EQ(focusName(), "onOk");
    press(Key::Up);
    EXPECT_EQ(picker->getState(), &picker->getGridFocus()) << "up goes back into the grid";
    press(Key::Down);
    EXPECT_EQ(focusName(), "onOk");
    press(Key::Enter);
    frame();
    ASSERT_EQ(top(), screen);
    // The id is not pinned down, just that a card came back and that it is not 8, which was
    // selected first and then replaced by the second Enter.
    const int chosen = screen->getChosenOfferings()[0];
    EXPECT_NE(chosen, -1);
    EXPECT_NE(chosen, 8);
    EXPECT_TRUE(shown("nodeCard", screen->slotNode(0))) << "the slot shows the card";
    {
        engine::Node* holder = find("nodeCard", screen->slotNode(0));
        ASSERT_NE(holder, nullptr);
        ASSERT_FALSE(holder->getChildren().empty());
        engine::Node* widget = holder->getChildren().front();
        EXPECT_EQ(widget->getContentSize(), engine::Size(258, 326));
        // Minus half the width of 258, which centres the card on its holder.
        EXPECT_EQ(widget->getPosition(), engine::Vec2(-129, 0));
        EXPECT_EQ(tq::seek<engine::ui::Button>(holder, "btnCardPlayer")->getTag(), chosen);
        EXPECT_TRUE(seen(widget));
    }

    // The second slot's picker leaves out the card of the first.
    picker = openPicker(screen, 1);
    ASSERT_NE(picker, nullptr);
    ids = cellIds(picker);
    for (const auto& cell : picker->getCells().pending()) ids.push_back(cell.index);
    // The six candidates less the one already in slot 0.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), chosen), 0);
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->getChosenOfferings()[1], -1) << "back hands nothing back";

    // No candidate: "empty" and OK only closes.
    store().getGlobalVals().allAdvanceItem[0] = stepOf(1, 9);
    // Away and back again, so that card 1 is shown with the new step. This also drops the earlier
    // choice: the last check finds the single slot empty.
    ASSERT_TRUE(tap("btnrmove"));
    ASSERT_TRUE(tap("btnLeftMove"));
    ASSERT_EQ(screen->getPlayerId(), 1);
    picker = openPicker(screen, 0);
    ASSERT_NE(picker, nullptr);
    // Card 7 has rank 9 too, but is of another kind.
    EXPECT_TRUE(shown("empty")) << "only 9 has rank 9, and it is in the line-up";
    ASSERT_TRUE(tap("onOk"));
    frame();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->getChosenOfferings(), std::vector<int>{-1});
}

// Most refused cases break later checks as well as the one they name, so the message tells which
// check ran first. In the first case the card is at 10 of 11, the club at 10 of 20, the card is in
// a match and the slot is empty, yet text 60 about the card's level appears.
TEST_F(AdvanceTest, TheChecksBeforeSendingRunInTheirOrder) {
    struct Case {
        const char* what;
        clubsim::structs::structAdvanceItem step;
        int cardLevel;
        // State 8 on card 1 is the target's championship match; the picker's tests use state 1 for
        // the line-up.
        std::map<int32_t, int8_t> states;
        std::vector<int> offer;  // player ids put in the slots
        int crystals;
        std::string says;  // empty: sent
    };
    const Case cases[] = {
        {"the card's level first", stepOf(1, 6, 5, 300, 20, 11), 10, {{1, 8}}, {}, 50, text(60)},
        {"then the club level", stepOf(1, 6, 5, 300, 20, 10), 10, {{1, 8}}, {}, 50, tq::textWith(61, 20)},
        // The club's level 10 one below the need, at it and one above it.
        {"a club one level short", stepOf(1, 6, 5, 300, 11, 10), 10, {{1, 8}}, {}, 50, tq::textWith(61, 11)},
        {"a club at the level needed", stepOf(1, 6, 5, 300, 10, 10), 10, {{1, 8}}, {}, 50, text(62)},
        {"a club above the level needed", stepOf(1, 6, 5, 300, 9, 10), 10, {{1, 8}}, {}, 50, text(62)},
        // The card's level 10 one below the need and one above it (at it: the cases above).
        {"a card one level short", stepOf(1, 6, 5, 300, 1, 11), 10, {{1, 8}}, {}, 50, text(60)},
        {"a card above the level needed", stepOf(1, 6, 5, 300, 1, 9), 10, {{1, 8}}, {}, 50, text(62)},
        {"then the championship match", stepOf(1, 6), 10, {{1, 8}}, {}, 50, text(62)},
        {"an empty slot", stepOf(1, 6), 10, {}, {}, 50, text(65)},
        {"crystals", stepOf(1, 6, 51), 10, {}, {2}, 50, text(66)},
        {"all pass", stepOf(1, 6, 50), 10, {}, {2}, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Step, team and crystals are set before the screen opens, so each case starts from a
        // fresh screen with nothing of the previous one in it.
        store().getGlobalVals().allAdvanceItem[0] = c.step;
        setTeam({card(1, 100, 6, c.cardLevel), card(2, 100, 6), card(3, 100, 7)});
        user().__set_Crystal(c.crystals);
        MenuAdvance* screen = openAdvance(1, c.states);
        ASSERT_NE(screen, nullptr);
        for (size_t i = 0; i < c.offer.size(); ++i) ASSERT_TRUE(offer(screen, int(i), c.offer[i]));
        // Forgets the requests made while opening the screens, so that what is counted below comes
        // from the tap on the button.
        server().forgetSent();
        if (c.says.empty()) server().answer(22, ts::advance::Response());
        ASSERT_TRUE(tap("btnAdvance"));
        if (c.says.empty()) {
            settle();
            ASSERT_EQ(server().sent(22).size(), 1u);
        } else {
            EXPECT_EQ(riseUpText(screen), c.says);
            EXPECT_TRUE(server().sent(22).empty());
        }
        // Returns to the hub before the next case opens it again. The limit of five keeps a screen
        // that will not close from hanging the test.
        for (int i = 0; i < 5 && !dynamic_cast<tq::MenuMain*>(top()); ++i) {
            press(Key::Back);
            frame();
        }
    }
}

TEST_F(AdvanceTest, OfferingsBelowTheRankOrInUseAreRefusedInSlotOrder) {
    // The picker never lists such cards; the states and ranks change while the screen is open.
    setTeam({card(1, 100, 6), card(2, 100, 6), card(3, 100, 6)});
    store().getGlobalVals().allAdvanceItem[0] = stepOf(2, 6);
    MenuAdvance* screen = openAdvance(1);
    ASSERT_NE(screen, nullptr);
    // Both cards go in while they still qualify; the loop below then spoils them behind the
    // screen's back.
    ASSERT_TRUE(offer(screen, 0, 2));
    ASSERT_TRUE(offer(screen, 1, 3));
    struct Case {
        int minRank;
        std::map<int, signed char> states;
        int rank3;
        std::string says;
    };
    const Case cases[] = {
        {6, {{3, 1}}, 6, text(64)},
        {6, {{3, 1}}, 5, tq::textWith(63, 4)},  // 3 below the rank first (slot order: 2 passes)
        {7, {}, 6, tq::textWith(63, 4)},        // 7 / 2 + 1
        {6, {}, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Changed in the store without touching the arrows, since moving to another card would
        // empty the slots. The checks therefore have to read the store at the tap.
        store().getGlobalVals().allAdvanceItem[0].__set_MinRankNeed(int8_t(c.minRank));
        store().setPlayerStates(c.states);
        store().getUserTeam().Players.at(3).Rank = clubsim::structs::RankDef::type(c.rank3);
        // Card 2 in slot 0 gets exactly the rank needed, so a rank refusal can come from card 3
        // alone.
        store().getUserTeam().Players.at(2).Rank = clubsim::structs::RankDef::type(c.minRank);
        server().forgetSent();
        if (c.says.empty()) server().answer(22, ts::advance::Response());
        ASSERT_TRUE(tap("btnAdvance"));
        if (c.says.empty()) {
            settle();
            EXPECT_EQ(server().sent(22).size(), 1u);
        } else {
            EXPECT_EQ(riseUpText(screen), c.says);
            EXPECT_TRUE(server().sent(22).empty());
        }
    }
    // The passing case has to stay last: each round forgets the requests of the one before, and
    // this reads the one it sent.
    ts::advance::Request request;
    ASSERT_TRUE(server().sent(22)[0].decode(request));
    EXPECT_EQ(request.TargetPlayerId, 1);
    EXPECT_EQ(request.SourcePlayersIdList, (std::vector<int32_t>{2, 3}));
}

TEST_F(AdvanceTest, ASuccessRemovesTheOfferingsEverywhereAndFlipsTheCard) {
    setTeam({card(1, 100, 6), card(2, 100, 6), card(3, 100, 6), card(4, 300, 1)});
    clubsim::structs::TeamFormation formation;
    formation.__set_FormationId(1);
    // Card 2 stands in formation 1 but has no state, so the picker still lists it. That lets the
    // test offer a card that a line-up holds.
    formation.TeamPositions.position2players[10] = 4;
    formation.TeamPositions.position2players[20] = 2;
    store().getUserTeam().Formations[1] = formation;
    store().getGlobalVals().allAdvanceItem[0] = stepOf(2, 6);
    // The step after the advance differs in slots and coins, 3 and 600, so the checks after the
    // effect can tell that the screen moved on to it.
    store().getGlobalVals().allAdvanceItem[1] = stepOf(3, 6, 10, 600);
    MenuAdvance* screen = openAdvance(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(offer(screen, 0, 3));
    ASSERT_TRUE(offer(screen, 1, 2));
    ts::advance::Response answer;
    answer.__set_Result(64);
    // What 5000 coins and 50 crystals leave after a cost of 300 and 5.
    answer.__set_SoftMoney(4700);
    answer.__set_Crystal(45);
    clubsim::structs::Player advanced = card(1, 100, 6, 10, 1);
    advanced.__set_UpRate(1.5);
    answer.__set_AdvancedPlayer(advanced);
    // Card 4 had no state before, so finding one later shows that the states were taken from the
    // answer.
    answer.PlayersState[4] = 1;
    server().answer(22, answer);
    ASSERT_TRUE(tap("btnAdvance"));
    settle();
    ASSERT_EQ(server().sent(22).size(), 1u);
    EXPECT_EQ(user().SoftMoney, 4700);
    EXPECT_EQ(user().Crystal, 45);
    const auto& team = store().getUserTeam();
    EXPECT_EQ(team.Players.count(2), 0u);
    EXPECT_EQ(team.Players.count(3), 0u);
    EXPECT_EQ(team.Players.at(1).Advance, 1);
    // The position's key stays and its value drops to 0 or below; at() would throw if the entry
    // had been erased.
    EXPECT_LE(team.Formations.at(1).TeamPositions.position2players.at(20), 0) << "gone from the line-up too";
    EXPECT_EQ(store().getPlayerStates().at(4), 1);
    EXPECT_FALSE(screen->isIdle()) << "the card turns over";
    EXPECT_TRUE(screen->getMovingCard()->isVisible());
    // A tolerance, because the effect may already have run for a few frames.
    EXPECT_NEAR(screen->getMovingCard()->getScale(), 1.0f, 0.02f) << "the moving card starts at full size";
    // The tap itself lands, so it returns true; what must not change is the card shown.
    ASSERT_TRUE(tap("btnLeftMove"));
    EXPECT_EQ(screen->getPlayerId(), 1) << "the arrows wait for the effect";
    wait(4.0);
    EXPECT_TRUE(screen->isIdle());
    EXPECT_FALSE(screen->getMovingCard()->isVisible());
    EXPECT_FLOAT_EQ(screen->getMovingCard()->getScale(), 1.0f) << "and comes back at full size";
    EXPECT_EQ(screen->getChosenOfferings(), (std::vector<int>{-1, -1, -1})) << "the next step's empty slots";
    EXPECT_EQ(textOf("costCoin"), "600");
    const std::vector<std::string> played = sounds();
    // Counted by name, since other sounds may be in the list too.
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("res/sounds/gotAch.mp3")), 1);

    // Result 1: the server's message, whose OK closes the screen; other results keep it.
    server().forgetSent();
    ts::advance::Response refused;
    refused.__set_Result(3);
    refused.__set_Message("Not now.");
    // No offerings needed: the team has no more cards of the kind after the advance, and an empty
    // slot would stop the request before the server could refuse it.
    store().getGlobalVals().allAdvanceItem[1] = stepOf(0, 6);
    ASSERT_TRUE(tap("btnrmove"));
    ASSERT_TRUE(tap("btnLeftMove"));
    server().answer(22, refused);
    ASSERT_TRUE(tap("btnAdvance"));
    settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "Not now.");
    ASSERT_TRUE(tap("btnOk"));
    frame();
    EXPECT_EQ(top(), screen);
    // The message set above is still in the object; just the result changes.
    refused.__set_Result(1);
    server().answer(22, refused);
    ASSERT_TRUE(tap("btnAdvance"));
    settle();
    ASSERT_TRUE(tap("btnOk"));
    frame();
    // A second frame, so that the screen under the message box has time to close as well.
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top()), nullptr)
        << "OK of result 1 closes the screen";
}

TEST_F(AdvanceTest, TheScreenAndThePickerPaint) {
    setTeam({card(1, 100, 6), card(2, 100, 6), card(3, 100, 7), card(4, 100, 8), card(5, 100, 6)});
    // The target itself is in the line-up here, which does not keep the screen from opening or
    // from taking an offering.
    MenuAdvance* screen = openAdvance(1, {{1, 1}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(offer(screen, 0, 3));
    wait(0.2);
    picture("advance");
    EXPECT_TRUE(seen("btnAdvance"));
    EXPECT_EQ(missingGlyphs(), 0);
    ASSERT_NE(openPicker(screen, 1), nullptr);
    press(Key::Up);
    // Selects the focused card, so the picture is taken after a choice was made.
    press(Key::Enter);
    wait(0.2);
    picture("advance-picker");
    EXPECT_TRUE(seen("onOk"));
}

}  // namespace
