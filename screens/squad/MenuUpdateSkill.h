#pragma once
// The five skill slots of one card (the store's current player, set by the development mode
// menu): a slot's upgrade opens the confirmation (MenuUpdateSkillConfirm), which pays and sends
// it; a paid reset (skillReset, 151) re-rolls the skills of the open slots that are not locked.
// Locks are kept on this screen only; lockers cover some of them, each one beyond multiplies the
// reset's diamond price. Leaving writes the current player back into the user team.
//
// Layout "res/uis/ccbUpdateSkillFlat.csb": per slot s "skill_s" (name label "skill<s>", label
// "desc"), buttons "btnUpdate<s>", "btnLock<s>", "btnUnlock<s>" (tags s), marker "btnMax<s>",
// icon "locker<s>", particle "parEffect<s>"; "btnchongzhi", labels "resetCost", "lockerCount",
// "skillSoul", card "touxiang" (sprite "property"), back button "fanhui".
#include <array>

#include "platform/engine/Color.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

// The colour of a skill name by its grade (0 to 4).
extern const engine::Color3B SkillColor1[5];

class MenuUpdateSkill : public MenuCommon, public ScreenOf<ScreenType::MenuUpdateSkill> {
public:
    static constexpr const char* kLayout = "res/uis/ccbUpdateSkillFlat.csb";
    static constexpr int kSlots = 5;
    static constexpr int kResetCode = 151;
    // The level from which a skill is at its maximum (shown as level 10).
    static constexpr int kMaxLevel = 9;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;

    virtual int getRefreshUseLockerCount() const { return refreshUseLockerCount; }
    virtual void setRefreshUseLockerCount(int count) { refreshUseLockerCount = count; }
    virtual int getRefreshUseHardCount() const { return refreshUseHardCount; }
    virtual void setRefreshUseHardCount(int count) { refreshUseHardCount = count; }

    void initbutton();
    void switchState();
    void updateResetCost();
    void refreshSkills();
    void updateLockerState();
    void checkButtonEnabled();
    void checkButtonState(int slot, int level);
    void disableButton(int slot);
    // After the confirmation upgraded the slot: the slots drawn again 0.5 s later, the name
    // bounces in and the slot's effect plays.
    void updateSkill(int slot);
    void onConfirmRefresh(engine::Ref* sender, engine::ui::TouchEventType type);
    void onShengJi(engine::Ref* sender, engine::ui::TouchEventType type);
    void onLock(engine::Ref* sender, engine::ui::TouchEventType type);
    void onUnlock(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_gezi& getFocus() { return focus; }
    bool isLocked(int slot) const { return slot >= 0 && slot < kSlots && locked[size_t(slot)]; }
    bool isOpen(int slot) const { return slot >= 0 && slot < kSlots && open[size_t(slot)]; }

private:
    engine::Node* slotNode(const char* format, int slot) const;
    void showSlotNode(const char* format, int slot, bool visible);
    void playEffect(int slot);
    void refreshLater();

    int refreshUseLockerCount = 0;
    int refreshUseHardCount = 0;
    engine::Node* skillSoul = nullptr;
    keyControl_gezi focus;
    std::array<bool, kSlots> locked{};
    std::array<bool, kSlots> open{};
};

}  // namespace tq
