// The development grid and its mode menu, opened from the main menu by the remote: the cards
// best first (the maximum rank counting even values as the next odd one), the grid's size for
// 12 and 13 cards, the state marks, the info cycle of the switch button and the function key,
// the mode menu's level gates, and what a card fed to another one leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Director.h"
#include "getUserPlayerState_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuEvolution.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::ScreenType;
namespace ts = clubsim::transport;

// The id serves as PlayerId, UniqueID and part of the name, so tests can find a card by one
// number. The four values after it are those the sort compares; the attack base is the same for
// all cards.
clubsim::structs::Player card(int id, int rankMax, int rank, int advance, int level) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Player " + std::to_string(id));
    player.__set_RankMax(int16_t(rankMax));
    player.Rank = clubsim::structs::RankDef::type(rank);
    player.__set_Advance(int8_t(advance));
    player.__set_Level(int16_t(level));
    player.__set_AttackBase(60);
    return player;
}

// An answer to the grid's states request: flags maps a card's id to its state bits, and a card
// left out has no entry. The result travels as an int8_t, so values must stay within -128 to 127.
ts::getUserPlayerState::Response states(const std::map<int32_t, int8_t>& flags, int result = 0) {
    ts::getUserPlayerState::Response answer;
    answer.__set_Result(int8_t(result));
    answer.__set_PlayersState(flags);
    return answer;
}

// Fixture for the grid and its mode menu on top of the hub. A test sets a team first, then calls
// openGrid, which leaves the grid running and settled; the static helpers then read cards out of
// it.
class DevelopmentTest : public HubTest {
protected:
    // Level 10 is enough for the hub to open the grid and meets the gates of modes 0 to 3 and of
    // the state button. Tests that probe a gate change the level afterwards.
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(10);
    }

    // Puts a fresh team in the store with nothing but its players filled in. Players are keyed by
    // PlayerId, so two cards with the same id would leave just the later one.
    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }

    // n plain cards 1..n whose levels give them the order of their ids.
    void plainTeam(int n) {
        std::vector<clubsim::structs::Player> players;
        // Maximum rank, rank and breakthrough are equal, so the level alone decides: card 1 has
        // 99, card 2 has 98, card 13 has 87. A card's id is therefore also its place in the grid,
        // counted from 1.
        for (int id = 1; id <= n; ++id) players.push_back(card(id, 1, 0, 0, 100 - id));
        setTeam(players);
    }

    // The grid, from the hub's mode button by the remote, with the states answer given.
    tq::MenuUpdatePlayers* openGrid(const ts::getUserPlayerState::Response& answer = states({})) {
        hub = openHub();
        // The answer must be in place before Enter, because the grid asks for the states as it
        // opens and may be answered within the same frame.
        server().answer(2, answer);
        for (int i = 0; i < 6; ++i) press(Key::Right);
        EXPECT_EQ(focusName(), "btnUpdate");
        press(Key::Enter);
        auto* grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
        EXPECT_NE(grid, nullptr);
        // An ASSERT can't be used in a function that returns a value, so a wrong screen is
        // recorded above and null is returned; callers must check for it before going on.
        if (!grid) return nullptr;
        untilRunning(grid);
        settle();
        return grid;
    }

    // Ids in the order the cards were built. Cards of rows still pending are not among them.
    static std::vector<int> cardIds(tq::MenuUpdatePlayers* grid) {
        std::vector<int> ids;
        for (engine::Node* built : grid->builtCards()) ids.push_back(built->getTag());
        return ids;
    }

    // Null for a card that has no node, either because its row is still pending or because it was
    // removed. Tests use the null to prove a removal, so check it before reading marks from a card
    // that may be absent.
    static engine::Node* cardOf(tq::MenuUpdatePlayers* grid, int id) {
        for (engine::Node* built : grid->builtCards()) {
            if (built->getTag() == id) return built;
        }
        return nullptr;
    }

    // The card's button that the grid focus holds.
    static engine::Node* focusedCard(tq::MenuUpdatePlayers* grid) {
        const buttonInfo* focus = grid->getGridFocus().getCurButton();
        // The grid focus keeps its current button even when the screen's focus is elsewhere, so
        // the state is compared too: null here means the grid doesn't hold the focus.
        return focus && grid->getState() == &grid->getGridFocus() ? focus->node : nullptr;
    }

    // The focus entries hold the card's inner button, not the card node itself, so a comparison
    // with focusedCard has to go through this.
    static engine::Node* buttonOf(engine::Node* built) {
        return tq::seek<engine::ui::Button>(built, "btnCardPlayer");
    }

    // What the opened screen was given: the stand-in's recorded calls, or a built development
    // screen's card and mode in the same words.
    static std::vector<std::string> givenTo(QuorvelLib::Scene* scene) {
        if (tq::StandInScreen* stand = standIn()) return stand->calls();
        if (auto* training = dynamic_cast<tq::MenuTrainning*>(scene))
            return {"setPlayerId " + std::to_string(training->getPlayerId()),
                    "setCurMode " + std::to_string(training->getCurMode())};
        if (auto* advance = dynamic_cast<tq::MenuAdvance*>(scene))
            return {"setPlayerId " + std::to_string(advance->getPlayerId()),
                    "setCurMode " + std::to_string(advance->getCurMode())};
        if (auto* evolution = dynamic_cast<tq::MenuEvolution*>(scene))
            return {"setPlayerId " + std::to_string(evolution->getPlayerId()),
                    "setCurMode " + std::to_string(evolution->getCurMode()),
                    "setBreakThrough " + std::to_string(int(evolution->getBreakThrough()))};
        // A screen of another type yields an empty list, which is what the table expects for the
        // screens that take their card from the store.
        return {};
    }

    // Set when a test opens the hub, null before that. Tests compare it with top() to see that
    // Back has really returned to it.
    tq::MenuMain* hub = nullptr;
};

