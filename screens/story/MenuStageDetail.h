#pragma once
// The detail of one story stage: its name, the opponent club with its line-up and strength, the
// energy cost, the experience and coin reward, the possible drops and the daily attempts. The
// challenge sends calcMatch (38) and puts the match preview in this screen's place; the sweeps
// settle attempts at a three-star stage without a match (wipeOut, 39) and the day's sweep count
// can be reset for diamonds (refreshWipeOutCount, 40); the team button opens the line-up.
// Entered again (after any screen above it), it redraws the strength, the attempts and the sweep
// panel, and shows the level-up popup once when the club level rose.
//
// Layout "res/uis/ccbStageDetailNew.csb" (animations "normal", "moveIn", "moveOut"): texts
// "mode", "name", "teamName", "desc", "hpCost", "exp", "coin", "needStrength", "curTeamStrength",
// "todyCount", "curFormation", "wipeOutCount"; nodes "nodeSoftMoney", "formationHolder",
// "realCardLayer", "nodeWipeOut"; list "rewardList"; buttons "btnChallenge", "onTeamDetail",
// "btnFormation", "btnWipeOut", "btnWipeOut10", "btnFullWipeOutCount". Line-up panel
// "res/uis/ctrls/CtrlTeamFormation.csb" ("actorPos") holding "res/uis/ccbFormations.csb" (one
// animation per formation name, position nodes named by position code); drop rows
// "res/uis/ctrls/CtrlDropOutListItem.csb" ("selected", "card", "reward") with currency rows
// "res/uis/ctrls/CtrlStageReward.csb".
#include <string>

#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"
#include "userteam_types.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuStageDetail : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbStageDetailNew.csb";
    static constexpr const char* kFormationPanelLayout = "res/uis/ctrls/CtrlTeamFormation.csb";
    static constexpr const char* kFormationsLayout = "res/uis/ccbFormations.csb";
    static constexpr const char* kDropRowLayout = "res/uis/ctrls/CtrlDropOutListItem.csb";
    static constexpr const char* kCurrencyRowLayout = "res/uis/ctrls/CtrlStageReward.csb";
    static constexpr int kChallengeCode = 38;
    static constexpr int kWipeOutCode = 39;
    static constexpr int kResetWipeOutCode = 40;
    static constexpr float kDropRowWidth = 160.0f;
    // The energy count when a stage costs no energy.
    static constexpr int kUnlimitedEnergyCount = 102400;
    // The key of the pending sweep's count in the screen's number table.
    static constexpr const char* kMatchCountKey = "matchcount";

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    // The reset dialog's reset button (dialog 0, button 90).
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;

    void initbutton();
    void initOppoPlayerList();
    void initDropOutList();
    void initFormation(clubsim::structs::Userteam& team);
    // A currency row of the drops: its name and its picture of the sprite index.
    void addchild(const std::string& label, const std::string& picture);
    void onChallenge(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTeam(engine::Ref* sender, engine::ui::TouchEventType type);
    void onTeamDetail(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- Sweeps (MenuStageDetailSweeps.cpp) --------------------------------------------------
    void onWipeOut(engine::Ref* sender, engine::ui::TouchEventType type);
    void onWipeOut10(engine::Ref* sender, engine::ui::TouchEventType type);
    void onFullWipeOutCount(engine::Ref* sender, engine::ui::TouchEventType type);
    void updateWipeOutCount();
    void confirmRefreshWipeOutCount();

    // The recommended strength of a squad strength S: trunc(5 + S x 1.1, in single precision)
    // / 10 x 10.
    static int recommendedStrength(int strength);
    // The squad strength of a team in its current formation (0 without one).
    static int squadStrength(clubsim::structs::Userteam& team);
    // Sweeps that one press of the ten-sweep button would ask for: the smallest of the sweeps
    // left today, 10, the attempts left today and the energy count.
    int tenSweepCount() const;
    // The energy count: how many times the user's energy pays the stage's cost.
    int energyCount() const;
    int getRememberedLevel() const { return level; }
    keyControl_gezi& getFocus() { return focus; }

private:
    void answerChallenge(engine::HttpResponse* response);
    void answerWipeOut(engine::HttpResponse* response);
    void answerResetWipeOut(engine::HttpResponse* response);
    // Sends a sweep of the count with the loading panel.
    void sendWipeOut(int count);
    // Whether a request that spends (a challenge, a sweep, a reset) is on its way.
    bool spending() const { return spendingCode != 0; }
    void addDropRow(engine::Node* row);

    keyControl_gezi focus;
    int level = 0;
    engine::ui::ScrollView* rewardList = nullptr;
    // The call code of the spending request in flight, 0 when none.
    int spendingCode = 0;
};

}  // namespace tq
