// The desktop host running the game, stopped by the system's termination signal as a service
// manager or a terminal closing stops it: a normal stop, with the game's own leaving, the host's
// last lines and status 0, and no crash report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostStop, ATerminationSignalStopsTheGameNormallyWithStatusZero) {
    testsupport::TempRoots roots;
    const std::string output = roots.base() + "/host.txt";
    const pid_t host = fork();
    if (host == 0) {
        // No login server: the start-up shows its retry dialog and waits there, running frames.
        unsetenv("CLUBSIM_LOGIN_SERVER");
        if (!std::freopen(output.c_str(), "w", stdout)) _exit(120);
        dup2(fileno(stdout), STDERR_FILENO);
        std::vector<std::string> words = testsupport::programCommand(
            CLUBSIM_BINARY_DIR "/app/desktop/clubsim_desktop", {"--writable", roots.base() + "/writable"});
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(121);
    }
    // The game runs once its first screen has shown; a host that ends before that fails the test.
    int status = 0;
    bool ended = false;
    while (readFile(output).find("desktop host: screen ") == std::string::npos && !ended) {
        ended = waitpid(host, &status, WNOHANG) == host;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(ended) << "ended before its first screen, status " << status << "\n" << readFile(output);
    kill(host, SIGTERM);
    waitpid(host, &status, 0);
    const std::string text = readFile(output);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_EQ(text.find("clubsim crashed"), std::string::npos) << text;
    EXPECT_NE(text.find("termination requested: the game saves and leaves"), std::string::npos) << text;
    EXPECT_NE(text.find("desktop host: the game ended itself after frame"), std::string::npos) << text;
    EXPECT_NE(text.find("desktop host: stopped after"), std::string::npos) << text;
}

}  // namespace
