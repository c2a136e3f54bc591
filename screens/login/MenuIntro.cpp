/*
 * Drives start-up as a state machine stepped once per update: host check, device id, avatars and
 * symbols, server list, update packs, then the title screen. A step that needs the server sends
 * its request and enters a waiting state, and onHttpRequestCompleted moves on from there. After a
 * failure, the retry dialog goes back one state number. So each waiting state that can be retried
 * must be numbered directly after the state that sends its request. Separate states handle a
 * third-party login.
 */
#include "screens/login/MenuIntro.h"

#include <map>

#include "codec/SaveFileIo.h"
#include "framework/CCBScriptCallExcutor.h"
#include "framework/CCFileManager.h"
#include "framework/CCScriptCall.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/ScriptEngine.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/OxScriptEngineInitor.h"
#include "getAvatarSymbol_types.h"
#include "getServerList_types.h"
#include "getUDID_types.h"
#include "net/Server.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/Log.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/TransitionScene.h"
#include "screens/login/MenuLoginMain.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"

namespace tq {

namespace {

// Request codes: they pick the request to send and, in onHttpRequestCompleted, the answer to
// decode.
constexpr int kGetUdid = 126;
constexpr int kAvatarSymbols = 112;
constexpr int kServerList = 122;
constexpr int kRetryButton = 10;
constexpr int kExitButton = 70;
constexpr int kNoAnswerText = 1453;

std::string textOf(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

MenuIntro* MenuIntro::create() {
    return QuorvelLib::makeScreen<MenuIntro>();
}

// The one place that builds the path, so the step that reads the id and the answer that saves it
// use the same file.
std::string MenuIntro::udidPath() {
    return QuorvelLib::CCFileManager::getPathInLibrary("save") + kUdidFile;
}

bool MenuIntro::onInit() {
    if (engine::Timeline* timeline = loadCSB(kLayout, true, false, "fadein")) {
        // The crash sound is tied to frame 50 of the fade-in, so it stays in time with the
        // picture.
        timeline->addFrameEndCallFunc(50, "fadein", [] { QuorvelLib::SoundUtils::playSfx(kCrashSound); });
    }
    if (layoutFailed()) return false;
    QuorvelLib::ScriptEngine::sharedScriptEngine();
    QuorvelLib::ScriptEngine::setInitor(OxScriptEngineInitor::sharedOxScriptEngineInitor());
    CCScriptCall::SetCCScriptActionExcutor(QuorvelLib::CCBScriptCallExcutor::sharedCCBScriptCallExcutor());
    QuorvelLib::SoundUtils::switchMusic(kMusic, -1);
    return true;
}

void MenuIntro::onUpdate(float dt) {
    // Counts from the screen's first update through all the states, so time spent waiting for
    // answers is part of the minimum display time.
    elapsed += dt;
    MenuCommon::onUpdate(dt);
    doStep(dt);
}

void MenuIntro::initMachine() {
    switchState(ILF_IDLE, true);
}

// Ties each state to its solver for the update phase. A state added to the machine needs its line
// here to have its step run.
void MenuIntro::registerStateSolvers() {
    registerStateSolver(ILF_IDLE, PHASE_UPDATE, &MenuIntro::solver_update_ILF_IDLE);
    registerStateSolver(ILF_CHECKHOST, PHASE_UPDATE, &MenuIntro::solver_update_ILF_CHECKHOST);
    registerStateSolver(ILF_CHECKHOST_WAITING, PHASE_UPDATE, &MenuIntro::solver_update_ILF_CHECKHOST_WAITING);
    registerStateSolver(ILF_GET_UDID, PHASE_UPDATE, &MenuIntro::solver_update_ILF_GET_UDID);
    registerStateSolver(ILF_GET_UDID_WAITING, PHASE_UPDATE, &MenuIntro::solver_update_ILF_GET_UDID_WAITING);
    registerStateSolver(ILF_LOADAVATAR, PHASE_UPDATE, &MenuIntro::solver_update_ILF_LOADAVATAR);
    registerStateSolver(ILF_LOADAVATAR_WAITING, PHASE_UPDATE,
                        &MenuIntro::solver_update_ILF_LOADAVATAR_WAITING);
    registerStateSolver(ILF_GET_SERVER_LIST, PHASE_UPDATE, &MenuIntro::solver_update_ILF_GET_SERVER_LIST);
    registerStateSolver(ILF_GET_SERVER_LIST_WAITING, PHASE_UPDATE,
                        &MenuIntro::solver_update_ILF_GET_SERVER_LIST_WAITING);
    registerStateSolver(ILF_DO_UPDATEPACK, PHASE_UPDATE, &MenuIntro::solver_update_ILF_DO_UPDATEPACK);
    registerStateSolver(ILF_DO_UPDATEPACK_WAITING, PHASE_UPDATE,
                        &MenuIntro::solver_update_ILF_DO_UPDATEPACK_WAITING);
    registerStateSolver(ILF_QVR_LOGIN_WAITING, PHASE_UPDATE, &MenuIntro::solver_update_ILF_QVR_LOGIN_WAITING);
    registerStateSolver(ILF_3RD_LOGIN, PHASE_UPDATE, &MenuIntro::solver_update_ILF_3RD_LOGIN);
    registerStateSolver(ILF_3RD_LOGIN_WAITING, PHASE_UPDATE, &MenuIntro::solver_update_ILF_3RD_LOGIN_WAITING);
    registerStateSolver(ILF_3RD_DO_LOGIN, PHASE_UPDATE, &MenuIntro::solver_update_ILF_3RD_DO_LOGIN);
    registerStateSolver(ILF_WAITING_3RD_PREPARE_WAITING, PHASE_UPDATE,
                        &MenuIntro::solver_update_ILF_WAITING_3RD_PREPARE_WAITING);
    registerStateSolver(ILF_JUST_WAITING, PHASE_UPDATE, &MenuIntro::solver_update_ILF_JUST_WAITING);
}

// --- Steps ----------------------------------------------------------------------------------

void MenuIntro::solver_update_ILF_IDLE() {
    switchState(ILF_CHECKHOST, true);
}

// Starts the host check through the overlay. It must come before the requests, because their URLs
// depend on the login server's address.
void MenuIntro::solver_update_ILF_CHECKHOST() {
    if (NotificationScene* overlay = NotificationScene::shared()) {
        overlay->checkHost();
    } else {
        // Without the overlay the URL table is pointed at the login server all the same.
        Server* server = Server::sharedServer();
        server->setLoginHostIp(GlobalData::sharedGlobalData()->getLoginServerIp());
        server->refreshUrls();
    }
    switchState(ILF_CHECKHOST_WAITING, true);
}

void MenuIntro::solver_update_ILF_CHECKHOST_WAITING() {
    NotificationScene* overlay = NotificationScene::shared();
    // Without an overlay there is no check to wait for, as the step before has already set the
    // URLs.
    if (!overlay || overlay->getCheckHostDone()) switchState(ILF_GET_UDID, true);
}

// Uses the saved device id if there is one and goes straight to the avatars; otherwise it asks the
// login server, and the answer writes the file for the next start.
void MenuIntro::solver_update_ILF_GET_UDID() {
    const std::string path = udidPath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(path)) {
        const std::string udid = files->getStringFromFile(path);
        GlobalData::sharedGlobalData()->setServerUDID(udid);
        if (!udid.empty()) {
            switchState(ILF_LOADAVATAR, true);
            return;
        }
        // An empty file is a device id that was never written whole: ask for one again.
        engine::log("udid file is empty, asking the login server");
    }
    clubsim::transport::getUDID::Request request;
    request.__set_UserId(0);
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    sendBinaryRequestone(kGetUdid, &request, nullptr);
    showWebHint();
    // Leaving this state right after sending keeps the request to one; staying would send it again
    // at the next update.
    switchState(ILF_GET_UDID_WAITING, true);
}

void MenuIntro::solver_update_ILF_LOADAVATAR() {
    // Sent without a request body, unlike the other two: the address is taken from the URL table
    // that the host check has set up.
    sendRequest(kAvatarSymbols, Server::sharedServer()->getUrl(kAvatarSymbols));
    showWebHint();
    switchState(ILF_LOADAVATAR_WAITING, true);
}

// The answer sets the server that club creation starts from, so this has to finish before the
// title screen opens.
void MenuIntro::solver_update_ILF_GET_SERVER_LIST() {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::transport::getServerList::Request request;
    request.__set_UserId(data->getUserbase().Id);
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kServerList, &request, nullptr);
    showWebHint();
    switchState(ILF_GET_SERVER_LIST_WAITING, true);
}

// Only logs whether update packs are listed when a version update is flagged; start-up moves on in
// either case.
void MenuIntro::solver_update_ILF_DO_UPDATEPACK() {
    GlobalData* data = GlobalData::sharedGlobalData();
    if (data->getIsVersionUpdate()) {
        engine::log(data->getUpdatePacks().empty() ? "not exist package" : "real gengxin");
    }
    switchState(ILF_DO_UPDATEPACK_WAITING, true);
}

void MenuIntro::solver_update_ILF_DO_UPDATEPACK_WAITING() {
    // On a fast connection the screen still stays until elapsed has passed kMinimumSeconds. After
    // slow answers that time is already over and the title follows at once.
    if (elapsed <= kMinimumSeconds) return;
    auto* title = QuorvelLib::makeScreen<MenuLoginMain>();
    if (!title) {
        // Only a layout that did not load keeps the title from setting up: the damaged-file
        // dialog names it, with a restart and an exit, and nothing is built again meanwhile.
        engine::log("start-up: the title screen did not initialise");
        switchState(ILF_JUST_WAITING, true);
        return;
    }
    QuorvelLib::Director::replaceScene(title);
    // The title is on its way; nothing is built a second time while the switch is pending.
    if (QuorvelLib::Director::getCurrentScene() == title) switchState(ILF_JUST_WAITING, true);
}

// Clears a cancel left from an earlier attempt; otherwise ILF_3RD_DO_LOGIN would stop at once.
void MenuIntro::solver_update_ILF_3RD_LOGIN() {
    if (NotificationScene* overlay = NotificationScene::shared()) overlay->setUserCancelLogin(false);
    switchState(ILF_3RD_LOGIN_WAITING, true);
}

// Chooses what to log in with after the third-party login. An active user id of 1 or more is
// logged in directly. Below that, a chosenUserId of 0 or more looks up a stored login, and a
// negative one opens club creation. A cancel by the player ends the attempt before any of this.
void MenuIntro::solver_update_ILF_3RD_DO_LOGIN() {
    NotificationScene* overlay = NotificationScene::shared();
    if (overlay && overlay->getUserCancelLogin()) {
        overlay->hideWebLoading();
        switchState(ILF_JUST_WAITING, true);
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    data->saveAccountSystem();
    GlobalData::LoginInfo_t& active = data->getAccountSystem().ActiveLoginInfo;
    if (active.UserId < 1) {
        if (chosenUserId < 0) {
            data->saveAccountSystem();
            if (QuorvelLib::Scene* create = ScreenCreators::shared().make(ScreenType::MenuCreateNewPlayer)) {
                QuorvelLib::Director::replaceScene(create, engine::TransitionFadeUp::create(0.8f, create));
            }
        } else if (GlobalData::LoginInfo_t* stored = data->getLoginInfoByUserId(chosenUserId)) {
            // A copy goes to login, not a reference to the store's own record.
            GlobalData::LoginInfo_t chosen = *stored;
            data->login(chosen, true);
        }
        return;
    }
    // The stored login for the same user id replaces the active one, which may hold older fields.
    // Without a stored one, the active login is used as it is.
    if (GlobalData::LoginInfo_t* stored = data->getLoginInfoByUserId(active.UserId)) {
        GlobalData::LoginInfo_t copy = *stored;
        active = copy;
    }
    // Copied for the same reason as above: active refers to the store's own record.
    GlobalData::LoginInfo_t login = active;
    data->login(login, true);
}

// --- Answers --------------------------------------------------------------------------------

void MenuIntro::showRetry(const std::string& message) {
    // The first of the two closing numbers is the dialog id. 0 marks a retry, which
    // SolveConfirmDialogResult acts on; the exit dialogs use 1.
    ConfirmDialog::confirm("", message, kRetryButton, this, 0, 0);
}

// Each answer is stored before the state changes, because the next step may use it. When there is
// no answer or it cannot be taken, the machine stays in its waiting state, which is the state a
// retry counts back from.
void MenuIntro::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response) {
        showRetry(textOf(kNoAnswerText));
        return;
    }
    // A failed transport has lowered the request count here, once.
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed()) {
        showRetry(textOf(kNoAnswerText));
        return;
    }
    GlobalData* data = GlobalData::sharedGlobalData();
    switch (requestCode(response)) {
        case kGetUdid: {
            // The hint shown when the request was sent is taken down before decoding, so it does
            // not stay up when the answer is refused.
            hideWebHint();
            clubsim::transport::getUDID::Response answer;
            if (!takeAnswer(response, answer)) return;
            data->setServerUDID(answer.UDID);
            const std::string path = udidPath();
            // A failed save does not stop start-up: the id is already in the store for this run.
            if (!Thriftserialize::SaveFileIo::writeAtomically(
                    path, reinterpret_cast<const unsigned char*>(answer.UDID.data()), answer.UDID.size())) {
                engine::log("udid not saved; it is asked for again at the next start");
            }
            switchState(ILF_LOADAVATAR, true);
            break;
        }
        case kAvatarSymbols: {
            hideWebHint();
            clubsim::transport::getAvatarSymbol::Response answer;
            if (!takeAnswer(response, answer)) return;
            // These are the avatars from which club creation later builds its cards.
            data->getAvatarSystem().Avatars = answer.Avatars;
            data->getSymbolSystem().Symbols = answer.Symbols;
            switchState(ILF_GET_SERVER_LIST, true);
            break;
        }
        case kServerList: {
            hideWebHint();
            clubsim::transport::getServerList::Response answer;
            if (!takeAnswer(response, answer)) return;
            if (answer.ServerList.empty()) {
                // No server to log in to: the player asks again, as after a failed answer.
                engine::log("start-up: the server list is empty");
                showRetry(textOf(kNoAnswerText));
                return;
            }
            data->setId2ServerList(answer.ServerList);
            // The server's default is used only if it is in the list. With a default of 7 and
            // servers 3 and 5, the lowest id, 3, is taken. The list is not empty at this point, so
            // begin() is valid.
            short chosen = answer.DefaultServerId;
            if (answer.ServerList.find(chosen) == answer.ServerList.end())
                chosen = answer.ServerList.begin()->first;
            // The current and the default server start out the same; the picker later changes only
            // the current one.
            data->setCrtSelectServer(chosen);
            data->setDefaultServer(chosen);
            switchState(ILF_DO_UPDATEPACK, true);
            break;
        }
        default:
            break;
    }
}

