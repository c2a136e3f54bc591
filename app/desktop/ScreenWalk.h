#pragma once
// The host's --walk: one screen of the table of screen creators (or a panel its opener opens),
// opened over the stand-in game server's world (in process, on loopback) for a club logged in as
// the login chain leaves it, walked with the remote alone by the remote walker through the walk
// library (tools/walk, the one the remote walk test uses), with a picture written for every focus
// position the arrows reach. docs/desktop-host.md describes it.
#include <memory>
#include <string>
#include <vector>

#include "tools/walk/RemoteWalker.h"
#include "tools/walk/ScreenOpeners.h"

namespace clubsim::walk {
class WalkWorld;
}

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

// One picture a walk wrote: the focus it shows and its file's name.
struct WalkPicture {
    std::string screen;
    std::string openedFrom;
    std::string entry;
    int presses = 0;
    std::string file;
};

// What a walk of one target found, with its pictures.
struct WalkedScreen {
    std::string target;
    bool opened = false;
    std::string error;
    clubsim::walk::WalkReport report;
    std::vector<WalkPicture> pictures;
    bool picturesFailed = false;
};

// The game and the world of a walk, as the remote walk test sets them: the game prepared
// without its start-up over the packaged resources, the world on loopback on the walk's clock.
class WalkSetup {
public:
    explicit WalkSetup(const HostOptions& options);
    ~WalkSetup();
    // The game and the world; false (with a log line) when the world did not start.
    bool start();
    // The club the target's walk plays, logged in; false (with a log line) when it could not.
    bool logIn(const clubsim::walk::WalkTarget& target);
    // Walks the target down to the depth, a picture per focus position into the directory.
    WalkedScreen walk(const clubsim::walk::WalkTarget& target, const std::string& dir, int depth);

private:
    const HostOptions& options_;
    std::unique_ptr<clubsim::walk::WalkWorld> world_;
    std::unique_ptr<clubsim::walk::ScreenOpeners> openers_;
};

}  // namespace desktop
