#pragma once
// The base of the screens that show one cup at one of its states (the sign-up and progress
// screens, single and guild): it holds the cup and the window of its state, counts down to the
// window's start and end, asks the server for the state once the window has run out (and again
// every 4 seconds while the state has not moved), hands a later state to the screen's
// gotoNextChampionshipStep, titles the step, sends the results request and turns a match-log
// answer into a replay.
//
// Openers: new, setInitParams, the setters (cup, state, the three times, signed-up flag), onInit,
// push or replace. The layout (loaded by the screen) holds "n2"/"time0" (optional: the countdown
// to the start), "n3"/"time1" (to the end), "buttons" (optional) and "steptitle".
#include <vector>

#include "championship_types.h"
#include "game/ServerArithmetic.h"
#include "getChampionshipMatchLog_types.h"
#include "getChampionshipResults_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"

namespace tq {

class MenuChampionshipBase : public MenuCommon, public ChampionshipEntry {
public:
    static constexpr int kStateCode = 57;
    static constexpr int kMatchLogCode = 60;
    static constexpr int kResultsCode = 68;
    // The tag of the 4-second retry of the state request.
    static constexpr int kRetryTag = 10240;
    static constexpr float kRetryDelay = 4.0f;
    // "buttons" waits here until the window has started, and stands at kButtonsY after.
    static constexpr float kButtonsAway = 100000.0f;
    static constexpr float kButtonsY = -59.0f;

    virtual int getStartTime() const { return startTime; }
    void setStartTime(int time) override { startTime = time; }
    virtual int getEndTime() const { return endTime; }
    void setEndTime(int time) override { endTime = time; }
    virtual int getServerTime() const { return serverTime; }
    void setServerTime(int time) override { serverTime = time; }
    virtual int getChampionshipState() const { return state; }
    void setChampionshipState(int value) override { state = value; }
    virtual clubsim::structs::Championship getChampionship() const { return championship; }
    void setChampionship(const clubsim::structs::Championship& cup) override { championship = cup; }
    virtual bool getIsGuild() const { return isGuild; }
    virtual void setIsGuild(bool guild) { isGuild = guild; }
    virtual bool getIsSignUp() const { return isSignUp; }
    virtual void setIsSignUp(bool signedUp) { isSignUp = signedUp; }
    virtual bool getIsWashedOut() const { return isWashedOut; }
    virtual void setIsWashedOut(bool out) { isWashedOut = out; }
    // A later state reported by the server; the screens override it.
    virtual void gotoNextChampionshipStep(int nextState, int start, int end, int server) {}
    virtual void onReplay(engine::Ref* sender) {}

    void onEnterExt() override {}
    void onExitExt() override {}
    // Shown again after a screen above was popped: ask for the state at once.
    void onReturnRunning() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initTimeInfo();
    void updateTimeInfo(float dt);
    void getChampionshipStateTime();
    void getChampionshipResults(bool flag, bool guild);
    // The round results of a results answer; no screen shows them.
    void refreshResults(
        std::vector<clubsim::transport::getChampionshipResults::ChampionshipMatchResult>& results);
    void setStepTitle();
    int nextState() const { return state + 1; }

    // The step title of a state: the round text and the phase text, or text 94 alone for 12.
    static std::string stepTitleOf(int state);
    // Plays a match log: the clubs and result into the store (replay mode, the guild flag) and
    // the loading screen pushed. False, with nothing changed, when an embedded record does not
    // decode.
    static bool playMatchLog(
        const clubsim::transport::getChampionshipMatchLog::structChampionshipMatchLog& log, bool guild);

    float getElapsedTime() const { return elapsedTime; }
    void setElapsedTime(float seconds) { elapsedTime = seconds; }
    bool getStateRequestPending() const { return stateRequestPending; }

protected:
    // Server time plus the whole seconds counted since it was received.
    int now() const { return timeAfter(serverTime, saturate32FromDouble(elapsedTime)); }

    int startTime = 0;
    int endTime = 0;
    int serverTime = 0;
    int state = 0;
    bool isGuild = false;
    bool isSignUp = false;
    bool isWashedOut = false;
    float elapsedTime = 0.0f;
    bool stateRequestPending = false;
};

}  // namespace tq
