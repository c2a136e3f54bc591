#include "platform/engine/ui/Slider.h"

#include <algorithm>

namespace engine {
namespace ui {

Slider* Slider::create() {
    auto* s = new Slider();
    return finishCreate(s, s->init());
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::setPercent(int percent) {
    percent_ = std::min(100, std::max(0, percent));
}

}  // namespace ui
}  // namespace engine
