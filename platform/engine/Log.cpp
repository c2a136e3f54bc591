/*
 * Formats messages into lines and hands each to one sink, copying it into a list while capture is
 * on. log() does the printf work and passes its result to Log::write(), which picks the
 * destination. One mutex guards the shared state, and the sink runs after it is released.
 */
#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool sinkSet = false;
    bool capturing = false;
    std::vector<std::string> lines;
};

// Built on first call, so code running during static initialisation, such as the reset hook below,
// finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

void writeTo(FILE* f, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

// Registered once at start-up; a reset drops the captured lines but leaves the sink and the
// capturing flag alone.
const bool registered = (Runtime::onReset([] {
                             LogState& s = state();
                             std::lock_guard<std::mutex> lock(s.mutex);
                             s.lines.clear();
                         }),
                         true);

}  // namespace

void log(const char* format, ...) {
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (n < 0) {
        line = format;
    } else if (static_cast<size_t>(n) < sizeof stackBuffer) {
        // A result of 1023 characters still fits with its terminator; 1024 takes the second pass
        // below.
        line.assign(stackBuffer, static_cast<size_t>(n));
    } else {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    // The game's formats often end with "\n"; the log keeps lines without it.
    while (!line.empty() && line.back() == '\n') line.pop_back();
    Log::write(line);
}

void Log::write(const std::string& line) {
    (void)registered;
    LogState& s = state();
    Sink sink;
    bool toStderr = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.capturing) s.lines.push_back(line);
        if (s.sinkSet) {
            // Copied out so that a sink which itself logs does not deadlock on the mutex.
            sink = s.sink;
        } else {
            toStderr = true;
        }
    }
    if (sink) {
        sink(line);
    } else if (toStderr) {
        writeTo(stderr, line);
    }
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
    s.sinkSet = true;
}

void Log::useStandardOutput() {
    setSink([](const std::string& line) { writeTo(stdout, line); });
}

void Log::useStandardError() {
    setSink([](const std::string& line) { writeTo(stderr, line); });
}

void Log::startCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = true;
}

void Log::stopCapture() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capturing = false;
}

std::vector<std::string> Log::captured() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

void Log::clearCaptured() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool Log::contains(const std::string& text) { return count(text) > 0; }

// Counts lines, not occurrences: "ab ab" adds one for "ab". An empty text matches each line.
int Log::count(const std::string& text) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int n = 0;
    for (const auto& line : s.lines) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
