#include "framework/CCNative.h"

#include "platform/android/Device.h"
#include "platform/android/JavaHelper.h"

int CCNative::getOrientation() {
    return 0;
}

std::string CCNative::getCurrentSystemLanguage() {
    return std::string();
}

std::string CCNative::getStringFromUtf8(const char*) {
    return std::string();
}

int CCNative::getPingTime(const char*) {
    return 0;
}

void CCNative::savePictureToPhotoLib(const char*) {}

const char* CCNative::getAppVersion() {
    return "";
}

void CCNative::screenShot() {}

void CCNative::logMemoryInfo() {}

int CCNative::getFullMemory() {
    return android::JavaHelper::getTotalMemory();
}

int CCNative::getFreeMemory() {
    return 0;
}

std::string CCNative::getMacAddress() {
    return std::string();
}

float CCNative::getScreenInchSize() {
    return static_cast<float>(android::Device::getDPI());
}

bool CCNative::isUseAccelerometer() {
    return true;
}

void CCNative::openUrl(const char* url) {
    android::Device::openUrl(url ? url : "");
}

void CCNative::exit_app() {}

void CCNative::setIdleTimerDisabled(bool) {}

std::string CCNative::getGUID() {
    return android::JavaHelper::getGUID();
}

std::string CCNative::getDeviceModelAndOs() {
    return android::Device::getDeviceModelAndOs();
}

bool CCNative::installPack(const char*) {
    return false;
}
