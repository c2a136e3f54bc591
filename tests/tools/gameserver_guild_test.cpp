// The stand-in's guild and line-up calls over loopback: another club's line-up (82), buying a
// formation (27), a guild's detail (70), joining by join mode (74) and leaving (75), and the
// guild cup's vote (79), the guild team and its captain (81), the friendly matches 70 counts and
// the guild board (55).
#include <set>
#include <string>
#include <vector>

#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class GuildCallsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }


    ts::joinGuild::Response join(int guildId) {
        ts::joinGuild::Request request;
        request.__set_GuildId(guildId);
        return ask<74>(request);
    }
    ts::getGuildDetail::Response detail(int guildId) {
        ts::getGuildDetail::Request request;
        request.__set_GuildId(guildId);
        return ask<70>(request);
    }
};

// Every guild is on the board, by level, then fans, with its members; MyPos is the club's guild's
// place once it has one.
TEST_F(GuildCallsTest, TheGuildBoardRanksEveryGuildAndShowsTheClubsOwnPlace) {
    ts::getLeaderBoard::Request request;
    request.__set_LeadBoardType(ts::getLeaderBoard::LeadBoardDef::GUILD);
    const auto ids = [](const ts::getLeaderBoard::Response& board) {
        std::vector<int> out;
        for (const auto& guild : board.guildLeadBoardList) out.push_back(guild.Id);
        return out;
    };
    const auto before = ask<55>(request);
    EXPECT_EQ(before.Result, 0);
    EXPECT_TRUE(before.userLeadBoardList.empty());
    EXPECT_EQ(ids(before), (std::vector<int>{3004, 3001, 3002, 3003}));
    EXPECT_EQ(before.guildLeadBoardList[1].Name, "Dock Union");
    EXPECT_EQ(before.guildLeadBoardList[1].CurMembers, 2);
    EXPECT_EQ(before.MyPos, -1) << "in no guild";

    ASSERT_EQ(join(3001).Result, 0);
    const auto after = ask<55>(request);
    EXPECT_EQ(ids(after), ids(before));
    EXPECT_EQ(after.guildLeadBoardList[1].CurMembers, 3) << "the club joined";
    EXPECT_EQ(after.MyPos, 2);
}

TEST_F(GuildCallsTest, AnotherClubsLineUpComesAsBriefCardsByPlace) {
    // UserId names the club shown, not the caller.
    ts::getUserBriefPlayers::Request request;
    request.__set_ClientInfo(header());
    request.__set_UserId(2002);
    const auto world = call<82>(request);
    EXPECT_EQ(world.Result, 0);
    EXPECT_EQ(world.TeamFormationId, 1);
    EXPECT_EQ(world.PlayersBriefDict.size(), 11u);
    EXPECT_EQ(world.PlayersBriefDict.at(10).UniqueID, 2);
    // A player of the server: its own current line-up.
    request.__set_UserId(1001);
    EXPECT_EQ(call<82>(request).PlayersBriefDict.size(), 11u);
    request.__set_UserId(424242);
    EXPECT_EQ(call<82>(request).Result, -1);
}

TEST_F(GuildCallsTest, AFormationIsBoughtOnceForItsPriceWithItsPlacesEmpty) {
    const int diamonds = ask<0>().UserBase.HardMoney;
    ts::buyFormation::Request buy;
    buy.__set_FormationId(2);
    EXPECT_EQ(ask<27>(buy).Result, 0);
    const auto data = ask<1>();
    EXPECT_EQ(data.UserBaseInfo.HardMoney, diamonds - 100);
    ASSERT_EQ(data.UserTeam.Formations.count(2), 1u);
    EXPECT_EQ(data.UserTeam.Formations.at(2).Captain, -1);
    for (const auto& [place, player] : data.UserTeam.Formations.at(2).TeamPositions.position2players)
        EXPECT_EQ(player, -1) << place;
    // Refusals are negative, as the client takes any other result for a purchase.
    EXPECT_LT(ask<27>(buy).Result, 0);  // owned already
    buy.__set_FormationId(99);
    EXPECT_LT(ask<27>(buy).Result, 0);  // not in the configuration
    EXPECT_EQ(ask<0>().UserBase.HardMoney, diamonds - 100);
}

