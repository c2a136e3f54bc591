// The friends club from the hub against the stand-in game server: another club's request is
// accepted, a friend calling for help is boosted, a boost slot is bought and a friendly match the
// server computes is played, the match's way back returning to the club with the friend marked
// and the match counted; what changed survives a restart of the server.
#include <gtest/gtest.h>

#include "getBoosters_types.h"
#include "getFriends_types.h"
#include "getGlobalVals_types.h"
#include "match/MenuLoadingMainMenu.h"
#include "platform/engine/ui/ScrollView.h"
#include "requestFriend_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/screens/FriendsClubSteps.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class FriendsClubEndToEnd : public storytest::FriendsClubSteps<storytest::StandInStoryTest> {
protected:
    void SetUp() override {
        FriendsClubSteps::SetUp();
        // The player's club is the world's friends' club, which the world's friend 2001 calls for
        // help (a new club has no world friend calling); its first login makes it on the server.
        player_ = {1, 1005, "demo-friends-token"};
        ASSERT_NO_FATAL_FAILURE(logInClub(player_));
        // Another club of the server asks the player's club to be friends.
        asker_ = createClub("friends-asker");
        ASSERT_NO_FATAL_FAILURE(logInClub(asker_));
        ASSERT_NO_FATAL_FAILURE(askToBeFriends(asker_, player_));
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(player_));
        tq::MenuMain::initposeserver = false;
    }

    NewClub asker_;
    NewClub player_;
};

TEST_F(FriendsClubEndToEnd, AcceptBoostBuyAndPlayAFriendlyMatchThenARestartKeepsIt) {
    Club* screen = openFromTheHub();
    ASSERT_NE(screen, nullptr);
    const std::string askerName = "Club " + std::to_string(asker_.userId);

    // The request waits; accepting it makes the clubs friends.
    ASSERT_NO_FATAL_FAILURE(acceptTheRequest(screen, askerName, asker_.userId));

    // The world's friend calling for help is boosted: coins go, the row goes.
    const int coins = user().SoftMoney;
    ASSERT_NO_FATAL_FAILURE(boostTheCall(screen, "Quayside Town"));
    EXPECT_EQ(user().SoftMoney, coins - 200);
    EXPECT_EQ(user().BoostFriendCount, 1);
    if (top() != screen) press(Key::Back);  // a level up's popup

    // The first locked slot is bought.
    tap("btnHelpSlot");
    frame();
    auto grid = rows(screen, Club::kSlotList, Club::kSlotLayout);
    ASSERT_EQ(grid.size(), 4u) << "three open slots and the first locked one";
    tap(find("BuySlot", grid.back()));
    ASSERT_NE(dialog(), nullptr);
    pressDialogButton(10);
    settle();
    frame();
    EXPECT_EQ(user().SoftMoney, coins - 200 - 1000);
    EXPECT_EQ(rows(screen, Club::kSlotList, Club::kSlotLayout).size(), 5u);

    // A friendly match against the world's friend, computed by the server.
    engine::Node* opponent = startAFriendly(screen, "Quayside Town");
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(store().getAlreadyFriendlyCount(), 1);

    // The match's way back: to the friends club, as it was.
    ASSERT_NO_FATAL_FAILURE(backFromTheFriendly(screen, opponent));
    EXPECT_TRUE(seenTextContaining("1/5"));

    // A new server over the same state: the friend, the slot and the match of the day are kept.
    startWorld();
    ts::getFriends::Request friendsAsked;
    friendsAsked.__set_UserId(player_.userId);
    const auto friends = serve<45>(friendsAsked);
    EXPECT_EQ(friends.AlreadyFriendlyCount, 1);
    bool asker = false;
    for (const auto& f : friends.Friends) {
        if (f.Id == asker_.userId) asker = true;
        if (f.Id == 2001) {
            EXPECT_EQ(f.LeftMatchCount, 0);
        }
    }
    EXPECT_TRUE(asker);
    ts::getBoosters::Request slotsAsked;
    slotsAsked.__set_UserId(player_.userId);
    const auto slots = serve<48>(slotsAsked).Boosters;
    ASSERT_GT(slots.size(), 3u);
    EXPECT_EQ(slots[3].Lock, 0);
}

}  // namespace
