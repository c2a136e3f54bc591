// Skill description texts: values written into the placeholders ("%.2f" for values that are
// not whole, "%f" for "$p"), "|" as a line feed, the values handed back by letter, the value of
// the top level and past it, and the description of a card's five skill slots.
#include <gtest/gtest.h>

#include "ClubTest.h"
#include "game/GlobalData.h"

namespace {

using namespace clubtest;

class SkillTextsTest : public clubtest::ClubTest {
protected:
    clubsim::structs::PassiveSkillInfo& passive(int16_t id, const std::string& description,
                                                const std::string& factors, std::vector<double> values) {
        clubsim::structs::PassiveSkillInfo& skill = store->getSkillSystem().PassiveSkills[id];
        skill.__set_ID(id);
        skill.__set_Name("passive " + std::to_string(id));
        skill.__set_Description(description);
        skill.__set_EffectScript(factors);
        skill.__set_EffectValus(values);
        skill.__set_Rank(2);
        return skill;
    }
    clubsim::structs::ActiveSkillInfo& active(int16_t id, const std::string& description,
                                              std::vector<double> values, std::vector<double> chances) {
        clubsim::structs::ActiveSkillInfo& skill = store->getSkillSystem().ActiveSkills[id];
        skill.__set_ID(id);
        skill.__set_Name("active " + std::to_string(id));
        skill.__set_Description(description);
        skill.__set_EffectValus(values);
        skill.__set_ProbabilityValues(chances);
        skill.__set_Rank(3);
        return skill;
    }
    std::string text(int slot, int id, int level, std::map<char, float>* values = nullptr) {
        return store->getSkillEffectString(card, slot, id, level, values);
    }

