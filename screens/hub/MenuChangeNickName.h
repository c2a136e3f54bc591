#pragma once
// The nickname screen: the user types a club nickname or takes one the server suggests (asked
// for as the screen opens), and pays the change in diamonds. Opened from the profile, from the
// game's Lua command INPUT_NICK_NAME and, forced, at the end of the new-player intro: a forced
// first name is free and an accepted one leads on to the main menu through a 0.8 s fade; an
// ordinary one pops back. Forced, the remote's back key does nothing and there is no way out but
// a name; otherwise back and the leave button pop the screen unchanged.
//
// Layout "res/uis/ccbChangeNickName.csb": timeline "firstInput", buttons "btnIgnore" (confirm),
// "btnBack" (random name, despite its name) and "btnLeave" (leave, hidden when forced), text
// field "edtNickName".
#include <string>

#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"

namespace tq {

class MenuChangeNickName : public MenuCommon, public NickNameEntry {
public:
    static constexpr const char* kLayout = "res/uis/ccbChangeNickName.csb";
    static constexpr int kSetNameCode = 109;
    static constexpr int kRandNameCode = 111;
    static constexpr float kFadeSeconds = 0.8f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // Forced: nothing. Otherwise the screen base's back (exit sound, pop).
    void back() override;

    virtual bool getForceSet() const { return forceSet; }
    void setForceSet(bool force) override { forceSet = force; }

    void initbutton();
    void onOk();
    void onRandom();
    void onLeave();

    const std::string& getEnteredName() const { return enteredName; }

private:
    void onNameAccepted();

    bool forceSet = false;
    std::string enteredName;
    // The name sent and not yet answered: a second confirm meanwhile sends nothing.
    bool namePending = false;
};

}  // namespace tq
