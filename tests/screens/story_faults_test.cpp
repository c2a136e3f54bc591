// Slow and garbage answers of the stand-in game server on the story road, with the real screens
// and the server's own service in process: a slow answer keeps the loading panel up and holds
// the player's presses (the call goes out once) and the screen goes on when it arrives; an
// answer that does not decode is logged as result -81, leaves the screen where it was, and the
// next press works; in the post-login data chain it ends in the chain's dialog, whose button
// leads to the account picker or, with no account stored, to club creation.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoLogin_types.h"
#include "codec/Thriftserialize.h"
#include "framework/Director.h"
#include "getChapters_types.h"
#include "getGlobalVals_types.h"
#include "getServerList_types.h"
#include "getUserGameData_types.h"
#include "net/Server.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/Button.h"
#include "quickStart_types.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/story/MenuStage.h"
#include "screens/story/MenuStageDetail.h"
#include "tests/screens/StandInStory.h"
#include "tests/screens/StoryFixture.h"
#include "tests/support/PackagedResources.h"
#include "tests/support/Tap.h"
#include "tools/gameserver/GameService.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/ScreenTypes.h"
#include "ui/StandInScreen.h"

namespace {

namespace gs = clubsim::gameserver;
namespace ts = clubsim::transport;
using testsupport::Key;

constexpr int kClubTeamCode = 8;
constexpr int kChallengeCode = 38;

class StoryFaultsTest : public storytest::StandInStoryTest {
protected:
    void setFault(int code, gs::Fault fault) {
        fault.times = 1;
        faults().set(code, fault);
    }

    // The club logged in, with its user record, squad, level table and chapters in the store,
    // as the login chain leaves them.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("faults-player")));
        store().getGlobalVals().UserLevelExp = fetchGlobalVals().GlobalVals.UserLevelExp;
        loadUserGameData();
        ASSERT_NO_FATAL_FAILURE(loadChapters());
        store().setCurGameMode(clubsim::structs::MatchMode::MODE_NORMAL);
        store().setCurChapter(0);
    }

    int firstStage() { return store().getChaptersNormal().at(0).ClubList.at(0).Id; }

    tq::MenuStage* openStageMap() {
        auto* map = open<tq::MenuStage>();
        wait(1.0);
        return map;
    }
    engine::Node* stageButton(tq::MenuStage* map) {
        return tq::seek<engine::ui::Button>(map->getStageButton(firstStage()), "curStageBtn");
    }

    // The stage map, its first stage chosen and its detail running.
    tq::MenuStageDetail* openStageDetail() {
        tq::MenuStage* map = openStageMap();
        if (!map || !tap(stageButton(map))) return nullptr;
        settle();
        untilRunning(top());
        auto* detail = dynamic_cast<tq::MenuStageDetail*>(top());
        if (detail) wait(1.0);
        return detail;
    }

    // What a case needs of its screen: the screen that sends the call, the button that sends it
    // and the screen the answer leads to.
    struct Road {
        QuorvelLib::Scene* screen = nullptr;
        engine::Node* button = nullptr;
        std::string focus;  // the button's focus registration
        std::function<bool()> wentOn;
    };
    Road roadTo(int code) {
        Road road;
        if (code == kClubTeamCode) {
            tq::MenuStage* map = openStageMap();
            road.screen = map;
            road.button = map ? stageButton(map) : nullptr;
            road.focus = "1";
            road.wentOn = [this] { return dynamic_cast<tq::MenuStageDetail*>(top()) != nullptr; };
        } else {
            road.screen = openStageDetail();
            road.button =
                road.screen ? tq::seek<engine::Node>(road.screen->getRootNode(), "btnChallenge") : nullptr;
            road.focus = "btnChallenge";
            road.wentOn = [this] { return topIs(tq::ScreenType::ScnPreview); };
        }
        return road;
    }

    // The player pressing the button again: a touch on it (not checked, as the loading panel
    // takes it), the remote's centre and enter keys on the focused button, and its back key,
    // which must not leave the screen the answer is coming to.
    void pressAgain(engine::Node* button) {
        testsupport::touch(button, engine::EventTouch::EventCode::Began);
        testsupport::touch(button, engine::EventTouch::EventCode::Ended);
        press(Key::Center);
        press(Key::Enter);
        press(Key::Back);
    }
};

const int kCodes[] = {kClubTeamCode, kChallengeCode};

