// One card's calls of the stand-in game server over loopback: the lock toggled and kept, the
// condition raised for the previewed stimulant, a skill upgraded for its level's price and the
// skills re-rolled around the locked ones; every refusal leaves the club as it was.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class CardCallsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAccount());
        const auto data = ask<1>();
        // A card with skills in its first slots: the squad's cards of catalogue entry 11.
        for (const auto& entry : data.UserTeam.Players) {
            if (entry.second.UniqueID == 11) cardId = entry.first;
        }
        ASSERT_NE(cardId, 0);
    }


    clubsim::structs::Userbase base() { return ask<0>().UserBase; }
    clubsim::structs::Player cardNow() { return ask<1>().UserTeam.Players.at(cardId); }

    ts::skillUp::Response skillUp(int slot) {
        ts::skillUp::Request request;
        request.__set_TargetPlayerId(cardId);
        request.__set_SkillId(int8_t(slot));
        return ask<149>(request);
    }

    ts::skillReset::Response reset(const std::vector<int8_t>& locked) {
        ts::skillReset::Request request;
        request.__set_TargetPlayerId(cardId);
        request.__set_LockedSkillIdList(locked);
        return ask<151>(request);
    }

    int32_t cardId = 0;
};

TEST_F(CardCallsTest, TheLockTogglesAndOutlivesARestart) {
    ts::lockUnlockPlayer::Request lock;
    lock.__set_PlayerId(cardId);
    EXPECT_EQ(ask<148>(lock).PlayersState.at(cardId) & 0x20, 0x20);
    startServer();
    EXPECT_EQ(ask<2>().PlayersState.at(cardId) & 0x20, 0x20) << "kept in the state folder";
    const auto unlocked = ask<148>(lock);
    EXPECT_EQ(unlocked.PlayersState.count(cardId) ? unlocked.PlayersState.at(cardId) & 0x20 : 0, 0);

    lock.__set_PlayerId(999999);
    const auto refused = ask<148>(lock);
    EXPECT_EQ(refused.Result, -1);
    EXPECT_FALSE(refused.Message.empty());
}

TEST_F(CardCallsTest, AConditionStepCostsThePreviewedStimulant) {
    const int before = base().Stimulant;
    ts::formUp::Request up;
    up.__set_TargetPlayerId(cardId);
    // Condition 0 without a count: StimulantCostDef[1] × MaxFormCount = 2 × 10.
    auto answer = ask<150>(up);
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    EXPECT_EQ(answer.PlayerWithNewForm.Form, 1);
    EXPECT_EQ(answer.StimulantLeft, before - 20);
    EXPECT_EQ(base().Stimulant, before - 20);
    // Condition 1: StimulantCostDef[2] × 10 = 30, more than the 20 left.
    answer = ask<150>(up);
    EXPECT_EQ(answer.Result, -1);
    EXPECT_EQ(base().Stimulant, before - 20);
    EXPECT_EQ(cardNow().Form, 1);
}

TEST_F(CardCallsTest, ASkillLevelCostsItsKindsPriceAndLevelsBothLists) {
    const auto start = base();
    const auto card = cardNow();
    ASSERT_EQ(card.MaxPassiveSkills.at(0).Level, 1);
    auto answer = skillUp(0);
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    // The passive list's entry for level 1 (the second): 200 coins and 10 material.
    EXPECT_EQ(base().SoftMoney, start.SoftMoney - 200);
    EXPECT_EQ(base().SkillDrug, start.SkillDrug - 10);
    EXPECT_EQ(cardNow().MaxPassiveSkills.at(0).Level, 2);
    EXPECT_EQ(cardNow().PassiveSkills.at(0).Level, 2);

    struct Case {
        int slot;
        const char* why;
    };
    const Case refusals[] = {{2, "the slot opens at rank 2"}, {5, "no such slot"}, {-1, "no such slot"}};
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(skillUp(c.slot).Result, -1);
    }
    EXPECT_EQ(base().SoftMoney, start.SoftMoney - 200) << "refusals take nothing";
}

TEST_F(CardCallsTest, AResetRerollsTheUnlockedSkillsForTheLocksPrice) {
    const auto start = base();
    const auto card = cardNow();
    // Both open slots locked: nothing would change.
    EXPECT_EQ(reset({0, 1}).Result, -1);
    EXPECT_EQ(reset({2}).Result, -1) << "a closed slot cannot be locked";
    EXPECT_EQ(base().HardMoney, start.HardMoney);

    const auto answer = reset({0});
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    const auto rolled = cardNow();
    EXPECT_EQ(rolled.MaxPassiveSkills.at(0).Id, card.MaxPassiveSkills.at(0).Id) << "the locked slot stays";
    EXPECT_NE(rolled.MaxActiveSkills.at(0).Id, card.MaxActiveSkills.at(0).Id);
    EXPECT_NE(rolled.MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(1).Id) << "no skill twice";
    EXPECT_EQ(rolled.MaxActiveSkills.at(1).Id, card.MaxActiveSkills.at(1).Id) << "slot 2 is closed";
    EXPECT_EQ(answer.PlayerWithNewSkills.MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(0).Id);
    // One lock, covered by the lockers: HardCostBase diamonds and SkillLockerCost lockers.
    EXPECT_EQ(base().HardMoney, start.HardMoney - 20);
    EXPECT_EQ(base().SkillLocker, start.SkillLocker - 1);
}

}  // namespace
}  // namespace gameservertest
