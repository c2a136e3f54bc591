#pragma once
// The desktop host: runs the library on Linux. It sets the writable directory and the
// packaged-resource root, routes the engine log to standard output and drives the director's
// loop at 30 frames per second on a real clock, or for a fixed number of frames. It can show
// the frames in a window (keyboard = remote, mouse = touch), write PNG pictures of them with
// no display, and play a scripted session of keys and touches. docs/desktop-host.md has the
// command line and the script format.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
namespace render {
class TextInput;
}
}  // namespace engine

namespace desktop {

struct HostOptions {
    long frames = -1;          // negative: run until the director ends or the process is stopped
    bool realClock = true;     // pace frames at 1/30 s; off with --fast
    bool window = false;       // show the frames in a window (needs a display)
    std::string resourceRoot;  // the packaged resources (holds "datas/" and "datas/res/")
    std::string writablePath;  // the game's writable directory
    std::string shotFile;      // a picture of the last frame
    std::string shotsDir;      // a picture whenever the running scene changes
    std::string keysFile;      // a scripted session
    // A stored match to play back: the two squads and the result (--match CLUB0 CLUB1 RESULT).
    std::vector<std::string> matchFiles;
    long seed = 1;       // the random source's seed (--seed N)
    bool seedGiven = false;
    bool stage = false;  // run the engine alone on its stage instead of the game (--stage)
    // One screen walked with the remote over the stand-in world, a picture per focus position
    // into the directory (--walk SCREEN DIR).
    std::string walkScreen;
    std::string walkDir;
    // How many levels of the screens its centre key opens are walked too (--walk-depth N); the
    // centre key is pressed only from 1 on.
    int walkDepth = 0;
    // With --walk: the file the walk's rows of the remote walk's table go to (--walk-rows FILE).
    std::string walkRows;
    // Every screen and panel walked one level deep, their pictures and an index.html into the
    // directory (--gallery DIR).
    std::string galleryDir;
};

enum class ParseResult { Run, Help, Error };

// Parses the command line. Help: the usage was printed to standard output; Error: a bad
// argument, the usage was printed to standard error.
ParseResult parseHostOptions(int argc, char** argv, HostOptions& options);
void printUsage(bool toStandardOutput);

// What the host runs. The application's launch hook starts the game; without one the host
// runs the engine alone on a stage that shows it is running and logs the keys and touches it
// gets. The text input is the attached text field the window and the script type into; without
// one the host types into the engine's input method.
struct HostHooks {
    std::function<std::unique_ptr<engine::Application>()> makeApplication;
    engine::render::TextInput* textInput = nullptr;
    // Run once after the application's launch hook, before the first frame: where the game is
    // wired to what the host was given.
    std::function<void()> launched;
    // Whether the game is busy: it waits for an answer (a loading panel shows, a request of the
    // screen is in flight, a picture is being downloaded). A script's wait is met only while it
    // is not, nor is any HTTP request of the engine in flight.
    std::function<bool()> busy;
};

// Runs the host; the process exit status: 0 (also when the game ends itself: the director was
// ended), 1 when the launch, the window or a picture failed, 2 for a script that does not read.
int runHost(const HostOptions& options, const HostHooks& hooks = HostHooks());

// The file name of a picture taken when a scene starts running: the frame and the scene's
// name (or its class), as "000031-MenuMain.png".
std::string shotFileName(long frame, const std::string& sceneName);

}  // namespace desktop
