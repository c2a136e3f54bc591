#pragma once
// The engine's log: printf-style lines with no levels. Every line goes to the current sink
// (standard error by default, standard output in the desktop host) and, while capture is on,
// into a list that tests read to assert the game's fixed log lines.
#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Replaces where lines go; an empty sink silences output (capture still works).
    static void setSink(Sink sink);
    static void useStandardOutput();
    static void useStandardError();

    // Capture for tests. Lines are kept without a trailing newline.
    static void startCapture();
    static void stopCapture();
    static std::vector<std::string> captured();
    static void clearCaptured();
    // True when some captured line contains the text.
    static bool contains(const std::string& text);
    static int count(const std::string& text);

    static void write(const std::string& line);
};

}  // namespace engine
