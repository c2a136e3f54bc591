// The account picker: its requests (one per stored account with a GUID and the platform
// user's), when the list is built (the entry animation and every answer, in any order and of
// any outcome), the order and places of the cards, the lazy build, the cards of a closed
// server, the phone login's answer, choosing a club and the remote keys.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "getAccountUserList_types.h"
#include "net/Iapmgr.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "tests/screens/accounts_fixture.h"
#include "tests/support/ScreenLists.h"
#include "tests/support/ScreenTest.h"

namespace {

using testsupport::Key;
using tq::MenuAccountEnter;
namespace accounts = clubsim::transport::getAccountUserList;

using accountstest::kPlatformUser;

accounts::LoginInfo club(int userId, int serverId, int level, const std::string& name, int status = 0) {
    accounts::LoginInfo info;
    info.__set_UserId(userId);
    info.__set_ServerId(static_cast<int16_t>(serverId));
    info.__set_Level(level);
    info.__set_UserName(name);
    info.__set_ServerStatus(static_cast<int8_t>(status));
    info.__set_GameToken("game-token-" + std::to_string(userId));
    return info;
}

accounts::Response clubs(int result, const std::vector<accounts::LoginInfo>& list) {
    accounts::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message(result < 0 ? "Account refused" : "");
    for (const auto& info : list) answer.LoginInfoList[info.UserId] = info;
    return answer;
}

std::string bytesOf(const accounts::Response& answer) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&answer, &length);
    return std::string(bytes.get(), static_cast<size_t>(length));
}

// Answers each account-list request by the account it asks about, so the answers do not depend
// on the order in which the concurrent requests arrive.
class AccountListWorld : public testsupport::ScreenWorld {
public:
    void set(const std::string& guid, testsupport::Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[guid] = std::move(reply);
    }
    void set(const std::string& guid, const accounts::Response& answer, bool held = false) {
        set(guid, held ? testsupport::Reply::heldUntilReleased(bytesOf(answer))
                       : testsupport::Reply::ok(bytesOf(answer)));
    }
    bool answer(int code, const testsupport::CapturedRequest& request, testsupport::Reply& reply) override {
        if (code != 125) return false;
        accounts::Request asked;
        if (!Thriftserialize::deserialize(&asked, request.body.data(), static_cast<int>(request.body.size())))
            return false;
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = replies_.find(asked.GUID);
        if (found == replies_.end()) return false;
        reply = found->second;
        return true;
    }

private:
    std::mutex mutex_;
    std::map<std::string, testsupport::Reply> replies_;
};

class AccountPickerTest : public accountstest::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        world = std::make_shared<AccountListWorld>();
        server().setWorld(world);
    }
    MenuAccountEnter* openPicker() { return open<MenuAccountEnter>(); }
    // Frames of no time, answers delivered as they come, until the condition holds; unlike
    // stepUntil it does not wait for the requests still held.
    bool framesUntil(const std::function<bool()>& condition) {
        // Bounded in real time, long enough for the slowest machine.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame(0);
        }
        return condition();
    }
    // Frames until the entry animation (half a second) has ended.
    void pastEntry() { wait(0.7); }
    std::vector<accounts::Request> sentLists() {
        std::vector<accounts::Request> requests;
        for (const auto& sent : server().sent(125)) {
            accounts::Request request;
            EXPECT_TRUE(sent.decode(request));
            requests.push_back(request);
        }
        return requests;
    }
    std::vector<engine::Node*> cards(MenuAccountEnter* picker) {
        return testsupport::rowsOf(picker->getList(), MenuAccountEnter::kCardLayout);
    }
    engine::Node* card(MenuAccountEnter* picker, int userId) {
        return picker->getList() ? picker->getList()->getInnerContainer()->getChildByTag(userId) : nullptr;
    }
    // The user id of the card the list's focus is on, or -1.
    int focusedCard(MenuAccountEnter* picker) {
        const buttonInfo* focused = picker->getListFocus().getCurButton();
        return focused && focused->node->getParent() ? focused->node->getParent()->getTag() : -1;
    }

    std::shared_ptr<AccountListWorld> world;
};

