#pragma once
// The game as the desktop host runs it: the platform SDK stand-in is told what its
// initialisation answers (the login server's address from CLUBSIM_LOGIN_SERVER, the platform
// user from CLUBSIM_PLATFORM_USER), then the library's native entry runs as the engine would call
// it, installing the crash handler and creating the application object, which the host runs.
// Once it has launched, the host wires the rest of what it was given (the account-service and
// picture bases) and lets the game end the host when it leaves.
#include <memory>
#include <string>

namespace engine {
class Application;
}

namespace desktop {

// The SDK's initialisation answer for a login server (and a platform user): a JSON object with
// "loginServer", "userId" and "ChannelName".
std::string platformInitAnswer(const std::string& loginServer, const std::string& platformUser);

// Scripts the SDK stand-in from the environment (nothing when CLUBSIM_LOGIN_SERVER is unset),
// runs the native entry and hands over the application it created.
std::unique_ptr<engine::Application> makeGameApplication();

// After the launch (the state store and the URL table exist): the account-service base
// (CLUBSIM_ACCOUNT_SERVER) and the picture base (CLUBSIM_PICTURE_BASE), both the login server's
// when unset, go into the state store and the URL table; and the game's own exit (the exit
// question's yes, the OK after an account cancellation, a platform verification that failed)
// ends the director, so the host stops with status 0.
void wireLaunchedGame();

// Whether the game waits for something from a server: the overlay's loading panel shows, the
// running screen counts requests in flight, or a web picture is being downloaded.
bool gameScreenBusy();

// For the host's roads that start without the game's start-up (a stored match, a walk of one
// screen): the table of screen creators, the TV resources and the overlay, as the start-up
// installs them. The overlay loads the text table the screens read.
void installGameServices();

}  // namespace desktop
