// The opposing club of one story stage.

namespace cpp clubsim.structs

// One line of stage dialogue.
struct structDialog {
  10: string npc,
  20: string dialog,
  30: bool top
}

// The opposing club of one stage: cost, rewards and daily limits.
struct ClubBase {
  10: i8 EnergyNeed,
  15: i32 Exp,
  20: i32 SoftMoney,
  21: i32 Crystal,
  22: i32 BallSoul,
  23: i32 SkillDrug,
  24: i32 SkillLocker,
  25: i8 DailyLimit,
  26: i8 DailyCount,
  27: i8 DailyRefreshCount,
  28: bool IsSoftMoneyCard = false,
  30: string Brief,
  40: list<structDialog> Dialogs
}
