#pragma once
// A node that shows a text in a font at a size: a font file (looked up through the search paths)
// or a system font. Its content size and its letters follow the deterministic metrics of
// TextLayout (docs/engine-labels.md), laid out again whenever the text, the size, the area or the
// alignment changes. Colour, outline, alignment and mirroring are recorded. Anchored at its
// centre. Headless: drawing appends a "label" entry with the text, the font, its size, the
// outline, the mirroring and the colour it shows (the text colour times the node's displayed
// colour and opacity).
//
// A font file that cannot be found is logged and the label falls back to the system font; the
// metrics do not depend on the font, so the label works either way.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/SharedText.h"
#include "platform/engine/TextLayout.h"

namespace engine {

class Label : public Node {
public:
    using Letter = TextLayout::Letter;
    static constexpr float kDefaultFontSize = 12.0f;
    static const char* const kDefaultSystemFont;

    // Empty text in the default system font at the default size.
    static Label* create();
    // Whether a font name names a font file: it ends in ".ttf" or ".otf", in any case. Widgets
    // take other names for system fonts.
    static bool isFontFileName(const std::string& name);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;

    // --- Text and font ----------------------------------------------------------------------
    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_.str(); }
    // The text as the draw log records it.
    const SharedText& sharedString() const { return text_; }

    void setSystemFontName(const std::string& fontName);
    // A font file name (isFontFileName) goes to setTTFFontFile, any other to setSystemFontName.
    void setFontName(const std::string& fontName);
    // Switches to the font file (a name that cannot be found keeps the system font, with a log
    // line).
    void setTTFFontFile(const std::string& fontFile);
    // The font file's name as given, or the system font's name.
    const std::string& getFontName() const { return fontName_.str(); }
    // The font file's full path; empty for a system font.
    const std::string& getFontFilePath() const { return fontPath_.str(); }
    bool isSystemFont() const { return fontPath_.empty(); }
    virtual void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // --- Area and alignment -----------------------------------------------------------------
    // A width above 0 wraps the lines at it and makes it the label's width; a height above 0 is
    // the label's height (0 = as high as the lines).
    virtual void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    virtual void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    virtual void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    // --- Look -------------------------------------------------------------------------------
    // The colour of the glyphs (opacity included), apart from the node's own colour.
    virtual void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    virtual void enableOutline(const Color4B& color, int width = 1);
    virtual void disableOutline();
    bool isOutlineEnabled() const { return outline_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outline_ ? outlineSize_ : 0; }
    // Mirrors the drawn text; the metrics and letters stay as laid out.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // --- Metrics ----------------------------------------------------------------------------
    const TextLayout& getLayout() const { return layout_; }
    size_t getStringNumLines() const { return layout_.lineCount(); }
    float getLineHeight() const { return layout_.lineHeight(); }
    // Letters in text order; spaces count, line breaks do not.
    size_t getStringLength() const { return layout_.letters().size(); }
    const std::vector<Letter>& getLetters() const { return layout_.letters(); }
    // Null past the last letter.
    const Letter* getLetter(size_t index) const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;
    // Lays the text out again and takes the laid-out size as the content size.
    void updateLayout();

private:
    static const SharedText& defaultFontName();

    // Shared with the draw log's entries of the label.
    SharedText text_;
    SharedText fontName_ = defaultFontName();
    SharedText fontPath_;
    float fontSize_ = kDefaultFontSize;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_ = Color4B::white();
    bool outline_ = false;
    Color4B outlineColor_;
    int outlineSize_ = 0;
    bool flippedX_ = false;
    bool flippedY_ = false;
    TextLayout layout_;
    // What layout_ was made from.
    bool laidOut_ = false;
    SharedText laidOutText_;
    TextLayout::Options laidOutFor_;
};

}  // namespace engine
