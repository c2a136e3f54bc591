#pragma once
// The host's --gallery: every screen type the table of screen creators builds and every panel
// its opener opens, each walked one level deep over a fresh stand-in world as the remote walk
// test walks it (tools/walk), with a picture of its first view and of every focus position, and
// an index.html that pages through them: a section per subsystem, a row per screen walked with
// its pictures, the walk's counts and what the walk found against its rules
// (docs/desktop-host.md).
#include <string>
#include <vector>

#include "app/desktop/ScreenWalk.h"

namespace desktop {

struct HostOptions;

// Walks everything into the directory and writes its index; the exit status: 0, 1 when a
// picture, the index or the world failed (a screen that did not open is a finding of the index).
int runGallery(const HostOptions& options);

// The subsystem a screen's class belongs to (the folder of its header: "shops", "match", ...),
// "" for one not known.
std::string subsystemOf(const std::string& screen);

// The index of the walks: one section per subsystem (in the order of the game's road), one row
// per screen walked with its pictures as links, its counts and its findings.
std::string galleryIndex(const std::vector<WalkedScreen>& walked);

}  // namespace desktop
