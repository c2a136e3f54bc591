// Rank-up and breakthrough, opened from the development grid's mode menu: the step each mode
// allows, the new skill, the costs and the five suit slots, the checks before sending and their
// order, the answer mirrored (one uniform of each slot used), the where-to-get button and its
// jump to the chapter map, and the arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "breakthrough_types.h"
#include "getFriends_types.h"
#include "getTargetClub_types.h"
#include "getUserPlayerState_types.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "rankUp_types.h"
#include "screens/squad/MenuEvolution.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "screens/story/MenuChapter.h"
#include "tests/screens/hub_test_support.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuEvolution;
namespace ts = clubsim::transport;

// PlayerId and UniqueID are one number, so the same id finds the card in the team map, by its tag
// in the grid and in the requests.
clubsim::structs::Player card(int id, int rank, int rankMax) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Player " + std::to_string(id));
    player.Rank = clubsim::structs::RankDef::type(rank);
    player.__set_RankMax(int16_t(rankMax));
    player.__set_Level(5);
    player.__set_AttackBase(60);
    player.__set_ControlBase(50);
    player.__set_DefenceBase(40);
    player.__set_GKAbilityBase(30);
    return player;
}

// The group picks the suit slot, group 1 filling slot 0 and group 5 slot 4, and the rank must
// equal the previewed rank for the kit to count. The clubs say where a catalogue kit drops; the
// default is nowhere.
clubsim::structs::Goods uniform(int id, int group, int rank, int quantity = 1,
                                std::vector<int32_t> clubs = {}) {
    clubsim::structs::Goods item;
    item.__set_Id(id);
    item.__set_UniqueID(id);
    item.__set_Name("Kit " + std::to_string(id));
    item.__set_Category(clubsim::structs::CategoryType::Uniform);
    item.__set_Group(int16_t(group));
    item.__set_Rank(int8_t(rank));
    item.__set_Quantity(quantity);
    item.__set_inClubs(clubs);
    return item;
}

