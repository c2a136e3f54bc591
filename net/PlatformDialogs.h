#pragma once
// The message boxes that the platform SDK bridge shows (the play-time limit, a missing SDK, a
// failed verification). The menu layer implements this over its OK message box and hands it
// to the bridge; the bridge never reaches into the menu layer itself.
#include <functional>
#include <string>

namespace tq {

class PlatformDialogs {
public:
    // Runs once when the box goes away: ok is true for its OK button, false when the back key
    // dismissed it.
    using Closed = std::function<void(bool ok)>;

    virtual ~PlatformDialogs() = default;

    // Pushes a box with the title, the message and an OK button over the running screen.
    virtual void showOk(const std::string& title, const std::string& message, Closed closed) = 0;
};

}  // namespace tq
