/*
 * Keeps one picture in two places in step: the loaded picture object and the texture state of the
 * Sprite base. Loading fills the first, then passes it to the base, by frame name for a plist
 * resource and by texture and rectangle otherwise. Drawing takes the base's entry and adds the
 * nine-slice data.
 */
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    return finishCreate(s, s->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, TextureResType type) {
    Scale9Sprite* s = create();
    if (s) s->loadPicture(file, type);
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Scale9Sprite* s = create(file);
    // The insets are stored even when the picture did not load, since create(file) still returns a
    // sprite then.
    if (s) s->setCapInsets(capInsets);
    return s;
}

void Scale9Sprite::loadPicture(const std::string& file, TextureResType type) {
    if (!picture_.load(file, type, pictureOwner("Scale9Sprite", getName()))) {
        // Nothing to show; the size stays.
        const Size size = getContentSize();
        // The size was copied before these base calls so that it can be handed back with the empty
        // rectangle.
        Sprite::setTexture(static_cast<Texture2D*>(nullptr));
        Sprite::setTextureRect(Rect(), false, size);
        return;
    }
    if (type == TextureResType::Plist) {
        Sprite::setSpriteFrame(file);
    } else {
        Sprite::setTexture(picture_.texture());
        Sprite::setTextureRect(picture_.rect(), false, picture_.size());
    }
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kScale9Sprite("scale9Sprite");
    DrawEntry& e = newSpriteEntry(renderer, kScale9Sprite, transform);
    if (!getTexture()) e.texture = picture_.name();
    e.scale9 = true;
    e.capInsets = capInsets_;
    renderer.keepEntry();
}

}  // namespace ui
}  // namespace engine
