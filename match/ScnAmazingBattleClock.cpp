// The top bar's clock, the speed button (the speeds the user's VIP level allows, remembered per
// user) and the skip button with its rules.
#include <cmath>

#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "game/MatchSwitches.h"
#include "match/MatchNodes.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Director.h"
#include "platform/engine/EaseActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace tq {

namespace {

// The overlay's switches; an overlay that keeps none allows both.
MatchSwitches* switches() {
    // The cast gives null both when there is no notification scene and when that scene is not a
    // MatchSwitches, so the two checks below treat null as permission.
    return dynamic_cast<MatchSwitches*>(QuorvelLib::Director::getNotificationScene());
}

bool skipSwitch() {
    MatchSwitches* overlay = switches();
    return overlay == nullptr || overlay->getEnableSkip();
}

bool speedSwitch() {
    MatchSwitches* overlay = switches();
    return overlay == nullptr || overlay->getEnableSpeed();
}

// The Speed of the user's VIP level; a level past the end of the table reads as 1.
int vipSpeed() {
    GlobalData* store = GlobalData::sharedGlobalData();
    const int level = store->getUserbase().VIP;
    const auto& table = store->getGlobalVals().VIPDef;
    // A negative level falls back to 1 in the same way as one beyond the table.
    if (level < 0 || size_t(level) >= table.size()) return 1;
    return table[size_t(level)].Speed;
}

}  // namespace

int ScnAmazingBattle::speedCount() {
    const int speed = vipSpeed();
    if (speed < 1) return 1;
    return speed > 4 ? 4 : speed;
}

// The clock's value is the x position of timeProgressNode. Moving the node there lets the shown
// time run up smoothly, fast at first and slowing towards the end, while updateTimeLabel reads the
// position back.
void ScnAmazingBattle::moveToTime(int clock, float duration) {
    if (timeProgressNode == nullptr) return;
    timeProgressNode->runAction(
        engine::EaseOut::create(engine::MoveTo::create(duration, engine::Vec2(float(clock), 0.0f)), 2.0f));
}

void ScnAmazingBattle::updateTimeLabel() {
    if (timeProgressNode == nullptr || timeLabel == nullptr) return;
    // The fraction is cut off, so a position of 754.8 becomes 754 and reads 12' 34".
    const int t = int(timeProgressNode->getPositionX());
    const std::string text = QuorvelLib::string_format("%02d' %02d\"", t / 60, t % 60);
    if (auto* label = dynamic_cast<engine::ui::Text*>(timeLabel)) {
        // Many positions within one second give the same text, so the label is touched only when
        // the text differs.
        if (label->getString() != text) label->setString(text);
    }
}

void ScnAmazingBattle::setAnimationSpeed() {
    GlobalData* store = GlobalData::sharedGlobalData();
    // animSpeed counts from 0 and the time scale from 1, so index 2 gives scale 3. An index
    // outside 0..3 leaves the stored scale alone, and that scale is still applied below.
    if (animSpeed >= 0 && animSpeed <= 3) {
        store->setTimeScale(animSpeed + 1);
        store->setShouldShowAnim(true);
    }
    engine::Director::shared().setTimeScale(float(store->getTimeScale()));
}

void ScnAmazingBattle::changeSpeedButtonTexture() {
    if (speedButton == nullptr) return;
    const std::string icon = QuorvelLib::string_format("res/images/resui/icon/%d.png", 30069 + animSpeed);
    speedButton->loadTextures(icon, icon, "");
}

void ScnAmazingBattle::onSpeed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    const int n = speedCount();
    // Steps to the next speed and wraps: with three speeds the index goes 0, 1, 2, 0. A remembered
    // index above the current limit also lands in range, as 3 with two speeds gives 0.
    animSpeed = (animSpeed + 1) % n;
    GlobalData* store = GlobalData::sharedGlobalData();
    // What is saved is the index from 0, not the time scale, under the user's own id.
    store->getConfig().GameSpeed[store->getUserbase().Id] = animSpeed;
    store->saveConfig();
    setAnimationSpeed();
    changeSpeedButtonTexture();
}

void ScnAmazingBattle::onSkip(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    switchState(GAME_SKIP, true);
    if (skipButton != nullptr) skipButton->setVisible(false);
}

bool ScnAmazingBattle::isSkipEnabled() {
    if (!skipSwitch()) return false;
    GlobalData* store = GlobalData::sharedGlobalData();
    if (store->getReplayMode()) return true;
    // This reads the raw table value, not the clamped speedCount, so a Speed of 5 still means four
    // speeds but also allows skipping from the first round.
    if (store->getUserbase().VIP >= 1 && vipSpeed() > 4) return true;
    auto* live = dynamic_cast<ScnAmazingBattle*>(MatchCommandTarget::current());
    if (live == nullptr) return false;
    // The round index and the cleared flag come from the current battle, which need not be this
    // object. At index 2, PVP and a stage cleared before allow the skip, while a stage not yet
    // cleared waits for 3.
    const int r = live->roundIndex;
    switch (store->getCurGameMode()) {
        case clubsim::structs::MatchMode::MODE_PVP:
        case clubsim::structs::MatchMode::MODE_REPUTATION:
            return r > 1;
        case clubsim::structs::MatchMode::MODE_NORMAL:
        case clubsim::structs::MatchMode::MODE_HARD:
            if (live->stageClearedBefore) return r > 0;
            return r > 2;
        default:
            return r > 2;
    }
}

bool ScnAmazingBattle::isSpeedEnabled() {
    return speedSwitch() && gameResult.RoundRecords.size() >= 6;
}

void ScnAmazingBattle::updateSkipButton() {
    if (skipButton == nullptr) return;
    const bool shown = isSkipEnabled();
    // Only a change of visibility acts, so repeated calls do not restart the pop-up animation.
    if (shown && !skipButton->isVisible()) {
        skipButton->setVisible(true);
        skipButton->setScale(0.0f);
        skipButton->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.3f)));
    } else if (!shown && skipButton->isVisible()) {
        skipButton->setVisible(false);
    }
}

void ScnAmazingBattle::updateSpeedButton() {
    if (speedButton == nullptr) return;
    const bool shown = isSpeedEnabled();
    if (shown && !speedButton->isVisible()) {
        speedButton->setVisible(true);
        speedButton->setScale(1.5f);
    } else if (!shown && speedButton->isVisible()) {
        speedButton->setVisible(false);
    }
}

}  // namespace tq
