// The guild cup screens, opened as the menu base's enterChampionship opens them: the guild
// detail that shows the progress screen's content, the guild's requests, the vote and its
// panels, and no lost sign-up notice on the guild sign-up screen.
#include <gtest/gtest.h>

#include "getChampionshipResults_types.h"
#include "getChampionshipVsMap_types.h"
#include "getGuildDetail_types.h"
#include "screens/cups/MenuChart16.h"
#include "screens/cups/MenuGuildChampionship.h"
#include "screens/cups/MenuGuildChampionshipFlow.h"
#include "tests/screens/cups_test_support.h"
#include "voteGuildLeague_types.h"

namespace {

using namespace cupstest;

// A menu that asked for a guild cup's state keeps the cup in the menu base's record, as the guild
// home does.
class GuildHome : public tq::MenuCommon {
public:
    void setCup(const clubsim::structs::Championship& cup) { championship = cup; }
};

// A test sets the store and queues the server's answers first and calls enter() after that,
// because the progress screen opened by it sends its own request 70 for the guild detail while
// enter() and the steps after it run frames.
class GuildCupTest : public CupTest {
protected:
    // The menu base's entry with the state answer's times, in the asking menu's place.
    QuorvelLib::Scene* enter(int state, int end = 100000) {
        // The cup has instance id 61, championship id 21 and season 4. With the start at 0 and the
        // server's time at 10, the default window has 99990 seconds left and does not run out
        // during a test. The scene returned is the one on top after the change, not the GuildHome
        // opened here.
        auto* menu = open<GuildHome>();
        menu->setCup(cup(61, 21, state, 4));
        menu->enterChampionship(state, 0, end, 10);
        frame();
        untilRunning(top());
        return top();
    }
    // A team id of -1 stands for a guild without a team.
    static ts::getGuildDetail::Response guild(int result, int teamId) {
        ts::getGuildDetail::Response answer;
        answer.__set_Result(int8_t(result));
        answer.GuildDetail.GuildBase.__set_Id(808);
        answer.GuildDetail.GuildBase.__set_Name("Harbour Guild");
        answer.GuildDetail.GuildBase.__set_guildChampionshipTeamId(teamId);
        return answer;
    }
};

TEST_F(GuildCupTest, TheGuildDetailShowsTheContentWithOrWithoutATeam) {
    struct Case {
        const char* what;
        int result;
        int teamId;
        bool root;
        bool inGuild;
        bool notJoin;
    };
    // Result 65 is 64 + 1: with the bit of 64 set aside it is the 1 of the row above, so both rows
    // expect the content hidden and the guild flag cleared. The team id matters where the guild
    // exists: there -1 brings up notJoin in place of washout.
    const Case cases[] = {{"a team", 0, 5, true, true, false},
                          {"no team", 0, -1, true, true, true},
                          {"in no guild", 1, 0, false, false, false},
                          {"in no guild, with the achievement bit", 65, 0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store starts from the opposite of the expected flag, so the check after the answer
        // passes only if the flag was really changed.
        store().setIsInGuild(!c.inGuild);
        server().answer(70, guild(c.result, c.teamId));
        auto* flow = dynamic_cast<tq::MenuGuildChampionshipFlow*>(enter(3));
        ASSERT_NE(flow, nullptr);
        ASSERT_TRUE(settle());
        wait(0.5);
        ts::getGuildDetail::Request asked;
        ASSERT_TRUE(server().sent(70).back().decode(asked));
        EXPECT_EQ(asked.GuildId, -1);
        EXPECT_EQ(shown("root"), c.root);
        EXPECT_EQ(store().getIsInGuild(), c.inGuild);
        if (c.root) {
            EXPECT_EQ(shown("notJoin"), c.notJoin);
            EXPECT_EQ(shown("washout"), !c.notJoin) << "a guild without a team is not in the running";
            EXPECT_EQ(shown("btnCheckTeam"), !c.notJoin) << "state 3 is a round";
            EXPECT_FALSE(shown("btnFormation"));
            EXPECT_EQ(store().getMyGuild().GuildBase.Id, 808);
        }
        // The cases share one scene stack, so it is popped down to its bottom scene, with a frame
        // after each pop, and open requests settle before the next case queues its own answer 70.
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
        ASSERT_TRUE(settle());
    }
}

TEST_F(GuildCupTest, TheRoundNotesFollowTheStateAndTheClosedCupShowsNone) {
    struct Case {
        int state;
        bool preparing, playing;
    };
    // Even states prepare a round and odd ones play it: 10 shows s0, 11 shows s1. State 12 is even
    // too, but the cup is closed then, so neither note may show.
    const Case cases[] = {{10, true, false}, {11, false, true}, {12, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        server().answer(70, guild(0, 5));
        ASSERT_NE(dynamic_cast<tq::MenuGuildChampionshipFlow*>(enter(c.state)), nullptr);
        ASSERT_TRUE(settle());
        wait(0.5);
        ASSERT_TRUE(shown("root"));
        EXPECT_EQ(shown("s0"), c.preparing);
        EXPECT_EQ(shown("s1"), c.playing);
        while (QuorvelLib::Director::s_sceneStack.size() > 1) {
            QuorvelLib::Director::popScene();
            frame();
        }
        ASSERT_TRUE(settle());
    }
}

TEST_F(GuildCupTest, TheGuildsRequestsCarryItsIdAndTheCupType) {
    server().answer(70, guild(0, 5));
    auto* flow = dynamic_cast<tq::MenuGuildChampionshipFlow*>(enter(5));
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(settle());
    ts::getChampionshipResults::Request results;
    ASSERT_TRUE(server().sent(68).front().decode(results));
    EXPECT_EQ(int(results.Type), int(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD));
    // The guild id is put in the store by hand, then 10.5 seconds pass, more than the ten between
    // result requests, so a further request 68 goes out. back() reads that one; front() above read
    // the first, of which just the type is checked.
    store().getMyGuild().GuildBase.__set_Id(808);
    frame(10.5f);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(server().sent(68).back().decode(results));
    EXPECT_EQ(results.GuildId, 808);
    EXPECT_EQ(results.ChampionshipInstanceId, 61);

    server().answer(58, ts::getChampionshipVsMap::Response());
    wait(0.5);
    ASSERT_TRUE(tap("btnChart16"));
    ASSERT_TRUE(settle());
    ts::getChampionshipVsMap::Request map;
    ASSERT_TRUE(server().sent(58).back().decode(map));
    EXPECT_EQ(map.GuildId, 808);
    EXPECT_EQ(map.Season, 4);
    EXPECT_EQ(int(map.Type), int(clubsim::structs::Chshp_Type::CHSHPTYPE_GUILD));
    auto* chart = dynamic_cast<tq::MenuChart16*>(top());
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->getIsGuild());
}

TEST_F(GuildCupTest, TheVoteSignsTheGuildUpAndLastSeasonAsksWithoutAGuild) {
    store().getMyGuild().GuildBase.__set_Id(808);
    store().getMyGuild().GuildBase.__set_Name("Harbour Guild");
    store().getMyGuild().GuildBase.__set_VoteLeague(0);
    auto* signUp = dynamic_cast<tq::MenuGuildChampionship*>(enter(0));
    ASSERT_NE(signUp, nullptr);
    wait(0.5);
    EXPECT_TRUE(shown("n0"));
    EXPECT_FALSE(shown("n1"));
    EXPECT_FALSE(shown("signuped"));
    EXPECT_EQ(textOf("unionName"), "Harbour Guild");
    picture("cups-guild-sign-up");

    ASSERT_EQ(focusedNode(), find("onSignUp"));
    server().answer(79, ts::voteGuildLeague::Response());
    press(Key::Enter);
    ASSERT_TRUE(settle());
    wait(0.5);
    ts::voteGuildLeague::Request vote;
    ASSERT_TRUE(server().sent(79).back().decode(vote));
    EXPECT_EQ(vote.GuildId, 808);
    EXPECT_TRUE(signUp->getIsSignUp());
    // The vote is written to the store's guild and not just kept by the screen: a sign-up screen
    // opened with VoteLeague at 1 starts as signed up.
    EXPECT_EQ(store().getMyGuild().GuildBase.VoteLeague, 1);
    EXPECT_TRUE(shown("n1"));
    EXPECT_FALSE(shown("n0"));
    EXPECT_TRUE(shown("signuped"));
    // The vote went with its panel: the focus is on the control still shown.
    EXPECT_EQ(focusedNode(), find("LastSeason"));
    EXPECT_TRUE(seen(focusedNode()));

    server().answer(58, ts::getChampionshipVsMap::Response());
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("LastSeason"));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    ts::getChampionshipVsMap::Request map;
    ASSERT_TRUE(server().sent(58).back().decode(map));
    // The store's guild is 808, yet the last-season request carries -1. Its season is the cup's 4
    // minus 1.
    EXPECT_EQ(map.GuildId, -1);
    EXPECT_EQ(map.Season, 3);
    auto* chart = dynamic_cast<tq::MenuChart16*>(top());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getSeason(), 3);
}

