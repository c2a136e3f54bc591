// The post-match analysis: the verdict from the score (held to the tables' range), the lost
// duels by their powers, the keeper's and the other rows' texts, the rows' places for
// one to three rows, the remote's way into and out of the row list, and its buttons' screens.
#include <gtest/gtest.h>

#include "match/MenuMatchAnalysis.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/match/MatchScreens.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"

namespace matchtest {
namespace {

using tq::MenuMatchAnalysis;

// A round of three duels with the powers given (attack, defence); ids 0 for nobody.
clubsim::structs::RoundRecord duels(int side, std::array<int, 3> attackers, std::array<double, 3> attack,
                                    std::array<int, 3> defenders, std::array<double, 3> defence, bool goal) {
    clubsim::structs::RoundRecord round = goalRound(side, attackers[0], attackers[1], attackers[2],
                                                    defenders[0], defenders[1], defenders[2], 600, goal);
    round.AttackPower0 = attack[0];
    round.AttackPower1 = attack[1];
    round.AttackPower2 = attack[2];
    round.DefendPower0 = defence[0];
    round.DefendPower1 = defence[1];
    round.DefendPower2 = defence[2];
    return round;
}

class AnalysisTest : public MatchScreenTest {
protected:
    MenuMatchAnalysis* analyse(std::vector<clubsim::structs::RoundRecord> rounds, int s0 = 1, int s1 = 1) {
        clubsim::structs::GameResult result = scoreOf(s0, s1);
        result.RoundRecords = std::move(rounds);
        storeMatch(result);
        return open<MenuMatchAnalysis>();
    }
    engine::ui::ScrollView* list() const { return dynamic_cast<engine::ui::ScrollView*>(find("lstDetail")); }
    std::vector<engine::Node*> rows() const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : list()->getInnerContainer()->getChildren()) out.push_back(child);
        return out;
    }
    float bar(engine::Node* row) const {
        return dynamic_cast<engine::ui::LoadingBar*>(find("pb", row))->getPercent();
    }
};

TEST_F(AnalysisTest, TheVerdictJoinsTheTextsOfTheScore) {
    const struct {
        int s0, s1;
        int difference, own, against;
    } cases[] = {
        {2, 1, 332, 317, 322},
        {0, 0, 252, 315, 321},
        {1, 4, 329, 316, 325},
        // Beyond the tables: the difference held to +-5, each score to 0..5.
        {7, 0, 336, 320, 321},
        {0, 6, 327, 315, 2106},
        {3, 9, 327, 318, 2106},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuMatchAnalysis::verdict(c.s0, c.s1),
                  text(c.difference) + ": " + text(c.own) + ", " + text(c.against))
            << c.s0 << ":" << c.s1;
    }
    analyse({}, 2, 1);
    EXPECT_EQ(textOf("overall"), text(332) + ": " + text(317) + ", " + text(322));
    // The opponent's five goals read their own text, not the gift's.
    EXPECT_NE(text(2106), text(326));
}

