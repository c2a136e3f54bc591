// Display names of cards, brief cards, match players and avatars, with and without renames.
#include <gtest/gtest.h>

#include "ClubTest.h"
#include "game/AClub.h"
#include "game/GlobalData.h"

namespace {

using namespace clubtest;

// Makes 42 the user, renames card 7 and lists cards 7 and 8. The ids 7, 8 and 9 then stand for a
// renamed card, one that is only listed, and one found in neither table.
class DisplayNamesTest : public clubtest::ClubTest {
protected:
    void SetUp() override {
        ClubTest::SetUp();
        clubsim::structs::Userbase user;
        user.__set_Id(42);
        store->setUserbase(user);
        store->getChangeNameDic()[7] = "Renamed";
        store->getPlayersDic()[7] = makeCard(7, "Listed seven");
        store->getPlayersDic()[8] = makeCard(8, "Listed eight");
    }
};

TEST_F(DisplayNamesTest, CardsShowTheirRenameUnlessAnotherUserOwnsThem) {
    struct Case {
        int32_t uniqueId;
        int32_t owner;
        const char* shown;
    };
    // Card 7 is in both tables and the rename wins; 8 falls back to the listed name and 9 to its
    // own. Owner 42 is the user and 0 is treated the same way, while 99 and -100 keep the card's
    // own name: {8, 99} gives "Own" although 8 is listed.
    const Case cases[] = {
        {7, 42, "Renamed"},      {7, 0, "Renamed"}, {7, 99, "Own"}, {7, -100, "Own"},
        {8, 42, "Listed eight"}, {8, 99, "Own"},    {9, 42, "Own"}, {9, 0, "Own"},
    };
    for (const Case& c : cases) {
        clubsim::structs::Player card = makeCard(c.uniqueId, "Own");
        card.__set_UserId(c.owner);
        EXPECT_EQ(store->GetPlayerName(card), c.shown) << c.uniqueId << " owned by " << c.owner;
    }

    // Brief cards have no owner test.
    clubsim::structs::structPlayerBrief brief;
    brief.__set_UniqueID(7);
    brief.__set_Name("Own");
    EXPECT_EQ(store->GetPlayerBriefName(brief), "Renamed");
    brief.__set_UniqueID(8);
    EXPECT_EQ(store->GetPlayerBriefName(brief), "Listed eight");
    brief.__set_UniqueID(9);
    EXPECT_EQ(store->GetPlayerBriefName(brief), "Own");
}

TEST_F(DisplayNamesTest, MatchPlayersOfTheOpponentShowTheNameTheyCarry) {
    // Both clubs are built from the same team, so only the place each is given in the store can
    // make their names differ.
    clubsim::structs::Userteam team = makeTeam({{1, makeCard(7, "Own")}}, makeFormation(1, {{10, 1}}));
    boost::shared_ptr<tq::AClub> mine(new tq::AClub(team));
    boost::shared_ptr<tq::AClub> theirs(new tq::AClub(team));
    store->setCurrentClub0(mine);
    store->setCurrentClub1(theirs);
    EXPECT_EQ(mine->getPlayer(1)->getName(), "Renamed");
    EXPECT_EQ(theirs->getPlayer(1)->getName(), "Own");
}

TEST_F(DisplayNamesTest, AvatarNamesComeFromTheServerConfiguration) {
    // An id without a configured avatar gives an empty name.
    EXPECT_EQ(store->getAvatarNameById(3), "");
    tq::Avatar avatar;
    avatar.__set_Id(3);
    avatar.__set_Name("Striker");
    store->getGlobalVals().AvatarSystemDef.Avatars[3] = avatar;
    // The avatar table of the data files is not consulted.
    store->getAvatarSystem().Avatars[4] = avatar;
    EXPECT_EQ(store->getAvatarNameById(3), "Striker");
    EXPECT_EQ(store->getAvatarNameById(4), "");
}

}  // namespace
