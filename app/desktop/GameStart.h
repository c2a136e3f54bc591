#pragma once
// The game as the desktop host runs it: the platform SDK stand-in is told what its
// initialisation answers (the login server's address from CLUBSIM_LOGIN_SERVER, the platform
// user from CLUBSIM_PLATFORM_USER), then the library's native entry runs as the engine would call
// it, installing the crash handler and creating the application object, which the host runs.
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

}  // namespace desktop
