// Passive skill effects on a player's four ratings: factor lists that raise or scale, with
// repeated keys, spacing and unknown keys; the value of the level; and Lua formulas that read
// the ratings and "$v".
#include "game/PassiveSkillEffect.h"

#include <gtest/gtest.h>

#include "ClubTest.h"

namespace {

struct Ratings {
    double attack = 100, defence = 50, control = 80, keep = 0.1;

    void apply(clubsim::structs::PassiveSkillInfo& skill, int level) {
        tq::calcPassiveSkillEffect(&attack, &defence, &control, &keep, skill, level);
    }
};

clubsim::structs::PassiveSkillInfo factorSkill(const std::string& list, bool isAbs,
                                               std::vector<double> values) {
    clubsim::structs::PassiveSkillInfo skill;
    skill.__set_ID(5);
    skill.__set_EffectScript(list);
    skill.__set_IsAbs(isAbs);
    skill.__set_EffectValus(values);
    return skill;
}

class PassiveSkillEffectTest : public clubtest::ClubTest {};

TEST_F(PassiveSkillEffectTest, FactorListsRaiseOrScaleTheNamedRatings) {
    struct Case {
        const char* list;
        bool isAbs;
        double value;
        Ratings expected;
    };
    const Case cases[] = {
        // Raised by factor x value.
        {"a:1, c:2", true, 5, {105, 50, 90, 0.1}},
        {"k:-1", true, 0.05, {100, 50, 80, 0.1 - double(0.05f)}},
        // Scaled: factor x rating x (value + 100) / 100.
        {"a:1", false, 10, {110, 50, 80, 0.1}},
        {"d:0.5", false, 20, {100, 30, 80, 0.1}},
        {"a:1,a:1", false, 10, {121, 50, 80, 0.1}},
        // The value and 100 are added in single precision: 0.1 + 100 is 100.09999847412109375.
        {"a:1", false, 0.1, {100.09999847412109375, 50, 80, 0.1}},
        // Spacing around entries is trimmed, and after the colon strtod skips it; before the
        // colon it is part of the key.
        {" \ta:1\r\n", false, 10, {110, 50, 80, 0.1}},
        {"a: 1", false, 10, {110, 50, 80, 0.1}},
        {"a :1", false, 10, {100, 50, 80, 0.1}},
        // Unknown keys, entries without a colon and an empty list change nothing.
        {"b:3,r:2", false, 10, {100, 50, 80, 0.1}},
        {"att:1", false, 10, {100, 50, 80, 0.1}},
        {"a:1,", false, 10, {110, 50, 80, 0.1}},
        {"c,d:1", true, 1, {100, 51, 80, 0.1}},
        {"", false, 10, {100, 50, 80, 0.1}},
        // A factor that is no number reads as 0.
        {"c:x", false, 10, {100, 50, 0, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        clubsim::structs::PassiveSkillInfo skill = factorSkill(c.list, c.isAbs, {c.value});
        Ratings ratings;
        ratings.apply(skill, 0);
        EXPECT_DOUBLE_EQ(ratings.attack, c.expected.attack);
        EXPECT_DOUBLE_EQ(ratings.defence, c.expected.defence);
        EXPECT_DOUBLE_EQ(ratings.control, c.expected.control);
        EXPECT_DOUBLE_EQ(ratings.keep, c.expected.keep);
    }
}

TEST_F(PassiveSkillEffectTest, TheLevelPicksTheValueClampedToTheList) {
    clubsim::structs::PassiveSkillInfo skill = factorSkill("a:1", true, {1, 2, 3});
    struct Case {
        int level;
        double attack;
    };
    for (const Case& c : {Case{0, 101}, Case{1, 102}, Case{2, 103}, Case{7, 103}, Case{-1, 101}}) {
        Ratings ratings;
        ratings.apply(skill, c.level);
        EXPECT_DOUBLE_EQ(ratings.attack, c.attack) << c.level;
    }
    EXPECT_TRUE(engine::Log::contains("skill 5: negative level -1 read as level 0"));

    // Without values the skill changes nothing, not even the rounding of a formula.
    clubsim::structs::PassiveSkillInfo empty = factorSkill("a:1", false, {});
    empty.__set_IsLua(true);
    empty.__set_EffectScript("Attack = 0");
    Ratings ratings;
    ratings.apply(empty, 0);
    EXPECT_DOUBLE_EQ(ratings.attack, 100);
    EXPECT_DOUBLE_EQ(ratings.keep, 0.1);
    EXPECT_TRUE(engine::Log::contains("skill 5 has no value for level 0"));
}

TEST_F(PassiveSkillEffectTest, LuaFormulasReadAndAssignTheRatingsWithTheValueWrittenIn) {
    clubsim::structs::PassiveSkillInfo skill = factorSkill("", false, {12});
    skill.__set_IsLua(true);

    // "$v" becomes the value printed with six decimals, every time it occurs.
    skill.__set_EffectScript("Attack = Attack * 2; Control = tonumber(string.sub('$v', 1, 9)) + $v");
    Ratings doubled;
    doubled.apply(skill, 0);
    EXPECT_DOUBLE_EQ(doubled.attack, 200);
    EXPECT_DOUBLE_EQ(doubled.control, 24);
    // Ratings the formula leaves alone come back in single precision.
    EXPECT_DOUBLE_EQ(doubled.defence, 50);
    EXPECT_DOUBLE_EQ(doubled.keep, 0.10000000149011612);

    skill.__set_EffectScript("Keep = string.len('$v')");
    Ratings printed;
    printed.apply(skill, 0);
    EXPECT_DOUBLE_EQ(printed.keep, 9);  // "12.000000"

    // A formula that does not compile, or stops, keeps what it had assigned.
    skill.__set_EffectScript("Attack = = 1");
    Ratings broken;
    broken.apply(skill, 0);
    EXPECT_DOUBLE_EQ(broken.attack, 100);
    EXPECT_DOUBLE_EQ(broken.keep, 0.10000000149011612);
    skill.__set_EffectScript("Defence = 7; error('stop'); Attack = 1");
    Ratings stopped;
    stopped.apply(skill, 0);
    EXPECT_DOUBLE_EQ(stopped.defence, 7);
    EXPECT_DOUBLE_EQ(stopped.attack, 100);
}

}  // namespace
