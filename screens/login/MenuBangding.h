#pragma once
// The phone binding: ties a phone number and a password, both typed on the keypad, to the
// platform user who is playing, so that they work on the phone login later. Opened by the
// profile when no phone number is bound yet; the binding is one call to the login server.
//
// Layout "res/uis/ccbBangding.csb" (shared with the phone login): buttons "btnzhanghao",
// "btnmima", "btnqueding", texts "zhanghao" and "mima".
#include "framework/TextManager.h"
#include "screens/login/PhoneAccountScreen.h"

namespace tq {

class MenuBangding : public PhoneAccountScreen {
public:
    static constexpr int kBindPhoneCode = 186;
    static constexpr QuorvelLib::FixedText kBound{"绑定成功!"};

    // The remote reaches the number, the confirm button, then the password.
    bool onInit() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // Sends the binding; the password is never stored.
    void queding(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getField() const { return field; }
};

}  // namespace tq