TEST_F(AccountPickerTest, OneRequestPerStoredAccountWithAGuidAndOneForThePlatformUser) {
    storeAccount("acc-a", 3, "token-a");
    storeAccount("", 3, "token-b");
    storeAccount("acc-c", 4, "token-c");
    for (const char* guid : {"acc-a", "acc-c", kPlatformUser}) world->set(guid, clubs(0, {}));
    openPicker();
    settle();

    std::map<std::string, accounts::Request> byGuid;
    for (const auto& request : sentLists()) byGuid[request.GUID] = request;
    ASSERT_EQ(server().count(125), 3u);
    ASSERT_EQ(byGuid.size(), 3u);
    struct Expected {
        const char* guid;
        int type;
        const char* token;
    };
    for (const Expected& e : {Expected{"acc-a", 3, "token-a"}, Expected{"acc-c", 4, "token-c"},
                              Expected{kPlatformUser, 0, kPlatformUser}}) {
        SCOPED_TRACE(e.guid);
        const accounts::Request& request = byGuid[e.guid];
        EXPECT_EQ(request.UserId, 0);
        EXPECT_EQ(request.GType, e.type);
        EXPECT_EQ(request.Token, e.token);
        EXPECT_TRUE(request.ReadOnly);
        EXPECT_EQ(request.ClientInfo.Token, kGameToken);
    }
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentMusicPath(), "res/sounds/op.mp3");
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicLooping());
}

TEST_F(AccountPickerTest, RememberedPhonePasswordGoesWithThePlatformUsersRequestAlone) {
    accountstest::installTitleRecord(roots().base() + "/secrets");
    ASSERT_TRUE(tq::RememberedPhoneLogin::save("13800138000", "654321"));
    storeAccount("acc-a", 3, "token-a");
    storeAccount("acc-c", 4, "token-c");
    for (const char* guid : {"acc-a", "acc-c", kPlatformUser}) world->set(guid, clubs(0, {}));
    openPicker();
    settle();

    ASSERT_EQ(server().count(125), 3u);
    for (const auto& request : sentLists()) {
        SCOPED_TRACE(request.GUID);
        EXPECT_EQ(request.PhoneNo, "13800138000");
        EXPECT_EQ(request.Passwd, request.GUID == kPlatformUser ? "654321" : "");
    }
}

TEST_F(AccountPickerTest, WithNoStoredAccountOnlyThePlatformUserIsAsked) {
    world->set(kPlatformUser, clubs(0, {}));
    openPicker();
    settle();
    ASSERT_EQ(server().count(125), 1u);
    EXPECT_EQ(sentLists()[0].GUID, kPlatformUser);
}

TEST_F(AccountPickerTest, ListWaitsForTheEntryAnimationAndForEveryAnswerInAnyOrder) {
    storeAccount("acc-a", 3, "token-a");
    world->set("acc-a", clubs(0, {club(501, 1, 5, "Stored FC")}), true);
    world->set(kPlatformUser, clubs(0, {club(601, 1, 9, "Platform FC")}), true);
    auto* picker = openPicker();
    ASSERT_TRUE(untilHeld(2));
    pastEntry();
    EXPECT_TRUE(picker->isReady());
    EXPECT_FALSE(picker->isListBuilt());
    EXPECT_TRUE(loadingShown());

    server().http().releaseOne();
    ASSERT_TRUE(framesUntil([picker] { return picker->getOutstanding() == 1; }));
    EXPECT_FALSE(picker->isListBuilt()) << "built before the second answer";
    server().http().releaseOne();
    ASSERT_TRUE(framesUntil([picker] { return picker->getOutstanding() == 0; }));
    EXPECT_TRUE(picker->isListBuilt());
    EXPECT_FALSE(loadingShown());
    ASSERT_EQ(cards(picker).size(), 1u);
    EXPECT_NE(card(picker, 601), nullptr) << "the platform user's clubs are the ones shown";
}

