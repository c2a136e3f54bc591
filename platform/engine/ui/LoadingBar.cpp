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

void LoadingBar::setPercent(float percent) {
    if (std::isnan(percent)) {
        log("LoadingBar \"%s\": percent is not a number; 0 used", getName().c_str());
        percent = 0.0f;
    }
    percent_ = std::min(100.0f, std::max(0.0f, percent));
}

void LoadingBar::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("loadingBar", transform);
    e.texture = texture_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
