#pragma once
// Shows a reward brief as one row of entries under a list node: the player cards, then one row
// per currency or counter it raises (in a fixed order), then its goods, fragments and
// commodities, each with its amount and, where the brief's multiplier byte for that kind asks
// for it, a VIP double badge. Entries are added beside what the list node holds; the caller
// scrolls or frames the node. Main thread only.
#include "goods_types.h"
#include "rewardBrief_types.h"

namespace engine {
class Node;
}

namespace tq {

class RewardListWidget {
public:
    static constexpr float kEntryWidth = 140.0f;
    static constexpr const char* kPlayerLayout = "res/uis/card/CardPlayerWN.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlStageReward.csb";
    static constexpr const char* kFragmentLayout = "res/uis/card/CardFragmentWN.csb";
    static constexpr const char* kGoodsLayout = "res/uis/card/CardGoodsWN.csb";

    // Entry i of the call has the lower-left corner of its box at x = 140 i, y = 0 (each card
    // layout is a 140 x 162 cell anchored at its centre), with the tag. Currency rows, each shown for
    // an amount of 1 or more: soft money, crystal, skill drug, skill locker, hard money,
    // stimulant, energy, ball soul, experience, joker, VIP level, coupons. A player's property
    // comes from the players dictionary, which the lookup leaves unchanged. The badge shows
    // "vipdouble_%d" in "vip2" for a multiplier byte from 1 to 98 (and below 0).
    static void setRewardList(engine::Node* list, clubsim::structs::structRewardBrief& brief, int tag);
};

// The goods record a brief stands for, as its goods card shows it: id, unique id, name, category,
// rank, drop-out, picture and quantity.
clubsim::structs::Goods goodsOfBrief(const clubsim::structs::structGoodsBrief& brief);

}  // namespace tq
