// Club creation and the server picker: the free avatars' cards, the avatar choice by touch and
// by the arrows (through the cards shown only), quick start into the login with the account
// token kept, binding to an account, and the server marking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindUser_types.h"
#include "framework/NodeEffects.h"
#include "platform/engine/ProgramState.h"
#include "quickStart_types.h"
#include "screens/login/MenuCleanServerList.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "tests/screens/accounts_fixture.h"

namespace {

using testsupport::Key;
using tq::MenuCreateNewPlayer;
namespace quick = clubsim::transport::quickStart;

bool isGrey(const engine::Node* node) {
    return node && node->getProgramState() &&
           node->getProgramState()->getProgramName() == engine::ProgramState::kGreyScale;
}

bool isFloating(const engine::Node* node) {
    return node && node->getActionByTag(QuorvelLib::kFlowActionTag) != nullptr;
}

quick::Response quickStarted(int result, int userId) {
    quick::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message(result < 0 ? "No more clubs today" : "");
    answer.__set_UserId(userId);
    answer.__set_NewGameToken("game-token-of-" + std::to_string(userId));
    answer.__set_AccountToken("account-token-of-" + std::to_string(userId));
    return answer;
}

class NewClubTest : public accountstest::AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        store().setCrtSelectServer(2);
        store().setSelectProfile(10000);
    }
    // Opens club creation and lets its entry animation end, which lays the cards out.
    MenuCreateNewPlayer* openCreation() {
        auto* creation = open<MenuCreateNewPlayer>();
        EXPECT_TRUE(stepUntil([creation] { return !creation->getShownAvatars().empty(); }, 60, 1.0f / 60));
        return creation;
    }
    engine::Node* cardOf(MenuCreateNewPlayer* creation, int avatarId) {
        return find("grdFreeAvatar")->getChildByTag(avatarId);
    }
    // Only the chosen card floats in colour; every other rests grey at its place.
    void expectChosen(MenuCreateNewPlayer* creation, int chosen) {
        EXPECT_EQ(creation->getCrtSelectId(), chosen);
        const std::vector<int>& shownIds = creation->getShownAvatars();
        for (size_t i = 0; i < shownIds.size(); ++i) {
            engine::Node* card = cardOf(creation, shownIds[i]);
            ASSERT_NE(card, nullptr);
            SCOPED_TRACE(shownIds[i]);
            EXPECT_EQ(isGrey(card), shownIds[i] != chosen);
            EXPECT_EQ(isFloating(card), shownIds[i] == chosen);
            if (shownIds[i] != chosen) {
                EXPECT_FLOAT_EQ(card->getPositionX(), 30.0f + 225.0f * static_cast<float>(i));
                EXPECT_FLOAT_EQ(card->getPositionY(), 100.0f);
            }
        }
    }
};

TEST_F(NewClubTest, FreeAvatarCardsArriveOneAfterAnotherAndTheFirstIsChosen) {
    store().setSelectProfile(10002);
    auto* creation = openCreation();
    EXPECT_EQ(creation->getShownAvatars(), (std::vector<int>{10000, 10001, 10002, 10003}));
    const float below = 100.0f - find("grdFreeAvatar")->getContentSize().height;
    // The first card starts at once, each next one 0.2 seconds later.
    wait(0.1, 1.0f / 60);
    EXPECT_GT(cardOf(creation, 10000)->getPositionY(), below);
    EXPECT_FLOAT_EQ(cardOf(creation, 10001)->getPositionY(), below);
    wait(0.2, 1.0f / 60);
    EXPECT_GT(cardOf(creation, 10001)->getPositionY(), below);
    EXPECT_FLOAT_EQ(cardOf(creation, 10002)->getPositionY(), below);
    wait(1.5);
    for (int i = 0; i < 4; ++i) {
        engine::Node* card = cardOf(creation, 10000 + i);
        EXPECT_FLOAT_EQ(card->getPositionX(), 30.0f + 225.0f * static_cast<float>(i));
        EXPECT_EQ(card->getLocalZOrder(), i);
        if (i > 0) {
            EXPECT_FLOAT_EQ(card->getPositionY(), 100.0f);
        }
    }
    expectChosen(creation, 10000);
    EXPECT_EQ(store().getSelectProfile(), 10000) << "the first avatar shown is the one stored";
}

TEST_F(NewClubTest, ArrowsStepThroughTheCardsShownAndStopAtTheEnds) {
    auto* creation = openCreation();
    wait(1.5);
    struct Step {
        Key key;
        int chosen;
        int stored;
    };
    const Step steps[] = {{Key::Left, 10000, 10000},  {Key::Right, 10001, 10001}, {Key::Right, 10002, 10002},
                          {Key::Right, 10003, 10003}, {Key::Right, 10003, 10003}, {Key::Left, 10002, 10002}};
    store().setSelectProfile(10000);
    for (const Step& step : steps) {
        press(step.key);
        expectChosen(creation, step.chosen);
        EXPECT_EQ(store().getSelectProfile(), step.stored);
    }
}

