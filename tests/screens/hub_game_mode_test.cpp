// The game-mode hub: its three level gates as locks over grey buttons, the modes they open,
// the guild cup that is not open, and the championship list from its answer.
#include <gtest/gtest.h>

#include "getChampionships_types.h"
#include "matchMode_types.h"
#include "platform/engine/ProgramState.h"
#include "screens/hub/MenuGameMode.h"
#include "tests/screens/hub_test_support.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using tq::ScreenType;

// The helpers work on nodes, because the game-mode menu registers its buttons without names and a
// lookup by name would find nothing in its key state.
class GameModeTest : public HubTest {
protected:
    // A button counts as grey when its program is the grey-scale one. A missing node or one
    // without a program state gives false, the same as a coloured button.
    bool grey(const std::string& name) {
        engine::Node* node = find(name);
        return node && node->getProgramState() &&
               node->getProgramState()->getProgramName() == engine::ProgramState::kGreyScale;
    }
    // Finds the registered entry whose node is the named one and presses it directly, wherever the
    // focus is. It returns right after the press, since the press may change the screens. A button
    // that is not registered fails the test instead of passing silently.
    void pressMode(tq::MenuGameMode* menu, const std::string& button) {
        for (const auto& entry : menu->getKeyState().getButtons()) {
            if (entry.second.node == find(button)) {
                KeyMgr::pressEntry(entry.second);
                frame();
                return;
            }
        }
        ADD_FAILURE() << button << " is not registered";
    }
};

TEST_F(GameModeTest, GatesLockBelowTheirLimitAndOpenAtIt) {
    struct Gate {
        const char* button;
        const char* lock;
        const char* label;
        int limit;
    };
    const Gate gates[] = {{"btnCup", "cupLockNode", "lblCupLocker", kChampionshipLimit},
                          {"btnLadder", "ladderLockNode", "lblLaderLocker", kReputationLimit},
                          {"btnGuild", "guildLockNode", "lblGuildLocker", kGuildLimit}};
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.button);
        // One below the limit is the highest level that is still locked, so this round and the one
        // at the limit together pin the exact edge of the gate.
        user().__set_Level(static_cast<int16_t>(gate.limit - 1));
        tq::MenuGameMode* menu = open<tq::MenuGameMode>();
        EXPECT_TRUE(shown(gate.lock));
        EXPECT_EQ(textOf(gate.label), tq::textWith(260, gate.limit));
        EXPECT_TRUE(grey(gate.button));

        // A level gained meanwhile opens the mode on the next entry.
        user().__set_Level(static_cast<int16_t>(gate.limit));
        // Another screen is pushed over the menu and closed again. The menu on top afterwards is
        // the same object, so its locks must be worked out on each entry and not only when it is
        // built.
        tq::ScreenCreators::shared().push(ScreenType::MenuVIP);
        frame();
        press(Key::Back);
        frame();
        EXPECT_EQ(top(), menu);
        EXPECT_FALSE(shown(gate.lock));
        EXPECT_FALSE(grey(gate.button));
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(GameModeTest, LockedLadderAndCupOnlySayWhenTheyOpen) {
    struct Case {
        const char* button;
        int limit;
        int textId;
        ScreenType opens;  // Count: the championship request instead
    };
    // Count marks the row that opens no screen at once but sends call 56. That row has to stay
    // last: the sent calls are not cleared between rows, so after it the check for zero calls of
    // 56 would fail.
    const Case cases[] = {{"btnLadder", kReputationLimit, 258, ScreenType::MenuLadder},
                          {"btnCup", kChampionshipLimit, 257, ScreenType::Count}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        user().__set_Level(static_cast<int16_t>(c.limit - 1));
        tq::MenuGameMode* menu = open<tq::MenuGameMode>();
        pressMode(menu, c.button);
        EXPECT_EQ(top(), menu);
        EXPECT_EQ(riseUpText(menu), tq::textWith(c.textId, c.limit));
        EXPECT_EQ(server().count(56), 0u);

        // The level rises while the menu stays open, with no new entry. The second press goes
        // through all the same, so the press reads the level itself and does not rely on the lock
        // drawn earlier.
        user().__set_Level(static_cast<int16_t>(c.limit));
        pressMode(menu, c.button);
        if (c.opens != ScreenType::Count) {
            EXPECT_TRUE(topIs(c.opens));
            press(Key::Back);
        } else {
            settle();
            EXPECT_EQ(server().count(56), 1u);
        }
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(GameModeTest, TheStoryOpensAtAnyLevelInTheNormalModeAndTheGuildCupIsNotOpen) {
    user().__set_Level(1);
    // The mode starts as MODE_EVENT so that MODE_NORMAL below can only have been set by the press.
    store().setCurGameMode(clubsim::structs::MatchMode::MODE_EVENT);
    tq::MenuGameMode* menu = open<tq::MenuGameMode>();
    EXPECT_EQ(focusName(), "") << "registered without names";
    pressMode(menu, "btnPVE");
    EXPECT_TRUE(topIs(ScreenType::MenuChapter));
    EXPECT_EQ(static_cast<int>(store().getCurGameMode()),
              static_cast<int>(clubsim::structs::MatchMode::MODE_NORMAL));
    press(Key::Back);

    // One level lies below the guild limit and one above it. The message is the same for both, so
    // reaching the limit does not open this mode.
    for (int level : {1, kGuildLimit + 5}) {
        user().__set_Level(static_cast<int16_t>(level));
        pressMode(menu, "btnGuild");
        ASSERT_NE(messageBox(), nullptr) << level;
        EXPECT_EQ(textOf("msg", top()), "Not open yet!");
        // Enter closes the box, which the next round and the final check of the top screen depend
        // on.
        press(Key::Enter);
    }
    EXPECT_EQ(top(), menu);
}

TEST_F(GameModeTest, TheChampionshipAnswerOpensTheListOrSaysThereIsNone) {
    // The list's stand-in records what the hub hands it (the list itself has tests of its own).
    tq::ScreenCreators::shared().remove(ScreenType::MenuChampionships);
    user().__set_Level(static_cast<int16_t>(kChampionshipLimit));
    tq::MenuGameMode* menu = open<tq::MenuGameMode>();

    // The untouched response has an empty championship map, and that alone leads to the dialog
    // instead of the list.
    clubsim::transport::getChampionships::Response none;
    server().answer(56, none);
    pressMode(menu, "btnCup");
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(153));
    EXPECT_EQ(dialogMessage(), text(155));
    EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{40});
    // The dialog must be closed first, so that the second press starts from the menu again.
    pressDialogButton(40);
    EXPECT_EQ(top(), menu);

    clubsim::transport::getChampionships::Response some;
    some.Championships[11].__set_Id(11);
    some.Championships[12].__set_Id(12);
    // 64 is a positive result other than 0, and the list opens with it as it should for a filled
    // answer.
    some.__set_Result(64);
    server().answer(56, some);
    pressMode(menu, "btnCup");
    settle();
    frame();
    ASSERT_TRUE(topIs(ScreenType::MenuChampionships));
    EXPECT_EQ(standIn()->getChampionships().size(), 2u);
    EXPECT_EQ(standIn()->getChampionships().count(12), 1u);

    clubsim::transport::getChampionships::Request sent;
    // Two presses sent call 56, and front() is the request of the first one.
    ASSERT_TRUE(server().sent(56).front().decode(sent));
    EXPECT_EQ(sent.UserId, kUserId);
    EXPECT_EQ(sent.GuildId, -1);
    EXPECT_EQ(static_cast<int>(sent.getType), 0);
}

}  // namespace
