#pragma once
// The ranked-season prototype's injuries page and its treatment popup, with fixed placeholder
// content; neither sends a request or changes the club's state.
//
// MenuPaiWeiSai_TingShang: layout "res/uis/PaiWeiSai/ccbPaiWeiSai_TingShang.csb" (tab buttons
// "btn_shoushang" injuries, "btn_tingsai" suspensions, "btn_huangpai" yellow cards; buttons
// "btnPrePage", "btnNextPage"; scroll views "grid0" to "grid2", one per tab; label "curPage").
// The injuries tab lists three injured players "res/uis/ctrls/CtrlPaiWeiSai_ShouShang.csb"
// (button "Btn_ZhiLiao", picture holder "photo"), built as they come into the grid's view; the
// other tabs are empty. No tab has a page count, so the counter reads 1/0 and paging does
// nothing. Each tab has its own focus state over the tab and page buttons and its rows' treat
// buttons, installed while the tab shows, so the remote reaches a row's treat button.
//
// MenuPaiWeiSai_ZhiLiao: layout "res/uis/PaiWeiSai/ccbPaiWeiSai_ZhiLiao.csb" (buttons "quxiao"
// cancel, "queding" confirm; horizontal scroll view "grid") with four medicines
// "res/uis/ctrls/CtrlPaiWeiSai_YaoPin.csb" (holder "icon", label "count"). Both buttons close it.
#include <map>
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_ScrollView.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace tq {

class MenuPaiWeiSai_TingShang : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_TingShang.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPaiWeiSai_ShouShang.csb";
    static constexpr int kInjuredRows = 3;

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void onShouShang(engine::Ref* sender);
    void onTingSai(engine::Ref* sender);
    void onHuangPai(engine::Ref* sender);
    void LastYe(engine::Ref* sender);
    void NextYe(engine::Ref* sender);
    // Shows the tab's grid alone, highlights its button and gives its focus state the keys.
    void initxiaoxi(int tab);
    // The page counter of the current tab.
    void initdata();
    void realcreatavatar(const JiLvinfo& row, keyControl_MenuSigninReward* state);
    void onZhiLiao(engine::Ref* sender);
    void initinfo() {}

    int getCurrentTab() const { return currentTab; }
    keyControl_MenuSigninReward& tabState(int tab) { return tabKeyStates[tab]; }
    const std::vector<JiLvinfo>& pendingRows(int tab) { return tabRows[tab].pending(); }

private:
    // Binds the tab's grid to its focus state and its row list, once.
    void bindTab(int tab);

    float listWidth = 1026;
    float listHeight = 510;
    int visibleRows = 3;
    float rowHeight = 170;
    int currentTab = 0;
    std::map<int, int> pageIndex;
    std::map<int, int> pageCount;
    std::vector<engine::ui::Button*> tabButtons;
    std::vector<engine::ui::Button*> pageButtons;
    std::map<int, keyControl_MenuSigninReward> tabKeyStates;
    std::map<int, LazyList> tabRows;
    // The injuries tab's rows are queued once; choosing the tab again keeps them.
    bool injuriesQueued = false;
};

class MenuPaiWeiSai_ZhiLiao : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_ZhiLiao.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlPaiWeiSai_YaoPin.csb";
    static constexpr const char* kMedicine = "res/images/PaiWeiSai/zlwp1.png";
    static constexpr int kItems = 4;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void initbutton();
    void setyao();
    // Confirm: closes the popup; the treatment changes nothing yet.
    void onZhiLiao(engine::Ref* sender);

private:
    float listHeight = 208;
    int itemsPerPage = 4;
    float cellWidth = 192;
    keyControl_ScrollView keyState;
};

}  // namespace tq
