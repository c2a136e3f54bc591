#pragma once
// Questions to the device and requests to the platform, in one place: memory, screen density,
// a device identifier, and the requests this build answers with fixed values or ignores
// (language, version, screenshots, opening URLs, installing packages). Static functions only.
#include <string>

class CCNative {
public:
    static int getOrientation();                             // 0
    static std::string getCurrentSystemLanguage();           // empty
    static std::string getStringFromUtf8(const char* text);  // empty, whatever the argument
    static int getPingTime(const char* host);                // 0
    static void savePictureToPhotoLib(const char* file);     // nothing
    static const char* getAppVersion();                      // an empty C string
    static void screenShot();                                // nothing
    static void logMemoryInfo();                             // nothing

    // The device's total memory as the Java helper reports it, in kilobytes; the start-up treats
    // 409600 as the low-memory threshold.
    static int getFullMemory();
    static int getFreeMemory();          // 0
    static std::string getMacAddress();  // empty
    // Despite the name: the screen density in dots per inch (320.0 on a 320 dpi screen).
    static float getScreenInchSize();
    static bool isUseAccelerometer();  // true

    // Opens nothing in this build; the platform records what was asked.
    static void openUrl(const char* url);
    static void exit_app();                           // nothing
    static void setIdleTimerDisabled(bool disabled);  // nothing

    // The device identifier from the Java helper, copied.
    static std::string getGUID();
    // Empty in this build, so requests carry an empty device field.
    static std::string getDeviceModelAndOs();
    // Installs nothing; false.
    static bool installPack(const char* file);
};
