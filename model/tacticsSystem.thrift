// The tactics table: the attacking moves of a match round and how their players are chosen.

namespace cpp clubsim.structs

// One tactic: up to three attacking places (0 to 2) and three defending places (prefix O), each chosen by a Lua filter and sorter.
struct TacticsInfo {
  1: string Name,
  2: string ResourceFile,
  3: string NameStrId,
  10: string Filter0,
  11: string Sorter0,
  12: string TecFilter0,
  13: string PowerFix0,
  20: string Filter1,
  21: string Sorter1,
  22: string TecFilter1,
  23: string PowerFix1,
  30: string Filter2,
  31: string Sorter2,
  32: string TecFilter2,
  33: string PowerFix2,
  40: string OFilter0,
  41: string OSorter0,
  42: string OTecFilter0,
  43: string OPowerFix0,
  50: string OFilter1,
  51: string OSorter1,
  52: string OTecFilter1,
  53: string OPowerFix1,
  60: string OFilter2,
  61: string OSorter2,
  62: string OTecFilter2,
  63: string OPowerFix2,
  100: i16 TriggerMax,
  101: string ID,
  102: double CostHp
}

// The whole tactics table, by tactic id.
struct TacticsSystem {
  1: map<string,TacticsInfo> Tacticses
}
