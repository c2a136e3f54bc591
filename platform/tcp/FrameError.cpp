/*
 * Gives the frame errors a std::error_code form, so they can be passed on and printed like system
 * errors.
 */
#include "platform/tcp/FrameError.h"

#include <string>

namespace tcp {
namespace {

class FrameErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "frame"; }
    std::string message(int value) const override {
        switch (static_cast<FrameError>(value)) {
            case FrameError::NonShortestHead:
                return "frame head not in its shortest form";
            case FrameError::NegativeLength:
                return "frame length is negative";
            case FrameError::TooLarge:
                return "frame longer than the limit";
        }
        // Reached for a number that is no FrameError, 0 included, since an error_code can carry
        // any int.
        return "unknown frame error";
    }
};

}  // namespace

const std::error_category& frameErrorCategory() {
    // Categories compare by address, so one shared instance must serve every code.
    static const FrameErrorCategory category;
    return category;
}

std::error_code make_error_code(FrameError error) {
    return std::error_code(static_cast<int>(error), frameErrorCategory());
}

}  // namespace tcp
