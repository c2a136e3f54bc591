// The guild's road against the stand-in world, with the remote from the guild's home as the
// client opens a guild (the leaderboards' guild rows name a guild and push its home; the main
// menu's guild button says the guild is not open yet): a new club joins a world guild, and its
// guild cup button leads by the cup's state of that hour either to the sign-up, where the member
// votes the guild in, or to the cup's progress. A restarted server answers the guild as the
// club's own with its vote; on a second day the next edition's sign-up opens again.
//
// Which legs the clock can change: the guild cup (an edition every two hours, its sign-up the
// first hour of every even hour, then its rounds and its close). Joining goes by no time.
#include <gtest/gtest.h>

#include "getGuildDetail_types.h"
#include "joinGuild_types.h"
#include "screens/cups/MenuGuildChampionship.h"
#include "screens/cups/MenuGuildChampionshipFlow.h"
#include "screens/social/MenuUnionMembers.h"
#include "tests/screens/RoadFixture.h"
#include "tools/gameserver/ServerClock.h"

namespace {

namespace ts = clubsim::transport;
using roadtest::Key;

constexpr int kWorldGuild = 3001;

class GuildRoadTest : public roadtest::RoadTest {
protected:
    ts::getGuildDetail::Response ownGuild(const NewClub& club) {
        ts::getGuildDetail::Request own;
        own.__set_UserId(club.userId);
        own.__set_GuildId(-1);
        return serve<70>(own);
    }

    // The guild's home as a leaderboard row opens it: the guild named, the home pushed, its
    // answer (70) shown.
    tq::MenuUnionMembers* openGuild(int guildId) {
        closeAll();
        store().setCurGuildId(guildId);
        EXPECT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuUnionMembers));
        auto* home = dynamic_cast<tq::MenuUnionMembers*>(top());
        if (!home) return nullptr;
        untilRunning(home);
        settle();
        frame();
        return home;
    }

    // Joined by the remote: the join button has the focus of another club's guild.
    void join() {
        tq::MenuUnionMembers* home = openGuild(kWorldGuild);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(textOf("unionName"), "Dock Union");
        EXPECT_FALSE(shown("joined"));
        ASSERT_EQ(focusName(), "btnJoinUnion");
        press(Key::Enter);
        settle();
        frame();
        EXPECT_TRUE(store().getIsInGuild());
        EXPECT_TRUE(seen("joined"));
        EXPECT_TRUE(seen("btn_exitlianmeng"));
        EXPECT_EQ(textOf("unionMember"), "3/30");
    }

    // The guild cup's sign-up is open during the first hour of every even hour.
    bool signUpOpen() const {
        const int64_t now = serverTime_.load();
        const int64_t intoCycle = now - clubsim::gameserver::calendar::moment(
                                            clubsim::gameserver::calendar::dayOf(now), 0, 0);
        return intoCycle % 7200 < 3600;
    }

    // From the own guild's home, its guild cup button: the sign-up, where the guild is not voted
    // into this edition yet and the member votes, or the progress.
    void followTheGuildCup(const NewClub& club) {
        tq::MenuUnionMembers* home = openGuild(kWorldGuild);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(seen("joined"));
        for (int i = 0; i < 4 && focusName() != "btnVote"; ++i) press(Key::Right);
        ASSERT_EQ(focusName(), "btnVote");
        press(Key::Enter);
        settle();
        untilRunning(top());
        frame();
        if (!signUpOpen()) {
            EXPECT_TRUE(topIs(tq::ScreenType::MenuGuildChampionshipFlow))
                << "the cup's progress at " << GetParam().name << (dialog() ? dialogMessage() : std::string());
            closeAll();
            return;
        }
        auto* signUp = dynamic_cast<tq::MenuGuildChampionship*>(top());
        ASSERT_NE(signUp, nullptr) << (dialog() ? dialogMessage() : std::string());
        wait(0.5);
        EXPECT_EQ(textOf("unionName"), "Dock Union");
        EXPECT_TRUE(shown("n0")) << "not voted yet";
        ASSERT_EQ(focusedNode(), find("onSignUp"));
        press(Key::Enter);
        settle();
        wait(0.5);
        EXPECT_TRUE(signUp->getIsSignUp());
        EXPECT_TRUE(shown("signuped"));
        EXPECT_EQ(ownGuild(club).GuildDetail.GuildBase.VoteLeague, 1) << "the server keeps the vote";
        closeAll();
    }
};

TEST_P(GuildRoadTest, ANewClubJoinsAWorldGuildFollowsItsCupAndARestartedServerKeepsIt) {
    const NewClub club = startNewClub("guild-road");
    EXPECT_EQ(ownGuild(club).Result, 1) << "no guild yet";
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(followTheGuildCup(club));
    const bool voted = signUpOpen();

    ASSERT_NO_FATAL_FAILURE(restartServer(club));
    const auto after = ownGuild(club);
    EXPECT_EQ(after.Result, 0);
    EXPECT_EQ(after.GuildDetail.GuildBase.Id, kWorldGuild);
    EXPECT_EQ(after.GuildDetail.GuildBase.VoteLeague, voted ? 1 : 0);
    ts::joinGuild::Request again;
    again.__set_UserId(club.userId);
    again.__set_GuildId(3002);
    EXPECT_LT(serve<74>(again).Result, 0) << "a second guild is refused while in one";
    tq::MenuUnionMembers* home = openGuild(kWorldGuild);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(seen("joined")) << "the home shows the guild as the club's own";

    if (!GetParam().secondDay) return;
    nextDay();
    // The game started again that day: the login chain reads the own guild (70) into the store.
    const auto today = ownGuild(club);
    ASSERT_EQ(today.Result, 0);
    EXPECT_EQ(today.GuildDetail.GuildBase.VoteLeague, 0) << "not voted into this edition";
    store().setMyGuild(today.GuildDetail);
    // The next day's edition asks for a vote of its own.
    ASSERT_NO_FATAL_FAILURE(followTheGuildCup(club));
}

INSTANTIATE_TEST_SUITE_P(Hours, GuildRoadTest, testing::ValuesIn(roadtest::moments()), roadtest::momentName);

}  // namespace
