#pragma once
// What the framework asks of the app-wide overlay (the scene registered with
// Director::setNotificationScene): its loading panel, the help request, the damaged-file
// dialog and whether it swallows input. The overlay class implements this next to its scene
// base; while the registered overlay does not (or none is registered) the screens' requests
// show no panel and ask for no help, nothing is told of a damaged file, and no input is
// swallowed.
#include <string>

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace QuorvelLib {

class OverlayServices {
public:
    virtual ~OverlayServices() = default;

    // Makes the loading panel visible; repeated calls keep it visible.
    virtual void showWebLoading() = 0;
    virtual void hideWebLoading() = 0;
    // Asks the server for the help text of the id and shows it when it comes.
    virtual void getHelp(int helpId) = 0;
    // Tells the player that a game file (a layout a screen needs) is damaged and offers a
    // restart and an exit. An overlay that does not override it shows nothing.
    virtual void showDamagedFile(const std::string& file) {}
    // True, with the event stopped, while the overlay swallows input (its loading panel is
    // visible). Its own touch listener asks with each touch; the key manager asks with no
    // touch and a blank event before it handles the back and centre keys. An overlay that
    // does not override it swallows nothing.
    virtual bool TouchEvent(engine::Touch* touch, engine::Event* event) { return false; }
};

}  // namespace QuorvelLib