// Compares in the order of maximum rank, rank, breakthrough, level, where a higher value comes
// first. An even maximum is raised by one before comparing: 0 becomes 1, 2 becomes 3, 4 becomes 5.
TEST_F(DevelopmentTest, TheSortValueCountsAnEvenMaximumRankAsTheNextOddOne) {
    struct Case {
        const char* what;
        clubsim::structs::Player first;
        clubsim::structs::Player second;
        bool firstBefore;
        bool secondBefore;
    };
    // In the first case both maximums count as 3, so rank 1 beats rank 0 although the other card
    // has breakthrough 9 and level 90. In the fourth, 4 counts as 5 and beats 3, whatever the
    // lower values say.
    const Case cases[] = {
        {"2 and 3 tie, the rank decides", card(1, 2, 1, 0, 1), card(2, 3, 0, 9, 90), true, false},
        {"2 and 3 tie, then the level", card(1, 2, 0, 0, 5), card(2, 3, 0, 0, 4), true, false},
        {"0 counts as 1", card(1, 0, 0, 0, 4), card(2, 1, 0, 0, 4), false, false},
        {"3 is below 4", card(1, 3, 9, 9, 99), card(2, 4, 0, 0, 1), false, true},
        {"the breakthrough before the level", card(1, 5, 2, 1, 1), card(2, 5, 2, 0, 99), true, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        // Both directions are checked because a tie must answer false both ways, as a strict
        // ordering for sorting requires. A comparison that answered true for equal cards would
        // pass a one-way check.
        EXPECT_EQ(tq::compSortValueThree(c.first, c.second), c.firstBefore);
        EXPECT_EQ(tq::compSortValueThree(c.second, c.first), c.secondBefore);
    }
}

TEST_F(DevelopmentTest, TheHubOpensTheGridWhichAsksForTheStatesAndShowsTheCardsBestFirst) {
    setTeam({card(11, 2, 1, 0, 3), card(12, 3, 0, 0, 50), card(13, 5, 0, 0, 1), card(14, 4, 2, 0, 1),
             card(15, 1, 0, 0, 10), card(16, 1, 0, 0, 10)});
    // Line-up, championship team, guild team and championship match all count as in use;
    // training shows only on a card not in use, locked only on one neither in use nor training.
    tq::MenuUpdatePlayers* grid = openGrid(states({{11, 1}, {12, 0x10}, {13, 0x20}, {14, 0x18}, {15, 0x30}}));
    ASSERT_NE(grid, nullptr);
    // Opening the grid sends exactly one request, and the user's id appears both in the request
    // and in its client info.
    ASSERT_EQ(server().sent(2).size(), 1u);
    ts::getUserPlayerState::Request request;
    ASSERT_TRUE(server().sent(2)[0].decode(request));
    EXPECT_EQ(request.UserId, user().Id);
    EXPECT_EQ(request.ClientInfo.UserId, request.UserId);
    EXPECT_EQ(store().getPlayerStates().at(14), 0x18) << "the answer's states are kept";

    // 14 (a maximum of 4 counts as 5, and its rank 2 beats 13's 0), 13, then 11 and 12 (2 counts
    // as 3; rank 1 first), then 15 and 16 in any order.
    const std::vector<int> ids = cardIds(grid);
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{14, 13, 11, 12}));
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        // Six cards fill one row, with columns 180 apart from 0 to 900. Their y of 216 is the
        // grid's height of 446 less a row's 230.
        EXPECT_EQ(grid->builtCards()[size_t(j)]->getPosition(), engine::Vec2(180.0f * float(j), 216.0f));
    }

    struct Marks {
        int id;
        bool using_, training, locked;
    };
    // The bits overlap on purpose. Card 14 has 0x18, which is 0x08 with the training bit 0x10, and
    // in use wins; card 15 has 0x30, training and locked together, and training wins. Card 16 has
    // no entry and shows no mark.
    const Marks marks[] = {{11, true, false, false}, {12, false, true, false}, {13, false, false, true},
                           {14, true, false, false}, {15, false, true, false}, {16, false, false, false}};
    for (const Marks& m : marks) {
        SCOPED_TRACE(m.id);
        engine::Node* built = cardOf(grid, m.id);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(shown("using", built), m.using_);
        EXPECT_EQ(shown("training", built), m.training);
        EXPECT_EQ(shown("locked", built), m.locked);
        EXPECT_FALSE(shown("mask", built));
        EXPECT_FALSE(shown("btnDetail", built));
    }
    EXPECT_EQ(focusedCard(grid), buttonOf(cardOf(grid, 14))) << "the first card built takes the focus";
}

