#pragma once
// The loading screen between choosing a club and the main hub: a progress bar with a rolling
// ball while the chosen club is logged in with its stored account token and the user's data is
// loaded through a chain of requests, one at a time (MenuLoginFlowChain.cpp). When the chain has
// finished it records the club's name, avatar and login time in the account store and hands
// over to the main hub, or to the new-player intro while the tutorial lies ahead. Every failure
// dialog leads back to the account picker, or to club creation when no account is stored.
//
// Save files of the chain, in the save directory: "glvalue", the last fresh configuration answer
// byte for byte (its MD5 goes with the next configuration request), and "amsave", the last
// notice list (a changed list marks the announcements as new).
#include <string>

#include "framework/StateMachine.h"
#include "game/GlobalData.h"
#include "ui/MenuCommon.h"

namespace engine {
class Node;
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuLoginFlow : public QuorvelLib::StateMachine, public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbLoginFlow.csb";
    static constexpr const char* kConfigFile = "glvalue";
    static constexpr const char* kNoticeFile = "amsave";
    // The value the last step sets; drawn as 100.
    static constexpr int kFinishedProgress = 85;

    enum State : unsigned short {
        LF_IDLE = 0,
        LF_AUTO_LOGIN = 512,
        LF_WAIT_AUTO_LOGIN = 513,
        LF_GETGAMEDATA = 1000,
        LF_WAIT_GETGAMEDATA = 1001,
        LF_WAIT_BLOCK = 2000
    };

    // The account token of a login: the token of the active login's account when the store
    // holds that account, else the store's default account token.
    static std::string accountTokenOf(const GlobalData::AccountSystem_t& accounts);
    static std::string configPath();
    static std::string noticePath();
    // Ends the active login (GlobalData::logout).
    static void logout();

    void registerStateSolvers() override;
    void initMachine() override;
    virtual int getStartState() const { return startState; }
    virtual void setStartState(int state) { startState = state; }

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;
    // The remote's back key does nothing while the flow runs.
    void back() override {}

    // Sends the broadcasts request (the chain's step after the notices).
    void getBroadcastings();

    int getProgress() const { return progress; }
    bool getFinished() const { return finished; }
    // Whether the last game-data answer said the tutorial lies ahead.
    static bool tutorialAhead();

private:
    void solver_update_LF_IDLE();
    void solver_update_LF_AUTO_LOGIN();
    void solver_update_LF_GETGAMEDATA();
    void solver_update_LF_WAIT_BLOCK();
    void solver_update_nothing() {}

    // The chain (MenuLoginFlowChain.cpp).
    void onAutoLogin(engine::HttpResponse* response);
    void sendConfigRequest(const std::string& md5);
    void onConfig(engine::HttpResponse* response);
    void onGameData(engine::HttpResponse* response);
    void onNotices(engine::HttpResponse* response);
    void onGuild(engine::HttpResponse* response);
    // Sends the request of the code with the standard header and the active user id.
    void sendStep(int code);
    // The dialog that ends the chain: title 294, the message, one button back to the picker.
    void chainDialog(const std::string& message);
    void finish();
    void drawProgress();

    int startState = 0;
    bool finished = false;
    bool handedOver = false;
    int progress = 10;
    // The configuration was asked for again without an MD5, after a cached answer whose file
    // could not be read.
    bool askedFreshConfig = false;
    engine::ui::LoadingBar* bar = nullptr;
    engine::Node* ball = nullptr;
};

}  // namespace tq
