#include "ui/ScreenTypes.h"

namespace tq {

// The switch goes by enumerator, not by position: MenuFormation comes after ScnGameEndReplay in
// the enum but far before it here. Adding or moving an enumerator in the header therefore shifts
// no name, while renaming one means changing both its case label and its literal. Compare results
// by their text, not by pointer.
const char* screenTypeName(ScreenType type) {
    switch (type) {
        case ScreenType::MenuShopDiamond:
            return "MenuShopDiamond";
        case ScreenType::MenuStorageExpansion:
            return "MenuStorageExpansion";
        case ScreenType::MenuVIP:
            return "MenuVIP";
        case ScreenType::MenuAddEnergy:
            return "MenuAddEnergy";
        case ScreenType::MenuBuyCoin:
            return "MenuBuyCoin";
        case ScreenType::MenuBuyGamblingMoney:
            return "MenuBuyGamblingMoney";
        case ScreenType::MenuBigMonthCard:
            return "MenuBigMonthCard";
        case ScreenType::MenuIntro:
            return "MenuIntro";
        case ScreenType::MenuLoginFlow:
            return "MenuLoginFlow";
        case ScreenType::MenuMain:
            return "MenuMain";
        case ScreenType::MenuUnion:
            return "MenuUnion";
        case ScreenType::MenuGuildChampionship:
            return "MenuGuildChampionship";
        case ScreenType::MenuGuildChampionshipFlow:
            return "MenuGuildChampionshipFlow";
        case ScreenType::MenuPlayerUpdate_newTV:
            return "MenuPlayerUpdate_newTV";
        case ScreenType::MenuStorage:
            return "MenuStorage";
        case ScreenType::MenuShopCommodity:
            return "MenuShopCommodity";
        case ScreenType::MenuChapter:
            return "MenuChapter";
        case ScreenType::MenuStage:
            return "MenuStage";
        case ScreenType::MenuChapterRewards:
            return "MenuChapterRewards";
        case ScreenType::MenuUserDetail:
            return "MenuUserDetail";
        case ScreenType::MenuFormation:
            return "MenuFormation";
        case ScreenType::MenuGradeLeague:
            return "MenuGradeLeague";
        case ScreenType::MenuChoiceRewardCards:
            return "MenuChoiceRewardCards";
        case ScreenType::MenuLadder:
            return "MenuLadder";
        case ScreenType::MenuPvPSearch:
            return "MenuPvPSearch";
        case ScreenType::MenuCampMatch:
            return "MenuCampMatch";
        case ScreenType::MenuFriendBooster:
            return "MenuFriendBooster";
        case ScreenType::MenuNoticeCenter:
            return "MenuNoticeCenter";
        case ScreenType::MenuGachaNew:
            return "MenuGachaNew";
        case ScreenType::MenuShopPlayerPack:
            return "MenuShopPlayerPack";
        case ScreenType::ScnPreview:
            return "ScnPreview";
        case ScreenType::ScnGameEnd:
            return "ScnGameEnd";
        case ScreenType::ScnGameEndReplay:
            return "ScnGameEndReplay";
        // Count marks the end of the enum and is no screen, so it breaks out to the return after
        // the switch.
        case ScreenType::Count:
            break;
    }
    // An empty string rather than null, so a caller can build a std::string from the result
    // without a check, as StandInScreen::onInit does.
    return "";
}

}  // namespace tq
