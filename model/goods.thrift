// Goods: a stack of one kind of item.

namespace cpp clubsim.structs

// Kinds of goods; there is no 0.
enum CategoryType {
  Gift = 1,
  Exp = 2,
  Money = 3,
  Piece = 4,
  Uniform = 5,
  Equip = 6,
  Commodity = 7
}

// A stack of one kind of item; entries with the same Id are one stack.
struct Goods {
  1: i32 Id,
  2: i32 UniqueID,
  5: string Name,
  10: string Brief,
  15: i32 MaxRepeat,
  20: i8 SellAble,
  25: i8 RobAble,
  30: i8 Rank,
  35: i8 Size,
  40: i32 TrainValue,
  45: i32 MoneyValue,
  50: CategoryType Category,
  55: i16 Group,
  60: i8 Package,
  // For pieces: above 0 the piece shows its player picture and jokers may stand in for it.
  65: i32 DropOut = -127,
  67: string Profile,
  70: i32 Quantity,
  75: i32 GetTime,
  // Dropping stages, each stage id * 10 + mode digit (0 normal, other hard).
  80: list<i32> inClubs
}

// A list of goods.
struct structGoodsList {
  1: list<Goods> GoodsList
}
