// The whole login road in the desktop host, as a player starts the game: the host creates the
// application through the library's native entry, the splash and the title show, the player
// agrees to the terms, Start logs the seeded club in, the data chain runs and the hub opens.
// The host is the built program, run in a child process against the login world on loopback.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/e2e/LoginRoadServer.h"
#include "tests/e2e/RoadShots.h"
#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"

namespace {

using testsupport::loggedCodes;

namespace fs = std::filesystem;
using testsupport::screensOf;
struct HostRun {
    int status = -1;
    std::string output;
};

HostRun runHost(const std::vector<std::string>& args, const std::string& loginServer,
                const std::string& logPath) {
    HostRun run;
    const pid_t child = fork();
    if (child == 0) {
        setenv("CLUBSIM_LOGIN_SERVER", loginServer.c_str(), 1);
        setenv("CLUBSIM_PLATFORM_USER", "platform-user-1", 1);
        FILE* log = std::freopen(logPath.c_str(), "w", stdout);
        if (!log) _exit(120);
        dup2(fileno(stdout), STDERR_FILENO);
        std::vector<std::string> words =
            testsupport::programCommand(args.front(), std::vector<std::string>(args.begin() + 1, args.end()));
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(121);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.status = status;
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// The keys of a player who starts the game, agrees to the terms and logs in. Paced at 30
// frames a second, as a player sees it; each key waits for its screen (and its answers), and the
// session ends a second after the hub showed, however long the machine takes.
std::string loginKeys(const std::string& path) {
    std::ofstream(path) << "wait MenuLoginMain 60s\n"
                           "# Start asks for consent\n"
                           "15    key centre\n"
                           "wait Menuyongzhiyin\n"
                           "# down to Agree, agree\n"
                           "15    key down\n"
                           "25    key centre\n"
                           "wait MenuLoginMain\n"
                           "# Start again: the automatic login\n"
                           "15    key centre\n"
                           "wait MenuMain 120s\n"
                           "30    quit\n";
    return path;
}

// The login road's screens, from the splash to the hub.
const std::vector<std::string> kLoginRoad = {"MenuIntroEx",    "MenuIntro",     "MenuLoginMain",
                                             "Menuyongzhiyin", "MenuLoginMain", "MenuLoginFlow",
                                             "MenuMain"};

// The start-up, the title's automatic login, then the flow's chain, as a server sees them.
const std::vector<int> kChain = {126, 112, 122, 124, 124, 4, 1, 183, 64, 139, 140,
                                 5,   93,  94,  164, 130, 166, 84, 86, 158, 70};

// The first n of the list (all of it when shorter): the hub goes on after the road with pop-ups
// and requests of its own.
template <class T>
std::vector<T> firstOf(const std::vector<T>& list, size_t n) {
    return std::vector<T>(list.begin(), list.begin() + std::min(n, list.size()));
}


TEST(LoginEndToEnd, FromTheSplashThroughConsentAndTheDataChainToTheHub) {
    testsupport::LoginRoadServer server;
    testsupport::TempRoots roots;
    ASSERT_TRUE(testsupport::seedAccountStore(roots.writablePath()));
    const std::string shots = roots.base() + "/shots";
    const std::string keys = loginKeys(roots.base() + "/keys.txt");

    const HostRun run = runHost({CLUBSIM_BINARY_DIR "/app/desktop/clubsim_desktop", "--frames", "20000",
                                 "--keys", keys, "--shots", shots, "--writable", roots.writablePath()},
                                server.base(), roots.base() + "/host.log");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_EQ(run.output.find("not played"), std::string::npos) << run.output;

    // CLUBSIM_E2E_SHOTS=DIR keeps the pictures for a look at the screens.
    if (const char* keep = std::getenv("CLUBSIM_E2E_SHOTS")) {
        fs::create_directories(keep);
        fs::copy(shots, keep, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }

    // The screens in the order they ran (transitions and dialogs between them aside).
    EXPECT_EQ(firstOf(screensOf(shots), kLoginRoad.size()), kLoginRoad) << run.output;

    // What the login world saw: the start-up, the title's login, then the flow's chain.
    std::vector<int> codes = server.codes();
    codes.erase(std::remove(codes.begin(), codes.end(), 106), codes.end());
    EXPECT_EQ(firstOf(codes, kChain.size()), kChain) << run.output;
    // Then the hub asks for the user's values as it opens.
    EXPECT_NE(std::find(codes.begin() + std::min(codes.size(), kChain.size()), codes.end(), 127), codes.end());
    // No token or password went to the log.
    EXPECT_EQ(run.output.find("seeded-account-token"), std::string::npos);
    EXPECT_EQ(run.output.find(testsupport::LoginWorld::kNewGameToken), std::string::npos);
}

// scripts/run as a player starts it: the stand-in game and chat servers over a fresh state
// folder, the host of this build with a writable folder whose account store holds the world's
// demo club. The stand-in server's log shows what it was asked.
TEST(LoginEndToEnd, ScriptsRunLogsTheWorldsDemoClubInThroughTheStandInServers) {
    testsupport::TempRoots roots;
    testsupport::SeededClub demo;
    demo.userId = 1001;  // the world's accounts.json
    demo.serverId = 1;
    demo.accountId = "demo-account";
    demo.accountToken = "demo-account-token";
    demo.gameToken = "";
    demo.name = "Harbour Demo";
    ASSERT_TRUE(testsupport::seedAccountStore(roots.writablePath(), demo));
    const std::string state = roots.base() + "/state";
    const std::string shots = roots.base() + "/shots";
    const std::string keys = loginKeys(roots.base() + "/keys.txt");
    const std::string output = roots.base() + "/run.log";

    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        FILE* out = std::freopen(output.c_str(), "w", stdout);
        if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(120);
        setenv("CLUBSIM_RUN_PREBUILT", "1", 1);
        setenv("CLUBSIM_RUN_BUILD", CLUBSIM_BINARY_DIR, 1);
        setenv("CLUBSIM_RUN_STATE", state.c_str(), 1);
        setenv("CLUBSIM_PLATFORM_USER", "demo-player", 1);
        execlp("bash", "bash", CLUBSIM_RUN_SCRIPT, "--frames", "20000", "--keys", keys.c_str(), "--shots",
               shots.c_str(), "--writable", roots.writablePath().c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "scripts/run did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(log.find("not played"), std::string::npos) << log;

    EXPECT_EQ(firstOf(screensOf(shots), kLoginRoad.size()), kLoginRoad) << log;
    // The start-up, the title's login, then the flow's chain, as the stand-in server saw them.
    std::vector<int> codes = loggedCodes(state + "/gameserver.log");
    codes.erase(std::remove(codes.begin(), codes.end(), 106), codes.end());
    EXPECT_EQ(firstOf(codes, kChain.size()), kChain) << testsupport::TempRoots::readFile(state + "/gameserver.log");
    EXPECT_NE(std::find(codes.begin() + std::min(codes.size(), kChain.size()), codes.end(), 127), codes.end());
    EXPECT_EQ(log.find("demo-account-token"), std::string::npos) << "no token in the log";
}

}  // namespace
