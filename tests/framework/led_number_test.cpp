#include "framework/QvrlLEDNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "tests/support/Frames.h"
#include "tests/support/ResourceTest.h"

namespace {

using QuorvelLib::QvrlLEDNumber;
using testsupport::step;

constexpr const char* kDot = "res/images/ingameui/02.png";

// The dots as rows of '#' (opacity above 127) and '.', top row first.
std::vector<std::string> dotsOf(const QvrlLEDNumber* led) {
    std::vector<std::string> rows(QvrlLEDNumber::kRows, std::string(QvrlLEDNumber::kColumns, '.'));
    const auto& dots = led->getChildren();
    for (int k = 0; k < QvrlLEDNumber::kDots; ++k) {
        if (dots[k]->getOpacity() > 127) rows[k / QvrlLEDNumber::kColumns][k % QvrlLEDNumber::kColumns] = '#';
    }
    return rows;
}

const std::vector<std::string> kZero{"#######", "#######", "##...##", "##...##",
                                     "##...##", "##...##", "#######", "#######"};
const std::vector<std::string> kSeven{"#######", "#######", ".....##", "....##.",
                                      "...##..", "...##..", "...##..", "...##.."};
const std::vector<std::string> kDash{".......", ".......", ".......", ".#####.",
                                     ".#####.", ".......", ".......", "......."};

class LedNumberTest : public testsupport::ResourceTest {
protected:
    QvrlLEDNumber* onStage() {
        picture(kDot, 10, 5);
        engine::Scene* scene = startStage();
        QvrlLEDNumber* led = QvrlLEDNumber::create(kDot, 56);
        scene->addChild(led);
        return led;
    }
};

TEST_F(LedNumberTest, ANewNumberShowsZeroAtOnceWithItsDotsLaidOut) {
    QvrlLEDNumber* led = onStage();
    ASSERT_EQ(led->getChildrenCount(), 56u);
    EXPECT_EQ(led->getNumber(), 0);
    EXPECT_EQ(dotsOf(led), kZero);
    for (engine::Node* dot : led->getChildren()) EXPECT_EQ(dot->getNumberOfRunningActions(), 0u);

    // A 10 × 5 dot and a gap of 2: columns 12 apart centred on 0, rows 7 apart, the bottom row's
    // centres at 2.5.
    const auto& dots = led->getChildren();
    EXPECT_EQ(dots[0]->getPosition(), engine::Vec2(-36, 51.5f));
    EXPECT_EQ(dots[6]->getPosition(), engine::Vec2(36, 51.5f));
    EXPECT_EQ(dots[55]->getPosition(), engine::Vec2(36, 2.5f));

    EXPECT_EQ(QvrlLEDNumber::create("res/images/missing.png", 56), nullptr);
}

TEST_F(LedNumberTest, DigitsFadeInHalfASecondAndEverythingElseIsTheDash) {
    QvrlLEDNumber* led = onStage();
    led->setNumber(7);
    EXPECT_EQ(dotsOf(led), kZero) << "fading starts from the old pattern";
    step(0.25f);
    // Dot (row 6, column 0) goes dark: halfway.
    EXPECT_NEAR(led->getChildren()[6 * 7]->getOpacity(), 128, 1);
    step(0.25f);
    EXPECT_EQ(dotsOf(led), kSeven);
    EXPECT_EQ(led->getChildren()[6 * 7]->getOpacity(), 0);

    led->setNumber(95, true);
    EXPECT_EQ(led->getNumber(), 10);
    EXPECT_EQ(dotsOf(led), kDash) << "at once";

    led->setNumber(0, true);
    const int minusThree = -3;
    led->setNumber(minusThree);
    EXPECT_EQ(led->getNumber(), 10);
    step(0.5f);
    EXPECT_EQ(dotsOf(led), kDash);
}

TEST(LedDotArrayTest, ElevenPatternsOfZerosAndOnes) {
    int lit[11] = {};
    for (size_t i = 0; i < QuorvelLib::LedDotArray.size(); ++i) {
        ASSERT_LE(QuorvelLib::LedDotArray[i], 1) << i;
        lit[i / 56] += QuorvelLib::LedDotArray[i];
    }
    EXPECT_EQ(QuorvelLib::LedDotArray.size(), 616u);
    EXPECT_EQ(lit[8], 50) << "8 lights all but its two holes of three";
    EXPECT_EQ(lit[1], 18);
    EXPECT_EQ(lit[10], 10);
}

// The digits 0 to 9 and the dash, each shown at once and read back from the dots, and each the
// pattern of the dot table.
TEST_F(LedNumberTest, EveryDigitAndTheDashLightTheirPattern) {
    const std::vector<std::string> patterns[11] = {
        kZero,
        {"...##..", "..###..", "..###..", "...##..", "...##..", "...##..", "...##..", "...##.."},
        {"#######", "#######", ".....##", "#######", "#######", "##.....", "#######", "#######"},
        {"#######", "#######", ".....##", "#######", "#######", ".....##", "#######", "#######"},
        {"##.##..", "##.##..", "##.##..", "#######", "#######", "...##..", "...##..", "...##.."},
        {"#######", "#######", "##.....", "#######", "#######", ".....##", "#######", "#######"},
        {"#######", "#######", "##.....", "#######", "#######", "##...##", "#######", "#######"},
        kSeven,
        {"#######", "#######", "##...##", "#######", "#######", "##...##", "#######", "#######"},
        {"#######", "#######", "##...##", "#######", "#######", ".....##", "#######", "#######"},
        kDash,
    };
    QvrlLEDNumber* led = onStage();
    for (int n = 0; n <= 10; ++n) {
        SCOPED_TRACE(n);
        led->setNumber(n, true);
        EXPECT_EQ(dotsOf(led), patterns[n]);
        for (int k = 0; k < QvrlLEDNumber::kDots; ++k) {
            const bool lit = patterns[n][k / QvrlLEDNumber::kColumns][k % QvrlLEDNumber::kColumns] == '#';
            ASSERT_EQ(QuorvelLib::LedDotArray[size_t(n * QvrlLEDNumber::kDots + k)], lit ? 1 : 0) << k;
        }
    }
}

}  // namespace
