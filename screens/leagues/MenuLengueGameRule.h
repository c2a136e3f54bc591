#pragma once
// The rewards of one grade of the grade league, one row per rank band (the band's ranks and its
// reward strip), and in its rules mode the league's full rules text beside them. The grade
// league opens it from its rules button (rules shown, the player's grade) and from a grade of
// its strip (rewards only, that grade); the opener sets both before onInit. It reads the stored
// grade table only, sends nothing, and the back button (or the remote's Back) closes it.
//
// Layout "res/uis/ccbBonusInfo.csb" (animations "noGirl" with the rules, "noRule" without):
// "lblHelp" in the scroll view "parenttext", the list "lstBonusInfo", "fanhui". Rows
// "res/uis/ctrls/CtrlLengueGameRule.csb": the focus target "btnGetBonus", the band "name" and
// the reward strip "bonusList".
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

class MenuLengueGameRule : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBonusInfo.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlLengueGameRule.csb";

    virtual bool getHasShowRule() const { return HasShowRule; }
    virtual void setHasShowRule(bool show) { HasShowRule = show; }
    virtual int getGradeID() const { return GradeID; }
    virtual void setGradeID(int gradeId) { GradeID = gradeId; }

    bool onInit() override;
    void onUpdate(float dt) override;

    void initBonus();
    void realcreateinfo(const JiLvinfo& row);

    keyControl_SigninReward& getKeyState() { return keyState; }
    const LazyList& getRows() const { return pendingRows; }
    const std::vector<int>& getRankKeys() const { return rankKeys; }

private:
    void showRules();

    bool HasShowRule = false;
    int GradeID = 0;
    float listWidth = 520;
    float listHeight = 640;
    int visibleRows = 2;
    float rowHeight = 220;
    float rowX = 10;
    keyControl_SigninReward keyState;
    LazyList pendingRows;
    std::vector<int> rankKeys;
    engine::ui::ScrollView* list = nullptr;
};

}  // namespace tq
