#pragma once
// The sweep result popup: one reward bundle per swept attempt and the experience gained. The
// attempts appear one row a second (the number and the reward icons), while the experience bar
// and its counter grow in steps; OK shows once every row is there and closes the popup. The
// back key leaves it open. A sweep with no bundles shows OK at once.
//
// Layout "res/uis/ccbWipeOutResult.csb" (animation "action"): list "listBonus", button "btnOk",
// text "matchCount" (the heading, before the list in the tree), loading bar "expBar", text
// "expCount". Rows "res/uis/ctrls/CtrlWipeOutItem.csb": button "btnGetBonus", bitmap-font text
// "matchCount", list "bonusList".
#include <vector>

#include "reward_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuWipeOutResult.h"

namespace engine {
namespace ui {
class LoadingBar;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The popup's focus state: the rows' state with the popup's own reference point.
class WipeOutResultFocus : public keyControl_MenuWipeOutResult {
public:
    void setCenterPos(const engine::Vec2& point) { centerPos = point; }
};

class MenuWipeOutResult : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbWipeOutResult.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlWipeOutItem.csb";
    static constexpr float kIconWidth = 140.0f;

    virtual std::vector<clubsim::structs::structRewards> getRewardsList() const { return rewards; }
    virtual void setRewardsList(std::vector<clubsim::structs::structRewards> list) {
        rewards = std::move(list);
    }
    virtual int getRound() const { return shown; }
    virtual void setRound(int round) { shown = round; }
    virtual int getGotExp() const { return gotExp; }
    virtual void setGotExp(int exp) { gotExp = exp; }

    bool onInit() override;
    void onUpdate(float dt) override;
    // The back key does nothing here.
    void back() override {}

    void initbutton();
    // One more row (the timer, every second).
    void getResult(float dt);
    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);

    // The bar's target after the row of that number (from 0) of the row count, for the gained
    // experience: (G / n) x (row + 1) x 100 / G in whole numbers, 0 when G or n is 0.
    static int barPercent(int gained, int rows, int row);
    WipeOutResultFocus& getFocus() { return focus; }

private:
    void finish();

    std::vector<clubsim::structs::structRewards> rewards;
    int shown = 0;
    int gotExp = 0;
    int rowCount = 0;
    float rowWidth = 540.0f;
    float rowHeight = 220.0f;
    WipeOutResultFocus focus;
    engine::ui::ScrollView* list = nullptr;
    engine::ui::LoadingBar* expBar = nullptr;
};

}  // namespace tq
