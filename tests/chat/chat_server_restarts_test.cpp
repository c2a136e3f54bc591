// The chat client against the chat server program killed and started again, a hundred times on
// the same port: the client notices each loss, connects again, registers again each time, and
// keeps no socket or thread of the dead connections.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/TcpClientManager.h"
#include "platform/engine/Log.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/support/Programs.h"

namespace {

using namespace std::chrono_literals;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entries of a /proc/self folder: open descriptors ("fd") or threads ("task").
int countEntries(const char* folder) {
    int count = 0;
    DIR* dir = opendir(folder);
    if (dir == nullptr) return -1;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
}

// The chat server program with its output in a file.
class ChatServerProcess {
public:
    explicit ChatServerProcess(std::string log) : log_(std::move(log)) {}
    ~ChatServerProcess() { kill(); }

    // Starts it on the port (0: any) and waits for its first line; the port it listens on, 0 when
    // it did not start.
    uint16_t start(uint16_t port) {
        pid_ = fork();
        if (pid_ == 0) {
            FILE* out = std::freopen(log_.c_str(), "w", stdout);
            if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(127);
            const std::string portText = std::to_string(port);
            std::vector<std::string> words = testsupport::programCommand(CLUBSIM_CHATSERVER, {"--port", portText});
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        std::smatch found;
        const std::regex listening("chat server on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 1000; ++i) {
            const std::string text = readFile(log_);
            if (std::regex_search(text, found, listening)) return uint16_t(std::stoi(found[1]));
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return 0;
            }
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

    // The ungraceful end: no goodbye to the client, the kernel closes the sockets.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    bool logged(const std::string& line) const { return readFile(log_).find(line) != std::string::npos; }
    std::string log() const { return readFile(log_); }

private:
    std::string log_;
    pid_t pid_ = -1;
};

class ChatServerRestarts : public chattest::ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        chat->setReconnectDelay(20ms);
    }
};

TEST_F(ChatServerRestarts, TheClientRegistersAgainAfterEachOfAHundredRestarts) {
    ChatServerProcess server(roots().base() + "/chatserver.log");
    const uint16_t port = server.start(0);
    ASSERT_NE(0, port) << server.log();
    chat->init("127.0.0.1", port);
    const std::string registered = "chat server: user 1000 registered on connection 1";
    ASSERT_TRUE(chattest::pumpUntil([&] { return server.logged(registered) && chat->isConnected(); }))
        << server.log();

    // What one live connection holds; every later one must hold no more.
    const int descriptors = countEntries("/proc/self/fd");
    const int threads = countEntries("/proc/self/task");
    for (int restart = 1; restart <= 100; ++restart) {
        server.kill();
        ASSERT_TRUE(chattest::pumpUntil([&] { return !chat->isConnected(); })) << "restart " << restart;
        ASSERT_EQ(port, server.start(port)) << "restart " << restart << ": " << server.log();
        // A fresh server numbers its connections from 1: the line is this server's.
        ASSERT_TRUE(chattest::pumpUntil([&] { return server.logged(registered) && chat->isConnected(); }))
            << "restart " << restart << ": " << server.log();
    }
    EXPECT_EQ(descriptors, countEntries("/proc/self/fd"));
    EXPECT_EQ(threads, countEntries("/proc/self/task"));
    EXPECT_GE(engine::Log::count("disconnect : "), 100);
}

}  // namespace
