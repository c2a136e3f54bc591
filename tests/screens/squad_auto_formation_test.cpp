// The line-up screen's automatic line-up: who is chosen for which place, the spare lists, the
// question before a full line-up is replaced, and the captain it ends with.
#include <gtest/gtest.h>

#include <set>

#include "framework/Director.h"
#include "tests/screens/SquadFixture.h"

namespace {

using namespace squadtest;
using testsupport::Key;

class AutoLineUpTest : public SquadTest {
protected:
    // A squad of the cards, playing formation 1 with the places given (others empty).
    void squadOf(const std::vector<clubsim::structs::Player>& cards, std::map<int16_t, int64_t> places = {},
                 int captain = -1) {
        clubsim::structs::Userteam team;
        for (const auto& card : cards) team.Players[card.PlayerId] = card;
        clubsim::structs::TeamFormation formation;
        formation.__set_FormationId(1);
        formation.TeamPositions.position2players = places;
        formation.__set_Captain(captain);
        team.Formations[1] = formation;
        team.__set_CurrentFormationId(1);
        store().setUserTeam(team);
    }

    // One card for each place of the 4-4-2 from id 601, values 50.
    static std::vector<clubsim::structs::Player> fittingCards() {
        std::vector<clubsim::structs::Player> cards;
        for (size_t k = 0; k < places442().size(); ++k)
            cards.push_back(card(601 + int(k), 601 + int(k), places442()[k], 50, 50, 50, 50));
        return cards;
    }

    tq::MenuFormation* autoLineUp() {
        auto* menu = openLineUp();
        EXPECT_TRUE(tap("btnzidongbuzhen"));
        return menu;
    }
};

TEST_F(AutoLineUpTest, EachPlaceTakesItsBestFittingCardAndTwoCardsOfOnePlayerNeverPlayTogether) {
    auto cards = fittingCards();
    // Two cards of one forward, both better than anyone else up front, and a weaker striker.
    cards.push_back(card(620, 777, 150, 90, 10, 10, 10));
    cards.push_back(card(621, 777, 151, 95, 10, 10, 10));
    squadOf(cards);
    auto* menu = autoLineUp();
    EXPECT_EQ(messageBox(), nullptr) << "an empty line-up is filled without a question";
    const auto& places = menu->getEditedFormation().TeamPositions.position2players;
    ASSERT_EQ(places.size(), 11u);
    std::set<int64_t> chosen;
    for (const auto& place : places) chosen.insert(place.second);
    EXPECT_EQ(chosen.size(), 11u);
    EXPECT_EQ(chosen.count(621), 1u) << "the better card of the forward";
    EXPECT_EQ(chosen.count(620), 0u) << "never beside his own other card";
    EXPECT_EQ(places.at(10), 601);
    EXPECT_EQ(places.at(20), 602);
    for (int16_t code : places442()) EXPECT_EQ(cardIdAt(menu, code), places.at(code)) << code;
    EXPECT_EQ(textOf("teamStrength"),
              std::to_string(store().getTeamStrength(store().getUserTeam(), menu->getEditedFormation())));
}

TEST_F(AutoLineUpTest, WithoutAKeeperTheBestGoalkeepingValueLeftComesFromTheSpareList) {
    auto cards = fittingCards();
    cards.erase(cards.begin());                           // no card flagged for the goal
    cards.push_back(card(630, 630, 40, 10, 10, 10, 70));  // a right back who keeps well
    cards.push_back(card(631, 631, 0, 10, 10, 10, 60));   // fits nowhere
    squadOf(cards);
    auto* menu = autoLineUp();
    const auto& places = menu->getEditedFormation().TeamPositions.position2players;
    EXPECT_EQ(places.at(40), 605) << "the better right back";
    EXPECT_EQ(places.at(10), 630) << "the best keeping value not yet placed";
    EXPECT_TRUE(cardShows(menu, 10, "cry")) << "he does not fit the goal";
}

TEST_F(AutoLineUpTest, FewerCardsThanPlacesFillWhatTheSpareListsGiveAndLeaveTheRestEmpty) {
    squadOf({card(640, 640, 10), card(641, 641, 30), card(642, 642, 0, 10, 10, 80, 10)});
    auto* menu = autoLineUp();
    const auto& places = menu->getEditedFormation().TeamPositions.position2players;
    ASSERT_EQ(places.size(), 11u);
    EXPECT_EQ(places.at(10), 640);
    EXPECT_EQ(places.at(30), 641);
    // The fallback goes from the highest code down: the front line's spare list takes the one
    // card left first.
    EXPECT_EQ(places.at(151), 642);
    int empty = 0;
    for (const auto& place : places) empty += place.second == 0 ? 1 : 0;
    EXPECT_EQ(empty, 8) << "the places left keep 0";
    EXPECT_EQ(menu->cardAt(20), nullptr);
}

TEST_F(AutoLineUpTest, AFullLineUpAsksAndThenChoosesEveryPlaceAnew) {
    auto cards = fittingCards();
    // The line-up has the right back in the centre and the centre-back on the right.
    std::map<int16_t, int64_t> places;
    for (size_t k = 0; k < places442().size(); ++k) places[places442()[k]] = 601 + int(k);
    std::swap(places[30], places[40]);
    squadOf(cards, places, 601);
    auto* menu = autoLineUp();
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("title", top()), text(193));
    EXPECT_EQ(textOf("msg", top()), text(194));
    press(Key::Back);
    untilRunning(menu);
    EXPECT_EQ(placed(menu, 30), 605) << "Back changes nothing";

