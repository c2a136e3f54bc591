/*
 * Builds a three-level tree of group, achievement and star from flat rows, then marks stars as
 * unlocked or claimed and counts what is left to claim. Rows have to be loaded before
 * setLockFlags, which only touches stars already in the tree and keeps no flags for later ones.
 * Loading a row again overwrites its star's marks with the row's own, so the flags must be applied
 * again afterwards.
 */
#include "game/AchievementManager.h"

#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tq {

AchievementManager* AchievementManager::sharedAchievementManager() {
    // The initialiser runs once, so the reset handler is registered once. A reset empties the
    // object in place rather than replacing it, which keeps pointers obtained earlier valid.
    static AchievementManager* manager = [] {
        auto* created = new AchievementManager();
        engine::Runtime::onReset([created] {
            created->AchievementSystem = clubsim::structs::AchievementSystem();
            created->AchievementParams.clear();
        });
        return created;
    }();
    return manager;
}

AchievementManager::~AchievementManager() {
    AchievementSystem.AchievementGroups.clear();
    AchievementParams.clear();
}

clubsim::structs::AchievementSystem& AchievementManager::getAchievementSystem() {
    return AchievementSystem;
}

void AchievementManager::setAchievementSystem(const clubsim::structs::AchievementSystem& system) {
    // The getter hands out a reference to this same member, so a caller may pass it straight back;
    // that is then no work.
    if (&system != &AchievementSystem) AchievementSystem = system;
}

AchievementManager::Params_t& AchievementManager::getAchievementParams() {
    return AchievementParams;
}

void AchievementManager::setAchievementParams(const Params_t& params) {
    if (&params != &AchievementParams) AchievementParams = params;
}

void AchievementManager::initAchievementSystem(std::vector<clubsim::structs::AchievementRow>& rows) {
    auto& groups = AchievementSystem.AchievementGroups;
    for (const auto& row : rows) {
        // Cutting a larger id to 16 bits would file it over another star.
        if (row.ID < INT16_MIN || row.ID > INT16_MAX) {
            // For example, 40000 cut to 16 bits would become -25536.
            engine::log("initAchievementSystem: achievement %d does not fit a star id, skipped", row.ID);
            continue;
        }
        // The name comes from the first row that mentions the group; later rows with another
        // GroupName do not change it. Achievements below follow the same rule.
        auto group = groups.find(row.GroupID);
        if (group == groups.end()) {
            clubsim::structs::AchievementGroup fresh;
            fresh.__set_ID(row.GroupID);
            fresh.__set_Name(row.GroupName);
            group = groups.emplace(row.GroupID, fresh).first;
        }
        auto& achievements = group->second.Achievements;
        auto achievement = achievements.find(row.TypeID);
        if (achievement == achievements.end()) {
            clubsim::structs::Achievement fresh;
            fresh.__set_ID(row.TypeID);
            fresh.__set_Name(row.TypeName);
            achievement = achievements.emplace(row.TypeID, fresh).first;
        }
        const int16_t id = int16_t(row.ID);
        // Creates the star on first sight. When two rows share group, type and id, the later one
        // wins.
        clubsim::structs::StarAchievement& star = achievement->second.StarAchievements[id];
        star.__set_ID(id);
        star.__set_Star(row.StarLevel);
        star.__set_Description(row.Brief);
        star.__set_ContitionScript(row.FinishCondition);
        star.__set_PercentScript(row.ProgressExpression);
        star.__set_BonusSoftMoney(row.BonusSoftMoney);
        star.__set_BonusHardMoney(row.BonusHardMoney);
        star.__set_IsUnlocked(row.IsUnlocked);
        star.__set_HasReceiveReward(row.HasReceiveReward);
        // The maps are filled through references, which does not mark them as set the way a __set_
        // call would, so the marks are made by hand.
        group->second.__isset.Achievements = true;
        achievement->second.__isset.StarAchievements = true;
    }
    if (!rows.empty()) AchievementSystem.__isset.AchievementGroups = true;
}

void AchievementManager::setLockFlags(std::map<int32_t, bool>& flags) {
    // An empty map changes nothing; it does not lock the stars again.
    if (flags.empty()) return;
    for (auto& group : AchievementSystem.AchievementGroups) {
        for (auto& achievement : group.second.Achievements) {
            for (auto& entry : achievement.second.StarAchievements) {
                auto& star = entry.second;
                auto flag = flags.find(int32_t(star.ID));
                if (flag == flags.end()) continue;
                // The key's presence unlocks and its value only says whether the reward was taken:
                // with {12: false, 13: true}, star 12 can be claimed, 13 is already claimed and 14
                // keeps its marks.
                star.__set_IsUnlocked(true);
                star.__set_HasReceiveReward(flag->second);
            }
        }
    }
}

int AchievementManager::getUnlockedAchievementCount() {
    int count = 0;
    for (const auto& group : AchievementSystem.AchievementGroups) {
        for (const auto& achievement : group.second.Achievements) {
            for (const auto& entry : achievement.second.StarAchievements) {
                if (entry.second.IsUnlocked && !entry.second.HasReceiveReward) {
                    ++count;
                    // One claimable star is enough for its achievement: with star 1 claimed and
                    // stars 2 and 3 unlocked but unclaimed, the achievement adds 1, not 2.
                    break;
                }
            }
        }
    }
    return count;
}

}  // namespace tq
