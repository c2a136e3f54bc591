#include "platform/engine/TextLayout.h"

#include <algorithm>
#include <cmath>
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
constexpr char32_t kEllipsis = 0x2026;
constexpr char kEllipsisUtf8[] = "\xE2\x80\xA6";

// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF are not code points; each
// byte that does not start a valid sequence becomes one replacement character. At most `limit`
// code points are decoded into `out`; *more tells whether the text goes on after them.
void decode(const std::string& text, size_t limit, bool* more, std::vector<CodePoint>& out) {
    out.clear();
    out.reserve(std::min(text.size(), limit));
    size_t i = 0;
    *more = false;
    while (i < text.size()) {
        if (out.size() == limit) {
            *more = true;
            break;
        }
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
}

bool isSpace(char32_t c) {
    return c == U' ';
}

// Fills lines left to right; positions are made final once every line is known.
class LineBuilder {
public:
    LineBuilder(const std::string& utf8, float fontSize, float areaWidth, size_t maxLines, size_t letters)
        : utf8_(utf8), fontSize_(fontSize), width_(areaWidth), maxLines_(maxLines) {
        letters_.reserve(letters);
    }

    // Something of the text was left out (past the last line the area holds, or past the cap on
    // code points); set before finish() too when the decode stopped short.
    void markCut() { cut_ = true; }
    bool cut() const { return cut_; }

    // A cut text ends in an ellipsis on its last line, in place of the letters (and the spaces
    // before it) that leave it no room inside the area's width.
    void finish() {
        if (!cut_ || lineWidths_.empty()) return;
        const int last = static_cast<int>(lineWidths_.size()) - 1;
        const float ellipsis = TextLayout::advanceOf(kEllipsis, fontSize_);
        auto lineEnd = [this, last] {
            return !letters_.empty() && letters_.back().line == last
                       ? letters_.back().x + letters_.back().advance
                       : 0.0f;
        };
        while (!letters_.empty() && letters_.back().line == last &&
               (letters_.back().isSpace || (wrapping() && lineEnd() + ellipsis > width_))) {
            letters_.pop_back();
        }
        TextLayout::Letter letter;
        letter.utf8 = kEllipsisUtf8;
        letter.codePoint = kEllipsis;
        letter.advance = ellipsis;
        letter.x = lineEnd();
        letter.line = last;
        lineWidths_.back() = letter.x + ellipsis;
        letters_.push_back(std::move(letter));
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

    // x holds the left edge within the line until the layout places the line. A letter on a line
    // past the area's height is left out.
    void append(const CodePoint& c, bool counted) {
        if (lineWidths_.size() >= maxLines_) {
            cut_ = true;
            return;
        }
        // Made in place: a layout makes one for every letter of every label.
        TextLayout::Letter& letter = letters_.emplace_back();
        letter.utf8.append(utf8_.data() + c.offset, c.length);
        letter.codePoint = c.value;
        letter.advance = advanceOf(c);
        letter.x = pen_;
        letter.line = static_cast<int>(lineWidths_.size());
        letter.isSpace = isSpace(c.value);
        pen_ += letter.advance;
        if (counted) counted_ = pen_;
        hasLetter_ = true;
    }

    void newLine() {
        if (lineWidths_.size() >= maxLines_) {
            cut_ = true;
        } else {
            lineWidths_.push_back(counted_);
        }
        pen_ = 0;
        counted_ = 0;
        hasWord_ = false;
        hasLetter_ = false;
    }

    const std::string& utf8_;
    float fontSize_;
    float width_;
    size_t maxLines_;
    bool cut_ = false;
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
    if (utf8.empty()) {
        // No letters and no lines (what the steps below come to for an empty text): labels
        // start empty and take their look before their text.
        TextLayout layout;
        layout.lineHeight_ = options.fontSize;
        const float blockHeight = layout.lineHeight_ * 0.0f;
        layout.size_ = Size(options.areaWidth > 0 ? options.areaWidth : layout.widestLine(),
                            options.areaHeight > 0 ? options.areaHeight : blockHeight);
        return layout;
    }
    bool more = false;
    // The code points of one layout at a time, in a buffer kept for the next.
    thread_local std::vector<CodePoint> text;
    decode(utf8, kMaxCodePoints, &more, text);
    // The ellipsis of a longer text takes the last place.
    if (more) text.pop_back();
    // A fixed height holds its whole lines, and always one.
    size_t maxLines = SIZE_MAX;
    if (options.areaHeight > 0 && options.fontSize > 0) {
        const double fit = std::floor(double(options.areaHeight) / double(options.fontSize) + 1e-4);
        maxLines = fit < 1 ? 1 : fit > double(kMaxCodePoints) ? kMaxCodePoints : size_t(fit);
    }
    LineBuilder builder(utf8, options.fontSize, options.areaWidth, maxLines, text.size());
    if (more) builder.markCut();
    size_t begin = 0;
    for (size_t i = 0; i <= text.size() && !text.empty(); ++i) {
        if (i == text.size() || text[i].value == U'\n') {
            builder.paragraph(text, begin, i);
            begin = i + 1;
        }
    }
    builder.finish();

    TextLayout layout;
    layout.cut_ = builder.cut();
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
    // The buffer of a long text is not kept (a label's text is mostly short).
    constexpr size_t kKeptCodePoints = 256;
    if (text.capacity() > kKeptCodePoints) std::vector<CodePoint>().swap(text);
    return layout;
}

}  // namespace engine
