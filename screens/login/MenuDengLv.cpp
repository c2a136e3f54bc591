/*
 * Turns the typed number and password into an account list request and hands the answer to the
 * account picker. queding checks the input, remembers it and sends; onHttpRequestCompleted then
 * replaces this screen with the picker.
 */
#include "screens/login/MenuDengLv.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "getAccountUserList_types.h"
#include "net/Iapmgr.h"
#include "net/RequestUserData.h"
#include "platform/engine/ui/Text.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/PhoneAccountFields.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"

namespace tq {

bool MenuDengLv::onInit() {
    return setUpFields(true);
}

void MenuDengLv::queding(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    const std::string phone = PhoneAccountFields::typedPhone(getRootNode());
    // Spaces around the password are dropped before the length check, so they do not count towards
    // it, and the trimmed text is what is saved and sent.
    const std::string secret = QuorvelLib::Trim(password);
    // If either value is too short, the message is shown and nothing is saved or sent.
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
    // The decoded answer only decides whether to go on; the picker gets the raw body below.
    if (!takeAnswer(response, answer)) return;
    // The picker is filled from this answer, so it is told not to refresh its list on its own.
    auto* picker = QuorvelLib::makeScreen<MenuAccountEnter>([](MenuAccountEnter* made) { made->setRefreshOnInit(false); });
    // Without a picker the player stays on this screen.
    if (!picker) return;
    const std::vector<char>& body = response->getResponseBody();
    picker->setuserlist(std::string(body.begin(), body.end()), response);
    QuorvelLib::Director::replaceScene(picker);
}

}  // namespace tq
