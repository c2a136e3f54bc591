#pragma once
// The PvP credit ranking's reward table: one row per rank band of the configuration's
// mapCreditRewards (its key is the band's first rank; a band runs up to the rank before the next
// key, the last one to the end), with the band's ranks and the rewards it gives. The
// leaderboards' "btnShowBonus" opens it; it sends nothing, and the back button closes it.
//
// Layout "res/uis/ccbBonusInfo.csb" (animation "normal"): "lstBonusInfo", "title", "fanhui".
// Rows "res/uis/ctrls/CtrlPvpBonusListItem.csb": "name", the reward strip "bonus" and the focus
// target "btnGetBonus".
#include <string>
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuPvpBonusInfo : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBonusInfo.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPvpBonusListItem.csb";

    // The ranks of band i of the ascending keys: text 270 for one rank, 361 for a range, 362 for
    // the last band (that rank and all below it).
    static std::string bandText(const std::vector<int>& keys, size_t i);

    bool onInit() override;
    void onUpdate(float dt) override;

    void initBonus();
    void realcreateinfo(const JiLvinfo& row);

    keyControl_SigninReward& getKeyState() { return keyState; }
    const LazyList& getRows() const { return rows; }

private:
    float listWidth = 520;
    float listHeight = 640;
    int visibleRows = 2;
    keyControl_SigninReward keyState;
    LazyList rows;
    std::vector<int> rankKeys;
    float rowHeight = 220;
    float rowX = 10;
    engine::ui::ScrollView* list = nullptr;
    bool focusStarted = false;
};

}  // namespace tq
