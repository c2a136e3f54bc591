#include "screens/login/MenuBindEmail.h"

#include "checkMailVerify_types.h"
#include "framework/Director.h"
#include "game/GlobalData.h"

namespace tq {

MenuBindEmail::AccountRecord_t* MenuBindEmail::getCurrentAccount() {
    GlobalData* data = GlobalData::sharedGlobalData();
    auto& accounts = data->getAccountSystem().Accounts;
    auto account = accounts.find(data->getAccountId());
    return account == accounts.end() ? nullptr : &account->second;
}

bool MenuBindEmail::getEmailVerified() {
    const AccountRecord_t* account = getCurrentAccount();
    return account && account->HasEmailVerified;
}

void MenuBindEmail::getEmail() {
    const AccountRecord_t* account = getCurrentAccount();
    email = account ? account->Email : std::string();
}

void MenuBindEmail::checkMail() {
    if (getEmailVerified()) return;
    getEmail();
    const AccountRecord_t* account = getCurrentAccount();
    clubsim::transport::checkMailVerify::Request request;
    request.__set_Name(GlobalData::sharedGlobalData()->getAccountId());
    request.__set_Token(account ? account->Token : std::string());
    sendBinaryRequestone(kCheckMailCode, &request, nullptr);
    showWebHint();
}

void MenuBindEmail::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // The answer is not read; it only takes its step off the loading panel (a lost answer's
    // step is taken by the base).
    if (response && response->isSucceed() && requestCode(response) == kCheckMailCode) hideWebHint();
}

void MenuBindEmail::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuBindEmail::onBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    QuorvelLib::Director::popScene();
}

void MenuBindEmail::SolveConfirmDialogResult(int dialogId, int buttonCode, int param) {
    if (dialogId != 0) return;
    if (QuorvelLib::Director::isRunningTransitionScene() && !QuorvelLib::Director::s_forceTransition) {
        QuorvelLib::Director::s_forceTransition = false;
        return;
    }
    if (QuorvelLib::Director::s_sceneStack.size() < 3) return;
    QuorvelLib::Director::popScene();
    QuorvelLib::Director::popScene();
}

}  // namespace tq
