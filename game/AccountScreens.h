#pragma once
// The screens the account store hands over to once a login has been chosen: the login flow
// that logs the active club in automatically, or the account picker when the club's server is
// not in the server list. The start-up and login screens implement this and install it; the
// store only decides which one to open.
namespace tq {

class AccountScreens {
public:
    virtual ~AccountScreens() = default;

    // The login flow in its automatic-login start state. With popAll the scene stack is
    // emptied and the flow runs as the only scene; otherwise it replaces the top scene through
    // a 0.8 second fade. False when the screen did not initialise (nothing was shown).
    virtual bool openAutoLogin(bool popAll) = 0;
    // The account picker, listing the stored accounts' clubs and refreshing them; it replaces
    // the top scene without a transition. False when it did not initialise.
    virtual bool openAccountPicker() = 0;

    // The installed screens, or null before the screens layer has installed itself. Not owned;
    // whoever installs uninstalls (nullptr) before going away. A runtime reset uninstalls.
    static AccountScreens* current();
    static void install(AccountScreens* screens);
};

}  // namespace tq
