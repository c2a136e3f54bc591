/*
 * Drives the store through form recovery, line-up clearing, bag changes and a few smaller user
 * lookups, and compares the state left behind with values worked out by hand. The tests write
 * straight into the store's own objects by reference, call the store and read the same objects
 * back. The fixture puts the server clock 250 s ahead of the local one and sets the recovery
 * configuration, so form times have to be taken from serverNow(). Sounds count as results too: the
 * list of played effects is compared whole, so an extra one fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/GlobalData.h"
#include "platform/engine/AudioEngine.h"
#include "tests/game/StoreTest.h"

namespace {

using clubsim::structs::Player;
using clubsim::structs::TeamFormation;

class UserStateTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store->ServerTimeOffset = 250;  // recovery runs on the server clock, not the local one
        auto& config = store->getGlobalVals();
        config.FormRecoverDuration = 3600;
        config.MaxFormCount = 6;  // one step every 600 s
        config.StimulantCostDef = {1.5, 2.25, 4.1};
    }

    // Has to add the same offset that SetUp gives the store. Measured on the local clock, a card
    // 3600 s old would seem only 3350 s old and the first recovery case would not recover.
    int serverNow() const { return localNow + 250; }

    // Sets the id and the form fields and creates the player if the id is new, so one id can serve
    // a whole table of cases. The reference points into the squad, which lets callers see what the
    // store changes afterwards.
    Player& card(int id, int form, int formCount, int elapsed) {
        Player& p = store->getUserTeam().Players[id];
        p.PlayerId = id;
        p.Form = int8_t(form);
        p.FormCount = int8_t(formCount);
        p.FormTime = serverNow() - elapsed;
        return p;
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> paths;
        for (const auto& effect : engine::AudioEngine::getInstance()->effects()) paths.push_back(effect.path);
        return paths;
    }
};

struct FormCase {
    const char* what;
    int form, formCount, elapsed;
    int cost;
    // Whole steps are taken off the wait: 1500 s less two steps of 600 s leaves 300. When the last
    // count goes, the wait restarts at 0, so the 200 s left over from 2000 are dropped.
    int formAfter, countAfter, waitedAfter;  // waitedAfter: server now minus FormTime afterwards
};

TEST_F(UserStateTest, FormRecoveryAndItsStimulantCost) {
    // The costs agree with these sums, rounded up. Form 0 pays 1.5 per count left plus 6 x 2.25,
    // so count 1 gives 15 and count 2 gives 16.5, hence 17. Form 1 moves one cost along: 2 x 2.25
    // + 6 x 4.1 = 29.1, hence 30. Bad form pays 1.5 per step still to wait: 2600 s are 4.33 steps,
    // taken as 5, and 7.5 becomes 8.
    const std::vector<FormCase> cases = {
        {"bad form, exactly the duration back: recovered", -1, 4, 3600, 14, 0, 0, 0},
        {"bad form, still waiting: five steps to go", -1, 4, 1000, 8, -1, 4, 1000},
        {"two steps recovered, the part-step still counts", 0, 3, 1500, 15, 0, 1, 300},
        {"every count recovered", 0, 3, 2000, 14, 0, 0, 0},
        {"less than a step: unchanged", 0, 2, 599, 17, 0, 2, 599},
        {"no count to recover", 0, 0, 5000, 14, 0, 0, 5000},
        {"form 1 is priced from the next costs", 1, 2, 5000, 30, 1, 2, 5000},
        {"form 2 or more costs nothing", 2, 3, 5000, 0, 2, 3, 5000},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        Player& p = card(9, c.form, c.formCount, c.elapsed);
        EXPECT_EQ(store->updatePlayerState(9), c.cost);
        EXPECT_EQ(p.Form, c.formAfter);
        EXPECT_EQ(p.FormCount, c.countAfter);
        EXPECT_EQ(serverNow() - p.FormTime, c.waitedAfter);
    }
}

TEST_F(UserStateTest, FormRecoveryRefusesAConfigurationItCannotComputeWith) {
    EXPECT_EQ(store->updatePlayerState(404), 0) << "not in the squad";

    struct Bad {
        const char* what;
        int maxCount, duration;
        std::vector<double> costs;
    };
    const std::vector<Bad> cases = {
        {"no form count", 0, 3600, {1, 2, 3}},
        {"a negative form count", -6, 3600, {1, 2, 3}},
        {"a step of zero seconds", 6, 5, {1, 2, 3}},
        {"too few cost values", 6, 3600, {1, 2}},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the message of an earlier case would satisfy the log check of a later one.
        engine::Log::clearCaptured();
        auto& config = store->getGlobalVals();
        config.MaxFormCount = int8_t(c.maxCount);
        config.FormRecoverDuration = c.duration;
        config.StimulantCostDef = c.costs;
        // The wait is far longer than the durations in the table, so an unchanged form shows that
        // the call refused, not that the time was too short.
        Player& p = card(9, -1, 4, 100000);
        const int formTime = p.FormTime;
        EXPECT_EQ(store->updatePlayerState(9), 0);
        EXPECT_EQ(p.Form, -1);
        EXPECT_EQ(p.FormTime, formTime);
        EXPECT_TRUE(engine::Log::contains("updatePlayerState"));
    }
}

TEST_F(UserStateTest, MatchFormsAreCopiedIntoTheSquadPlayers) {
    card(1, 0, 0, 0);
    std::map<int, clubsim::transport::calcMatch::PlayerFormInfo> forms;
    forms[1].Form = -1;
    forms[1].FormCount = 5;
    forms[1].FormTime = 1234;
    forms[2].Form = -1;  // not in the squad
    // Indexing the squad map with id 2 would create an empty player, which the last check of this
    // test would catch.
    store->updateTeamPlayerState(forms);
    const Player& p = store->getUserTeam().Players.at(1);
    EXPECT_EQ(p.Form, -1);
    EXPECT_EQ(p.FormCount, 5);
    EXPECT_EQ(p.FormTime, 1234);
    EXPECT_EQ(store->getUserTeam().Players.count(2), 0u);
}

// A place holding -1 is empty, and a captain of -1 means that there is none.
TeamFormation lineUp(int captain, const std::map<int16_t, int64_t>& places) {
    TeamFormation formation;
    formation.Captain = captain;
    formation.TeamPositions.position2players = places;
    return formation;
}

TEST_F(UserStateTest, RemovingAPlayerClearsItFromEveryLineUp) {
    card(1, 0, 0, 0);
    card(2, 0, 0, 0);
    auto& formations = store->getUserTeam().Formations;
    formations[1] = lineUp(1, {{10, 1}, {20, 2}, {30, -1}});
    formations[2] = lineUp(2, {{10, 2}, {50, 1}});
    store->getChampionFormation().formationList[3] = lineUp(1, {{10, 1}, {140, 2}});

    store->removePlayer(1);
    EXPECT_EQ(store->getUserTeam().Players.count(1), 0u);
    EXPECT_EQ(store->getUserTeam().Players.count(2), 1u);
    EXPECT_EQ(formations[1].Captain, -1);
    EXPECT_EQ(formations[1].TeamPositions.position2players,
              (std::map<int16_t, int64_t>{{10, -1}, {20, 2}, {30, -1}}))
        << "places are cleared, not removed";
    EXPECT_EQ(formations[2].Captain, 2);
    EXPECT_EQ(formations[2].TeamPositions.position2players, (std::map<int16_t, int64_t>{{10, 2}, {50, -1}}));
    const TeamFormation& cup = store->getChampionFormation().formationList[3];
    EXPECT_EQ(cup.Captain, -1);
    EXPECT_EQ(cup.TeamPositions.position2players, (std::map<int16_t, int64_t>{{10, -1}, {140, 2}}));

    // Clearing from given line-ups only leaves the squad alone.
    std::map<int, TeamFormation> other = {{7, lineUp(2, {{10, 2}})}};
    store->removePlayerFromFormation(2, other);
    EXPECT_EQ(other[7].Captain, -1);
    EXPECT_EQ(other[7].TeamPositions.position2players.at(10), -1);
    EXPECT_EQ(store->getUserTeam().Players.count(2), 1u);
    EXPECT_EQ(formations[2].Captain, 2);
}

clubsim::structs::Goods goods(int id, int quantity, const std::string& name = "") {
    clubsim::structs::Goods g;
    g.Id = id;
    g.Quantity = quantity;
    g.Name = name;
    return g;
}

TEST_F(UserStateTest, BagTakesAndGivesGoodsByQuantity) {
    store->getBag()[1] = goods(1, 4, "held name");
    std::vector<clubsim::structs::Goods> got = {goods(1, 3, "other name"), goods(2, 5, "new")};
    store->insertGoodsToBag(got);
    EXPECT_EQ(store->getBag().at(1).Quantity, 7);
    EXPECT_EQ(store->getBag().at(1).Name, "held name") << "only the quantity of held goods changes";
    EXPECT_EQ(store->getBag().at(2).Name, "new");
    std::vector<clubsim::structs::Goods> none;
    // An empty list still plays the sound: the two effects below come from two calls, while the
    // first call alone brought two goods.
    store->insertGoodsToBag(none);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"res/sounds/gotGoods.mp3", "res/sounds/gotGoods.mp3"}));

    store->getBag()[3] = goods(3, 2);
    // Held before this are 7, 5 and 2 of goods 1 to 3, so the amounts cover an exact match, more
    // than held, less than held and goods that are absent.
    std::vector<clubsim::structs::Goods> spent = {goods(1, 7), goods(2, 9), goods(3, 1), goods(4, 1)};
    store->removeGoodsFromBag(spent);
    EXPECT_EQ(store->getBag().count(1), 0u) << "down to exactly 0";
    EXPECT_EQ(store->getBag().count(2), 0u) << "more than held";
    EXPECT_EQ(store->getBag().at(3).Quantity, 1);
    EXPECT_EQ(store->getBag().count(4), 0u) << "goods not held are skipped";
}

TEST_F(UserStateTest, DiamondsFriendsAndTheSortKey) {
    store->getUserbase().HardMoney = 10;
    store->addHardMoney(15);
    EXPECT_EQ(store->getUserbase().HardMoney, 25);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"res/sounds/gotHard.mp3"}));

    for (auto [id, stage] : std::vector<std::pair<int, int16_t>>{{1, 120}, {2, 121}, {3, 120}}) {
        clubsim::structs::structUserBriefBase user;
        user.Id = id;
        user.LastNormalId = stage;
        // The same for all three friends, so a lookup by this field would find nobody on stage
        // 120.
        user.LastHardId = 121;
        store->getFriends().push_back(user);
    }
    auto onStage = store->getFriendsOnStage(120);
    ASSERT_EQ(onStage.size(), 2u);
    EXPECT_EQ(onStage[0].Id, 1);
    EXPECT_EQ(onStage[1].Id, 3);
    EXPECT_TRUE(store->getFriendsOnStage(122).empty());

    Player p;
    p.RankMax = 4;
    p.Rank = clubsim::structs::RankDef::type(3);
    p.Advance = 2;
    p.Level = 15;
    // The digits agree with 5 x 100000 + 3 x 10000 + 2 x 1000 + 15, where the top rank 4 has been
    // raised to 5.
    EXPECT_EQ(store->getPlayerSortValue(p), 532015);
    p.RankMax = 2;
    const int even = store->getPlayerSortValue(p);
    p.RankMax = 3;
    EXPECT_EQ(store->getPlayerSortValue(p), even) << "an even top rank counts as the odd one above";
}

}  // namespace
