/*
 * Forwards both calls to the render platform's picture probe, so the harness keeps no picture data
 * itself.
 */
#include "tests/support/ScreenPictureProbe.h"

#include "platform/render/PictureProbe.h"

namespace testsupport {

bool pictureOpaqueAt(const engine::DrawEntry& entry, const engine::Vec2& local) {
    return engine::render::pictureOpaqueAt(entry, local);
}

void forgetProbedPictures() {
    engine::render::forgetProbedPictures();
}

}  // namespace testsupport
