// The power computation of match players: base values from the card, the position's weights
// and the line bonus, passive skills chained, the captain's lead skills on every player, and
// each active skill computed from the base so that active skills never add up.
#include <gtest/gtest.h>

#include "ClubTest.h"
#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/WorkingContext.h"

namespace {

using namespace clubtest;

class PlayerPowerTest : public clubtest::ClubTest {
protected:
    void SetUp() override {
        ClubTest::SetUp();
        // Three forwards (140, 150, 160), one midfielder (110), four defenders and a keeper;
        // player 20 stands in no position.
        std::map<int16_t, int64_t> places{{140, 1}, {150, 2}, {160, 3}, {110, 9}, {10, 4},
                                          {20, 5},  {30, 6},  {31, 7},  {40, 8}};
        std::map<int32_t, clubsim::structs::Player> cards;
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20}) cards[id] = makeCard(id);
        cards[2].__set_Attack(50);
        cards[2].__set_Control(12);
        cards[2].__set_Stamia(7);
        cards[4].__set_GKAbility(30);
        cards[9].__set_Control(20);
        cards[20].__set_Attack(99);
        team = makeTeam(cards, makeFormation(9, places, 4));
        weights(150).__set_AttackWeight(10);
        weights(110).__set_ControlWeight(5);
    }

    clubsim::structs::PosExtraWeights& weights(int16_t code) {
        return store->getFormationSystem().Id2DefaultFormations[9].Pos2Weights[code];
    }

    void defineActive(int16_t id, const std::string& script) {
        clubsim::structs::ActiveSkillInfo skill;
        skill.__set_ID(id);
        skill.__set_EffectScript(script);
        store->getSkillSystem().ActiveSkills[id] = skill;
    }
    void definePassive(int16_t id, const std::string& script) {
        clubsim::structs::PassiveSkillInfo skill;
        skill.__set_ID(id);
        skill.__set_EffectScript(script);
        store->getSkillSystem().PassiveSkills[id] = skill;
    }

    clubsim::structs::Userteam team;
};

TEST_F(PlayerPowerTest, BaseValuesFollowTheWorkedExample) {
    AClub club(team);
    club.preCalcutePowers();

    // A forward with attack 50, weight 10 and three forwards: (10 + 100 + 3) x 50 / 100.
    APlayer* forward = club.getPlayer(2);
    EXPECT_FLOAT_EQ(forward->AttackBySkill[-1], 56.5f);
    EXPECT_FLOAT_EQ(forward->ControlBySkill[-1], 12.0f);  // no midfield bonus for a forward
    EXPECT_FLOAT_EQ(forward->HpBySkill[-1], 7.0f);
    EXPECT_FLOAT_EQ(forward->getHP(), 7.0f);
    EXPECT_FLOAT_EQ(forward->InitHp, 7.0f);
    // The keeper's bonus is the number of defenders: (0 + 100 + 4) x 30 / 100.
    EXPECT_FLOAT_EQ(club.getPlayer(4)->KeepBySkill[-1], float(104 * 30.0 / 100));
    // An attacking midfielder takes the count of all midfield codes: (5 + 100 + 1) x 20 / 100.
    EXPECT_FLOAT_EQ(club.getPlayer(9)->ControlBySkill[-1], float(106 * 20.0 / 100));

    // A player outside the line-up is left as it was.
    APlayer* outside = club.getPlayer(20);
    EXPECT_TRUE(outside->AttackBySkill.empty());
    EXPECT_FLOAT_EQ(outside->getHP(), 4.0f);
    EXPECT_EQ(tq::getWorkingPlayer(), nullptr);
}

