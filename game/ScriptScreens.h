#pragma once
// The screens that the tutorial hooks of the game's Lua API open: the nickname entry screen
// and the way back to the main menu. The screens layer implements this and installs it; the
// hooks only ask for the screen.
namespace tq {

class ScriptScreens {
public:
    virtual ~ScriptScreens() = default;

    // Builds the nickname screen and pushes it when it initialised; nothing is pushed (and the
    // screen is dropped) when it did not.
    virtual void openNickNameScreen() = 0;
    // Pops scenes until the main menu is on top, when one is on the stack and no scene
    // transition runs.
    virtual void popToMainMenu() = 0;

    // The installed screens, or null before the screens layer has installed itself. Not owned;
    // whoever installs uninstalls (nullptr) before going away. A runtime reset uninstalls.
    static ScriptScreens* current();
    static void install(ScriptScreens* screens);
};

}  // namespace tq
