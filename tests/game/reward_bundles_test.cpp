/*
 * Follows a reward bundle through the store: added to the user's record, bag and team, summed with
 * others into one bundle, and turned into the brief that a reward list can show. Two more tests
 * cover the experience gained between two levels and the flair grade of a card. The builders below
 * give the amounts different values, so an amount booked to the wrong field changes an expected
 * number. What a call applies stays in the store for the rest of the test, so two ways of applying
 * rewards can be compared only from the same starting record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GlobalData.h"
#include "platform/engine/AudioEngine.h"
#include "tests/game/StoreTest.h"

namespace {

using clubsim::structs::Goods;
using clubsim::structs::Player;
using clubsim::structs::structRewards;

using RewardBundlesTest = storetest::StoreTest;

Goods goods(int id, int quantity) {
    Goods g;
    g.Id = id;
    g.Quantity = quantity;
    return g;
}

// The three ids differ on purpose: the tests choose the map key in Players, UniqueID is the
// argument and PlayerId is ten times that, so a lookup by the wrong one shows.
Player card(int uniqueId, const std::string& name) {
    Player p;
    p.UniqueID = uniqueId;
    p.PlayerId = uniqueId * 10;
    p.Name = name;
    return p;
}

// Consecutive amounts: bundle(10) holds SoftMoney 10, Crystal 11 and so on up to LiQuan 18, with
// Energy 16. VIP, Joker, Exp, Jifen, goods and cards stay at their defaults, and a test that needs
// them sets them itself.
structRewards bundle(int amount) {
    structRewards r;
    r.SoftMoney = amount;
    r.Crystal = amount + 1;
    r.SkillDrug = amount + 2;
    r.SkillLocker = amount + 3;
    r.HardMoney = amount + 4;
    r.Stimulant = amount + 5;
    r.Energy = int16_t(amount + 6);
    r.BallSoul = amount + 7;
    r.LiQuan = amount + 8;
    return r;
}

// The user-record fields a bundle may change.
std::vector<int> balances(const clubsim::structs::Userbase& u) {
    // The expected vectors go by position, so this order must stay in step with them. The last
    // four, VIP, Joker, Exp and Jifen, are the fields that are not simply added to.
    return {u.SoftMoney, u.Crystal, u.SkillDrug, u.SkillLocker, u.HardMoney, u.Stimulant, u.Energy,
            u.BallSoul,  u.LiQuan,  u.VIP,       u.Joker,       u.Exp,       u.Jifen};
}

// Energy may be negative and is added like the rest: 20 - 5 = 15. VIP takes the higher of the two
// levels, so 5 stays against 2 and later rises to 7. A card under a key the team already holds
// replaces the old one, as with key 30.
TEST_F(RewardBundlesTest, ApplyingABundleAddsBalancesGoodsAndCards) {
    auto& user = store->getUserbase();
    user.VIP = 5;
    user.Energy = 20;
    user.Joker = 1;
    user.Exp = 2;
    user.Jifen = 3;
    store->getUserTeam().Players[30] = card(3, "old copy");

    structRewards r = bundle(10);
    r.Energy = -5;
    r.VIP = 2;
    r.Joker = 50;
    r.Exp = 60;
    r.Jifen = 70;
    r.Goods = {goods(7, 2)};
    r.Players[30] = card(3, "new copy");
    r.Players[40] = card(4, "fresh");
    store->insertRewardsToUserBase(r);

    EXPECT_EQ(balances(user), (std::vector<int>{10, 11, 12, 13, 14, 15, 15, 17, 18, 5, 1, 2, 3}))
        << "a lower VIP never lowers it; Joker, Exp and Jifen are not applied";
    EXPECT_EQ(store->getBag().at(7).Quantity, 2);
    EXPECT_EQ(store->getUserTeam().Players.at(30).Name, "new copy");
    EXPECT_EQ(store->getUserTeam().Players.at(40).Name, "fresh");
    EXPECT_EQ(engine::AudioEngine::getInstance()->effects().size(), 1u);

    structRewards vip;
    vip.VIP = 7;
    store->insertRewardsToUserBase(vip);
    EXPECT_EQ(user.VIP, 7);
    EXPECT_EQ(engine::AudioEngine::getInstance()->effects().size(), 1u) << "no goods, no sound";
}

// Energy shows the width of the sum: 30000 + 30000 = 60000, which in 16 bits is 60000 - 65536 =
// -5536. Goods merge by Id, so 7 appears once with 3 + 4 = 7 and keeps its place between 5 and 9.
// For a card under the same key the later bundle wins.
TEST_F(RewardBundlesTest, CombiningSumsAmountsAndMergesGoodsInFirstSeenOrder) {
    std::vector<structRewards> none;
    const structRewards empty = store->combineRewards(none);
    EXPECT_EQ(empty.SoftMoney, 0);
    EXPECT_TRUE(empty.Goods.empty());
    EXPECT_TRUE(empty.Players.empty());

    std::vector<structRewards> list = {bundle(100), bundle(200)};
    list[0].Goods = {goods(5, 1), goods(7, 3)};
    list[1].Goods = {goods(7, 4), goods(9, 2)};
    list[0].Players[1] = card(1, "earlier");
    list[1].Players[1] = card(1, "later");
    list[0].VIP = 4;
    list[1].VIP = 2;
    list[0].Energy = 30000;
    list[1].Energy = 30000;
    list[0].Joker = list[0].Exp = list[0].Jifen = 9;
    const structRewards sum = store->combineRewards(list);

    EXPECT_EQ(sum.SoftMoney, 300);
    EXPECT_EQ(sum.Crystal, 302);
    EXPECT_EQ(sum.SkillDrug, 304);
    EXPECT_EQ(sum.SkillLocker, 306);
    EXPECT_EQ(sum.HardMoney, 308);
    EXPECT_EQ(sum.Stimulant, 310);
    EXPECT_EQ(sum.BallSoul, 314);
    EXPECT_EQ(sum.Energy, -5536) << "energy adds in 16 bits";
    EXPECT_EQ(sum.LiQuan, 316) << "coupons are carried";
    EXPECT_EQ(sum.VIP, 4) << "the higher VIP level is carried";
    EXPECT_EQ(sum.Joker + sum.Exp + sum.Jifen, 0);
    ASSERT_EQ(sum.Goods.size(), 3u);
    EXPECT_EQ(sum.Goods[0].Id, 5);
    EXPECT_EQ(sum.Goods[1].Id, 7);
    EXPECT_EQ(sum.Goods[1].Quantity, 7);
    EXPECT_EQ(sum.Goods[2].Id, 9);
    EXPECT_EQ(sum.Players.at(1).Name, "later");
}

TEST_F(RewardBundlesTest, ACombinedBundleAppliesLikeItsParts) {
    std::vector<structRewards> list = {bundle(10), bundle(20)};
    list[0].VIP = 3;
    list[1].VIP = 6;
    list[1].Goods = {goods(7, 1)};

    store->insertRewardsToUserBase(list[0]);
    store->insertRewardsToUserBase(list[1]);
    const std::vector<int> oneByOne = balances(store->getUserbase());

    // Back to a default record, or the combined bundle would be added on top of the first two:
    // SoftMoney would read 60 instead of 10 + 20 = 30. Bag and team are not reset, which does no
    // harm because balances() reads neither.
    store->getUserbase() = clubsim::structs::Userbase();
    structRewards sum = store->combineRewards(list);
    store->insertRewardsToUserBase(sum);
    EXPECT_EQ(balances(store->getUserbase()), oneByOne);
}

TEST_F(RewardBundlesTest, ABriefListsAmountsCardsAndGoods) {
    store->getUserbase().Id = 77;
    // The new name is looked up by the card's UniqueID 2, not by its map key or PlayerId, which
    // are both 20.
    store->getChangeNameDic()[2] = "Renamed";
    structRewards r = bundle(10);
    r.Joker = 3;
    r.VIP = 2;
    r.Exp = 40;
    r.Jifen = 50;
    r.Players[20] = card(2, "Catalogue");
    r.Players[10] = card(1, "Plain");
    r.Players[10].RankMax = 5;
    r.Players[10].Profile = "p1.png";
    Goods g = goods(7, 3);
    g.UniqueID = 700;
    g.Name = "Boots";
    g.Category = clubsim::structs::CategoryType::type(4);
    g.Rank = 2;
    g.DropOut = 12;
    g.Profile = "boots.png";
    r.Goods = {g};

    // The call also writes to its argument: the cards in r get the user's Id, which is why r is
    // not const and is checked again further down.
    const clubsim::structs::structRewardBrief brief = store->convertReward(r);
    EXPECT_EQ(brief.SoftMoney, 10);
    EXPECT_EQ(brief.Energy, 16);
    EXPECT_EQ(brief.Joker, 3);
    EXPECT_EQ(brief.VIP, 2);
    EXPECT_EQ(brief.Exp + brief.Jifen + brief.LiQuan, 0) << "not listed";
    for (int8_t level : {brief.SoftMoneyVip, brief.CrystalVip, brief.SkillDrugVip, brief.SkillLockerVip,
                         brief.HardMoneyVip, brief.StimulantVip, brief.EnergyVip, brief.BallSoulVip,
                         brief.JokerVip, brief.PlayersVip, brief.VIPVip, brief.GoodsVip, brief.ExpVip}) {
        EXPECT_EQ(level, 99);
    }
    ASSERT_EQ(brief.Players.size(), 2u);
    EXPECT_EQ(brief.Players[0].UniqueID, 1) << "cards in ascending id order";
    EXPECT_EQ(brief.Players[0].PlayerId, 10);
    EXPECT_EQ(brief.Players[0].Name, "Plain");
    EXPECT_EQ(int(brief.Players[0].RankMax), 5);
    EXPECT_EQ(brief.Players[0].Profile, "p1.png");
    EXPECT_EQ(brief.Players[1].Name, "Renamed") << "the user's own card shows its new name";
    EXPECT_EQ(r.Players[10].UserId, 77) << "the cards are stamped with the user";
    ASSERT_EQ(brief.Goods.size(), 1u);
    EXPECT_EQ(brief.Goods[0].Id, 7);
    EXPECT_EQ(brief.Goods[0].UniqueID, 700);
    EXPECT_EQ(brief.Goods[0].Name, "Boots");
    EXPECT_EQ(int(brief.Goods[0].Category), 4);
    EXPECT_EQ(brief.Goods[0].Rank, 2);
    EXPECT_EQ(brief.Goods[0].DropOut, 12);
    EXPECT_EQ(brief.Goods[0].Profile, "boots.png");
    EXPECT_EQ(brief.Goods[0].Quantity, 3);
}

// The table is indexed by level and holds what it takes to leave that level. A rise adds the
// entries from the old level up to the one before the new: 5 to 6 gives 100 + 10 - 30 = 80. A fall
// subtracts them: 5 to 3 gives 10 - 30 - (40 + 70) = -130.
TEST_F(RewardBundlesTest, ExperienceGainedBetweenTwoLevels) {
    store->getGlobalVals().UserLevelExp = {0, 10, 20, 40, 70, 100, 150};
    struct DeltaCase {
        int newLevel, newExp, oldLevel, oldExp;
        int gained;
    };
    const std::vector<DeltaCase> cases = {
        {6, 10, 5, 30, 80},    // one level up
        {5, 90, 5, 30, 60},    // the same level
        {6, 5, 3, 35, 180},    // three levels up: 40 + 70 + 100 + 5 - 35
        {3, 10, 5, 30, -130},  // back two levels after a reset
    };
    for (const DeltaCase& c : cases) {
        EXPECT_EQ(store->getDeltaExp(c.newLevel, c.newExp, c.oldLevel, c.oldExp), c.gained);
    }
    EXPECT_FALSE(engine::Log::contains("getDeltaExp"));

    // Levels the table does not hold add no experience.
    EXPECT_EQ(store->getDeltaExp(9, 5, 6, 20), 135);
    EXPECT_EQ(store->getDeltaExp(0, 0, -2, 0), 0);
    EXPECT_EQ(engine::Log::count("getDeltaExp"), 2);
}

TEST_F(RewardBundlesTest, FlairGradeFromTheBestBaseAbility) {
    struct FlairCase {
        double best;
        int grade;
    };
    const std::vector<FlairCase> cases = {{0.0, 9},   {69.9, 9},   {70.0, 10},  {84.9, 12},  {95.0, 15},
                                          {99.9, 15}, {100.0, 16}, {114.9, 16}, {115.0, 17}, {1e12, 17}};
    for (const FlairCase& c : cases) {
        SCOPED_TRACE(c.best);
        // The best value visits the four abilities in turn while the others stay at 1.0, so an
        // ability left out of the maximum would fail. In the 0.0 case the others are the best, and
        // 1.0 still gives grade 9.
        for (int which = 0; which < 4; ++which) {
            Player p;
            double* abilities[] = {&p.AttackBase, &p.DefenceBase, &p.ControlBase, &p.GKAbilityBase};
            for (double* a : abilities) *a = 1.0;
            *abilities[which] = c.best;
            EXPECT_EQ(store->getPlayerFlair(p), c.grade);
        }
    }
}

}  // namespace
