// Layout: "res/uis/ccbLoading.csb" (loading bar "progressSize", node "ball").
#include "match/MenuLoadingMainMenu.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "game/GlobalData.h"
#include "match/LoadingProgress.h"
#include "matchMode_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "ui/ScreenCreators.h"

namespace tq {

bool MenuLoadingMainMenu::s_replayMode = false;

namespace {

// A new process knows of no replay.
const bool replayModeResets = [] {
    engine::Runtime::onReset([] { MenuLoadingMainMenu::s_replayMode = false; });
    return true;
}();

using clubsim::structs::MatchMode;

// Framework and engine disagree on the top screen: a change is on its way.
bool changePending() {
    if (QuorvelLib::Director::s_forceTransition) return false;
    return QuorvelLib::Director::getCurrentScene() != engine::Director::shared().getRunningScene();
}

template <class T>
bool onEngineStack() {
    const auto& stack = engine::Director::shared().getSceneStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (dynamic_cast<T*>(*it)) return true;
    }
    return false;
}

// The road's own menu is not on the stack: the main menu below, or a new one alone.
void returnToMainMenu() {
    if (onEngineStack<ReturnMenuMain>()) {
        QuorvelLib::Director::popSceneToFirst<ReturnMenuMain>();
        return;
    }
    engine::log("match: no main menu on the stack, a new one runs alone");
    if (QuorvelLib::Scene* menu = ScreenCreators::shared().make(ScreenType::MenuMain)) {
        QuorvelLib::Director::popAllAndRunWithScene(menu);
    }
}

template <ScreenType Type>
bool present() {
    if (onEngineStack<ScreenOf<Type>>()) return true;
    engine::log("match: no %s to return to, back to the main menu", screenTypeName(Type));
    returnToMainMenu();
    return false;
}

template <ScreenType Type>
void returnTo() {
    if (present<Type>()) QuorvelLib::Director::popSceneToFirst<ScreenOf<Type>>();
}

// Unwinds to the menu of the type and opens a new menu of the other type above it; a menu that
// does not set up leaves the unwinding alone.
template <ScreenType Type>
void returnToAndPush(ScreenType opened) {
    if (!present<Type>()) return;
    QuorvelLib::Scene* menu = ScreenCreators::shared().make(opened);
    if (menu == nullptr) {
        QuorvelLib::Director::popSceneToFirst<ScreenOf<Type>>();
        return;
    }
    QuorvelLib::Director::popSceneToFirstAndPush<ScreenOf<Type>>(menu);
}

// A story match: the stage map again, a fresh stage map over the chapter map, or a fresh
// chapter map over the main menu once the chapter's last stage is won with its reward pending.
void returnAfterStory() {
    GlobalData* store = GlobalData::sharedGlobalData();
    if (store->getReplayOldStage()) {
        returnTo<ScreenType::MenuStage>();
        return;
    }
    const GlobalData::Chapters_t& chapters = store->getChapterList();
    const int chapter = store->getCurChapter();
    const int stage = store->getCurStage();
    if (chapter < 0 || size_t(chapter) >= chapters.size() || stage < 0 ||
        size_t(stage) >= chapters[size_t(chapter)].ClubList.size()) {
        engine::log("match: stage %d of chapter %d is not in the chapter list", stage, chapter);
        returnTo<ScreenType::MenuStage>();
        return;
    }
    const auto& stages = chapters[size_t(chapter)].ClubList;
    if (size_t(stage) + 1 < stages.size()) {
        returnToAndPush<ScreenType::MenuChapter>(ScreenType::MenuStage);
        return;
    }
    const int lastStage = stages[size_t(stage)].Id;
    if (store->getUserbase().ChapterReward < 2) {
        returnTo<ScreenType::MenuStage>();
        return;
    }
    store->setNewChapterUnlocked(store->getNextStageId() > lastStage && store->getLastStageId() == lastStage);
    returnToAndPush<ScreenType::MenuMain>(ScreenType::MenuChapter);
}

}  // namespace

void MenuLoadingMainMenu::returnLoading() {
    s_replayMode = false;
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    if (auto* loading = QuorvelLib::makeScreen<MenuLoadingMainMenu>()) QuorvelLib::Director::replaceScene(loading);
}

void MenuLoadingMainMenu::return2MenuFromIngame() {
    if (changePending()) return;
    if (s_replayMode) {
        // The replay's starting screen lies below the playback and this screen.
        if (QuorvelLib::Director::s_sceneStack.size() < 3) {
            engine::log("match: no screen below the replay to return to");
            returnToMainMenu();
            return;
        }
        for (int i = 0; i < 2; ++i) {
            QuorvelLib::Director::_popSceneInStack();
            engine::Director::shared().popScene();
        }
        return;
    }
    GlobalData* store = GlobalData::sharedGlobalData();
    switch (store->getCurGameMode()) {
        case MatchMode::MODE_GRADE:
            if (store->getMatchResult() != 0) {
                returnTo<ScreenType::MenuGradeLeague>();
            } else {
                returnToAndPush<ScreenType::MenuGradeLeague>(ScreenType::MenuChoiceRewardCards);
            }
            return;
        case MatchMode::MODE_CAMP:
            returnTo<ScreenType::MenuCampMatch>();
            return;
        case MatchMode::MODE_EVENT:
            returnTo<ScreenType::MenuStage>();
            return;
        case MatchMode::MODE_PVP_REVENGE:
            returnTo<ScreenType::MenuNoticeCenter>();
            return;
        case MatchMode::MODE_REPUTATION:
            returnTo<ScreenType::MenuLadder>();
            return;
        case MatchMode::MODE_PVP:
            returnTo<ScreenType::MenuPvPSearch>();
            return;
        case MatchMode::MODE_FRIENDLY:
            if (store->getFightFriendMode() == FFM_BOOSTER) {
                returnTo<ScreenType::MenuFriendBooster>();
            } else {
                returnTo<ScreenType::MenuUnion>();
            }
            return;
        default:
            returnAfterStory();
            return;
    }
}

bool MenuLoadingMainMenu::onInit() {
    loadCSB(kLoadingLayout);
    if (layoutFailed()) return false;
    startLoadingLook(getRootNode());
    elapsedTime = 0;
    return true;
}

void MenuLoadingMainMenu::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    elapsedTime += dt;
    if (elapsedTime > 1.0f) return2MenuFromIngame();
    showLoadingProgress(getRootNode(), elapsedTime);
}

}  // namespace tq

// The unwinding operations of the road, one instance per menu it returns to.
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuGradeLeague>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuCampMatch>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuStage>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuNoticeCenter>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuLadder>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuPvPSearch>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuFriendBooster>();
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuUnion>();
// The way back when the road's own menu is gone.
template void QuorvelLib::Director::popSceneToFirst<tq::ReturnMenuMain>();
template void QuorvelLib::Director::popSceneToFirstAndPush<tq::ReturnMenuGradeLeague>(QuorvelLib::Scene*);
template void QuorvelLib::Director::popSceneToFirstAndPush<tq::ReturnMenuChapter>(QuorvelLib::Scene*);
template void QuorvelLib::Director::popSceneToFirstAndPush<tq::ReturnMenuMain>(QuorvelLib::Scene*);
