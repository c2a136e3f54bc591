/*
 * Draws a picture cut down to a percentage of its width. The percent is clamped when it is set, so
 * drawing and the filled-width query use it unchecked. At draw time the percent, the direction and
 * the nine-slice flag decide which part of the texture rectangle goes into the entry.
 */
#include "platform/engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    return finishCreate(bar, bar->init());
}

LoadingBar* LoadingBar::create(const std::string& texture, float percent) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(texture);
        bar->setPercent(percent);
    }
    return bar;
}

void LoadingBar::loadTexture(const std::string& path, TextureResType type) {
    if (picture_.load(path, type, pictureOwner("LoadingBar", getName()))) setContentSize(picture_.size());
}

void LoadingBar::setPercent(float percent) {
    // Comparisons with NaN are false, so the clamp's answer would hang on its argument order;
    // testing first makes the result plainly 0.
    if (std::isnan(percent)) {
        log("LoadingBar \"%s\": percent is not a number; 0 used", getName().c_str());
        percent = 0.0f;
    }
    percent_ = std::min(100.0f, std::max(0.0f, percent));
}

void LoadingBar::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    static const SharedText kLoadingBar("loadingBar");
    DrawEntry& e = newDrawEntry(renderer, kLoadingBar, transform);
    picture_.fill(e);
    // With nine slices, the whole picture over the filled part of the bar.
    e.scale9 = scale9_;
    if (!scale9_) {
        // For a picture 200 wide at texture x 10 and 25 percent, shown is 50: the left fill keeps
        // x 10, the right fill starts at x 160. The origin has to move before the width is
        // overwritten.
        const float shown = e.textureRect.size.width * percent_ / 100.0f;
        if (direction_ == Direction::Right) e.textureRect.origin.x += e.textureRect.size.width - shown;
        e.textureRect.size.width = shown;
    }
    e.percent = percent_;
    e.midpoint = Vec2(direction_ == Direction::Right ? 1.0f : 0.0f, 0.5f);
    renderer.keepEntry();
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copyProperties(const Widget* source) {
    if (const auto* bar = dynamic_cast<const LoadingBar*>(source)) {
        picture_.copyFrom(bar->picture_);
        percent_ = bar->percent_;
        direction_ = bar->direction_;
        scale9_ = bar->scale9_;
    }
    Widget::copyProperties(source);
}

}  // namespace ui
}  // namespace engine
