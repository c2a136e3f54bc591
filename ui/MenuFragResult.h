#pragma once
// The reward popup every rewarding screen opens: what a reward bundle brought (currency rows,
// a VIP level, player cards, goods), five to a page, dealt with a card animation, with an
// optional critical multiplier, and the level-up popup when the reward raised the club level.
//
// Calling sequence, after the reward was applied to the local state:
//     tq::MenuFragResult::setRewards(rewards);
//     QuorvelLib::pushScreen<tq::MenuFragResult>([&](tq::MenuFragResult* popup) {
//         popup->save(levelUp, newUserbase, oldLevel);                 // optional
//         popup->setBaoji(n);                                          // optional
//     });
// The level-up and the user record it brings belong to the popup they were saved on, so a
// popup opened later without them never inherits an earlier one's.
//
// Layout "res/uis/ccbFragExchangeResultFlat.csb": buttons "btnOk", "btnNext", "btnPrev"; texts
// "page" and "baoji"; node "shine"; positions "cp0" to "cp4"; animations "card1".."card5" and
// "refreshcard1".."refreshcard5". Rows "res/uis/ctrls/CtrlStageRewardNormal.csb" ("num",
// "name", "icon", "webImage", "vip"), goods cards "res/uis/card/CardGoods.csb".
#include <string>
#include <vector>

#include "reward_types.h"
#include "ui/MenuCommon.h"
#include "userbase_types.h"

namespace tq {

class MenuFragResult : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbFragExchangeResultFlat.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlStageRewardNormal.csb";
    static constexpr const char* kGoodsCardLayout = "res/uis/card/CardGoods.csb";
    static constexpr int kPerPage = 5;
    static constexpr int kKindCount = 11;

    // What one entry shows: kinds 0 to 10 currencies (see kind table in the .cpp), 11 a goods
    // item of category 7 as a row, 12 the VIP level, 13 a player card, 14 a goods card.
    struct RewardEntry {
        int kind = 0;
        int value = 0;
        // Into s_rewardsData: the player or the goods item; null for the others.
        const void* record = nullptr;
    };

    static void setRewards(const clubsim::structs::structRewards& rewards);
    // A level-up the reward brought: on the first close the user record is taken (and the
    // level-up popup shown when it is above the old level) in place of closing.
    void save(bool levelUp, const clubsim::structs::Userbase& userbase, int oldLevel);

    static clubsim::structs::structRewards s_rewardsData;
    static std::vector<RewardEntry> s_rewards;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    virtual int getBaoji() const { return baoji; }
    virtual void setBaoji(int value) { baoji = value; }

    void onNext(engine::Ref* sender, engine::ui::TouchEventType type);
    void onPrev(engine::Ref* sender, engine::ui::TouchEventType type);

    int getPageCount() const { return pageCount; }
    int getCurrentPage() const { return currentPage; }
    bool isCardsAnimDone() const { return cardsAnimDone; }
    bool isLevelUp() const { return m_islevelup; }
    int getOldLevel() const { return m_oldlevel; }

private:
    void showPage(bool firstDeal);
    void showPageNumber();
    engine::Node* buildEntry(const RewardEntry& entry);

    bool m_islevelup = false;
    clubsim::structs::Userbase m_userbase;
    int m_oldlevel = 0;
    int baoji = 0;
    int pageCount = 0;
    int currentPage = 0;
    bool cardsAnimDone = true;
    std::string rewardIconNames[kKindCount];
    std::string rewardNames[kKindCount];
};

}  // namespace tq
