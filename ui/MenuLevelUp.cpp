/*
 * Shows what a level-up brought by comparing the old and the new user record in GlobalData, both
 * of which must be in place before onInit. MenuFragResult::onBack stores them in that order before
 * it opens this popup. onInit fills the texts and, when energy has grown, starts a counter node
 * that onUpdate reads to make the energy display climb.
 */
#include "ui/MenuLevelUp.h"

#include "framework/NodeEffects.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

}  // namespace

bool MenuLevelUp::onInit() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const clubsim::structs::Userbase before = data->getOldUserbase();
    const clubsim::structs::Userbase after = data->getUserbase();
    oldLevel = before.Level;
    newLevel = after.Level;
    newEnergyMax = after.EnergyMax;

    loadCSB(kLayout);
    if (layoutFailed()) return false;
    engine::Node* root = getRootNode();
    // A gain of 0 or less hides the whole bag line instead of showing "+0".
    const int bagGain = after.BagSize - before.BagSize;
    if (bagGain < 1) {
        if (auto* line = seek<engine::Node>(root, "Node_14")) line->setVisible(false);
    } else {
        setText(root, "bagSize", QuorvelLib::string_format("+%d", bagGain));
    }
    if (engine::Timeline* timeline = nodeplayanim(kLayout, this, "bagSizeInc", false)) {
        timeline->addFrameEndCallFunc(5, "bagSizeInc",
                                      [] { QuorvelLib::SoundUtils::playSfx("res/sounds/levelup.mp3"); });
    }
    setText(root, "name", before.Name);
    setText(root, "level", QuorvelLib::i2string(after.Level));

    const auto& limits = data->getGlobalVals();
    QuorvelLib::TextManager* texts = QuorvelLib::TextManager::sharedTextManager();
    // The || chain stops at the first match, so a jump past several limits announces just one
    // mode, the earliest in this list.
    const bool unlocked = checkModeUnlock(limits.TrainroomLevelLimit, texts->getText(281)) ||
                          checkModeUnlock(limits.PvpLevelLimit, texts->getText(282)) ||
                          checkModeUnlock(limits.ChampionshipLevelLimit, texts->getText(283)) ||
                          checkModeUnlock(limits.GuildLevelLimit, texts->getText(284)) ||
                          checkModeUnlock(limits.ReputationLevelLimit, texts->getText(285));
    if (auto* unlock = seek<engine::Node>(root, "nodeUnlock")) unlock->setVisible(unlocked);

    // The popup's one button, OK, is the layout's back button: the focus stands on it, so the
    // remote's centre key closes the popup as Back does, with the pointer on the button.
    if (auto* ok = seek<engine::ui::Button>(root, "fanhui")) registersimplebutton("fanhui", ok, engine::Vec2(100, 0));
    initex(this);

    if (auto* rotation = seek<engine::Node>(root, "rotation")) QuorvelLib::rotateNode(rotation, 10.0f);
    if (auto* avatar = seek<engine::Node>(root, "avatar")) data->setWebimageAvatar(before.Profile, avatar);

    const int gain = saturatingSub(after.Energy, before.Energy);
    if (auto* inc = seek<engine::Node>(root, "energyInc")) inc->setVisible(gain > 0);
    if (gain <= 0) {
        showEnergy(after.Energy, after.EnergyMax);
    } else {
        // This node draws nothing; its scale serves as the animated number. Going from 40 to 100,
        // it holds 40 for one second, then climbs for half a second and stands at 70 after 1.25
        // seconds.
        energyCounter = engine::Node::create();
        energyCounter->setName("energyCounter");
        energyCounter->setPosition(engine::Vec2(0, 0));
        energyCounter->setScale(static_cast<float>(before.Energy));
        energyCounter->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::ScaleTo::create(0.5f, static_cast<float>(after.Energy))));
        addChild(energyCounter);
        setText(root, "energyInc", QuorvelLib::string_format("+%d", gain));
        // Starts the display at the old energy, so the new total does not flash up before the
        // counter moves. The maximum is already the new one.
        showEnergy(before.Energy, after.EnergyMax);
    }
    return true;
}

// True only when this level-up crossed the limit: for limit 10, going from 9 to 12 counts, while
// going from 10 to 12 does not. It writes the text as a side effect, so oldLevel and newLevel must
// be set and the layout loaded first.
bool MenuLevelUp::checkModeUnlock(int levelLimit, const std::string& text) {
    if (!(oldLevel < levelLimit && levelLimit <= newLevel)) return false;
    setText(getRootNode(), "unlock", text);
    return true;
}

void MenuLevelUp::showEnergy(int energy, int energyMax) {
    engine::Node* root = getRootNode();
    setText(root, "energy", QuorvelLib::string_format("%d/%d", energy, energyMax));
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "engBar")) {
        // An energy maximum of 0 (or less) from the server shows an empty bar.
        bar->setPercent(energyMax > 0 ? static_cast<float>(energy) * 100.0f / static_cast<float>(energyMax)
                                      : 0.0f);
    }
}

void MenuLevelUp::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    // The counter exists only when onInit found an energy gain; otherwise the display stays as
    // drawn there.
    if (!energyCounter) return;
    // The cast drops the fraction, so a scale of 70.9 shows as 70.
    showEnergy(static_cast<int>(energyCounter->getScale()), newEnergyMax);
}

}  // namespace tq
