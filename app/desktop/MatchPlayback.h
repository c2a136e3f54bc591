#pragma once
// The host's match playback (--match): an application whose launch sets up the window, the
// search paths, the data tables and the game's scripts, reads the stored match and runs the
// playback scene built by its creation protocol. The end of the match is pushed to the logged
// stand-in of the result screens.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace desktop {

std::unique_ptr<engine::Application> makeMatchPlayback(const std::vector<std::string>& files, long seed);

}  // namespace desktop
