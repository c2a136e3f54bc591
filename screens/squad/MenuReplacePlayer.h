#pragma once
// The replacement and captain choice: a grid of player cards from which the user picks the
// player who takes a place of a line-up, or the line-up's new captain. The choice is written
// straight into the line-up the opener handed over (the line-up screen uploads it later); the
// guild team's captain is set on the server (setGuildTeamLeader, 81). The left side shows the
// player in the place (or the captain) with his detail and upgrade buttons and, when a place is
// replaced, a small formation with that place lit. An occupied place asks the comparison popup
// first.
//
// Layout "res/uis/ccbReplacePlayer.csb": texts "SelectContent", "Title", "type", "strength";
// nodes "formation", "nodeCurPlayer", "abilityNode"; scroll view "grid"; buttons "btnduizhang",
// "btnUpdate", "btnLeadSkill", "fanhui". Preview "res/uis/ccbFormationPreviews.csb" (one
// animation per formation name, "nodeSpecialPos", places named by code); cards
// "res/uis/card/CardForCaption.csb" ("btnSelectCard", "leadSkill", "btnCardPlayer") and
// "res/uis/card/CardForFormation.csb" ("card", "suited", "unsuited", "type", "strength", "color",
// "btnSelectCard").
#include <vector>

#include "Player_types.h"
#include "TeamFormation_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "ui/focus/keyControl_gezi.h"
#include "userteam_types.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuReplacePlayer : public MenuCommon,
                          public ReplacePlayerEntry,
                          public ScreenOf<ScreenType::MenuReplacePlayer> {
public:
    static constexpr const char* kLayout = "res/uis/ccbReplacePlayer.csb";
    static constexpr const char* kPreviewLayout = "res/uis/ccbFormationPreviews.csb";
    static constexpr const char* kCaptainCardLayout = "res/uis/card/CardForCaption.csb";
    static constexpr const char* kPlaceCardLayout = "res/uis/card/CardForFormation.csb";
    static constexpr int kGuildLeaderCode = 81;
    static constexpr float kViewWidth = 845.0f;
    static constexpr float kViewHeight = 460.0f;
    static constexpr int kCardsThatFit = 10;
    static constexpr int kColumns = 5;
    static constexpr float kColumnPitch = 170.0f;
    static constexpr float kRowPitch = 220.0f;

    // Opens the screen over the running one; nothing without a line-up.
    static void Show(clubsim::structs::Userteam* team, clubsim::structs::TeamFormation* formation,
                     clubsim::structs::Player* current, int position, bool captainMode, bool guildMode);

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void left() override;
    void right() override;

    // ReplacePlayerEntry
    void setReplaceTarget(clubsim::structs::Userteam* team, clubsim::structs::TeamFormation* formation,
                          clubsim::structs::Player* current, int position, bool captainMode,
                          bool guildMode) override;

    void initbutton();
    void initPlayerList();
    void realcreaterole(const JiLvinfo& row);
    void onSelectPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    // Applies the choice; the comparison popup calls it with true.
    void replacePlayer(bool fromPopup);
    void removeCaption();
    void onPlayerDetail(engine::Ref* sender, engine::ui::TouchEventType type);
    void onQainghua(engine::Ref* sender, engine::ui::TouchEventType type);

    // What the tests read.
    const LazyList& getRows() const { return rows; }
    const std::vector<JiLvinfo>& getCandidates() const { return candidates; }
    engine::ui::ScrollView* getGrid() const { return grid; }
    keyControl_MenuSigninReward& getCardFocus() { return cardFocus; }
    keyControl_gezi& getSideFocus() { return sideFocus; }
    bool isCaptainMode() const { return captainMode; }

private:
    bool clicked(engine::ui::TouchEventType type) const;
    clubsim::structs::Player* sourcePlayer(int id);
    void popForced();

    keyControl_MenuSigninReward cardFocus;
    keyControl_gezi sideFocus;
    LazyList rows;
    // The candidates of the last build, in grid order (what the pending rows came from).
    std::vector<JiLvinfo> candidates;
    clubsim::structs::Userteam* team = nullptr;
    clubsim::structs::TeamFormation* formation = nullptr;
    clubsim::structs::Player current;
    bool hasCurrent = false;
    bool currentOwned = false;
    int position = 0;
    bool guildMode = false;
    bool captainMode = false;
    int selectedPlayerId = 0;
    engine::ui::ScrollView* grid = nullptr;
    bool sideBound = false;
    bool cardsBound = false;
};

}  // namespace tq
