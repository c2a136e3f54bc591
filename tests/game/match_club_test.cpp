// Match clubs and match players built from team records: the players and their back
// references, line counts, positions and lines of the current formation, HP from the server,
// the captain, and the hand-over to the store that marks whose cards they are.
#include "game/AClub.h"

#include <gtest/gtest.h>

#include "ClubTest.h"
#include "game/GlobalData.h"
#include "game/WorkingContext.h"

namespace {

using namespace clubtest;

class MatchClubTest : public clubtest::ClubTest {};

TEST_F(MatchClubTest, InitAPlayersBuildsOnePlayerPerCardPointingBackAtTheClub) {
    // Card 9 stands in no position but still gets a match player.
    clubsim::structs::Userteam team = makeTeam({{5, makeCard(105)}, {7, makeCard(107)}, {9, makeCard(109)}},
                                               makeFormation(1, {{10, 5}, {150, 7}}));
    AClub club(team);

    ASSERT_EQ(club.APlayers.size(), 3u);
    for (const auto& entry : club.APlayers) {
        const APlayer& player = *entry.second;
        EXPECT_EQ(player.InstantId, entry.first);
        EXPECT_EQ(player.CurrentClub, &club);
        EXPECT_EQ(player.PlayerData.UniqueID, 100 + entry.first);
        // Refreshed right after construction: the HP a new player starts with stays.
        EXPECT_FLOAT_EQ(player.HP, 4.0f);
        EXPECT_FLOAT_EQ(player.InitHp, 4.0f);
    }
    EXPECT_EQ(club.getPlayer(8), nullptr);
    EXPECT_EQ(club.getPlayer(9)->getCurrentPosition(), -1);

    // The record was copied: the club's copy and the caller's are separate.
    team.Players[5].Name = "changed";
    EXPECT_EQ(club.getPlayer(5)->PlayerData.Name, "card");

    AClub empty;
    clubsim::structs::Userteam noCards;
    AClub fromEmpty(noCards);
    EXPECT_TRUE(fromEmpty.APlayers.empty());
    std::map<int, double> hps;
    fromEmpty.initHpsFromServer(hps);
    EXPECT_TRUE(hps.empty());
    EXPECT_EQ(empty.getCurrentFormation(), nullptr);
    EXPECT_EQ(empty.getCaptain(), nullptr);
}

TEST_F(MatchClubTest, LineCountsCountFilledPositionsByBand) {
    // Filled: keeper 10, 15 (no band), defence 20 and 49, midfield 50 and 139, forwards 140
    // and 160. Empty places (negative ids) in every band count nowhere.
    std::map<int16_t, int64_t> places{{10, 1},  {15, 2},  {20, 3},  {49, 4},  {50, 5},  {139, 6},
                                      {140, 7}, {160, 8}, {30, -1}, {60, -1}, {150, -5}};
    std::map<int32_t, clubsim::structs::Player> cards;
    for (int id = 1; id <= 8; ++id) cards[id] = makeCard(id);
    clubsim::structs::Userteam team = makeTeam(cards, makeFormation(3, places));
    AClub club(team);
    EXPECT_EQ(club.getFCount(), 2);
    EXPECT_EQ(club.getMCount(), 2);
    EXPECT_EQ(club.getDCount(), 2);

    club.TeamData.CurrentFormationId = 99;  // no such line-up
    EXPECT_EQ(club.getCurrentFormation(), nullptr);
    EXPECT_EQ(club.getFCount() + club.getMCount() + club.getDCount(), 0);
}

TEST_F(MatchClubTest, PositionsAndLinesAtTheBandBoundaries) {
    struct Case {
        int16_t code;  // -1: the player stands in no position
        const char* line;
        const char* scriptLine;
        const char* side;
        const char* oppoSide;
    };
    const Case cases[] = {
        {10, "GK", "GK", "C", "C"}, {49, "D", "D", "R", "L"}, {50, "DM", "M", "L", "R"},
        {79, "DM", "M", "R", "L"},  {80, "M", "M", "L", "R"}, {139, "AM", "M", "R", "L"},
        {140, "F", "F", "L", "R"},  {15, "", "", "", ""},     {-1, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::map<int16_t, int64_t> places{{c.code == -1 ? int16_t(30) : c.code, c.code == -1 ? 2 : 1}};
        clubsim::structs::Userteam team =
            makeTeam({{1, makeCard(1)}, {2, makeCard(2)}}, makeFormation(4, places));
        AClub club(team);
        APlayer* player = club.getPlayer(1);
        EXPECT_EQ(player->getCurrentPosition(), c.code);
        EXPECT_EQ(player->getPlayerLine(), c.line);

        tq::WorkingContextScope scope;
        tq::setWorkingPlayer(player);
        tq::setWorkingOppoPlayer(player);
        EXPECT_EQ(runText("r = PPL()"), c.scriptLine);
        EXPECT_EQ(runText("r = OPPL()"), c.scriptLine);
        EXPECT_EQ(runText("r = PPS()"), c.side);
        EXPECT_EQ(runText("r = OPPS()"), c.oppoSide);
    }
}

TEST_F(MatchClubTest, APlayerOnTwoPositionsReportsTheLowerCode) {
    clubsim::structs::Userteam team = makeTeam({{1, makeCard(1)}}, makeFormation(4, {{150, 1}, {30, 1}}));
    AClub club(team);
    EXPECT_EQ(club.getPlayer(1)->getCurrentPosition(), 30);
}

TEST_F(MatchClubTest, InitHpsFromServerSetsHpAndEntersMissingIdsWithZero) {
    clubsim::structs::Userteam team =
        makeTeam({{5, makeCard(5)}, {7, makeCard(7)}}, makeFormation(1, {{10, 5}, {20, 7}}));
    AClub club(team);
    AClub twin(team);
    std::map<int, double> hps{{5, 30.25}, {99, 8.0}};
    club.initHpsFromServer(hps);

    EXPECT_FLOAT_EQ(club.getPlayer(5)->getHP(), 30.25f);
    EXPECT_FLOAT_EQ(club.getPlayer(5)->InitHp, 30.25f);
    EXPECT_FLOAT_EQ(club.getPlayer(7)->getHP(), 0.0f);
    EXPECT_EQ(hps, (std::map<int, double>{{5, 30.25}, {7, 0.0}, {99, 8.0}}));

    club.getPlayer(5)->setHP(1.0f);
    club.getPlayer(5)->setFightValue(9.0f);
    club.refreshPlayers();
    EXPECT_FLOAT_EQ(club.getPlayer(5)->getHP(), 30.25f);
    // A club built from the same record is a separate club.
    EXPECT_FLOAT_EQ(twin.getPlayer(5)->getHP(), 4.0f);
    EXPECT_FLOAT_EQ(twin.getPlayer(5)->getFightValue(), 0.0f);
}

TEST_F(MatchClubTest, CaptainOfTheFormationAndTheStoredCaptainDiffer) {
    clubsim::structs::Userteam team =
        makeTeam({{5, makeCard(5)}, {7, makeCard(7)}}, makeFormation(1, {{10, 5}, {20, 7}}, 7));
    AClub club(team);
    const AClub& constClub = club;
    EXPECT_EQ(club.getCaptain(), club.getPlayer(7));
    EXPECT_EQ(constClub.getCaptain(), nullptr);
    club.setCaptain(club.getPlayer(5));
    EXPECT_EQ(constClub.getCaptain(), club.getPlayer(5));
    EXPECT_EQ(club.getCaptain(), club.getPlayer(7));

    club.TeamData.Formations[1].Captain = 42;  // not a player of the club
    EXPECT_EQ(club.getCaptain(), nullptr);
}

TEST_F(MatchClubTest, HandingClubsToTheStoreMarksTheOwnerOfEveryCard) {
    clubsim::structs::Userbase user;
    user.__set_Id(42);
    store->setUserbase(user);
    clubsim::structs::Userteam team =
        makeTeam({{5, makeCard(5)}, {7, makeCard(7)}}, makeFormation(1, {{10, 5}, {20, 7}}));
    boost::shared_ptr<AClub> mine(new AClub(team));
    boost::shared_ptr<AClub> theirs(new AClub(team));

    store->setCurrentClub0(mine);
    store->setCurrentClub1(theirs);
    EXPECT_EQ(store->CurrentClub0, mine);
    EXPECT_EQ(store->CurrentClub1, theirs);
    for (const auto& entry : mine->APlayers) EXPECT_EQ(entry.second->getPlayerData().UserId, 42);
    for (const auto& entry : theirs->APlayers) EXPECT_EQ(entry.second->getPlayerData().UserId, -100);

    // The next match replaces the clubs; an empty pointer is stored as such.
    store->setCurrentClub1(boost::shared_ptr<AClub>());
    EXPECT_FALSE(store->CurrentClub1);
}

}  // namespace
