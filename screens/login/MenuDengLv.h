#pragma once
// The phone login: the player types the phone number and the password of a phone account on
// the keypad and confirms; the login server answers with that account's clubs, which the
// account picker then shows. The confirmed number and password become the title screen's
// remembered login (the password in the credential store) before the answer arrives.
//
// Layout "res/uis/ccbBangding.csb" (shared with the phone binding): buttons "btnzhanghao",
// "btnmima", "btnqueding", texts "zhanghao" and "mima".
#include "screens/login/PhoneAccountScreen.h"

namespace tq {

class MenuDengLv : public PhoneAccountScreen {
public:
    static constexpr int kAccountListCode = 125;

    // The remote reaches the number, the password, then the confirm button.
    bool onInit() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // Remembers the number and the password (the password in the credential store) and asks
    // for the account's clubs.
    void queding(engine::Ref* sender, engine::ui::TouchEventType type) override;

    int getTarget() const { return field; }
};

}  // namespace tq
