// A friendly match from the friends club against the stand-in game server, played to its end: the
// friend's club name is drawn on the match's scoreboard and on its result screen, whether the
// friend is one of the world's clubs (its line-up made by the server) or another club of the
// server (its own squad).
#include <gtest/gtest.h>

#include "getFriendRequests_types.h"
#include "match/ScnAmazingBattle.h"
#include "responceFriend_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/screens/FriendsClubSteps.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using Club = tq::MenuFriendBooster;
using testsupport::Key;

struct Opponent {
    const char* label;
    bool serverClub;  // another club of the server, made a friend first; else the world's friend
};

class FriendlyMatchNames : public storytest::FriendsClubSteps<storytest::StandInStoryTest>,
                           public testing::WithParamInterface<Opponent> {
protected:
    void SetUp() override {
        FriendsClubSteps::SetUp();
        // The world's friends' club, whose friends include the world's club 2001.
        player_ = {1, 1005, "demo-friends-token"};
        ASSERT_NO_FATAL_FAILURE(logInClub(player_));
        friendName_ = "Quayside Town";
        if (GetParam().serverClub) {
            const NewClub other = createClub("friendly-opponent");
            ASSERT_NO_FATAL_FAILURE(logInClub(other));
            ASSERT_NO_FATAL_FAILURE(askToBeFriends(other, player_));
            ASSERT_NO_FATAL_FAILURE(logInClub(player_));
            ts::responceFriend::Request passing;
            passing.__set_UserId(player_.userId);
            passing.__set_ResponceFriendId(other.userId);
            passing.__set_SolveResult(ts::responceFriend::FriendResponceType::FRP_PASS);
            ASSERT_EQ(serve<43>(passing).Result, 0);
            friendName_ = "Club " + std::to_string(other.userId);
        }
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(player_));
        tq::MenuMain::initposeserver = false;
    }

    engine::Node* friendRow(Club* screen) {
        return rowOf(screen, Club::kFriendList, Club::kFriendRowLayout, friendName_);
    }

    NewClub player_;
    std::string friendName_;
};

TEST_P(FriendlyMatchNames, TheFriendsClubNameIsOnTheScoreboardAndTheResult) {
    Club* screen = openFromTheHub();
    ASSERT_NE(screen, nullptr);
    tap("btnFriends");
    settle();
    frame();
    engine::Node* row = friendRow(screen);
    ASSERT_NE(row, nullptr) << friendName_ << " is a friend";
    faults().setNextMatch({2, 0});
    tap(find("btnFightFriend", row));
    settle();
    ASSERT_TRUE(topIs(tq::ScreenType::ScnPreview)) << (dialog() ? dialogMessage() : std::string());

    // The match: its scoreboard names both clubs once the top bar has come in.
    tq::ScnAmazingBattle* battle = nullptr;
    ASSERT_TRUE(
        stepUntil([&] { return (battle = dynamic_cast<tq::ScnAmazingBattle*>(top())) != nullptr; }, 90));
    untilRunning(battle);
    EXPECT_TRUE(stepUntil([&] { return bool(seen("name1")) || battle->hasPushedEndScene(); }, 30 * 60 * 8));
    EXPECT_TRUE(seen("name1"));
    EXPECT_TRUE(seenText(friendName_)) << "on the scoreboard";
    ASSERT_TRUE(stepUntil([&] { return battle->hasPushedEndScene(); }, 30 * 60 * 8));

    // The result: both clubs' names beside the score.
    ASSERT_TRUE(topIs(tq::ScreenType::ScnGameEnd));
    untilRunning(top());
    settle();
    wait(1.0);
    frame();
    EXPECT_TRUE(seen("name1"));
    EXPECT_TRUE(seenText(friendName_)) << "on the result";
}

INSTANTIATE_TEST_SUITE_P(Friends, FriendlyMatchNames,
                         testing::Values(Opponent{"WorldFriend", false}, Opponent{"ServerClub", true}),
                         [](const testing::TestParamInfo<Opponent>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
