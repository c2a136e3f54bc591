#pragma once
// The password change of a bound phone account: shows the phone number the profile found bound
// to the platform user and sends the old and the new password, both typed on the keypad, to the
// login server.
//
// Layout "res/uis/ccbXiugaiBangding.csb": buttons "btnmima", "btnnewmima", "btnqueding", texts
// "zhanghao", "mima" and "newmima".
#include <string>

#include "framework/TextManager.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"

namespace tq {

class MenuXiugaiBangding : public MenuCommon, public PhonePasswordEntry {
public:
    static constexpr const char* kLayout = "res/uis/ccbXiugaiBangding.csb";
    static constexpr int kModifyPasswordCode = 188;
    static constexpr QuorvelLib::FixedText kChanged{"修改成功!"};
    enum Field { None = 0, OldPassword = 2, NewPassword = 3 };

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    // The bound phone number, shown after two blanks.
    void setzhanghao(const std::string& phone) override;
    void onmima(engine::Ref* sender, engine::ui::TouchEventType type);
    void onxinmima(engine::Ref* sender, engine::ui::TouchEventType type);
    void queding(engine::Ref* sender, engine::ui::TouchEventType type);

    int getField() const { return field; }

private:
    int field = None;
    // Held by the screen only; shown masked and sent in its request, never stored.
    std::string oldPassword;
    std::string newPassword;
};

}  // namespace tq