TEST_F(PlayerPowerTest, PassivesChainLeadSkillsReachEveryoneAndActivesStartFromTheBase) {
    definePassive(1, "Attack = Attack + 10");
    definePassive(2, "Attack = Attack + 10");
    definePassive(3, "HP = HP + 2");  // the keeper's lead skill
    defineActive(11, "Attack = Attack + 10");
    defineActive(12, "Attack = Attack + 10; Control = 'many'");
    defineActive(13, "Attack = Attack + 1; error('stop'); HP = 1");
    clubsim::structs::Player& card = team.Players[2];
    card.PassiveSkills = {skillEntry(1), skillEntry(2)};
    card.ActiveSkills = {skillEntry(11), skillEntry(12), skillEntry(13), skillEntry(77)};
    team.Players[4].LeadSkills = {skillEntry(3)};
    AClub club(team);
    club.preCalcutePowers();

    APlayer* forward = club.getPlayer(2);
    EXPECT_FLOAT_EQ(forward->AttackBySkill[-1], 76.5f);
    EXPECT_FLOAT_EQ(forward->HpBySkill[-1], 9.0f);
    // Both active skills that add 10 give base + 10; a text assigned to a rating reads as 0.
    EXPECT_FLOAT_EQ(forward->AttackBySkill[11], 86.5f);
    EXPECT_FLOAT_EQ(forward->AttackBySkill[12], 86.5f);
    EXPECT_FLOAT_EQ(forward->ControlBySkill[12], 0.0f);
    EXPECT_FLOAT_EQ(forward->ControlBySkill[11], 12.0f);
    // A formula that stops keeps what it assigned before the error and the inputs after it.
    EXPECT_FLOAT_EQ(forward->AttackBySkill[13], 77.5f);
    EXPECT_FLOAT_EQ(forward->HpBySkill[13], 9.0f);
    // An active skill missing from the table is entered as an empty record with id 0.
    EXPECT_FLOAT_EQ(forward->AttackBySkill[0], 76.5f);
    EXPECT_EQ(store->getSkillSystem().ActiveSkills.count(77), 1u);
    // The captain's lead skill acts on the captain as well.
    EXPECT_FLOAT_EQ(club.getPlayer(4)->getHP(), 5.0f);
    EXPECT_FLOAT_EQ(club.getPlayer(5)->getHP(), 5.0f);

    // A later run keeps entries of skills the card no longer has.
    forward->PlayerData.ActiveSkills = {skillEntry(11)};
    forward->preCalculatePower();
    EXPECT_EQ(forward->AttackBySkill.count(12), 1u);
}

TEST_F(PlayerPowerTest, FixedPropertiesReadTheValuesOfTheSkillTheFilterPicks) {
    defineActive(11, "Attack = Attack * 2; HP = HP + 2");
    store->getSkillSystem().ActiveSkills[11].__set_KeyString("long");
    team.Players[2].ActiveSkills = {skillEntry(11)};
    AClub club(team);
    APlayer* forward = club.getPlayer(2);

    // Before the computation the tables are empty: 0, and an entry 0 under -1 is left.
    EXPECT_FLOAT_EQ(forward->getFixedProperty("Attack", "result = true"), 0.0f);
    EXPECT_EQ(forward->AttackBySkill, (APlayer::ValuesBySkill_t{{-1, 0.0f}}));

    club.preCalcutePowers();
    EXPECT_FLOAT_EQ(forward->getFixedProperty("Attack", "result = SHK('long')"), 113.0f);
    EXPECT_FLOAT_EQ(forward->getFixedProperty("HP", "result = SHK('long')"), 9.0f);
    EXPECT_FLOAT_EQ(forward->getFixedProperty("Attack", "result = SHK('short')"), 56.5f);
    EXPECT_FLOAT_EQ(forward->getFixedProperty("Speed", "result = true"), 0.0f);
    EXPECT_EQ(tq::getWorkingActiveSkill(), nullptr);

    // A skill of the table that the card does not have may be picked, but no value was
    // computed for it: the base values answer, and nothing is entered under its id.
    defineActive(12, "Attack = Attack * 3");
    store->getSkillSystem().ActiveSkills[12].__set_KeyString("short");
    store->getSkillSystem().ActiveSkills[12].__set_SType(clubsim::structs::SkillType::TP_NORMAL);
    EXPECT_FLOAT_EQ(forward->getFixedProperty("Attack", "result = SHK('short')"), 56.5f);
    EXPECT_FLOAT_EQ(forward->getFixedProperty("HP", "result = SHK('short')"), 7.0f);
    EXPECT_EQ(forward->AttackBySkill.count(12), 0u);
}

}  // namespace
