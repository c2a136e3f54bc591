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

    // A new server process over the same state folder.
    void startServer() {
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
    press(Key::Enter);  // yes: back to the title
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