// Up to two rows the content height stays 446 and the second row lies at 216 - 230 = -14. A third
// row makes it 3 * 230 = 690, so the rows move to 460, 230 and 0.
TEST_F(DevelopmentTest, TwelveCardsKeepTheGridsSizeAndThirteenMakeItScroll) {
    plainTeam(12);
    tq::MenuUpdatePlayers* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGrid()->getInnerContainerSize().height, 446.0f);
    ASSERT_EQ(grid->builtCards().size(), 12u);
    EXPECT_EQ(cardOf(grid, 1)->getPosition(), engine::Vec2(0, 216));
    EXPECT_EQ(cardOf(grid, 7)->getPosition(), engine::Vec2(0, -14));
    EXPECT_EQ(cardOf(grid, 12)->getPosition(), engine::Vec2(900, -14));
    press(Key::Back);
    settle();
    ASSERT_EQ(top(), hub);

    plainTeam(13);
    server().answer(2, states({}));
    // The hub's focus is still on the mode button, so Enter alone opens a new grid, which takes
    // its cards from the team just set.
    press(Key::Enter);
    grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
    ASSERT_NE(grid, nullptr);
    untilRunning(grid);
    settle();
    EXPECT_EQ(grid->getGrid()->getInnerContainerSize(), engine::Size(10800, 690));
    EXPECT_EQ(cardOf(grid, 1)->getPosition(), engine::Vec2(0, 460));
    EXPECT_EQ(cardOf(grid, 7)->getPosition(), engine::Vec2(0, 230));
    EXPECT_EQ(grid->builtCards().size(), 12u) << "the third row waits below the view";
    // Pending entries are counted per card, not per row: 13 cards leave one entry, 14 leave two.
    ASSERT_EQ(grid->getRows().pending().size(), 1u);
    EXPECT_EQ(grid->getRows().pending()[0].y, 0.0f);
    // Two steps down lead from the first row to the third. The scrolling builds card 13 on the
    // way, which empties the pending list.
    press({Key::Down, Key::Down});
    EXPECT_EQ(focusedCard(grid), buttonOf(cardOf(grid, 13))) << "the list follows the focus down";
    EXPECT_EQ(cardOf(grid, 13)->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(grid->getRows().pending().empty());
}

