// The gifts and the mail end to end, by remote only, through the real login: the title's start
// (with the consent), the automatic login and the post-login chain against the stand-in game
// server in-process log in the world's gift club, whose only gift due is its sign-in and whose
// mail holds the world's two mails. The hub offers the sign-in panel on today's row, Enter claims
// it; the rewards hub shows that gift taken; the notice centre's mail tab claims the first mail
// and the other closes up; a restarted server still has both claimed, and the game logged in
// again shows them so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "getMails_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "net/Iapmgr.h"
#include "platform/engine/ui/ScrollView.h"
#include "receiveMailReward_types.h"
#include "receiveTaskRewards_types.h"
#include "screens/hub/MenuMain.h"
#include "screens/rewards/MenuAnnouncements.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/Menuyongzhiyin.h"
#include "screens/rewards/MenuNoticeCenter.h"
#include "screens/rewards/MenuRewards.h"
#include "screens/rewards/MenuSigninReward.h"
#include "tests/screens/StandInStory.h"
#include "tools/gameserver/ClientWiring.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;
namespace ts = clubsim::transport;

// The world's gift club (world/accounts.json): its sign-in waits on day 3 (index 2).
constexpr int kGiftClub = 1004;
constexpr const char* kGiftAccount = "demo-gifts";
constexpr const char* kGiftToken = "demo-gifts-token";

class RewardsEndToEndTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        savedPlatformUser_ = Iapmgr::getme()->userId;
        Iapmgr::getme()->userId = "gift-player";
        // A device that played the gift club before: its account and token stored, the club
        // the active login, no consent given yet. The store keeps one user's record: the
        // harness's own goes.
        auto& accounts = store().getAccountSystem();
        accounts = tq::GlobalData::AccountSystem_t();
        tq::GlobalData::AccountRecord_t account;
        account.__set_GUID(kGiftAccount);
        account.__set_Token(kGiftToken);
        accounts.Accounts[kGiftAccount] = account;
        accounts.__isset.Accounts = true;
        accounts.ActiveLoginInfo.__set_UserId(kGiftClub);
        accounts.ActiveLoginInfo.__set_ServerId(1);
        accounts.ActiveLoginInfo.__set_AccountId(kGiftAccount);
        user() = clubsim::structs::Userbase();
        // The server list names the harness's server as the game server; it serves the
        // pictures too.
        world_->service.setSelfBase(server().base());
        clubsim::gameserver::wireGameStore(clubsim::gameserver::ClientAddresses::of(server().base()));
        store().setId2ServerList(world_->service.resolvedServers().ServerList);
    }
    void TearDown() override {
        StandInStoryTest::TearDown();
        Iapmgr::getme()->userId = savedPlatformUser_;
    }

    // Remote keys, one at a time, each checked against the control it focuses on the hub.
    // From the hub's first focus along its top row to the rewards button, while the online
    // reward's button shows (its time runs) between the tasks and the achievements.
    static std::vector<std::pair<Key, std::string>> toTheRewardsButton() {
        return {{Key::Right, "jifenshang"},     {Key::Up, "jixulucheng"},  {Key::Up, "chatbtn"},
                {Key::Right, "btnTask"},        {Key::Right, "btnOnlineReward"},
                {Key::Right, "btnAchieve"},     {Key::Right, "btnjiangli"}};
    }

    void walk(const std::vector<std::pair<Key, std::string>>& steps) {
        for (const auto& step : steps) {
            press(step.first);
            ASSERT_EQ(focusName(), step.second);
        }
    }

    std::vector<engine::Node*> mailRows(tq::MenuNoticeCenter* centre) {
        std::vector<engine::Node*> out;
        if (engine::ui::ScrollView* list = centre->getListFocus(4).scrollView)
            for (engine::Node* row : list->getChildren()) out.push_back(row);
        return out;
    }

    // The title: Start asks for the consent first; down to Agree, agree; Start again; the
    // automatic login and the chain, then the hub.
    tq::MenuMain* logInByTheTitle() {
        if (!tq::ScreenCreators::shared().push(tq::ScreenType::MenuLoginMain)) return nullptr;
        auto* title = dynamic_cast<tq::MenuLoginMain*>(top());
        if (title == nullptr) return nullptr;
        untilRunning(title);
        EXPECT_EQ(focusName(), "btnStart");
        press(Key::Enter);
        EXPECT_NE(dynamic_cast<tq::Menuyongzhiyin*>(top()), nullptr) << "the consent first";
        untilRunning(top());
        press(Key::Down);
        press(Key::Enter);
        untilRunning(title);
        EXPECT_EQ(top(), title);
        press(Key::Enter);
        if (!stepUntil([this] { return dynamic_cast<tq::MenuLoginFlow*>(top()) != nullptr; })) return nullptr;
        if (!stepUntil([this] { return dynamic_cast<tq::MenuMain*>(top()) != nullptr; }, 600)) return nullptr;
        return dynamic_cast<tq::MenuMain*>(top());
    }

    template <int Code>
    Thriftserialize::ResponseFor<Code> ask(tq::RequestFor<Code> request = {}) {
        request.__set_UserId(kGiftClub);
        return serve<Code>(request);
    }

    std::string savedPlatformUser_;
};

