// The account road end to end against the stand-in login and game server (in-process, answering
// every call the screens send): from a fresh state a club is created by quick start, a second
// one on another server, a phone account is bound; after a restart of the game and of the
// server, the phone login finds both clubs in the account picker and choosing the first logs it
// in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/Director.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/hub/MenuProfile.h"
#include "screens/login/LoginScreens.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuBangding.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/MenuDengLv.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/MenuXiugaiBangding.h"
#include "tests/screens/GameServiceWorld.h"
#include "tests/screens/accounts_fixture.h"
#include "tests/support/ScreenLists.h"
#include "tools/gameserver/GameService.h"
#include "ui/ScreenCreators.h"

namespace {

using testsupport::Key;
namespace accounts = clubsim::transport::getAccountUserList;

using GameServerWorld = testsupport::GameServiceWorld;

class AccountRoadTest : public accountstest::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        stateDir = roots().base() + "/standin";
        std::filesystem::create_directories(stateDir);
        startServer();
        // A fresh device: no account, no active login, no default account token.
        store().setAccountSystem(accounts::AccountSystem());
        store().getAccountSystem().ActiveLoginInfo.__set_UserId(-1);
    }
    // The harness lets the last requests be answered by the service, then goes with its world.
    void TearDown() override {
        AccountsTest::TearDown();
        service.reset();
    }

    // A new server process over the same state folder. What the game has sent is answered by
    // the old one first (a screen that runs again, the hub under a closed screen, asks at once).
    void startServer() {
        ASSERT_TRUE(settle());
        server().setWorld(nullptr);
        service.reset();
        clubsim::gameserver::ServerOptions options;
        options.stateDir = stateDir;
        options.logSink = [](const std::string&) {};
        options.clock = [this] { return nowSeconds(); };
        service = std::make_unique<clubsim::gameserver::GameService>(options);
        std::string error;
        ASSERT_TRUE(service->open(&error)) << error;
        service->setSelfBase(server().base());
        server().setWorld(std::make_shared<GameServerWorld>(*service));
        store().setId2ServerList(service->resolvedServers().ServerList);
    }

    // The game starts again on this device: the state store reads its save files and the
    // credential store afresh.
    void restartGame() {
        store().setAccountSystem(accounts::AccountSystem());
        android::CredentialStore::shared().reset();
        store().loadConfig();
        store().setId2ServerList(service->resolvedServers().ServerList);
    }

    void createClubOn(int serverId) {
        auto* creation = open<tq::MenuCreateNewPlayer>();
        ASSERT_TRUE(stepUntil([creation] { return !creation->getShownAvatars().empty(); }, 60, 1.0f / 60));
        tap("btnchooseServer");
        frame();
        engine::Node* item = find("grdServers")->getChildByTag(serverId);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(tap(find("onSelect", item)));
        press(Key::Back);
        frame();
        ASSERT_EQ(top(), creation);
        handOver.calls.clear();
        tap("btnstart");
        settle();
        ASSERT_EQ(handOver.calls, std::vector<std::string>{"autoLogin fade"}) << "the new club is logged in";
        QuorvelLib::Director::popScene();
        frame();
    }

    void enter(const std::string& button, const std::string& digits) {
        ASSERT_TRUE(tap(button));
        for (char digit : digits) tap(std::string("btnNum") + digit);
        tap("btnOk");
        frame();
    }

    // On the binding screen: the number and password typed on the keypad, OK, and the server's
    // word of success closed with the centre key.
    void bindPhone(const std::string& number, const std::string& password) {
        enter("btnzhanghao", number);
        enter("btnmima", password);
        tap("btnqueding");
        settle();
        ASSERT_NE(messageBox(), nullptr);
        EXPECT_EQ(dialogMessage(), "Account bound!");
        press(Key::Enter);
        frame();
    }

    std::string stateDir;
    std::unique_ptr<clubsim::gameserver::GameService> service;
};

