// Layout: "res/ingames/ccbGameEnd.csb" (nodes "win_bg", "lose_bg", buttons "btn_nextt",
// "btnAnalysis", texts "name0", "name1", "score0", "score1", "pscore0", "pscore1", node
// "nodePenalty", scroll view "detail"; animations "actionWinNoStar", "actionLose",
// "actionWinStar1" to "actionWinStar3").
#include "match/ScnGameEnd.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "match/MenuLoadingMainMenu.h"
#include "match/MenuMatchAnalysis.h"
#include "match/ScnAccount.h"
#include "matchMode_types.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using clubsim::structs::MatchMode;

constexpr const char* kWhistle = "res/sounds/whistle_end.mp3";
constexpr const char* kStar = "res/sounds/star.mp3";

// The callback captures only the pointer to the sound path, not its text, so a caller must pass a
// string that outlives the timeline, as the literals and constants used here do. A null timeline
// drops the sound and leaves the rest of the screen working.
void soundAt(engine::Timeline* timeline, int frame, const std::string& animation, const char* sound) {
    if (timeline)
        timeline->addFrameEndCallFunc(frame, animation, [sound] { QuorvelLib::SoundUtils::playSfx(sound); });
}

// A node missing from the layout is skipped, so a layout without it still opens.
void hide(engine::Node* root, const char* name) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(false);
}

}  // namespace

// Compares the two sums strictly: 1-1 with penalties 4-3 gives 5 > 4, a win. Equal sums count as
// no win, so onInit then takes the losing branch.
bool ScnGameEnd::isWin(const clubsim::structs::GameResult& result) {
    return result.Score0 + result.PenaltyScore0 > result.Score1 + result.PenaltyScore1;
}

// Holding the value to 1..3 also keeps onInit's index into its table of star frames within 0..2: 0
// stars becomes 1, 5 becomes 3.
int ScnGameEnd::starAnimation(int stars) {
    return stars < 1 ? 1 : stars > 3 ? 3 : stars;
}

// The layout has to load before buttons or nodes are looked up, and a failed load ends here with
// false. The stored match result then picks one background and one animation, after which scores,
// achievements and the goal list are handled whichever side won.
bool ScnGameEnd::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    initbutton();
    engine::Node* root = getRootNode();
    // Hidden for every mode first; the mode check further down shows it again where it applies.
    hide(root, "btnAnalysis");

    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::GameResult& result = store->getGameResult();
    const int mode = store->getCurGameMode();
    if (isWin(result)) {
        hide(root, "lose_bg");
        if (mode == MatchMode::MODE_EVENT) {
            engine::Timeline* timeline = nodeplayanim(kLayout, root, "actionWinNoStar", false);
            soundAt(timeline, 12, "actionWinNoStar", kWhistle);
        } else {
            const int stars = starAnimation(store->getCurStageStars());
            const std::string name = QuorvelLib::string_format("actionWinStar%d", stars);
            engine::Timeline* timeline = nodeplayanim(kLayout, root, name, false);
            soundAt(timeline, 10, name, kWhistle);
            // Row n - 1 holds the frames for n stars, one sound per star. With 2 stars, row 1
            // plays the star sound at frames 476 and 489 of "actionWinStar2".
            static const std::vector<int> starFrames[] = {{293}, {476, 489}, {673, 688, 702}};
            for (int frame : starFrames[stars - 1]) soundAt(timeline, frame, name, kStar);
        }
        QuorvelLib::SoundUtils::switchMusic("res/sounds/win.mp3", 1);
    } else {
        hide(root, "win_bg");
        engine::Timeline* timeline = nodeplayanim(kLayout, root, "actionLose", false);
        soundAt(timeline, 9, "actionLose", kWhistle);
        QuorvelLib::SoundUtils::switchMusic("res/sounds/lose.mp3", 1);
    }
    // This relies on the numeric order of MatchMode: any mode valued at or below MODE_EVENT gets
    // the button, so renumbering the enum changes who sees it.
    if (mode <= MatchMode::MODE_EVENT) {
        if (auto* analysis = seek<engine::Node>(root, "btnAnalysis")) analysis->setVisible(true);
    }
    showScores();

    resetMatchSpeed();
    store->setReplayGuild(false);
    // The cast gives null when there is no notification scene or it is of another type, and the
    // achievement check is then skipped.
    if (auto* overlay = dynamic_cast<NotificationScene*>(QuorvelLib::Director::getNotificationScene())) {
        overlay->checkAchievement();
    }
    initDetailList();
    return true;
}

void ScnGameEnd::initbutton() {
    engine::Node* root = getRootNode();
    if (auto* next = seek<engine::ui::Button>(root, "btn_nextt")) {
        next->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onNext(sender, type); });
        registersimplebutton("", next, engine::Vec2(100, 0));
    }
    if (auto* analysis = seek<engine::ui::Button>(root, "btnAnalysis")) {
        analysis->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onAnalysis(sender, type); });
        registersimplebutton("", analysis, engine::Vec2(100, 0));
    }
    initex(this);
}

// Acts only when the touch ends, so the other events of the same tap do nothing. The mode and the
// regular goals decide between the settlement screen and the return to the menus.
void ScnGameEnd::onNext(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    GlobalData* store = GlobalData::sharedGlobalData();
    const clubsim::structs::GameResult& result = store->getGameResult();
    bool settlement = false;
    switch (store->getCurGameMode()) {
        // These two modes go to settlement whatever the score.
        case MatchMode::MODE_REPUTATION:
        case MatchMode::MODE_CAMP:
            settlement = true;
            break;
        case MatchMode::MODE_PVP:
        case MatchMode::MODE_PVP_REVENGE:
        case MatchMode::MODE_FRIENDLY:
            // Either side's lead in regular goals is enough: 2-1 and 1-2 both go to settlement,
            // while 1-1 returns to the menus.
            settlement = result.Score0 != result.Score1;
            break;
        case MatchMode::MODE_NORMAL:
        case MatchMode::MODE_HARD:
        case MatchMode::MODE_EVENT:
            settlement = result.Score0 > result.Score1;
            break;
        // A mode not listed above keeps settlement false and returns to the menus.
        default:
            break;
    }
    if (!settlement) {
        MenuLoadingMainMenu::returnLoading();
        return;
    }
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    // Replaces this screen instead of covering it. If the account screen can't be made, this one
    // stays up.
    if (ScnAccount* account = QuorvelLib::makeScreen<ScnAccount>()) QuorvelLib::Director::replaceScene(account);
}

void ScnGameEnd::onAnalysis(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // Pushed, not replaced, so this result screen stays on the stack beneath the analysis.
    if (MenuMatchAnalysis* analysis = QuorvelLib::makeScreen<MenuMatchAnalysis>())
        QuorvelLib::Director::pushScene(analysis);
}

}  // namespace tq
