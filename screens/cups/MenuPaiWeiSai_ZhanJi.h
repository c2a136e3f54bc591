#pragma once
// The ranked-season prototype's match record: the season totals and one page of three recent
// matches (both sides' pictures and names, score, result, points lost, a replay button), all
// fixed placeholder content; it sends no request and a replay only clicks.
//
// Layout "res/uis/PaiWeiSai/ccbPaiWeiSai_ZhanJi.csb": buttons "btnPrePage" (above the matches)
// and "btnNextPage" (below them); labels "zongchangci", "huoshengchangci", "shibaichangci",
// "shengl", "zuigaoliansheng", "dangqianliansheng"; scroll view "grid". Rows
// "res/uis/ctrls/CtrlPaiWeiSai_ZhanJi.csb": holders "one_avatar", "two_avatar"; labels "one_name",
// "two_name", "score", "result", "jifen"; button "btnReplay". The match list's focus state holds
// the page buttons and the replay buttons and has the keys, so Up and Down walk the column.
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace tq {

class MenuPaiWeiSai_ZhanJi : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_ZhanJi.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPaiWeiSai_ZhanJi.csb";
    static constexpr int kPointsLost = 10;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void initbutton();
    void setzhanji();
    void LastYe(engine::Ref* sender);
    void NextYe(engine::Ref* sender);
    void Replay(engine::Ref* sender);
    void initdata() {}

    int getPageIndex() const { return pageIndex; }
    keyControl_SigninReward& getKeyState() { return keyState; }

private:
    float listHeight = 422;
    int visibleRows = 3;
    float rowHeight = 140;
    // One page: the page buttons lead nowhere.
    int pageIndex = 0;
    int pageCount = 1;
    keyControl_SigninReward keyState;
};

}  // namespace tq
