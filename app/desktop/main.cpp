/*
 * Reads the options and picks one way to run: a screen walk, the gallery, or the host with hooks
 * for the game, a stored match or the bare engine. A walk wins over the gallery, and both win over
 * the host.
 */
#include "app/desktop/DesktopHost.h"
#include "app/desktop/Gallery.h"
#include "app/desktop/GameStart.h"
#include "app/desktop/MatchPlayback.h"
#include "app/desktop/ScreenWalk.h"
#include "platform/engine/Application.h"

int main(int argc, char** argv) {
    desktop::HostOptions options;
    switch (desktop::parseHostOptions(argc, argv, options)) {
        case desktop::ParseResult::Help:
            return 0;
        case desktop::ParseResult::Error:
            return 2;
        case desktop::ParseResult::Run:
            break;
    }
    if (!options.walkScreen.empty()) return desktop::runScreenWalk(options);
    if (!options.galleryDir.empty()) return desktop::runGallery(options);
    // The game, created as the engine creates it; --match plays a stored match instead, and
    // --stage runs the engine alone.
    desktop::HostHooks hooks;
    if (!options.stage) {
        hooks.makeApplication = desktop::makeGameApplication;
        hooks.launched = desktop::wireLaunchedGame;
        hooks.busy = desktop::gameScreenBusy;
    }
    // Comes after the stage test, so a match replaces the application even with --stage; busy
    // keeps what was set above.
    if (!options.matchFiles.empty()) {
        // Capturing by reference is fine because options lives until runHost has returned.
        hooks.makeApplication = [&options] {
            return desktop::makeMatchPlayback(options.matchFiles, options.seed);
        };
        hooks.launched = nullptr;
    }
    return desktop::runHost(options, hooks);
}
