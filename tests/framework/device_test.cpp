/*
 * Checks what the device queries of CCNative answer and where the answers come from. Memory,
 * density and the identifier follow values set on JavaHelper, the other queries give constants,
 * and openUrl is checked through the list it appends to. These values sit in static state, so the
 * fixture resets the runtime after each test.
 */
#include "framework/CCNative.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/android/Device.h"
#include "platform/android/JavaHelper.h"
#include "platform/engine/Runtime.h"

namespace {

using android::JavaHelper;

class DeviceQueriesTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::resetAll(); }
};

TEST_F(DeviceQueriesTest, MemoryDensityAndIdentifierComeFromTheJavaHelper) {
    // Read before the setters below, so these two are the values in force when no test has set
    // any.
    EXPECT_EQ(CCNative::getFullMemory(), 2097152);
    EXPECT_FLOAT_EQ(CCNative::getScreenInchSize(), 320.0f);

    JavaHelper::setTotalMemory(409600);
    JavaHelper::setDPI(213);
    JavaHelper::setGUIDSequence({"device-a", "device-b"});
    EXPECT_EQ(CCNative::getFullMemory(), 409600);
    EXPECT_FLOAT_EQ(CCNative::getScreenInchSize(), 213.0f) << "dots per inch, not inches";
    EXPECT_EQ(CCNative::getGUID(), "device-a");
    EXPECT_EQ(CCNative::getGUID(), "device-b") << "each call asks the helper again";
    // Two calls took two identifiers from the sequence, so the count also rules out a cached
    // answer.
    EXPECT_EQ(JavaHelper::guidCount(), 2);
}

TEST_F(DeviceQueriesTest, FixedAnswersOfThisBuild) {
    EXPECT_EQ(CCNative::getDeviceModelAndOs(), "") << "the request header's device field stays empty";
    EXPECT_EQ(CCNative::getCurrentSystemLanguage(), "");
    EXPECT_EQ(CCNative::getStringFromUtf8("text"), "");
    EXPECT_EQ(CCNative::getMacAddress(), "");
    EXPECT_STREQ(CCNative::getAppVersion(), "");
    EXPECT_EQ(CCNative::getOrientation(), 0);
    EXPECT_EQ(CCNative::getPingTime("127.0.0.1"), 0);
    EXPECT_EQ(CCNative::getFreeMemory(), 0);
    EXPECT_TRUE(CCNative::isUseAccelerometer());
    EXPECT_FALSE(CCNative::installPack("update.apk"));
}

TEST_F(DeviceQueriesTest, OpenUrlOpensNothingAndLeavesTheRequestOnRecord) {
    CCNative::openUrl("http://127.0.0.1/agreement");
    CCNative::openUrl(nullptr);
    // A null address is recorded as an empty string, so two calls give two entries.
    EXPECT_EQ(android::Device::openedUrls(), (std::vector<std::string>{"http://127.0.0.1/agreement", ""}));
}

}  // namespace