TEST_F(AnalysisTest, LostDuelsAreCountedByThePowersOfAllThreeDuels) {
    clubsim::structs::GameResult result;
    result.RoundRecords = {
        // The opponent attacks: 102 loses (12 against 10), 103 holds (11 against 15), 104 is not examined.
        duels(1, {201, 202, 203}, {12, 11, 30}, {102, 103, 104}, {10, 15, 1}, true),
        // A tie goes to the attacker: 105 is beaten with no shortfall, 106 holds, 107 not examined.
        duels(1, {201, 202, 203}, {10, 5, 50}, {105, 106, 107}, {10, 9, 1}, true),
        // Duel 2 by its powers, not by the goal: the keeper holds although the goal fell ...
        duels(1, {201, 0, 203}, {20, 0, 5}, {108, 0, 101}, {5, 0, 20}, true),
        // ... and is beaten although the shot missed.
        duels(1, {0, 0, 203}, {0, 0, 25}, {0, 0, 101}, {0, 0, 20}, false),
        // The user attacks: no first attacker, 109 wins, 110 stopped by 12 against 9.
        duels(0, {0, 109, 110}, {0, 900, 9}, {0, 202, 201}, {0, 800, 12}, false),
        // A tie goes to the attacker: 111 is not counted.
        duels(0, {111, 0, 0}, {40, 0, 0}, {201, 0, 0}, {40, 0, 0}, false),
        // The shot missed although the shooter was stronger: nobody counted.
        duels(0, {109, 0, 102}, {30, 0, 12}, {203, 0, 201}, {20, 0, 9}, false),
        // The goal fell although the shooter was weaker: 111 counted.
        duels(0, {0, 0, 111}, {0, 0, 8}, {0, 0, 201}, {0, 0, 10}, true),
    };
    const tq::DuelTally tally = MenuMatchAnalysis::tallyDuels(result);
    EXPECT_EQ(tally.lostDefences, (std::map<int, int>{{101, 1}, {102, 1}, {105, 1}, {108, 1}}));
    EXPECT_FLOAT_EQ(tally.defenceShortfall.at(102), 2);
    EXPECT_FLOAT_EQ(tally.defencePower.at(102), 10);
    EXPECT_FLOAT_EQ(tally.defenceShortfall.at(105), 0);
    EXPECT_FLOAT_EQ(tally.defenceShortfall.at(101), 5);
    EXPECT_FLOAT_EQ(tally.defencePower.at(101), 20);
    EXPECT_EQ(tally.lostAttacks, (std::map<int, int>{{110, 1}, {111, 1}}));
    EXPECT_FLOAT_EQ(tally.attackShortfall.at(110), 3);
    EXPECT_FLOAT_EQ(tally.attackPower.at(110), 9);
    EXPECT_FLOAT_EQ(tally.attackShortfall.at(111), 2);
    EXPECT_FLOAT_EQ(tally.attackPower.at(111), 8);

    EXPECT_FLOAT_EQ(MenuMatchAnalysis::shortfallPercent(2, 10), 20);
    EXPECT_NEAR(MenuMatchAnalysis::shortfallPercent(3, 9), 33.33f, 0.01f);
    EXPECT_FLOAT_EQ(MenuMatchAnalysis::shortfallPercent(-3, 12), 0);
    EXPECT_FLOAT_EQ(MenuMatchAnalysis::shortfallPercent(5, 0), 100);
    EXPECT_FLOAT_EQ(MenuMatchAnalysis::shortfallPercent(0, 0), 0);
}

TEST_F(AnalysisTest, DefenceRowsComeFirstWithTheKeepersTextThenTheAttackRows) {
    auto* screen = analyse({
        duels(1, {201, 202, 203}, {20, 30, 40}, {103, 101, 0}, {10, 15, 0}, true),
        duels(0, {101, 0, 0}, {5, 0, 0}, {201, 0, 0}, {10, 0, 0}, false),
    });
    ASSERT_NE(screen, nullptr);
    const auto built = rows();
    ASSERT_EQ(built.size(), 3u);
    // Defence rows by ascending id, then the attack row.
    EXPECT_EQ(built[0]->getTag(), 101);
    EXPECT_EQ(built[1]->getTag(), 103);
    EXPECT_EQ(built[2]->getTag(), 101);
    EXPECT_EQ(textOf("analysis", built[0]), "Keeper Harbour 1 was beaten 1 times.");
    EXPECT_EQ(textOf("analysis", built[1]), "Harbour 3 lost 1 defensive duels.");
    EXPECT_EQ(textOf("analysis", built[2]), "Harbour 1 lost 1 attacking duels.");
    EXPECT_FLOAT_EQ(bar(built[0]), 100 * 15.0f / 15);
    EXPECT_FLOAT_EQ(bar(built[1]), 100.0f);
    EXPECT_FLOAT_EQ(bar(built[2]), 100.0f);
    // Each row shows the player's card and its button does not swallow touches.
    EXPECT_NE(find("photo", find("player", built[0])), nullptr);
    auto* button = dynamic_cast<engine::ui::Button*>(find("btnUpdate", built[0]));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isSwallowTouches());
    EXPECT_FALSE(shown("noweakpoint"));
}

TEST_F(AnalysisTest, ANameIsShownAsItIsWhateverItHolds) {
    clubsim::structs::Userteam team = squad(100, "Harbour");
    team.Players[102].__set_Name("100%d Kid");
    clubsim::structs::GameResult result = scoreOf(0, 1);
    result.RoundRecords = {duels(1, {201, 0, 0}, {20, 0, 0}, {102, 0, 0}, {10, 0, 0}, false)};
    storeMatch(result);
    store().setCurrentClub0(matchClub(team));
    open<MenuMatchAnalysis>();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(textOf("analysis", rows()[0]), "100%d Kid lost 1 defensive duels.");
}

