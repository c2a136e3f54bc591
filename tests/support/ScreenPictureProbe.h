#pragma once
// The screen harness's opaque probe for tests/support/DrawLogReader: whether a drawing paints an
// opaque pixel at a point of its box, read from the picture's own pixels (the part of it the
// drawing shows, mirrored as recorded). Colour layers and render textures at full opacity are
// opaque; a drawing under full opacity, a picture that does not load (the painter shows an
// outline then) and every other kind are not.
#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace testsupport {

bool pictureOpaqueAt(const engine::DrawEntry& entry, const engine::Vec2& local);

// Forgets the pictures read (a test that rewrites a picture file between two looks).
void forgetProbedPictures();

}  // namespace testsupport