TEST_F(NewClubTest, ArrowsNeverChooseAnAvatarThatIsNotShown) {
    // Free avatars with a gap: 10001 is an elite one and gets no card.
    tq::AvatarSystem avatars;
    for (int id : {10000, 10001, 10002, 10005}) {
        tq::Avatar avatar;
        avatar.__set_Id(id);
        avatar.__set_Name("avatar_10000.png");
        avatar.__set_AType(id == 10001 ? tq::AvatarType::ELITE : tq::AvatarType::FREE);
        avatars.Avatars[id] = avatar;
    }
    store().setAvatarSystem(avatars);
    auto* creation = openCreation();
    wait(1.5);
    EXPECT_EQ(creation->getShownAvatars(), (std::vector<int>{10000, 10002, 10005}));
    press(Key::Right);
    expectChosen(creation, 10002);
    press(Key::Right);
    expectChosen(creation, 10005);
    EXPECT_EQ(store().getSelectProfile(), 10005);
    press(Key::Right);
    expectChosen(creation, 10005);
}

TEST_F(NewClubTest, TouchingACardChoosesItAndTouchingTheChosenOneStoresItAgain) {
    auto* creation = openCreation();
    wait(1.5);
    ASSERT_TRUE(tap(find("onSelect", cardOf(creation, 10002))));
    expectChosen(creation, 10002);
    EXPECT_EQ(store().getSelectProfile(), 10002);
    store().setSelectProfile(10000);
    ASSERT_TRUE(tap(find("onSelect", cardOf(creation, 10002))));
    expectChosen(creation, 10002);
    EXPECT_EQ(store().getSelectProfile(), 10002);
}

TEST_F(NewClubTest, UpAndDownMoveBetweenTheTwoButtons) {
    openCreation();
    EXPECT_EQ(focusName(), "onChooseServer");
    press(Key::Up);
    EXPECT_EQ(focusName(), "onQuickStart");
    press(Key::Up);
    EXPECT_EQ(focusName(), "onQuickStart");
    press(Key::Down);
    EXPECT_EQ(focusName(), "onChooseServer");
}

TEST_F(NewClubTest, QuickStartLogsTheNewClubInAndKeepsTheAccountToken) {
    auto* creation = openCreation();
    press(Key::Right);  // avatar 10001
    server().answerHeld(123, quickStarted(0, 3001));
    tap("btnstart");
    // The loading panel takes every touch now; a press that still reached the button sends
    // nothing more.
    creation->onQuickStart(nullptr, engine::ui::TouchEventType::Ended);
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();

    ASSERT_EQ(server().count(123), 1u) << "one club per press while the answer is out";
    quick::Request sent;
    ASSERT_TRUE(server().sent(123)[0].decode(sent));
    EXPECT_EQ(sent.ServerId, 2);
    EXPECT_EQ(sent.UUID, accountstest::kPlatformUser);
    EXPECT_EQ(sent.ClientInfo.Version, "1.2.0");

    const auto& accounts = store().getAccountSystem();
    EXPECT_EQ(accounts.DefaultAccountToken, "account-token-of-3001");
    EXPECT_EQ(accounts.ActiveLoginInfo.UserId, 3001);
    EXPECT_EQ(accounts.ActiveLoginInfo.GameToken, "game-token-of-3001");
    EXPECT_EQ(accounts.ActiveLoginInfo.ServerId, 2);
    EXPECT_EQ(accounts.ActiveLoginInfo.ProfileId, 10001);
    EXPECT_EQ(accounts.ActiveLoginInfo.AccountId, "");
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin fade"});
    const std::string file = savedFile("accountsystem");
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file.find("account-token-of-3001"), std::string::npos) << "tokens stay out of the file";
    EXPECT_EQ(file.find("game-token-of-3001"), std::string::npos);
}

// Start pressed without touching the arrows: the new club gets the avatar shown chosen, also
// when the store's start value (10000) has no card.
TEST_F(NewClubTest, StartWithoutAChoiceSendsTheFirstAvatarShown) {
    tq::AvatarSystem avatars;
    for (int id : {10000, 10001, 10002}) {
        tq::Avatar avatar;
        avatar.__set_Id(id);
        avatar.__set_Name("avatar_10000.png");
        avatar.__set_AType(id == 10000 ? tq::AvatarType::ELITE : tq::AvatarType::FREE);
        avatars.Avatars[id] = avatar;
    }
    store().setAvatarSystem(avatars);
    auto* creation = openCreation();
    ASSERT_EQ(creation->getShownAvatars(), (std::vector<int>{10001, 10002}));
    wait(1.5);  // the cards have come in
    expectChosen(creation, 10001);
    server().answer(123, quickStarted(0, 3005));
    tap("btnstart");
    settle();
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.ProfileId, 10001);
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin fade"});
}

