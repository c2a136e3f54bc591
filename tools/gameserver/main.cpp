// The stand-in game and login server as a program for the demo and for trying the game by hand:
// listens on 127.0.0.1 until it is interrupted and writes one JSON line per call to standard output.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/gameserver/Server.h"

namespace {

// The one thing the signal handler shares with main: the volatile sig_atomic_t is what a handler
// may write while the main thread reads it.
volatile std::sig_atomic_t g_interrupted = 0;

// Only raises the flag, since very little else may be called from a signal handler; the server is
// stopped by main once its wait loop sees the flag.
void onSignal(int) {
    g_interrupted = 1;
}

// The stream is the caller's choice: standard output when help was asked for, standard error after
// a bad argument, so that no usage text mixes with the call log.
void usage(FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [options]\n"
                 "  --port N           listen on 127.0.0.1:N (0, the default: a free port, printed)\n"
                 "  --world DIR        the world folder (default: the one in the source tree)\n"
                 "  --state DIR        keep the players' progress in DIR (default: in memory only)\n"
                 "  --faults FILE      faults to start with (JSON, see docs/gameserver.md)\n"
                 "  --chat-port N      the chat server's port for the chat address (0: no chat)\n"
                 "  --resources DIR    packaged resources whose tactic tables the match uses\n"
                 "  --seed N           seed of the match's random source (default 1)\n"
                 "  --export           print the state of --state DIR as one JSON document and exit\n"
                 "  --help             print this and exit\n",
                 program);
}

// Takes a decimal number up to max and writes *out only on success. "80x" is refused because end
// stops at the x, an empty text because end never moves.
bool number(const char* text, unsigned long long max, unsigned long long* out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // strtoull accepts a minus sign and wraps the value round: "-1" would become the largest
    // 64-bit number, which the maximum given for --seed lets through.
    if (errno != 0 || *end != '\0' || end == text || text[0] == '-' || value > max) return false;
    *out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    clubsim::gameserver::ServerOptions options;
    unsigned long long port = 0;
    bool exportState = false;
    // An option that lacks its value, or whose number is refused, matches no branch and falls to
    // the last one, so "--port 70000" is reported as a bad argument under the name --port.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long value = 0;
        if (arg == "--help" || arg == "-h") {
            usage(stdout, argv[0]);
            return 0;
        } else if (arg == "--port" && hasValue && number(argv[i + 1], 65535, &value)) {
            port = value;
            ++i;
        } else if (arg == "--chat-port" && hasValue && number(argv[i + 1], 65535, &value)) {
            options.chatPort = uint16_t(value);
            ++i;
        } else if (arg == "--seed" && hasValue && number(argv[i + 1], ~0ULL, &value)) {
            options.seed = value;
            ++i;
        } else if (arg == "--export") {
            exportState = true;
        } else if (arg == "--world" && hasValue) {
            options.worldDir = argv[++i];
        } else if (arg == "--state" && hasValue) {
            options.stateDir = argv[++i];
        } else if (arg == "--faults" && hasValue) {
            options.faultsFile = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            options.resourcesDir = argv[++i];
        } else {
            std::fprintf(stderr, "%s: bad argument: %s\n", argv[0], arg.c_str());
            usage(stderr, argv[0]);
            // Status 2 stands for a command line that cannot be used, 1 for an export or a start
            // that failed.
            return 2;
        }
    }
    // Decided after the loop, so --export and --state may come in either order; no server is made
    // or started for it.
    if (exportState) {
        std::string text, error;
        if (options.stateDir.empty()) {
            std::fprintf(stderr, "%s: --export needs --state DIR\n", argv[0]);
            return 2;
        }
        if (!clubsim::gameserver::State::exportJson(options.stateDir, &text, &error)) {
            std::fprintf(stderr, "%s: state %s: %s\n", argv[0], options.stateDir.c_str(), error.c_str());
            return 1;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    clubsim::gameserver::Server server(options);
    const uint16_t listening = server.start(uint16_t(port));
    // Port 0 is a valid request (a free port) but never a valid answer, so 0 can mean failure
    // here.
    if (listening == 0) {
        std::fprintf(stderr, "%s: %s\n", argv[0], server.error().c_str());
        return 1;
    }
    std::printf("game server on 127.0.0.1:%u\n", unsigned(listening));
    if (server.service().stateImported())
        std::printf(
            "{\"note\":\"the state.json of an earlier version is imported into state.db and left as it "
            "was\"}\n");
    // Into a pipe, standard output is buffered in blocks; without the flush a program waiting to
    // read the port would not see it yet.
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Runs on the main thread, at most about one sleep of 100 ms after the signal.
    server.stop();
    return 0;
}
