// A friendly match from the friends club against the stand-in game server, played to its end: the
// friend's club name is drawn on the match's scoreboard and on its result screen, whether the
// friend is one of the world's clubs (its line-up made by the server) or another club of the
// server (its own squad).
#include <gtest/gtest.h>

#include "getFriendRequests_types.h"
#include "match/ScnAmazingBattle.h"
#include "requestFriend_types.h"
#include "responceFriend_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/screens/StandInStory.h"
#include "tests/support/ScreenLists.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using Club = tq::MenuFriendBooster;
using testsupport::Key;

struct Opponent {
    const char* label;
    bool serverClub;  // another club of the server, made a friend first; else the world's friend
};

class FriendlyMatchNames : public storytest::StandInStoryTest, public testing::WithParamInterface<Opponent> {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        // The world's friends' club, whose friends include the world's club 2001.
        player_ = {1, 1005, "demo-friends-token"};
        ASSERT_NO_FATAL_FAILURE(logInClub(player_));
        friendName_ = "Quayside Town";
        if (GetParam().serverClub) {
            const NewClub other = createClub("friendly-opponent");
            ASSERT_NO_FATAL_FAILURE(logInClub(other));
            ts::requestFriend::Request asking;
            asking.__set_UserId(other.userId);
            asking.__set_RequestFriendId(player_.userId);
            ASSERT_EQ(serve<42>(asking).Result, 0);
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

    // The hub, then its friends club button, pressed with the remote.
    Club* openFromTheHub() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        auto* hub = dynamic_cast<tq::MenuMain*>(top());
        if (!hub) return nullptr;
        untilRunning(hub);
        settle();
        frame();
        hub->getKeyControl().setkeybyname("haoyoujiuba");
        press(Key::Enter);
        if (!stepUntil([&] { return dynamic_cast<Club*>(top()) != nullptr; })) return nullptr;
        auto* screen = dynamic_cast<Club*>(top());
        untilRunning(screen);
        settle();
        frame();
        return screen;
    }

    engine::Node* friendRow(Club* screen) {
        for (engine::Node* row :
             testsupport::rowsOf(screen->listView(Club::kFriendList), Club::kFriendRowLayout))
            if (textOf("name", row) == friendName_) return row;
        return nullptr;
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
