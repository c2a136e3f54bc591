// The stand-in server's world folder as it is listed: an answers folder that cannot be listed stops
// the start naming it, never gives a world without answers; a world without the folder has none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/TempRoots.h"
#include "tools/gameserver/Server.h"

namespace {

namespace fs = std::filesystem;

// Each case copies the stock world into a folder of its own, spoils the copy's answers folder and
// starts a server on it. A case with an error text must make start return port 0 and leave that
// text in error(), while the case with an empty text must get a real port. No case sees what
// another did to its copy.
TEST(GameServerWorldTest, AnAnswersFolderThatCannotBeListedStopsTheStart) {
    testsupport::TempRoots roots;
    struct Case {
        const char* label;
        void (*spoil)(const fs::path& answers);
        const char* error;  // empty: the server starts
    };
    const Case cases[] = {
        {"a file in the folder's place",
         [](const fs::path& answers) {
             fs::remove_all(answers);
             std::ofstream(answers) << "{}";
         },
         "answers: Not a directory"},
        {"a link to itself",
         [](const fs::path& answers) {
             fs::remove_all(answers);
             // The target is relative and is resolved from the link's own folder, so the link
             // leads back to itself and following it ends in ELOOP.
             fs::create_symlink("answers", answers);
         },
         "answers: Too many levels of symbolic links"},
        {"a folder without the right to read it",
         [](const fs::path& answers) { fs::permissions(answers, fs::perms::none); },
         "answers: Permission denied"},
        {"no folder: no answers", [](const fs::path& answers) { fs::remove_all(answers); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The case's index in the array names its copy: the second case works in world-1.
        const fs::path world = fs::path(roots.base()) / ("world-" + std::to_string(&c - cases));
        fs::copy(CLUBSIM_GAMESERVER_WORLD, world, fs::copy_options::recursive);
        c.spoil(world / "answers");
        if (std::string(c.label) == "a folder without the right to read it" &&
            ::access(world.c_str(), R_OK) == 0 && ::access((world / "answers").c_str(), R_OK) == 0) {
            // The superuser reads any folder: nothing to show here.
            fs::permissions(world / "answers", fs::perms::owner_all);
            continue;
        }
        clubsim::gameserver::ServerOptions options;
        options.worldDir = world.string();
        options.logSink = [](const std::string&) {};
        clubsim::gameserver::Server server(options);
        const uint16_t port = server.start(0);
        if (*c.error == '\0') {
            EXPECT_NE(port, 0) << server.error();
        } else {
            EXPECT_EQ(port, 0);
            EXPECT_NE(server.error().find(world.string() + ": " + c.error), std::string::npos)
                << server.error();
        }
        server.stop();
        // The error code keeps this from throwing where there is nothing to change: in the last
        // case the folder is gone, and the link to itself cannot be followed.
        std::error_code ignored;
        fs::permissions(world / "answers", fs::perms::owner_all, ignored);
    }
}

}  // namespace
