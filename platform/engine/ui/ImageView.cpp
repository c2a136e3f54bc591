#include "platform/engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    return finishCreate(v, v->init());
}

ImageView* ImageView::create(const std::string& path) {
    ImageView* v = create();
    if (v) v->loadTexture(path);
    return v;
}

void ImageView::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("imageView", transform);
    e.texture = texture_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
