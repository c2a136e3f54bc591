#pragma once
// The stand-in server's match: a whole GameResult computed from two line-ups. Ratings come from
// the game's club and player rules (the position weights of the formation table, the line counts,
// the passive and lead skills of game/PassiveSkillEffect.h); each round picks a tactic of the
// tactics table, three attackers and three defenders on the pitch and three duels between them.
// The attack shoots when it wins the first two duels and scores when it wins the third, so every
// goal is a round whose attack wins its shot. Times rise through the match and a goal's HP falls
// with every shot on it. One seeded random source draws everything, so a seed replays a match
// and a forced score gives a match that ends exactly so.
//
// Skill formulas written in Lua are not run here: the game's script engine belongs to the game's
// main thread, and the server answers on its own threads. Factor-list skills are applied.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameResult_types.h"
#include "formationSystem_types.h"
#include "skillSystem_types.h"
#include "userteam_types.h"

namespace clubsim::gameserver {

struct ForcedScore;

// A player's ratings in a line-up.
struct PlayerRatings {
    int32_t id = 0;
    int16_t position = -1;
    double attack = 0, control = 0, defence = 0, keep = 0, hp = 0;
    int16_t activeSkill = -1;
};

class MatchEngine {
public:
    static constexpr int16_t kFullTime = 5400;  // seconds
    static constexpr double kGoalHp = 50000.0;  // a goal's HP at kick-off

    struct Tables {
        std::vector<std::string> tactics;  // ids present in both the tactics and the command tables
        clubsim::structs::FormationSystem formations;
        clubsim::structs::SkillSystem skills;
    };

    void setTables(Tables tables) { tables_ = std::move(tables); }
    const Tables& tables() const { return tables_; }
    void seed(uint64_t seed) { random_.seed(seed); }

    // The ratings of every player on the pitch of the team's current line-up, by position order.
    std::vector<PlayerRatings> rate(const clubsim::structs::Userteam& team);

    // The match of club 0 (left, the user) against club 1; with a forced score it ends so.
    clubsim::structs::GameResult play(const clubsim::structs::Userteam& club0,
                                      const clubsim::structs::Userteam& club1,
                                      const std::optional<ForcedScore>& forced);

private:
    double uniform(double low, double high);
    int pick(const std::vector<double>& weights);

    Tables tables_;
    std::mt19937_64 random_{1};
};

}  // namespace clubsim::gameserver
