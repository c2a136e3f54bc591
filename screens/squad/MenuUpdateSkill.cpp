// The skill screen (MenuUpdateSkill.h). Layout "res/uis/ccbUpdateSkillFlat.csb".
#include "screens/squad/MenuUpdateSkill.h"

#include <cstdlib>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/squad/MenuUpdateSkillConfirm.h"
#include "skillReset_types.h"
#include "ui/ConfirmDialog.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

// Shows the current player's skills slot by slot and lets the user upgrade them, or reset the
// unlocked ones for diamonds and lockers. The arrays open and locked drive the screen:
// refreshSkills fills open from the player's rank, the lock buttons change locked, and the button
// visibility and updateResetCost follow from them. Visibility is worked out in layers, where a
// later call hides what an earlier one showed, so the order of those calls matters. A reset runs
// from onConfirmRefresh through the dialog to the request, and its answer updates both the team
// and the current player. SkillColor1 is indexed by gradeOf.
const engine::Color3B SkillColor1[5] = {
    {255, 255, 255}, {116, 255, 129}, {116, 195, 255}, {234, 116, 255}, {255, 250, 116}};

namespace {

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
const engine::Vec2 kPointerOffset(100, 0);
constexpr int kResetDialog = 0;
constexpr int kResetButton = 10;
constexpr const char* kRefreshAction = "refreshSkills";

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A key missing from the table reads as 0.
int lockValue(const char* key) {
    const auto& values = data()->getGlobalVals().SkillLockDef;
    auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
}

// The grade index of a skill's "rank" text: below 1 (or none) 0, 4 and above 4.
int gradeOf(const std::string& rank) {
    // atoi gives 0 for empty or non-numeric text, which lands on the first colour; the upper clamp
    // keeps the index within the five entries of SkillColor1.
    const int value = std::atoi(rank.c_str());
    if (value < 1) return 0;
    return value > 4 ? 4 : value;
}

}  // namespace

bool MenuUpdateSkill::onInit() {
    loadCSB(kLayout);
    if (!layoutFailure().empty()) return false;
    // Both arrays are cleared before switchState, which counts and reads them.
    locked.fill(false);
    open.fill(false);
    initbutton();
    switchState();
    clubsim::structs::Player& player = data()->getCurPlayer();
    if (auto* card = seek<engine::Node>(getRootNode(), "touxiang")) {
        data()->setPlayerCardDetailNew(card, player);
        loadsprite(seek<engine::Sprite>(card, "property"),
                   QuorvelLib::string_format("property%d_big", int(player.Property)));
    }
    skillSoul = seek<engine::Node>(getRootNode(), "skillSoul");
    updateResetCost();
    return true;
}

void MenuUpdateSkill::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // The balance is rewritten each frame, so a change made on another screen shows without a
    // notification. The cast yields null, and the update is skipped, while skillSoul is unset or
    // not a text.
    if (auto* label = dynamic_cast<engine::ui::Text*>(skillSoul))
        label->setString(QuorvelLib::i2string(data()->getUserbase().SkillDrug));
}

// The format needs exactly one %d, filled with the slot: "btnLock%d" and 2 find "btnLock2".
engine::Node* MenuUpdateSkill::slotNode(const char* format, int slot) const {
    return seek<engine::Node>(getRootNode(), QuorvelLib::string_format(format, slot));
}

void MenuUpdateSkill::showSlotNode(const char* format, int slot, bool visible) {
    if (engine::Node* node = slotNode(format, slot)) node->setVisible(visible);
}

