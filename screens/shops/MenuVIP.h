#pragma once
// The VIP screen: the user's VIP level with the recharge still needed for the next one, and for a
// level chosen by its tab (1 to 10) the level's privileges, its weekly gift (and the gift's player
// card, fetched once per level) and the claim of that gift while it can be claimed. The recharge
// button replaces the screen with the diamond shop. Opened by the main menu, the confirm dialog's
// VIP button, the coin exchange and the feature menus that sell by VIP level.
//
// Layout "res/uis/ccbVIP.csb": buttons "chongzhi", "lingqu", "btnGetBonus" (whose first child is
// the reward strip "bonusList"), tabs "v1" to "v10" tagged with their level; texts
// "helpNextLevel", "zhanghao", "tequan", "libao", "Attack", "Control", "Defence", "GKAbility";
// loading bars "progressBar", "total_vip"; sprites "vzuo", "vyou", "qiuxingtou", "property",
// "posTag1" to "posTag4"; the privilege list "lstVip" (rows "res/uis/ctrls/CtrlVIPRight.csb" with
// "rightDesc"); panels "vipqiuxing" (the gift's card) and "v0ui" (a gift without a card); node
// "Rank" for the card's stars.
#include <map>

#include "Player_types.h"
#include "rewardBrief_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuVIP.h"

namespace tq {

class MenuVIP : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbVIP.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlVIPRight.csb";
    static constexpr const char* kStarsLayout = "res/uis/ctrls/CtrlRankStarsBig.csb";
    static constexpr int kClaimCode = 95;
    static constexpr int kPlayerCode = 192;
    // A level's gift key (and weekly task id) is this plus the level.
    static constexpr int kGiftKeyBase = 256;
    static constexpr int kTabCount = 10;

    MenuVIP();
    ~MenuVIP() override;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void showvipinfo(int level);
    void showleftrole(int giftKey, clubsim::structs::structRewardBrief& gift);
    void showplayerinfo();
    void onVip(engine::Ref* sender, engine::ui::TouchEventType type);
    void onGetGift(engine::Ref* sender, engine::ui::TouchEventType type);
    void onShop(engine::Ref* sender, engine::ui::TouchEventType type);

    // The header's progress towards the next level, in percent (0 without a need to compare).
    static float progressPercent(int ownLevel, int nextLevel, int hardMoneyBought);

    int getShownLevel() const { return shownLevel; }
    int getOwnVipLevel() const { return ownVipLevel; }
    keyControl_MenuVIP& getFocusState() { return *focusState; }

private:
    int topVipLevel = 0;
    int ownVipLevel = 0;
    int claimTag = 0;
    int cardKey = 0;
    int shownLevel = 0;
    bool claimPending = false;
    std::map<int, clubsim::structs::Player> cardCache;
    keyControl_MenuVIP* focusState = nullptr;
    const int rowsWithoutScroll = 9;
    const float rowHeight = 40.0f;
    const float listHeight = 360.0f;
    const float listWidth = 610.0f;
};

}  // namespace tq
