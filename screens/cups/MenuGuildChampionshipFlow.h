#pragma once
// The screen of a guild cup from its qualifier (1) to its close (12): the step title and the
// countdown of the base, the phase marks, whether the user's guild has a cup team (the guild
// detail, 70, shows the content once it arrives), the guild's round results every 10 seconds
// while the cup runs, the schedule and the current bracket. A later state refreshes it in place.
//
// Openers (the menu base's enterChampionship, the guild sign-up screen): new, setInitParams,
// setChampionship, setChampionshipState, the three times, onInit, replace. Layout
// "res/uis/ccbChampionshipFlow.csb" (the progress screen's, with "root" around its content).
#include "screens/cups/MenuChampionshipBase.h"

namespace tq {

class MenuGuildChampionshipFlow : public MenuChampionshipBase {
public:
    static constexpr const char* kLayout = "res/uis/ccbChampionshipFlow.csb";
    static constexpr int kVsMapCode = 58;
    static constexpr int kScheduleCode = 59;
    static constexpr int kGuildCode = 70;
    static constexpr float kResultsInterval = 10.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void gotoNextChampionshipStep(int nextState, int start, int end, int server) override;

    void setButtons();
    void initWithGuild(bool hasTeam);
    void onChart16(engine::Ref* sender);
    void onSchedule(engine::Ref* sender);

private:
    float resultsTimer = 0.0f;
};

}  // namespace tq
