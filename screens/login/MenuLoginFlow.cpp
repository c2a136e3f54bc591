/*
 * Drives the login screen as a state machine stepped once per frame, and ends it. The sending
 * states build a request from the account store and move at once to an empty waiting state, which
 * the answer handlers leave again. Those handlers share the progress value and the finished flag
 * with the update, which only draws the one and acts on the other. The opener has to choose the
 * start state before onInit, because onInit already runs the first step. Finishing writes the
 * user's data back to the account store and replaces the screen, while failure dialogs come back
 * through SolveConfirmDialogResult.
 */
#include "screens/login/MenuLoginFlow.h"

#include "autoLogin_types.h"
#include "framework/CCFileManager.h"
#include "framework/Director.h"
#include "framework/NodeEffects.h"
#include "framework/ScreenOpen.h"
#include "getUserGameData_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/LoadingBar.h"
#include "screens/login/MenuGameIntro.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

constexpr int kAutoLogin = 124;
constexpr int kGameData = 1;

}  // namespace

// Find is used rather than the index operator, so that asking for a token never adds an empty
// account to the store. An active login without an account id, or with an id the store does not
// hold, gets the default token.
std::string MenuLoginFlow::accountTokenOf(const GlobalData::AccountSystem_t& accounts) {
    const std::string& accountId = accounts.ActiveLoginInfo.AccountId;
    if (!accountId.empty()) {
        auto account = accounts.Accounts.find(accountId);
        if (account != accounts.Accounts.end()) return account->second.Token;
    }
    return accounts.DefaultAccountToken;
}

std::string MenuLoginFlow::configPath() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save") + kConfigFile;
}

std::string MenuLoginFlow::noticePath() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save") + kNoticeFile;
}

void MenuLoginFlow::logout() {
    GlobalData::sharedGlobalData()->logout();
}

void MenuLoginFlow::initMachine() {
    switchState(LF_IDLE, true);
}

// The two request-waiting states share the empty solver: stepping them does nothing, and only an
// arriving answer moves the chain on. LF_WAIT_BLOCK has a real solver, because no answer is due
// there and the step itself has to resume the chain.
void MenuLoginFlow::registerStateSolvers() {
    registerStateSolver(LF_IDLE, PHASE_UPDATE, &MenuLoginFlow::solver_update_LF_IDLE);
    registerStateSolver(LF_AUTO_LOGIN, PHASE_UPDATE, &MenuLoginFlow::solver_update_LF_AUTO_LOGIN);
    registerStateSolver(LF_WAIT_AUTO_LOGIN, PHASE_UPDATE, &MenuLoginFlow::solver_update_nothing);
    registerStateSolver(LF_GETGAMEDATA, PHASE_UPDATE, &MenuLoginFlow::solver_update_LF_GETGAMEDATA);
    registerStateSolver(LF_WAIT_GETGAMEDATA, PHASE_UPDATE, &MenuLoginFlow::solver_update_nothing);
    registerStateSolver(LF_WAIT_BLOCK, PHASE_UPDATE, &MenuLoginFlow::solver_update_LF_WAIT_BLOCK);
}

bool MenuLoginFlow::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    bar = seek<engine::ui::LoadingBar>(getRootNode(), "progressSize");
    ball = seek<engine::Node>(getRootNode(), "ball");
    if (ball) QuorvelLib::rotateNode(ball, 2.0f);
    // The overlay counts as not logged in from here until the notices answer sets the flag again.
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->setHasLogin(false);
    // The first step runs now, so the start state's request goes out without an idle frame.
    doStep(0);
    engine::Director::shared().purgeCachedData();
    // Raised once for the whole chain; the finishing lowers it.
    showWebHint();
    drawProgress();
    return true;
}

void MenuLoginFlow::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    doStep(dt);
    // The order matters: a step may change the progress, the final 85 is lifted to 100, and finish
    // runs before the last drawing, so the bar is full on the frame that hands over.
    if (progress >= kFinishedProgress) progress = 100;
    if (finished) finish();
    drawProgress();
}

void MenuLoginFlow::drawProgress() {
    if (!bar) return;
    bar->setPercent(static_cast<float>(progress));
    if (ball) {
        // The ball sits at the filled end of the bar, taking the bar's own x as the left edge:
        // with a width of 400, an x of 100 and a progress of 50 it goes to 300.
        ball->setPositionX(bar->getContentSize().width * progress / 100.0f + bar->getPositionX());
    }
}

