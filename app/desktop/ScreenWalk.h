#pragma once
// The host's --walk: one screen of the table of screen creators, opened over the stand-in game
// server's world (in process, on loopback) for a new club, walked with the remote alone by the
// remote walker (tests/support/RemoteWalker.h), with a picture written for every focus position
// the arrows reach. docs/desktop-host.md describes it.
#include <string>

namespace desktop {

struct HostOptions;

// Walks the screen named by its type ("MenuMain") and writes the pictures into the directory;
// the process exit status: 0, 1 when the world, the screen or a picture failed, 2 for a screen
// name the table does not know.
int runScreenWalk(const HostOptions& options);

// The picture of a reached focus position: its order, the screen, the entry and the presses
// that reach it ("003-MenuMain-btnMode-0.png"); characters other than letters, digits, '_',
// '-' and '.' become '_'.
std::string walkPictureName(int order, const std::string& screen, const std::string& entry, int presses);

}  // namespace desktop
