// scripts/run as a person runs it: it starts the stand-in game and chat servers on free loopback
// ports, writes their addresses into the state copy of the server list, runs the desktop host, and
// leaves no process behind, whether the host ends by itself or the script is interrupted.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempRoots.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The processes other than this one whose command line names the text.
std::vector<int> processesNaming(const std::string& text) {
    std::vector<int> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        std::string line = readFile("/proc/" + std::to_string(pid) + "/cmdline");
        for (char& c : line)
            if (c == '\0') c = ' ';
        if (line.find(text) != std::string::npos) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = roots.base();
        state = dir + "/state";
        output = dir + "/output.txt";
    }

    // Starts scripts/run with the programs of this build; its output goes to the output file.
    pid_t start(const std::vector<std::string>& hostArguments) {
        std::vector<std::string> args = {"bash", CLUBSIM_RUN_SCRIPT};
        args.insert(args.end(), hostArguments.begin(), hostArguments.end());
        args.push_back("--writable");
        args.push_back(dir + "/writable");
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            FILE* out = std::freopen(output.c_str(), "w", stdout);
            if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(127);
            setenv("CLUBSIM_RUN_PREBUILT", "1", 1);
            setenv("CLUBSIM_RUN_BUILD", CLUBSIM_BINARY_DIR, 1);
            setenv("CLUBSIM_RUN_STATE", state.c_str(), 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp("bash", argv.data());
            _exit(127);
        }
        return pid;
    }

    // The exit status, or -1 when it has not ended within the limit (it is then killed).
    static int finish(pid_t pid, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }

    bool outputHas(const std::string& text) const { return readFile(output).find(text) != std::string::npos; }

    // The processes named by the run (the servers name the state folder, the host its writable one)
    // once they had a moment to go.
    std::vector<int> leftBehind() const {
        for (int i = 0; i < 100; ++i) {
            if (processesNaming(dir).empty()) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return processesNaming(dir);
    }

    testsupport::TempRoots roots;
    std::string dir, state, output;
};

TEST_F(RunScriptTest, ThirtyFramesStartAndStopBothServers) {
    const pid_t run = start({"--frames", "30", "--fast"});
    const int status = finish(run, std::chrono::seconds(120));
    const std::string text = readFile(output);
    ASSERT_EQ(status, 0) << text;
    EXPECT_TRUE(outputHas("desktop host: stopped after 30 frames")) << text;

    std::smatch found;
    ASSERT_TRUE(
        std::regex_search(text, found,
                          std::regex("game and login (http://127\\.0\\.0\\.1:[0-9]+) \\(pid [0-9]+\\), "
                                     "chat 127\\.0\\.0\\.1:([0-9]+) \\(pid [0-9]+\\)")))
        << text;
    const std::string game = found[1];
    const std::string chatPort = found[2];
    // The state copy of the server list points at this run's servers, and the chat address too.
    const std::string servers = readFile(state + "/servers.json");
    EXPECT_NE(servers.find("\"Host\": \"" + game + "\""), std::string::npos) << servers;
    EXPECT_NE(servers.find("\"ChatServer\": \"" + game + "/chat/address\""), std::string::npos) << servers;
    EXPECT_NE(readFile(state + "/chatserver.log").find("chat server on 127.0.0.1:" + chatPort),
              std::string::npos);
    EXPECT_NE(readFile(state + "/gameserver.log").find("game server on " + game.substr(7)),
              std::string::npos);
    EXPECT_EQ(leftBehind(), std::vector<int>());
}

TEST_F(RunScriptTest, AnInterruptStopsTheHostAndBothServers) {
    const pid_t run = start({});  // the host runs until it is stopped
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!outputHas("desktop host: engine running") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(outputHas("stand-in servers:")) << readFile(output);
    ASSERT_FALSE(processesNaming(dir).empty()) << "the servers run";

    kill(run, SIGINT);  // Ctrl-C on the script
    const int status = finish(run, std::chrono::seconds(30));
    EXPECT_EQ(status, 130) << readFile(output);
    EXPECT_EQ(leftBehind(), std::vector<int>());
}

}  // namespace