void MenuUpdateSkill::initbutton() {
    // Drops the entries of an earlier call, so that running this again does not register the
    // buttons twice.
    focus.shutdown();
    auto attach = [this](engine::ui::Button* button,
                         void (MenuUpdateSkill::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
        if (!button) return;
        onTouch(button, this, handler);
        enableoutline(button);
    };
    auto* reset = seek<engine::ui::Button>(getRootNode(), "btnchongzhi");
    attach(reset, &MenuUpdateSkill::onConfirmRefresh);
    focus.registersimplebutton("btnchongzhi", reset, kPointerOffset);
    for (int s = 0; s < kSlots; ++s) {
        auto* upgrade = dynamic_cast<engine::ui::Button*>(slotNode("btnUpdate%d", s));
        auto* lock = dynamic_cast<engine::ui::Button*>(slotNode("btnLock%d", s));
        auto* unlock = dynamic_cast<engine::ui::Button*>(slotNode("btnUnlock%d", s));
        attach(upgrade, &MenuUpdateSkill::onShengJi);
        attach(lock, &MenuUpdateSkill::onLock);
        attach(unlock, &MenuUpdateSkill::onUnlock);
        focus.registersimplebutton("", upgrade, kPointerOffset);
        // Lock and unlock must stay neighbours in this order: onLock steps one entry forward and
        // onUnlock one back to reach the button that replaces the pressed one.
        focus.registersimplebutton("", lock, kPointerOffset);
        focus.registersimplebutton("", unlock, kPointerOffset);
    }
    focus.initex(this, kPointerOffset);
}

// Starts from everything hidden, then builds up. refreshSkills has to run before
// updateLockerState, which needs open to know the closed slots.
void MenuUpdateSkill::switchState() {
    for (int s = 0; s < kSlots; ++s) {
        for (const char* format : {"btnLock%d", "btnMax%d", "btnUnlock%d", "locker%d"})
            showSlotNode(format, s, false);
    }
    // A slot the rank table does not list stays closed: not even its upgrade button shows.
    const auto& ranks = data()->getGlobalVals().SkillRankDic;
    for (int s = 0; s < kSlots; ++s) {
        if (!ranks.count(int16_t(s))) disableButton(s);
    }
    refreshSkills();
    updateLockerState();
    // Level 0 skips the maximum-level part and applies just the lock rule. It runs again here
    // because the calls made inside refreshSkills saw a partly filled open array, and
    // updateLockerState has since shown the lock buttons.
    for (int s = 0; s < kSlots; ++s) checkButtonState(s, 0);
}

void MenuUpdateSkill::refreshSkills() {
    clubsim::structs::Player& player = data()->getCurPlayer();
    for (const auto& entry : data()->getGlobalVals().SkillRankDic) {
        const int s = entry.first;
        const int required = entry.second;
        engine::Node* panel = slotNode("skill_%d", s);
        if (!panel) continue;
        auto* name = seek<engine::ui::Text>(panel, QuorvelLib::string_format("skill%d", s));
        auto* desc = seek<engine::ui::Text>(panel, "desc");
        // The table's keys come from data, so a slot outside the arrays is treated as closed and
        // never used as an index.
        const bool known = s >= 0 && s < kSlots;
        if (int(player.Rank) < required || !known) {
            // Two rank steps make one star: a required rank of 6 is announced as 3 stars, and a
            // player of rank 5 still sees this text.
            if (desc) desc->setString(fillText(QuorvelLib::fixedText("突破至%d星激活此技能"), required / 2));
            if (name) name->setString(text(487));
            disableButton(s);
            if (known) open[size_t(s)] = false;
            continue;
        }
        // The map is a local copy, so reading an absent key below adds an empty string here and
        // does not touch the store; an absent level becomes 0.
        std::map<std::string, std::string> skill = data()->getSkillInfo(player, s);
        if (desc) desc->setString(skill["desc"]);
        // Set before checkButtonState, which counts this slot among the open ones.
        open[size_t(s)] = true;
        checkButtonState(s, std::atoi(skill["level"].c_str()));
        if (name) {
            name->setTextColor(engine::Color4B(SkillColor1[gradeOf(skill["rank"])], 255));
            name->setString(skill["name"] + skill["namelevel"]);
        }
    }
}

void MenuUpdateSkill::disableButton(int slot) {
    for (const char* format : {"btnUpdate%d", "btnLock%d", "btnMax%d", "btnUnlock%d"})
        showSlotNode(format, slot, false);
}

// This method can hide a lock button but not bring one back; updateLockerState does that. With 4
// open slots and 3 locked, 3 >= 4 - 1 holds, so the last unlocked slot loses its lock button. With
// a single open slot 0 >= 0 holds, and it cannot be locked at all.
void MenuUpdateSkill::checkButtonState(int slot, int level) {
    if (level >= kMaxLevel) {
        showSlotNode("btnUpdate%d", slot, false);
        showSlotNode("btnMax%d", slot, true);
    }
    int lockedCount = 0;
    int openCount = 0;
    for (int s = 0; s < kSlots; ++s) {
        lockedCount += locked[size_t(s)] ? 1 : 0;
        openCount += open[size_t(s)] ? 1 : 0;
    }
    // At least one open slot stays unlocked, so a reset always changes something.
    if (lockedCount >= openCount - 1 && !isLocked(slot) && isOpen(slot))
        showSlotNode("btnLock%d", slot, false);
}

// Shows a lock button for every unlocked slot, which undoes the hiding done by checkButtonState.
// Callers therefore run checkButtonState over the slots afterwards.
void MenuUpdateSkill::updateLockerState() {
    for (int s = 0; s < kSlots; ++s) {
        showSlotNode("locker%d", s, locked[size_t(s)]);
        showSlotNode("btnLock%d", s, !locked[size_t(s)]);
        showSlotNode("btnUnlock%d", s, locked[size_t(s)]);
    }
    // Comes last because the loop above ignores whether a slot is open; this hides the controls of
    // closed slots again.
    checkButtonEnabled();
}

void MenuUpdateSkill::checkButtonEnabled() {
    for (int s = 0; s < kSlots; ++s) {
        if (open[size_t(s)]) continue;
        for (const char* format : {"btnLock%d", "btnMax%d", "btnUnlock%d", "locker%d"})
            showSlotNode(format, s, false);
    }
}

// Lockers pay for locked slots in slot order, and each slot they cannot cover multiplies the
// diamond price by the rate. With 5 lockers owned, 2 per slot and three locks, need runs 2, 4, 6:
// used ends at 4 and beyond at 1, so a base of 10 and a rate of 2 give 20 diamonds. With nothing
// locked the price is the base.
void MenuUpdateSkill::updateResetCost() {
    const int owned = data()->getUserbase().SkillLocker;
    const int base = lockValue("HardCostBase");
    const int rate = lockValue("HardCostRate");
    const int per = lockValue("SkillLockerCost");
    int need = 0;
    int used = 0;
    int beyond = 0;
    for (int s = 0; s < kSlots; ++s) {
        if (!locked[size_t(s)]) continue;
        need += per;
        if (need > owned) {
            ++beyond;
        } else {
            used = need;
        }
    }
    int diamonds = base;
    // The product is formed unsigned, so a very large price wraps instead of causing signed
    // overflow, which is undefined.
    for (int i = 0; i < beyond; ++i) diamonds = int(uint32_t(diamonds) * uint32_t(rate));
    if (auto* cost = seek<engine::ui::Text>(getRootNode(), "resetCost"))
        cost->setString(QuorvelLib::i2string(diamonds));
    if (auto* count = seek<engine::ui::Text>(getRootNode(), "lockerCount"))
        count->setString(QuorvelLib::string_format("%d/%d", used, owned));
    // Stores the amounts just displayed; the confirmation text and the deduction after the reset
    // both read them, so this method must run after each change to the locks.
    setRefreshUseLockerCount(used);
    setRefreshUseHardCount(diamonds);
}

void MenuUpdateSkill::onLock(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !isOpen(node->getTag())) return;
    locked[size_t(node->getTag())] = true;
    // The order matters: the unlock button has to be visible before the focus moves to it, and the
    // lock rule is applied last, over the new counts.
    updateLockerState();
    // The lock button hides under the unlock button that replaces it: the focus moves onto it
    // (the next entry), so the remote's pointer never waits on a hidden control.
    focus.setnextorlastbtn(true);
    updateResetCost();
    for (int s = 0; s < kSlots; ++s) checkButtonState(s, 0);
}