// SetUp writes the prices and limits the expected numbers come from. A test fills the team and the
// bag before openEvolution, because the screen is drawn from the store as it opens.
class EvolutionTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        user().__set_Level(30);
        user().__set_SoftMoney(5000);
        user().__set_Joker(12);
        // Normal stages count as reached up to 102 and no hard stage does, which decides between a
        // jump and a message on the where-to-get button.
        user().__set_LastNormalId(102);
        user().__set_LastHardId(0);
        auto& vals = store().getGlobalVals();
        // The money lists are indexed by the card's current rank: rank 1 pays RankUpMoney[1] =
        // 200, rank 2 pays 300, and rank 3 lies past the end and shows 0. BreakthroughMoney has
        // its first real price at index 3, 900.
        vals.__set_RankUpMoney({100, 200, 300});
        vals.__set_BreakthroughMoney({0, 0, 0, 900});
        // Only rank 3 has a fragment price, 10, so a breakthrough from another rank has no entry
        // to go by. The level limit below is keyed by the current rank too: rank 2 needs club
        // level 25.
        vals.__set_RankUpJoker({{3, 10}});
        vals.__set_PlayerRank2MinUserLevelDic({{2, 25}});
        std::vector<clubsim::structs::Goods> catalogue;
        // The rank 2 kits take indexes 0 to 4 with ids 901 to 905, the rank 4 kits indexes 5 to 9
        // with ids 911 to 915. Tests address the entries by index, so the order of the two loops
        // matters.
        for (int g = 1; g <= 5; ++g) catalogue.push_back(uniform(900 + g, g, 2, 1, {1010}));
        for (int g = 1; g <= 5; ++g) catalogue.push_back(uniform(910 + g, g, 4, 1, {}));
        vals.__set_AllUniformList(catalogue);
    }

    void setTeam(const std::vector<clubsim::structs::Player>& players) {
        clubsim::structs::Userteam team;
        for (const auto& player : players) team.Players[player.PlayerId] = player;
        store().setUserTeam(team);
    }
    // A full suit of the rank for the slots, bag keys 100 + slot.
    void fullSuit(int rank, int quantity = 1) {
        tq::GlobalData::Bag_t bag;
        for (int g = 1; g <= 5; ++g) bag[100 + g] = uniform(100 + g, g, rank, quantity);
        store().setBag(bag);
    }

    // Walks the way a user does: hub, development grid, the card, then its mode menu. It returns
    // null when the grid, the card or the evolution screen does not come up, so callers assert on
    // the result before using it.
    MenuEvolution* openEvolution(int id, bool breakThrough, const std::map<int32_t, int8_t>& states = {}) {
        hub = openHub();
        ts::getUserPlayerState::Response answer;
        answer.__set_PlayersState(states);
        server().answer(2, answer);
        for (int i = 0; i < 6; ++i) press(Key::Right);
        press(Key::Enter);
        auto* grid = dynamic_cast<tq::MenuUpdatePlayers*>(top());
        if (!grid) return nullptr;
        untilRunning(grid);
        settle();
        engine::Node* built = nullptr;
        for (engine::Node* c : grid->builtCards()) {
            if (c->getTag() == id) built = c;
        }
        if (!built || !tap(tq::seek<engine::ui::Button>(built, "btnCardPlayer"))) return nullptr;
        untilRunning(top());
        // EXPECT and not ASSERT: the fatal gtest macros return without a value and do not compile
        // in a function that returns a pointer. A failed tap is recorded, and the cast below gives
        // null if another screen is on top.
        EXPECT_TRUE(tap(breakThrough ? "mode4" : "mode3"));
        auto* screen = dynamic_cast<MenuEvolution*>(top());
        if (screen) untilRunning(screen);
        return screen;
    }
    void leave() {
        // The number of Back presses is bounded, so a screen that refuses to close ends the loop
        // instead of hanging the run. No Back is pressed on the hub itself.
        for (int i = 0; i < 5 && !dynamic_cast<tq::MenuMain*>(top()); ++i) {
            press(Key::Back);
            frame();
        }
    }

    tq::MenuMain* hub = nullptr;
};