    ASSERT_TRUE(tap("btnzidongbuzhen"));
    press(Key::Enter);
    untilRunning(menu);
    EXPECT_EQ(placed(menu, 30), 603);
    EXPECT_EQ(placed(menu, 40), 605);
    EXPECT_FALSE(cardShows(menu, 30, "cry"));
    EXPECT_FALSE(cardShows(menu, 40, "cry"));
}

TEST_F(AutoLineUpTest, AStaleIdIsReplacedWithoutAQuestionAndTheOthersStay) {
    auto cards = fittingCards();
    cards.push_back(card(650, 650, 150, 99, 10, 10, 10));  // the best striker, on the bench
    std::map<int16_t, int64_t> places;
    for (size_t k = 0; k < places442().size(); ++k) places[places442()[k]] = 601 + int(k);
    places[151] = 9999;  // a card that left the squad
    squadOf(cards, places, 601);
    auto* menu = openLineUp();
    EXPECT_EQ(placed(menu, 151), -1) << "cleared as the screen is entered";
    ASSERT_TRUE(tap("btnzidongbuzhen"));
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(placed(menu, 151), 650);
    EXPECT_EQ(placed(menu, 150), 610) << "a valid player keeps his place though the bench has a better one";
}

TEST_F(AutoLineUpTest, EqualValuesTakeTheLowerIdFirst) {
    squadOf({card(663, 1, 10, 40, 40, 40, 50), card(661, 2, 10, 40, 40, 40, 50),
             card(662, 3, 10, 40, 40, 40, 50)});
    auto* menu = autoLineUp();
    EXPECT_EQ(placed(menu, 10), 661);

    tq::FormationCandidates list;
    for (tq::FormationCandidate entry : tq::FormationCandidates{{5, 1.0}, {3, 2.0}, {4, 1.0}, {7, 2.0}})
        tq::insertPlayer(list, entry);
    EXPECT_EQ(list, (tq::FormationCandidates{{3, 2.0}, {7, 2.0}, {5, 1.0}, {4, 1.0}}));
    EXPECT_TRUE(tq::posSortMothed({150, 1}, {10, 2}));
    EXPECT_FALSE(tq::posSortMothed({10, 2}, {150, 2}));
}

TEST_F(AutoLineUpTest, TheCaptainIsTheBestGradedPlayerOnThePitch) {
    struct Case {
        const char* what;
        int bt610, level610;
        int captain;
    };
    // 604 plays at 31: 5 x 100 + 0 x 10 + 30 = 530; 610 at 150: rank 5 with the values given.
    const Case cases[] = {
        {"530 over 520: the level outweighs one breakthrough", 1, 10, 604},
        {"a tie keeps the captain found first", 0, 30, 604},
        {"one breakthrough more wins", 1, 30, 610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cards = fittingCards();
        cards[3].__set_Rank(clubsim::structs::RankDef::type(5));
        cards[3].__set_Level(30);
        cards[9].__set_Rank(clubsim::structs::RankDef::type(5));
        cards[9].__set_BT(int8_t(c.bt610));
        cards[9].__set_Level(int16_t(c.level610));
        // A bench card who outranks them all is the captain now but does not play.
        cards.push_back(card(670, 670, 0));
        cards.back().__set_Rank(clubsim::structs::RankDef::type(9));
        squadOf(cards, {}, 670);
        auto* menu = autoLineUp();
        EXPECT_EQ(menu->getEditedFormation().Captain, c.captain);
        EXPECT_EQ(cardShows(menu, 31, "mine"), c.captain == 604);
        EXPECT_EQ(cardShows(menu, 150, "mine"), c.captain == 610);
        QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

}  // namespace
