#include "app/AppEntry.h"

#include <dlfcn.h>
#include <unistd.h>
#include <unwind.h>

#include <csignal>
#include <cstdint>
#include <cstring>

#include "app/GameApplication.h"

// Linux numbers the stack fault 16; the list keeps the number where a system has no name for it.
#ifndef SIGSTKFLT
#define SIGSTKFLT 16
#endif

const int kCrashSignals[10] = {SIGABRT, SIGBUS,  SIGFPE,  SIGILL,    SIGSEGV,
                               SIGTRAP, SIGTERM, SIGKILL, SIGSTKFLT, SIGPIPE};
const int kTerminationSignal = SIGTERM;
const char kCrashMarker[] = "clubsim crashed";

namespace {

volatile std::sig_atomic_t g_terminationRequested = 0;

constexpr int kMaxFrames = 6;
constexpr size_t kLineSize = 512;

// Fixed storage of the crash report: the handler may run inside the allocator.
uintptr_t g_frames[kMaxFrames];
char g_line[kLineSize];
char g_report[kMaxFrames * kLineSize + 1];

std::unique_ptr<GameApplication>& owner() {
    static std::unique_ptr<GameApplication> application;
    return application;
}

struct FrameWalk {
    int count = 0;
};

_Unwind_Reason_Code keepFrame(struct _Unwind_Context* context, void* argument) {
    auto* walk = static_cast<FrameWalk*>(argument);
    if (walk->count >= kMaxFrames) return _URC_END_OF_STACK;
    uintptr_t pc = _Unwind_GetIP(context);
    if (pc == 0) return _URC_NO_REASON;
    // A Thumb address is reported as its instruction address.
    g_frames[walk->count++] = pc & ~uintptr_t(1);
    return walk->count >= kMaxFrames ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// Appending into a fixed buffer without printf (not safe in a signal handler).
struct Writer {
    char* out;
    size_t capacity;
    size_t used = 0;

    void text(const char* s) {
        while (s && *s && used + 1 < capacity) out[used++] = *s++;
        out[used] = '\0';
    }
    void hex(uintptr_t value, int minDigits) {
        char digits[2 * sizeof(uintptr_t)];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value != 0 && n < int(sizeof digits));
        while (n < minDigits && n < int(sizeof digits)) digits[n++] = '0';
        while (n > 0 && used + 1 < capacity) out[used++] = digits[--n];
        out[used] = '\0';
    }
};

void writeAll(const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, length);
        if (n <= 0) return;
        text += n;
        length -= size_t(n);
    }
}

// Ends the process by the signal's default action. The handler runs with the signal blocked:
// it is unblocked for the re-raise to act at once.
[[noreturn]] void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    // A signal whose default action does not end the process still must not look like success.
    _exit(128 + signal);
}

}  // namespace

void signal_handler(int signal) {
    writeAll(kCrashMarker, std::strlen(kCrashMarker));
    writeAll("\n", 1);

    FrameWalk walk;
    _Unwind_Backtrace(keepFrame, &walk);

    Writer report{g_report, sizeof g_report};
    for (int i = 0; i < walk.count; ++i) {
        Dl_info info;
        if (dladdr(reinterpret_cast<void*>(g_frames[i]), &info) == 0) continue;
        if (info.dli_sname == nullptr || info.dli_sname[0] == '\0') continue;
        std::memset(g_line, 0, sizeof g_line);
        Writer line{g_line, sizeof g_line};
        line.text("#");
        line.hex(uintptr_t(i), 2);
        line.text(" pc ");
        line.hex(g_frames[i] - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1, 8);
        line.text("  ");
        line.text(info.dli_fname ? info.dli_fname : "");
        line.text(" (");
        line.text(info.dli_sname);
        line.text("+00)\n");
        report.text(g_line);
    }

    writeAll(kCrashMarker, std::strlen(kCrashMarker));
    writeAll(",", 1);
    writeAll(g_report, report.used);
    if (report.used == 0 || g_report[report.used - 1] != '\n') writeAll("\n", 1);

    // The signal's default action ends the process, so its parent sees the crash for what it
    // is.
    endBySignal(signal);
}

void termination_handler(int signal) {
    if (g_terminationRequested != 0) endBySignal(signal);
    // The BSD-style install keeps the handler for the next one.
    g_terminationRequested = 1;
}

bool terminationRequested() {
    return g_terminationRequested != 0;
}

void clearTerminationRequest() {
    g_terminationRequested = 0;
}

void clubsim_android_app_init(android::JNIEnv* /*env*/) {
    for (int signal : kCrashSignals) {
        // The BSD-style install; the refusal for the kill signal is expected and ignored.
        (void)std::signal(signal, signal == kTerminationSignal ? termination_handler : signal_handler);
    }
    setApplication(std::make_unique<GameApplication>());
}

void setApplication(std::unique_ptr<GameApplication> application) {
    owner() = std::move(application);
}

GameApplication* getApplication() {
    return owner().get();
}

std::unique_ptr<GameApplication> takeApplication() {
    return std::move(owner());
}
