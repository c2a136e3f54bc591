#include "app/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    desktop::HostOptions options;
    if (!desktop::parseHostOptions(argc, argv, options)) return 2;
    return desktop::runHost(options);
}
