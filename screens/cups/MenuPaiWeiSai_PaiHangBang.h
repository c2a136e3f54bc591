#pragma once
// Three pages of the ranked-season prototype, each pushed by a button of its hub and filled with
// fixed placeholder content; none sends a request or reads the club's state.
//
// MenuPaiWeiSai_PaiHangBang, the season ranking: layout "res/uis/PaiWeiSai/ccbPaiWeiSai_PaiHangBang.csb"
// (buttons "Btn_Guanbi", "btnPrePage", "btnNextPage"; scroll view "grid"; label "curPage"; panel
// "mine" with "paiming", "playername", "playerpaiming", sprite "mineduanwei"); seven rank rows
// "res/uis/ctrls/CtrlPaiWeiSai_PaiHang.csb" built as they come into the list's view. Paging moves
// the counter only.
//
// MenuPaiWeiSai_MingRenTang, the hall of fame: layout "res/uis/PaiWeiSai/ccbPaiWeiSai_MingRenTang.csb"
// (buttons "btnPrePage", "btnNextPage"; node "grid"); a page is three rows of three names
// "res/uis/ctrls/CtrlPaiWeiSai_MingRen.csb" ("name1" to "name3"), three pages of them.
//
// MenuPaiWeiSai_RongYu, the honours: layout "res/uis/PaiWeiSai/ccbPaiWeiSai_RongYu.csb" (buttons
// "shangye" previous, "xiaye" next; node "grid"); a page is a grid of eight cards
// "res/uis/ctrls/CtrlJiFenLiQuan.csb", pages counted from 1.
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuPaiWeiSai_PaiHangBang : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_PaiHangBang.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPaiWeiSai_PaiHang.csb";
    static constexpr const char* kTopBackground = "res/images/PaiWeiSai/paihangda%d.png";
    static constexpr int kRows = 7;
    static constexpr int kRowBadge = 3;

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void setmine();
    void setpaihangbang();
    // The page counter "curPage": page + 1 of the page count.
    void initdata();
    void realcreateinfo(const JiLvinfo& row);
    void LastYe(engine::Ref* sender);
    void NextYe(engine::Ref* sender);

    int getPageIndex() const { return pageIndex; }
    int getPageCount() const { return pageCount; }
    const std::vector<JiLvinfo>& pendingRows() const { return rows.pending(); }

private:
    float listHeight = 359;
    int visibleRows = 7;
    float rowHeight = 52;
    int pageIndex = 0;
    int pageCount = 8;
    // Holds the list; no buttons are registered in it.
    keyControl_SigninReward keyState;
    LazyList rows;
};

class MenuPaiWeiSai_MingRenTang : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_MingRenTang.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPaiWeiSai_MingRen.csb";
    static constexpr int kNamesPerRow = 3;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void initbutton();
    // The page's rows, in place of the previous page's.
    void initdata();
    void LastYe(engine::Ref* sender);
    void NextYe(engine::Ref* sender);

    int getPageIndex() const { return pageIndex; }
    int getPageCount() const { return pageCount; }

private:
    float listHeight = 510;
    int visibleRows = 3;
    float rowHeight = 170;
    int pageIndex = 0;
    int pageCount = 3;
};

class MenuPaiWeiSai_RongYu : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_RongYu.csb";
    static constexpr const char* kCardLayout = "res/uis/ctrls/CtrlJiFenLiQuan.csb";

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void initbutton();
    // Empties the grid, shows the page buttons that lead somewhere and lays out the page's cards.
    void initdata();
    void LastYe(engine::Ref* sender);
    void NextYe(engine::Ref* sender);

    int getPageIndex() const { return pageIndex; }
    int getPageCount() const { return pageCount; }
    keyControl_gezi& getKeyState() { return keyState; }

private:
    float listHeight = 490;
    int itemsPerPage = 8;
    int columns = 4;
    float cellWidth = 280;
    float cellHeight = 250;
    // Counted from 1: the previous button hides on page 1, the next one on the last page.
    int pageIndex = 1;
    int pageCount = 3;
    // The page buttons, installed so the remote reaches them.
    keyControl_gezi keyState;
};

}  // namespace tq
