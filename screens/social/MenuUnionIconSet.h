#pragma once
// The emblem picker of a guild being founded: every emblem of the catalogue in a scrolling grid of
// three cells a row. A cell hands its emblem to the guild hub below (MenuUnion::setTempUnionSymbol)
// and closes the picker; over any other screen a choice only closes it. It sends nothing.
//
// Layout "res/uis/ccbUnionIconSet.csb": scroll view "iconGrid", back button "fanhui". Cells
// "res/uis/ctrls/CtrlEmblemItem.csb": button "onSelect", node "emblem".
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

namespace tq {

class MenuUnionIconSet : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbUnionIconSet.csb";
    static constexpr const char* kCellLayout = "res/uis/ctrls/CtrlEmblemItem.csb";
    static constexpr float kCellWidth = 200.0f;
    static constexpr float kCellHeight = 181.0f;
    static constexpr float kGridHeight = 450.0f;

    bool onInit() override;
    void onUpdate(float dt) override;

    void setIconGrid();
    void realcreateinfo(const JiLvinfo& cell);
    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);

    const LazyList& getCells() const { return cells; }

private:
    // The cells' focus. Left and right move between the cells of a row (a row has no strip to
    // page), up and down between rows, and the grid follows the focus.
    keyControl_MenuSigninReward gridFocus;
    LazyList cells;
};

}  // namespace tq
