#pragma once
// The development mode menu of one card: card training, soul training, advancing, rank-up and
// breakthrough ("mode0" to "mode4", their tags 0 to 4), skills ("btnjinengtiaozhen") and
// condition ("btnzhuangtaitiaozhen"). Each button checks the club level against its own gate and
// opens its screen for the menu's card, or tells the level still needed (text 1469). The grid
// and MenuCommon::EnterPlayerUpdateMenu open it and give it the card after onInit; it stays
// below the screen it opened, so one card can be developed in several modes in a row. A card no
// longer in the user team (fed to another one) opens nothing.
//
// Layout "res/uis/ccbPlayerQianghua.csb".
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuPlayerUpdate_newTV : public MenuCommon,
                               public PlayerUpgradeEntry,
                               public ScreenOf<ScreenType::MenuPlayerUpdate_newTV> {
public:
    static constexpr const char* kLayout = "res/uis/ccbPlayerQianghua.csb";
    static constexpr int kModes = 5;

    // The last mode button pressed.
    virtual int getCurMode() const { return mode; }
    virtual void setCurMode(int value) { mode = value; }

    bool onInit() override;
    void onUpdate(float dt) override;
    void setPlayerId(int id) override { playerId = id; }
    int getPlayerId() const { return playerId; }

    void initbutton();
    void onMode(engine::Ref* sender, engine::ui::TouchEventType type);
    // Opens the screen of the mode (0 to 4) when the club level allows it.
    void onModeEx(int value);
    void jineng(engine::Ref* sender, engine::ui::TouchEventType type);
    void zhuangtaitiaozhen(engine::Ref* sender, engine::ui::TouchEventType type);

    keyControl_gezi& getFocus() { return focus; }

private:
    // Whether the menu's card is still in the user team (logged when not).
    bool playerInTeam() const;
    // The club level is above the gate; otherwise text 1469 with the level needed.
    bool levelAbove(int gate);
    // Skills and condition: the card as the store's current player, then the screen.
    void openWithCurrentPlayer(ScreenType type, int gate);

    int mode = 0;
    int playerId = 0;
    keyControl_gezi focus;
};

}  // namespace tq
