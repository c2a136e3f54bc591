// The login's two roads the world's demo clubs open, by remote from the title screen through the
// real login chain against the stand-in in process: a club whose PvP match is still running waits
// it out on the login's block screen and then reaches the hub; a club with the new-player intro
// ahead sees the intro, skips it and must choose its name, and once named logs in to the hub,
// also after a server restart. Neither depends on the hour of the day.
#include <gtest/gtest.h>

#include <string>

#include "net/Iapmgr.h"
#include "screens/hub/MenuMain.h"
#include "screens/login/MenuGameIntro.h"
#include "screens/login/MenuLoginBlock.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyongzhiyin.h"
#include "setName_types.h"
#include "tests/screens/StandInStory.h"
#include "tools/gameserver/ClientWiring.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

using testsupport::Key;

class LoginRoadTest : public storytest::StandInStoryTest {
protected:
    void TearDown() override {
        StandInStoryTest::TearDown();
        if (!savedPlatformUser_.empty()) Iapmgr::getme()->userId = savedPlatformUser_;
    }

    // A device that played the world's club before: its account and token stored, the club the
    // active login. The store keeps one user's record: the harness's own goes.
    void deviceOf(const std::string& account, const std::string& token, int32_t club) {
        savedPlatformUser_ = Iapmgr::getme()->userId;
        Iapmgr::getme()->userId = account + "-player";
        auto& accounts = store().getAccountSystem();
        accounts = tq::GlobalData::AccountSystem_t();
        tq::GlobalData::AccountRecord_t record;
        record.__set_GUID(account);
        record.__set_Token(token);
        accounts.Accounts[account] = record;
        accounts.__isset.Accounts = true;
        accounts.ActiveLoginInfo.__set_UserId(club);
        accounts.ActiveLoginInfo.__set_ServerId(1);
        accounts.ActiveLoginInfo.__set_AccountId(account);
        user() = clubsim::structs::Userbase();
        world_->service.setSelfBase(server().base());
        clubsim::gameserver::wireGameStore(clubsim::gameserver::ClientAddresses::of(server().base()));
        store().setId2ServerList(world_->service.resolvedServers().ServerList);
    }

    // The title: Start, the consent agreed to the first time (down to Agree), Start again; the
    // automatic login and the chain run.
    bool startFromTheTitle() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuLoginMain)) return false;
        auto* title = dynamic_cast<tq::MenuLoginMain*>(top());
        if (title == nullptr) return false;
        untilRunning(title);
        EXPECT_EQ(focusName(), "btnStart");
        press(Key::Enter);
        if (dynamic_cast<tq::Menuyongzhiyin*>(top()) != nullptr) {
            untilRunning(top());
            press(Key::Down);
            press(Key::Enter);
            untilRunning(title);
            press(Key::Enter);
        }
        return stepUntil([this] { return dynamic_cast<tq::MenuLoginFlow*>(top()) != nullptr; });
    }

    // The hub somewhere on the stack (its own pop-ups, the sign-in and the notices, above it).
    bool hubReached() {
        for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack)
            if (dynamic_cast<tq::MenuMain*>(scene) != nullptr) return true;
        return false;
    }

    void closeAll() {
        while (QuorvelLib::Director::s_sceneStack.size() > 1) QuorvelLib::Director::popScene();
        untilRunning(top());
        settle();
    }

    std::string savedPlatformUser_;
};

TEST_F(LoginRoadTest, AClubWhosePvPMatchRunsWaitsItOutAndReachesTheHub) {
    deviceOf("demo-playing", "demo-playing-token", 1007);
    ASSERT_TRUE(startFromTheTitle());
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuLoginBlock*>(top()) != nullptr; }, 600))
        << "the login's wait while the match runs";
    auto* block = dynamic_cast<tq::MenuLoginBlock*>(top());
    untilRunning(block);
    frame();
    EXPECT_GT(block->getCountdown(), 25.0f);
    EXPECT_LE(block->getCountdown(), 30.0f);
    EXPECT_TRUE(seenTextContaining("s")) << "its countdown";
    EXPECT_FALSE(hubReached());

    // The match ends on the server's clock as the countdown runs out; the chain asks again and
    // goes on to the hub.
    setServerTime(serverTime_ + 31);
    ASSERT_TRUE(stepUntil([this] { return hubReached(); }, 1200)) << "the hub after the wait";
    settle();
    EXPECT_EQ(store().getUserbase().Id, 1007);

    // A restarted server: the match is over, the next login goes straight on.
    closeAll();
    startWorld();
    server().forgetSent();
    ASSERT_TRUE(startFromTheTitle());
    ASSERT_TRUE(stepUntil([this] { return hubReached(); }, 600));
    for (QuorvelLib::Scene* scene : QuorvelLib::Director::s_sceneStack)
        EXPECT_EQ(dynamic_cast<tq::MenuLoginBlock*>(scene), nullptr) << "no wait";
}

TEST_F(LoginRoadTest, AClubWithTheIntroAheadSkipsItChoosesItsNameAndThenReachesTheHub) {
    deviceOf("demo-newcomer", "demo-newcomer-token", 1006);
    ASSERT_TRUE(startFromTheTitle());
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuGameIntro*>(top()) != nullptr; }, 600))
        << "the new-player intro";
    untilRunning(top());
    frame();
    EXPECT_FALSE(hubReached());
    ASSERT_EQ(focusName(), "btnSkip");
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([this] { return topIs(tq::ScreenType::MenuChangeNickName); }, 60))
        << "the name the club must choose";

    // Still unnamed after a restart, the intro is ahead again.
    closeAll();
    startWorld();
    ASSERT_TRUE(startFromTheTitle());
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuGameIntro*>(top()) != nullptr; }, 600));
    closeAll();

    // Named (the name screen's own call), the next login goes to the hub.
    clubsim::transport::setName::Request name;
    name.__set_UserId(1006);
    name.__set_Name("Quayside Rovers");
    ASSERT_EQ(int(serve<109>(name).Result), 0);
    startWorld();
    ASSERT_TRUE(startFromTheTitle());
    ASSERT_TRUE(stepUntil([this] { return hubReached(); }, 600)) << "no intro ahead";
    EXPECT_EQ(store().getUserbase().Name, "Quayside Rovers");
}

}  // namespace
