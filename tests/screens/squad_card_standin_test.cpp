// The card detail, condition and skill screens against the stand-in game server in-process: a
// new club's card locked and unlocked (the lock outlives a server restart), its condition raised
// and a skill upgraded and re-rolled, each mirrored by the server's own record of the club.
#include <gtest/gtest.h>

#include <set>

#include "autoLogin_types.h"
#include "framework/StringUtils.h"
#include "getServerList_types.h"
#include "getUserGameData_types.h"
#include "getUserPlayerState_types.h"
#include "quickStart_types.h"
#include "screens/squad/MenuPlayerDetail.h"
#include "screens/squad/MenuPlayerState.h"
#include "screens/squad/MenuPlayerUpdate_newTV.h"
#include "screens/squad/MenuUpdateSkill.h"
#include "screens/squad/MenuUpdateSkillConfirm.h"
#include "tests/screens/StandInStory.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenTypes.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;

class CardStandInTest : public storytest::StandInStoryTest {
protected:
    // A new club of the world's starter squad, logged in, at a level that opens skills.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(logInClub(createClub("card-player")));
        loadUserGameData();
        store().setGlobalVals(fetchGlobalVals().GlobalVals);
        user().__set_Level(12);
    }

    // The bench's card of catalogue entry 11 (the other one plays in the line-up).
    int benchCard() {
        const auto& team = store().getUserTeam();
        std::set<int> lineUp;
        for (const auto& place : team.Formations.at(team.CurrentFormationId).TeamPositions.position2players)
            lineUp.insert(int(place.second));
        for (const auto& entry : team.Players) {
            if (entry.second.UniqueID == 11 && !lineUp.count(entry.first)) return entry.first;
        }
        ADD_FAILURE() << "no bench card of entry 11";
        return 0;
    }

    std::map<int32_t, int8_t> serverStates() {
        ts::getUserPlayerState::Request request;
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<2>(request).PlayersState;
    }

    // The club's card as the server keeps it now.
    clubsim::structs::Player serverCard(int id) {
        ts::getUserGameData::Request request;
        request.__set_UserId(store().getAccountSystem().ActiveLoginInfo.UserId);
        return serve<1>(request).UserTeam.Players.at(id);
    }

    // The development mode menu of the card, then one of its buttons.
    QuorvelLib::Scene* fromModeMenu(int id, const char* button) {
        tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, id);
        untilRunning(top());
        EXPECT_TRUE(tap(button));
        untilRunning(top());
        return top();
    }
};

TEST_F(CardStandInTest, TheServerTogglesTheLockAndKeepsItOverARestart) {
    logIn();
    const int id = benchCard();
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuStorage));
    untilRunning(top());
    store().setCurPlayer(store().getUserTeam().Players.at(id));
    tq::MenuPlayerDetail::s_openMode = 2;
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuPlayerDetail));
    auto* detail = dynamic_cast<tq::MenuPlayerDetail*>(top());
    ASSERT_NE(detail, nullptr);
    untilRunning(detail);
    EXPECT_FALSE(shown("tagLock", detail));

    ASSERT_TRUE(tap("btnLock"));
    settle();
    EXPECT_TRUE(shown("tagLock", detail));
    EXPECT_EQ(serverStates()[id], 0x20);
    ASSERT_TRUE(tap("btnchushou"));
    untilRunning(top());
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(textOf("msg", messageBox()), "A locked player cannot be sold!");
    press(Key::Enter);
    frame();

    // A second service over the same state folder still has the card locked.
    startWorld();
    EXPECT_EQ(serverStates()[id], 0x20);
    ASSERT_TRUE(tap("btnLock"));
    settle();
    EXPECT_FALSE(shown("tagLock", detail));
    EXPECT_EQ(serverStates().count(id), 0u);
}

TEST_F(CardStandInTest, TheConditionRaiseAndTheSkillsAreTheServersToo) {
    logIn();
    const int id = benchCard();
    const int stimulant = user().Stimulant;

    auto* condition = dynamic_cast<tq::MenuPlayerState*>(fromModeMenu(id, "btnzhuangtaitiaozhen"));
    ASSERT_NE(condition, nullptr);
    const int price = condition->getStateUpCost();
    ASSERT_GT(price, 0);
    ASSERT_GE(stimulant, price);
    press({Key::Right, Key::Enter});
    settle();
    EXPECT_EQ(user().Stimulant, stimulant - price);
    EXPECT_EQ(store().getUserTeam().Players.at(id).Form, 1);
    EXPECT_EQ(serverCard(id).Form, 1);
    press(Key::Back);
    frame();

    // Slot 0 (a passive skill at level 1) one level up, by the remote.
    const int coins = user().SoftMoney;
    const int material = user().SkillDrug;
    ASSERT_TRUE(tap("btnjinengtiaozhen"));
    auto* skills = dynamic_cast<tq::MenuUpdateSkill*>(top());
    ASSERT_NE(skills, nullptr);
    untilRunning(skills);
    ASSERT_TRUE(tap("btnUpdate0"));
    auto* confirm = dynamic_cast<tq::MenuUpdateSkillConfirm*>(top());
    ASSERT_NE(confirm, nullptr);
    untilRunning(confirm);
    const int cost = confirm->getCoin();
    const int drug = confirm->getDrug();
    ASSERT_GT(cost, 0);
    press({Key::Right, Key::Enter});  // the upgrade pays: it starts on Back, Right onto OK
    settle();
    ASSERT_EQ(top(), skills);
    EXPECT_EQ(user().SoftMoney, coins - cost);
    EXPECT_EQ(user().SkillDrug, material - drug);
    const clubsim::structs::Player upgraded = serverCard(id);
    EXPECT_EQ(upgraded.MaxPassiveSkills.at(0).Level, 2);
    EXPECT_EQ(upgraded.PassiveSkills.at(0).Level, 2);

    // A reset with slot 0 locked changes slot 1 and keeps slot 0.
    const int diamonds = user().HardMoney;
    ASSERT_TRUE(tap("btnLock0"));
    const int resetCost = skills->getRefreshUseHardCount();
    ASSERT_TRUE(tap("btnchongzhi"));
    untilRunning(top());
    pressDialogButton(10);
    settle();
    const clubsim::structs::Player rolled = serverCard(id);
    EXPECT_EQ(rolled.MaxPassiveSkills.at(0).Id, upgraded.MaxPassiveSkills.at(0).Id);
    EXPECT_NE(rolled.MaxActiveSkills.at(0).Id, upgraded.MaxActiveSkills.at(0).Id);
    EXPECT_EQ(store().getCurPlayer().MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(0).Id);
    EXPECT_EQ(user().HardMoney, diamonds - resetCost);
    press(Key::Back);
    frame();
    EXPECT_EQ(store().getUserTeam().Players.at(id).MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(0).Id);
}

