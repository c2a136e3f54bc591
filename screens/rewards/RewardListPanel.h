#pragma once
// What the gift panels share (daily sign-in, new-player rewards, level gifts, daily energy, the
// online-time rewards): one panel layout with the title "bmTitle", the backdrop "Sprite_2" and
// the list "lstBonus"; rows with the claim button "btnGetBonus", the claim mark "btnshow", the
// claimed mark "yilingqu", the label "level" and the reward strip "bonusList" (the timed rows
// also "timer"); the list focus over the rows' claim buttons, whose left and right page the
// focused row's strip; rows built as they come into view. The members of the family claim
// through receiveTaskRewards (95); the answer credits the gains, marks the row claimed, updates
// the stored gift map and shows the gains.
//
// Layout "res/uis/ccbLevelBonus.csb"; rows "res/uis/ctrls/CtrlLevelBonusItem.csb" and
// "res/uis/ctrls/CtrlOnlineBonusItem.csb".
#include "getTasks_types.h"
#include "rewardBrief_types.h"
#include "reward_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_SigninReward.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class RewardListPanel : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLevelBonus.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlLevelBonusItem.csb";
    static constexpr const char* kTimedRowLayout = "res/uis/ctrls/CtrlOnlineBonusItem.csb";
    static constexpr int kClaimCode = 95;
    static constexpr float kPitch = 160.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // Touch handler of every row's claim button: claims only while the row's "btnshow" shows.
    void onGetBonus(engine::Ref* sender, engine::ui::TouchEventType type);

    // For the tests: the rows still to build and the list focus.
    const std::vector<JiLvinfo>& getPendingRows() const { return rows.pending(); }
    keyControl_SigninReward& getFocus() { return focus; }
    engine::ui::ScrollView* getList() const { return list; }

protected:
    // The member's title text id, and its backdrop (null: the layout's own).
    virtual int titleTextId() const = 0;
    virtual const char* backdrop() const { return nullptr; }
    // Queues (or builds) the rows.
    virtual void initRewardList() = 0;
    // Builds one queued row.
    virtual void realcreateinfo(const JiLvinfo& row) = 0;
    // The task to claim for a pressed row whose claim mark shows; -1 sends nothing.
    virtual int claimTask(engine::Node* row, engine::ui::Button* button) = 0;
    // Whether a decoded, non-negative result (achievement bit removed) is a good claim.
    virtual bool claimSucceeded(int result) const {
        (void)result;
        return true;
    }
    // A non-negative answer that is not a good claim.
    virtual void onClaimRefused(const std::string& message) { (void)message; }
    // The tag of the claimed row, and the gift map's change after a good claim.
    virtual int claimedRowTag() const = 0;
    virtual void updateGiftMap() = 0;

    // The shared row code.
    // A new row of the layout whose claim button is wired and registered (the first row binds
    // the focus to the screen); null when the layout does not load.
    engine::Node* makeRow(const char* layout);
    // Shows or hides a row's marks by name; a row without the node is left as it is.
    static void showMark(engine::Node* row, const char* name, bool shown);
    // Fills the row's strip with the brief: 140 by 162 cells, paged from 0 by the focus.
    void fillStrip(engine::Node* row, clubsim::structs::structRewardBrief& brief);
    // The row of the tag in the list, or null.
    engine::Node* rowOfTag(int tag) const;
    // Queues the rows with the list metrics; builds those in view.
    void bindRows();

    float listWidth = 760.0f;
    keyControl_SigninReward focus;
    LazyList rows;
    engine::ui::ScrollView* list = nullptr;
    bool focusBound = false;
    clubsim::transport::getTasks::structRewardInfo noGift;
};

// The gains popup (MenuFragResult) with the rewards, pushed. It is told there is no level-up,
// so a level-up left from an earlier popup never writes its old user record back.
void showGainsPopup(const clubsim::structs::structRewards& rewards);

// The gift map's entry of a task, or null.
clubsim::transport::getTasks::structRewardInfo* giftOf(int taskId);
// The reward list of a task, or null when the lists hold none.
std::vector<clubsim::structs::structRewardBrief>* giftRewardsOf(int taskId);

}  // namespace tq

namespace tq {

// The panels of a daily series (sign-in, new-player rewards): one row per brief of the task's
// reward list, day k at 160 × (n − k); the gift map's RewardIndex is today's day (0-based) and
// CanReceive says that today's reward waits. Days before today show claimed, today claimable
// while it waits, later days neither mark. A task missing from the gift map reads as day 0,
// taken: every row shows claimed and nothing can be claimed.
class DayRewardPanel : public RewardListPanel {
public:
    // RewardIndex while today's reward waits, else RewardIndex − 1 (−1: nothing claimed yet
    // and nothing waits).
    int getCurrentDayIndex() const { return currentDayIndex; }

protected:
    // The task of the series, and whether the day is read again when each row is built (the
    // sign-in) or only when the list is queued (the new-player rewards).
    virtual int taskId() const = 0;
    virtual bool readsDayPerRow() const { return false; }

    void initRewardList() override;
    void realcreateinfo(const JiLvinfo& row) override;
    int claimTask(engine::Node* row, engine::ui::Button* button) override;
    int claimedRowTag() const override { return currentDayIndex; }
    void updateGiftMap() override;

    void readDay();

    int currentDayIndex = -1;
};

}  // namespace tq