TEST_F(AccountPickerTest, AnswersBeforeTheAnimationEndsWaitForIt) {
    world->set(kPlatformUser, clubs(0, {club(601, 1, 9, "Platform FC")}));
    auto* picker = openPicker();
    settle();  // frames of no time: the animation has not moved
    EXPECT_EQ(picker->getOutstanding(), 0);
    EXPECT_FALSE(picker->isListBuilt());
    pastEntry();
    EXPECT_TRUE(picker->isListBuilt());
    EXPECT_EQ(cards(picker).size(), 1u);
}

TEST_F(AccountPickerTest, RefusedAndLostAnswersStillCountAndTheOthersFillTheList) {
    storeAccount("acc-a", 3, "token-a");
    storeAccount("acc-b", 3, "token-b");
    world->set("acc-a", testsupport::Reply::error(500));
    world->set("acc-b", clubs(-4, {}));
    world->set(kPlatformUser, clubs(0, {club(601, 1, 9, "Platform FC")}));
    auto* picker = openPicker();
    settle();
    EXPECT_EQ(picker->getOutstanding(), 0);
    EXPECT_EQ(picker->getWebLockCount(), 0);
    EXPECT_FALSE(loadingShown());
    ASSERT_NE(dialog(), nullptr) << "the refusal shows its dialog";
    EXPECT_EQ(dialogMessage(), "Account refused");
    pressDialogButton(0);
    frame();
    ASSERT_EQ(top(), picker);
    pastEntry();
    EXPECT_TRUE(picker->isListBuilt());
    EXPECT_EQ(cards(picker).size(), 1u);
}

