/*
 * Lets the player change the password of a phone account. The two password buttons open the text
 * entry screen MenuZidingyi, and the field member remembers which password was asked for, so that
 * onEnterExt can put the returned text in the right place. Confirming checks the lengths and sends
 * the request; an accepted answer shows a box whose OK leaves the screen.
 */
#include "screens/login/MenuXiugaiBangding.h"

#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "modifyPhonePwd_types.h"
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

bool MenuXiugaiBangding::onInit() {
    loadCSB(kLayout);
    // Stops before initbutton, which looks up its buttons in the loaded layout.
    if (layoutFailed()) return false;
    initbutton();
    field = None;
    return true;
}

void MenuXiugaiBangding::initbutton() {
    engine::Node* root = getRootNode();
    auto* oldSecret = seek<engine::ui::Button>(root, "btnmima");
    auto* newSecret = seek<engine::ui::Button>(root, "btnnewmima");
    auto* confirm = seek<engine::ui::Button>(root, "btnqueding");
    if (oldSecret)
        oldSecret->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onmima(sender, type); });
    if (newSecret)
        newSecret->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onxinmima(sender, type); });
    if (confirm)
        confirm->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { queding(sender, type); });
    registersimplebutton("btnmima", oldSecret, kPointerOffset);
    registersimplebutton("btnnewmima", newSecret, kPointerOffset);
    registersimplebutton("btnqueding", confirm, kPointerOffset);
    initex(this);
}

void MenuXiugaiBangding::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

// The label is the only place this class keeps the number: queding reads it back from there, so
// the text displayed is the text sent.
void MenuXiugaiBangding::setzhanghao(const std::string& phone) {
    if (auto* shown = seek<engine::ui::Text>(getRootNode(), "zhanghao"))
        shown->setString(PhoneAccountFields::shown(phone));
}

void MenuXiugaiBangding::onmima(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // Set before the entry screen is pushed; with field still None, onEnterExt would drop the
    // entered text.
    field = OldPassword;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterPassword, true);
}

void MenuXiugaiBangding::onxinmima(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    field = NewPassword;
    MenuZidingyi::pushFor(PhoneAccountFields::kEnterNewPassword, true);
}

void MenuXiugaiBangding::onEnterExt() {
    const std::string entry = MenuZidingyi::getrealmoney();
    // An empty entry changes nothing: an earlier password and the pending field both stay.
    if (entry.empty()) return;
    engine::Node* root = getRootNode();
    if (field == NewPassword) {
        // The member keeps the real text for the request, while the label gets only the masked
        // form.
        newPassword = entry;
        if (auto* shown = seek<engine::ui::Text>(root, "newmima"))
            shown->setString(PhoneAccountFields::shownMasked(newPassword));
    } else if (field == OldPassword) {
        oldPassword = entry;
        if (auto* shown = seek<engine::ui::Text>(root, "mima"))
            shown->setString(PhoneAccountFields::shownMasked(oldPassword));
    }
    // The entry is used up, so a later call without a new button press cannot overwrite a
    // password.
    field = None;
}

void MenuXiugaiBangding::queding(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    auto* shown = seek<engine::ui::Text>(getRootNode(), "zhanghao");
    // A missing label gives an empty number, which then goes through the same length check. Only
    // the number is trimmed; the passwords are sent exactly as entered.
    const std::string phone = QuorvelLib::Trim(shown ? shown->getString() : std::string());
    if (!PhoneAccountFields::longEnough(phone) || !PhoneAccountFields::longEnough(oldPassword) ||
        !PhoneAccountFields::longEnough(newPassword)) {
        // The entries are kept, so the player can correct just the one that was too short.
        MessageBoxEx_Tq::showOk("", PhoneAccountFields::kTooShort, nullptr, nullptr);
        return;
    }
    clubsim::transport::modifyPhonePwd::Request request;
    request.__set_PhoneNo(phone);
    request.__set_OldPwd(oldPassword);
    request.__set_NewPwd(newPassword);
    request.__set_ClientInfo(GlobalData::sharedGlobalData()->makeClientInfo());
    sendBinaryRequestone(kModifyPasswordCode, &request, nullptr);
    showWebHint();
}

void MenuXiugaiBangding::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    // Answers to requests with another code end here, after the base handler has had them.
    if (!response || !response->isSucceed() || requestCode(response) != kModifyPasswordCode) return;
    hideWebHint();
    clubsim::transport::modifyPhonePwd::Response answer;
    // When the answer is not accepted, the screen stays open with the entered passwords still
    // held.
    if (!takeAnswer(response, answer)) return;
    // The box's OK closes the box, then leaves this screen as the back key does.
    MessageBoxEx_Tq::showOk("", kChanged, this, engine::CallFunc::create([this] { back(); }));
}

}  // namespace tq