TEST_F(GuildCallsTest, TheJoinModeDecidesAndTheClubLeavesItsGuild) {
    EXPECT_EQ(detail(-1).Result, 1);  // no guild yet
    // Closed: refused; approval: applied, the guild shows the application as waiting.
    EXPECT_LT(join(3003).Result, 0);
    EXPECT_LT(join(3004).Result, 0);  // open, but for clubs with far more fans
    EXPECT_EQ(join(3002).Result, 1);
    const auto waiting = detail(3002);
    EXPECT_EQ(waiting.GuildDetail.GuildBase.State, 0);
    EXPECT_EQ(waiting.GuildDetail.GuildBase.CurMembers, 1);
    EXPECT_EQ(detail(-1).Result, 1);
    // Anyone joins: the club is a confirmed member, and its own guild.
    const auto joined = join(3001);
    ASSERT_EQ(joined.Result, 0);
    EXPECT_EQ(joined.GuildDetail.GuildBase.Id, 3001);
    EXPECT_EQ(joined.GuildDetail.GuildBase.CurMembers, 3);
    EXPECT_EQ(detail(-1).GuildDetail.GuildBase.Id, 3001);
    EXPECT_LT(join(3002).Result, 0);  // in a guild already
    EXPECT_LT(detail(4242).Result, 0);

    ts::quitGuild::Request quit;
    quit.__set_GuildId(3001);
    quit.__set_UserIdQuit(2001);  // someone else: refused
    EXPECT_LT(ask<75>(quit).Result, 0);
    quit.__set_UserIdQuit(1001);
    EXPECT_EQ(ask<75>(quit).Result, 0);
    EXPECT_EQ(detail(-1).Result, 1);
}

TEST_F(GuildCallsTest, AMemberVotesItsGuildIntoTheCupAndTheVoteIsKept) {
    const auto vote = [this](int guildId) {
        ts::voteGuildLeague::Request request;
        request.__set_GuildId(guildId);
        return ask<79>(request);
    };
    const auto refused = vote(3001);  // in no guild yet
    EXPECT_EQ(refused.Result, -1);
    EXPECT_EQ(refused.Message, "Your club is in no guild.");
    ASSERT_EQ(join(3001).Result, 0);
    EXPECT_EQ(detail(-1).GuildDetail.GuildBase.VoteLeague, 0);
    EXPECT_EQ(vote(3002).Result, -2);  // not the club's guild
    EXPECT_EQ(detail(3002).GuildDetail.GuildBase.VoteLeague, 0);

    EXPECT_EQ(vote(3001).Result, 0);
    EXPECT_EQ(detail(-1).GuildDetail.GuildBase.VoteLeague, 1);
    EXPECT_EQ(vote(3001).Result, 0);  // voted already: answered as the first
    EXPECT_EQ(detail(3002).GuildDetail.GuildBase.VoteLeague, 0);
    // The vote is the guild's and outlives the server.
    startServer();
    EXPECT_EQ(detail(3001).GuildDetail.GuildBase.VoteLeague, 1);
    // It is the vote of the edition running: the next edition of the cup (a cycle later) waits
    // for a vote of its own, which outlives the server too.
    clockNow += 7200;
    EXPECT_EQ(detail(3001).GuildDetail.GuildBase.VoteLeague, 0);
    EXPECT_EQ(vote(3001).Result, 0);
    EXPECT_EQ(detail(-1).GuildDetail.GuildBase.VoteLeague, 1);
    startServer();
    EXPECT_EQ(detail(3001).GuildDetail.GuildBase.VoteLeague, 1);
}

// The bracket of a guild cup (ChampionshipId 4) shows emblems of the catalogue where a club cup
// (ChampionshipId 1) shows avatars: a client looks a guild entrant's picture up as an emblem.
TEST_F(GuildCallsTest, AGuildCupsBracketNamesEmblemsAndAClubCupsAvatars) {
    constexpr int64_t kMidnight = 1798416000;
    // The guild cup's and the Harbour Championship's sign-up is the first hour of the even hours,
    // then five minutes a state: the last sixteen have played in state 6.
    clockNow = kMidnight + 3600 + 5 * 300;
    auto seasonOf = [this](int type, int32_t cupId) {
        ts::getChampionships::Request cups;
        cups.__set_getType(clubsim::structs::Chshp_Type::type(type));
        return int(ask<56>(cups).Championships.at(cupId).Season);
    };
    const int guildSeason = seasonOf(1, 504);
    const int clubSeason = seasonOf(0, 501);
    const auto symbols = ask<4>().GlobalVals.SymbolSystemDef.Symbols;
    ASSERT_FALSE(symbols.empty());
    std::set<std::string> emblems;
    for (const auto& entry : symbols) emblems.insert(entry.second.Name);
    struct Case {
        int championshipId;
        int season;
        bool emblems;
        size_t positions;  // today's last sixteen and their winners; a past season's whole bracket
    };
    for (const Case& c : {Case{4, guildSeason, true, 24}, Case{1, clubSeason - 1, false, 31}}) {
        SCOPED_TRACE(c.championshipId);
        ts::getChampionshipVsMap::Request request;
        request.__set_ChampionshipId(c.championshipId);
        request.__set_Season(int16_t(c.season));
        request.__set_GuildId(c.emblems ? 3001 : -1);
        const auto bracket = ask<58>(request).ChampionshipVsMap;
        ASSERT_EQ(bracket.size(), c.positions);
        for (const auto& [position, entrant] : bracket) {
            SCOPED_TRACE(position);
            EXPECT_EQ(emblems.count(entrant.UserProfile), c.emblems ? 1u : 0u) << entrant.UserProfile;
        }
    }
}