TEST_F(AnalysisTest, RowsStandDownTheListAndThreeGrowItsInnerContainer) {
    const auto lost = [](int id) { return duels(1, {201, 0, 0}, {20, 0, 0}, {id, 0, 0}, {10, 0, 0}, false); };
    const struct {
        std::vector<clubsim::structs::RoundRecord> rounds;
        std::vector<float> ys;
        engine::Size inner;
    } cases[] = {
        {{lost(102)}, {200}, engine::Size(600, 420)},
        {{lost(102), lost(103)}, {200, -20}, engine::Size(600, 420)},
        {{lost(102), lost(103), lost(104)}, {660, 440, 220}, engine::Size(600, 880)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ys.size());
        analyse(c.rounds);
        const auto built = rows();
        ASSERT_EQ(built.size(), c.ys.size());
        for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(built[i]->getPositionY(), c.ys[i]) << i;
        EXPECT_EQ(list()->getInnerContainerSize(), c.inner);
        EXPECT_FALSE(shown("noweakpoint"));
        QuorvelLib::Director::popScene();
        frame();
    }
    // No lost duel: the note, and nothing in the list.
    analyse({duels(0, {101, 102, 103}, {50, 50, 50}, {201, 202, 203}, {1, 1, 1}, true)});
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(shown("noweakpoint"));
    EXPECT_EQ(list()->getInnerContainerSize(), engine::Size(600, 420));
}

TEST_F(AnalysisTest, UpEntersTheRowListAndDownLeavesIt) {
    // The mode menu's stand-in records what the analysis hands it.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuPlayerUpdate_newTV);
    const auto lost = [](int id) { return duels(1, {201, 0, 0}, {20, 0, 0}, {id, 0, 0}, {10, 0, 0}, false); };
    MenuMatchAnalysis* screen = analyse({lost(102), lost(103), lost(104)});
    ASSERT_NE(screen, nullptr);
    engine::Node* gacha = find("btnGacha");
    engine::Node* buy = find("onBuy");
    EXPECT_EQ(focusedControl(), gacha);
    press(Key::Right);
    EXPECT_EQ(focusedControl(), buy);
    press(Key::Up);
    EXPECT_EQ(screen->getState(), &screen->getListFocus());
    EXPECT_EQ(focusedControl(), find("btnUpdate", rows()[0]));
    press(Key::Down);
    EXPECT_EQ(focusedControl(), find("btnUpdate", rows()[1]));
    press({Key::Down, Key::Down});
    // Past the last row the keys go back to the bottom buttons, where they were.
    EXPECT_EQ(screen->getState(), nullptr);
    EXPECT_EQ(focusedControl(), buy);
    // Up again resumes at the row it had.
    press(Key::Up);
    EXPECT_EQ(focusedControl(), find("btnUpdate", rows()[2]));
    press(Key::Enter);
    ASSERT_TRUE(topIs(tq::ScreenType::MenuPlayerUpdate_newTV));
    EXPECT_EQ(dynamic_cast<tq::StandInScreen*>(top())->calls(), std::vector<std::string>{"setPlayerId 104"});
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), screen);

    // Without rows up does nothing.
    QuorvelLib::Director::popScene();
    frame();
    MenuMatchAnalysis* empty = analyse({});
    press(Key::Up);
    EXPECT_EQ(empty->getState(), nullptr);
    EXPECT_EQ(focusedControl(), find("btnGacha"));
}

TEST_F(AnalysisTest, TheButtonsOpenTheCardDrawAndThePlayerPacksAndNothingIsSent) {
    MenuMatchAnalysis* screen = analyse({});
    press(Key::Enter);
    EXPECT_TRUE(topIs(tq::ScreenType::MenuGachaNew));
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), screen);
    press({Key::Right, Key::Enter});
    EXPECT_TRUE(topIs(tq::ScreenType::MenuShopPlayerPack));
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), screen);
    // Back closes the analysis.
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), base());
    settle();
    EXPECT_TRUE(server().sent().empty());
}

}  // namespace
}  // namespace matchtest
