// The nickname screen: the suggestion asked as it opens, the refusals that send nothing, the
// paid change that pops back, and the forced first name that is free and leads to the hub.
#include <gtest/gtest.h>

#include <algorithm>

#include "codec/Thriftserialize.h"
#include "framework/ScriptEngine.h"
#include "getAccountUserList_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/TextField.h"
#include "randName_types.h"
#include "screens/hub/MenuChangeNickName.h"
#include "screens/hub/MenuProfile.h"
#include "setName_types.h"
#include "tests/screens/hub_test_support.h"

namespace {

using namespace hubtest;

// Drives the nickname screen against a scripted server, where message 111 answers with a suggested
// name and 109 carries the name change. Each test scripts its answers first, then opens the
// screen, presses or types, and lets settle and frame deliver the replies before it checks texts,
// dialogs, money and the scene stack. The fixture keeps no state of its own: user, store, server
// and sounds come from HubTest, so helpers and tests all act on those shared objects.
class NickNameTest : public HubTest {
protected:
    clubsim::transport::randName::Response suggestion(const std::string& name, int result = 0) {
        clubsim::transport::randName::Response answer;
        answer.__set_Result(static_cast<int8_t>(result));
        answer.__set_Name(name);
        return answer;
    }
    // The answer is registered before the screen opens, because opening already sends the request
    // for 111. After settle and frame the field holds "Lucky Strikers", so a test that types
    // nothing confirms that name.
    tq::MenuChangeNickName* openNickName(bool forced = false) {
        server().answer(111, suggestion("Lucky Strikers"));
        auto* screen =
            open<tq::MenuChangeNickName>([forced](tq::MenuChangeNickName* s) { s->setForceSet(forced); });
        settle();
        frame();
        return screen;
    }
    void type(const std::string& name) {
        dynamic_cast<engine::ui::TextField*>(find("edtNickName"))->setString(name);
    }
    // Confirm is the button whose node is btnIgnore. It is pressed through the screen's own key
    // entries, so the handler registered there runs, and the frame then lets the scene change or
    // dialog take effect.
    void pressConfirm(tq::MenuChangeNickName* screen) {
        for (const auto& entry : screen->getButtons()) {
            if (entry.second.node == find("btnIgnore")) KeyMgr::pressEntry(entry.second);
        }
        frame();
    }
};

TEST_F(NickNameTest, OpeningAsksForOneSuggestionWithItsClick) {
    // Counted before opening, so the check below measures just the sound added by the opening
    // request.
    const size_t clicks = sounds().size();
    openNickName();
    EXPECT_EQ(server().count(111), 1u);
    EXPECT_EQ(sounds().size(), clicks + 1);
    EXPECT_EQ(textOf("edtNickName"), "Lucky Strikers");
    EXPECT_EQ(focusName(), "") << "the random button, registered first without a name";
}

TEST_F(NickNameTest, ASuggestionFillsTheFieldForEveryResultThatIsNotNegative) {
    tq::MenuChangeNickName* screen = openNickName();
    const struct {
        int result;
        const char* shown;
    } cases[] = {{1, "Suggestion 1"}, {64, "Suggestion 64"}, {-3, "Suggestion 64"}};
    // The cases build on each other: 64 replaces "Suggestion 1", then -3 arrives with the name
    // "Suggestion -3", and the field must still show "Suggestion 64" from the round before.
    for (const auto& c : cases) {
        server().answer(111, suggestion(std::string("Suggestion ") + std::to_string(c.result), c.result));
        screen->onRandom();
        settle();
        frame();
        // The lookup is given the screen because the negative result leaves a dialog above it.
        EXPECT_EQ(textOf("edtNickName", screen), c.shown) << c.result;
        if (c.result < 0) {
            EXPECT_NE(dialog(), nullptr);
            QuorvelLib::Director::popScene();
            frame();
        }
    }
}

TEST_F(NickNameTest, TheSameNameOrNoNameIsRefusedWithoutARequest) {
    struct Case {
        const char* current;
        const char* typed;
        int title;
        int message;
    };
    // The second case fixes the order of the checks: an empty name equal to the empty current name
    // gets texts 110 and 111, the same-name refusal, while an empty name over "Harness FC" gets
    // 112 and 113.
    const Case cases[] = {
        {"Harness FC", "Harness FC", 110, 111}, {"", "", 110, 111}, {"Harness FC", "", 112, 113}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the screen opens, so each round compares the typed text with its own current
        // name.
        user().__set_Name(c.current);
        tq::MenuChangeNickName* screen = openNickName();
        type(c.typed);
        pressConfirm(screen);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(c.title));
        EXPECT_EQ(dialogMessage(), text(c.message));
        // A single button with code 0: the refusal can be acknowledged but offers no choice.
        EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{0});
        EXPECT_EQ(server().count(109), 0u);
        // The first pop removes the dialog and the second the nickname screen, so the next case
        // opens from the same stack as this one.
        QuorvelLib::Director::popScene();
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(NickNameTest, AChangeCostsItsDiamondsAndPopsBack) {
    // One diamond short of the price, the nearest amount that must still be refused.
    user().__set_HardMoney(kNameCost - 1);
    tq::MenuChangeNickName* screen = openNickName();
    type(" Quay Street ");
    pressConfirm(screen);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
    EXPECT_EQ(server().count(109), 0u);
    QuorvelLib::Director::popScene();
    frame();

    // With exactly the price the change goes through and leaves kNameCost - kNameCost = 0. The
    // name is not typed again, so the second press also shows that the refusal kept the text in
    // the field.
    user().__set_HardMoney(kNameCost);
    clubsim::transport::setName::Response accepted;
    server().answer(109, accepted);
    pressConfirm(screen);
    settle();
    frame();
    clubsim::transport::setName::Request sent;
    ASSERT_TRUE(server().sent(109).front().decode(sent));
    EXPECT_EQ(sent.Name, " Quay Street ") << "sent as typed";
    EXPECT_EQ(user().Name, " Quay Street ");
    // The name is held in three places, the user, the team and the active login, and all of them
    // must follow the change.
    EXPECT_EQ(store().getUserTeam().Name, " Quay Street ");
    EXPECT_EQ(store().getAccountSystem().ActiveLoginInfo.UserName, " Quay Street ");
    EXPECT_NE(savedFile("accountsystem").find(" Quay Street "), std::string::npos)
        << "the account store is saved";
    EXPECT_EQ(user().HardMoney, 0);
    EXPECT_EQ(top(), base()) << "popped back";
}

TEST_F(NickNameTest, ARefusedNameKeepsTheScreenAndTheDiamonds) {
    tq::MenuChangeNickName* screen = openNickName();
    clubsim::transport::setName::Response taken;
    taken.__set_Result(-1);
    taken.__set_Message("That name is taken");
    server().answer(109, taken);
    // Nothing is typed, so the suggestion is sent; it differs from "Harness FC" and therefore
    // passes the same-name check and reaches the server's refusal.
    pressConfirm(screen);
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "That name is taken");
    EXPECT_EQ(user().HardMoney, 300);
    EXPECT_EQ(user().Name, "Harness FC");
}

