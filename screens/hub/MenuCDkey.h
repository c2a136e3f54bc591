#pragma once
// The gift-code screen: a code typed on its own digit pad (ten digits, clear, backspace), since
// a remote cannot type freely, and redeemed with the server; the code's rewards go into the
// user's state and show in the shared reward popup over the pad. The shop hub opens it.
//
// Layout "res/uis/ccbCDKey.csb": digit buttons "btnNum0" to "btnNum9" (each tagged with its
// digit), "btnqingchu" (clear), "btnhuitui" (backspace), "btnOk", and the text "edtNickName"
// that shows the code and is its working value. Neighbour file "res/texts/MenuCDkey.json".
#include <string>

#include "ui/MenuCommon.h"
#include "ui/focus/key_config.h"

namespace tq {

class MenuCDkey : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbCDKey.csb";
    static constexpr const char* kKeyMap = "res/texts/MenuCDkey.json";
    static constexpr int kRedeemCode = 152;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onOk();
    void qingchu();
    void huitui();
    void onNum(engine::Ref* sender);

    const std::string& getCode() const { return code; }
    key_config& getKeyState() { return keyState; }

private:
    // The pad's text, trimmed.
    std::string shownCode() const;
    void showCode(const std::string& text);

    key_config keyState;
    std::string code;
};

}  // namespace tq
