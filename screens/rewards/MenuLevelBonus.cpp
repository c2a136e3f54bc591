// The level gifts panel (MenuLevelBonus.h). Layouts "res/uis/ccbLevelBonus.csb" and
// "res/uis/ctrls/CtrlLevelBonusItem.csb".
#include "screens/rewards/MenuLevelBonus.h"

#include <algorithm>
#include <vector>

#include "game/GlobalData.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

int playerLevel() {
    return GlobalData::sharedGlobalData()->getUserbase().Level;
}

}  // namespace

// Works in two steps: the gift ids and their places are queued in rows, then realcreateinfo turns
// a queued entry into a row node when the list asks for it.
void MenuLevelBonus::initRewardList() {
    bindRows();
    std::vector<int> gifts;
    for (const auto& entry : GlobalData::sharedGlobalData()->getGifts()) {
        if (entry.first >= kFirstGift && entry.first <= kLastGift) gifts.push_back(entry.first);
    }
    // The list is as long as its rows (the view's height at least), the first gift on top and
    // no empty place past the last: each row stands on its y and reaches one pitch up.
    const float rowsHeight = kPitch * float(gifts.size());
    const float top = list ? std::max(rowsHeight, list->getContentSize().height) : rowsHeight;
    // With two gifts, pitch p and a view of height h taller than both, the rows stand at h - p and
    // h - 2p. Once the rows are taller than the view, the last one stands at 0. The third field
    // carries the task id, not a position.
    for (size_t k = 0; k < gifts.size(); ++k) rows.add(JiLvinfo{0, top - kPitch * float(k + 1), gifts[k], 0, 0});
    if (list) list->setInnerContainerSize(engine::Size(listWidth, top));
    rows.update();
}

void MenuLevelBonus::realcreateinfo(const JiLvinfo& pending) {
    // The gift is looked up again when the row is built, because the queue holds just its id.
    const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(pending.index);
    if (!gift || !list) return;
    engine::Node* row = makeRow(kRowLayout);
    if (!row) return;
    // The needed level is read as a signed byte, here and in claimTask, so values above 127 would
    // turn negative: 200 reads as -56.
    const int needed = int(int8_t(gift->RewardIndex));
    // A waiting gift shows its claim mark whatever the level is; claimTask does the level test. A
    // gift that does not wait shows neither mark below the level, and "yilingqu" from that level
    // on.
    if (gift->CanReceive) {
        showMark(row, "yilingqu", false);
    } else if (playerLevel() < needed) {
        showMark(row, "btnshow", false);
        showMark(row, "yilingqu", false);
    } else {
        showMark(row, "btnshow", false);
    }
    if (auto* label = seek<engine::ui::Text>(row, "level")) label->setString(textWith(280, needed));
    std::vector<clubsim::structs::structRewardBrief>* briefs = giftRewardsOf(pending.index);
    if (briefs && !briefs->empty()) fillStrip(row, briefs->front());
    // claimTask takes the task id from this tag, and claimedRowTag finds the row by it.
    row->setTag(pending.index);
    row->setPosition(engine::Vec2(pending.x, pending.y));
    list->addChild(row);
}

// Returns the task to claim, or -1 to send nothing when the gift is gone or the level is too low.
int MenuLevelBonus::claimTask(engine::Node* row, engine::ui::Button*) {
    claimingTaskId = row->getTag();
    const clubsim::transport::getTasks::structRewardInfo* gift = giftOf(claimingTaskId);
    if (!gift) return -1;
    const int needed = int(int8_t(gift->RewardIndex));
    if (playerLevel() < needed) {
        showAutoReleseMsgBox(textWith(326, needed), RiseUpMsgType_Text);
        return -1;
    }
    return claimingTaskId;
}

void MenuLevelBonus::onClaimRefused(const std::string& message) {
    MessageBoxEx_Tq::showOk("", message, nullptr, nullptr);
}

void MenuLevelBonus::updateGiftMap() {
    // Changes the gift map entry itself, so rows built later no longer show the claim mark.
    if (clubsim::transport::getTasks::structRewardInfo* gift = giftOf(claimingTaskId))
        gift->__set_CanReceive(false);
}

}  // namespace tq
