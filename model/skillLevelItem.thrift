// Skill upgrade costs by current level.

namespace cpp clubsim.structs

// The price of one skill upgrade.
struct skillLevelCostItem {
  10: i32 SoftMoney,
  15: i32 SkillDrug
}

// Upgrade prices per kind of skill; entry i raises a skill from stored level i.
struct skillLevelCost {
  10: list<skillLevelCostItem> PassiveSkill,
  20: list<skillLevelCostItem> ActiveSkill,
  30: list<skillLevelCostItem> LeadSkill,
  40: list<skillLevelCostItem> LegendSkill
}