// Sorts refused answers by result code. -100 and -99 open an exit dialog with id 1, so start-up
// does not continue from them. The other codes open the retry dialog, from which the last request
// can be sent again.
void MenuIntro::confirmWebResponceFail(const std::string& message, int result, void* /*response*/) {
    switch (result) {
        case -100:
            // For this code the message is the update address: it is stored, and fixed texts are
            // shown instead.
            GlobalData::sharedGlobalData()->setUpdateUrl(message);
            ConfirmDialog::confirm(textOf(147), textOf(148), kExitButton, this, 1, 0);
            break;
        case -99:
            ConfirmDialog::confirm(textOf(145), textOf(146), kExitButton, this, 1, 0);
            break;
        case -98:
            // The login server wants a new connection: the player retries rather than waiting
            // on a request that will not be answered again.
            engine::log("need connect login MenuIntro");
            showRetry(message.empty() ? textOf(kNoAnswerText) : message);
            break;
        default:
            showRetry(message);
            break;
    }
}

// Handles only the retry dialog, id 0: it closes the dialog and steps the machine back. Any other
// id leaves the state alone.
void MenuIntro::SolveConfirmDialogResult(int dialogId, int /*buttonCode*/, int /*param*/) {
    if (dialogId != 0) return;
    QuorvelLib::Director::popScene();
    // The state before a waiting state sends its request: that step, and only it, runs again.
    const int state = QuorvelLib::StateMachine::getState();
    // From ILF_GET_UDID_WAITING this returns to ILF_GET_UDID, whose next update sends the request
    // again. State 0 is left out because 0 - 1 would become 65535 as an unsigned short.
    if (state > 0) switchState(static_cast<unsigned short>(state - 1), true);
}

}  // namespace tq
