#pragma once
// The game-mode hub that the main menu's mode button opens: the story campaign, the reputation
// ladder, the championships and the guild cup. The ladder, the championships and the guild cup
// open at a club level of the server configuration; a locked mode shows a lock over its greyed
// button (re-checked on every entry), and its button only says at which level it opens. The
// guild cup is not open in this build whatever the level.
//
// Layout "res/uis/ccbGameModeMenu.csb": buttons "btnPVE", "btnLadder", "btnCup", "btnGuild";
// lock nodes "cupLockNode", "ladderLockNode", "guildLockNode" with the labels "lblCupLocker",
// "lblLaderLocker", "lblGuildLocker".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuGameMode : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbGameModeMenu.csb";
    static constexpr int kChampionshipsCode = 56;

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    // The three gates: lock shown, its label and grey shading below the limit; hidden and the
    // normal shading from the limit on.
    void checkFunctionOpen();
    void zhengfuzhil();
    void onLadder();
    void onWorldCup();
    void onUnionCup();

    keyControl_gezi& getKeyState() { return keyState; }

private:
    keyControl_gezi keyState;
};

}  // namespace tq
