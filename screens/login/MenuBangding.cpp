#include "screens/login/MenuBangding.h"

#include "bindPhone_types.h"
#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "net/Iapmgr.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/PhoneAccountFields.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool MenuBangding::onInit() {
    return setUpFields(false);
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