TEST_F(AccountPickerTest, CardsGoByLevelAtTheirPlacesAndUnlistedServersGetNone) {
    struct Case {
        const char* what;
        std::vector<accounts::LoginInfo> clubs;
        std::vector<int> order;
        float innerWidth;
    };
    const Case cases[] = {
        {"two clubs", {club(11, 1, 12, "Low"), club(12, 2, 30, "High")}, {12, 11}, 964},
        {"an unlisted server",
         {club(11, 1, 12, "Low"), club(13, 7, 40, "Gone"), club(12, 2, 30, "High")},
         {12, 11},
         964},
        {"three fit the view",
         {club(11, 1, 1, "A"), club(12, 1, 2, "B"), club(13, 1, 3, "C")},
         {13, 12, 11},
         964},
        {"four widen the list",
         {club(11, 1, 1, "A"), club(12, 1, 2, "B"), club(13, 1, 3, "C"), club(14, 2, 4, "D")},
         {14, 13, 12, 11},
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->set(kPlatformUser, clubs(0, c.clubs));
        auto* picker = openPicker();
        settle();
        pastEntry();
        ASSERT_TRUE(picker->isListBuilt());
        EXPECT_FLOAT_EQ(picker->getList()->getInnerContainerSize().width, c.innerWidth);
        EXPECT_FLOAT_EQ(picker->getList()->getInnerContainerSize().height, 240);
        ASSERT_EQ(cards(picker).size(), c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i) {
            engine::Node* shown = card(picker, c.order[i]);
            ASSERT_NE(shown, nullptr) << "club " << c.order[i];
            EXPECT_FLOAT_EQ(shown->getPositionX(), 250.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(shown->getPositionY(), 0);
        }
        press(Key::Back);
        ASSERT_EQ(top(), base());
    }
}

TEST_F(AccountPickerTest, CardShowsNameLevelServerAndPicture) {
    accounts::LoginInfo harbour = club(12, 2, 30, "Harbour FC");
    harbour.__set_Profile("avatar_10001.png");
    world->set(kPlatformUser, clubs(0, {harbour}));
    auto* picker = openPicker();
    settle();
    pastEntry();
    engine::Node* harbourCard = card(picker, 12);
    ASSERT_NE(harbourCard, nullptr);
    EXPECT_EQ(textOf("name", harbourCard), "Harbour FC Level: 30");
    EXPECT_EQ(textOf("server", harbourCard), "South");
    frame();
    EXPECT_TRUE(seenText("Harbour FC Level: 30"));
    EXPECT_TRUE(seenText("South"));
    EXPECT_FALSE(find("avatar", harbourCard)->getChildren().empty());
    EXPECT_TRUE(shown("avatar", harbourCard));
    EXPECT_FALSE(shown("infix", harbourCard));
    EXPECT_EQ(picker->getServerNameById(2), "South");
    EXPECT_EQ(picker->getServerNameById(9), "");
}

TEST_F(AccountPickerTest, ClubOfAClosedServerShowsItsMarkAndCannotBeChosen) {
    world->set(kPlatformUser, clubs(0, {club(11, 1, 50, "Closed", 9), club(12, 1, 20, "Open")}));
    auto* picker = openPicker();
    settle();
    pastEntry();
    engine::Node* closed = card(picker, 11);
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(shown("infix", closed));
    EXPECT_FALSE(shown("tb", closed));
    EXPECT_FALSE(shown("avatar", closed));
    press(Key::Up);
    frame();
    EXPECT_TRUE(picker->isListFocused());
    EXPECT_EQ(focusedCard(picker), 12) << "the focus passes over the closed club";
    press(Key::Enter);
    ASSERT_EQ(handOver.calls.size(), 1u);
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, 12);
}

TEST_F(AccountPickerTest, CardsAreBuiltOnceEachAsTheyComeIntoView) {
    std::vector<accounts::LoginInfo> six;
    for (int i = 0; i < 6; ++i) six.push_back(club(100 + i, 1, 60 - i, "Club " + std::to_string(i)));
    world->set(kPlatformUser, clubs(0, six));
    auto* picker = openPicker();
    settle();
    pastEntry();
    // In view (0 to 964) and up to one card to its left: the first four.
    EXPECT_EQ(cards(picker).size(), 4u);
    testsupport::expectLazyList(picker->getList(), MenuAccountEnter::kCardLayout,
                                {0, 250, 500, 750, 1000, 1250}, engine::Size(1500, 240));
    EXPECT_TRUE(picker->getRows().pending().empty());
}

TEST_F(AccountPickerTest, PhoneLoginAnswerOfResultOneShowsNoCardsWhileOwnAnswersOfResultOneDo) {
    const accounts::Response answer = clubs(1, {club(11, 1, 5, "Listed")});
    auto* fromPhone = open<MenuAccountEnter>([](MenuAccountEnter* m) { m->setRefreshOnInit(false); });
    fromPhone->setuserlist(bytesOf(answer), nullptr);
    pastEntry();
    EXPECT_EQ(server().count(125), 0u);
    EXPECT_TRUE(fromPhone->isListBuilt());
    EXPECT_TRUE(cards(fromPhone).empty());
    press(Key::Up);
    EXPECT_FALSE(fromPhone->isListFocused()) << "only the new-club button can be used";
    press(Key::Back);

    auto* withClubs = open<MenuAccountEnter>([](MenuAccountEnter* m) { m->setRefreshOnInit(false); });
    withClubs->setuserlist(bytesOf(clubs(64, {club(11, 1, 5, "Listed")})), nullptr);
    pastEntry();
    EXPECT_EQ(cards(withClubs).size(), 1u);
    press(Key::Back);

    world->set(kPlatformUser, answer);
    auto* refreshed = openPicker();
    settle();
    pastEntry();
    EXPECT_EQ(cards(refreshed).size(), 1u);
}

TEST_F(AccountPickerTest, StoredAccountsAnswerRefreshesTheirClubsInTheStore) {
    storeAccount("acc-a", 3, "token-a");
    store().getAccountSystem().Accounts["acc-a"].Users[501] = club(501, 1, 2, "Old name");
    world->set("acc-a", clubs(0, {club(501, 1, 8, "Stored FC"), club(502, 2, 3, "Second FC")}));
    world->set(kPlatformUser, clubs(0, {}));
    openPicker();
    settle();
    const auto& users = store().getAccountSystem().Accounts["acc-a"].Users;
    ASSERT_EQ(users.size(), 2u);
    for (const auto& user : users) {
        EXPECT_EQ(user.second.AccountId, "acc-a");
        EXPECT_EQ(user.second.GType, 3);
    }
    EXPECT_EQ(users.at(501).Level, 8);
    EXPECT_FALSE(savedFile("accountsystem").empty());
}

TEST_F(AccountPickerTest, ChoosingACardLogsItsClubInAlone) {
    accounts::LoginInfo stored = club(12, 2, 30, "Harbour FC");
    stored.__set_AccountId("acc-a");
    storeAccount("acc-a", 3, "token-a");
    store().getAccountSystem().Accounts["acc-a"].Users[12] = stored;
    world->set("acc-a", clubs(0, {stored}));
    world->set(kPlatformUser, clubs(0, {club(12, 2, 30, "Harbour FC"), club(13, 1, 10, "Platform only")}));
    auto* picker = openPicker();
    settle();
    pastEntry();
    ASSERT_TRUE(tap(find("tb", card(picker, 12))));
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin alone"});
    const accounts::LoginInfo& active = store().getAccountSystem().ActiveLoginInfo;
    EXPECT_EQ(active.UserId, 12);
    EXPECT_EQ(active.ServerId, 2);
    EXPECT_EQ(active.AccountId, "acc-a") << "the stored record is the one logged in";
    EXPECT_EQ(active.GType, 3);

    ASSERT_TRUE(tap(find("tb", card(picker, 13))));
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserId, 13);
    EXPECT_EQ(handOver.calls.size(), 2u);
}

