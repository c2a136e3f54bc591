#pragma once
// GoogleTest fixture base for everything that touches the engine: every process-wide engine
// singleton is reset (Runtime::resetAll) before and after each test, the log is captured, and
// the standard window is installed: a view named "Cpp" of 1364 × 768 pixels with the
// 1364 × 768 design resolution at exact fit.
#include <gtest/gtest.h>

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Subclasses that set up their own window clear this in their constructor.
    bool installStandardView_ = true;
};

// The view of EngineTest, for tests that install it themselves.
void installStandardView();

}  // namespace testsupport
