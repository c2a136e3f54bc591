#pragma once
// One decimal digit (or a dash) shown as a matrix of 7 by 8 dots that light up or go dark, at
// once or fading; the match scoreboard is built from three of them. A sprite batch node whose 56
// children are the dot sprites, in row order from the top row down, each row from left to right.
#include <array>
#include <string>

#include "platform/engine/SpriteBatchNode.h"

namespace QuorvelLib {

// 11 patterns of 56 bytes, one byte per dot in the order of the children: 1 lit, 0 dark.
// Patterns 0 to 9 are the digits, pattern 10 the dash.
extern const std::array<unsigned char, 616> LedDotArray;

class QvrlLEDNumber : public engine::SpriteBatchNode {
public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 7;
    static constexpr int kDots = kRows * kColumns;
    static constexpr int kDash = 10;
    static constexpr float kFadeSeconds = 0.5f;

    // A batch on the dot picture with its 56 dots, showing 0 at once; null when the picture does
    // not load.
    static QvrlLEDNumber* create(const std::string& dotPicture, unsigned capacity);

    // Lays out the 56 dots: with the picture w by h and the gap w / 5, the columns are centred on
    // x = 0 and the bottom row's centres lie at y = h / 2.
    bool initLeds(const std::string& dotPicture);

    // 0 to 9, or 10 for the dash.
    virtual const int& getNumber() const { return number_; }
    // Any value outside 0 to 9 shows the dash; the dots fade to the new pattern.
    virtual void setNumber(const int& number);
    void setNumber(int number, bool atOnce);
    // Shows the stored number (the first argument is not used): at once, or fading every dot to
    // its new opacity in half a second.
    void setLedsByNumber(int unused, bool atOnce);

protected:
    QvrlLEDNumber() = default;

private:
    int number_ = 0;
};

}  // namespace QuorvelLib
