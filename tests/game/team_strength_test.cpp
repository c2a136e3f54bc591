// Card abilities, position fit and the line-up strength that the menus show, against values
// worked out by hand: formation weights, line bonuses, the misfit factor, passive skills and
// the captain's lead skill.
#include <gtest/gtest.h>

#include "ClubTest.h"
#include "game/GlobalData.h"
#include "game/WorkingContext.h"

namespace {

using namespace clubtest;

class TeamStrengthTest : public clubtest::ClubTest {
protected:
    void setWeights(int16_t formationId, int16_t code, double attack, double control, double defend,
                    double keep) {
        clubsim::structs::PosExtraWeights weights;
        weights.__set_AttackWeight(attack);
        weights.__set_ControlWeight(control);
        weights.__set_DefendWeight(defend);
        weights.__set_KeepWeight(keep);
        store->getFormationSystem().Id2DefaultFormations[formationId].Pos2Weights[code] = weights;
    }
};

// With every base 0, level 0 and rank 0 each ability of the card is 100 times its growth rate.
clubsim::structs::Player flatCard(int id, double upRate) {
    clubsim::structs::Player card = makeCard(id);
    card.__set_UpRate(upRate);
    return card;
}

TEST_F(TeamStrengthTest, AbilityGrowsWithBaseLevelRankAndRate) {
    clubsim::structs::Player card = makeCard(1);
    card.__set_AttackBase(10);  // 1.018399376^10 = 1.1999999982675857
    card.__set_Level(2);
    card.__set_Rank(clubsim::structs::RankDef::RANK_ROOKIE_PLUS);
    card.__set_UpRate(1.5);
    EXPECT_DOUBLE_EQ(store->getPlayerAbility(card, tq::ABILITY_ATTACK), 237.6000090983577);
    // The other abilities of this card have base 0.
    EXPECT_DOUBLE_EQ(store->getPlayerAbility(card, tq::ABILITY_KEEP), 100 * 1.1 * 1.2000000476837158 * 1.5);

    // A rank outside the factor table takes its nearest end.
    card.__set_AttackBase(0);
    card.__set_Level(0);
    card.__set_UpRate(1.0);
    card.Rank = clubsim::structs::RankDef::type(12);
    EXPECT_DOUBLE_EQ(store->getPlayerAbility(card, tq::ABILITY_ATTACK), 100 * double(6.075f));
    EXPECT_TRUE(engine::Log::contains("card rank 12 outside the rank factors"));
    card.Rank = clubsim::structs::RankDef::type(-3);
    EXPECT_DOUBLE_EQ(store->getPlayerAbility(card, tq::ABILITY_CONTROL), 100.0);
}

TEST_F(TeamStrengthTest, PositionFitNeedsTheFlagOfThePositionToBeOne) {
    clubsim::structs::Player card = makeCard(1);
    card.__set_GK(1);
    card.__set_DC(2);
    card.__set_MC(1);
    card.__set_ST(1);
    struct Case {
        short code;
        bool fits;
    };
    const Case cases[] = {{10, true},  {31, false}, {20, false}, {62, true},   {121, true},
                          {70, false}, {152, true}, {33, false}, {165, false}, {-1, false}};
    for (const Case& c : cases) EXPECT_EQ(store->isPlayerFitPos(card, c.code), c.fits) << c.code;
}

TEST_F(TeamStrengthTest, StrengthSumsWeightedLinesWithBonusesMisfitsAndSkills) {
    // Forward at 150 (fits), keeper at 10 (fits), defender at 30 (DC flag 2: a misfit), and an
    // empty place at 140 that still counts for the forward bonus: F = 2, M = 0, D = 1.
    setWeights(7, 150, 10, 5, 0, 0);
    setWeights(7, 10, 0, 0, 0, 20);
    setWeights(7, 30, 0, 6, 4, 0);
    clubsim::structs::Player forward = flatCard(1, 100);
    forward.__set_ST(1);
    clubsim::structs::Player keeper = flatCard(2, 200);
    keeper.__set_GK(1);
    clubsim::structs::Player back = flatCard(3, 50);
    back.__set_DC(2);
    clubsim::structs::TeamFormation formation = makeFormation(7, {{150, 1}, {10, 2}, {30, 3}, {140, -1}}, 1);
    clubsim::structs::Userteam team = makeTeam({{1, forward}, {2, keeper}, {3, back}}, formation);

    // Forward: attack 10000 x 112 / 100, control 10000 x 105 / 100, 0.2 c + 0.8 a = 11060.0002.
    // Keeper: 20000 x 121 / 100 = 24200. Defender: (5000 x 105 / 100) x 0.7 defence and
    // (5000 x 106 / 100) x 0.7 control, 0.2 c + 0.8 d = 3681.99999. Sum / 11 = 3540.18.
    EXPECT_EQ(store->getTeamStrength(team, formation), 3540);

    // The defender's passive skill adds 500 to defence; the captain's lead skill, a formula
    // that asks for the line of the working player, adds 10000 to the keeper only (and rounds
    // every rating to single precision): sum 49342.0002, / 11 = 4485.6.
    clubsim::structs::PassiveSkillInfo wall;
    wall.__set_EffectScript("d:1");
    wall.__set_IsAbs(true);
    wall.__set_EffectValus({500});
    clubsim::structs::PassiveSkillInfo lead;
    lead.__set_IsLua(true);
    lead.__set_EffectScript("if PPL() == 'GK' then Keep = Keep + 10000 end");
    lead.__set_EffectValus({0});
    store->getSkillSystem().PassiveSkills[60] = wall;
    store->getSkillSystem().PassiveSkills[61] = lead;
    team.Players[3].PassiveSkills.push_back(skillEntry(60));
    team.Players[3].PassiveSkills.push_back(skillEntry(99));  // no definition: skipped
    team.Players[1].LeadSkills.push_back(skillEntry(61));
    EXPECT_EQ(store->getTeamStrength(team, formation), 4485);
    EXPECT_EQ(store->getSkillSystem().PassiveSkills.count(99), 0u);

    // The temporary club is gone; the working player is back to what it was.
    EXPECT_EQ(tq::getWorkingPlayer(), nullptr);

    // Without a captain the lead skill is not applied.
    formation.Captain = -1;
    team.Players[3].PassiveSkills.clear();
    EXPECT_EQ(store->getTeamStrength(team, formation), 3540);
}

TEST_F(TeamStrengthTest, MidfieldAndUnlistedCodesFollowTheirBand) {
    // A midfielder at 80 (ML fits): 0.1 a + 0.1 d + 0.8 c with the control bonus M = 1:
    // 1000.000015 + 1000.000015 + 8080.00012 = 10080.00015, / 11 = 916.4.
    clubsim::structs::Player mid = flatCard(1, 100);
    mid.__set_ML(1);
    clubsim::structs::TeamFormation formation = makeFormation(8, {{80, 1}});
    clubsim::structs::Userteam team = makeTeam({{1, mid}}, formation);
    EXPECT_EQ(store->getTeamStrength(team, formation), 916);

    // Code 165 is no listed position: it never fits and adds as a forward,
    // (0.2 x 10000 + 0.8 x 10100) x 0.7 / 11 = 641.45.
    clubsim::structs::TeamFormation outside = makeFormation(8, {{165, 1}});
    EXPECT_EQ(store->getTeamStrength(team, outside), 641);

    // The same card on two places counts twice (bonus M = 2 each).
    clubsim::structs::TeamFormation twice = makeFormation(8, {{80, 1}, {110, 1}});
    EXPECT_EQ(store->getTeamStrength(team, twice), 1847);

    // The misfit factor is 0.7 in single precision: a misfit keeper of keep 110 gives
    // 110 x 0.699999988 / 11 = 6.99999988, not 7.
    clubsim::structs::Player keeper = flatCard(2, 1);
    setWeights(8, 10, 0, 0, 0, 10);
    clubsim::structs::TeamFormation goal = makeFormation(8, {{10, 2}});
    clubsim::structs::Userteam keeperTeam = makeTeam({{2, keeper}}, goal);
    EXPECT_EQ(store->getTeamStrength(keeperTeam, goal), 6);

    // Empty line-ups and line-ups of unknown players are worth nothing.
    clubsim::structs::TeamFormation empty = makeFormation(8, {});
    EXPECT_EQ(store->getTeamStrength(team, empty), 0);
    clubsim::structs::TeamFormation strangers = makeFormation(8, {{10, 5}, {20, 6}, {80, -1}});
    EXPECT_EQ(store->getTeamStrength(team, strangers), 0);
}

}  // namespace
