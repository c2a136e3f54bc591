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
    MenuLoginMain,
    MenuAccountEnter,
    MenuCreateNewPlayer,
    MenuDengLv,
    MenuChangeNickName,
    // The menus a finished match returns to (match/MenuLoadingMainMenu), and the screens the
    // match's analysis opens.
    MenuChapter,
    MenuStage,
    // A friend's profile, which the story's friends open.
    MenuUserDetail,
    MenuGradeLeague,
    MenuChoiceRewardCards,
    MenuLadder,
    MenuPvPSearch,
    MenuCampMatch,
    MenuFriendBooster,
    MenuNoticeCenter,
    MenuGachaNew,
    MenuShopPlayerPack,
    // The match's own screens that other screens open: the preview before a match (the feature
    // menus), and the result screens (the playback).
    ScnPreview,
    ScnGameEnd,
    ScnGameEndReplay,
    // Opened by the main menu, the game-mode hub and the profile (and, for the nickname and
    // gift-code screens, by the new-player intro and the shop hub).
    MenuCDkey,
    MenuBangding,
    MenuXiugaiBangding,
    MenuFormation,
    MenuUpdatePlayers,
    MenuChapterRewards,
    MenuCollection,
    MenuFragment,
    MenuTranningRoom,
    MenuChat,
    MenuLeaderboard,
    MenuPvPLogs,
    MenuChampionships,
    MenuJiFenRuKou,
    MenuMonthCard,
    MenuShop,
    MenuShopRefresh,
    MenuTasks,
    MenuOnlineRewards,
    MenuAchievement,
    MenuKnowledgeChallenge,
    MenuRewards,
    MenuSigninReward,
    MenuAnnouncements,
    // The squad's replacement and captain choice, which the guild's formation view opens too,
    // and the formation picker the line-up opens.
    MenuReplacePlayer,
    MenuUnionFormations,
    // The player card detail, which the squad, the storage and the card draw open.
    MenuPlayerDetail,
    // The development screens the development mode menu opens for one card.
    MenuTrainning,
    MenuAdvance,
    MenuEvolution,
    MenuUpdateSkill,
    MenuPlayerState,
    // The stimulant purchase, which the condition screen offers.
    MenuBuyStimulant,
    // The story's friends grid, which the cup list opens too.
    MenuStoryFriends,
    // The PvP entry's opponent search and its shield shop.
    MenuPvPDetail,
    MenuBuySheild,
    // The leaderboards' credit reward table.
    MenuPvpBonusInfo,
    // The reputation ladder's exchange.
    MenuLadderExchange,
    // The guild home, which the leaderboards open for a guild row (after setCurGuildId).
    MenuUnionMembers,
    // The ranked-season prototype hub, which no screen opens yet.
    MenuPaiWeiSai_Main,
    // The grade league's match choice and the power effect it shows before a match with power.
    MenuGradeLeagueTactics,
    MenuGradeLeaguePowerEffect,
    Count
};

// The class name of the screen ("MenuShopDiamond"); "" for Count.
const char* screenTypeName(ScreenType type);

}  // namespace tq
