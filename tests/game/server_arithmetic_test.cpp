// Time and price arithmetic on server numbers: every result stays inside the int32 range, exact
// where the true value fits, saturated where it does not; the extremes of the records' fields
// (INT_MIN, INT_MAX, -1) never overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/ServerArithmetic.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// The operands are 64 bits wide so that a case can lie outside int32, while the result must fit in
// it. Each table applies its own operation to a and b.
struct Pair {
    int64_t a;
    int64_t b;
    int32_t expected;
};

// The last case, kMax + 5 - 5, is exactly kMax: clamping the operands before subtracting would
// give kMax - 5. kMax64 - kMin64 does not fit in 64 bits either, so a plain subtraction followed
// by a clamp is not enough.
TEST(ServerArithmetic, SecondsUntilIsExactInRangeAndSaturatesBeyond) {
    const Pair cases[] = {
        {1000, 400, 600},       {400, 1000, -600},      {-1, 0, -1},
        {kMax, kMin, kMax},     {kMin, kMax, kMin},     {kMax, -1, kMax},
        {kMin, 1, kMin},        {kMin, 0, kMin},        {kMax, kMax, 0},
        {kMax64, kMin64, kMax}, {kMin64, kMax64, kMin}, {int64_t(kMax) + 5, 5, kMax},
    };
    for (const Pair& c : cases) EXPECT_EQ(tq::secondsUntil(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(ServerArithmetic, TimeAfterAndBalanceAfterSaturate) {
    const Pair after[] = {
        {100, 20, 120}, {kMax, 1, kMax}, {kMin, -1, kMin}, {kMax, kMin, -1}, {kMax64, 1, kMax}};
    for (const Pair& c : after) EXPECT_EQ(tq::timeAfter(c.a, c.b), c.expected) << c.a << " + " << c.b;
    const Pair balances[] = {
        {500, 120, 380}, {kMin, kMax, kMin}, {kMax, kMin, kMax}, {0, -1, 1}, {kMin, 1, kMin}};
    for (const Pair& c : balances) EXPECT_EQ(tq::balanceAfter(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

// kMin x -1 is 2147483648, one above kMax, and saturates, while -1 x kMax still fits. kMax64 x 2
// would wrap to -2 in 64 bits and lose its sign.
TEST(ServerArithmetic, PriceTimesSaturatesWithTheProductsSign) {
    const Pair cases[] = {
        {30, 12, 360},      {kMax, 2, kMax},   {kMax, -2, kMin},   {kMin, -1, kMax},
        {kMin, 1, kMin},    {-1, kMax, -kMax}, {0, kMin, 0},       {kMax, kMax, kMax},
        {kMin, kMin, kMax}, {kMax64, 2, kMax}, {kMin64, -1, kMax}, {kMin64, 1, kMin},
    };
    for (const Pair& c : cases) EXPECT_EQ(tq::priceTimes(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

// The result is wider than int32, since 2147483648 does not fit there. For kMin64 even 64 bits
// fall one short, so it gives kMax64.
TEST(ServerArithmetic, MagnitudeOfTheMostNegativeAmountIsExact) {
    EXPECT_EQ(tq::magnitude(kMin), 2147483648LL);
    EXPECT_EQ(tq::magnitude(-1), 1);
    EXPECT_EQ(tq::magnitude(kMax), kMax);
    EXPECT_EQ(tq::magnitude(kMin64), kMax64);
}

// Fractions are cut towards zero, so -7.9 gives -7, not -8. NaN needs its own check: it compares
// false with both limits, and converting it to an integer is undefined in C++.
TEST(ServerArithmetic, DoublesSaturateAndNaNIsZero) {
    EXPECT_EQ(tq::saturate32FromDouble(1e12), kMax);
    EXPECT_EQ(tq::saturate32FromDouble(-1e12), kMin);
    EXPECT_EQ(tq::saturate32FromDouble(2147483647.5), kMax);
    EXPECT_EQ(tq::saturate32FromDouble(-7.9), -7);
    EXPECT_EQ(tq::saturate32FromDouble(std::nan("")), 0);
    EXPECT_EQ(tq::saturate32FromDouble(HUGE_VAL), kMax);
}

}  // namespace
