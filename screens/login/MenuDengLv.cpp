#include "screens/login/MenuDengLv.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "getAccountUserList_types.h"
#include "net/Iapmgr.h"
#include "net/RequestUserData.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/PhoneAccountFields.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointerOffset(100, 0);

}  // namespace

bool MenuDengLv::onInit() {
    loadCSB(kLayout);
    target = None;
    engine::Node* root = getRootNode();
    auto* account = seek<engine::ui::Button>(root, "btnzhanghao");
    auto* confirm = seek<engine::ui::Button>(root, "btnqueding");
    auto* secret = seek<engine::ui::Button>(root, "btnmima");
    if (account)
        account->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onzhanghao(sender, type); });
    if (confirm)
        confirm->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { queding(sender, type); });
    if (secret)
        secret->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onmima(sender, type); });
    registersimplebutton("btnzhanghao", account, kPointerOffset);
    registersimplebutton("btnmima", secret, kPointerOffset);
    registersimplebutton("btnqueding", confirm, kPointerOffset);
    initex(this);
    return true;
}

void MenuDengLv::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuDengLv::onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    target = Account;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterAccount, false);
}

void MenuDengLv::onmima(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    target = Password;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterPassword, true);
}

void MenuDengLv::onEnterExt() {
    if (!PhoneAccountFields::takeEntry(getRootNode(), target == Account, target == Password, password)) return;
    target = None;
}

void MenuDengLv::queding(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const std::string phone = PhoneAccountFields::typedPhone(getRootNode());
    const std::string secret = QuorvelLib::Trim(password);
    if (!PhoneAccountFields::longEnough(phone) || !PhoneAccountFields::longEnough(secret)) {
        MessageBoxEx_Tq::showOk("", PhoneAccountFields::kTooShort, nullptr, nullptr);
        return;
    }
    RememberedPhoneLogin::save(phone, secret);

    GlobalData* data = GlobalData::sharedGlobalData();
    const std::string platformUser = Iapmgr::getme()->userId;
    clubsim::transport::getAccountUserList::Request request;
    request.__set_UserId(0);
    request.__set_GUID(platformUser);
    request.__set_Token(platformUser);
    request.__set_GType(0);
    request.__set_ReadOnly(true);
    request.__set_PhoneNo(phone);
    request.__set_Passwd(secret);
    request.__set_ClientInfo(data->makeClientInfo());
    sendBinaryRequestone(kAccountListCode, &request,
                         RequestUserData::keepSubject(*this, kAccountListCode, platformUser));
    showWebHint();
}

void MenuDengLv::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response || !response->isSucceed() || requestCode(response) != kAccountListCode) return;
    hideWebHint();
    clubsim::transport::getAccountUserList::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto* picker = new MenuAccountEnter();
    if (!picker->setInitParams() || !picker->onInit(false)) {
        delete static_cast<engine::Ref*>(picker);
        return;
    }
    picker->autorelease();
    const std::vector<char>& body = response->getResponseBody();
    picker->setuserlist(std::string(body.begin(), body.end()), response);
    QuorvelLib::Director::replaceScene(picker);
}

}  // namespace tq
