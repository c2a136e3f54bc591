#pragma once
// EngineTest with a fresh temporary writable directory and resource root per test (set up after
// the singletons are reset, removed after they are reset again), and shortcuts for the picture
// and font files that the resource root should hold.
#include <memory>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/TempRoots.h"

namespace testsupport {

class ResourceTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TempRoots& roots() { return *roots_; }
    // A PNG of the pixel size below the resource root; returns its full path.
    std::string picture(const std::string& relativePath, int width, int height);

private:
    std::unique_ptr<TempRoots> roots_;
};

}  // namespace testsupport
