#pragma once
// The screen of a single-user cup in its sign-up state: title, rules, rewards, the sign-up
// price, last season's champion, and the countdown of the base. The user signs up here, edits
// the cup line-up once signed up and opens last season's bracket; when the server reports a
// later state the progress screen takes this screen's place.
//
// Opener (the list): new, setInitParams, setIsSignUp, setChampionship, setChampionshipState(0),
// the three times, onInit, push. Layout "res/uis/ccbAChampionship.csb": the base's nodes,
// "cupName", "guize" in "mmRule", "r0" to "r2", "prcie", "championName", "vipImage",
// "Node_avatar" holding "avatar", "n0" holding "onSignUp", "n1" holding "onFormation",
// "LastSeason".
#include "screens/cups/MenuChampionshipBase.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuAChampionship : public MenuChampionshipBase {
public:
    static constexpr const char* kLayout = "res/uis/ccbAChampionship.csb";
    static constexpr int kVsMapCode = 58;
    static constexpr int kFormationCode = 62;
    static constexpr int kSignUpCode = 66;
    static constexpr float kRuleWidth = 450.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void gotoNextChampionshipStep(int nextState, int start, int end, int server) override;

    void setButtons();
    void initbutton();
    void onSignUp(engine::Ref* sender);
    void onFormation(engine::Ref* sender);
    void onLastSeason(engine::Ref* sender);

    keyControl_gezi& getFocus() { return focus; }

private:
    keyControl_gezi focus;
};

}  // namespace tq