TEST_F(RewardsEndToEndTest, TheSignInAndAMailAreClaimedByRemoteAfterTheRealLoginAndStayClaimed) {
    tq::MenuMain* hub = logInByTheTitle();
    ASSERT_NE(hub, nullptr);
    // The world's notices, new to this device, pop up first; Back gives the hub its next offer.
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuAnnouncements*>(top()) != nullptr; }));
    untilRunning(top());
    press(Key::Back);
    untilRunning(hub);
    EXPECT_EQ(user().Id, kGiftClub);
    EXPECT_EQ(user().Name, "Harbour Gifts");
    ASSERT_EQ(store().getGifts().count(2), 1u) << "the chain stored the gift map";
    EXPECT_TRUE(store().getGifts().at(2).CanReceive);
    EXPECT_FALSE(store().getGifts().at(6).CanReceive);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuSigninReward*>(top()) != nullptr; }));
    auto* panel = dynamic_cast<tq::MenuSigninReward*>(top());
    untilRunning(panel);
    settle();
    frame();
    ASSERT_EQ(panel->getCurrentDayIndex(), 2);
    engine::Node* today = panel->getList()->getChildByTag(2);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(focusedNode(), find("btnGetBonus", today)) << "the focus on today's row";
    EXPECT_TRUE(seen(find("btnshow", today)));
    picture("rewards-e2e-signin");

    const int diamonds = user().HardMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the gains";
    EXPECT_EQ(server().count(95), 1u);
    EXPECT_EQ(user().HardMoney, diamonds + 20) << "day 3 gives 20 diamonds";
    wait(3.0);
    press(Key::Back);
    untilRunning(panel);
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("missing node"), std::string::npos) << "the panel and its rows have every node: " << line;
    press(Key::Back);
    untilRunning(hub);
    settle();
    frame();

    // The rewards hub by remote: the sign-in gift shows no badge now.
    ASSERT_EQ(focusName(), "btnMode");
    ASSERT_TRUE(shown("btnOnlineReward"));
    // The online reward's button shows (its time runs), so it stands between the tasks and the
    // achievements.
    ASSERT_NO_FATAL_FAILURE(walk(toTheRewardsButton()));
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* rewards = dynamic_cast<tq::MenuRewards*>(top());
    ASSERT_NE(rewards, nullptr);
    engine::Node* signIn = find("Grid")->getChildByTag(tq::MenuRewards::GiftSignin);
    ASSERT_NE(signIn, nullptr);
    EXPECT_FALSE(shown("badge", signIn));
    EXPECT_FALSE(store().getGifts().at(2).CanReceive);
    picture("rewards-e2e-hub");
    press(Key::Back);
    untilRunning(hub);
    settle();
    frame();

    // The notice centre: down to the mail tab, Enter, right into the rows, Enter claims the
    // first mail; the other closes up to the top.
    ASSERT_EQ(focusName(), "btnjiangli") << "back on the gift button";
    ASSERT_NO_FATAL_FAILURE(walk({{Key::Right, "tongzhi"}}));
    press(Key::Enter);
    settle();
    untilRunning(top());
    auto* centre = dynamic_cast<tq::MenuNoticeCenter*>(top());
    ASSERT_NE(centre, nullptr);
    frame();
    for (int i = 0; i < 4; ++i) press(Key::Down);
    ASSERT_EQ(focusName(), "btnMail");
    press(Key::Enter);
    settle();
    frame();
    ASSERT_EQ(mailRows(centre).size(), 2u);
    EXPECT_EQ(server().count(92), 1u) << "two unread mails: the read mark went out";
    press(Key::Right);
    ASSERT_EQ(focusedNode(), find("btnGetBonus", mailRows(centre)[0]));
    const int coins = user().SoftMoney;
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(server().count(160), 1u);
    EXPECT_EQ(user().SoftMoney, coins + 500);
    wait(3.0);
    press(Key::Back);
    untilRunning(centre);
    wait(0.3);
    ASSERT_EQ(mailRows(centre).size(), 1u);
    EXPECT_EQ(mailRows(centre)[0]->getTag(), 2);
    EXPECT_EQ(mailRows(centre)[0]->getPositionY(), 310) << "the other mail closed up to the top";
    EXPECT_EQ(focusedNode(), find("btnGetBonus", mailRows(centre)[0]));
    picture("rewards-e2e-mail");
    press(Key::Back);
    untilRunning(hub);
    settle();

    // A restarted server: the sign-in taken, the day moved on, the claimed mail left out and
    // the other one read.
    startWorld();
    const auto tasks = ask<93>().Tasks;
    ASSERT_EQ(tasks.count(2), 1u);
    EXPECT_FALSE(tasks.at(2).CanReceive);
    EXPECT_EQ(int(tasks.at(2).RewardIndex), 3);
    ts::receiveTaskRewards::Request again;
    again.__set_TaskId(2);
    EXPECT_LT(int(ask<95>(again).Result), 0) << "taken once";
    const auto mails = ask<159>().MailList;
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].id, 2);
    ts::receiveMailReward::Request mailAgain;
    mailAgain.__set_MailId(1);
    EXPECT_EQ(int(ask<160>(mailAgain).Result), -3);
    EXPECT_EQ(int(ask<127>().UserVals.MailCount), 0);

    // The game again over the restarted server: back from the hub to the title, Start (the
    // consent is kept), the login chain; the hub offers no sign-in now, and the mail tab holds
    // the other mail alone, read already.
    world_->service.setSelfBase(server().base());
    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr) << "the hub asks whether to leave";
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuLoginMain*>(top()) != nullptr; }));
    untilRunning(top());
    ASSERT_EQ(focusName(), "btnStart");
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuMain*>(top()) != nullptr; }, 600));
    hub = dynamic_cast<tq::MenuMain*>(top());
    untilRunning(hub);
    settle();
    wait(1.0);
    EXPECT_EQ(server().count(124), 4u) << "the title's login and the chain's, twice";
    EXPECT_EQ(top(), hub) << "no sign-in offered any more";
    EXPECT_FALSE(store().getGifts().at(2).CanReceive);
    EXPECT_EQ(int(store().getUserValues().MailCount), 0);
    const size_t readMarks = server().count(92);
    ASSERT_EQ(focusName(), "btnMode");
    std::vector<std::pair<Key, std::string>> toTheNotices = toTheRewardsButton();
    toTheNotices.push_back({Key::Right, "tongzhi"});
    ASSERT_NO_FATAL_FAILURE(walk(toTheNotices));
    press(Key::Enter);
    settle();
    untilRunning(top());
    centre = dynamic_cast<tq::MenuNoticeCenter*>(top());
    ASSERT_NE(centre, nullptr);
    frame();
    for (int i = 0; i < 4; ++i) press(Key::Down);
    ASSERT_EQ(focusName(), "btnMail");
    press(Key::Enter);
    settle();
    frame();
    ASSERT_EQ(mailRows(centre).size(), 1u);
    EXPECT_EQ(mailRows(centre)[0]->getTag(), 2);
    EXPECT_EQ(server().count(92), readMarks) << "nothing unread: no read mark";
    press(Key::Back);
    untilRunning(hub);
    settle();
}