TEST_F(AccountPickerTest, StoredClubOfAnUnlistedServerReopensThePicker) {
    accounts::LoginInfo stored = club(12, 7, 30, "Gone FC");
    storeAccount("acc-a", 3, "token-a");
    store().getAccountSystem().Accounts["acc-a"].Users[12] = stored;
    world->set("acc-a", clubs(0, {stored}));
    world->set(kPlatformUser, clubs(0, {club(12, 1, 30, "Gone FC")}));
    auto* picker = openPicker();
    settle();
    pastEntry();
    ASSERT_TRUE(tap(find("tb", card(picker, 12))));
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"accountPicker"});
}

TEST_F(AccountPickerTest, RemoteMovesBetweenTheNewClubButtonAndTheCards) {
    world->set(kPlatformUser, clubs(0, {club(11, 1, 30, "A"), club(12, 1, 20, "B"), club(13, 1, 10, "C")}));
    auto* picker = openPicker();
    settle();
    pastEntry();
    EXPECT_FALSE(picker->isListFocused());
    press(Key::Up);
    EXPECT_TRUE(picker->isListFocused());
    EXPECT_EQ(focusedCard(picker), 11);
    press(Key::Up);
    EXPECT_TRUE(picker->isListFocused());
    EXPECT_EQ(focusedCard(picker), 11);
    press(Key::Right);
    EXPECT_EQ(focusedCard(picker), 12);
    press(Key::Right);
    press(Key::Left);
    EXPECT_EQ(focusedCard(picker), 12);
    press(Key::Down);
    EXPECT_FALSE(picker->isListFocused());
    press(Key::Up);
    EXPECT_EQ(focusedCard(picker), 12) << "back in the list where the focus was";
    press(Key::Down);
    press(Key::Enter);
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuCreateNewPlayer*>(top()), nullptr)
        << "down then enter is the new-club button";
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), picker);
}

}  // namespace