// The guild team is its members' first cards in the guild's formation; its owner or a manager
// makes one of them captain, which 70 answers from then on, over a restart too. A member, another
// guild and a card off the team are refused and change nothing.
TEST_F(GuildCallsTest, ALeaderChoosesTheGuildTeamsCaptainAndItIsKept) {
    ts::createGuild::Request found;
    clubsim::structs::structGuildBase base;
    base.__set_Name("Harbour Captains");
    base.__set_MaxPlayersPerUser(3);
    found.__set_NewGuildBase(base);
    const auto founded = ask<72>(found);
    ASSERT_EQ(founded.Result, 0) << founded.Message;
    const int32_t guildId = founded.GuildDetail.GuildBase.Id;

    const auto own = detail(-1).GuildDetail;
    const auto& team = own.GuildTeam;
    ASSERT_EQ(team.Formations.count(team.CurrentFormationId), 1u);
    const auto& lineUp = team.Formations.at(team.CurrentFormationId);
    EXPECT_EQ(lineUp.Captain, -1);
    std::vector<int32_t> playing;
    for (const auto& place : lineUp.TeamPositions.position2players)
        if (place.second > 0) playing.push_back(int32_t(place.second));
    ASSERT_EQ(playing.size(), 3u) << "the founder's first three cards";
    for (int32_t id : playing) EXPECT_EQ(team.Players.count(id), 1u) << id;
    const int32_t captain = playing.back();

    const auto lead = [this](int32_t guild, int32_t player) {
        ts::setGuildTeamLeader::Request request;
        request.__set_GuildId(guild);
        request.__set_LeaderPlayerId(player);
        return ask<81>(request);
    };
    struct Case {
        const char* why;
        int32_t guild;
        int32_t player;
    } refusals[] = {
        {"another guild", 3001, captain},
        {"a card off the guild team", guildId, 424242},
        {"no card", guildId, -1},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.why);
        const auto refused = lead(c.guild, c.player);
        EXPECT_LT(refused.Result, 0);
        EXPECT_FALSE(refused.Message.empty());
    }
    EXPECT_EQ(detail(-1).GuildDetail.GuildTeam.Formations.at(team.CurrentFormationId).Captain, -1);

    const auto chosen = lead(guildId, captain);
    ASSERT_EQ(chosen.Result, 0) << chosen.Message;
    EXPECT_EQ(detail(-1).GuildDetail.GuildTeam.Formations.at(team.CurrentFormationId).Captain, captain);
    startServer();
    EXPECT_EQ(detail(guildId).GuildDetail.GuildTeam.Formations.at(team.CurrentFormationId).Captain, captain);

    // A plain member of a world guild may not choose.
    ASSERT_NO_FATAL_FAILURE(logInAccount(1002, "demo-veteran-token"));
    ASSERT_EQ(join(3001).Result, 0);
    const auto world = detail(-1).GuildDetail.GuildTeam;
    const auto& worldLineUp = world.Formations.at(world.CurrentFormationId);
    int32_t card = 0;
    for (const auto& place : worldLineUp.TeamPositions.position2players)
        if (place.second > 0) card = int32_t(place.second);
    ASSERT_NE(card, 0);
    EXPECT_EQ(world.Players.size(), 6u) << "two cards of each of the three members";
    EXPECT_EQ(lead(3001, card).Result, -2);
    EXPECT_EQ(detail(-1).GuildDetail.GuildTeam.Formations.at(world.CurrentFormationId).Captain, -1);
}

// 70 tells the caller's friendly matches of today, which the game keeps from its login on.
TEST_F(GuildCallsTest, TheGuildDetailCountsTodaysFriendlyMatches) {
    ASSERT_EQ(join(3001).Result, 0);
    EXPECT_EQ(detail(-1).AlreadyFriendlyCount, 0);
    server->faults().setNextMatch({2, 0});
    ts::calcMatch::Request match;
    match.__set_TeamId0(userId);
    match.__set_TeamId1(2001);
    match.__set_MatchMode(clubsim::structs::MatchMode::MODE_FRIENDLY);
    ASSERT_EQ(ask<38>(match).Result, 0);
    EXPECT_EQ(detail(-1).AlreadyFriendlyCount, 1);
    startServer();
    EXPECT_EQ(detail(-1).AlreadyFriendlyCount, 1);
    clockNow += 86400;
    EXPECT_EQ(detail(-1).AlreadyFriendlyCount, 0) << "a new day";
}

}  // namespace
}  // namespace gameservertest
