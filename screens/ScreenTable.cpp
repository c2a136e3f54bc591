#include "screens/ScreenTable.h"

#include "game/GlobalData.h"
#include "game/MatchCommandBridge.h"
#include "game/ScriptScreens.h"
#include "game/ScriptScreensOf.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "screens/cups/MenuCampMatch.h"
#include "screens/cups/MenuPaiWeiSai_Main.h"
#include "screens/cups/MenuChampionships.h"
#include "screens/cups/MenuGuildChampionship.h"
#include "screens/cups/MenuGuildChampionshipFlow.h"
#include "screens/cards/MenuCollection.h"
#include "screens/cards/MenuFragment.h"
#include "screens/cards/MenuGachaNew.h"
#include "screens/cards/MenuTranningRoom.h"
#include "screens/cards/MenuStorage.h"
#include "net/Iapmgr.h"
#include "screens/hub/MenuCDkey.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuMain.h"
#include "screens/login/LoginScreens.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuBangding.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/MenuDengLv.h"
#include "screens/leagues/MenuChoiceRewardCards.h"
#include "screens/leagues/MenuGradeLeague.h"
#include "screens/leagues/MenuGradeLeaguePowerEffect.h"
#include "screens/leagues/MenuGradeLeagueTactics.h"
#include "screens/leagues/MenuLadder.h"
#include "screens/leagues/MenuLadderExchange.h"
#include "screens/leagues/MenuLeaderboard.h"
#include "screens/leagues/MenuPvPDetail.h"
#include "screens/leagues/MenuPvPLogs.h"
#include "screens/leagues/MenuPvPSearch.h"
#include "screens/leagues/MenuPvpBonusInfo.h"
#include "screens/login/MenuXiugaiBangding.h"
#include "screens/squad/MenuAdvance.h"
#include "screens/squad/MenuEvolution.h"
#include "screens/social/MenuChat.h"
#include "screens/social/MenuFriendBooster.h"
#include "screens/social/MenuUnion.h"
#include "screens/social/MenuUnionFormations.h"
#include "screens/social/MenuUnionMembers.h"
#include "screens/social/MenuUserDetail.h"
#include "screens/squad/MenuFormation.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuPlayerState.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/squad/MenuTrainning.h"
#include "screens/shops/MenuAddEnergy.h"
#include "screens/shops/MenuBuyCoin.h"
#include "screens/shops/MenuBuyGamblingMoney.h"
#include "screens/shops/MenuBuySheild.h"
#include "screens/shops/MenuBuyStimulant.h"
#include "screens/shops/MenuShop.h"
#include "screens/shops/MenuJiFenRuKou.h"
#include "screens/shops/MenuShopCommodity.h"
#include "screens/shops/MenuShopPlayerPack.h"
#include "screens/shops/MenuShopRefresh.h"
#include "screens/shops/MenuShopDiamond.h"
#include "screens/shops/MenuMonthCard.h"
#include "screens/shops/MenuBigMonthCard.h"
#include "screens/shops/MenuStorageExpansion.h"
#include "screens/shops/MenuVIP.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuReplacePlayer.h"
#include "screens/squad/MenuUpdatePlayers.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "screens/rewards/MenuKnowledgeChallenge.h"
#include "screens/rewards/MenuOnlineRewards.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "screens/rewards/MenuTasks.h"
#include "screens/rewards/MenuAnnouncements.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "screens/rewards/MenuAchievement.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStoryFriends.h"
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
    setPreviewSceneCreator([] { return ScreenCreators::shared().make(ScreenType::ScnPreview); });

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
    creators.add<MenuStoryFriends>(ScreenType::MenuStoryFriends);

    creators.add<MenuFormation>(ScreenType::MenuFormation);
    creators.add<MenuReplacePlayer>(ScreenType::MenuReplacePlayer);
    // Player development: the grid of the hub's "btnUpdate" and its mode menu.
    creators.add<MenuUpdatePlayers>(ScreenType::MenuUpdatePlayers);
    creators.add<MenuPlayerUpdate_newTV>(ScreenType::MenuPlayerUpdate_newTV);
    // The card detail, and the condition and skill screens of the mode menu.
    creators.add<MenuPlayerDetail>(ScreenType::MenuPlayerDetail);
    creators.add<MenuPlayerState>(ScreenType::MenuPlayerState);
    creators.add<MenuUpdateSkill>(ScreenType::MenuUpdateSkill);
    // The development screens the mode menu opens.
    creators.add<MenuTrainning>(ScreenType::MenuTrainning);
    creators.add<MenuAdvance>(ScreenType::MenuAdvance);
    creators.add<MenuEvolution>(ScreenType::MenuEvolution);

    // Chat: the hub's "chatbtn" opens it after its friend list.
    creators.add<MenuChat>(ScreenType::MenuChat);
    // The friends club of the hub's "haoyoujiuba", with the hub's badge counts.
    creators.add<MenuFriendBooster>(ScreenType::MenuFriendBooster);

    // Cups: the list of the game-mode hub's "btnCup"; it opens the cup screens itself.
    creators.add<MenuChampionships>(ScreenType::MenuChampionships);
    // The guild cup screens the menu base's enterChampionship opens.
    creators.add<MenuGuildChampionship>(ScreenType::MenuGuildChampionship);
    creators.add<MenuGuildChampionshipFlow>(ScreenType::MenuGuildChampionshipFlow);
    // The camp-match hub, a prototype that the match's way back knows.
    creators.add<MenuCampMatch>(ScreenType::MenuCampMatch);
    // The ranked-season hub, a prototype that no screen opens yet; it opens its pages itself.
    creators.add<MenuPaiWeiSai_Main>(ScreenType::MenuPaiWeiSai_Main);

    // Another user's club card, which every list of users opens.
    creators.add<MenuUserDetail>(ScreenType::MenuUserDetail);
    // The formation grid of the line-up and of the guild formation view.
    creators.add<MenuUnionFormations>(ScreenType::MenuUnionFormations);
    // The home of one guild, for a guild row of the leaderboards.
    creators.add<MenuUnionMembers>(ScreenType::MenuUnionMembers);
    // The guild hub of a club without a guild, the confirm dialogs' answer 50.
    creators.add<MenuUnion>(ScreenType::MenuUnion);

    // Cards: the collection of the hub's "tujian".
    creators.add<MenuCollection>(ScreenType::MenuCollection);
    // The storage of the hub's "btnStorage", with its sales and item use.
    creators.add<MenuStorage>(ScreenType::MenuStorage);
    // The card draw of the hub's "btnGachaDoor" and the match analysis's "btnGacha".
    creators.add<MenuGachaNew>(ScreenType::MenuGachaNew);
    // The fragments of the hub's "btnFragment": exchange, clone, disassembly, where they drop.
    creators.add<MenuFragment>(ScreenType::MenuFragment);
    // The training rooms of the hub's "btnTrainingRoom", with their player picker.
    creators.add<MenuTranningRoom>(ScreenType::MenuTranningRoom);

    // Leagues, ladder and PvP: the main menu's PvP entry, its opponent search, the pop-up of the
    // attacks on the club, and the leaderboards.
    creators.add<MenuPvPSearch>(ScreenType::MenuPvPSearch);
    creators.add<MenuPvPDetail>(ScreenType::MenuPvPDetail);
    creators.add<MenuLeaderboard>(ScreenType::MenuLeaderboard);
    creators.add<MenuPvPLogs>(ScreenType::MenuPvPLogs);
    // The game-mode hub's reputation ladder and its exchange.
    creators.add<MenuLadder>(ScreenType::MenuLadder);
    creators.add<MenuLadderExchange>(ScreenType::MenuLadderExchange);
    // The leaderboards' PvP reward table.
    creators.add<MenuPvpBonusInfo>(ScreenType::MenuPvpBonusInfo);
    // The grade league's match choice and its power effect.
    creators.add<MenuGradeLeagueTactics>(ScreenType::MenuGradeLeagueTactics);
    creators.add<MenuGradeLeaguePowerEffect>(ScreenType::MenuGradeLeaguePowerEffect);
    creators.add<MenuGradeLeague>(ScreenType::MenuGradeLeague);
    // The reward-card draw the way back from a won grade-league match pushes over the league.
    creators.add<MenuChoiceRewardCards>(ScreenType::MenuChoiceRewardCards);

    // The shops, currencies and VIP.
    creators.add<MenuShop>(ScreenType::MenuShop);
    creators.add<MenuShopDiamond>(ScreenType::MenuShopDiamond);
    creators.add<MenuMonthCard>(ScreenType::MenuMonthCard);
    creators.add<MenuBigMonthCard>(ScreenType::MenuBigMonthCard);
    creators.add<MenuStorageExpansion>(ScreenType::MenuStorageExpansion);
    creators.add<MenuAddEnergy>(ScreenType::MenuAddEnergy);
    creators.add<MenuBuyCoin>(ScreenType::MenuBuyCoin);
    creators.add<MenuVIP>(ScreenType::MenuVIP);
    // The quick buys of the PvP search (shields), the condition screen (stimulant) and the confirm
    // dialog's betting-money button.
    creators.add<MenuBuySheild>(ScreenType::MenuBuySheild);
    creators.add<MenuBuyStimulant>(ScreenType::MenuBuyStimulant);
    creators.add<MenuBuyGamblingMoney>(ScreenType::MenuBuyGamblingMoney);
    creators.add<MenuShopCommodity>(ScreenType::MenuShopCommodity);
    creators.add<MenuShopPlayerPack>(ScreenType::MenuShopPlayerPack);
    creators.add<MenuJiFenRuKou>(ScreenType::MenuJiFenRuKou);
    creators.add<MenuShopRefresh>(ScreenType::MenuShopRefresh);
    // A paid order whose shop has closed keeps its receipt, so the overlay's polling confirms it.
    Iapmgr::getme()->setOrphanReceiptHandler([](const std::string& order, const std::string& product) {
        std::string key = order;
        std::string productId = product;
        std::string content = "ok";
        GlobalData::sharedGlobalData()->saveNewIAPReceipts(key, productId, content);
    });

    // Rewards: the quest screen of the hub's task button.
    creators.add<MenuTasks>(ScreenType::MenuTasks);
    // Notices: the viewer the hub pops up for new notices.
    creators.add<MenuAnnouncements>(ScreenType::MenuAnnouncements);
    creators.add<MenuNoticeCenter>(ScreenType::MenuNoticeCenter);
    // Rewards: the gift button's rewards hub, and the sign-in panel the main menu offers itself.
    creators.add<MenuRewards>(ScreenType::MenuRewards);
    creators.add<MenuSigninReward>(ScreenType::MenuSigninReward);
    creators.add<MenuOnlineRewards>(ScreenType::MenuOnlineRewards);
    creators.add<MenuKnowledgeChallenge>(ScreenType::MenuKnowledgeChallenge);
    // Rewards: the achievement screen of the hub's achievement button.
    creators.add<MenuAchievement>(ScreenType::MenuAchievement);

    // The start-up, the title and the login flow, and the account road they open.
    installLoginScreens();
}

}  // namespace tq
