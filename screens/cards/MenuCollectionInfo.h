#pragma once
// The large view of one collection card: its four abilities, the positions it plays, level,
// rank stars, position tags, flair, picture and property. Its one button closes it.
//
// Layout "res/uis/ccbPlayerCard.csb": labels "Attack", "Control", "Defence", "GKAbility",
// "level", "flair"; position marks "GK", "DL", "DC", "DR", "ML", "MC", "MR", "LFR", "ST", "RFR";
// star holder "Rank" (stars "res/uis/ctrls/CtrlRankStarsBig.csb"); sprites "posTag1" to
// "posTag4"; picture holder "touxiang" (with "name", "bg", "photo", "nodeBT" and the sprite
// "property"); buttons "btn_ok" and "btn_quxiao".
#include "Player_types.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuCollectionInfo : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerCard.csb";
    // The middle of the 1364-wide design screen, where the one button stands.
    static constexpr float kOkX = 682.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    virtual clubsim::structs::Player getMyPlayer() { return player; }
    // Stores a copy of the card to show; called before onInit.
    virtual void setMyPlayer(const clubsim::structs::Player& shown) { player = shown; }

    void onclose(engine::Ref* sender, engine::ui::TouchEventType type);

private:
    clubsim::structs::Player player;
};

}  // namespace tq
