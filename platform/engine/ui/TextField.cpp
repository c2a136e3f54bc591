#include "platform/engine/ui/TextField.h"

namespace engine {
namespace ui {

TextField* TextField::create() {
    auto* f = new TextField();
    return finishCreate(f, f->init());
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TextField::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("textField", transform);
    e.text = text_.empty() ? placeholder_ : text_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