TEST_F(DevelopmentTest, TheSwitchButtonAndTheFunctionKeyCycleLevelStarsAndFlair) {
    // Card 1 has the club's level of 10 and card 2 is below it, so both level colours are on show.
    // Rank 2 against 1 puts card 1 first, with the focus, and card 2 to its right.
    setTeam({card(1, 3, 2, 0, 10), card(2, 3, 1, 0, 4)});
    tq::MenuUpdatePlayers* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    engine::Node* atClubLevel = cardOf(grid, 1);
    engine::Node* below = cardOf(grid, 2);
    ASSERT_TRUE(atClubLevel && below);
    const auto levelColour = [this](engine::Node* built) {
        return tq::seek<engine::ui::Text>(built, "level")->getTextColor();
    };
    // What a card shows in mode 0: the caption and the level, with the star node hidden. It is
    // used again after the cycle to prove that nothing of the other modes stays behind.
    const auto showsLevel = [&](engine::Node* built, const std::string& level) {
        EXPECT_TRUE(shown("type", built));
        EXPECT_EQ(textOf("type", built), text(440));
        EXPECT_EQ(textOf("level", built), level);
        EXPECT_FALSE(shown("nodeRank", built));
    };
    EXPECT_EQ(grid->getInfoMode(), 0);
    showsLevel(atClubLevel, "10");
    showsLevel(below, "4");
    EXPECT_EQ(levelColour(atClubLevel), engine::Color4B(255, 0, 0, 255)) << "at the club's level: red";
    EXPECT_EQ(levelColour(below), engine::Color4B(255, 255, 255, 255));

    // The remote's function key, then the switch button (Up from the grid reaches it).
    const size_t clicks = sounds().size();
    press(Key::Menu);
    frame();
    EXPECT_EQ(grid->getInfoMode(), 1);
    EXPECT_EQ(sounds().size(), clicks + 1);
    EXPECT_FALSE(shown("type", atClubLevel));
    ASSERT_TRUE(shown("nodeRank", atClubLevel));
    EXPECT_NE(tq::seek<engine::Node>(atClubLevel, "nodeRank")->getChildByTag(1), nullptr) << "the rank stars";

    // Moving to the second card first gives the later Down something to prove: returning to the
    // first card would then be a failure.
    press(Key::Right);
    ASSERT_EQ(focusedCard(grid), buttonOf(below));
    press(Key::Up);
    // A null state means the focus is on the screen's own buttons instead of in the grid. The
    // switch button has no name to check, so its presence is read from getCurButtonInfo.
    EXPECT_EQ(grid->getState(), nullptr) << "up leaves the grid for the switch button";
    EXPECT_EQ(focusName(), "");
    ASSERT_EQ(grid->getCurButtonInfo() != nullptr, true);
    press(Key::Enter);
    frame();
    EXPECT_EQ(grid->getInfoMode(), 2);
    EXPECT_EQ(textOf("type", below), text(1531));
    EXPECT_EQ(textOf("level", below),
              std::to_string(store().getPlayerFlair(store().getUserTeam().Players.at(2))));
    // Red belongs to the level display alone. The same text node now holds the flair, so the
    // colour has to be set back to white.
    EXPECT_EQ(levelColour(atClubLevel), engine::Color4B(255, 255, 255, 255));

    // The focus is still on the switch button here, so the function key works wherever the focus
    // is. From mode 2 it wraps round to 0.
    press(Key::Menu);
    frame();
    EXPECT_EQ(grid->getInfoMode(), 0);
    showsLevel(atClubLevel, "10");
    press(Key::Down);
    EXPECT_EQ(focusedCard(grid), buttonOf(below)) << "down goes back to the card it left";
}

