// The desktop host as a person runs it, from the built program on a machine without a display:
// a picture of the last frame at the design size, pictures at scene changes, scripted keys and
// touches arriving in their frames, scripts that do not read, and the command line.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"

extern char** environ;

namespace {

using HostRun = testsupport::ProgramRun;

// Runs the host with the arguments, with no display in its environment; stdout and stderr
// together.
HostRun runHost(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("SDL_VIDEODRIVER=", 0) == 0) {
            continue;
        }
        env.push_back(entry);
    }
    return testsupport::runProgram(CLUBSIM_DESKTOP_HOST, args, &env);
}

class DesktopHostTest : public ::testing::Test {
protected:
    std::vector<std::string> base(const std::vector<std::string>& more) const {
        // The host alone, on the engine's stage: no game starts.
        std::vector<std::string> args = {
            "--fast", "--stage", "--resources", roots_.resourceRoot(), "--writable", roots_.writablePath()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    std::string file(const std::string& name, const std::string& contents) const {
        const std::string path = roots_.base() + "/" + name;
        testsupport::TempRoots::writeFile(path, contents);
        return path;
    }

    testsupport::TempRoots roots_;
};

TEST_F(DesktopHostTest, ShotOfTheLastFrameHasTheDesignSize) {
    const std::string shot = roots_.base() + "/out.png";
    const HostRun run = runHost(base({"--frames", "30", "--shot", shot}));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("picture of frame 30 (1364x768) written to " + shot), std::string::npos)
        << run.output;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1364);
    EXPECT_EQ(picture->h, 768);
    // The engine-alone stage: its background everywhere but its white title in the middle.
    auto pixel = [picture](int x, int y) {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{18, 30, 48}));
    int bright = 0;
    for (int y = 320; y < 380; ++y) {
        for (int x = 500; x < 860; ++x) {
            if (pixel(x, y)[0] > 200) ++bright;
        }
    }
    EXPECT_GT(bright, 500);
    SDL_FreeSurface(picture);
}

TEST_F(DesktopHostTest, ScriptedKeysAndTouchesArriveInTheirFrames) {
    const std::string script = file("session.txt",
                                    "# a short session\n"
                                    "5 key right\n"
                                    "\n"
                                    "10 press back     # held for a frame\n"
                                    "11 release back\n"
                                    "0.5s key menu\n"
                                    "1s key 26\n"
                                    "20 tap 100 200\n"
                                    "22 down 10 10\n"
                                    "23 move 50 10\n"
                                    "24 up 60 20\n");
    const HostRun run = runHost(base({"--frames", "40", "--keys", script}));
    ASSERT_EQ(run.status, 0) << run.output;
    const char* expected[] = {
        "key 160 pressed in frame 5",         "key 160 released in frame 5",
        "key 6 pressed in frame 10",          "key 6 released in frame 11",
        "key 18 pressed in frame 16",         "key 18 released in frame 16",
        "touch began at 100,200 in frame 20", "touch ended at 100,200 in frame 20",
        "touch began at 10,10 in frame 22",   "touch moved at 50,10 in frame 23",
        "touch ended at 60,20 in frame 24",   "key 26 released in frame 31",
    };
    size_t last = 0;
    for (const char* line : expected) {
        const size_t at = run.output.find(std::string("desktop host: ") + line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
        if (at != std::string::npos) {
            EXPECT_GT(at, last) << line << " is out of order";
            last = at;
        }
    }
    EXPECT_EQ(run.output.find("key 6 released in frame 10"), std::string::npos)
        << "a press alone is no release";
}

TEST_F(DesktopHostTest, QuitEndsTheSessionAndLaterInputsAreReported) {
    const std::string script = file("quit.txt", "12 quit\n50 key back\n");
    const HostRun run = runHost(base({"--frames", "100", "--keys", script}));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 12 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripted inputs after frame 12 not played: 1"), std::string::npos)
        << run.output;
}

TEST_F(DesktopHostTest, ScriptsThatDoNotReadAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"5 key sideways\n", "line 1: unknown key \"sideways\""},
        {"# fine\n0 key back\n", "line 2: \"0\" is not a frame"},
        {"5 key back\n-1s key back\n", "line 2: \"-1s\" is not a time"},
        {"5 jump\n", "line 1: unknown input \"jump\""},
        {"5 tap 100\n", "line 1: tap needs a point"},
        {"5 key back now\n", "line 1: unexpected \"now\""},
        {"5 text\n", "line 1: text needs the characters to type"},
        {"5\n", "line 1: an input must follow the time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HostRun run = runHost(base({"--frames", "3", "--keys", file("bad.txt", c.text)}));
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("engine running"), std::string::npos) << "nothing runs on a bad script";
    }
}