TEST_F(AccountRoadTest, TwoQuickStartsAPhoneAccountAndAPhoneLoginAfterARestart) {
    createClubOn(1);
    const accounts::LoginInfo first = store().getAccountSystem().ActiveLoginInfo;
    EXPECT_EQ(first.ServerId, 1);
    createClubOn(2);
    const accounts::LoginInfo second = store().getAccountSystem().ActiveLoginInfo;
    EXPECT_EQ(second.ServerId, 2);
    EXPECT_NE(first.UserId, second.UserId);
    EXPECT_FALSE(store().getAccountSystem().DefaultAccountToken.empty());

    open<tq::MenuBangding>();
    bindPhone("13800138000", "246810");
    if (HasFatalFailure()) return;

    startServer();
    restartGame();
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, second.UserId)
        << "the last club is remembered";

    // The title opens the phone login through the table of screen creators.
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuDengLv));
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuDengLv*>(top()), nullptr);
    enter("btnzhanghao", "13800138000");
    enter("btnmima", "246810");
    tap("btnqueding");
    settle();
    auto* picker = dynamic_cast<tq::MenuAccountEnter*>(top());
    ASSERT_NE(picker, nullptr) << dialogMessage();
    ASSERT_TRUE(stepUntil([picker] { return picker->isListBuilt(); }));
    const std::vector<engine::Node*> cards =
        testsupport::rowsOf(picker->getList(), tq::MenuAccountEnter::kCardLayout);
    ASSERT_EQ(cards.size(), 2u);
    ASSERT_NE(picker->getList()->getInnerContainer()->getChildByTag(first.UserId), nullptr);
    ASSERT_NE(picker->getList()->getInnerContainer()->getChildByTag(second.UserId), nullptr);

    handOver.calls.clear();
    press(Key::Up);
    const int chosen = picker->getListedRecords().front().UserId;
    press(Key::Enter);
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin alone"});
    const accounts::LoginInfo& active = store().getAccountSystem().ActiveLoginInfo;
    EXPECT_EQ(active.UserId, chosen);
}

// The doors of the running game: the hub's options open the profile, whose phone account button
// finds no phone bound and opens the binding screen from the table; the phone is bound there. The
// hub's back leads to the title, whose phone login (after the consent) finds the club by the
// phone and logs it in; back in the profile, the same button now opens the password change with
// the bound number.
TEST_F(AccountRoadTest, APhoneBoundFromTheProfileLogsInFromTheTitle) {
    createClubOn(1);
    const accounts::LoginInfo club = store().getAccountSystem().ActiveLoginInfo;

    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    settle();
    ASSERT_TRUE(tap("btnOption"));
    frame();
    auto* profile = dynamic_cast<tq::MenuProfile*>(top());
    ASSERT_NE(profile, nullptr);
    ASSERT_TRUE(tap("bangzhanghao"));
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuBangding*>(top()), nullptr) << "no phone bound yet: the binding screen";
    bindPhone("13900139000", "135799");
    if (HasFatalFailure()) return;
    ASSERT_EQ(top(), profile) << "the binding's OK returns to the profile";

    ASSERT_TRUE(tap("bangzhanghao"));
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuXiugaiBangding*>(top()), nullptr) << "bound: the password change";
    EXPECT_EQ(textOf("zhanghao"), "  13900139000");
    press(Key::Back);
    frame();
    press(Key::Back);  // the profile
    frame();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuMain));
    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    press({Key::Right, Key::Enter});  // yes: back to the title
    frame();
    auto* title = dynamic_cast<tq::MenuLoginMain*>(top());
    ASSERT_NE(title, nullptr);
    untilRunning(title);

    ASSERT_TRUE(tap("btnLogin"));
    ASSERT_TRUE(tap("btnTongyi"));  // the consent first
    frame();
    ASSERT_EQ(top(), title);
    ASSERT_TRUE(tap("btnLogin"));
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuDengLv*>(top()), nullptr);
    enter("btnzhanghao", "13900139000");
    enter("btnmima", "135799");
    tap("btnqueding");
    settle();
    auto* picker = dynamic_cast<tq::MenuAccountEnter*>(top());
    ASSERT_NE(picker, nullptr) << dialogMessage();
    ASSERT_TRUE(stepUntil([picker] { return picker->isListBuilt(); }));
    ASSERT_NE(picker->getList()->getInnerContainer()->getChildByTag(club.UserId), nullptr);
    handOver.calls.clear();
    press(Key::Up);  // from the buttons to the club's card
    press(Key::Enter);
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin alone"});
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, club.UserId);
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("screen stand-in"), std::string::npos) << line;
}

