#pragma once
// The quest screen of the hub's task button: the quests the hub fetched (userQuest, stored with
// GlobalData::setTasks) in four tabs, one per quest type, each row with its name, description,
// progress and reward cards; a row whose claim marker shows claims its reward (userQuest with
// ClaimQuestReward, 173). The screen fetches nothing on opening; a claim that worked marks the
// quest claimed (Status 4), removes its row and shows the gains.
//
// Layout "res/uis/ccbTasks.csb": tab buttons "checkBox1".."checkBox4" (tags 1 to 4 = quest type),
// per tab the node "n%d" holding the list "list%d" and the marker "empty%d", the tab's markers
// "new%d" and "count%d"; back "fanhui". Rows "res/uis/ctrls/CtrlTaskItem.csb": claim button
// "btnGetBonus" and claim marker "btnshow" (direct children of the row), texts "name", "brief",
// the group "progressItem" with "percent" and the bar "progress", the strip "bonusList";
// animations "state0".."state4".
#include <array>
#include <map>
#include <vector>

#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "userQuest_types.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

// The quest order: claimable (Status 3) first, then new (1), then the rest. True when a comes
// before b; a strict weak order.
bool compTask(const clubsim::transport::userQuest::structQuest& a,
              const clubsim::transport::userQuest::structQuest& b);

class MenuTasks : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbTasks.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlTaskItem.csb";
    static constexpr int kClaimCode = 173;
    static constexpr int kTabs = 4;

    // A tab's rows: the list state of the reward lists, which the screen installs and detaches
    // as the remote moves between the tabs and the rows.
    class TabFocus : public keyControl_MenuSigninReward {
    public:
        void detach() { uninstall(); }
    };

    MenuTasks() = default;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;

    void initbutton();
    void refreshTaskState();
    void onType(engine::Ref* sender, engine::ui::TouchEventType type);
    void refreshTaskList(int type);
    void realcreatavatar(const JiLvinfo& row, TabFocus& focus);
    void onGetBonus(engine::Ref* sender, engine::ui::TouchEventType type);
    void deleteTask();

    // For the tests: the selected tab's type index, a tab's pending rows and its row focus.
    int getCurTypeIndex() const { return curTypeIndex; }
    bool needsBuild(int type) const { return type >= 1 && type <= kTabs && tabNeedsBuild[size_t(type - 1)]; }
    const std::vector<JiLvinfo>& getPendingRows(int typeIndex) { return pendingRows[typeIndex]; }
    TabFocus& getTabFocus(int typeIndex) { return tabKeyStates[typeIndex]; }

    float listWidth = 1010.0f;
    float listHeight = 540.0f;
    int rowsWithoutScroll = 3;
    float rowHeight = 160.0f;

private:
    // Where row i of n stands in a tab's list.
    engine::Vec2 rowPlace(int i, int n) const;
    float innerHeight(int n) const;
    engine::ui::ScrollView* tabList(int type) const;

    std::vector<engine::ui::Button*> tabButtons;
    engine::ui::Button* curTab = nullptr;
    int curTypeIndex = 0;
    std::array<bool, kTabs> tabNeedsBuild{};
    std::array<int, kTabs> status1Counts{};
    std::array<int, kTabs> status3Counts{};
    std::map<int, TabFocus> tabKeyStates;
    std::map<int, std::vector<JiLvinfo>> pendingRows;
    engine::ui::Button* pressedButton = nullptr;
};

}  // namespace tq
