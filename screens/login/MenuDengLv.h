#pragma once
// The phone login: the player types the phone number and the password of a phone account on
// the keypad and confirms; the login server answers with that account's clubs, which the
// account picker then shows. The confirmed number and password become the title screen's
// remembered login (the password in the credential store) before the answer arrives.
//
// Layout "res/uis/ccbBangding.csb" (shared with the phone binding): buttons "btnzhanghao",
// "btnmima", "btnqueding", texts "zhanghao" and "mima".
#include <string>

#include "ui/MenuCommon.h"

namespace tq {

class MenuDengLv : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBangding.csb";
    static constexpr int kAccountListCode = 125;
    enum Target { None = 0, Account = 1, Password = 2 };

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // Takes the keypad's entry into the field it was opened for.
    void onEnterExt() override;

    void onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onmima(engine::Ref* sender, engine::ui::TouchEventType type);
    void queding(engine::Ref* sender, engine::ui::TouchEventType type);

    int getTarget() const { return target; }

private:
    int target = None;
    // Held by the screen only; shown masked, sent in its request, remembered in the credential store.
    std::string password;
};

}  // namespace tq
