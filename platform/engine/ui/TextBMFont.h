#pragma once
// Text drawn with a bitmap font: the font file and the string.
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    void setFntFile(const std::string& path) { fontFile_ = path; }
    const std::string& getFntFile() const { return fontFile_; }
    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }

    // One "textBMFont" entry with the string and the font file as its texture.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TextBMFont() = default;

private:
    std::string fontFile_;
    std::string text_;
};

}  // namespace ui
}  // namespace engine
