#pragma once
// The achievement tree of the game (group, achievement, star level), built from the flat rows
// of the server configuration, with the user's unlocked and claimed marks, and the counters
// that the achievement condition scripts read. A process-wide store of its own, main thread
// only.
#include <map>
#include <string>
#include <vector>

#include "achievement_types.h"

namespace tq {

class AchievementManager {
public:
    using Params_t = std::map<std::string, double>;

    // The one store, created on first use; a runtime reset empties it.
    static AchievementManager* sharedAchievementManager();

    AchievementManager() = default;

    virtual clubsim::structs::AchievementSystem& getAchievementSystem();
    virtual void setAchievementSystem(const clubsim::structs::AchievementSystem& system);
    virtual Params_t& getAchievementParams();
    virtual void setAchievementParams(const Params_t& params);
    virtual ~AchievementManager();

    // Adds the rows to the tree (which is not cleared first): a missing group or achievement
    // is created with the row's name, and the star level is created or overwritten. A row whose
    // id does not fit the tree's 16-bit star key is refused with a log line.
    void initAchievementSystem(std::vector<clubsim::structs::AchievementRow>& rows);
    // Every star whose id is a key becomes unlocked, claimed as the value says; other stars
    // are left as they are.
    void setLockFlags(std::map<int32_t, bool>& flags);
    // Achievements with at least one star unlocked and not yet claimed.
    int getUnlockedAchievementCount();

private:
    clubsim::structs::AchievementSystem AchievementSystem;
    Params_t AchievementParams;
};

}  // namespace tq