TEST_F(GuildCupTest, TheGuildSignUpShowsNoLostSignUpAndMovesOnInPlace) {
    store().getMyGuild().GuildBase.__set_VoteLeague(1);
    auto* signUp = dynamic_cast<tq::MenuGuildChampionship*>(enter(0));
    ASSERT_NE(signUp, nullptr);
    EXPECT_TRUE(signUp->getIsSignUp());
    EXPECT_EQ(focusedNode(), find("LastSeason")) << "no vote to focus once voted";
    // The answer keeps state 0 and says not signed up. On a single cup's screen an answer without
    // the sign-up brings up a dialog and clears the flag; here the sign-up comes from the guild's
    // vote, so it has to survive the answer.
    server().answer(57, stateAnswer(0, 0, 100000, 20, false));
    signUp->getChampionshipStateTime();
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(dialog(), nullptr) << "texts 84 and 85 are the single cups'";
    EXPECT_TRUE(signUp->getIsSignUp());

    // Answer 70 is queued before the state answer, because moving on to state 1 opens the progress
    // screen, which asks for the guild detail.
    server().answer(70, guild(0, 5));
    server().answer(57, stateAnswer(1, 0, 100000, 30, false));
    signUp->getChampionshipStateTime();
    ASSERT_TRUE(settle());
    frame();
    auto* flow = dynamic_cast<tq::MenuGuildChampionshipFlow*>(top());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getChampionship().Id, 61);
    EXPECT_EQ(flow->getChampionshipState(), 1);
    // The bottom scene and the progress screen make 2; a push on top of the sign-up screen would
    // make 3.
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u) << "in the sign-up screen's place";
}

}  // namespace
