#include "screens/login/MenuBangding.h"

#include "bindPhone_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/PhoneAccountFields.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

const engine::Vec2 kPointerOffset(100, 0);

}  // namespace

bool MenuBangding::onInit() {
    loadCSB(kLayout);
    initbutton();
    field = None;
    return true;
}

void MenuBangding::initbutton() {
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
    registersimplebutton("btnqueding", confirm, kPointerOffset);
    registersimplebutton("btnmima", secret, kPointerOffset);
    initex(this);
}

void MenuBangding::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuBangding::onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    field = Account;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterAccount, false);
}

void MenuBangding::onmima(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    field = Password;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterPassword, true);
}

void MenuBangding::onEnterExt() {
    if (!PhoneAccountFields::takeEntry(getRootNode(), field == Account, field == Password, password)) return;
    field = None;
}

void MenuBangding::queding(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const std::string phone = PhoneAccountFields::typedPhone(getRootNode());
    if (!PhoneAccountFields::longEnough(phone) || !PhoneAccountFields::longEnough(password)) {
        MessageBoxEx_Tq::showOk("", PhoneAccountFields::kTooShort, nullptr, nullptr);
        return;
    }
    clubsim::transport::bindPhone::Request request;
    request.__set_GUID(Iapmgr::getme()->userId);
    request.__set_PhoneNo(phone);
    request.__set_Passwd(password);
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    sendBinaryRequestone(kBindPhoneCode, &request, nullptr);
    showWebHint();
}

void MenuBangding::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response || !response->isSucceed() || requestCode(response) != kBindPhoneCode) return;
    hideWebHint();
    clubsim::transport::bindPhone::Response answer;
    if (!takeAnswer(response, answer)) return;
    // The box's OK closes the box, then this screen.
    MessageBoxEx_Tq::showOk("", kBound, this,
                            engine::CallFunc::create([] { QuorvelLib::Director::popScene(); }));
}

}  // namespace tq
