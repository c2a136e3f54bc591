#pragma once
// The engine's device queries that the framework's device functions rest on: the screen
// density, the model-and-system text (empty in this build) and opening a URL, which opens
// nothing here and is only recorded so that tests and the host can see what was asked.
#include <string>
#include <vector>

namespace android {

class Device {
public:
    // Dots per inch as the engine reports it: the Java helper's density.
    static int getDPI();

    // This build reports no model or system text (requests carry an empty device field).
    static std::string getDeviceModelAndOs();

    // Records the URL; no browser is started. Returns false: nothing was opened.
    static bool openUrl(const std::string& url);
    static std::vector<std::string> openedUrls();

    static void reset();
};

}  // namespace android
