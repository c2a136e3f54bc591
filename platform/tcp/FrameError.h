#pragma once
// Why a received frame head is illegal. A connection that receives one cannot find the next
// frame boundary again, so the client drops it and reports one of these codes.
#include <system_error>

namespace tcp {

enum class FrameError {
    NonShortestHead = 1,  // a long form used for a length that a shorter form holds
    NegativeLength,       // the 8-byte length read as a signed value is below zero
    TooLarge,             // the length is above the configured frame limit
};

const std::error_category& frameErrorCategory();
std::error_code make_error_code(FrameError error);

}  // namespace tcp

template <>
struct std::is_error_code_enum<tcp::FrameError> : std::true_type {};
