/*
 * Loads a picture into the widget, writes it into one draw entry per draw call, and carries it
 * over to clones. The picture object holds the texture state: a successful load passes its size on
 * to the widget, and drawing reads it back together with the flip and nine-slice flags.
 */
#include "platform/engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    return finishCreate(v, v->init());
}

ImageView* ImageView::create(const std::string& path, TextureResType type) {
    ImageView* v = create();
    if (v) v->loadTexture(path, type);
    return v;
}

void ImageView::loadTexture(const std::string& path, TextureResType type) {
    if (picture_.load(path, type, pictureOwner("ImageView", getName()))) setContentSize(picture_.size());
}

namespace {
// The kind of the entries drawn here, made once at start-up (no guard checked each draw).
const SharedText kImageViewDrawn("imageView");
}  // namespace

void ImageView::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry& e = newDrawEntry(renderer, kImageViewDrawn, transform);
    picture_.fill(e);
    e.flippedX = isFlippedX();
    e.flippedY = isFlippedY();
    e.scale9 = scale9_;
    renderer.keepEntry();
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

// A source of another widget type leaves the picture and the nine-slice flag alone, and its Widget
// properties are still copied.
void ImageView::copyProperties(const Widget* source) {
    if (const auto* view = dynamic_cast<const ImageView*>(source)) {
        picture_.copyFrom(view->picture_);
        scale9_ = view->scale9_;
    }
    Widget::copyProperties(source);
}

}  // namespace ui
}  // namespace engine
