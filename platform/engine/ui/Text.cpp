#include "platform/engine/ui/Text.h"

namespace engine {
namespace ui {

Text* Text::create() {
    auto* t = new Text();
    return finishCreate(t, t->init());
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (t) {
        t->setString(text);
        t->setFontName(fontName);
        t->setFontSize(fontSize);
    }
    return t;
}

void Text::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("text", transform);
    e.text = text_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
