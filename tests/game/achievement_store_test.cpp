/*
 * Feeds achievement rows to the shared manager and checks the tree it builds from them: groups
 * hold achievements, and achievements hold stars. The rows come first, because lock flags are
 * matched by star id to stars already in the tree; the claim count is then worked out from those
 * marks. The manager is one shared object that is emptied between tests and not replaced.
 */
#include "game/AchievementManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

using clubsim::structs::AchievementRow;

class AchievementStoreTest : public ::testing::Test {
protected:
    // Clears what an earlier test left in the shared manager, then captures the log, which the
    // test of refused ids counts.
    void SetUp() override {
        engine::Runtime::resetAll();
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Runtime::resetAll();
    }

    // Fetched when the fixture is constructed, before SetUp resets everything. It stays valid
    // because a reset empties this object and keeps its address.
    tq::AchievementManager* manager = tq::AchievementManager::sharedAchievementManager();
};

// Most fields follow from the id, so a star shows which row filled it: id 11 gives star level 11 %
// 3 + 1 = 3, soft money 110 and hard money 11.
AchievementRow row(int32_t id, int16_t group, int16_t type, const std::string& groupName = "",
                   const std::string& typeName = "") {
    AchievementRow r;
    r.ID = id;
    r.GroupID = group;
    r.GroupName = groupName;
    r.TypeID = type;
    r.TypeName = typeName;
    r.StarLevel = int8_t(id % 3 + 1);
    r.Brief = "brief " + std::to_string(id);
    r.FinishCondition = "cond " + std::to_string(id);
    r.ProgressExpression = "pct " + std::to_string(id);
    r.BonusSoftMoney = id * 10;
    r.BonusHardMoney = int16_t(id);
    return r;
}

// Star ids of the tree, walked in order, as group/achievement/star.
std::vector<std::string> walk(tq::AchievementManager* manager) {
    // Both the keys and their order end up in the list, so one comparison shows missing, extra and
    // misplaced stars.
    std::vector<std::string> ids;
    for (const auto& group : manager->getAchievementSystem().AchievementGroups) {
        for (const auto& achievement : group.second.Achievements) {
            for (const auto& star : achievement.second.StarAchievements) {
                ids.push_back(std::to_string(group.first) + "/" + std::to_string(achievement.first) + "/" +
                              std::to_string(star.first));
            }
        }
    }
    return ids;
}

TEST_F(AchievementStoreTest, RowsBuildTheTreeInKeyOrder) {
    // Row 12 stands before row 11 on purpose: the names "League" and "Wins" belong to the first
    // row read, not to the lowest id. Row 21 has an empty group name, which must not blank the one
    // already set.
    std::vector<AchievementRow> rows = {row(12, 2, 5, "League", "Wins"), row(11, 2, 5, "Renamed", "Renamed"),
                                        row(31, 1, 9, "Squad", "Cards"), row(21, 2, 6, "", "Goals")};
    manager->initAchievementSystem(rows);

    EXPECT_EQ(walk(manager), (std::vector<std::string>{"1/9/31", "2/5/11", "2/5/12", "2/6/21"}));
    // This reference is used again after the second initialisation, which works because the tree
    // is extended in place.
    auto& groups = manager->getAchievementSystem().AchievementGroups;
    EXPECT_EQ(groups.at(2).Name, "League") << "a group keeps the name of its first row";
    EXPECT_EQ(groups.at(2).ID, 2);
    EXPECT_EQ(groups.at(2).Achievements.at(5).Name, "Wins");
    EXPECT_EQ(groups.at(2).Achievements.at(5).ID, 5);
    const auto& star = groups.at(2).Achievements.at(5).StarAchievements.at(11);
    EXPECT_EQ(star.ID, 11);
    EXPECT_EQ(star.Star, 3);
    EXPECT_EQ(star.Description, "brief 11");
    EXPECT_EQ(star.ContitionScript, "cond 11");
    EXPECT_EQ(star.PercentScript, "pct 11");
    EXPECT_EQ(star.BonusSoftMoney, 110);
    EXPECT_EQ(star.BonusHardMoney, 11);

    // The tree is not cleared: the same table again overwrites in place, new rows join.
    rows[0].Brief = "second pass";
    // Joins group 1, achievement 9, beside star 31. Row 12, already in the tree, takes on its new
    // text instead.
    rows.push_back(row(32, 1, 9));
    manager->initAchievementSystem(rows);
    EXPECT_EQ(walk(manager), (std::vector<std::string>{"1/9/31", "1/9/32", "2/5/11", "2/5/12", "2/6/21"}));
    EXPECT_EQ(groups.at(2).Achievements.at(5).StarAchievements.at(12).Description, "second pass");
}

