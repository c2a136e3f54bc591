#include "platform/engine/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// A code point and where its bytes lie in the text.
struct CodePoint {
    char32_t value;
    uint32_t offset;
    uint32_t length;
};

constexpr char32_t kReplacement = 0xFFFD;

// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF are not code points; each
// byte that does not start a valid sequence becomes one replacement character.
std::vector<CodePoint> decode(const std::string& text) {
    std::vector<CodePoint> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (valid && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back({kReplacement, static_cast<uint32_t>(i), 1});
            ++i;
            continue;
        }
        out.push_back({value, static_cast<uint32_t>(i), static_cast<uint32_t>(length)});
        i += length;
    }
    return out;
}

bool isSpace(char32_t c) {
    return c == U' ';
}

// Fills lines left to right; positions are made final once every line is known.
class LineBuilder {
public:
    LineBuilder(const std::string& utf8, float fontSize, float areaWidth, size_t letters)
        : utf8_(utf8), fontSize_(fontSize), width_(areaWidth) {
        letters_.reserve(letters);
    }

    void paragraph(const std::vector<CodePoint>& text, size_t begin, size_t end) {
        size_t i = begin;
        while (i < end) {
            const size_t spaceStart = i;
            while (i < end && isSpace(text[i].value)) ++i;
            const size_t wordStart = i;
            while (i < end && !isSpace(text[i].value)) ++i;
            if (wordStart == i) {
                // Spaces that end the paragraph count, except those past the area's edge.
                for (size_t k = spaceStart; k < i; ++k) append(text[k], !crossesEdge(text[k]));
                continue;
            }
            const float spaces = advance(text, spaceStart, wordStart);
            const float word = advance(text, wordStart, i);
            if (wrapping() && hasWord_ && pen_ + spaces + word > width_) {
                for (size_t k = spaceStart; k < wordStart; ++k) append(text[k], false);
                newLine();
            } else {
                for (size_t k = spaceStart; k < wordStart; ++k) append(text[k], true);
            }
            const bool fits = !wrapping() || pen_ + word <= width_;
            for (size_t k = wordStart; k < i; ++k) {
                if (!fits && hasLetter_ && crossesEdge(text[k])) newLine();
                append(text[k], true);
            }
            hasWord_ = true;
        }
        newLine();
    }

    std::vector<TextLayout::Letter>& letters() { return letters_; }
    std::vector<float>& lineWidths() { return lineWidths_; }

private:
    bool wrapping() const { return width_ > 0; }
    float advanceOf(const CodePoint& c) const { return TextLayout::advanceOf(c.value, fontSize_); }
    bool crossesEdge(const CodePoint& c) const { return wrapping() && pen_ + advanceOf(c) > width_; }

    float advance(const std::vector<CodePoint>& text, size_t begin, size_t end) const {
        float sum = 0;
        for (size_t k = begin; k < end; ++k) sum += advanceOf(text[k]);
        return sum;
    }

    // x holds the left edge within the line until the layout places the line.
    void append(const CodePoint& c, bool counted) {
        TextLayout::Letter letter;
        letter.utf8.assign(utf8_, c.offset, c.length);
        letter.codePoint = c.value;
        letter.advance = advanceOf(c);
        letter.x = pen_;
        letter.line = static_cast<int>(lineWidths_.size());
        letter.isSpace = isSpace(c.value);
        pen_ += letter.advance;
        if (counted) counted_ = pen_;
        hasLetter_ = true;
        letters_.push_back(std::move(letter));
    }

    void newLine() {
        lineWidths_.push_back(counted_);
        pen_ = 0;
        counted_ = 0;
        hasWord_ = false;
        hasLetter_ = false;
    }

    const std::string& utf8_;
    float fontSize_;
    float width_;
    std::vector<TextLayout::Letter> letters_;
    std::vector<float> lineWidths_;
    float pen_ = 0;
    float counted_ = 0;
    bool hasWord_ = false;
    bool hasLetter_ = false;
};

}  // namespace

float TextLayout::advanceOf(char32_t codePoint, float fontSize) {
    return codePoint < 0x80 ? fontSize * 0.5f : fontSize;
}

float TextLayout::widestLine() const {
    float widest = 0;
    for (float w : lineWidths_) widest = std::max(widest, w);
    return widest;
}

TextLayout TextLayout::layOut(const std::string& utf8, const Options& options) {
    const std::vector<CodePoint> text = decode(utf8);
    LineBuilder builder(utf8, options.fontSize, options.areaWidth, text.size());
    size_t begin = 0;
    for (size_t i = 0; i <= text.size() && !text.empty(); ++i) {
        if (i == text.size() || text[i].value == U'\n') {
            builder.paragraph(text, begin, i);
            begin = i + 1;
        }
    }

    TextLayout layout;
    layout.lineWidths_ = std::move(builder.lineWidths());
    layout.lineHeight_ = options.fontSize;
    const float blockHeight = layout.lineHeight_ * static_cast<float>(layout.lineCount());
    layout.size_ = Size(options.areaWidth > 0 ? options.areaWidth : layout.widestLine(),
                        options.areaHeight > 0 ? options.areaHeight : blockHeight);
    float top = blockHeight;
    if (options.vAlignment == TextVAlignment::Top) top = layout.size_.height;
    if (options.vAlignment == TextVAlignment::Center) top = (layout.size_.height + blockHeight) / 2;

    layout.letters_ = std::move(builder.letters());
    for (Letter& letter : layout.letters_) {
        const float free = layout.size_.width - layout.lineWidths_[static_cast<size_t>(letter.line)];
        float offset = 0;
        if (options.hAlignment == TextHAlignment::Center) offset = free / 2;
        if (options.hAlignment == TextHAlignment::Right) offset = free;
        letter.x += offset + letter.advance / 2;
        letter.y = top - layout.lineHeight_ * (static_cast<float>(letter.line) + 0.5f);
    }
    return layout;
}

}  // namespace engine
