#pragma once
// Conversions of Lua numbers (doubles) to the native int and float that globals and native
// arguments use. Out-of-range values are clamped instead of being cast, so a script handing
// 1e300 or NaN to an int parameter gets a defined value rather than undefined behaviour.
#include <climits>
#include <limits>

namespace luabind {

// Truncates toward zero; NaN gives 0, values beyond the int range the nearest bound.
inline int toInt(double value) {
    if (value != value) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Narrows to single precision; magnitudes beyond the float range become infinities.
inline float toFloat(double value) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace luabind
