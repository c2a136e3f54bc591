// The whole login road in the desktop host, as a player starts the game: the host creates the
// application through the library's native entry, the splash and the title show, the player
// agrees to the terms, Start logs the seeded club in, the data chain runs and the hub opens.
// The host is the built program, run in a child process against the login world on loopback.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/LoginRoadServer.h"
#include "tests/support/TempRoots.h"

namespace {

namespace fs = std::filesystem;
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
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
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

// The scene names of the pictures, in frame order ("000031-MenuIntro.png" -> "MenuIntro").
std::vector<std::string> scenesOf(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> scenes;
    for (const std::string& file : files) scenes.push_back(file.substr(7, file.size() - 7 - 4));
    return scenes;
}

TEST(LoginEndToEnd, FromTheSplashThroughConsentAndTheDataChainToTheHub) {
    testsupport::LoginRoadServer server;
    testsupport::TempRoots roots;
    ASSERT_TRUE(testsupport::seedAccountStore(roots.writablePath()));
    const std::string shots = roots.base() + "/shots";
    const std::string keys = roots.base() + "/keys.txt";
    // Paced at 30 frames a second, as a player sees it: the title shows after about 3 s.
    std::ofstream(keys) << "# Start asks for consent\n"
                           "5s    key centre\n"
                           "# down to Agree, agree\n"
                           "6s    key down\n"
                           "7s    key centre\n"
                           "# Start again: the automatic login\n"
                           "8.5s  key centre\n";

    const HostRun run = runHost({CLUBSIM_BINARY_DIR "/app/desktop/clubsim_desktop", "--frames", "420",
                                 "--keys", keys, "--shots", shots, "--writable", roots.writablePath()},
                                server.base(), roots.base() + "/host.log");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_NE(run.output.find("desktop host: stopped after 420 frames"), std::string::npos) << run.output;

    // CLUBSIM_E2E_SHOTS=DIR keeps the pictures for a look at the screens.
    if (const char* keep = std::getenv("CLUBSIM_E2E_SHOTS")) {
        fs::create_directories(keep);
        fs::copy(shots, keep, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }

    // The screens in the order they ran (transitions and dialogs between them aside).
    std::vector<std::string> screens;
    for (const std::string& scene : scenesOf(shots)) {
        if (scene.rfind("Transition", 0) == 0) continue;
        if (screens.empty() || screens.back() != scene) screens.push_back(scene);
    }
    EXPECT_EQ(screens,
              (std::vector<std::string>{"MenuIntroEx", "MenuIntro", "MenuLoginMain", "Menuyongzhiyin",
                                        "MenuLoginMain", "MenuLoginFlow", "MenuMain"}))
        << run.output;

    // What the login world saw: the start-up, the title's login, then the flow's chain.
    std::vector<int> codes = server.codes();
    codes.erase(std::remove(codes.begin(), codes.end(), 106), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{126, 112, 122, 124, 124, 4,   1,  183, 64,  139, 140,
                                       5,   93,  94,  164, 130, 166, 84, 86,  158, 70}))
        << run.output;
    // No token or password went to the log.
    EXPECT_EQ(run.output.find("seeded-account-token"), std::string::npos);
    EXPECT_EQ(run.output.find(testsupport::LoginWorld::kNewGameToken), std::string::npos);
}

}  // namespace