TEST_F(EvolutionTest, EachModeShowsTheStepItAllows) {
    struct Case {
        const char* what;
        clubsim::structs::Player card;
        bool breakThrough;
        bool step;
        std::string coins;
        std::string fragments;  // "" when not shown
        int topText;            // 0: hidden
    };
    // A rank-up needs Rank below RankMax; a breakthrough needs the two equal and a fragment price
    // for that rank. Card 3/3 in breakthrough reads 900 coins and 10 of the 12 fragments owned.
    // Card 2/2 has no fragment price at rank 2, so it shows 0/12 and text 188, while card 1/3 gets
    // text 187.
    const Case cases[] = {
        {"rank-up below the maximum", card(1, 1, 3), false, true, "200", "", 0},
        {"rank-up at the maximum", card(1, 3, 3), false, false, "0", "", 188},
        {"rank-up at the maximum, still the list's price", card(1, 2, 2), false, false, "300", "", 188},
        {"breakthrough below the maximum", card(1, 1, 3), true, false, "0", "0/12", 187},
        {"breakthrough at the maximum", card(1, 3, 3), true, true, "900", "10/12", 0},
        {"breakthrough without an entry", card(1, 2, 2), true, false, "0", "0/12", 188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTeam({c.card});
        MenuEvolution* screen = openEvolution(1, c.breakThrough);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(MenuEvolution::s_rankUpPlayerId, 1);
        EXPECT_EQ(screen->stepPossible(), c.step);
        EXPECT_EQ(int(MenuEvolution::s_previewPlayer.Rank), int(c.card.Rank) + (c.step ? 1 : 0));
        EXPECT_EQ(textOf("title"), c.breakThrough ? "Breakthrough" : "Rank up");
        EXPECT_EQ(textOf("costCoin"), c.coins);
        if (!c.fragments.empty()) EXPECT_EQ(textOf("costFrag"), c.fragments);
        EXPECT_EQ(shown("nodeFrag"), c.breakThrough);
        EXPECT_EQ(shown(c.breakThrough ? "btnBreak" : "btnRankUp"), c.step);
        EXPECT_FALSE(shown(c.breakThrough ? "btnRankUp" : "btnBreak")) << "the other mode's button";
        EXPECT_EQ(shown("nextRank"), c.step);
        EXPECT_EQ(shown("topRank"), c.topText != 0);
        if (c.topText) EXPECT_EQ(textOf("topRank"), text(c.topText));
        EXPECT_EQ(textOf("attack2"), c.step ? textOf("attack2") : "-");
        if (!c.step) {
            EXPECT_EQ(textOf("gkAbility2"), "-");
            for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(screen->suitWidget(slot)->isVisible());
        }
        leave();
    }
}

TEST_F(EvolutionTest, TheSuitSlotsTakeTheHigherKeyOfAGroupAndTheCatalogueByRank) {
    setTeam({card(1, 1, 3)});
    tq::GlobalData::Bag_t bag;
    // Key 10 holds 3 of the same kit, but key 20 wins the slot and its quantity of 1 is what the
    // slot shows: the stacks are not added up. Key 30 is rank 3, while a rank 1 card needs rank 2.
    bag[10] = uniform(10, 1, 2, 3);
    bag[20] = uniform(20, 1, 2, 1);  // the higher key of group 1
    bag[30] = uniform(30, 2, 3, 1);  // another rank
    bag[40] = uniform(40, 0, 2, 1);  // group 0 fills nothing
    bag[50] = uniform(50, 6, 2, 1);  // nor group 6
    bag[60] = uniform(60, 5, 2, 2);
    store().setBag(bag);
    MenuEvolution* screen = openEvolution(1, false);
    ASSERT_NE(screen, nullptr);
    // The slot index is the group minus 1, and -1 marks a slot the bag cannot fill. The second
    // array holds positions in AllUniformList, which are filled in even for empty slots.
    EXPECT_EQ(screen->getSuitGoodsIds(), (std::array<int, 5>{20, -1, -1, -1, 60}));
    EXPECT_EQ(screen->getUniformIndexes(), (std::array<int, 5>{0, 1, 2, 3, 4})) << "the rank 2 entries";
    engine::Node* first = screen->suitWidget(0);
    EXPECT_TRUE(shown("nodeNum", first));
    EXPECT_FALSE(shown("btnGet", first));
    EXPECT_EQ(textOf("num", first), "1");
    EXPECT_EQ(textOf("num", screen->suitWidget(4)), "2");
    EXPECT_TRUE(shown("chiyou", screen->suitWidget(1)));
    EXPECT_TRUE(shown("btnGet", screen->suitWidget(1)));
    EXPECT_FALSE(shown("nodeNum", screen->suitWidget(1)));

    // Slots 2 to 4 are empty: the step is refused.
    ASSERT_TRUE(tap("btnRankUp"));
    EXPECT_EQ(riseUpText(screen), tq::fillText(text(185), text(179)));
    EXPECT_TRUE(server().sent(21).empty());
}

TEST_F(EvolutionTest, TheChecksBeforeSendingRunInTheirOrder) {
    struct Case {
        const char* what;
        clubsim::structs::Player card;
        bool breakThrough;
        int clubLevel;
        std::map<int32_t, int8_t> states;
        bool suit;
        int fragments;
        std::string says;  // empty: sent
    };
    const std::string up = text(179);
    const std::string through = text(178);
    // The first cases leave later conditions unmet as well, so their messages prove the order: the
    // first has level 24, state 8 and no suit, yet only the level is named. States 8 and 9 both
    // lead to text 184. Nine fragments fall one short of the price, and exactly 10 pass.
    const Case cases[] = {
        {"the club level first",
         card(1, 2, 3),
         false,
         24,
         {{1, 8}},
         false,
         12,
         tq::fillTexts(text(181), {"25", text(183)})},
        // Rank 2 needs club level 25: at it and above it the next check speaks.
        {"a club at the level needed",
         card(1, 2, 3),
         false,
         25,
         {{1, 8}},
         false,
         12,
         tq::fillText(text(184), up)},
        {"a club above the level needed",
         card(1, 2, 3),
         false,
         26,
         {{1, 8}},
         false,
         12,
         tq::fillText(text(184), up)},
        {"the championship match",
         card(1, 1, 3),
         false,
         30,
         {{1, 9}},
         false,
         12,
         tq::fillText(text(184), up)},
        {"an empty slot", card(1, 1, 3), false, 30, {}, false, 12, tq::fillText(text(185), up)},
        {"rank-up is sent", card(1, 1, 3), false, 30, {}, true, 12, ""},
        {"fragments", card(1, 3, 3), true, 30, {}, true, 9, text(186)},
        {"breakthrough is sent", card(1, 3, 3), true, 30, {}, true, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTeam({c.card});
        // The kits must be one rank above the card, so a rank 1 card gets a rank 2 suit and a rank
        // 3 card a rank 4 suit.
        if (c.suit)
            fullSuit(int(c.card.Rank) + 1);
        else
            store().setBag({});
        // SetUp runs once for the whole test, so each case sets fragments and money itself; the
        // answer to an earlier case may have replaced the money.
        user().__set_Joker(c.fragments);
        user().__set_SoftMoney(5000);
        MenuEvolution* screen = openEvolution(1, c.breakThrough, c.states);
        ASSERT_NE(screen, nullptr);
        // Set only after the screen is open, which also shows that the level is read at the tap
        // and not when the screen was built.
        user().__set_Level(int16_t(c.clubLevel));
        // Drops the requests made while opening, so the counts below belong to the tap alone.
        server().forgetSent();
        const int code = c.breakThrough ? 23 : 21;
        if (c.says.empty()) {
            if (c.breakThrough)
                server().answer(23, ts::breakthrough::Response());
            else
                server().answer(21, ts::rankUp::Response());
        }
        ASSERT_TRUE(tap(c.breakThrough ? "btnBreak" : "btnRankUp"));
        if (c.says.empty()) {
            settle();
            ASSERT_EQ(server().sent(code).size(), 1u);
            // Both modes' requests are decoded as rankUp::Request, which works as long as
            // breakthrough keeps the same fields.
            ts::rankUp::Request request;
            ASSERT_TRUE(server().sent(code)[0].decode(request));
            EXPECT_EQ(request.TargetPlayerId, 1);
            EXPECT_EQ(request.SourceGoodsIdList, (std::vector<int32_t>{101, 102, 103, 104, 105}));
            settle();
        } else {
            EXPECT_EQ(riseUpText(screen), c.says);
            EXPECT_TRUE(server().sent(21).empty() && server().sent(23).empty());
        }
        leave();
        user().__set_Level(30);
    }
}

TEST_F(EvolutionTest, ASuccessUsesOneUniformOfEachSlotAndRedrawsForTheNextStep) {
    setTeam({card(1, 1, 3), card(2, 0, 1)});
    fullSuit(2);
    // One slot gets a second kit, so using one leaves 1 there, while the slots with a single kit
    // lose their bag entry altogether.
    store().getBag()[101].__set_Quantity(2);
    MenuEvolution* screen = openEvolution(1, false);
    ASSERT_NE(screen, nullptr);
    ts::rankUp::Response answer;
    // 5000 less the 200 of rank 1. The client takes over the amount, the card and the player
    // states from the answer.
    answer.__set_SoftMoney(4800);
    answer.__set_RankupPlayer(card(1, 2, 3));
    answer.PlayersState[2] = 1;
    server().answer(21, answer);
    ASSERT_TRUE(tap("btnRankUp"));
    settle();
    ASSERT_EQ(server().sent(21).size(), 1u);
    EXPECT_EQ(user().SoftMoney, 4800);
    EXPECT_EQ(store().getBag().at(101).Quantity, 1) << "one of two used";
    for (int key = 102; key <= 105; ++key) EXPECT_EQ(store().getBag().count(key), 0u) << key;
    EXPECT_EQ(int(store().getUserTeam().Players.at(1).Rank), 2);
    EXPECT_EQ(int(MenuEvolution::s_previewPlayer.Rank), 3) << "the next step previewed";
    EXPECT_EQ(store().getPlayerStates().at(2), 1);
    EXPECT_FALSE(screen->isIdle());
    // The tap itself succeeds, but while the effect runs it does not change the player.
    ASSERT_TRUE(tap("btnrmove"));
    EXPECT_EQ(MenuEvolution::s_rankUpPlayerId, 1) << "the arrows wait for the effect";
    wait(4.0);
    EXPECT_TRUE(screen->isIdle());
    EXPECT_EQ(textOf("costCoin"), "300");
    // The kit left at key 101 has rank 2 and the next step asks for rank 3, so even that slot is
    // empty.
    EXPECT_EQ(screen->getSuitGoodsIds(), (std::array<int, 5>{-1, -1, -1, -1, -1})) << "rank 3 kits: none";
    const std::vector<std::string> played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("res/sounds/gotAch.mp3")), 1);

    ASSERT_TRUE(tap("btnrmove"));
    EXPECT_EQ(MenuEvolution::s_rankUpPlayerId, 2) << "next";
    ASSERT_TRUE(tap("btnrmove"));
    EXPECT_EQ(MenuEvolution::s_rankUpPlayerId, 1) << "wraps to the first";

    // Result 1: the message, whose OK closes the screen.
    fullSuit(3);
    // The bag changed under the open screen. Two steps left lead from card 1 over card 2 back to
    // card 1, which fills the slots from the new bag; with empty slots the tap below would be
    // refused before anything is sent.
    ASSERT_TRUE(tap("btnLeftMove"));
    ASSERT_TRUE(tap("btnLeftMove"));
    ASSERT_EQ(MenuEvolution::s_rankUpPlayerId, 1);
    ts::rankUp::Response refused;
    refused.__set_Result(1);
    refused.__set_Message("Closed.");
    server().answer(21, refused);
    ASSERT_TRUE(tap("btnRankUp"));
    settle();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(store().getBag().count(101), 1u) << "nothing used";
    ASSERT_TRUE(tap("btnOk"));
    frame();
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top()), nullptr);
}

