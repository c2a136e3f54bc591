#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/android/Device.h"
#include "platform/android/JavaHelper.h"
#include "platform/engine/Runtime.h"

namespace {

using android::Device;
using android::JavaHelper;

class AndroidDevice : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::resetAll(); }
};

std::vector<std::string> takeGuids(int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back(JavaHelper::getGUID());
    return ids;
}

// 8-4-4-4-12 lowercase hex digits with the version-4 and variant marks.
bool looksLikeGuid(const std::string& id) {
    if (id.size() != 36 || id[14] != '4' || std::string("89ab").find(id[19]) == std::string::npos)
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (id[i] == '-')) return false;
        if (!dash && std::string("0123456789abcdef").find(id[i]) == std::string::npos) return false;
    }
    return true;
}

TEST_F(AndroidDevice, MemoryAndDensityAreSettableAndReachTheDeviceQuery) {
    EXPECT_EQ(JavaHelper::getTotalMemory(), 2097152);
    EXPECT_EQ(Device::getDPI(), 320);

    JavaHelper::setTotalMemory(409599);
    JavaHelper::setDPI(213);
    EXPECT_EQ(JavaHelper::getTotalMemory(), 409599);
    EXPECT_EQ(JavaHelper::getDPI(), 213);
    EXPECT_EQ(Device::getDPI(), 213);
}

TEST_F(AndroidDevice, GuidsComeFromTheQueueFirstThenFromTheGenerator) {
    JavaHelper::setGUIDSequence({"order-1", "order-2"});
    std::vector<std::string> ids = takeGuids(5);

    EXPECT_EQ(ids[0], "order-1");
    EXPECT_EQ(ids[1], "order-2");
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(looksLikeGuid(ids[i])) << ids[i];
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 5u);
    EXPECT_EQ(JavaHelper::guidCount(), 5);
}

TEST_F(AndroidDevice, GeneratedGuidsAreReproduciblePerSeedAndDistinct) {
    JavaHelper::setGUIDSeed(7);
    std::vector<std::string> first = takeGuids(50);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());

    engine::Runtime::resetAll();
    JavaHelper::setGUIDSeed(7);
    EXPECT_EQ(takeGuids(50), first);

    JavaHelper::setGUIDSeed(8);
    EXPECT_NE(takeGuids(50), first);
}

TEST_F(AndroidDevice, DeviceAnswersOpenNothingAndRecordUrls) {
    EXPECT_EQ(Device::getDeviceModelAndOs(), "");
    EXPECT_FALSE(Device::openUrl("http://example.invalid/help"));
    EXPECT_FALSE(Device::openUrl("market://details"));
    EXPECT_EQ(Device::openedUrls(),
              (std::vector<std::string>{"http://example.invalid/help", "market://details"}));
}

TEST_F(AndroidDevice, ResetRestoresEveryDefault) {
    JavaHelper::setTotalMemory(1);
    JavaHelper::setDPI(1);
    JavaHelper::setGUIDSequence({"queued"});
    std::string generatedFirst = takeGuids(2)[1];
    Device::openUrl("http://example.invalid");

    engine::Runtime::resetAll();

    EXPECT_EQ(JavaHelper::getTotalMemory(), 2097152);
    EXPECT_EQ(JavaHelper::getDPI(), 320);
    EXPECT_EQ(JavaHelper::guidCount(), 0);
    EXPECT_EQ(JavaHelper::getGUID(), generatedFirst);
    EXPECT_TRUE(Device::openedUrls().empty());
}

}  // namespace
