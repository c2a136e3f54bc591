#pragma once
// The screens that the menu frame opens but that later subsystems build: each has one name
// here, the key of the table of screen creators (ScreenCreators.h). A screen of any subsystem
// that is opened from another subsystem gets a line here, so no subsystem includes another
// one's screen headers.
namespace tq {

enum class ScreenType {
    MenuShopDiamond,
    MenuStorageExpansion,
    MenuVIP,
    MenuAddEnergy,
    MenuBuyCoin,
    MenuBuyGamblingMoney,
    MenuBigMonthCard,
    MenuIntro,
    MenuLoginFlow,
    MenuMain,
    MenuUnion,
    MenuGuildChampionship,
    MenuGuildChampionshipFlow,
    MenuPlayerUpdate_newTV,
    MenuStorage,
    MenuShopCommodity,
    // Opened by the main menu, the game-mode hub and the profile (and, for the nickname and
    // gift-code screens, by the new-player intro and the shop hub).
    MenuChangeNickName,
    MenuCDkey,
    MenuLoginMain,
    MenuAccountEnter,
    MenuBangding,
    MenuXiugaiBangding,
    MenuFormation,
    MenuUpdatePlayers,
    MenuChapter,
    MenuChapterRewards,
    MenuCollection,
    MenuFragment,
    MenuGachaNew,
    MenuTranningRoom,
    MenuChat,
    MenuFriendBooster,
    MenuGradeLeague,
    MenuPvPSearch,
    MenuLeaderboard,
    MenuPvPLogs,
    MenuLadder,
    MenuChampionships,
    MenuJiFenRuKou,
    MenuMonthCard,
    MenuShop,
    MenuShopRefresh,
    MenuTasks,
    MenuOnlineRewards,
    MenuAchievement,
    MenuNoticeCenter,
    MenuKnowledgeChallenge,
    MenuRewards,
    MenuSigninReward,
    MenuAnnouncements,
    Count
};

// The class name of the screen ("MenuShopDiamond"); "" for Count.
const char* screenTypeName(ScreenType type);

}  // namespace tq
