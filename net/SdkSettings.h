#pragma once
// The game's identity with the TV platform, handed to its SDK at start-up. These are settings
// of the build: builtIn() holds this build's values in one place, and a host or a build
// configuration gives others to the bridge before it initialises.
#include <string>

namespace tq {

struct SdkSettings {
    std::string cpId;    // content-provider id with the platform
    std::string gameId;  // the game's id with the platform
    std::string key;     // the game's key with the platform, 19 decimal digits; never logged

    static SdkSettings builtIn();
};

}  // namespace tq
