#pragma once
// Text drawn with a bitmap font: the font file (a text ".fnt" description) and the string.
//
// Size: the text is laid out by the fixed metrics of docs/engine-labels.md at the font's line
// height, read from the "lineHeight=" value of the file's "common" line; a file that cannot be
// found or gives no line height counts kDefaultLineHeight (logged once per file). The widget
// takes the laid-out size whenever the text or the font changes, until a content size is set
// (by the layout or in code); ignoreContentAdaptWithSize(true) follows the text again.
//
// A font file is read and parsed once: every text that uses it shares the parsed description,
// until the file utilities forget their lookups (a search-path change, a write, a download that
// lands); the next text to use it then reads it again. Runtime::resetAll() forgets them too.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/TextLayout.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextBMFont : public Widget {
public:
    static constexpr float kDefaultLineHeight = 24.0f;

    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fontFile);

    // A font file's parsed description, shared by the texts that use it.
    // The texts share its name and path too, rather than copying them.
    struct Font {
        SharedText name;       // the name asked for
        SharedText path;       // the full path; empty when the file was not found
        float lineHeight = 0;  // 0 when the file gives none
    };
    // Font files read since start-up or the last reset.
    static uint64_t fontFileReads();

    void setFntFile(const std::string& path);
    const std::string& getFntFile() const { return fontFile_.str(); }
    void setString(const std::string& text);
    const std::string& getString() const { return text_.str(); }
    // The font's line height (the layout's font size).
    float getLineHeight() const { return lineHeight_; }
    const TextLayout& getLayout() const { return layout_; }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return followText_; }

    // One "textBMFont" entry with the string, the font file as its texture and its font (the
    // file's full path when found) at the line height.
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* source) override;

private:
    void layOut();

    // Shared with the draw log's entries of the text.
    SharedText fontFile_;
    std::shared_ptr<const Font> font_;
    SharedText fontPath_;
    SharedText text_;
    float lineHeight_ = kDefaultLineHeight;
    TextLayout layout_;
    bool followText_ = true;
};

}  // namespace ui
}  // namespace engine
