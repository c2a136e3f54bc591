// The chat server stand-in as a program for the desktop demo: listens on 127.0.0.1 until it is
// interrupted. Usage: clubsim_chatserver [--port N] [--silent]
//   --port N   the port (none: one the system picks)
//   --silent   read everything, answer nothing: a server that has gone silent
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/chatserver/StandInChatServer.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void onSignal(int) {
    g_interrupted = 1;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    tools::StandInChatServer::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "not a port: %s\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--silent") == 0) {
            options.silent = true;
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--silent]\n", argv[0]);
            return 2;
        }
    }
    tools::StandInChatServer server(options);
    uint16_t listening = server.start(static_cast<uint16_t>(port));
    if (listening == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    std::printf("chat server on 127.0.0.1:%u\n", unsigned(listening));
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // The journal's wait doubles as the idle wait: it wakes on traffic and at least once a second.
    // Each registration is logged as it arrives, so that a log shows every client coming back.
    size_t logged = 0;
    while (!g_interrupted) {
        server.waitFor(
            [&logged](const tools::StandInChatServer::Journal& journal) {
                return g_interrupted != 0 || journal.registrations().size() > logged;
            },
            std::chrono::seconds(1));
        const tools::StandInChatServer::Journal journal = server.journal();
        const auto registrations = journal.registrations();
        for (; logged < registrations.size(); ++logged) {
            std::printf("chat server: user %d registered on connection %d\n",
                        int(registrations[logged]->chat.ClientInfo.UserId), registrations[logged]->connection);
        }
        std::fflush(stdout);
    }
    server.stop();
    return 0;
}