// Two, then three clubs made on this device by one platform user: after a restart of the game and
// the server, the account picker (opened through the table, as the title opens it) lists every club, and each card, older clubs included, logs its own club in through the login
// flow against the server, up to the hub.
TEST_F(AccountRoadTest, ThePickerLogsInEveryClubOfOnePlatformUser) {
    createClubOn(1);
    createClubOn(2);
    for (int clubs : {2, 3}) {
        SCOPED_TRACE(std::to_string(clubs) + " clubs");
        if (clubs == 3) createClubOn(1);
        for (int card = 0; card < clubs; ++card) {
            SCOPED_TRACE("card " + std::to_string(card));
            startServer();
            restartGame();
            // The platform names the login server at every start.
            store().setLoginServer(server().base());
            store().setLoginServerIp(server().base());
            tq::installLoginScreens();
            ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuAccountEnter));
            auto* picker = dynamic_cast<tq::MenuAccountEnter*>(top());
            ASSERT_NE(picker, nullptr);
            ASSERT_TRUE(stepUntil([picker] { return picker->isListBuilt(); }));
            settle();
            ASSERT_EQ(int(picker->getListedRecords().size()), clubs);
            const int chosen = picker->getListedRecords()[size_t(card)].UserId;
            press(Key::Up);
            for (int step = 0; step < card; ++step) press(Key::Right);
            EXPECT_TRUE(seen(focusedNode()->getParent())) << "the card";
            press(Key::Enter);
            ASSERT_TRUE(stepUntil([this] { return topIs(tq::ScreenType::MenuMain) || dialog() != nullptr; }, 600));
            ASSERT_EQ(dialog(), nullptr) << dialogMessage();
            EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, chosen);
            EXPECT_EQ(store().getUserbase().Id, chosen);
            // The hub's own calls are answered before the server goes for the next round.
            settle();
            tq::AccountScreens::install(&handOver);
        }
    }
}

// The questions on the way from the hub to the account's end start on their safe choice. A
// player who presses Back and the centre key by habit stays in the hub; on the title, Up from the
// agreement lands on the cancellation, whose question the centre key closes: the account and its
// club stay. Only Right, then the centre key, answers yes.
TEST_F(AccountRoadTest, HabitualPressesNeitherLeaveTheHubNorCancelTheAccount) {
    createClubOn(1);
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    settle();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuMain));
    QuorvelLib::Scene* hub = top();

    press(Key::Back);
    ASSERT_NE(messageBox(), nullptr);
    frame();
    EXPECT_TRUE(seen(find("msg", messageBox())));
    EXPECT_EQ(focusName(), "btnBack");
    EXPECT_TRUE(pointerWhollySeen());
    press(Key::Enter);
    frame();
    EXPECT_EQ(top(), hub) << "the centre key closed the question";

    press(Key::Back);
    press({Key::Right, Key::Enter});
    frame();
    auto* title = dynamic_cast<tq::MenuLoginMain*>(top());
    ASSERT_NE(title, nullptr);
    untilRunning(title);

    press({Key::Down, Key::Down, Key::Down});
    EXPECT_EQ(focusName(), "btnXieyi");
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnLZhuxiao");
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    frame();
    EXPECT_EQ(dialogMessage(), "Close this account? You cannot log in with it afterwards!");
    EXPECT_EQ(focusName(), "btnBack");
    EXPECT_TRUE(pointerWhollySeen());
    press(Key::Enter);
    settle();
    EXPECT_EQ(top(), title);
    EXPECT_EQ(server().count(9), 0u) << "nothing cancelled";

    // Deliberately: the question again, Right onto OK, the centre key.
    press(Key::Enter);
    ASSERT_NE(messageBox(), nullptr);
    press({Key::Right, Key::Enter});
    settle();
    EXPECT_EQ(server().count(9), 1u);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(dialogMessage(), "Account closed!");
}

// The login screens open the account screens by type; each type makes the real screen, never a
// stand-in.
TEST_F(AccountRoadTest, TheTableOfCreatorsMakesTheAccountScreens) {
    using tq::ScreenType;
    const struct {
        ScreenType type;
        std::function<bool(QuorvelLib::Scene*)> isReal;
    } cases[] = {
        {ScreenType::MenuAccountEnter,
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuAccountEnter*>(s) != nullptr; }},
        {ScreenType::MenuCreateNewPlayer,
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuCreateNewPlayer*>(s) != nullptr; }},
        {ScreenType::MenuDengLv,
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuDengLv*>(s) != nullptr; }},
        {ScreenType::MenuBangding,
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuBangding*>(s) != nullptr; }},
        {ScreenType::MenuXiugaiBangding,
         [](QuorvelLib::Scene* s) { return dynamic_cast<tq::MenuXiugaiBangding*>(s) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tq::screenTypeName(c.type));
        ASSERT_TRUE(tq::ScreenCreators::shared().push(c.type));
        settle();
        EXPECT_TRUE(c.isReal(top()));
        EXPECT_TRUE(tq::ScreenCreators::shared().isScreen(top(), c.type));
        QuorvelLib::Director::popScene();
        frame();
    }
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("screen stand-in"), std::string::npos) << line;
}

}  // namespace
