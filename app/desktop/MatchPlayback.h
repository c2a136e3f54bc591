#pragma once
// The host's match playback (--match): an application whose launch sets up the window, the
// search paths, the data tables and the game's scripts, reads the stored match and runs the
// playback scene built by its creation protocol. The end of the match leads through the result
// screens of the table of screen creators (installed here) and the road back to the menus, whose
// screens are the table's stand-ins until their subsystems land.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace desktop {

std::unique_ptr<engine::Application> makeMatchPlayback(const std::vector<std::string>& files, long seed);

}  // namespace desktop