TEST_F(EvolutionTest, TheGetButtonSaysWhereAUniformDropsOrJumpsToItsStage) {
    setTeam({card(1, 1, 3)});
    // A reference, so the edits reach the store. Indexes 0 to 4 are the rank 2 kits of the five
    // slots, the ones a rank 1 card needs.
    auto& catalogue = store().getGlobalVals().AllUniformList;
    catalogue[0].__set_inClubs({});            // nowhere
    catalogue[1].__set_inClubs({1031, 2010});  // hard 103 and normal 201: neither reached
    catalogue[2].__set_inClubs({1020});        // normal 102: reached
    catalogue[3].__set_inClubs({2040});        // normal 204: not reached
    store().setBag({});
    MenuEvolution* screen = openEvolution(1, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(screen->suitWidget(0), "btnGet")));
    EXPECT_EQ(riseUpText(screen), text(1512));
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(screen->suitWidget(1), "btnGet")));
    // The last digit of a club entry is the mode and the rest the stage: 1031 is hard stage 103,
    // told as 1 and 3. Of the two entries the first is the one named.
    EXPECT_EQ(riseUpText(screen), tq::fillTexts(text(1513), {text(736), "1", "3"}));
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(screen->suitWidget(3), "btnGet")));
    EXPECT_EQ(riseUpText(screen), tq::fillTexts(text(1513), {text(735), "2", "4"}));
    EXPECT_TRUE(server().sent(7).empty());

    ts::getTargetClub::Response target;
    target.__set_targetClubId(102);
    target.__set_clubMode(0);
    server().answer(7, target);
    ts::getFriends::Response friends;
    // User 5 is both a friend and a guild mate, user 6 only a guild mate, so joining the lists
    // without duplicates gives two.
    clubsim::structs::structUserBriefBase a, b, c;
    a.__set_Id(5);
    b.__set_Id(6);
    c.__set_Id(5);
    friends.__set_Friends({a});
    friends.__set_GuildFriends({b, c});
    server().answer(45, friends);
    ASSERT_TRUE(tap(tq::seek<engine::ui::Button>(screen->suitWidget(2), "btnGet")));
    settle();
    ts::getTargetClub::Request request;
    ASSERT_EQ(server().sent(7).size(), 1u);
    ASSERT_TRUE(server().sent(7)[0].decode(request));
    EXPECT_EQ(request.PieceUniqueId, 903);
    // The jump took the screen away with everything above the first hub.
    EXPECT_EQ(store().getFriends().size(), 2u) << "guild mates not yet friends are added";
    EXPECT_EQ(store().getDirectStageId(), 102);
    EXPECT_EQ(int(store().getCurGameMode()), int(clubsim::structs::MatchMode::MODE_NORMAL));
    frame();
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuChapter)) << "the chapter map over the first hub";
    ASSERT_GE(QuorvelLib::Director::s_sceneStack.size(), 2u);
    EXPECT_NE(dynamic_cast<tq::MenuMain*>(
                  QuorvelLib::Director::s_sceneStack[QuorvelLib::Director::s_sceneStack.size() - 2]),
              nullptr);
}

