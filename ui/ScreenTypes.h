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
    MenuChapter,
    MenuStage,
    MenuChapterRewards,
    MenuUserDetail,
    MenuFormation,
    ScnPreview,
    Count
};

// The class name of the screen ("MenuShopDiamond"); "" for Count.
const char* screenTypeName(ScreenType type);

}  // namespace tq