TEST_F(DesktopHostTest, PictureAtEachSceneChange) {
    const std::string dir = roots_.base() + "/shots";
    const HostRun run = runHost(base({"--frames", "5", "--shots", dir}));
    ASSERT_EQ(run.status, 0) << run.output;
    // The stage starts running in frame 1 and stays: one picture, once its first update has run.
    EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/000002-EngineStage.png")) << run.output;
    EXPECT_EQ(run.output.find("picture of frame 1 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("picture of frame 3"), std::string::npos) << run.output;
}

TEST_F(DesktopHostTest, WalkWritesAPicturePerFocusTheArrowsReach) {
    // The gift-code pad over the stand-in world, from the build's own resources: its thirteen pad
    // buttons, the first where the pad starts, the farthest five presses away.
    const std::string dir = roots_.base() + "/walk";
    const HostRun run = runHost({"--writable", roots_.writablePath(), "--walk", "MenuCDkey", dir});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("walked MenuCDkey: 14 controls, 1 not reached, farthest btnhuitui in 5 presses, "
                              "13 pictures"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/001-MenuCDkey-btnNum1-0.png")) << run.output;
    EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/013-MenuCDkey-btnhuitui-5.png")) << run.output;
    EXPECT_NE(run.output.find("not reached with the arrows: fanhui"), std::string::npos) << run.output;
}

TEST_F(DesktopHostTest, WalkOpensTheScreenWithWhatItsOpenerHandsOverAndGoesDeeperWhenAsked) {
    // The chat with the world's friends, as the main menu's chat button hands them over, and a
    // world message of another club (its avatar on the world view), walked one level deep: the
    // avatar popup and the privacy popup its centre key opens, their pictures numbered on; the
    // walk's rows go to a file.
    const std::string dir = roots_.base() + "/walk-chat";
    const std::string rows = roots_.base() + "/chat.rows";
    const HostRun chat = runHost({"--writable", roots_.writablePath(), "--walk", "MenuChat", dir, "--walk-depth", "1",
                                  "--walk-rows", rows});
    ASSERT_EQ(chat.status, 0) << chat.output;
    EXPECT_NE(chat.output.find("walked MenuChat: 9 controls, 0 not reached"), std::string::npos)
        << chat.output;
    EXPECT_NE(chat.output.find("walked MenuChatTouXiang (from MenuChat / 1002): 3 controls, 0 not reached"),
              std::string::npos)
        << chat.output;
    EXPECT_NE(
        chat.output.find("walked MenuChatPingBi (from MenuChat / Button_PingBi): 2 controls, 0 not reached"),
        std::string::npos)
        << chat.output;
    EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/003-MenuChat-1002-1.png")) << chat.output;
    EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/014-MenuChatPingBi-Button_SiLiao-0.png"))
        << chat.output;
    const std::string table = testsupport::TempRoots::readFile(rows);
    EXPECT_EQ(table.rfind("| **MenuChat** | 9 | 9 | biaoqingbtn (5) | none | leaves to walkBase", 0), 0u) << table;
    EXPECT_NE(table.find("| MenuChatTouXiang (from MenuChat / 1002) | 3 | 3 |"), std::string::npos) << table;

    // The cup list with the world's two cups; a screen with no focus is pictured once as it opens.
    const std::string cups = roots_.base() + "/walk-cups";
    const HostRun list = runHost({"--writable", roots_.writablePath(), "--walk", "MenuChampionships", cups});
    ASSERT_EQ(list.status, 0) << list.output;
    EXPECT_NE(list.output.find("walked MenuChampionships: 6 controls, 1 not reached"), std::string::npos)
        << list.output;
    const std::string camp = roots_.base() + "/walk-camp";
    const HostRun empty = runHost({"--writable", roots_.writablePath(), "--walk", "MenuCampMatch", camp});
    ASSERT_EQ(empty.status, 0) << empty.output;
    EXPECT_TRUE(testsupport::TempRoots::exists(camp + "/001-MenuCampMatch-nofocus-0.png")) << empty.output;
}

TEST_F(DesktopHostTest, WalkOpensTheSquadAndStoryScreensWithTheirOpenersState) {
    // As the remote walk opens them: the replacement over the line-up on its first filled place,
    // the training for the club's first card with the cards out of the line-ups to offer (the
    // login chain's marks keep the line-up's out), the friends grid with two friends of the world.
    struct Case {
        const char* screen;
        const char* walked;
    };
    const Case cases[] = {
        {"MenuReplacePlayer", "walked MenuReplacePlayer: 5 controls, 1 not reached"},
        {"MenuTrainning", "walked MenuTrainning: 9 controls, 1 not reached"},
        {"MenuStoryFriends", "walked MenuStoryFriends: 3 controls, 1 not reached"},
    };
    for (const Case& c : cases) {
        const std::string dir = roots_.base() + "/walk-" + c.screen;
        const HostRun run = runHost({"--writable", roots_.writablePath(), "--walk", c.screen, dir});
        EXPECT_EQ(run.status, 0) << c.screen << "\n" << run.output;
        EXPECT_NE(run.output.find(c.walked), std::string::npos) << run.output;
    }
}

TEST_F(DesktopHostTest, WalkOpensAPanelThroughItsOpener) {
    // Panels that are no type of the table: the host opens their opener and presses the centre key
    // there once, as the player does (the rewards hub's gift, the quiz's challenge, the quiz's
    // result once the day's questions are answered), then walks what opened.
    const struct {
        const char* screen;
        const char* walked;
        const char* firstPicture;
    } cases[] = {
        {"MenuNewUserRewards", "walked MenuNewUserRewards: 7 controls, 0 not reached",
         "001-MenuNewUserRewards-btnGetBonus_0-0.png"},
        {"MenuQuestion", "walked MenuQuestion: 4 controls, 0 not reached",
         "001-MenuQuestion-onSelect_0-0.png"},
        {"MenuQAResult", "walked MenuQAResult: 1 controls, 0 not reached", "001-MenuQAResult-btnOk-0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string dir = roots_.base() + "/walk-" + c.screen;
        const HostRun run = runHost({"--writable", roots_.writablePath(), "--walk", c.screen, dir});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.walked), std::string::npos) << run.output;
        EXPECT_TRUE(testsupport::TempRoots::exists(dir + "/" + c.firstPicture)) << run.output;
    }
}

TEST_F(DesktopHostTest, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: clubsim_desktop"},
        {{"--frames", "3", "--bogus"}, 2, "usage: clubsim_desktop"},
        {{"--frames", "-3"}, 2, "usage: clubsim_desktop"},
        {{"--shot"}, 2, "usage: clubsim_desktop"},
        {{"--frames", "3", "--keys", "/nonexistent/keys.txt"}, 2, "cannot read the script"},
        {{"--frames", "3", "--window"}, 1, "no display to open a window on"},
        {{"--frames", "3", "--shot", "/nonexistent/dir/out.png"}, 1, "cannot write"},
        {{"--walk", "MenuMain"}, 2, "usage: clubsim_desktop"},
        {{"--walk", "MenuNoSuchScreen", "/tmp"}, 2, "no screen type is called \"MenuNoSuchScreen\""},
        {{"--walk", "MenuChat", "/tmp", "--walk-depth", "9"}, 2, "usage: clubsim_desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const HostRun run = runHost(c.args[0] == "--help" ? c.args : base(c.args));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
    }
}

}  // namespace
