// One card's calls of the stand-in game server over loopback: the lock toggled and kept, the
// condition raised for the previewed stimulant, a skill upgraded for its level's price and the
// skills re-rolled around the locked ones; every refusal leaves the club as it was.
#include "tests/tools/gameserver_fixture.h"

#include <fstream>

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

    ts::skillReset::Response reset(const std::vector<int8_t>& locked, int32_t card = 0) {
        ts::skillReset::Request request;
        request.__set_TargetPlayerId(card != 0 ? card : cardId);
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
    // The three open slots (0, 1 and the captain's 3) locked: nothing would change.
    EXPECT_EQ(reset({0, 1, 3}).Result, -1);
    EXPECT_EQ(reset({2}).Result, -1) << "a closed slot cannot be locked";
    EXPECT_EQ(base().HardMoney, start.HardMoney);

    const auto answer = reset({0});
    ASSERT_EQ(answer.Result, 0) << answer.Message;
    const auto rolled = cardNow();
    EXPECT_EQ(rolled.MaxPassiveSkills.at(0).Id, card.MaxPassiveSkills.at(0).Id) << "the locked slot stays";
    EXPECT_NE(rolled.MaxActiveSkills.at(0).Id, card.MaxActiveSkills.at(0).Id);
    EXPECT_NE(rolled.MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(1).Id) << "no skill twice";
    EXPECT_EQ(rolled.MaxActiveSkills.at(1).Id, card.MaxActiveSkills.at(1).Id) << "slot 2 is closed";
    EXPECT_NE(rolled.MaxLeadSkills.at(0).Id, card.MaxLeadSkills.at(0).Id);
    EXPECT_EQ(rolled.MaxLegendSkills.at(0).Id, card.MaxLegendSkills.at(0).Id) << "slot 4 is closed";
    EXPECT_EQ(answer.PlayerWithNewSkills.MaxActiveSkills.at(0).Id, rolled.MaxActiveSkills.at(0).Id);
    // One lock, covered by the lockers: HardCostBase diamonds and SkillLockerCost lockers.
    EXPECT_EQ(base().HardMoney, start.HardMoney - 20);
    EXPECT_EQ(base().SkillLocker, start.SkillLocker - 1);
}

// Every card of a new club shows a skill in each of its five slots, so a reset of any of them
// re-rolls an open slot for its price, and what it rolled is what a restart finds.
TEST_F(CardCallsTest, EveryStarterCardRerollsAnOpenSlotAndKeepsItOverARestart) {
    const auto squad = ask<1>().UserTeam.Players;
    ASSERT_GE(squad.size(), 14u);
    int diamonds = base().HardMoney;
    std::map<int32_t, clubsim::structs::Player> rolled;
    for (const auto& [id, card] : squad) {
        SCOPED_TRACE(card.Name);
        ASSERT_EQ(card.MaxPassiveSkills.size(), 1u);
        ASSERT_EQ(card.MaxActiveSkills.size(), 2u);
        ASSERT_EQ(card.MaxLeadSkills.size(), 1u);
        ASSERT_EQ(card.MaxLegendSkills.size(), 1u);
        if (diamonds < 20) break;
        const auto answer = reset({}, id);
        ASSERT_EQ(answer.Result, 0) << answer.Message;
        const auto& after = answer.PlayerWithNewSkills;
        // The open slots of a rookie (0, 1 and the captain's 3) change; the closed ones stay.
        EXPECT_NE(after.MaxPassiveSkills.at(0).Id, card.MaxPassiveSkills.at(0).Id);
        EXPECT_NE(after.MaxActiveSkills.at(0).Id, card.MaxActiveSkills.at(0).Id);
        EXPECT_EQ(after.MaxActiveSkills.at(1).Id, card.MaxActiveSkills.at(1).Id);
        EXPECT_NE(after.MaxLeadSkills.at(0).Id, card.MaxLeadSkills.at(0).Id);
        EXPECT_EQ(after.LeadSkills.at(0).Id, after.MaxLeadSkills.at(0).Id);
        EXPECT_EQ(after.MaxLegendSkills.at(0).Id, card.MaxLegendSkills.at(0).Id);
        EXPECT_EQ(after.PassiveSkills.at(0).Id, after.MaxPassiveSkills.at(0).Id) << "both lists change";
        diamonds -= 20;
        EXPECT_EQ(base().HardMoney, diamonds);
        rolled[id] = after;
    }
    ASSERT_FALSE(rolled.empty());
    startServer();
    const auto kept = ask<1>().UserTeam.Players;
    for (const auto& [id, card] : rolled) {
        EXPECT_TRUE(kept.at(id).MaxPassiveSkills == card.MaxPassiveSkills) << id;
        EXPECT_TRUE(kept.at(id).MaxActiveSkills == card.MaxActiveSkills) << id;
    }
    EXPECT_EQ(base().HardMoney, diamonds);
}

// A reset that would change no slot is refused and charges nothing: a world whose striker shows
// no skill in one open slot or in both.
TEST_F(CardCallsTest, AResetThatChangesNothingIsRefusedForFree) {
    struct Case {
        const char* why;
        std::vector<const char*> emptied;  // the card's lists the world leaves empty
        std::vector<int8_t> locked;
        int8_t result;
    } cases[] = {
        {"no open slot shows a skill", {"MaxPassiveSkills", "MaxActiveSkills", "MaxLeadSkills"}, {}, -1},
        {"the one slot with a skill is locked", {"MaxActiveSkills", "MaxLeadSkills"}, {0}, -1},
        {"the slot with a skill is free", {"MaxActiveSkills", "MaxLeadSkills"}, {}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string world = roots.base() + "/world" + std::to_string(++n);
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        std::string config = testsupport::TempRoots::readFile(world + "/config.json");
        // Catalogue entry 11's lists, the first in the file after its id.
        const size_t card = config.find("\"UniqueID\": 11,");
        ASSERT_NE(card, std::string::npos);
        for (const char* list : c.emptied) {
            const std::string key = std::string("\"") + list + "\": [";
            const size_t at = config.find(key, card);
            ASSERT_NE(at, std::string::npos);
            const size_t end = config.find("}],", at);
            config.replace(at + key.size(), end + 1 - (at + key.size()), "");
        }
        std::ofstream(world + "/config.json") << config;
        auto o = options();
        o.worldDir = world;
        o.stateDir = roots.base() + "/state" + std::to_string(n);
        ASSERT_EQ(::mkdir(o.stateDir.c_str(), 0700), 0);
        startServer(o);
        ASSERT_NO_FATAL_FAILURE(logInAccount());
        const auto start = base();
        const auto answer = reset(c.locked);
        EXPECT_EQ(answer.Result, c.result) << answer.Message;
        if (c.result == 0) {
            EXPECT_EQ(base().HardMoney, start.HardMoney - 20);
            continue;
        }
        EXPECT_FALSE(answer.Message.empty());
        EXPECT_EQ(base().HardMoney, start.HardMoney);
        EXPECT_EQ(base().SkillLocker, start.SkillLocker);
    }
}

}  // namespace
}  // namespace gameservertest
