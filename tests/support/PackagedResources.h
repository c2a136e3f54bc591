#pragma once
// The resource tree the build makes from resources/ (<build>/resources), for tests that run the
// game on its real packaged data: where it is, and a fixture that points the engine's file
// utilities at it with the game's two packaged search paths ("datas" for "res/...", "datas/res"
// for bare "images/..." and "fonts/...") and a fresh temporary writable directory.
//
// The paths come from the target clubsim_packaged_resources, which test_support links; a test
// that links test_support has the tree built before it runs.
#include <memory>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/TempRoots.h"

namespace testsupport {

// The built root, without a trailing "/".
std::string packagedResourceRoot();
// The committed sources of the tree (the repository's resources/).
std::string packagedResourceSources();

// Points the engine's file utilities at the packaged root and its two search paths; the
// writable directory stays where it is.
void usePackagedResources();

class PackagedResourceTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary writable directory (its resource root is replaced by the packaged one).
    TempRoots& roots() { return *roots_; }

private:
    std::unique_ptr<TempRoots> roots_;
};

}  // namespace testsupport