    clubsim::structs::Player card = makeCard(1);
};

TEST_F(SkillTextsTest, PlaceholdersTakeTheValuesOfTheLevel) {
    const char kText[] = "Attack +$a, defence +$d|Level value $v";
    passive(1, kText, "a:1,d:0.5", {10, 7.5});
    EXPECT_EQ(text(0, 1, 0), "Attack +10, defence +5\nLevel value 10");
    // The top level, and any level past it, show the last value.
    EXPECT_EQ(text(0, 1, 1), "Attack +7.50, defence +3.75\nLevel value 7.50");
    EXPECT_EQ(text(0, 1, 9), "Attack +7.50, defence +3.75\nLevel value 7.50");
    EXPECT_EQ(text(0, 1, -2), "Attack +10, defence +5\nLevel value 10");

    // Keys are trimmed; a formula shows the plain value for every letter; the raising flag
    // does not change the text.
    passive(2, "$a $c $k $b $r", " a : 2 ,k:-0.5,b:3", {4});
    EXPECT_EQ(text(3, 2, 0), "8 4 -2 12 4");
    store->getSkillSystem().PassiveSkills[2].__set_IsAbs(true);
    EXPECT_EQ(text(4, 2, 0), "8 4 -2 12 4");
    store->getSkillSystem().PassiveSkills[2].__set_IsLua(true);
    EXPECT_EQ(text(0, 2, 0), "4 4 4 4 4");

    // Every occurrence is replaced; a text without placeholders only loses its "|".
    passive(3, "$a and $a, $p", "a:0.25", {2});
    EXPECT_EQ(text(0, 3, 0), "0.50 and 0.50, 0");
    passive(4, "No values|here", "", {1});
    EXPECT_EQ(text(0, 4, 0), "No values\nhere");
}

TEST_F(SkillTextsTest, ChanceValuesOfActiveSkillsPrintWithSixDecimals) {
    active(7, "$v% at $p", {10, 12.25}, {35, 0.35});
    EXPECT_EQ(text(1, 7, 0), "10% at 35");
    EXPECT_EQ(text(2, 7, 1), "12.25% at 0.350000");
    // No chance values: "$p" shows 0, and the gap is logged.
    active(8, "$v at $p", {3}, {});
    EXPECT_EQ(text(1, 8, 0), "3 at 0");
    EXPECT_TRUE(engine::Log::contains("skill 8 has no value for level 0"));
}

TEST_F(SkillTextsTest, TheValuesMapReceivesEveryLetterAndKeepsOtherEntries) {
    active(7, "$a", {10}, {0.5});
    store->getSkillSystem().ActiveSkills[7].__set_EffectScript("a:2,r:0.1");
    std::map<char, float> values{{'x', 9.0f}, {'a', -1.0f}};
    EXPECT_EQ(text(1, 7, 0, &values), "20");
    EXPECT_EQ(values, (std::map<char, float>{{'a', 20.0f},
                                             {'b', 10.0f},
                                             {'c', 10.0f},
                                             {'d', 10.0f},
                                             {'k', 10.0f},
                                             {'p', 0.5f},
                                             {'r', 1.0f},
                                             {'v', 10.0f},
                                             {'x', 9.0f}}));
}

TEST_F(SkillTextsTest, UnknownSkillsAndSlotsGiveAnEmptyText) {
    passive(1, "$v", "", {1});
    active(2, "$v", {1}, {1});
    EXPECT_EQ(text(1, 1, 0), "");  // a passive id looked up among the active skills
    EXPECT_EQ(text(0, 2, 0), "");
    EXPECT_EQ(text(5, 1, 0), "");
    EXPECT_TRUE(engine::Log::contains("no skill 1 for skill slot 5"));
    EXPECT_TRUE(store->getSkillSystem().ActiveSkills.count(1) == 0);
}

TEST_F(SkillTextsTest, SlotInfoDescribesTheSkillOfEachOpenSlot) {
    passive(1, "Attack +$a|more", "a:1", {10, 20});
    passive(3, "Lead $v", "", {5});
    active(2, "Shot $v", {1}, {1});
    active(4, "Run $v", {2}, {1});
    auto& ranks = store->getGlobalVals().SkillRankDic;
    ranks = {{0, 0}, {1, 1}, {2, 4}, {3, 0}};
    clubsim::structs::Skill first;
    first.__set_Id(1);
    first.__set_Level(1);
    card.MaxPassiveSkills = {first};
    clubsim::structs::Skill shot;
    shot.__set_Id(2);
    card.MaxActiveSkills = {shot};
    card.__set_Rank(clubsim::structs::RankDef::RANK_PRIMARY_PLUS);

    using Info = std::map<std::string, std::string>;
    EXPECT_EQ(store->getSkillInfo(card, 0), (Info{{"locked", "false"},
                                                  {"id", "1"},
                                                  {"level", "1"},
                                                  {"desc", "Attack +20\nmore"},
                                                  {"oridesc", "Attack +$a|more"},
                                                  {"name", "passive 1"},
                                                  {"namelevel", " Lv.2"},
                                                  {"rank", "2"}}));
    Info slot1 = store->getSkillInfo(card, 1);
    EXPECT_EQ(slot1["desc"], "Shot 1");
    EXPECT_EQ(slot1["level"], "0");
    EXPECT_EQ(slot1["namelevel"], " Lv.1");
    EXPECT_EQ(slot1["rank"], "3");
    // Slot 2 needs rank 4.
    EXPECT_EQ(store->getSkillInfo(card, 2), (Info{{"locked", "true"}}));
    card.__set_Rank(clubsim::structs::RankDef::RANK_ELITE);
    // Open, but the card has only one active skill.
    EXPECT_EQ(store->getSkillInfo(card, 2), (Info{{"locked", "false"}}));
    // No lead skill entry; an entry whose skill is unknown.
    EXPECT_EQ(store->getSkillInfo(card, 3), (Info{{"locked", "false"}}));
    clubsim::structs::Skill unknown;
    unknown.__set_Id(9);
    card.MaxLeadSkills = {unknown};
    EXPECT_EQ(store->getSkillInfo(card, 3), (Info{{"locked", "false"}, {"id", "9"}}));
    // A slot the configuration does not list counts as open (logged).
    EXPECT_EQ(store->getSkillInfo(card, 4), (Info{{"locked", "false"}}));
    EXPECT_TRUE(engine::Log::contains("no unlock rank for skill slot 4"));
    EXPECT_EQ(store->getSkillInfo(card, 7), (Info{{"locked", "false"}}));
}

}  // namespace
