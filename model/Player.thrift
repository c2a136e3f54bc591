// One player card and its skill entries.

namespace cpp clubsim.structs

include "RankDef.thrift"

// Values of Player.Property.
enum PLAYER_PROPERTY {
  PROPERTY_SPEED = 1,
  PROPERTY_FORCE = 2,
  PROPERTY_SKILL = 4
}

// Bit flags of a player-state value (a sum of these).
enum PLAYER_STATE {
  STATE_CURRENT_FORMATION = 1,
  STATE_CHAMPIONSHIP_TEAM = 2,
  STATE_GUILD_TEAM = 4,
  STATE_CHAMPIONSHIP_MATCH = 8,
  STATE_TRAIN_ROOM = 16,
  STATE_LOCKED = 32
}

// One skill entry of a card: skill id and level.
struct Skill {
  1: i16 Id,
  5: i8 Level
}

// One player card. UniqueID names the catalogue entry, PlayerId the owned instance.
struct Player {
  1: i32 UniqueID,
  2: string Nation,
  3: string Position,
  4: string Name,
  5: double CriticalAttack = 0.01,
  6: i16 Age,
  // A PLAYER_PROPERTY value, carried as a byte.
  7: i8 Property,
  // A RankDef value, carried as an i16.
  8: i16 RankMax,
  9: double Attack,
  10: double Defence,
  11: double Control,
  12: double GKAbility,
  // Position fit bytes GK to RFR: 1 means the card fits positions of that kind.
  13: i8 GK,
  14: i8 DR,
  15: i8 DC,
  16: i8 DL,
  17: i8 MR,
  18: i8 MC,
  19: i8 ML,
  20: i8 ST,
  21: i8 LFR,
  22: i8 RFR,
  23: list<Skill> PassiveSkills,
  24: list<Skill> ActiveSkills,
  25: list<Skill> LeadSkills,
  26: list<Skill> LegendSkills,
  27: i16 Height,
  28: i16 Weight,
  29: i32 TrainValue,
  30: i32 MoneyValue,
  31: string Brief,
  32: RankDef.RankDef Rank,
  33: i16 Level,
  34: i32 Exp,
  35: double UpRate = 1.0,
  36: i8 BT = 0,
  37: i8 Advance = 0,
  // Signed: a negative value is a lowered form.
  38: i8 Form = 0,
  39: i32 FormTime = 0,
  40: i16 Stamia = 3,
  41: i8 FormCount = 0,
  42: double AntiCriticalAttack = 0.0,
  43: double CriticalAttackRate = 2.0,
  51: double AttackBase,
  52: double DefenceBase,
  53: double ControlBase,
  54: double GKAbilityBase,
  55: string Profile,
  60: i32 UserId,
  65: list<Skill> MaxPassiveSkills,
  66: list<Skill> MaxActiveSkills,
  67: list<Skill> MaxLeadSkills,
  68: list<Skill> MaxLegendSkills,
  70: i32 PlayerId,
  75: i16 Joker,
  80: string preDisGot
}
