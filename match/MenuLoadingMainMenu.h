#pragma once
// The one-second loading screen at the end of a match: the result, replay result or settlement
// screen puts it in its own place (returnLoading), the playback stays below it, and after a
// second it unwinds the scene stack to the menu the match was started from, chosen by the
// match mode (return2MenuFromIngame). A replay goes back to the screen that started it.
//
// The menus of the road are screens of later subsystems, recognised on the engine's stack by
// their ScreenOf class (ui/ScreenOf.h); the menus it opens on the way (a fresh stage map, chapter
// map or reward-card draw) come from the table of screen creators. When the menu to return to is
// not on the stack, it returns to the main menu at once, or runs a new one alone.
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"

namespace tq {

class MenuLoadingMainMenu : public MenuCommon {
public:
    // The match that just ended was a replay: returnLoading clears it, the replay result screen
    // sets it right after.
    static bool s_replayMode;

    // A new loading screen in place of the running one (no transition); the background
    // snapshot's owner is cleared first.
    static void returnLoading();
    // Chooses the menu to return to and unwinds to it; nothing while a screen change is
    // pending (the loading screen tries again next frame). Reads no member of a screen.
    static void return2MenuFromIngame();

    bool onInit() override;
    void onUpdate(float dt) override;
    void back() override {}

    float getElapsedTime() const { return elapsedTime; }

private:
    float elapsedTime = 0;
};

// The menus a match returns to, as the stack operations test them.
using ReturnMenuMain = ScreenOf<ScreenType::MenuMain>;
using ReturnMenuChapter = ScreenOf<ScreenType::MenuChapter>;
using ReturnMenuStage = ScreenOf<ScreenType::MenuStage>;
using ReturnMenuGradeLeague = ScreenOf<ScreenType::MenuGradeLeague>;
using ReturnMenuCampMatch = ScreenOf<ScreenType::MenuCampMatch>;
using ReturnMenuNoticeCenter = ScreenOf<ScreenType::MenuNoticeCenter>;
using ReturnMenuLadder = ScreenOf<ScreenType::MenuLadder>;
using ReturnMenuPvPSearch = ScreenOf<ScreenType::MenuPvPSearch>;
using ReturnMenuFriendBooster = ScreenOf<ScreenType::MenuFriendBooster>;
using ReturnMenuUnion = ScreenOf<ScreenType::MenuUnion>;

}  // namespace tq
