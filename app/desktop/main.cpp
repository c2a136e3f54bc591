#include "app/desktop/DesktopHost.h"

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
    // The game's start-up plugs in here: hooks.makeApplication returning its application.
    return desktop::runHost(options);
}
