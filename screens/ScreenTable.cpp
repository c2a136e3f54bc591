#include "screens/ScreenTable.h"

#include "game/MatchCommandBridge.h"
#include "game/ScriptScreens.h"
#include "game/ScriptScreensOf.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "screens/hub/MenuCDkey.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuMain.h"
#include "screens/login/LoginScreens.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuBangding.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/MenuDengLv.h"
#include "screens/login/MenuXiugaiBangding.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuPlayerState.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "screens/rewards/MenuTasks.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "ui/ScreenCreators.h"

namespace tq {

void installScreenTable() {
    ScreenCreators& creators = ScreenCreators::shared();
    // One line per screen as its subsystem lands, with the screen's header included above.
    // Every type not listed is a stand-in.
    creators.add<ScnPreview>(ScreenType::ScnPreview);
    creators.add<ScnGameEnd>(ScreenType::ScnGameEnd);
    creators.add<ScnGameEndReplay>(ScreenType::ScnGameEndReplay);
    // The script global "PLAYMATCH" shows the preview too.
    setPreviewSceneCreator([] { return ScreenCreators::shared().create(ScreenType::ScnPreview); });

    creators.add<MenuMain>(ScreenType::MenuMain);
    creators.add<MenuChangeNickName>(ScreenType::MenuChangeNickName);
    creators.add<MenuCDkey>(ScreenType::MenuCDkey);

    // The screens the game's Lua commands open ("POPTOMAINMENU", "INPUT_NICK_NAME").
    static ScriptScreensOf<MenuMain, MenuChangeNickName> scriptScreens;
    ScriptScreens::install(&scriptScreens);

    creators.add<MenuAccountEnter>(ScreenType::MenuAccountEnter);
    creators.add<MenuCreateNewPlayer>(ScreenType::MenuCreateNewPlayer);
    creators.add<MenuDengLv>(ScreenType::MenuDengLv);
    creators.add<MenuBangding>(ScreenType::MenuBangding);
    creators.add<MenuXiugaiBangding>(ScreenType::MenuXiugaiBangding);

    creators.add<MenuChapter>(ScreenType::MenuChapter);
    creators.add<MenuStage>(ScreenType::MenuStage);
    creators.add<MenuChapterRewards>(ScreenType::MenuChapterRewards);

    creators.add<MenuFormation>(ScreenType::MenuFormation);
    creators.add<MenuReplacePlayer>(ScreenType::MenuReplacePlayer);
    // Player development: the grid of the hub's "btnUpdate" and its mode menu.
    creators.add<MenuUpdatePlayers>(ScreenType::MenuUpdatePlayers);
    creators.add<MenuPlayerUpdate_newTV>(ScreenType::MenuPlayerUpdate_newTV);
    // The card detail, and the condition and skill screens of the mode menu.
    creators.add<MenuPlayerDetail>(ScreenType::MenuPlayerDetail);
    creators.add<MenuPlayerState>(ScreenType::MenuPlayerState);
    creators.add<MenuUpdateSkill>(ScreenType::MenuUpdateSkill);

    // Rewards: the quest screen of the hub's task button.
    creators.add<MenuTasks>(ScreenType::MenuTasks);

    // The start-up, the title and the login flow, and the account road they open.
    installLoginScreens();
}

}  // namespace tq