TEST_F(CardStandInTest, FromTheHubByRemoteAConditionIsRaisedOnTheServer) {
    logIn();
    ASSERT_TRUE(tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain));
    untilRunning(top());
    settle();
    // The hub's answers bring the new club's record (level 1): condition opens above level 9.
    user().__set_Level(10);
    const int stimulant = user().Stimulant;
    for (int i = 0; i < 6; ++i) press(Key::Right);
    ASSERT_EQ(focusName(), "btnUpdate");
    press(Key::Enter);
    untilRunning(top());
    settle();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUpdatePlayers));
    press(Key::Enter);
    auto* menu = dynamic_cast<tq::MenuPlayerUpdate_newTV*>(top());
    ASSERT_NE(menu, nullptr);
    untilRunning(menu);
    const int id = menu->getPlayerId();
    // From the first mode down to the skills button, right to the condition button.
    press({Key::Down, Key::Right, Key::Enter});
    auto* condition = dynamic_cast<tq::MenuPlayerState*>(top());
    ASSERT_NE(condition, nullptr);
    untilRunning(condition);
    const int price = condition->getStateUpCost();
    ASSERT_GT(price, 0);
    press({Key::Right, Key::Enter});
    settle();
    EXPECT_EQ(serverCard(id).Form, 1);
    EXPECT_EQ(user().Stimulant, stimulant - price);
    frame();
    EXPECT_TRUE(seenText(QuorvelLib::string_format("x%d", stimulant - price)));
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), menu);
}

// The veteran (past the skills' level gate) walks by remote from the hub to a card's skills:
// every open slot (the captain's among them) names a skill of the game's own table with its
// level, and a reset without locks, confirmed in its dialog, re-rolls the open slots on the server
// for its price and shows the new names.
TEST_F(CardStandInTest, FromTheHubByRemoteAVeteranResetsACardsSkillsAndSeesTheirNames) {
    ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(veteranClub()));
    ASSERT_NE(openFromTheHub({Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right},
                             "btnUpdate"),
              nullptr);
    ASSERT_TRUE(topIs(tq::ScreenType::MenuUpdatePlayers));
    const auto [skills, id] = firstCardsSkills();
    ASSERT_NE(skills, nullptr);

    const auto& table = store().getSkillSystem();
    auto slotName = [&table](const clubsim::structs::Skill& skill, bool active) {
        const std::string name =
            active ? table.ActiveSkills.at(skill.Id).Name : table.PassiveSkills.at(skill.Id).Name;
        return name + QuorvelLib::string_format(" Lv.%d", skill.Level + 1);
    };
    const clubsim::structs::Player before = serverCard(id);
    ASSERT_FALSE(before.MaxPassiveSkills.empty());
    ASSERT_FALSE(before.MaxActiveSkills.empty());
    EXPECT_TRUE(seenText(slotName(before.MaxPassiveSkills.at(0), false)));
    EXPECT_TRUE(seenText(slotName(before.MaxActiveSkills.at(0), true)));
    EXPECT_TRUE(seenText(slotName(before.MaxLeadSkills.at(0), false))) << "the captain's slot";
    picture("skills-of-a-starter-card");

    // The reset button has the focus; its dialog starts on its close button (0), the confirm
    // button (10) right of it.
    const int diamonds = user().HardMoney;
    const int price = skills->getRefreshUseHardCount();
    ASSERT_GT(price, 0);
    ASSERT_EQ(focusName(), "btnchongzhi");
    press(Key::Enter);
    untilRunning(top());
    ASSERT_NE(dialog(), nullptr);
    press({Key::Right, Key::Enter});
    settle();
    wait(0.6f);
    frame();
    const clubsim::structs::Player after = serverCard(id);
    EXPECT_NE(after.MaxPassiveSkills.at(0).Id, before.MaxPassiveSkills.at(0).Id);
    EXPECT_NE(after.MaxActiveSkills.at(0).Id, before.MaxActiveSkills.at(0).Id);
    EXPECT_EQ(user().HardMoney, diamonds - price);
    EXPECT_TRUE(seenText(slotName(after.MaxPassiveSkills.at(0), false)));
    EXPECT_TRUE(seenText(slotName(after.MaxActiveSkills.at(0), true)));
    EXPECT_TRUE(seenText(slotName(after.MaxLeadSkills.at(0), false)));
    EXPECT_TRUE(seenText(QuorvelLib::i2string(price)));
}

}  // namespace
