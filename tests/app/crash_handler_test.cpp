// The crash handler in a child process that faults: the marker line, a report of at most six
// frames, and an exit that its parent sees as the crash it was, never as success.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppEntry.h"
#include "app/GameApplication.h"

// Under the address sanitizer the game's own handler must be allowed to take the faults, as it
// does on a device (read by the sanitizer at start-up; unused in other builds).
extern "C" const char* __asan_default_options() {
    return "allow_user_segv_handler=1:detect_leaks=1";
}

// Exported (the test links with its symbols in the dynamic table), so the report names them.
extern "C" __attribute__((noinline)) void crashDeep(int depth, int signal) {
    if (depth > 0) {
        crashDeep(depth - 1, signal);
        // Keeps the call from becoming a jump, so every level stays a frame.
        asm volatile("" ::: "memory");
        return;
    }
    if (signal == SIGSEGV) {
        // A real fault: a store to the unmapped first page.
        volatile int* nowhere = reinterpret_cast<volatile int*>(uintptr_t(64));
        *nowhere = 1;
    }
    std::raise(signal);
}

namespace {

struct Crash {
    int status = 0;
    std::vector<std::string> lines;
};

Crash crashChild(int signal) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        clubsim_android_app_init(nullptr);
        crashDeep(10, signal);
        _exit(0);  // not reached
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(pipeEnds[0]);
    Crash crash;
    waitpid(child, &crash.status, 0);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) crash.lines.push_back(line);
    return crash;
}

TEST(CrashHandler, FaultingChildLogsTheMarkerAndAtMostSixFramesAndEndsByItsSignal) {
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGPIPE, SIGTERM}) {
        SCOPED_TRACE(signal);
        const Crash crash = crashChild(signal);
        ASSERT_TRUE(WIFSIGNALED(crash.status)) << "exit status " << WEXITSTATUS(crash.status) << "\n"
                                               << testing::PrintToString(crash.lines);
        EXPECT_EQ(WTERMSIG(crash.status), signal);

        // The marker, then the marker with a comma and the report: one line per named frame.
        auto marker = std::find(crash.lines.begin(), crash.lines.end(), std::string(kCrashMarker));
        ASSERT_NE(marker, crash.lines.end());
        ASSERT_NE(marker + 1, crash.lines.end());
        const std::string reportStart = std::string(kCrashMarker) + ",";
        ASSERT_EQ((marker + 1)->rfind(reportStart, 0), 0u) << *(marker + 1);
        std::vector<std::string> report{(marker + 1)->substr(reportStart.size())};
        for (auto it = marker + 2; it != crash.lines.end() && it->rfind("#", 0) == 0; ++it)
            report.push_back(*it);
        if (report.front().empty()) report.erase(report.begin());
        EXPECT_GE(report.size(), 1u);
        EXPECT_LE(report.size(), 6u);
        const std::regex frame("#0[0-5] pc [0-9a-f]{8,}  .+ \\(.+\\+00\\)");
        for (const std::string& line : report) EXPECT_TRUE(std::regex_match(line, frame)) << line;
        // The fault's own function is among the first six frames. Not on 32-bit ARM: its unwinder
        // (the ARM exception tables) does not walk through the signal's frame, so the report
        // there ends in the handler and the C library's raise.
#if !defined(__arm__)
        bool named = false;
        for (const std::string& line : report)
            named = named || line.find("(crashDeep+00)") != std::string::npos;
        EXPECT_TRUE(named) << testing::PrintToString(report);
#endif
    }
}

TEST(CrashHandler, NativeEntryCreatesTheApplicationAndTheOwnerReplacesIt) {
    clubsim_android_app_init(nullptr);
    GameApplication* first = getApplication();
    ASSERT_NE(first, nullptr);
    setApplication(std::make_unique<GameApplication>());
    EXPECT_NE(getApplication(), first);
    std::unique_ptr<GameApplication> taken = takeApplication();
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(getApplication(), nullptr);
    // Leave the test process with its default dispositions.
    for (int signal : kCrashSignals) std::signal(signal, SIG_DFL);
}

}  // namespace
