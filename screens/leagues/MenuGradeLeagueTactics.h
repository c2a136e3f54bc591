#pragma once
// The grade league's match choice: the player's collected power, the rule for using it, and two
// buttons, a normal match or one that spends the power. Either asks the server to compute the
// grade-league match against the chosen opponent; a won match's reward cards are fetched, the
// league state is asked again, and the match preview opens (after the power effect when the power
// was used). The grade league's challenge buttons open it after setOppId.
//
// Layout "res/uis/ccbGradeLeagueTactics.csb": texts "power", "powerEffect", "desc"; loading bar
// "powerBar"; buttons "btnUsePower", "btnNormalMatch".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuGradeLeagueTactics : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbGradeLeagueTactics.csb";
    static constexpr int kMatchCode = 38;
    static constexpr int kStatusCode = 175;
    static constexpr int kRewardCardsCode = 177;

    virtual int getOppId() const { return oppId; }
    virtual void setOppId(int id) { oppId = id; }
    virtual int getUsePower() const { return usePower; }
    virtual void setUsePower(int power) { usePower = power; }

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onUsePower();
    void onNormalMatch();
    void startMatch(bool withPower);
    void requestGradeLeagueStatus();

    bool isBusy() const { return busy; }
    keyControl_gezi& getKeyState() { return keyState; }

private:
    void answerMatch(engine::HttpResponse* response);
    // The preview over this screen, or the power effect in its place.
    void openMatch();

    int oppId = 0;
    int usePower = 0;
    // From sending the match until its answer or its transport failure.
    bool busy = false;
    keyControl_gezi keyState;
};

}  // namespace tq
