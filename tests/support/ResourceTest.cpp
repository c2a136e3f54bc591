/*
 * Keeps a test's temporary roots behind a pointer that is null before SetUp and after TearDown, so
 * pictures can be written only in between.
 */
#include "tests/support/ResourceTest.h"

#include "tests/support/ImageFiles.h"

namespace testsupport {

void ResourceTest::SetUp() {
    EngineTest::SetUp();
    roots_ = std::make_unique<TempRoots>();
}

void ResourceTest::TearDown() {
    EngineTest::TearDown();
    roots_.reset();
}

std::string ResourceTest::picture(const std::string& relativePath, int width, int height) {
    return roots_->putResource(relativePath, pngBytes(width, height));
}

}  // namespace testsupport
