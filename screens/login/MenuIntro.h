#pragma once
// The start-up scene: plays the intro layout and music while a state machine, stepped once per
// frame, prepares what the title screen needs: it points the URL table at the login server, gets
// the device id (from the "udid" save file, or from the login server on a first run), loads the
// avatar and emblem catalogue and the server list, passes the update-pack step and then replaces
// itself with the title screen, never before 2 seconds have passed. A failed request is sent
// again when the player presses the retry dialog's button; the new-version and maintenance
// verdicts end the game. The game also starts over here (the overlay, the restart button).
#include <string>

#include "framework/StateMachine.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"

namespace tq {

class MenuIntro : public QuorvelLib::StateMachine, public MenuCommon, public IntroEntry {
public:
    static constexpr const char* kLayout = "res/uis/ccbIntro.csb";
    static constexpr const char* kMusic = "res/sounds/op.mp3";
    static constexpr const char* kCrashSound = "res/sounds/crash.mp3";
    static constexpr const char* kUdidFile = "udid";
    // The title screen comes once this much time has passed since the first frame.
    static constexpr float kMinimumSeconds = 2.0f;

    enum State : unsigned short {
        ILF_IDLE = 0,
        ILF_CHECKHOST = 10,
        ILF_CHECKHOST_WAITING = 11,
        ILF_GET_UDID = 15,
        ILF_GET_UDID_WAITING = 16,
        ILF_LOADAVATAR = 20,
        ILF_LOADAVATAR_WAITING = 21,
        ILF_GET_SERVER_LIST = 30,
        ILF_GET_SERVER_LIST_WAITING = 31,
        ILF_DO_UPDATEPACK = 70,
        ILF_DO_UPDATEPACK_WAITING = 71,
        ILF_QVR_LOGIN_WAITING = 81,
        ILF_3RD_LOGIN = 90,
        ILF_3RD_LOGIN_WAITING = 91,
        ILF_3RD_DO_LOGIN = 100,
        ILF_WAITING_3RD_PREPARE_WAITING = 111,
        ILF_JUST_WAITING = 1000
    };

    // Constructs and initialises an autoreleased scene by the creation idiom (its setInitParams
    // is the base's); null when onInit failed, after the damaged-file dialog when the layout did
    // not load.
    static MenuIntro* create();
    // The full path of the "udid" save file.
    static std::string udidPath();

    void registerStateSolvers() override;
    void initMachine() override;

    virtual bool getFirstLunch() const { return firstLunch; }
    void setFirstLunch(bool first) override { firstLunch = first; }

    bool onInit() override;
    void onUpdate(float dt) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void confirmWebResponceFail(const std::string& message, int result, void* response) override;

    float getElapsed() const { return elapsed; }
    int getChosenUserId() const { return chosenUserId; }
    void setChosenUserId(int userId) { chosenUserId = userId; }

private:
    void solver_update_ILF_IDLE();
    void solver_update_ILF_CHECKHOST();
    void solver_update_ILF_CHECKHOST_WAITING();
    void solver_update_ILF_GET_UDID();
    void solver_update_ILF_GET_UDID_WAITING() {}
    void solver_update_ILF_LOADAVATAR();
    void solver_update_ILF_LOADAVATAR_WAITING() {}
    void solver_update_ILF_GET_SERVER_LIST();
    void solver_update_ILF_GET_SERVER_LIST_WAITING() {}
    void solver_update_ILF_DO_UPDATEPACK();
    void solver_update_ILF_DO_UPDATEPACK_WAITING();
    void solver_update_ILF_QVR_LOGIN_WAITING() {}
    void solver_update_ILF_3RD_LOGIN();
    void solver_update_ILF_3RD_LOGIN_WAITING() {}
    void solver_update_ILF_3RD_DO_LOGIN();
    void solver_update_ILF_WAITING_3RD_PREPARE_WAITING() {}
    void solver_update_ILF_JUST_WAITING() {}

    // The one-button dialog whose button sends the failed step's request again.
    void showRetry(const std::string& message);

    bool firstLunch = false;
    float elapsed = 0;
    int chosenUserId = -1;
};

}  // namespace tq
