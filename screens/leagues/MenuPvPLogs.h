#pragma once
// The PvP attack notices of the login, read only: one row per match in which the club was
// attacked (the attacker's name and level, how long ago), and the fans won or lost over all of
// them. The main menu opens it over itself while the stored list is not empty; it sends nothing
// and changes nothing, and its one button closes it.
//
// Layout "res/uis/ccbPvPLogs.csb": button "btnOk", scroll view "ScrollView_1", text "fans". Rows
// "res/uis/ctrls/CtrlPvPLog.csb": texts "oppoName", "oppoLevel", "time"; the button
// "btnGetBonus", a focus target only.
#include <string>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuPvPLogs : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbPvPLogs.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPvPLog.csb";

    // The rows' focus state, which the screen leaves (the focus back on "btnOk") without
    // forgetting its entries.
    class RowFocus : public keyControl_MenuSigninReward {
    public:
        void leave() { uninstall(); }
    };

    // How long ago a match of that age in seconds was played (texts 365 to 369).
    static std::string matchAge(int seconds);
    // The fans' total as shown: "-4", "+8", "+0".
    static std::string fansTotal(int total);

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void initLogList();
    void realcreateinfo(const JiLvinfo& row);
    void onOk();

    // Up takes the focus back into the list; down past the last row gives it to "btnOk".
    void up() override;
    void down() override;

    const LazyList& getRows() const { return rows; }
    RowFocus& getKeyState() { return keyState; }

private:
    float listWidth = 500;
    float listHeight = 400;
    int visibleRows = 5;
    RowFocus keyState;
    LazyList rows;
    float rowHeight = 80;
    engine::ui::ScrollView* list = nullptr;
    bool focusStarted = false;
};

}  // namespace tq
