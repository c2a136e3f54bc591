// One pack of the pack shop.

namespace cpp clubsim.structs

include "userBriefInfo.thrift"

// One pack of the pack shop.
struct structCardPackage {
  1: i32 PackageId,
  5: i32 CostSoft = 0,
  6: i16 CostHard = 0,
  10: i8 CardNumber = 5,
  11: string PackageIcon,
  15: string Name,
  20: string Brief,
  25: list<userBriefInfo.structPlayerBrief> PlayerList,
  30: list<userBriefInfo.structGoodsBrief> GoodsList
}