void MenuLoginFlow::solver_update_LF_IDLE() {
    // The default start state is 0, which is LF_IDLE itself, so the flow sends nothing until an
    // opener has set another one.
    switchState(static_cast<unsigned short>(startState), true);
}

void MenuLoginFlow::solver_update_LF_AUTO_LOGIN() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const GlobalData::AccountSystem_t& accounts = data->getAccountSystem();
    clubsim::transport::autoLogin::Request request;
    request.__set_UserId(accounts.ActiveLoginInfo.UserId);
    // The login rests on the stored token alone; phone number, password and GUID go out empty.
    request.__set_AccountToken(accountTokenOf(accounts));
    request.__set_PhoneNo("");
    request.__set_Passwd("");
    request.__set_GUID("");
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kAutoLogin, &request, nullptr);
    switchState(LF_WAIT_AUTO_LOGIN, true);
}

void MenuLoginFlow::solver_update_LF_GETGAMEDATA() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const GlobalData::LoginInfo_t& active = data->getAccountSystem().ActiveLoginInfo;
    clubsim::transport::getUserGameData::Request request;
    request.__set_UserId(active.UserId);
    request.__set_Profile(active.ProfileId);
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kGameData, &request, nullptr);
    switchState(LF_WAIT_GETGAMEDATA, true);
}

void MenuLoginFlow::solver_update_LF_WAIT_BLOCK() {
    // The block screen above has closed itself: the game data is asked for again, under the
    // chain's loading panel again.
    showWebHint();
    switchState(LF_GETGAMEDATA, true);
}

void MenuLoginFlow::finish() {
    // The finished flag stays up, so each further update calls finish again; this guard keeps the
    // hand-over from running twice.
    if (handedOver) return;
    handedOver = true;
    progress = 100;
    GlobalData* data = GlobalData::sharedGlobalData();
    data->setTimeScale(1);
    data->setShouldShowAnim(true);
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->heartBeat();
    hideWebHint();

    const clubsim::structs::Userbase& user = data->getUserbase();
    GlobalData::LoginInfo_t& active = data->getAccountSystem().ActiveLoginInfo;
    active.__set_UserName(user.Name);
    active.__set_Profile(user.Profile);
    active.__set_UserId(user.Id);
    active.__set_LoginTime(user.CurServerTime);
    // The avatar id is kept as the login's ProfileId, which the next game data request sends as
    // its Profile. All these fields must be set before the save below, or the account store would
    // keep the old ones.
    active.__set_ProfileId(user.AvatarId);
    if (!data->saveAccountSystem()) engine::log("login flow: the account store was not saved");

    // Only a layout that does not load keeps the intro or the hub from setting up; the creation
    // idiom then shows the damaged-file dialog over this screen, whose restart and exit lead on.
    if (tutorialAhead()) {
        if (auto* intro = QuorvelLib::makeScreen<MenuGameIntro>()) QuorvelLib::Director::popAllAndRunWithScene(intro);
    } else if (QuorvelLib::Scene* hub = ScreenCreators::shared().make(ScreenType::MenuMain)) {
        QuorvelLib::Director::replaceScene(hub, engine::TransitionFade::create(0.8f, hub));
    }
    data->setAppCleanStart(false);
}

void MenuLoginFlow::SolveConfirmDialogResult(int dialogId, int /*buttonCode*/, int /*param*/) {
    // Id 0 comes from the chain's own dialogs and id 1 from a failed transfer. The button code is
    // ignored, so both kinds of button lead to the same place.
    if (dialogId != 0 && dialogId != 1) return;
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->hideWebLoading();
    if (!GlobalData::sharedGlobalData()->getAccountSystem().Accounts.empty()) {
        if (QuorvelLib::Scene* picker =
                ScreenCreators::shared().make(ScreenType::MenuAccountEnter, [](QuorvelLib::Scene* scene) {
                    // The picker is reached through its role interface, so this file needs no
                    // knowledge of the concrete screen class.
                    if (auto* entry = dynamic_cast<AccountPickerEntry*>(scene)) entry->setRefreshAccounts(true);
                })) {
            QuorvelLib::Director::popAllAndRunWithScene(picker);
        }
    } else if (QuorvelLib::Scene* create = ScreenCreators::shared().make(ScreenType::MenuCreateNewPlayer)) {
        QuorvelLib::Director::popAllAndRunWithScene(create);
    }
}

}  // namespace tq
