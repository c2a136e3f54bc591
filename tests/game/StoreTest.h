#pragma once
// A fresh state store per test, a fixed local clock and the log captured; everything is reset
// again afterwards.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/TimeUtils.h"
#include "game/GlobalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace storetest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::resetAll();
        begin();
    }
    // What every process start sets up after the reset.
    void begin() {
        QuorvelLib::setClockSource([this] { return int64_t(localNow) * 1000; });
        engine::Log::startCapture();
        store = tq::GlobalData::sharedGlobalData();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Runtime::resetAll();
    }

    // The local clock, in seconds since the epoch.
    int localNow = 1700000000;
    tq::GlobalData* store = nullptr;
};

}  // namespace storetest
