#pragma once
// The rewards hub behind the main menu's gift button: one gift button per reward source of the
// player, each with a highlight and a number badge while something waits there. A button opens
// its source's panel, or claims at once where there is nothing to choose (the first top-up
// reward after a purchase, the camp rewards). The hub keeps no reward data: it reads the gift
// map the main menu stored (getTasks), the user record and values, the configuration, the
// month-card status list and the camp-reward count, and rebuilds its buttons on every showing.
//
// Layout "res/uis/ccbRewardsMenu.csb" with the node "Grid"; each button is a frame
// "res/uis/ctrls/CtrlGiftButton.csb" (the badge text "num", the node "icon", the timelines
// "highLight" and "normal") holding a face "res/uis/ctrls/CtrlGiftButtonAnim.csb" (the button
// "btnGetGift", the timelines "gift_%d" of the gift's picture).
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine {
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuRewards : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbRewardsMenu.csb";
    static constexpr const char* kFrameLayout = "res/uis/ctrls/CtrlGiftButton.csb";
    static constexpr const char* kFaceLayout = "res/uis/ctrls/CtrlGiftButtonAnim.csb";
    static constexpr int kClaimCode = 95;
    static constexpr int kTasksCode = 93;
    static constexpr int kCampCode = 170;

    // Gift ids (the buttons' tags).
    enum Gift {
        GiftFirstCharge = 1,
        GiftSignin = 2,
        GiftEnergy = 3,
        GiftNewUser = 6,
        GiftCupRewards = 8,
        GiftNotices = 9,
        GiftLevels = 11,
        GiftMonthCard = 12,
        GiftCamp = 13
    };

    void onEnter() override;
    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void setGiftButtons();
    void onGetGift(engine::Ref* sender, engine::ui::TouchEventType type);
    // Whether the first month-card plan's offer holds a sign-in today (OfferStatus holds 1).
    static bool isMonthCardCanSign();

    // For the tests.
    int getLastGiftTag() const { return lastGiftTag; }
    bool getShowRewardsOnRefresh() const { return showRewardsOnRefresh; }
    keyControl_gezi& getGridFocus() { return gridFocus; }

private:
    // Adds a gift button to the grid: highlighted with the badge text, or normal (badge empty);
    // the camp rewards' highlight plays once.
    void addGift(int tag, const std::string& badge, bool loopHighlight = true);
    void openGift(int tag);
    void claimFirstCharge();
    void claimCamp();
    void showRewardsPopup();

    bool showRewardsOnRefresh = false;
    int lastGiftTag = 0;
    keyControl_gezi gridFocus;
    engine::Node* grid = nullptr;
};

}  // namespace tq
