#pragma once
// The desktop host: runs the library headless on Linux. It sets the writable directory and the
// packaged-resource root, routes the engine log to standard output and drives the director's
// loop at 30 frames per second on a real clock, or for a fixed number of frames.
#include <string>

namespace desktop {

struct HostOptions {
    long frames = -1;          // negative: run until the director ends or the process is stopped
    bool realClock = true;     // pace frames at 1/30 s; off with --fast
    std::string resourceRoot;  // the packaged resources (holds "datas/" and "datas/res/")
    std::string writablePath;  // the game's writable directory
};

// Parses the command line; returns false (and prints the usage) on a bad argument.
bool parseHostOptions(int argc, char** argv, HostOptions& options);

// Runs the host; the process exit status.
int runHost(const HostOptions& options);

}  // namespace desktop
