#pragma once
// What the screen base asks of the app-wide overlay (the scene registered with
// Director::setNotificationScene): its loading panel and the help request. The overlay class
// implements this next to its scene base; while the registered overlay does not (or none is
// registered) the screens' requests show no panel and ask for no help.
namespace QuorvelLib {

class OverlayServices {
public:
    virtual ~OverlayServices() = default;

    // Makes the loading panel visible; repeated calls keep it visible.
    virtual void showWebLoading() = 0;
    virtual void hideWebLoading() = 0;
    // Asks the server for the help text of the id and shows it when it comes.
    virtual void getHelp(int helpId) = 0;
};

}  // namespace QuorvelLib
