// The tactics choice on real Lua chunks: used-up tactics, the slot order, the copy of the last
// attacker into earlier slots for the defence, equal candidates drawn with a seeded random
// source, filters that fail, the HP minimum, and the technique filter behind the sorter.
#include "game/AClub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "ClubTest.h"
#include "game/GlobalData.h"
#include "game/SelectTactics.h"
#include "game/WorkingContext.h"

namespace {

using namespace clubtest;

const char kAdmitAll[] = "result = true";
const char kByAttack[] = "result = PP('Attack')";
const char kByDefence[] = "result = PP('Defence')";

clubsim::structs::TacticsInfo makeTactic(const std::string& id, double costHp = 0.0) {
    clubsim::structs::TacticsInfo row;
    row.__set_ID(id);
    row.__set_TriggerMax(1);
    row.__set_CostHp(costHp);
    row.__set_ResourceFile("res/" + id);
    return row;
}

// Every attack and defence slot admits everyone, rated by attack and by defence.
clubsim::structs::TacticsInfo fullTactic(const std::string& id, const std::string& sorter = kByAttack) {
    clubsim::structs::TacticsInfo row = makeTactic(id);
    row.Filter0 = row.Filter1 = row.Filter2 = kAdmitAll;
    row.Sorter0 = row.Sorter1 = row.Sorter2 = sorter;
    row.OFilter0 = row.OFilter1 = row.OFilter2 = kAdmitAll;
    row.OSorter0 = row.OSorter1 = row.OSorter2 = kByDefence;
    return row;
}

clubsim::structs::Player attacker(int id, double attack) {
    clubsim::structs::Player card = makeCard(id);
    card.__set_Attack(attack);
    return card;
}

clubsim::structs::Player defender(int id, double defence) {
    clubsim::structs::Player card = makeCard(id);
    card.__set_Defence(defence);
    return card;
}

std::vector<int> idsOf(const std::vector<APlayer*>& players) {
    std::vector<int> ids;
    for (APlayer* player : players) ids.push_back(player != nullptr ? player->getInstantId() : 0);
    return ids;
}

std::vector<int> idsOf(const std::vector<APlayer>& players) {
    std::vector<int> ids;
    for (const APlayer& player : players) ids.push_back(player.IsNullPlayer ? 0 : player.InstantId);
    return ids;
}

class TacticsChoiceTest : public clubtest::ClubTest {
protected:
    void SetUp() override {
        ClubTest::SetUp();
        // Four forwards rated 10, 40, 30 and 20; three defenders rated 5, 15 and 25.
        attackTeam =
            makeTeam({{1, attacker(1, 10)}, {2, attacker(2, 40)}, {3, attacker(3, 30)}, {4, attacker(4, 20)}},
                     makeFormation(1, {{140, 1}, {150, 2}, {151, 3}, {160, 4}}));
        defenceTeam = makeTeam({{11, defender(11, 5)}, {12, defender(12, 15)}, {13, defender(13, 25)}},
                               makeFormation(2, {{20, 11}, {30, 12}, {40, 13}}));
        home.reset(new AClub(attackTeam));
        away.reset(new AClub(defenceTeam));
    }

    void setTactics(std::initializer_list<clubsim::structs::TacticsInfo> rows) {
        store->TacticsSystem.Tacticses.clear();
        for (const auto& row : rows) store->TacticsSystem.Tacticses[row.ID] = row;
        home->initTacticsSystem();
    }

    boost::shared_ptr<tq::SelectTactics> choose() {
        attackers.clear();
        defenders.clear();
        return home->getTeamTactics(attackers, defenders, chosenRow, away.get());
    }