TEST_F(EvolutionTest, TheNewSkillButtonShowsTheSkillTheRankOpens) {
    clubsim::structs::Player player = card(1, 1, 3);
    clubsim::structs::Skill legend;
    legend.__set_Id(1401);
    legend.__set_Level(2);
    player.__set_MaxLegendSkills({legend});
    setTeam({player});
    // The map goes from a skill slot to the rank that opens it. Both slots open at rank 2, the
    // previewed rank, so the button has to pick slot 4.
    store().getGlobalVals().__set_SkillRankDic({{1, 2}, {4, 2}});  // slot 1 has no skill: passed over
    MenuEvolution* screen = openEvolution(1, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shown("btnNewSkill"));
    clubsim::structs::Player preview = MenuEvolution::s_previewPlayer;
    // The expected texts are built for the previewed player, so the button must describe the skill
    // as it is after the step. The name is checked for content first, as two empty texts would
    // match too.
    std::map<std::string, std::string> info = store().getSkillInfo(preview, 4);
    ASSERT_FALSE(info["name"].empty());
    engine::Node* button = find("btnNewSkill");
    EXPECT_EQ(textOf("skillname", button), info["name"]);
    EXPECT_EQ(textOf("skilldesc", find("PopUpTips")), info["desc"]);
    EXPECT_EQ(textOf("skilllevel", find("PopUpTips")), info["namelevel"]);
    EXPECT_FALSE(shown("PopUpTips"));
    ASSERT_TRUE(tap("btnNewSkill"));
    EXPECT_TRUE(shown("PopUpTips"));
    ASSERT_TRUE(tap("btnNewSkill"));
    EXPECT_FALSE(shown("PopUpTips"));
}

TEST_F(EvolutionTest, BothModesPaint) {
    setTeam({card(1, 1, 3), card(2, 3, 3)});
    fullSuit(2);
    store().getBag().erase(103);
    MenuEvolution* screen = openEvolution(1, false, {{1, 1}});
    ASSERT_NE(screen, nullptr);
    wait(0.2);
    picture("evolution-rankup");
    EXPECT_TRUE(seen("btnRankUp"));
    EXPECT_EQ(missingGlyphs(), 0);
    leave();
    // Card 2 stands at its maximum, 3/3, so a breakthrough is possible. The rank 2 kits in the bag
    // do not fit its rank 4 slots, which stay empty in this picture.
    MenuEvolution* through = openEvolution(2, true);
    ASSERT_NE(through, nullptr);
    wait(0.2);
    picture("evolution-breakthrough");
    EXPECT_TRUE(seen("btnBreak"));
}

}  // namespace