TEST_F(DevelopmentTest, AnswersOtherThanSuccessLeaveTheGridEmptyButATransportFailureShowsItAnyway) {
    struct Case {
        const char* what;
        int result;  // 999: no answer at all
        size_t cards;
    };
    // Bit 64 may accompany a success, so 64 counts as 0. In 65 a further bit remains, and the grid
    // stays empty without the dialog that a negative result brings. 999 doesn't fit the answer's
    // int8_t, so it can't be mistaken for a real result.
    const Case cases[] = {
        {"success", 0, 2},
        {"success with the achievement bit", 64, 2},
        {"another positive result", 65, 0},
        {"a refusal", -3, 0},
        {"a failed transport", 999, 2},
    };
    setTeam({card(1, 1, 0, 0, 1), card(2, 1, 0, 0, 1)});
    // The held states mark card 2 as in use while the answers lock card 1, so the marks tell which
    // of the two the grid was filled from.
    store().setPlayerStates({{2, 1}});
    hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.result == 999) {
            server().failNext(2);
        } else {
            server().answer(2, states({{1, 0x20}}, c.result));
        }
        pressHubButton(hub, "btnUpdate");
        // The answer may come within the press's frame, and a refusal's dialog then covers the
        // grid already: the grid is the screen above the hub.
        const auto& stack = QuorvelLib::Director::s_sceneStack;
        auto at = std::find(stack.begin(), stack.end(), hub);
        // Both checks against the end are needed: the hub may be missing from the stack, or have
        // nothing above it, and then there is no element to read.
        auto* grid = at != stack.end() && at + 1 != stack.end()
                         ? dynamic_cast<tq::MenuUpdatePlayers*>(*(at + 1))
                         : nullptr;
        ASSERT_NE(grid, nullptr);
        settle();
        EXPECT_EQ(grid->builtCards().size(), c.cards);
        if (c.result < 0) {
            ASSERT_NE(dialog(), nullptr) << "the failure dialog";
            // The dialog lies over the grid and must go first, or the Back further down would not
            // reach the grid.
            pressDialogButton(0);
        }
        if (c.result == 999) {
            EXPECT_TRUE(shown("using", cardOf(grid, 2))) << "the states already held";
            EXPECT_FALSE(shown("locked", cardOf(grid, 1)));
        } else if (c.cards) {
            EXPECT_TRUE(shown("locked", cardOf(grid, 1))) << "the answer's states";
            EXPECT_FALSE(shown("using", cardOf(grid, 2)));
        }
        press(Key::Back);
        settle();
        ASSERT_EQ(top(), hub);
        // A successful answer has replaced the held states, so they are put back for the next
        // case; the failed transport relies on them.
        store().setPlayerStates({{2, 1}});
    }
}

