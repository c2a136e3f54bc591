#include "platform/android/Device.h"

#include <mutex>

#include "platform/android/JavaHelper.h"
#include "platform/engine/Runtime.h"

namespace android {
namespace {

struct DeviceState {
    std::mutex mutex;
    std::vector<std::string> openedUrls;
};

DeviceState& state() {
    static DeviceState s;
    static const bool registered = (engine::Runtime::onReset([] { Device::reset(); }), true);
    (void)registered;
    return s;
}

}  // namespace

int Device::getDPI() {
    return JavaHelper::getDPI();
}

std::string Device::getDeviceModelAndOs() {
    return std::string();
}

bool Device::openUrl(const std::string& url) {
    DeviceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.openedUrls.push_back(url);
    return false;
}

std::vector<std::string> Device::openedUrls() {
    DeviceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.openedUrls;
}

void Device::reset() {
    DeviceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.openedUrls.clear();
}

}  // namespace android
