#pragma once
// The grade league's history: one line per grade change the server returned with the player's
// league state (date, the grade played in, the rank reached there, and up, down or stayed). The
// grade league's history button pushes it; it reads the stored records only, sends nothing, and
// the back button (or the remote's Back) closes it.
//
// Layout "res/uis/ccbLeaguegameview.csb" (shared with the match list): "title", the list
// "listBonus", the note "empty", "fanhui". Rows "res/uis/ctrls/CtrlLeagueHistoryItem.csb": the
// focus target "btnGetBonus" and the line "data".
#include <string>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuLeagueHistory : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLeaguegameview.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlLeagueHistoryItem.csb";

    // One line: "date,grade,rank,change" with the new grade's name after the change's text, or
    // "date,grade,rank,stayed" (texts 1568 to 1571). A grade the stored grade table does not
    // hold has an empty name; the commas stay.
    static std::string GetLogInfo(int date, int gradeId, int rank, unsigned char gradeChange, int newGradeId);

    bool onInit() override;
    void onUpdate(float dt) override;

    void InitList();
    void realcreateinfo(const JiLvinfo& row);

    keyControl_SigninReward& getKeyState() { return keyState; }
    const LazyList& getRows() const { return pendingRows; }

private:
    float listWidth = 560;
    float listHeight = 420;
    int visibleRows = 5;
    float rowHeight = 80;
    keyControl_SigninReward keyState;
    LazyList pendingRows;
    engine::ui::ScrollView* list = nullptr;
};

}  // namespace tq