// The world's notices after the real login: the hub pops the notice viewer up by itself, the
// remote pages from the first notice to the second and Back leaves; the notice centre's notices
// tab then shows them too, and the viewer does not come again.
TEST_F(RewardsEndToEndTest, TheWorldsNoticesPopUpAfterTheLoginAndPageByRemote) {
    tq::MenuMain* hub = logInByTheTitle();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuAnnouncements*>(top()) != nullptr; }));
    untilRunning(top());
    frame();
    EXPECT_TRUE(seenText("1/2"));
    EXPECT_TRUE(seenText("Welcome to the harbour"));
    EXPECT_TRUE(seenText("Good luck, coach!"));
    picture("notices-viewer-first");
    press(Key::Right);
    ASSERT_EQ(focusName(), "btnNextPage");
    press(Key::Enter);
    frame();
    EXPECT_TRUE(seenText("2/2"));
    EXPECT_TRUE(seenText("Player of the week"));
    EXPECT_TRUE(seenText("Sami Hart scored in every match this week."));
    picture("notices-viewer-second");
    press(Key::Back);
    untilRunning(hub);
    EXPECT_FALSE(store().getHasNewAnnouncement());

    // The sign-in the hub offers next is left for later; the notice centre's first tab.
    ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::MenuSigninReward*>(top()) != nullptr; }));
    untilRunning(top());
    press(Key::Back);
    untilRunning(hub);
    settle();
    frame();
    ASSERT_EQ(focusName(), "btnMode");
    ASSERT_NO_FATAL_FAILURE(walk(toTheRewardsButton()));
    ASSERT_NO_FATAL_FAILURE(walk({{Key::Right, "tongzhi"}}));
    press(Key::Enter);
    settle();
    untilRunning(top());
    ASSERT_NE(dynamic_cast<tq::MenuNoticeCenter*>(top()), nullptr);
    frame();
    EXPECT_FALSE(seen("lbl0")) << "the notices tab has notices";
    EXPECT_TRUE(seenText("Welcome to the harbour"));
    picture("notices-centre-notices");
}

}  // namespace