// The grid is opened once, and the mode menu stays open while the club's level changes beneath it.
// This works because the gate is judged when a button is pressed, not when the menu opens.
TEST_F(DevelopmentTest, TheModeMenuOpensEachModeAboveItsLevelGate) {
    setTeam({card(7, 3, 1, 0, 5)});
    tq::MenuUpdatePlayers* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    press(Key::Enter);
    auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
    ASSERT_NE(menu, nullptr) << "Enter on the focused card opens the mode menu";
    untilRunning(menu);
    EXPECT_EQ(menu->getPlayerId(), 7);

    struct Case {
        int level;
        const char* button;
        ScreenType screen;  // Count: refused
        int shows;          // the level the refusal names
        std::vector<std::string> calls;
    };
    // A refusal names the lowest level that opens the button: mode4 is refused at 19 with 20 in
    // its text, and opens at 20. Modes 3 and 4 share one screen and differ in the mode and the
    // breakthrough flag passed to it.
    const Case cases[] = {
        {3, "mode0", ScreenType::MenuTrainning, 0, {"setPlayerId 7", "setCurMode 0"}},
        {3, "mode1", ScreenType::Count, 4, {}},
        {4, "mode1", ScreenType::MenuTrainning, 0, {"setPlayerId 7", "setCurMode 1"}},
        {5, "mode2", ScreenType::Count, 6, {}},
        {6, "mode2", ScreenType::MenuAdvance, 0, {"setPlayerId 7", "setCurMode 2"}},
        {6, "mode3", ScreenType::Count, 7, {}},
        {7, "mode3", ScreenType::MenuEvolution, 0, {"setPlayerId 7", "setCurMode 3", "setBreakThrough 0"}},
        {19, "mode4", ScreenType::Count, 20, {}},
        {20, "mode4", ScreenType::MenuEvolution, 0, {"setPlayerId 7", "setCurMode 4", "setBreakThrough 1"}},
        {9, "btnzhuangtaitiaozhen", ScreenType::Count, 10, {}},
        {10, "btnzhuangtaitiaozhen", ScreenType::MenuPlayerState, 0, {}},
        {10, "btnjinengtiaozhen", ScreenType::Count, 12, {}},
        {11, "btnjinengtiaozhen", ScreenType::Count, 12, {}},
        {12, "btnjinengtiaozhen", ScreenType::MenuUpdateSkill, 0, {}},
        // One level past each gate opens too.
        {5, "mode1", ScreenType::MenuTrainning, 0, {"setPlayerId 7", "setCurMode 1"}},
        {7, "mode2", ScreenType::MenuAdvance, 0, {"setPlayerId 7", "setCurMode 2"}},
        {8, "mode3", ScreenType::MenuEvolution, 0, {"setPlayerId 7", "setCurMode 3", "setBreakThrough 0"}},
        {21, "mode4", ScreenType::MenuEvolution, 0, {"setPlayerId 7", "setCurMode 4", "setBreakThrough 1"}},
        {11, "btnzhuangtaitiaozhen", ScreenType::MenuPlayerState, 0, {}},
        {13, "btnjinengtiaozhen", ScreenType::MenuUpdateSkill, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
        user().__set_Level(int16_t(c.level));
        // Clearing the current player keeps card 7 from an earlier case from satisfying the check
        // below when the button itself sets nothing.
        store().setCurPlayer(clubsim::structs::Player());
        const size_t openedBefore = opened().size();
        ASSERT_TRUE(tap(c.button));
        if (c.screen == ScreenType::Count) {
            EXPECT_EQ(top(), menu);
            EXPECT_EQ(opened().size(), openedBefore) << "nothing is made";
            EXPECT_EQ(riseUpText(menu), tq::textWith(1469, c.shows));
            // A refusal leaves the menu on top, so the Back at the end of the loop must be
            // skipped; it would close the menu.
            continue;
        }
        ASSERT_TRUE(topIs(c.screen));
        EXPECT_EQ(givenTo(top()), c.calls);
        if (c.calls.empty())
            EXPECT_EQ(store().getCurPlayer().PlayerId, 7) << "the card as the current player";
        press(Key::Back);
        frame();
        ASSERT_EQ(top(), menu);
    }
    // The last mode button in the table is mode4. The state and skill buttons pressed after it
    // don't change the mode.
    EXPECT_EQ(menu->getCurMode(), 4) << "the last mode button pressed";
    // The handler is called directly because the mode buttons pressed here end at mode4.
    menu->onModeEx(5);
    EXPECT_EQ(top(), menu) << "a mode past 4 opens nothing";
    EXPECT_TRUE(server().sent(19).empty() && server().sent(20).empty()) << "the menu sends nothing";

    // The first mode button has the focus: the remote opens card training.
    user().__set_Level(3);
    press(Key::Enter);
    EXPECT_TRUE(topIs(ScreenType::MenuTrainning));
    press(Key::Back);
    frame();
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), grid);
}

