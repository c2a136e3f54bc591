#pragma once
// Time and price arithmetic on numbers the server sends (times, costs, balances, amounts):
// done in 64 bits and brought back into the range of the records' 32-bit fields by
// saturation, so no value of an answer, INT_MIN and INT_MAX included, makes a screen's sum
// overflow. A countdown to a moment past the range reads as the longest one; a price too
// large for the field reads as the largest price, which no balance reaches.
#include <cstdint>
#include <limits>

namespace tq {

// v clamped to the int32 range.
constexpr int32_t saturate32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return int32_t(v < lo ? lo : v > hi ? hi : v);
}

// a + b and a - b, saturated to the int32 range. The 64-bit step itself cannot overflow either.
constexpr int32_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return saturate32(sum);
}
constexpr int32_t saturatingSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return saturate32(difference);
}

// The seconds from `now` until `due`, both server times: negative once `due` has passed.
constexpr int32_t secondsUntil(int64_t due, int64_t now) {
    return saturatingSub(due, now);
}

// The moment `seconds` after `time` (a start plus a duration), saturated.
constexpr int32_t timeAfter(int64_t time, int64_t seconds) {
    return saturatingAdd(time, seconds);
}

// A price times a count (a cost per level, a reward per right answer), saturated.
constexpr int32_t priceTimes(int64_t price, int64_t count) {
    int64_t product = 0;
    if (__builtin_mul_overflow(price, count, &product))
        return (price < 0) != (count < 0) ? std::numeric_limits<int32_t>::min()
                                          : std::numeric_limits<int32_t>::max();
    return saturate32(product);
}

// A balance after paying `cost`, saturated: what a screen books before the server's record
// comes.
constexpr int32_t balanceAfter(int64_t balance, int64_t cost) {
    return saturatingSub(balance, cost);
}

// The size of an amount whose sign is shown apart (a loss shown as "-" and its size): in 64
// bits, so -2147483648 shows as 2147483648.
constexpr int64_t magnitude(int64_t v) {
    return v == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : v < 0 ? -v : v;
}

// A double (a clock of the overlay, a price worked out in floating point) as an int, saturated;
// NaN is 0. The plain conversion of a value outside the range is undefined.
constexpr int32_t saturate32FromDouble(double v) {
    if (!(v == v)) return 0;
    if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

}  // namespace tq
