#pragma once
// The screen of a single-user cup from its qualifier (state 1) to its close (12): the step
// title and the countdown of the base, the phase marks, and by state and sign-up the buttons to
// view or edit the cup line-up, see the schedule and open the current bracket. While the cup
// runs it asks for the user's round results every 10 seconds; a later state reported by the
// server refreshes it in place.
//
// Openers (the list, the sign-up screen): new, setInitParams, setChampionship,
// setChampionshipState, setIsSignUp, the three times, onInit; pushed or put in place.
// Layout "res/uis/ccbChampionshipFlow.csb": the base's nodes, "cupName", "notJoin", "nodeCB"
// holding "btnCheckTeam" and "btnFormation", "btnSchedule", "btnChart16", "s0", "s1", "washout".
#include "screens/cups/MenuChampionshipBase.h"

namespace tq {

class MenuChampionshipFlow : public MenuChampionshipBase {
public:
    static constexpr const char* kLayout = "res/uis/ccbChampionshipFlow.csb";
    static constexpr int kVsMapCode = 58;
    static constexpr int kScheduleCode = 59;
    static constexpr int kFormationCode = 62;
    static constexpr float kResultsInterval = 10.0f;
    // Where "nodeCB" goes once the user is out.
    static constexpr float kWashedOutY = -102400.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void gotoNextChampionshipStep(int nextState, int start, int end, int server) override;
    // The screen's arrows run against the registration order.
    void left() override;
    void right() override;

    void setButtons();
    void onCheckTeam(engine::Ref* sender);
    void onFormation(engine::Ref* sender);
    void onSchedule(engine::Ref* sender);
    void onChart16(engine::Ref* sender);

    float getResultsTimer() const { return resultsTimer; }

    // The cup line-up editor for the championship formation store: opened at once when the store
    // is present, otherwise after a getChampionTeamFormation answer. Shared by the sign-up
    // screens.
    static bool openCupFormation(bool editable);
    // Stores a getChampionTeamFormation answer's line-ups and opens the editor.
    static void takeCupFormation(engine::HttpResponse* response, MenuCommon* screen, bool editable);
    // A getChampionshipVsMap answer opens the bracket of the cup for that season.
    static void openBracket(const clubsim::structs::Championship& cup, engine::HttpResponse* response,
                            MenuCommon* screen, bool guild, int season);
    // Sends getChampionTeamFormation.
    static void askCupFormation(MenuCommon* screen);
    // A schedule answer's lines, one a line, in an OK box under the cup's name.
    static void showSchedule(const std::string& title, const std::vector<std::string>& lines);

private:
    void registerButton(const char* name, void (MenuChampionshipFlow::*handler)(engine::Ref*));

    float resultsTimer = 0.0f;
    // The line-up view the pressed button asked for: false to view, true to edit.
    bool editing = false;
};

}  // namespace tq
