/*
 * Passes the resource paths compiled in by the build to the engine's file utilities. The fixture
 * wraps this around each test together with its temporary directories.
 */
#include "tests/support/PackagedResources.h"

#include "platform/engine/FileUtils.h"

namespace testsupport {

std::string packagedResourceRoot() {
#ifdef CLUBSIM_RESOURCE_DIR
    return CLUBSIM_RESOURCE_DIR;
#else
    return std::string();
#endif
}

std::string packagedResourceSources() {
#ifdef CLUBSIM_RESOURCE_SOURCE_DIR
    return CLUBSIM_RESOURCE_SOURCE_DIR;
#else
    return std::string();
#endif
}

void usePackagedResources() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(packagedResourceRoot());
    files->setSearchPaths({"datas", "datas/res"});
}

void PackagedResourceTest::SetUp() {
    EngineTest::SetUp();
    roots_.reset(new TempRoots());
    // Runs after TempRoots is created, because it replaces the resource root set there.
    usePackagedResources();
}

void PackagedResourceTest::TearDown() {
    // The base tears down while the temporary roots still exist, the reverse of SetUp.
    EngineTest::TearDown();
    roots_.reset();
}

}  // namespace testsupport
