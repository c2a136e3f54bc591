#pragma once
// A widget that shows one picture: a file loaded through the texture cache, or a sprite frame.
// Loading a picture makes the content size the picture's; a layout's or a caller's size set
// afterwards wins (the picture is stretched to it, by nine slices when that switch is on). An
// empty path shows nothing, silently; a picture that does not load is logged once per path
// and leaves the size as it was (docs/engine-widgets.md).
#include <string>

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path, TextureResType type = TextureResType::Local);

    void loadTexture(const std::string& path, TextureResType type = TextureResType::Local);
    // The path as given.
    const std::string& getTexturePath() const { return picture_.name(); }
    const WidgetPicture& getPicture() const { return picture_; }

    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }

    // One "imageView" entry with the picture (its full path, or the path as given when it did
    // not load).
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

private:
    WidgetPicture picture_;
    bool scale9_ = false;
};

}  // namespace ui
}  // namespace engine
