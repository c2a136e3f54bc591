#pragma once
// The screen of a guild cup in its sign-up state: title, rules, rewards, last season's champion
// guild and the user's guild with their emblems, whether the guild takes part (its VoteLeague),
// the vote to take part (79), the countdown of the base and last season's bracket. A later
// state puts the guild progress screen in its place.
//
// Openers (the menu base's enterChampionship, the guild home): new, setInitParams,
// setChampionship, setChampionshipState(0), the three times, onInit, replace or push. Layout
// "res/uis/ccbAChampionshipGuildNew.csb".
#include "screens/cups/MenuChampionshipBase.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuGuildChampionship : public MenuChampionshipBase {
public:
    static constexpr const char* kLayout = "res/uis/ccbAChampionshipGuildNew.csb";
    static constexpr int kVsMapCode = 58;
    static constexpr int kVoteCode = 79;
    static constexpr float kRuleWidth = 450.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The guild's vote, not the base's flag: the base's lost sign-up notice never shows here.
    bool getIsSignUp() const override { return guildSignedUp; }
    void setIsSignUp(bool signedUp) override { guildSignedUp = signedUp; }
    void gotoNextChampionshipStep(int nextState, int start, int end, int server) override;

    void setButtons();
    void initbutton();
    void onLastSeason(engine::Ref* sender);
    void onSignUp(engine::Ref* sender);

    keyControl_gezi& getKeyControl() { return keyControl; }

private:
    bool guildSignedUp = false;
    keyControl_gezi keyControl;
};

}  // namespace tq