TEST_F(AchievementStoreTest, RowIdsOutsideTheStarKeyAreRefused) {
    // Star keys have 16 bits, from -32768 to 32767. Cut to that size, 40000 becomes 40000 - 65536
    // = -25536, the id of the second row. That row and 32767 fit; 40000 and -70000 are the two
    // refusals counted in the log.
    std::vector<AchievementRow> rows = {row(40000, 1, 1), row(-25536, 1, 1), row(-70000, 1, 1),
                                        row(32767, 1, 1)};
    manager->initAchievementSystem(rows);
    EXPECT_EQ(walk(manager), (std::vector<std::string>{"1/1/-25536", "1/1/32767"}))
        << "40000 would have been filed over star -25536";
    EXPECT_EQ(engine::Log::count("does not fit a star id"), 2);
    EXPECT_EQ(manager->getAchievementSystem()
                  .AchievementGroups.at(1)
                  .Achievements.at(1)
                  .StarAchievements.at(-25536)
                  .Description,
              "brief -25536");
}

TEST_F(AchievementStoreTest, LockFlagsMarkStarsAndTheClaimCountFollows) {
    // Achievement 1/1 has three stars, 1/2 two, 2/3 one.
    std::vector<AchievementRow> rows = {row(1, 1, 1), row(2, 1, 1), row(3, 1, 1),
                                        row(4, 1, 2), row(5, 1, 2), row(6, 2, 3)};
    manager->initAchievementSystem(rows);
    EXPECT_EQ(manager->getUnlockedAchievementCount(), 0);

    // Being in the map unlocks a star, and the value tells whether its reward was received. Star 3
    // is not listed and stays locked; 99 matches no star and is passed over.
    std::map<int32_t, bool> flags = {{1, true}, {2, false}, {4, true}, {5, true}, {99, false}};
    manager->setLockFlags(flags);
    auto& stars = manager->getAchievementSystem().AchievementGroups.at(1).Achievements.at(1).StarAchievements;
    EXPECT_TRUE(stars.at(1).IsUnlocked);
    EXPECT_TRUE(stars.at(1).HasReceiveReward);
    EXPECT_TRUE(stars.at(2).IsUnlocked);
    EXPECT_FALSE(stars.at(2).HasReceiveReward);
    EXPECT_FALSE(stars.at(3).IsUnlocked);
    // Counts achievements with at least one star unlocked but unclaimed. Star 2 makes 1/1 count,
    // both stars of 1/2 are claimed, and star 6 of 2/3 is still locked.
    EXPECT_EQ(manager->getUnlockedAchievementCount(), 1) << "1/1 waits for a claim; 1/2 is all claimed";

    std::map<int32_t, bool> none;
    manager->setLockFlags(none);
    EXPECT_TRUE(stars.at(2).IsUnlocked) << "nothing is ever reset";

    // Star 6 adds achievement 2/3. Star 3 is a second unclaimed star in 1/1, which counted
    // already, so the total is 2 and not 3.
    std::map<int32_t, bool> more = {{6, false}, {3, false}};
    manager->setLockFlags(more);
    EXPECT_EQ(manager->getUnlockedAchievementCount(), 2) << "an achievement counts once";
}

TEST_F(AchievementStoreTest, OneStoreWhoseSettersCopy) {
    EXPECT_EQ(tq::AchievementManager::sharedAchievementManager(), manager);

    clubsim::structs::AchievementSystem tree;
    tree.AchievementGroups[4].Name = "copied";
    // Writing into the map directly does not set this flag, so the test sets it and checks that
    // the copy carries it along.
    tree.__isset.AchievementGroups = true;
    manager->setAchievementSystem(tree);
    tree.AchievementGroups[4].Name = "changed later";
    EXPECT_EQ(manager->getAchievementSystem().AchievementGroups.at(4).Name, "copied");
    EXPECT_TRUE(manager->getAchievementSystem().__isset.AchievementGroups);
    // Hands the manager its own tree. A setter that cleared its content before copying would lose
    // everything here; the parameters get the same check below.
    manager->setAchievementSystem(manager->getAchievementSystem());
    EXPECT_EQ(manager->getAchievementSystem().AchievementGroups.size(), 1u);

    manager->setAchievementParams({{"wins", 3.0}});
    manager->setAchievementParams(manager->getAchievementParams());
    EXPECT_EQ(manager->getAchievementParams(), (tq::AchievementManager::Params_t{{"wins", 3.0}}));

    engine::Runtime::resetAll();
    EXPECT_TRUE(manager->getAchievementSystem().AchievementGroups.empty());
    EXPECT_TRUE(manager->getAchievementParams().empty());
}

}  // namespace