// Cards leave the team while the mode menu covers the grid. The menu must notice when a button is
// pressed, and the grid must drop them from its nodes, focus entries and pending list when it is
// shown again.
TEST_F(DevelopmentTest, CardsFedToAnotherOneAreGoneOnReturnAndTheirModeMenuOpensNothing) {
    plainTeam(14);
    tq::MenuUpdatePlayers* grid = openGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->builtCards().size(), 12u);
    ASSERT_EQ(grid->getRows().pending().size(), 2u);
    // Changed in the store after the grid was built with level 99, so the new value can show up
    // only if the card is refilled on return.
    store().getUserTeam().Players.at(1).__set_Level(42);

    // The mode menu of card 2 (the remote: right from the first card).
    press(Key::Right);
    ASSERT_EQ(focusedCard(grid), buttonOf(cardOf(grid, 2)));
    press(Key::Enter);
    auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
    ASSERT_NE(menu, nullptr);
    untilRunning(menu);

    // Training elsewhere fed cards 2 (the menu's own), 5 (built) and 13 (still pending) to card 1.
    for (int id : {2, 5, 13}) store().removePlayer(id);
    // At club level 10 the gates of this button and of the state button are met, so the missing
    // card is the one reason for nothing to open.
    ASSERT_TRUE(tap("mode0"));
    EXPECT_EQ(top(), menu) << "no screen for a card no longer in the team";
    EXPECT_TRUE(logged("player 2 is no longer in the team"));
    ASSERT_TRUE(tap("btnzhuangtaitiaozhen"));
    EXPECT_EQ(top(), menu);

    press(Key::Back);
    frame();
    ASSERT_EQ(top(), grid);
    EXPECT_EQ(cardOf(grid, 2), nullptr);
    EXPECT_EQ(cardOf(grid, 5), nullptr);
    EXPECT_EQ(grid->builtCards().size(), 10u);
    // Fourteen cards make three rows, so the first row is at y 460, and card 6 keeps the sixth
    // column at 5 * 180 = 900. The gaps left by 2 and 5 are not closed.
    EXPECT_EQ(cardOf(grid, 6)->getPosition(), engine::Vec2(900, 460)) << "the others stay in place";
    EXPECT_EQ(grid->getGridFocus().getButtons().size(), 10u) << "their focus entries go with them";
    // Card 13 had no node yet, so it must be taken from the pending list; left there, scrolling
    // down would build a card without a player. Card 14 is what remains.
    ASSERT_EQ(grid->getRows().pending().size(), 1u);
    EXPECT_EQ(grid->getRows().pending()[0].index, 14);
    EXPECT_EQ(focusedCard(grid), buttonOf(cardOf(grid, 3))) << "the focus moved off the removed card";
    EXPECT_EQ(textOf("level", cardOf(grid, 1)), "42") << "the cards still there are refilled";
}

// Each must paint; with CLUBSIM_PICTURES set to a folder the pictures are written there.
TEST_F(DevelopmentTest, TheGridAndTheModeMenuPaint) {
    std::vector<clubsim::structs::Player> players;
    // The remainders mix the looks in one picture: card 5, for instance, gets maximum rank 6, rank
    // 1, breakthrough 2 and level 15. Cards 1, 2 and 3 add the marks for in use, training and
    // locked.
    for (int id = 1; id <= 14; ++id) players.push_back(card(id, 1 + id % 6, id % 4, id % 3, 20 - id));
    setTeam(players);
    tq::MenuUpdatePlayers* grid = openGrid(states({{1, 1}, {2, 0x10}, {3, 0x20}}));
    ASSERT_NE(grid, nullptr);
    const std::string dir = pictureFolder();
    // Lets the screen run for a moment before the picture is taken. A failed picture is recorded
    // without ending the test, so the others are still painted.
    const auto paint = [&](const std::string& name) {
        wait(0.2);
        EXPECT_TRUE(savePicture(dir + "/" + name + ".png")) << name;
    };
    paint("development-grid-levels");
    press(Key::Menu);
    paint("development-grid-stars");
    press(Key::Menu);
    paint("development-grid-flair");
    press(Key::Enter);
    ASSERT_NE(dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top()), nullptr);
    untilRunning(top());
    // Level 5 is below mode3's gate of 7, so the tap is refused and the picture shows the menu
    // with the refusal text over it.
    user().__set_Level(5);
    ASSERT_TRUE(tap("mode3"));
    paint("development-modes");
}

}  // namespace