TEST_F(NickNameTest, AForcedFirstNameIsFreeAndLeadsToTheHubThroughAFade) {
    user().__set_HardMoney(0);
    tq::MenuChangeNickName* screen = openNickName(true);
    clubsim::transport::setName::Response accepted;
    server().answer(109, accepted);
    pressConfirm(screen);
    EXPECT_EQ(dialog(), nullptr) << "no diamond check for the first name";
    settle();
    frame();
    EXPECT_EQ(user().Name, "Lucky Strikers");
    EXPECT_EQ(user().HardMoney, 0) << "the first name costs nothing";
    EXPECT_TRUE(QuorvelLib::Director::isRunningTransitionScene());
    // Waits out the fade; until it ends the running scene is the transition, and the hub could not
    // be compared with the top of the stack.
    wait(0.9);
    settle();
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuMain*>(top()), nullptr);
    EXPECT_EQ(running(), top());
    // The base scene and the nickname screen make two, so replacing keeps two where pushing would
    // give three.
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 2u) << "replaced, not pushed";
}

// Forced, the first name is the only way on: back does nothing and there is no leave button.
TEST_F(NickNameTest, TheForcedFirstNameHasNoWayBack) {
    tq::MenuChangeNickName* screen = openNickName(true);
    press(Key::Back);
    press(Key::Backspace);
    frame();
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(shown("btnLeave"));
    // Right, Right is the path that reaches btnLeave when the screen is not forced, as the profile
    // test below uses it.
    for (Key key : {Key::Right, Key::Right, Key::Down, Key::Left}) {
        press(key);
        EXPECT_NE(focusName(), "btnLeave") << "the hidden button takes no focus";
    }
    EXPECT_EQ(server().count(109), 0u);
}

// Opened from the profile, the screen is left by the back key or by its leave button (reached
// with the remote), back on the profile with nothing sent and nothing paid.
TEST_F(NickNameTest, FromTheProfileBackAndTheLeaveButtonLeaveIt) {
    const struct {
        const char* how;
        std::vector<Key> keys;
    } cases[] = {{"back key", {Key::Back}}, {"leave button", {Key::Right, Key::Right, Key::Enter}}};
    // Opened once for both cases, so leaving must return to this same object each time.
    auto* profile = open<tq::MenuProfile>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        server().answer(111, suggestion("Lucky Strikers"));
        ASSERT_TRUE(tap("gengnicheng"));
        settle();
        frame();
        auto* screen = dynamic_cast<tq::MenuChangeNickName*>(top());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(shown("btnLeave", screen));
        auto exitSounds = [this] {
            const std::vector<std::string> played = sounds();
            return std::count(played.begin(), played.end(), std::string("res/sounds/exit.mp3"));
        };
        // The sound log keeps growing over both rounds, so the count is taken afresh after the
        // screen has opened and just the exit that follows adds one.
        const long exits = exitSounds();
        for (Key key : c.keys) press(key);
        frame();
        EXPECT_EQ(top(), profile);
        EXPECT_EQ(exitSounds(), exits + 1);
        EXPECT_EQ(server().count(109), 0u);
        EXPECT_EQ(user().HardMoney, 300);
    }
}

TEST_F(NickNameTest, TheGamesLuaCommandOpensTheScreen) {
    QuorvelLib::ScriptEngine::sharedScriptEngine()->excute("INPUT_NICK_NAME()", nullptr, nullptr);
    frame();
    auto* screen = dynamic_cast<tq::MenuChangeNickName*>(top());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getForceSet());
    // Lets the suggestion request sent on opening finish before the test ends.
    settle();
}

}  // namespace
