#pragma once
// The one driver of the remote walker for every program that walks the game's screens (the
// remote walk test, the desktop host's walk and gallery): the remote's keys, frames of 1/30 s,
// the answers awaited, the walked screen opened again by its opener over the walk's base screen,
// and at every focus reached the frames the pictures need to show in full.
#include <functional>

#include "tools/walk/RemoteWalker.h"
#include "tools/walk/ScreenOpeners.h"

namespace clubsim::walk {

class ScreenWalkDriver : public WalkDriver {
public:
    ScreenWalkDriver(ScreenOpeners& openers, WalkTarget target);

    void press(WalkKey key) override;
    void frame() override;
    bool settle() override;
    QuorvelLib::Scene* reopen() override;
    int exits() const override;
    // Profile pictures and emblems come from the picture server: downloaded, loaded in the
    // background and faded in. The frames run until every one of them shows in full (a download
    // that fails leaves its placeholder), within a limit of real time.
    void showFocus() override;
    void reachedFocus(const FocusSeen& seen) override;

    // What is done with each focus seen (the host's picture); nothing by default.
    std::function<void(const FocusSeen&)> onFocus;
    // Why the screen did not open again, when it did not.
    const std::string& lastError() const { return openers_.lastError(); }
    // Whether the pictures of some focus were still loading at the limit.
    bool picturesLate() const { return picturesLate_; }

private:
    ScreenOpeners& openers_;
    WalkTarget target_;
    bool picturesLate_ = false;
};

}  // namespace clubsim::walk