    clubsim::structs::Userteam attackTeam;
    clubsim::structs::Userteam defenceTeam;
    boost::shared_ptr<AClub> home;
    boost::shared_ptr<AClub> away;
    std::vector<APlayer*> attackers;
    std::vector<APlayer*> defenders;
    clubsim::structs::TacticsInfo chosenRow;
};

TEST_F(TacticsChoiceTest, UsedUpTacticsFormNoCandidateAndLeaveTheOutputsAlone) {
    store->TacticsSystem.Tacticses["t"] = fullTactic("t");
    chosenRow.__set_ID("before");
    std::vector<APlayer*> keptAttackers{home->getPlayer(1)};
    std::vector<APlayer*> keptDefenders{away->getPlayer(11)};

    // Without initTacticsSystem every tactic counts as used up.
    EXPECT_FALSE(home->getTeamTactics(keptAttackers, keptDefenders, chosenRow, away.get()));
    EXPECT_EQ(idsOf(keptAttackers), std::vector<int>{1});
    EXPECT_EQ(idsOf(keptDefenders), std::vector<int>{11});
    EXPECT_EQ(chosenRow.ID, "before");

    home->initTacticsSystem();
    EXPECT_EQ(home->getTacticsRemainTriggerCount("t"), 1);
    EXPECT_TRUE(home->getTeamTactics(keptAttackers, keptDefenders, chosenRow, away.get()));
    // Outputs are appended to.
    EXPECT_EQ(keptAttackers.size(), 4u);
    EXPECT_EQ(keptDefenders.size(), 4u);

    // The choice itself never uses a tactic up; one use less does, never below 0.
    home->subTacticsRemainTriggerCount("t");
    home->subTacticsRemainTriggerCount("t");
    EXPECT_EQ(home->getTacticsRemainTriggerCount("t"), 0);
    EXPECT_FALSE(choose());
    EXPECT_TRUE(attackers.empty());

    EXPECT_EQ(home->getTacticsRemainTriggerCount("unknown"), 0);
    EXPECT_EQ(home->TacticsRemainTriggerCounts.count("unknown"), 1u);
}

TEST_F(TacticsChoiceTest, TheLastSlotChoosesFirstThenSlotZeroThenSlotOne) {
    setTactics({fullTactic("t")});
    boost::shared_ptr<tq::SelectTactics> chosen = choose();
    ASSERT_TRUE(chosen);

    // Best attacker (2) in slot 2, next (3) in slot 0, then 4 in slot 1; the same for defence.
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(idsOf(defenders), (std::vector<int>{12, 11, 13}));
    EXPECT_EQ(idsOf(chosen->ChosenPlayers), (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(idsOf(chosen->OppoPlayers), (std::vector<int>{12, 11, 13}));
    EXPECT_FLOAT_EQ(attackers[2]->getFightValue(), 40.0f);
    EXPECT_FLOAT_EQ(defenders[2]->getFightValue(), 25.0f);
    EXPECT_EQ(chosenRow.ID, "t");
    EXPECT_EQ(chosen->ResourceFile, "res/t");
    EXPECT_EQ(chosen->Tactics, &store->TacticsSystem.Tacticses["t"]);
    EXPECT_EQ(chosen->getPlayerCount(), 3);
    // A player that was rated but not chosen keeps its rating.
    EXPECT_FLOAT_EQ(home->getPlayer(1)->getFightValue(), 10.0f);
    // The context is back to what it was before the choice.
    EXPECT_EQ(tq::getWorkingPlayer(), nullptr);
    EXPECT_EQ(tq::getWorkingOppoPlayer(), nullptr);
    EXPECT_EQ(tq::getActiveSkillFilter(), "");
}

TEST_F(TacticsChoiceTest, TheLastAttackerIsCopiedIntoEarlierSlotsThatTheDefenceFills) {
    // Only slot 2 attacks; the defence of slots 0 and 1 admits only a player facing a forward.
    clubsim::structs::TacticsInfo copied = makeTactic("copied");
    copied.Filter2 = kAdmitAll;
    copied.Sorter2 = kByAttack;
    copied.OFilter0 = copied.OFilter1 = "result = OPPL() == 'F'";
    copied.OSorter0 = copied.OSorter1 = kByDefence;
    setTactics({copied});
    boost::shared_ptr<tq::SelectTactics> chosen = choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(idsOf(defenders), (std::vector<int>{13, 12, 0}));
    EXPECT_EQ(chosen->getPlayerCount(), 1);

    // Without a slot-1 defence nothing is copied into slot 1, so slot 0 gets no copy either:
    // its defence faces nobody and stays empty.
    clubsim::structs::TacticsInfo uncopied = copied;
    uncopied.__set_ID("uncopied");
    uncopied.OFilter1.clear();
    setTactics({uncopied});
    ASSERT_TRUE(choose());
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(idsOf(defenders), (std::vector<int>{0, 0, 0}));
}

TEST_F(TacticsChoiceTest, TheCandidateOrderWeighsPlayersThenCostThenAverage) {
    // "few" plays one attacker; "dear" costs more; "weak" rates its players lower; "best"
    // wins, and no other row picks its six players at its cost.
    clubsim::structs::TacticsInfo few = fullTactic("few");
    few.Filter0.clear();
    few.Filter1.clear();
    clubsim::structs::TacticsInfo dear = fullTactic("dear");
    dear.CostHp = 1.0;
    clubsim::structs::TacticsInfo weak = fullTactic("weak", "result = (50 - PP('Attack')) / 4");
    clubsim::structs::TacticsInfo best = fullTactic("best");
    best.Filter0 = best.Filter1 = best.Filter2 = "result = PP('Attack') > 15";
    setTactics({few, dear, weak, best});
    ASSERT_TRUE(choose());
    EXPECT_EQ(chosenRow.ID, "best");
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{3, 4, 2}));
}

TEST_F(TacticsChoiceTest, EqualCandidatesAreDrawnWithTheSeededRandomSource) {
    // Both rows pick the same six players at the same cost; "a" rates twice as high, so it is
    // the reference, and "b" belongs to its equal group. "c" plays fewer players.
    clubsim::structs::TacticsInfo c = fullTactic("c");
    c.Filter0.clear();
    setTactics({fullTactic("a"), fullTactic("b", "result = PP('Attack') / 2"), c});
    std::set<std::string> drawn;
    for (long seed = 1; seed <= 12; ++seed) {
        srand48(seed);
        const bool second = lrand48() % 2 == 1;
        srand48(seed);
        boost::shared_ptr<tq::SelectTactics> chosen = choose();
        ASSERT_TRUE(chosen);
        const std::string expected = second ? "b" : "a";
        EXPECT_EQ(chosenRow.ID, expected);
        EXPECT_EQ(chosen->Tactics->ID, expected);
        // The outputs carry the drawn row's ratings.
        EXPECT_FLOAT_EQ(attackers[2]->getFightValue(), second ? 20.0f : 40.0f);
        drawn.insert(expected);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
}

TEST_F(TacticsChoiceTest, AFilterThatFailsOrAssignsNothingAdmitsNobody) {
    // A value left in "result" by an earlier run must not leak into the filters.
    EXPECT_TRUE(runBool("result = true; r = result"));
    clubsim::structs::TacticsInfo broken = makeTactic("broken");
    broken.Filter0 = "result = = true";
    broken.Sorter0 = kByAttack;
    clubsim::structs::TacticsInfo raising = makeTactic("raising");
    raising.Filter0 = "error('stop'); result = true";
    raising.Sorter0 = kByAttack;
    clubsim::structs::TacticsInfo silent = makeTactic("silent");
    silent.Filter0 = "local unused = 1";
    silent.Sorter0 = kByAttack;
    setTactics({broken, raising, silent});
    EXPECT_FALSE(choose());

    // A sorter that fails rates 0, and an attacker rated 0 is not counted.
    clubsim::structs::TacticsInfo unrated = makeTactic("unrated");
    unrated.Filter0 = kAdmitAll;
    unrated.Sorter0 = "error('stop'); result = 7";
    setTactics({broken, unrated});
    boost::shared_ptr<tq::SelectTactics> chosen = choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosenRow.ID, "unrated");
    EXPECT_FLOAT_EQ(attackers[0]->getFightValue(), 0.0f);
    EXPECT_EQ(chosen->getPlayerCount(), 0);
}

TEST_F(TacticsChoiceTest, PlayersBelowTheHpShareOfTheTacticAreNotAdmitted) {
    // Cost 6 over two attack filters: 3 per attacker. The defence has no technique filter, so
    // its share is 6 / 0: no defender covers it; with cost 0 (0 / 0) every defender does.
    clubsim::structs::TacticsInfo row = makeTactic("hp", 6.0);
    row.Filter0 = row.Filter1 = kAdmitAll;
    row.Sorter0 = row.Sorter1 = kByAttack;
    row.OFilter0 = kAdmitAll;
    row.OSorter0 = kByDefence;
    std::map<int, double> hps{{1, 3.0}, {2, 2.9}, {3, 5.0}, {4, 1.0}, {11, 9.0}, {12, 9.0}, {13, 9.0}};
    home->initHpsFromServer(hps);
    away->initHpsFromServer(hps);
    setTactics({row});
    EXPECT_FLOAT_EQ(home->getAttackHpCost2(row), 3.0f);
    EXPECT_TRUE(std::isinf(store->getDefendHpCost(row)));
    ASSERT_TRUE(choose());
    // Player 2 (the best attacker) is below the share; player 1 has exactly the share.
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(idsOf(defenders), (std::vector<int>{0, 0, 0}));

    row.CostHp = 0.0;
    setTactics({row});
    EXPECT_TRUE(std::isnan(store->getDefendHpCost(row)));
    ASSERT_TRUE(choose());
    EXPECT_EQ(idsOf(attackers), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(idsOf(defenders), (std::vector<int>{13, 0, 0}));

    row.TecFilter0 = "x";
    EXPECT_FLOAT_EQ(store->getAttackHpCost(row), 0.0f);
}

TEST_F(TacticsChoiceTest, TheTechniqueFilterPicksTheActiveSkillThatTheSorterReads) {
    clubsim::structs::ActiveSkillInfo burst;
    burst.__set_ID(1);
    burst.__set_KeyString("fast,long");
    burst.__set_EffectScript("Attack = Attack + 100");
    store->getSkillSystem().ActiveSkills[1] = burst;
    clubsim::structs::Skill skill;
    skill.__set_Id(1);
    for (auto& card : attackTeam.Players) card.second.ActiveSkills.push_back(skill);
    home.reset(new AClub(attackTeam));
    home->preCalcutePowers();

    // Four forwards: every base attack is 104% of the card's.
    clubsim::structs::TacticsInfo row = makeTactic("tec");
    row.Filter2 = kAdmitAll;
    row.Sorter2 = "result = PFP('Attack')";
    row.TecFilter2 = "result = SHK('fast')";
    setTactics({row});
    ASSERT_TRUE(choose());
    EXPECT_FLOAT_EQ(attackers[2]->getFightValue(), float(40 * 1.04f) + 100);

    row.TecFilter2 = "result = SHK('slow')";
    setTactics({row});
    ASSERT_TRUE(choose());
    EXPECT_FLOAT_EQ(attackers[2]->getFightValue(), float(40 * 1.04f));
}

// The equal group of the reference: the same cost and the same six players, slot by slot.
TEST_F(TacticsChoiceTest, EqualCandidatesMatchTheReferenceInCostAttackersAndDefenders) {
    clubsim::structs::TacticsInfo reference = makeTactic("reference", 0.5);
    clubsim::structs::TacticsInfo twin = makeTactic("twin", 0.5);
    clubsim::structs::TacticsInfo dearer = makeTactic("dearer", 0.75);
    auto candidate = [](clubsim::structs::TacticsInfo* row, std::vector<int> chosen, std::vector<int> oppo) {
        boost::shared_ptr<tq::SelectTactics> made(new tq::SelectTactics());
        made->Tactics = row;
        for (int id : chosen) {
            made->ChosenPlayers.push_back(tq::makeNullPlayer());
            made->ChosenPlayers.back().IsNullPlayer = id == 0;
            made->ChosenPlayers.back().InstantId = id;
        }
        for (int id : oppo) {
            made->OppoPlayers.push_back(tq::makeNullPlayer());
            made->OppoPlayers.back().IsNullPlayer = id == 0;
            made->OppoPlayers.back().InstantId = id;
        }
        return made;
    };
    const struct {
        const char* name;
        clubsim::structs::TacticsInfo* row;
        std::vector<int> chosen;
        std::vector<int> oppo;
        bool equal;
    } cases[] = {
        {"the same six at the same cost", &twin, {1, 2, 3}, {11, 12, 13}, true},
        {"another cost", &dearer, {1, 2, 3}, {11, 12, 13}, false},
        {"attacker 0", &twin, {4, 2, 3}, {11, 12, 13}, false},
        {"attacker 1", &twin, {1, 4, 3}, {11, 12, 13}, false},
        {"attacker 2", &twin, {1, 2, 0}, {11, 12, 13}, false},
        {"defender 0", &twin, {1, 2, 3}, {14, 12, 13}, false},
        {"defender 1", &twin, {1, 2, 3}, {11, 0, 13}, false},
        {"defender 2", &twin, {1, 2, 3}, {11, 12, 14}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tq::AClub::Candidates_t sorted{candidate(&reference, {1, 2, 3}, {11, 12, 13}),
                                       candidate(c.row, c.chosen, c.oppo)};
        tq::AClub::Candidates_t equal;
        home->getEqualTactics(sorted, sorted.front().get(), &equal);
        ASSERT_FALSE(equal.empty());
        EXPECT_EQ(equal.front(), sorted.front()) << "the reference itself";
        EXPECT_EQ(equal.size(), c.equal ? 2u : 1u);
    }
}

}  // namespace
