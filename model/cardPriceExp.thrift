// Card tables: each cell is at [rank][level - 1].

namespace cpp clubsim.structs

struct gridCardPrice {
  1: list<list<i32>> CardPriceGrid
}

struct gridCardExpSupply {
  1: list<list<i32>> CardExpSupplyGrid
}

struct gridCardSoftMoneyNeed {
  1: list<list<i32>> CardSoftMoneyNeedGrid
}

struct gridCardExpNeed {
  1: list<list<i32>> CardExpNeedGrid
}
