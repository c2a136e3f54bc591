#pragma once
// A test fixture that captures the engine log for the test and resets every singleton after
// it, for tests of services that need no running director.
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace testsupport {

class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Log::clearCaptured();
        engine::Runtime::resetAll();
    }
};

}  // namespace testsupport
