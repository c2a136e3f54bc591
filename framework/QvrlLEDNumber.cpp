#include "framework/QvrlLEDNumber.h"

#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace QuorvelLib {
namespace {

using Pattern = const char* const[QvrlLEDNumber::kRows];

// Each pattern from the top row down; '#' is a lit dot.
constexpr Pattern kPatterns[11] = {
    {"#######", "#######", "##...##", "##...##", "##...##", "##...##", "#######", "#######"},
    {"...##..", "..###..", "..###..", "...##..", "...##..", "...##..", "...##..", "...##.."},
    {"#######", "#######", ".....##", "#######", "#######", "##.....", "#######", "#######"},
    {"#######", "#######", ".....##", "#######", "#######", ".....##", "#######", "#######"},
    {"##.##..", "##.##..", "##.##..", "#######", "#######", "...##..", "...##..", "...##.."},
    {"#######", "#######", "##.....", "#######", "#######", ".....##", "#######", "#######"},
    {"#######", "#######", "##.....", "#######", "#######", "##...##", "#######", "#######"},
    {"#######", "#######", ".....##", "....##.", "...##..", "...##..", "...##..", "...##.."},
    {"#######", "#######", "##...##", "#######", "#######", "##...##", "#######", "#######"},
    {"#######", "#######", "##...##", "#######", "#######", ".....##", "#######", "#######"},
    {".......", ".......", ".......", ".#####.", ".#####.", ".......", ".......", "......."},
};

constexpr std::array<unsigned char, 616> buildDots() {
    std::array<unsigned char, 616> dots{};
    for (int n = 0; n < 11; ++n) {
        for (int r = 0; r < QvrlLEDNumber::kRows; ++r) {
            for (int c = 0; c < QvrlLEDNumber::kColumns; ++c) {
                dots[n * QvrlLEDNumber::kDots + r * QvrlLEDNumber::kColumns + c] =
                    kPatterns[n][r][c] == '#' ? 1 : 0;
            }
        }
    }
    return dots;
}

}  // namespace

const std::array<unsigned char, 616> LedDotArray = buildDots();

QvrlLEDNumber* QvrlLEDNumber::create(const std::string& dotPicture, unsigned capacity) {
    auto* led = new QvrlLEDNumber();
    const bool ready = led->initWithFile(dotPicture, capacity) && led->initLeds(dotPicture);
    led = engine::finishCreate(led, ready);
    if (led) led->setLedsByNumber(0, true);
    return led;
}

bool QvrlLEDNumber::initLeds(const std::string& dotPicture) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(dotPicture);
    if (!texture) return false;
    const float w = texture->getContentSize().width;
    const float h = texture->getContentSize().height;
    const float gap = w / 5;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            engine::Sprite* dot = engine::Sprite::createWithTexture(texture);
            dot->setPosition(0.5f * w - (6 * gap + 7 * w) * 0.5f + c * (gap + w),
                             7 * gap + 8 * h - 0.5f * h - r * (gap + h));
            addChild(dot);
        }
    }
    return true;
}

void QvrlLEDNumber::setNumber(const int& number) {
    setNumber(number, false);
}

void QvrlLEDNumber::setNumber(int number, bool atOnce) {
    number_ = number >= 0 && number <= 9 ? number : kDash;
    setLedsByNumber(number_, atOnce);
}

void QvrlLEDNumber::setLedsByNumber(int, bool atOnce) {
    const auto& children = getChildren();
    for (int k = 0; k < kDots && k < static_cast<int>(children.size()); ++k) {
        engine::Node* dot = children[k];
        const uint8_t opacity = LedDotArray[number_ * kDots + k] ? 255 : 0;
        if (atOnce) {
            dot->setOpacity(opacity);
        } else {
            dot->stopAllActions();
            dot->runAction(engine::FadeTo::create(kFadeSeconds, opacity));
        }
    }
}

}  // namespace QuorvelLib
