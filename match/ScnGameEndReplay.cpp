// Layout: "res/ingames/ccbGameEndReplay.csb" (button "btn_next", texts "name0", "name1",
// "score0", "score1", "pscore0", "pscore1", node "nodePenalty", scroll view "detail"; animation
// "actionend").
#include "match/ScnGameEndReplay.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/ScnAccount.h"
#include "platform/engine/Director.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "ui/ScreenLookup.h"

namespace tq {

// The end animation starts with the layout load itself, so its two sounds are attached straight
// away to the timeline that comes back; a null timeline costs only the sounds. The load is checked
// before buttons, scores and the goal list, which need the layout's nodes.
bool ScnGameEndReplay::onInit() {
    if (engine::Timeline* timeline = loadCSB(kLayout, true, false, "actionend")) {
        timeline->addFrameEndCallFunc(10, "actionend",
                                      [] { QuorvelLib::SoundUtils::playSfx("res/sounds/whistle_end.mp3"); });
        timeline->addFrameEndCallFunc(112, "actionend",
                                      [] { QuorvelLib::SoundUtils::playSfx("res/sounds/star.mp3"); });
    }
    if (layoutFailed()) return false;
    initbutton();
    showScores();
    resetMatchSpeed();
    initDetailList();
    return true;
}

void ScnGameEndReplay::initbutton() {
    if (auto* next = seek<engine::ui::Button>(getRootNode(), "btn_next")) {
        next->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onNext(sender, type); });
        registersimplebutton("", next, engine::Vec2(100, 0));
    }
    initex(this);
}

void ScnGameEndReplay::onNext(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const auto& stack = engine::Director::shared().getSceneStack();
    bool settlementBelow = false;
    // Searches from the top of the engine's stack downwards and stops at the first settlement
    // screen.
    for (auto it = stack.rbegin(); it != stack.rend() && !settlementBelow; ++it) {
        settlementBelow = dynamic_cast<ScnAccount*>(*it) != nullptr;
    }
    if (!settlementBelow) {
        MenuLoadingMainMenu::returnLoading();
        // Set only on this path; going back down to a settlement screen leaves the flag as it was.
        MenuLoadingMainMenu::s_replayMode = true;
        return;
    }
    // Unless a transition is forced, the tap is ignored while the framework's current scene and
    // the engine's running scene differ, since popping then could remove the wrong screens.
    if (!QuorvelLib::Director::s_forceTransition &&
        QuorvelLib::Director::getCurrentScene() != engine::Director::shared().getRunningScene()) {
        return;
    }
    // Two screens are about to go, so at least three are needed for one to remain: 3 - 2 = 1.
    if (QuorvelLib::Director::s_sceneStack.size() < 3) return;
    for (int i = 0; i < 2; ++i) {
        // The framework keeps its own scene stack beside the engine's, so each step pops both;
        // popping only one would leave them out of step.
        QuorvelLib::Director::_popSceneInStack();
        engine::Director::shared().popScene();
    }
}

}  // namespace tq
