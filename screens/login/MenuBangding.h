#pragma once
// The phone binding: ties a phone number and a password, both typed on the keypad, to the
// platform user who is playing, so that they work on the phone login later. Opened by the
// profile when no phone number is bound yet; the binding is one call to the login server.
//
// Layout "res/uis/ccbBangding.csb" (shared with the phone login): buttons "btnzhanghao",
// "btnmima", "btnqueding", texts "zhanghao" and "mima".
#include <string>

#include "framework/TextManager.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuBangding : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbBangding.csb";
    static constexpr int kBindPhoneCode = 186;
    static constexpr QuorvelLib::FixedText kBound{"绑定成功!"};
    enum Field { None = 0, Account = 1, Password = 2 };

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onzhanghao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onmima(engine::Ref* sender, engine::ui::TouchEventType type);
    void queding(engine::Ref* sender, engine::ui::TouchEventType type);

    int getField() const { return field; }

private:
    int field = None;
    // Held by the screen only; shown masked and sent in its request, never stored.
    std::string password;
};

}  // namespace tq
