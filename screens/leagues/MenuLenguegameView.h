#pragma once
// The grade league's match list: one row per match of the league state stored with the
// player's grade (home or away, the score with the player's goals first, the opponent's name,
// the league points the match gave). The grade league opens it; it sends nothing and reads the
// stored state as it builds each row.
//
// Layout "res/uis/ccbLeaguegameview.csb": scroll view "listBonus", node "empty" (no match yet),
// text "title" (the layout's own). Rows "res/uis/ctrls/CtrlLengueGame.csb": texts "home",
// "score", "name", "points"; button "btnGetBonus", a focus target only.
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

class MenuLenguegameView : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLeaguegameview.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlLengueGame.csb";

    bool onInit() override;
    void onUpdate(float dt) override;

    void refreshMatchList();
    void realcreateinfo(const JiLvinfo& row);
    // The name of the first stored league entry of that user; empty when none is.
    static std::string findOppNameById(int userId);

    keyControl_SigninReward& getKeyState() { return keyState; }
    const LazyList& getPendingRows() const { return pendingRows; }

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
