#pragma once
// The script screens (ScriptScreens) for a main menu class and a nickname screen class: the
// screens layer installs one instance, for example
//     static tq::ScriptScreensOf<tq::MenuMain, tq::MenuChangeNickName> screens;
//     tq::ScriptScreens::install(&screens);
// so that "POPTOMAINMENU" and "INPUT_NICK_NAME" reach those screens without the game layer
// knowing them.
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "game/ScriptScreens.h"

namespace tq {

template <class MainMenu, class NickNameScreen>
class ScriptScreensOf : public ScriptScreens {
public:
    // The creation idiom (QuorvelLib::pushScreen): a ready screen is pushed, one that failed is
    // deleted.
    void openNickNameScreen() override { QuorvelLib::pushScreen<NickNameScreen>(); }

    // Pops both scene stacks until the main menu is on top. Nothing while a scene transition
    // runs, when no main menu is on the engine's stack, when the framework's stack holds fewer
    // than two screens or when the main menu is already on top.
    void popToMainMenu() override { QuorvelLib::Director::popSceneToFirst<MainMenu>(); }
};

}  // namespace tq
