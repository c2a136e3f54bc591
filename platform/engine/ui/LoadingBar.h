#pragma once
// A progress bar: a picture filled from its left (or right) edge to a percent of its width.
// The picture loads through the texture cache and gives the bar its size (see ImageView.h for
// the picture rules). The percent is clamped to [0, 100] when set: callers write values above
// 100 (a level past the top, a bar animated past its end) and the bar then shows full; a value
// that is not a number is taken as 0 with a log line. Actions that animate the percent do not
// clamp, the bar does.
#include <string>

#include "platform/engine/ui/Widget.h"
#include "platform/engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& texture, float percent = 0.0f);

    void loadTexture(const std::string& path, TextureResType type = TextureResType::Local);
    // The path as given.
    const std::string& getTexturePath() const { return picture_.name(); }
    const WidgetPicture& getPicture() const { return picture_; }

    void setPercent(float percent);
    float getPercent() const { return percent_; }

    // The edge the bar fills from.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }

    // Content width × percent / 100.
    float getFilledWidth() const { return getContentSize().width * percent_ / 100.0f; }

    // One "loadingBar" entry: the bar's content size, the percent, the picture, and as the
    // texture rectangle the part of the picture that shows (the left or right percent of it);
    // with nine slices, the whole picture, which the painter fits into the filled part.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

private:
    WidgetPicture picture_;
    float percent_ = 0.0f;
    Direction direction_ = Direction::Left;
    bool scale9_ = false;
};

}  // namespace ui
}  // namespace engine
