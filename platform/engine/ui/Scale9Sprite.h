#pragma once
// A sprite whose picture is stretched by nine slices to whatever content size it is given (the
// chat bubbles): the corners keep their size, the edges and the middle stretch. Loading a
// picture makes the content size the picture's; setContentSize (or setPreferredSize) then sets
// the drawn size. Unlike Sprite::create, a picture that does not load still gives a sprite
// (logged once per path, see WidgetPicture.h): it keeps its size and draws the name for the
// renderer's placeholder. The cap insets (the middle slice, in the picture's points; empty =
// the middle third) are recorded. Drawing appends a "scale9Sprite" entry.
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, TextureResType type = TextureResType::Local);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);

    void loadPicture(const std::string& file, TextureResType type = TextureResType::Local);
    const WidgetPicture& getPicture() const { return picture_; }

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Scale9Sprite() = default;

private:
    WidgetPicture picture_;
    Rect capInsets_;
};

}  // namespace ui
}  // namespace engine
