// Achievements: the flat rows the server delivers and the tree the client walks.

namespace cpp clubsim.structs

// One star level of one achievement, as the server delivers it.
struct AchievementRow {
  10: i32 ID,
  11: i8 StarLevel,
  12: string Brief,
  13: i16 TypeID,
  14: string TypeName,
  15: i16 GroupID,
  16: string GroupName,
  17: string FinishCondition,
  18: string ProgressExpression,
  19: i32 BonusSoftMoney,
  20: i16 BonusHardMoney,
  30: bool IsUnlocked,
  40: bool HasReceiveReward
}

// A star level in the achievement tree.
struct StarAchievement {
  5: i16 ID,
  10: i8 Star,
  20: string Description,
  30: string ContitionScript,
  40: string PercentScript,
  50: i32 BonusSoftMoney,
  60: i16 BonusHardMoney,
  70: bool IsUnlocked,
  80: bool HasReceiveReward
}

// An achievement and its star levels.
struct Achievement {
  10: i16 ID,
  20: map<i16,StarAchievement> StarAchievements,
  30: string Name
}

// A group of achievements.
struct AchievementGroup {
  10: i16 ID,
  20: map<i16,Achievement> Achievements,
  30: string Name
}

// The achievement tree.
struct AchievementSystem {
  20: map<i16,AchievementGroup> AchievementGroups
}

// Ids of unlocked star levels.
struct UnlockedAchievements {
  10: list<i16> UnlockedAchievementIds
}

// Achievement rows.
struct AchievementTable {
  10: list<AchievementRow> Achievements
}