TEST_F(StoryFaultsTest, SlowAnswerHoldsThePlayersPressesUnderTheLoadingPanelThenTheScreenGoesOn) {
    for (int code : kCodes) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        logIn();
        const Road road = roadTo(code);
        ASSERT_NE(road.screen, nullptr);
        ASSERT_NE(road.button, nullptr);
        ASSERT_EQ(top(), road.screen);
        // The remote's centre key would press the very button.
        ASSERT_EQ(focusName(), road.focus);
        gs::Fault slow;
        slow.delayMs = 1500;
        setFault(code, slow);
        // Held as well, so the presses come while it is still out however busy the machine is.
        world_->holdNext(code);
        server().forgetSent();

        ASSERT_TRUE(tap(road.button));
        EXPECT_TRUE(loadingShown());
        pressAgain(road.button);
        wait(0.5);
        EXPECT_TRUE(loadingShown());
        EXPECT_EQ(top(), road.screen);

        ASSERT_TRUE(untilHeld(1));
        EXPECT_EQ(server().count(code), 1u);
        server().http().releaseAll();
        ASSERT_TRUE(stepUntil(road.wentOn, 60));
        untilRunning(top());
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(server().count(code), 1u);
        EXPECT_EQ(dialog(), nullptr);

        settle();
        while (top() != base()) QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryFaultsTest, GarbageAnswerIsLoggedAsUndecodableAndTheScreenStaysUntilTheNextPressWorks) {
    for (int code : kCodes) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        logIn();
        const Road road = roadTo(code);
        ASSERT_NE(road.screen, nullptr);
        ASSERT_NE(road.button, nullptr);
        const int energy = user().Energy;
        gs::Fault garbage;
        garbage.garbage = true;
        setFault(code, garbage);
        server().forgetSent();

        ASSERT_TRUE(tap(road.button));
        settle();
        wait(0.5);
        EXPECT_EQ(top(), road.screen);
        EXPECT_EQ(engine::Director::shared().getRunningScene(), road.screen);
        EXPECT_TRUE(logged("result -81"));
        // The menu base words an undecodable answer with no dialog, and nothing of it is applied.
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(road.screen->getWebLockCount(), 0);
        EXPECT_EQ(user().Energy, energy);
        EXPECT_EQ(server().count(code), 1u);

        // The fault has had its one call: the next press goes through.
        ASSERT_TRUE(tap(road.button));
        ASSERT_TRUE(stepUntil(road.wentOn, 60));
        EXPECT_EQ(server().count(code), 2u);

        settle();
        untilRunning(top());
        while (top() != base()) QuorvelLib::Director::popScene();
        untilRunning(base());
    }
}

TEST_F(StoryFaultsTest, GarbageAnswerInTheLoginChainEndsInItsDialogWhoseButtonLeadsOn) {
    // The screens the dialog hands over to record what they were given.
    for (tq::ScreenType type :
         {tq::ScreenType::MenuAccountEnter, tq::ScreenType::MenuCreateNewPlayer, tq::ScreenType::MenuMain}) {
        tq::ScreenCreators::shared().remove(type);
    }
    const NewClub club = createClub("faults-player");
    tq::GlobalData::ServerList_t servers;
    ts::getServerList::ServerInfo info;
    info.__set_Id(club.serverId);
    info.__set_Host(server().base());
    servers[club.serverId] = info;
    store().setId2ServerList(servers);

    struct Case {
        int code;
        bool withAccount;
        int title;  // the dialog's title text
        tq::ScreenType leadsTo;
    };
    const Case cases[] = {
        {124, true, 293, tq::ScreenType::MenuAccountEnter},
        {4, true, 294, tq::ScreenType::MenuAccountEnter},
        {1, false, 294, tq::ScreenType::MenuCreateNewPlayer},
        {5, true, 294, tq::ScreenType::MenuAccountEnter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << (c.withAccount ? " with" : " without") << " an account");
        auto& accounts = store().getAccountSystem();
        accounts.Accounts.clear();
        accounts.ActiveLoginInfo.__set_ServerId(club.serverId);
        accounts.ActiveLoginInfo.__set_UserId(club.userId);
        if (c.withAccount) {
            tq::GlobalData::AccountRecord_t account;
            account.__set_GUID("faults-player");
            account.__set_Token(club.accountToken);
            accounts.Accounts["faults-account"] = account;
            accounts.__isset.Accounts = true;
            accounts.ActiveLoginInfo.__set_AccountId("faults-account");
            accounts.__set_DefaultAccountToken("");
        } else {
            // The login goes with the default token when no account is stored.
            accounts.ActiveLoginInfo.__set_AccountId("");
            accounts.__set_DefaultAccountToken(club.accountToken);
        }
        gs::Fault garbage;
        garbage.garbage = true;
        setFault(c.code, garbage);
        server().forgetSent();

        open<tq::MenuLoginFlow>(
            [](tq::MenuLoginFlow* flow) { flow->setStartState(tq::MenuLoginFlow::LF_AUTO_LOGIN); });
        ASSERT_TRUE(stepUntil([this] { return dialog() != nullptr; }));
        EXPECT_EQ(dialogTitle(), text(c.title));
        // The dialog words the "ERROR-81" of an undecodable answer with its own text.
        EXPECT_EQ(dialogMessage(), text(150));
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{10});
        EXPECT_EQ(server().count(c.code), 1u);
        // The chain stopped at the failing step.
        int last = 0;
        for (const testsupport::SentRequest& request : server().sent()) {
            if (request.code != 106) last = request.code;
        }
        EXPECT_EQ(last, c.code);

        pressDialogButton(10);
        ASSERT_TRUE(stepUntil([this] { return dynamic_cast<tq::StandInScreen*>(top()) != nullptr; }, 10));
        EXPECT_TRUE(topIs(c.leadsTo));
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
        settle();
    }
}

}  // namespace
