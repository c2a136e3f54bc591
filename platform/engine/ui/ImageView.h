#pragma once
// A widget that shows one picture, named by its path (or sprite-frame name).
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path);

    void loadTexture(const std::string& path) { texture_ = path; }
    const std::string& getTexturePath() const { return texture_; }

    // One "imageView" entry with the picture.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ImageView() = default;

private:
    std::string texture_;
};

}  // namespace ui
}  // namespace engine
