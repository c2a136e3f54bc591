#include "platform/engine/ui/TextBMFont.h"

namespace engine {
namespace ui {

TextBMFont* TextBMFont::create() {
    auto* t = new TextBMFont();
    return finishCreate(t, t->init());
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fontFile) {
    TextBMFont* t = create();
    if (t) {
        t->setString(text);
        t->setFntFile(fontFile);
    }
    return t;
}

void TextBMFont::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    DrawEntry e = makeDrawEntry("textBMFont", transform);
    e.text = text_;
    e.texture = fontFile_;
    renderer.addEntry(std::move(e));
}

}  // namespace ui
}  // namespace engine
