// A club's level on the stand-in server follows the game's level table: entry L of UserLevelExp
// takes a club from level L to level L + 1, as the game's experience bars read it; experience
// beyond it carries into the next level, and a level the table does not cover is not left.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "autoLogin_types.h"
#include "calcMatch_types.h"
#include "tests/tools/gameserver_fixture.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class LevelsTest : public ServerTest {
protected:
    // A copy of the world whose new clubs start with the experience given.
    void startWithExperience(int exp) {
        const std::string world = roots.base() + "/world";
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        std::ifstream in(world + "/starter.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string starter = text.str();
        const std::string level = "\"Level\": 1,";
        const size_t at = starter.find(level);
        ASSERT_NE(at, std::string::npos);
        starter.insert(at + level.size(), " \"Exp\": " + std::to_string(exp) + ",");
        std::ofstream(world + "/starter.json") << starter;
        auto o = options();
        o.worldDir = world;
        startServer(o);

        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }

    ts::calcMatch::Response win(int32_t stage) {
        server->faults().setNextMatch({1, 0});
        ts::calcMatch::Request request;
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        request.__set_TeamId0(userId);
        request.__set_TeamId1(stage);
        request.__set_TeamType0(ts::calcMatch::MatchTeamType::MTT_USER);
        request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        return call<38>(request);
    }
};

TEST_F(LevelsTest, ALevelIsLeftAtItsOwnEntryOfTheTableAndTheRestCarriesOver) {
    // The world's table: level 1 needs 200, level 2 400; stage 101 gives 30.
    ASSERT_NO_FATAL_FAILURE(startWithExperience(150));
    auto first = win(101);
    ASSERT_EQ(first.Result, 0);
    EXPECT_EQ(first.oldUserBase.Level, 1);
    EXPECT_EQ(first.UserBase.Level, 1);
    EXPECT_EQ(first.UserBase.Exp, 180);

    auto second = win(101);
    ASSERT_EQ(second.Result, 0);
    EXPECT_EQ(second.oldUserBase.Exp, 180);
    EXPECT_EQ(second.UserBase.Level, 2);
    EXPECT_EQ(second.UserBase.Exp, 10);
    EXPECT_EQ(second.UserBase.EnergyMax, 102);
}

TEST_F(LevelsTest, ALevelPastTheTableIsNotLeft) {
    // Five levels' worth at once: 200 + 400 + 800 + 1600 + 3200 = 6200; the table ends at
    // level 5, whose requirement is the last entry.
    ASSERT_NO_FATAL_FAILURE(startWithExperience(6200 - 30 + 50));
    auto answer = win(101);
    ASSERT_EQ(answer.Result, 0);
    EXPECT_EQ(answer.UserBase.Level, 6);
    EXPECT_EQ(answer.UserBase.Exp, 50);
}

}  // namespace
}  // namespace gameservertest