void MenuUpdateSkill::onUnlock(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || node->getTag() < 0 || node->getTag() >= kSlots) return;
    locked[size_t(node->getTag())] = false;
    updateLockerState();
    // Steps back to the lock button, which is registered just before the unlock button now hidden.
    focus.setnextorlastbtn(false);
    updateResetCost();
    for (int s = 0; s < kSlots; ++s) checkButtonState(s, 0);
}

void MenuUpdateSkill::onShengJi(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int slot = node->getTag();
    std::map<std::string, std::string> skill = data()->getSkillInfo(data()->getCurPlayer(), slot);
    // A slot whose card record holds no skill has nothing to upgrade.
    if (skill["id"].empty()) {
        engine::log("skill screen: slot %d holds no skill", slot);
        return;
    }
    auto* confirm = new MenuUpdateSkillConfirm();
    // Until autorelease is called the screen belongs to this method, so both failure paths delete
    // it by hand.
    if (!confirm->setInitParams()) {
        delete confirm;
        return;
    }
    // The skill's details are handed over before initChecked, so they are already in place when it
    // runs.
    confirm->setSkillType(slot);
    confirm->setSkillId(std::atoi(skill["id"].c_str()));
    confirm->setSkillLevel(std::atoi(skill["level"].c_str()));
    confirm->setSkillName(skill["name"]);
    confirm->setParentScene(this);
    if (!confirm->initChecked()) {
        delete confirm;
        return;
    }
    // From here the pool owns the reference made by new; a delete after this point would free the
    // screen twice.
    confirm->autorelease();
    QuorvelLib::Director::pushScene(confirm);
}

