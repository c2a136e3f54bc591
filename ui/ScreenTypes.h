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
    // The menus a finished match returns to (match/MenuLoadingMainMenu), and the screens the
    // match's analysis opens.
    MenuChapter,
    MenuStage,
    // The story's reward popup and the screens the story opens.
    MenuChapterRewards,
    MenuUserDetail,
    MenuFormation,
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
    Count
};

// The class name of the screen ("MenuShopDiamond"); "" for Count.
const char* screenTypeName(ScreenType type);

}  // namespace tq
