// scripts/run as a person runs it: it starts the stand-in game and chat servers on free loopback
// ports (learning each port from that server's own line of this run, within a limit), writes
// their addresses into the state copy of the server list, runs the desktop host, and leaves no
// process behind, whether the host ends by itself, the game leaves, or the script is interrupted.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/RoadShots.h"
#include "tests/support/Programs.h"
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

    // Starts scripts/run with the programs of this build (or of another build folder); its output
    // goes to the output file.
    pid_t start(const std::vector<std::string>& hostArguments, const std::string& build = CLUBSIM_BINARY_DIR,
                const std::string& startSeconds = "") {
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
            setenv("CLUBSIM_RUN_BUILD", build.c_str(), 1);
            setenv("CLUBSIM_RUN_STATE", state.c_str(), 1);
            if (!startSeconds.empty()) setenv("CLUBSIM_RUN_START_SECONDS", startSeconds.c_str(), 1);
            // A build folder of the test's own has no configuration to name a cross build's emulator.
            std::string emulator;
            for (const std::string& word : testsupport::programEmulator()) emulator += (emulator.empty() ? "" : " ") + word;
            if (!emulator.empty()) setenv("CLUBSIM_RUN_EMULATOR", emulator.c_str(), 1);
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

    // A build folder whose two servers are the given shell scripts and whose host is this build's.
    std::string fakeBuild(const std::string& chatServer, const std::string& gameServer) const {
        const std::string build = dir + "/fake-build";
        auto program = [](const std::string& path, const std::string& body) {
            testsupport::TempRoots::writeFile(path, "#!/usr/bin/env bash\n" + body);
            chmod(path.c_str(), 0755);
        };
        program(build + "/tools/clubsim_chatserver", chatServer);
        program(build + "/tools/gameserver/clubsim_gameserver", gameServer);
        mkdir((build + "/app").c_str(), 0755);
        mkdir((build + "/app/desktop").c_str(), 0755);
        symlink(CLUBSIM_BINARY_DIR "/app/desktop/clubsim_desktop",
                (build + "/app/desktop/clubsim_desktop").c_str());
        return build;
    }

    std::string writeKeys(const std::string& text) const {
        const std::string path = dir + "/keys.txt";
        testsupport::TempRoots::writeFile(path, text);
        return path;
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
    while (!outputHas("desktop host: screen ") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(outputHas("stand-in servers:")) << readFile(output);
    ASSERT_FALSE(processesNaming(dir).empty()) << "the servers run";

    kill(run, SIGINT);  // Ctrl-C on the script
    const int status = finish(run, std::chrono::seconds(30));
    EXPECT_EQ(status, 130) << readFile(output);
    EXPECT_EQ(leftBehind(), std::vector<int>());
}

// A server that takes its time to start, over a state folder whose logs still hold the previous
// run's lines: the ports are this run's, read from the fresh lines of the servers started now.
TEST_F(RunScriptTest, PortsComeFromTheLinesOfThisRunOnly) {
    testsupport::TempRoots::writeFile(state + "/chatserver.log", "chat server on 127.0.0.1:1\n");
    testsupport::TempRoots::writeFile(state + "/gameserver.log", "game server on 127.0.0.1:2\n");
    // Named after the folder, so that what is left behind is found.
    const std::string build =
        fakeBuild("sleep 1; echo 'chat server on 127.0.0.1:4242'; exec -a \"$0\" sleep 600\n",
                  "sleep 1; echo 'game server on 127.0.0.1:4343'; exec -a \"$0\" sleep 600\n");
    const pid_t run = start({"--frames", "5", "--fast"}, build);
    const int status = finish(run, std::chrono::seconds(120));
    const std::string text = readFile(output);
    ASSERT_EQ(status, 0) << text;
    EXPECT_TRUE(outputHas("game and login http://127.0.0.1:4343 (pid ")) << text;
    EXPECT_TRUE(outputHas("chat 127.0.0.1:4242 (pid ")) << text;
    EXPECT_EQ(leftBehind(), std::vector<int>());
}

// A server that never tells its port, or ends before it listens: the script waits within its
// limit, says which server and why, shows its log, and stops what it started.
TEST_F(RunScriptTest, AServerThatDoesNotTellItsPortStopsTheRunWithItsReason) {
    struct Case {
        const char* chatServer;
        const char* message;
    };
    const Case cases[] = {
        {"echo 'not listening yet'; exec -a \"$0\" sleep 600\n",
         "scripts/run: the chat server did not tell its port within 2 s (CLUBSIM_RUN_START_SECONDS)"},
        {"echo 'cannot listen on 127.0.0.1:0'; exit 1\n",
         "scripts/run: the chat server ended before it listened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string build = fakeBuild(c.chatServer, "exec -a \"$0\" sleep 600\n");
        const pid_t run = start({"--frames", "5", "--fast"}, build, "2");
        const int status = finish(run, std::chrono::seconds(60));
        const std::string text = readFile(output);
        EXPECT_EQ(status, 1) << text;
        EXPECT_TRUE(outputHas(c.message)) << text;
        EXPECT_FALSE(outputHas("stand-in servers:")) << text;
        EXPECT_EQ(leftBehind(), std::vector<int>());
    }
}

// The host applies every address it is given: with the picture base of the stand-in server, the
// avatar cards of a new club fetch the world's own pictures into the download cache. A script's
// wait holds until nothing is awaited, the pictures included, so the host quits right after.
TEST_F(RunScriptTest, TheHostFetchesTheWorldsAvatarPicturesFromThePictureBaseItIsGiven) {
    const std::string keys = writeKeys(
        "wait MenuLoginMain 60s\n"
        "15 key centre\n"
        "wait Menuyongzhiyin\n"
        "15 key down\n"
        "25 key centre\n"
        "wait MenuLoginMain\n"
        "15 key centre\n"
        "wait MenuAccountEnter\n"
        "15 key centre\n"
        "wait MenuCreateNewPlayer\n"
        "# the free avatars' cards, built once the screen's entry has played\n"
        "wait onSelect\n"
        "1 quit\n");
    const pid_t run = start({"--fast", "--keys", keys});
    const int status = finish(run, std::chrono::seconds(180));
    const std::string text = readFile(output);
    ASSERT_EQ(status, 0) << text;
    EXPECT_FALSE(outputHas("not played")) << text;
    for (const char* name : {"avatar1.png", "avatar2.png"}) {
        SCOPED_TRACE(name);
        const std::string cached =
            readFile(dir + "/writable/Library/Cache/datas/res/images/profiles/" + name);
        EXPECT_FALSE(cached.empty()) << text;
        EXPECT_TRUE(cached == readFile(std::string(CLUBSIM_RUN_WORLD "/pictures/playerProfile/") + name));
    }
    EXPECT_EQ(leftBehind(), std::vector<int>());
}

// The game leaves by itself, and the host with it (status 0, before its frame limit), on the two
// roads that end the game: yes to the title's exit question, and the OK after an account of this
// platform user was cancelled.
TEST_F(RunScriptTest, LeavingTheGameEndsTheHostWithStatusZero) {
    struct Case {
        const char* road;
        const char* keys;
        bool cancelled;
    };
    const Case cases[] = {
        {"the exit question",
         "wait MenuLoginMain 60s\n"
         "15 key back\n"
         "wait MessageBoxEx_Tq\n"
         "# the focus is on Back; right is OK\n"
         "15 key right\n"
         "25 key centre\n",
         false},
        {"an account cancellation",
         "wait MenuLoginMain 60s\n"
         "15 key down\n"
         "25 key right\n"
         "35 key centre\n"
         "wait MessageBoxEx_Tq\n"
         "# the focus is on OK: yes, cancel it\n"
         "15 key centre\n"
         "wait MessageBoxEx_Tq\n"
         "# the cancellation succeeded: OK\n"
         "30 key centre\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // The platform user's account, made by a quick start on an earlier day by a version that
        // kept its state in state.json: the server imports it.
        for (const char* file : {"/state.db", "/state.db-wal", "/state.db-shm"})
            std::remove((state + file).c_str());
        testsupport::TempRoots::writeFile(state + "/state.json",
                                          R"({"Accounts": [{"AccountId": "account-of-desktop-player",
                                              "PlatformUserId": "desktop-player", "Users": []}]})");
        // Fast frames outrun the servers' answers on a busy machine, and the waits hold the keys
        // for those answers in real time: the frame limit only stops a game that never ends.
        const pid_t run = start({"--fast", "--frames", "200000", "--keys", writeKeys(c.keys)});
        const int status = finish(run, std::chrono::seconds(180));
        const std::string text = readFile(output);
        EXPECT_EQ(status, 0) << text;
        EXPECT_TRUE(outputHas("exit game")) << text;
        EXPECT_TRUE(outputHas("desktop host: the game ended itself after frame")) << text;
        EXPECT_FALSE(outputHas("desktop host: stopped after 200000 frames")) << text;
        EXPECT_FALSE(outputHas("not played")) << text;
        const std::string saved = testsupport::savedState(state);
        EXPECT_EQ(saved.find("\"Banned\": true") != std::string::npos, c.cancelled) << saved;
        EXPECT_EQ(leftBehind(), std::vector<int>());
    }
}

}  // namespace
