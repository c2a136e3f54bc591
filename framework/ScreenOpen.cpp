/*
 * Runs a new screen's two setup stages into one flag, so a failure in either reaches the same
 * delete and damaged-file check.
 */
#include "framework/ScreenOpen.h"

#include <string>

#include "framework/OverlayServices.h"
#include "platform/engine/Ref.h"

namespace QuorvelLib {

bool finishScreen(Scene* screen, const ScreenSetup& setup) {
    if (!screen) return false;
    bool ready = screen->setInitParams();
    if (ready) {
        if (setup) setup(screen);
        ready = screen->initChecked();
    }
    if (ready) {
        screen->autorelease();
        return true;
    }
    // Kept in a local before the delete, because the dialog needs the text after the screen is
    // gone.
    const std::string damaged = screen->layoutFailure();
    delete static_cast<engine::Ref*>(screen);
    if (!damaged.empty()) {
        if (OverlayServices* overlay = Scene::overlayServices()) overlay->showDamagedFile(damaged);
    }
    return false;
}

}  // namespace QuorvelLib
