#pragma once
// The comparison popup of the replacement screen: the player now in a place (the store's current
// player) beside the candidate (its new player), with name, level, flair, rank stars, the four
// abilities, picture and skills; "btnReplace" applies the replacement through the replacement
// screen below it, the back key closes the popup with nothing changed.
//
// Layout "res/uis/ccbPlayerDetailCompare.csb": nodes "curPlayer", "newPlayer", "PopUpTips",
// button "btnReplace"; panels "res/uis/ctrls/CtrlPlayerDetailComparebtn.csb" ("playerName",
// "level", "flair", "rank", "Attack", "Control", "Defence", "GKAbility", "avatar_left",
// "avatar_right", "skill0" to "skill4").
#include "Player_types.h"
#include "platform/engine/Color.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

// The colour of a skill grade (0 to 4; anything else is clamped).
engine::Color3B SkillColor2(int grade);

class MenuPalyerCompare : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerDetailCompare.csb";
    static constexpr const char* kPanelLayout = "res/uis/ctrls/CtrlPlayerDetailComparebtn.csb";

    bool onInit() override;
    void onUpdate(float dt) override;

    void initbutton();
    void setPlayerDetail(engine::Node* parent, clubsim::structs::Player& player, bool isNew);
    void onReplace(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_gezi& getFocus() { return focus; }

private:
    engine::Node* tips = nullptr;
    keyControl_gezi focus;
};

}  // namespace tq
