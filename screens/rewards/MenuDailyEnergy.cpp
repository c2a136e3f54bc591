// The daily energy panel (MenuDailyEnergy.h). Layouts "res/uis/ccbLevelBonus.csb" and
// "res/uis/ctrls/CtrlOnlineBonusItem.csb".
#include "screens/rewards/MenuDailyEnergy.h"

#include "framework/StringUtils.h"
#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

// Builds both rows at once instead of queueing them, which is why realcreateinfo is empty for this
// panel.
void MenuDailyEnergy::initRewardList() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const auto& windows = data->getUserValues().EnergyGiftTime;
    const int now = data->getCurServerTime();
    const int tasks[] = {kNoonTask, kNightTask};
    for (int r = 1; r <= 2; ++r) {
        const int task = tasks[r - 1];
        bool inside = false;
        std::string times;
        auto window = windows.find(task);
        // The size test must come before the two reads below; a shorter entry leaves inside false
        // and times empty.
        if (window != windows.end() && window->second.size() >= 2) {
            const int start = window->second[0];
            const int end = window->second[1];
            // The window is half open: with start 1000 and end 2000, second 1000 is inside and
            // second 2000 is outside.
            inside = start <= now && now < end;
            times = QuorvelLib::timeStamp2Time(start) + "\n~\n" + QuorvelLib::timeStamp2Time(end);
        }
        const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(task);
        const bool waiting = gift && gift->CanReceive;
        engine::Node* row = makeRow(kTimedRowLayout);
        if (!row || !list) continue;
        // Each branch hides two of the three marks and leaves one. A gift that is missing or does
        // not wait keeps "yilingqu", a waiting one keeps "btnshow" inside its window and "timer"
        // outside it.
        if (!waiting) {
            showMark(row, "btnshow", false);
            showMark(row, "timer", false);
        } else if (inside) {
            showMark(row, "yilingqu", false);
            showMark(row, "timer", false);
        } else {
            showMark(row, "yilingqu", false);
            showMark(row, "btnshow", false);
            if (auto* timer = seek<engine::ui::Text>(row, "timer")) timer->setString(times);
        }
        // claimTask reads the task back from this tag. The row gets the same number below, so
        // claimedRowTag names the row that was claimed.
        if (auto* claim = row->getChildByName("btnGetBonus")) claim->setTag(task);
        if (auto* label = seek<engine::ui::Text>(row, "level")) label->setString(textWith(1445, r));
        std::vector<clubsim::structs::structRewardBrief>* briefs = giftRewardsOf(task);
        if (briefs && !briefs->empty()) fillStrip(row, briefs->front());
        row->setPosition(engine::Vec2(0, 500.0f - kPitch * float(r)));
        row->setTag(task);
        list->addChild(row);
    }
}

int MenuDailyEnergy::claimTask(engine::Node*, engine::ui::Button* button) {
    claimingTaskId = button->getTag();
    return claimingTaskId;
}

void MenuDailyEnergy::updateGiftMap() {
    // Clears the waiting mark in the gift map itself, so a panel built again from it shows the
    // gift as no longer waiting. A task missing from the map changes nothing.
    if (clubsim::transport::getTasks::structRewardInfo* gift = giftOf(claimingTaskId))
        gift->__set_CanReceive(false);
}

}  // namespace tq
