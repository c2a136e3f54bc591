#pragma once
// The friends club's steps that its end-to-end test and the social road both play, on a fixture
// over the stand-in world (storytest::StandInStoryTest or a road over it): a club asking another
// to be friends, the request accepted, a call for help boosted, a friendly match played and the
// way back to the club, each checked as the player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/MenuLoadingMainMenu.h"
#include "requestFriend_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/social/MenuFriendBooster.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace storytest {

template <class Fixture>
class FriendsClubSteps : public Fixture {
protected:
    using Club = tq::MenuFriendBooster;
    using NewClub = typename Fixture::NewClub;

    // The asker (logged in on the server) asks the club to be friends.
    void askToBeFriends(const NewClub& asker, const NewClub& club) {
        clubsim::transport::requestFriend::Request asking;
        asking.__set_UserId(asker.userId);
        asking.__set_RequestFriendId(club.userId);
        ASSERT_EQ(this->template serve<42>(asking).Result, 0);
    }

    // The hub, then its friends club button, pressed with the remote; the club's screen settled,
    // or null.
    Club* openFromTheHub() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain)) return nullptr;
        auto* hub = dynamic_cast<tq::MenuMain*>(this->top());
        if (!hub) return nullptr;
        this->untilRunning(hub);
        this->settle();
        this->frame();
        hub->getKeyControl().setkeybyname("haoyoujiuba");
        this->press(testsupport::Key::Enter);
        if (!this->stepUntil([&] { return dynamic_cast<Club*>(this->top()) != nullptr; })) return nullptr;
        auto* screen = dynamic_cast<Club*>(this->top());
        this->untilRunning(screen);
        this->settle();
        this->frame();
        return screen;
    }

    std::vector<engine::Node*> rows(Club* screen, int list, const char* layout) {
        return testsupport::rowsOf(screen->listView(list), layout);
    }
    // The row of the list whose name reads so, or null.
    engine::Node* rowOf(Club* screen, int list, const char* layout, const std::string& name) {
        for (engine::Node* row : rows(screen, list, layout))
            if (this->textOf("name", row) == name) return row;
        return nullptr;
    }

    // The requests tab: the asker's request waits; accepting it takes its row away and makes the
    // clubs friends.
    void acceptTheRequest(Club* screen, const std::string& name, int askerId) {
        this->tap("btnRequests");
        this->settle();
        this->frame();
        engine::Node* request = rowOf(screen, Club::kRequestList, Club::kRequestRowLayout, name);
        ASSERT_NE(request, nullptr) << "the request waits";
        this->tap(this->find("onPass", request));
        this->settle();
        this->frame();
        EXPECT_EQ(rowOf(screen, Club::kRequestList, Club::kRequestRowLayout, name), nullptr);
        const auto& held = screen->friendsHeld();
        EXPECT_TRUE(std::any_of(held.begin(), held.end(), [&](const auto& f) { return f.Id == askerId; }));
    }

    // The help tab: the friend's call shows; boosting it costs 200 coins and takes its row away.
    void boostTheCall(Club* screen, const std::string& name) {
        this->tap("btnHelps");
        this->settle();
        this->frame();
        engine::Node* row = rowOf(screen, Club::kHelpList, Club::kHelpRowLayout, name);
        ASSERT_NE(row, nullptr) << "the friend's call shows";
        const int coins = this->user().SoftMoney;
        this->tap(this->find("BtnBoost", row));
        this->settle();
        this->frame();
        EXPECT_EQ(this->user().SoftMoney, coins - 200);
        EXPECT_EQ(rowOf(screen, Club::kHelpList, Club::kHelpRowLayout, name), nullptr);
    }

    // The friends tab: a friendly match against the friend not met today, which the server
    // computes 2:0; its preview comes. The friend's row, or null.
    engine::Node* startAFriendly(Club* screen, const std::string& name) {
        this->faults().setNextMatch({2, 0});
        this->tap("btnFriends");
        this->settle();
        this->frame();
        engine::Node* row = rowOf(screen, Club::kFriendList, Club::kFriendRowLayout, name);
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        EXPECT_TRUE(this->shown("btnFightFriend", row)) << "not played today";
        if (!this->shown("btnFightFriend", row)) return nullptr;
        this->tap(this->find("btnFightFriend", row));
        this->settle();
        EXPECT_TRUE(this->topIs(tq::ScreenType::ScnPreview))
            << (this->dialog() ? this->dialogMessage() : std::string());
        if (!this->topIs(tq::ScreenType::ScnPreview)) return nullptr;
        EXPECT_EQ(this->store().getGameResult().Score0, 2);
        return row;
    }

    // The match's way back: to the club, as it was, the friend marked as met.
    void backFromTheFriendly(Club* screen, engine::Node* row) {
        tq::MenuLoadingMainMenu::return2MenuFromIngame();
        ASSERT_TRUE(this->stepUntil([&] { return this->top() == screen; }));
        this->settle();
        this->frame();
        EXPECT_TRUE(this->shown("hasFightFriended", row));
        EXPECT_FALSE(this->shown("btnFightFriend", row));
    }
};

}  // namespace storytest
