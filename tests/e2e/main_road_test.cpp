// The main road as a newcomer plays it: scripts/run --demo DIR runs the built desktop host against
// the real stand-in game and chat servers on loopback, on a fresh world and a device that never
// ran the game, and the key script (scripts/main-road.keys) plays from the splash through
// consent, a quick-start club and the login chain to the hub (closing the world's notices it
// pops up), the story's first stage, a won
// match and its settlement, and back to a fresh stage map. The test checks the screens on the
// way and their pictures, the requests the stand-in server saw, and the state it kept.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/RoadShots.h"
#include "tests/support/TempRoots.h"

namespace {

using testsupport::loggedCodes;

using testsupport::TempRoots;

// The road's screens in order, transitions aside.
const std::vector<std::string> kMainRoad = {
    "MenuIntroEx",      "MenuIntro",       "MenuLoginMain", "Menuyongzhiyin",    "MenuLoginMain",
    "MenuAccountEnter", "MenuCreateNewPlayer", "MenuLoginFlow", "MenuMain",      "MenuAnnouncements",
    "MenuMain",         "MenuSigninReward", "MenuFragResult", "MenuSigninReward", "MenuMain",
    "MenuChapter",      "MenuStage",       "MenuStageDetail", "ScnPreview",      "ScnAmazingBattle",
    "ScnGameEnd",       "ScnAccount",      "MenuLoadingMainMenu", "MenuStage"};

// The calls the road must make, in this order (others may come between them): the start-up,
// the picker's account list, the quick start, the automatic login and the data chain, the hub's
// user values, the sign-in's claim, the stage's club and the challenge.
const std::vector<int> kRoadCalls = {126, 122, 125, 123, 124, 4,   1,   183, 64,  139, 140, 5,
                                     93,  94,  164, 130, 166, 84,  86,  158, 70,  127, 95,  8,   38};


// Whether the calls come in the list in this order, with any others between them.
bool inOrder(const std::vector<int>& calls, const std::vector<int>& wanted, std::string* missing) {
    size_t next = 0;
    for (int code : calls)
        if (next < wanted.size() && code == wanted[next]) ++next;
    if (next < wanted.size()) *missing = std::to_string(wanted[next]);
    return next == wanted.size();
}

// Distinct colours on a 32 × 32 grid of the picture: a frame that shows a layout has two at
// least (the logo splash: its picture on black); an empty or cleared frame has one.
int coloursOf(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return 0;
    std::set<uint32_t> colours;
    for (int gy = 0; gy < 32; ++gy) {
        for (int gx = 0; gx < 32; ++gx) {
            const int x = gx * picture->w / 32, y = gy * picture->h / 32;
            const auto* row = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch;
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            colours.insert(pixel);
        }
    }
    SDL_FreeSurface(picture);
    return int(colours.size());
}

class MainRoadTest : public ::testing::Test {
protected:
    // scripts/run --demo with the programs of this build; its exit status, or -1 when it had to
    // be stopped.
    int runDemo() {
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            FILE* out = std::freopen(output.c_str(), "w", stdout);
            if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(120);
            setenv("CLUBSIM_RUN_PREBUILT", "1", 1);
            setenv("CLUBSIM_RUN_BUILD", CLUBSIM_BINARY_DIR, 1);
            setenv("CLUBSIM_RUN_STATE", state.c_str(), 1);
            execlp("bash", "bash", CLUBSIM_RUN_SCRIPT, "--demo", shots.c_str(), static_cast<char*>(nullptr));
            _exit(121);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(8);
        while (waitpid(child, &status, WNOHANG) != child) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(-child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    TempRoots roots;
    const std::string state = roots.base() + "/state";
    const std::string shots = roots.base() + "/shots";
    const std::string output = roots.base() + "/run.log";
};

TEST_F(MainRoadTest, TheDemoPlaysFromTheSplashToAWonStoryMatchAndBack) {
    const int status = runDemo();
    const std::string log = TempRoots::readFile(output);
    ASSERT_EQ(status, 0) << log;

    // Every screen of the road, in order, and a picture of each that shows its layout; the
    // script printed their paths.
    EXPECT_EQ(testsupport::screensOf(shots), kMainRoad) << log;
    EXPECT_NE(log.find("pictures of the main road:"), std::string::npos) << log;
    // Every character of every picture's texts is drawn in some font: none shows as a box.
    EXPECT_NE(log.find("desktop host: missing glyphs: 0\n"), std::string::npos) << log;
    // A road that works logs no fault: no picture name refused, no picture of the sprite index
    // missing, no layout or picture of the game's own that does not load.
    for (const char* fault : {"is not a bare name", "\nnot find ", "LayoutLoader: cannot find \"res/uis/",
                              "LayoutLoader: cannot find \"res/ingames/", "did not load", "malformed"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    for (const std::string& scene : testsupport::scenesOf(shots)) {
        // A picture is a screen's, taken once it settled: none is of a transition between two.
        EXPECT_NE(scene.rfind("Transition", 0), 0u) << scene;
        std::smatch found;
        const std::regex line("  (" + shots + "/[0-9]{6}-" + scene + "\\.png)\n");
        ASSERT_TRUE(std::regex_search(log, found, line)) << scene;
        EXPECT_GE(coloursOf(found[1]), 2) << found[1] << " looks empty";
    }

    // What the stand-in server was asked, in the road's order.
    const std::vector<int> calls = loggedCodes(state + "/gameserver.log");
    std::string missing;
    EXPECT_TRUE(inOrder(calls, kRoadCalls, &missing))
        << "call " << missing << " is missing\n" << TempRoots::readFile(state + "/gameserver.log");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 38), 1) << "one challenge";

    // What it kept: the new club took its first day's sign-in (10 energy over the full 100),
    // won the first stage with two stars (2:0), opened the next one and paid the stage's energy.
    rapidjson::Document saved;
    saved.Parse(testsupport::savedState(state).c_str());
    ASSERT_TRUE(saved.IsObject() && saved.HasMember("Users") && saved["Users"].IsArray());
    ASSERT_EQ(saved["Users"].Size(), 1u);
    const rapidjson::Value& user = saved["Users"][0];
    EXPECT_EQ(user["Stages"]["101"]["Stars"].GetInt(), 2);
    EXPECT_EQ(user["Stages"]["101"]["DailyCount"].GetInt(), 1);
    EXPECT_EQ(user["UserBase"]["LastNormalId"].GetInt(), 102);
    EXPECT_LT(user["UserBase"]["Energy"].GetInt(), user["UserBase"]["EnergyMax"].GetInt() + 10);
    EXPECT_EQ(user["Renewals"]["2"][0].GetInt(), 1) << "the sign-in's day 1 taken";
    EXPECT_GT(user["UserBase"]["Exp"].GetInt(), 0);
}

}  // namespace
