#pragma once
// Whether a drawing of a draw log paints an opaque pixel at a point of its content box, read from
// the picture's own pixels (the part of it the drawing shows, mirrored as recorded): what hides
// the drawings below it. Colour layers and render textures at full opacity are opaque; a drawing
// under full opacity, a loading bar or progress (it shows only a share of its box), a picture
// that does not load and every other kind are not. Each picture is decoded once, through the
// engine's file utilities.
#include "platform/engine/Geometry.h"
#include "platform/engine/Renderer.h"

namespace engine {
namespace render {

bool pictureOpaqueAt(const DrawEntry& entry, const Vec2& local);

// Forgets the pictures read (a picture file rewritten between two looks).
void forgetProbedPictures();

}  // namespace render
}  // namespace engine
