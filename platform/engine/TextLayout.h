#pragma once
// The deterministic text metrics of the headless engine, shared by everything that shows text:
// a UTF-8 text laid out into lines and letters at a font size, optionally inside an area of a
// fixed width (and height). The rules are in docs/engine-labels.md; in short:
//  - advance: ½ × font size for an ASCII code point (below 0x80), 1 × font size for any other;
//    bytes that are not valid UTF-8 each count as one U+FFFD;
//  - line height: the font size; "\n" ends a line (and is not a letter);
//  - with an area width, lines wrap greedily by word (words are separated by spaces, U+0020); a
//    word wider than the area breaks between code points, at least one per line; the spaces at
//    a wrap stay at the end of the line they follow without counting in its width;
//  - size: the area's width when set, else the widest line; the area's height when set, else
//    lines × line height;
//  - letters (spaces included) are placed in label space, origin at the lower left, y up; each
//    letter's x and y are the centre of its box (advance wide, line height high);
//  - bounds: an area with a height lays out only the whole lines it holds (at least one), and no
//    layout takes more than kMaxCodePoints code points of the text; a text cut either way ends
//    in an ellipsis (U+2026) on its last line, in place of what leaves it no room.
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class TextLayout {
public:
    struct Letter {
        // The letter's bytes in the text and its code point.
        std::string utf8;
        char32_t codePoint = 0;
        // Centre of the letter's box, in label space.
        float x = 0.0f;
        float y = 0.0f;
        float advance = 0.0f;
        // 0 for the top line.
        int line = 0;
        bool isSpace = false;
    };

    struct Options {
        float fontSize = 12.0f;
        // 0: no wrapping, the width of the widest line.
        float areaWidth = 0.0f;
        // 0: as high as the lines.
        float areaHeight = 0.0f;
        TextHAlignment hAlignment = TextHAlignment::Left;
        TextVAlignment vAlignment = TextVAlignment::Top;
    };

    // The most code points of a text that are laid out (a longer text is cut there, with its
    // ellipsis): a label never costs more than this many letters, whatever it is given.
    static constexpr size_t kMaxCodePoints = 8192;

    static TextLayout layOut(const std::string& utf8, const Options& options);
    static float advanceOf(char32_t codePoint, float fontSize);

    // Whether part of the text was left out (past the area's height or the cap), the last line
    // then ending in an ellipsis.
    bool isCut() const { return cut_; }

    const std::vector<Letter>& letters() const { return letters_; }
    size_t lineCount() const { return lineWidths_.size(); }
    // Each line's width (without the spaces that hang at a wrap).
    const std::vector<float>& lineWidths() const { return lineWidths_; }
    float lineHeight() const { return lineHeight_; }
    float widestLine() const;
    // The laid-out size: the content size of a label that shows the text.
    const Size& size() const { return size_; }

private:
    std::vector<Letter> letters_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0.0f;
    Size size_;
    bool cut_ = false;
};

}  // namespace engine
