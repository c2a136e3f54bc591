#pragma once
// What the result screens of a match have in common: pushed over the playback, they show both
// clubs' names, the scores (the penalty-shootout block only after a shoot-out) and the lazily
// built list of the match's goals, put the match speed back to 1x and ignore the back key.
// ScnGameEnd (a live match) and ScnGameEndReplay (a replay) differ in their layout, their end
// animation and music, their buttons and where their next button leads.
#include <vector>

#include "match/GoalDetailList.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class GameEndScreen : public MenuCommon {
public:
    void onUpdate(float dt) override;
    void back() override {}
    // Up and down scroll a goal list longer than its view by half the view, so a remote shows
    // every goal; with a shorter list they move the focus as on any screen.
    void up() override;
    void down() override;

    void initDetailList();
    void realcreateinfo(const JiLvinfo& row);

    const std::vector<JiLvinfo>& getPendingRows() const { return pendingRows.pending(); }
    engine::ui::ScrollView* getDetailList() const { return detailList; }

protected:
    // The names and scores of the stored match on the loaded layout.
    void showScores();
    // The overlay's match speed back to 1x.
    void resetMatchSpeed();
    // Scrolls the goal list half its view towards its end (1) or its top (-1); false when the
    // whole list fits its view.
    bool scrollGoals(float direction);

private:
    const float listWidth = 700;
    const float viewHeight = 280;
    const int visibleLines = 5;
    const float lineHeight = 55;
    LazyList pendingRows;
    engine::ui::ScrollView* detailList = nullptr;
};

}  // namespace tq