TEST_F(NewClubTest, QuickStartAnswersByResult) {
    struct Case {
        int result;
        bool loggedIn;
    };
    for (const Case& c : {Case{64, true}, Case{2, true}, Case{-3, false}}) {
        SCOPED_TRACE(c.result);
        handOver.calls.clear();
        server().forgetSent();
        auto* creation = openCreation();
        server().answer(123, quickStarted(c.result, 3002));
        tap("btnstart");
        settle();
        EXPECT_EQ(server().count(84), c.result == 64 ? 1u : 0u);
        EXPECT_EQ(handOver.calls.size(), c.loggedIn ? 1u : 0u);
        if (!c.loggedIn) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogMessage(), "No more clubs today");
            pressDialogButton(0);
            frame();
            EXPECT_EQ(top(), creation);
            server().answer(123, quickStarted(0, 3003));
            tap("btnstart");
            settle();
            EXPECT_EQ(handOver.calls.size(), 1u) << "the screen can be used again";
        }
        settle();
        press(Key::Back);
        frame();
    }
}

TEST_F(NewClubTest, WithAnAccountIdTheNewClubIsBoundToItFirst) {
    storeAccount("acc-a", 3, "token-a");
    clubsim::structs::PackageSpecial package = store().getPackageSpecial();
    package.__set_GType(8);
    store().setPackageSpecial(package);
    auto* creation = open<MenuCreateNewPlayer>([](MenuCreateNewPlayer* m) { m->setCrtAccountId("acc-a"); });
    EXPECT_EQ(creation->getCrtAccountType(), 5);
    clubsim::transport::bindUser::Response bound;
    bound.__set_Result(0);
    server().answer(123, quickStarted(0, 3004));
    server().answer(115, bound);
    tap("btnstart");
    settle();

    ASSERT_EQ(server().count(115), 1u);
    clubsim::transport::bindUser::Request sent;
    ASSERT_TRUE(server().sent(115)[0].decode(sent));
    EXPECT_EQ(sent.UserId, 3004);
    EXPECT_EQ(sent.GUID, "acc-a");
    EXPECT_EQ(sent.GType, 5);
    EXPECT_EQ(sent.Token, "token-a");

    const auto& accounts = store().getAccountSystem();
    EXPECT_EQ(accounts.ActiveLoginInfo.UserId, 3004);
    EXPECT_EQ(accounts.ActiveLoginInfo.AccountId, "acc-a");
    ASSERT_EQ(accounts.Accounts.count("acc-a"), 1u);
    const auto& users = accounts.Accounts.at("acc-a").Users;
    ASSERT_EQ(users.count(3004), 1u);
    EXPECT_EQ(users.at(3004).AccountId, "acc-a");
    EXPECT_EQ(handOver.calls, std::vector<std::string>{"autoLogin fade"});
}

TEST_F(NewClubTest, ServerNameFollowsTheChoiceMadeInTheServerPicker) {
    setServers({{1, "North"}, {2, "South"}, {5, "Harbour"}});
    openCreation();
    EXPECT_EQ(textOf("crtServer"), "South");
    tap("btnchooseServer");
    frame();
    auto* picker = dynamic_cast<tq::MenuCleanServerList*>(top());
    ASSERT_NE(picker, nullptr);
    engine::Node* grid = find("grdServers");
    ASSERT_EQ(grid->getChildrenCount(), 3u);
    const int ids[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) {
        engine::Node* item = grid->getChildByTag(ids[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getPositionX(), 290.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(item->getPositionY(), 300.0f);
        const bool marked = ids[i] == 2;
        EXPECT_EQ(shown("bgSelect", item), marked);
        EXPECT_EQ(shown("selected", item), marked);
        EXPECT_EQ(shown("bgNormal", item), !marked);
    }
    EXPECT_EQ(textOf("name", grid->getChildByTag(5)), "Harbour");
    press({Key::Right, Key::Right, Key::Enter});
    EXPECT_EQ(store().getCrtSelectServer(), 5);
    EXPECT_TRUE(shown("selected", grid->getChildByTag(5)));
    EXPECT_FALSE(shown("selected", grid->getChildByTag(2)));
    EXPECT_TRUE(shown("bgNormal", grid->getChildByTag(2)));
    press(Key::Back);
    frame();
    EXPECT_EQ(textOf("crtServer"), "Harbour");

    store().setCrtSelectServer(9);
    tap("btnchooseServer");
    frame();
    press(Key::Back);
    frame();
    EXPECT_EQ(textOf("crtServer"), "") << "a server the list does not hold has no name";
}

}  // namespace