void MenuUpdateSkill::onConfirmRefresh(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    // Nothing is sent here. The request goes out from SolveConfirmDialogResult once the reset
    // button of the dialog is chosen.
    if (!checkIsDiamondEnough(refreshUseHardCount, true)) return;
    // Without lockers to spend the message names diamonds alone; otherwise it takes two values,
    // diamonds first and lockers second.
    const std::string message = refreshUseLockerCount == 0
                                    ? textWith(489, refreshUseHardCount)
                                    : fillTexts(text(488), {QuorvelLib::i2string(refreshUseHardCount),
                                                            QuorvelLib::i2string(refreshUseLockerCount)});
    ConfirmDialog::confirm(text(490), message, 0, kResetButton, this, kResetDialog, 0);
}

void MenuUpdateSkill::SolveConfirmDialogResult(int dialogId, int buttonCode, int) {
    if (dialogId != kResetDialog || buttonCode != kResetButton) return;
    // The pop comes before the check for running requests, so it happens even when no new reset is
    // started.
    QuorvelLib::Director::popScene();
    // One reset at a time: it spends diamonds and lockers.
    if (getWebLockCount() > 0) return;
    clubsim::transport::skillReset::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TargetPlayerId(data()->getCurPlayer().PlayerId);
    std::vector<int8_t> slots;
    for (int s = 0; s < kSlots; ++s) {
        // Sends the slots to keep; the locks exist only on this screen until this point.
        if (locked[size_t(s)]) slots.push_back(int8_t(s));
    }
    request.__set_LockedSkillIdList(slots);
    sendBinaryRequestone(kResetCode, &request, nullptr);
    showWebHint();
}

void MenuUpdateSkill::refreshLater() {
    // A second call within the half second replaces the first, so the wait starts over and a
    // single refresh runs.
    stopActionByTag(0x5e11);
    engine::Action* later = engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                     engine::CallFunc::create([this] { refreshSkills(); }));
    later->setTag(0x5e11);
    runAction(later);
}

void MenuUpdateSkill::playEffect(int slot) {
    auto* effect = dynamic_cast<engine::ParticleSystemQuad*>(slotNode("parEffect%d", slot));
    if (!effect) return;
    // The node may be hidden by the layout, and resetSystem restarts the particles even if an
    // earlier burst has ended.
    effect->setVisible(true);
    effect->resetSystem();
}

void MenuUpdateSkill::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kResetCode) return;
    hideWebHint();
    clubsim::transport::skillReset::Response answer;
    if (!takeAnswer(response, answer)) return;
    if (answer.Result != 0) return;
    data()->setPlayerStates(
        GlobalData::PlayerStates_t(answer.PlayersState.begin(), answer.PlayersState.end()));
    const clubsim::structs::Player& changed = answer.PlayerWithNewSkills;
    // The new record goes to both places: the grid reads the team, while refreshSkills reads the
    // current player. Both are set before the delayed refresh fires.
    data()->getUserTeam().Players[changed.PlayerId] = changed;
    data()->setCurPlayer(changed);
    refreshLater();
    for (int s = 0; s < kSlots; ++s) {
        // Plays on the slots that took part in the reset; locked ones kept their skill.
        if (open[size_t(s)] && !locked[size_t(s)]) playEffect(s);
    }
    clubsim::structs::Userbase& user = data()->getUserbase();
    // The new balances are worked out locally from the amounts stored when the reset was priced.
    // This must come before updateResetCost, which overwrites those amounts for the next reset
    // using the lockers now left.
    user.__set_SkillLocker(balanceAfter(user.SkillLocker, refreshUseLockerCount));
    user.__set_HardMoney(balanceAfter(user.HardMoney, refreshUseHardCount));
    updateResetCost();
}

void MenuUpdateSkill::updateSkill(int slot) {
    refreshLater();
    if (engine::Node* panel = slotNode("skill_%d", slot)) {
        if (auto* name = seek<engine::Node>(panel, QuorvelLib::string_format("skill%d", slot))) {
            // The name grows from nothing over the same half second that refreshLater waits, so
            // the new text arrives as the bounce ends.
            name->setScale(0);
            name->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
        }
    }
    playEffect(slot);
    if (auto* label = dynamic_cast<engine::ui::Text*>(skillSoul))
        label->setString(QuorvelLib::i2string(data()->getUserbase().SkillDrug));
}

void MenuUpdateSkill::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    clubsim::structs::Player& player = data()->getCurPlayer();
    // Writes the current player back to the team before the base class leaves the screen, so a
    // screen that redraws from the team on re-entry finds the changed skills.
    data()->getUserTeam().Players[player.PlayerId] = player;
    MenuCommon::onBack(sender, type);
}

}  // namespace tq
