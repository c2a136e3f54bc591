#include "net/SdkSettings.h"

namespace tq {

// Development values of the stand-in platform; a release build replaces them with the ids
// and key that the platform issued for the game.
SdkSettings SdkSettings::builtIn() {
    return {"100001", "200001", "1000000000000000001"};
}

}  // namespace tq
