// The chat's and the friends club's road from a new club's main menu, against the stand-in game
// server and the chat stand-in: a world message sent from the chat comes back as the club's own
// row; another new club's friend request is accepted in the friends club, that friend's call for
// help is boosted, and a friendly match against it is played and marked. A restarted server keeps
// the friendship, the boost and the match of the day; on a second day the friend calls again and
// is boosted and played again.
//
// Which legs the clock can change: the help call (one an hour), the boost and the friendly match
// (once per friend a day, counted by server day). The chat message and the request go by no time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "callHelp_types.h"
#include "getFriends_types.h"
#include "match/MenuLoadingMainMenu.h"
#include "net/TcpClientManager.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "requestFriend_types.h"
#include "screens/social/MenuChat.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/screens/FriendsClubSteps.h"
#include "tests/screens/RoadFixture.h"
#include "tests/support/ScreenLists.h"
#include "tools/chatserver/StandInChatServer.h"

namespace {

namespace ts = clubsim::transport;
using roadtest::Key;

class SocialRoadTest : public storytest::FriendsClubSteps<roadtest::RoadTest> {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        ASSERT_NE(chatServer_.start(0), 0);
        tq::MenuMain::initposeserver = false;
    }
    void TearDown() override {
        RoadTest::TearDown();
        chatServer_.stop();
    }

    tq::TcpClientManager* chat() { return tq::TcpClientManager::getme(); }

    // The chat from the hub's chat button (shown once the chat client is connected), a world
    // message typed and sent; it comes back through the chat server as the club's own row.
    void sendAWorldMessage(const std::string& words) {
        ASSERT_NE(hub(), nullptr);
        chat()->setReconnectDelay(std::chrono::milliseconds(20));
        chat()->init("127.0.0.1", chatServer_.port());
        ASSERT_TRUE(pumpUntil([&] { return chat()->isConnected() && !chatServer_.journal().registrations().empty(); }));
        find("chatbtn")->setVisible(true);
        auto* screen = openFromHub<tq::MenuChat>("chatbtn");
        ASSERT_NE(screen, nullptr);
        auto* field = dynamic_cast<engine::ui::TextField*>(find("inputtext"));
        ASSERT_NE(field, nullptr);
        field->setString(words);
        tap("sendbtn");
        ASSERT_TRUE(pumpUntil([&] { return seenText(words); }));
        engine::Node* row = screen->messageView(0)->view->getInnerContainer()->getChildren().back();
        EXPECT_EQ(row->getName(), "ownMessage");
        closeAll();
    }

    Club* openClub() { return openFromHub<Club>("haoyoujiuba"); }

    static std::string nameOf(const NewClub& club) { return "Club " + std::to_string(club.userId); }

    void acceptTheRequestOf(const NewClub& asker) {
        Club* screen = openClub();
        ASSERT_NE(screen, nullptr);
        ASSERT_NO_FATAL_FAILURE(acceptTheRequest(screen, nameOf(asker), asker.userId));
        closeAll();
    }

    // The friend's call for help, sent by the friend itself on its own login; then the road's
    // club is logged in again.
    void callForHelp(const NewClub& caller, const NewClub& club) {
        ASSERT_NO_FATAL_FAILURE(logInClub(caller));
        ts::callHelp::Request call;
        call.__set_UserId(caller.userId);
        const auto answer = serve<46>(call);
        EXPECT_EQ(answer.Result, 0) << answer.Message;
        ASSERT_NO_FATAL_FAILURE(logInTheClub(club));
    }

    // The friend calling for help boosted from the help tab: its coins go, on the server too.
    void boost(const NewClub& caller) {
        Club* screen = openClub();
        ASSERT_NE(screen, nullptr);
        const int coins = serverData().UserBaseInfo.SoftMoney;
        ASSERT_NO_FATAL_FAILURE(boostTheCall(screen, nameOf(caller)));
        EXPECT_EQ(serverData().UserBaseInfo.SoftMoney, coins - 200);
        EXPECT_EQ(user().SoftMoney, coins - 200);
        closeAll();
    }

    // A friendly match against the friend, computed by the server; back in the club it is marked.
    void playAFriendly(const NewClub& opponent) {
        Club* screen = openClub();
        ASSERT_NE(screen, nullptr);
        engine::Node* row = startAFriendly(screen, nameOf(opponent));
        ASSERT_NE(row, nullptr);
        ASSERT_NO_FATAL_FAILURE(backFromTheFriendly(screen, row));
        closeAll();
    }

    ts::getFriends::Response friendsOnServer(const NewClub& club) {
        ts::getFriends::Request asked;
        asked.__set_UserId(club.userId);
        return serve<45>(asked);
    }

    tools::StandInChatServer chatServer_;
};

TEST_P(SocialRoadTest, ANewClubChatsBefriendsBoostsAndPlaysAndARestartedServerKeepsIt) {
    // Another new club asks the road's club to be friends.
    const NewClub asker = createClub("social-asker");
    const NewClub club = createClub("social-road");
    ASSERT_NO_FATAL_FAILURE(logInClub(asker));
    ASSERT_NO_FATAL_FAILURE(askToBeFriends(asker, club));
    ASSERT_NO_FATAL_FAILURE(logInTheClub(club));

    ASSERT_NO_FATAL_FAILURE(sendAWorldMessage("Good match, everyone!"));
    ASSERT_NO_FATAL_FAILURE(acceptTheRequestOf(asker));
    ASSERT_NO_FATAL_FAILURE(callForHelp(asker, club));
    ASSERT_NO_FATAL_FAILURE(boost(asker));
    ASSERT_NO_FATAL_FAILURE(playAFriendly(asker));
    const int coins = serverData().UserBaseInfo.SoftMoney;

    ASSERT_NO_FATAL_FAILURE(restartServer(club));
    const auto friends = friendsOnServer(club);
    EXPECT_EQ(friends.AlreadyFriendlyCount, 1);
    const auto found = std::find_if(friends.Friends.begin(), friends.Friends.end(),
                                    [&](const auto& f) { return f.Id == asker.userId; });
    ASSERT_NE(found, friends.Friends.end()) << "still friends";
    EXPECT_EQ(found->LeftMatchCount, 0) << "met today";
    EXPECT_EQ(serverData().UserBaseInfo.SoftMoney, coins);
    EXPECT_EQ(user().BoostFriendCount, 1);

    if (!GetParam().secondDay) return;
    nextDay();
    EXPECT_EQ(user().BoostFriendCount, 0) << "the day's boosts start again";
    ASSERT_NO_FATAL_FAILURE(callForHelp(asker, club));
    ASSERT_NO_FATAL_FAILURE(boost(asker));
    ASSERT_NO_FATAL_FAILURE(playAFriendly(asker));
}

INSTANTIATE_TEST_SUITE_P(Hours, SocialRoadTest, testing::ValuesIn(roadtest::moments()), roadtest::momentName);

}  // namespace
