#pragma once
// Integer sums as the server's records hold them: 32- and 16-bit two's-complement values that
// wrap on overflow instead of being undefined, so a hostile amount from the server cannot
// make the client misbehave.
#include <cstdint>

namespace tq {

inline int32_t wrapAdd32(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) + uint32_t(b));
}
inline int32_t wrapMul32(int32_t a, int32_t b) {
    return int32_t(uint32_t(a) * uint32_t(b));
}
inline int16_t wrapAdd16(int16_t a, int16_t b) {
    return int16_t(uint16_t(uint16_t(a) + uint16_t(b)));
}

}  // namespace tq
