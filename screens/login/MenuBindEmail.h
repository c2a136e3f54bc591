#pragma once
// The e-mail address of the active login's account: whether it is verified, and a request to
// the account service to check the verification. No screen opens it yet and it shows nothing of
// its own; its binding handlers do nothing.
#include <string>

#include "getAccountUserList_types.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuBindEmail : public MenuCommon {
public:
    using AccountRecord_t = clubsim::transport::getAccountUserList::AccountRecord;
    static constexpr int kCheckMailCode = 119;

    bool onInit() override { return true; }
    void onUpdate(float dt) override;
    // Dialog 0 closes this screen and the one below it (with at least three screens stacked);
    // any other dialog does nothing.
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual void registerCallBackFuncs() {}
    // Pops the screen, without a sound.
    void onBack(engine::Ref* sender, engine::ui::TouchEventType type) override;
    virtual void onBind() {}
    virtual void onBindAgain() {}

    // The active login's account, or null when the store has none under its account id.
    static AccountRecord_t* getCurrentAccount();
    // Whether that account's address is verified (false without an account).
    static bool getEmailVerified();
    // Copies that account's address into the screen's e-mail text ("" without an account).
    void getEmail();
    const std::string& getEmailText() const { return email; }
    // Asks the account service about an address not verified yet; nothing for a verified one.
    void checkMail();

private:
    std::string email;
};

}  // namespace tq
