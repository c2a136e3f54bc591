#include "platform/engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    auto* l = new Layout();
    return finishCreate(l, l->init());
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace ui
}  // namespace engine
