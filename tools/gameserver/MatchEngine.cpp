/*
 * Turns two line-ups into a complete match record, drawing chance from one seeded generator.
 * rate() turns a club's current formation into per-player ratings, and play() rates both clubs,
 * deals out the attacking rounds and then settles each round by three duels. uniform() and pick()
 * draw the random numbers and the weighted choices. Player HP and goal HP carry over from round to
 * round within one play() call, while the generator's state carries over from one match to the
 * next. setTables() has to come before play(), because without tactics no round is played.
 */
#include "tools/gameserver/MatchEngine.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/PassiveSkillEffect.h"
#include "game/PositionCodes.h"
#include "tools/gameserver/Faults.h"

namespace clubsim::gameserver {
namespace {

using clubsim::structs::RoundRecord;
using clubsim::structs::Userteam;

// Returns a pointer into the team, so it holds only as long as the team's formations stay
// unchanged. Null means the current id names no formation; rate() then gives an empty side and
// play() records no rounds.
const clubsim::structs::TeamFormation* currentFormation(const Userteam& team) {
    auto found = team.Formations.find(team.CurrentFormationId);
    return found == team.Formations.end() ? nullptr : &found->second;
}

// The passive or lead skills of a card, applied to its four ratings; formulas in Lua are left out
// (see the header).
void applySkills(const std::vector<clubsim::structs::Skill>& skills, clubsim::structs::SkillSystem& table,
                 PlayerRatings& r) {
    // Each call gets the same four ratings, so a later skill starts from what the earlier ones
    // left.
    for (const clubsim::structs::Skill& skill : skills) {
        auto definition = table.PassiveSkills.find(skill.Id);
        // Ids missing from the table are passed over, so an unknown skill leaves the ratings as
        // they were.
        if (definition == table.PassiveSkills.end() || definition->second.IsLua) continue;
        tq::calcPassiveSkillEffect(&r.attack, &r.defence, &r.control, &r.keep, definition->second,
                                   skill.Level);
    }
}

// One side of a round: the player, his power and what he has left.
struct Slot {
    // Points into play()'s rated sides, which must not be resized while a round is worked out.
    // Null when nobody could be chosen, and the power is then 0.
    const PlayerRatings* player = nullptr;
    double power = 0;
};

}  // namespace

// Every draw advances the shared generator, so adding, dropping or reordering a draw changes
// everything after it for the same seed.
double MatchEngine::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// Picks an index with a chance proportional to its weight, or -1 when the weights sum to nothing.
// With weights 1, 3, 0, 2 and a roll of 3.5, the first entry takes 1 off, and the remaining 2.5 is
// below 3, so index 1 is picked.
int MatchEngine::pick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    if (total <= 0) return -1;
    double roll = uniform(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (roll < weights[i]) return int(i);
        roll -= weights[i];
    }
    // Rounding in the subtractions can leave the roll just past the last entry; the last one with
    // a positive weight then takes it.
    for (size_t i = weights.size(); i-- > 0;)
        if (weights[i] > 0) return int(i);
    return -1;
}

std::vector<PlayerRatings> MatchEngine::rate(const Userteam& team) {
    std::vector<PlayerRatings> out;
    const clubsim::structs::TeamFormation* formation = currentFormation(team);
    if (formation == nullptr) return out;
    // The counts come from the occupied positions of the formation, before the cards are looked
    // up, and feed the line bonuses below.
    int forwards = 0, midfielders = 0, defenders = 0;
    for (const auto& place : formation->TeamPositions.position2players) {
        const tq::PositionBand band = tq::positionBand(place.first);
        forwards += band == tq::PositionBand::Forward;
        midfielders += band == tq::PositionBand::Midfield;
        defenders += band == tq::PositionBand::Defence;
    }
    const clubsim::structs::DefaultFormation* defined = nullptr;
    auto found = tables_.formations.Id2DefaultFormations.find(int16_t(formation->FormationId));
    if (found != tables_.formations.Id2DefaultFormations.end()) defined = &found->second;
    const clubsim::structs::Player* captain = nullptr;
    // Looked up among all the club's cards, not just those on the pitch.
    auto captainCard = team.Players.find(formation->Captain);
    if (captainCard != team.Players.end()) captain = &captainCard->second;

    for (const auto& place : formation->TeamPositions.position2players) {
        auto card = team.Players.find(int32_t(place.second));
        // A place whose card the club does not hold is skipped, so the result can be shorter than
        // the formation.
        if (card == team.Players.end()) continue;
        const clubsim::structs::Player& player = card->second;
        clubsim::structs::PosExtraWeights weights;
        if (defined != nullptr) {
            auto w = defined->Pos2Weights.find(place.first);
            if (w != defined->Pos2Weights.end()) weights = w->second;
        }
        // The weights and line counts of the game's player power rule.
        const std::string line = tq::positionLine(place.first);
        // Each line count adds one percent per player to the rating that belongs to that line, and
        // goalkeepers gain from the number of defenders. A forward with attack weight 20 and
        // Attack 500 beside two other forwards gets (20 + 100 + 3) * 500 / 100 = 615.
        const double f = line == "F" ? forwards : 0;
        const double m = (line == "AM" || line == "M" || line == "DM") ? midfielders : 0;
        const double d = line == "D" ? defenders : 0;
        const double k = line == "GK" ? defenders : 0;
        PlayerRatings r;
        r.id = card->first;
        r.position = place.first;
        r.attack = (weights.AttackWeight + 100 + f) * player.Attack / 100;
        r.control = (weights.ControlWeight + 100 + m) * player.Control / 100;
        r.defence = (weights.DefendWeight + 100 + d) * player.Defence / 100;
        r.keep = (weights.KeepWeight + 100 + k) * player.GKAbility / 100;
        r.hp = player.Stamia;
        applySkills(player.PassiveSkills, tables_.skills, r);
        // The captain's lead skills go to every player on the pitch, himself included, after that
        // player's own passives.
        if (captain != nullptr) applySkills(captain->LeadSkills, tables_.skills, r);
        if (!player.ActiveSkills.empty()) r.activeSkill = player.ActiveSkills.front().Id;
        out.push_back(r);
    }
    return out;
}

clubsim::structs::GameResult MatchEngine::play(const Userteam& club0, const Userteam& club1,
                                               const std::optional<ForcedScore>& forced) {
    clubsim::structs::GameResult result;
    result.__set_GameFullTime(kFullTime);
    result.__set_GkInitHp0(kGoalHp);
    result.__set_GkInitHp1(kGoalHp);
    std::vector<PlayerRatings> sides[2] = {rate(club0), rate(club1)};
    // Remaining HP by card id for both clubs, bench included. Rounds lower it, and it steers who
    // is chosen later.
    std::map<int32_t, double> hp;
    for (const Userteam* team : {&club0, &club1}) {
        for (const auto& card : team->Players) hp[card.first] = card.second.Stamia;
    }
    for (const auto& side : sides)
        for (const PlayerRatings& r : side) hp[r.id] = r.hp;
    result.__set_InitialHps(hp);
    // Leaves a result with the full time, goal HP and starting HPs but no rounds, even for a
    // forced score. It also keeps the tactic pick below from taking a remainder by zero.
    if (tables_.tactics.empty() || sides[0].empty() || sides[1].empty()) return result;

    const int wanted0 = forced ? forced->score0 : 0;
    const int wanted1 = forced ? forced->score1 : 0;
    int rounds = 10 + int(uniform(0, 7));
    // A plain match has 10 to 16 rounds. A forced 9:8 needs at least 19, and the two spare rounds
    // guarantee that the reassignment loops below find a round to turn.
    if (forced) rounds = std::max(rounds, wanted0 + wanted1 + 2);

    // Who attacks each round: the side with more control attacks more often.
    double control[2] = {0, 0};
    for (int s = 0; s < 2; ++s)
        for (const PlayerRatings& r : sides[s]) control[s] += r.control;
    // Control of 900 against 600 gives club 0 a 0.6 chance of each round; the clamp leaves even a
    // far weaker side 30 percent.
    const double share0 = std::clamp(control[0] / std::max(1.0, control[0] + control[1]), 0.3, 0.7);
    std::vector<int> attacker(static_cast<size_t>(rounds), 0);
    for (int& a : attacker) a = uniform(0, 1) < share0 ? 0 : 1;
    std::vector<int> goalRound(static_cast<size_t>(rounds), -1);  // forced: 1 a goal, 0 none; -1 free
    if (forced) {
        auto count = [&](int side) { return int(std::count(attacker.begin(), attacker.end(), side)); };
        while (count(0) < wanted0) *std::find(attacker.begin(), attacker.end(), 1) = 0;
        // Ends because too few rounds for club 1 means club 0 holds more than its goals need, so
        // each pass can turn one.
        while (count(1) < wanted1) {
            // Turn a club-0 round that is not needed for its goals.
            for (int& a : attacker)
                if (a == 0 && count(0) > wanted0) {
                    a = 1;
                    break;
                }
        }
        for (int side = 0; side < 2; ++side) {
            std::vector<int> own;
            for (int i = 0; i < rounds; ++i)
                if (attacker[size_t(i)] == side) own.push_back(i);
            // Shuffling spreads the goals over the side's rounds instead of bunching them at the
            // start.
            std::shuffle(own.begin(), own.end(), random_);
            const int goals = side == 0 ? wanted0 : wanted1;
            for (size_t i = 0; i < own.size(); ++i) goalRound[size_t(own[i])] = int(i) < goals ? 1 : 0;
        }
    }

    double goalHp[2] = {kGoalHp, kGoalHp};
    const int step = kFullTime / (rounds + 1);
    int score[2] = {0, 0};
    for (int i = 0; i < rounds; ++i) {
        const int a = attacker[size_t(i)];
        const int d = 1 - a;
        RoundRecord round;
        // The remainder covers a draw that rounds up to the list's size.
        round.__set_TacticsID(
            tables_.tactics[size_t(uniform(0, double(tables_.tactics.size()))) % tables_.tactics.size()]);
        round.__set_AttackClub(int16_t(a));
        round.__set_DefendClub(int16_t(d));
        // The shift is at most a third of a step, so neighbouring rounds cannot swap. With 12
        // rounds the step is 415: the first falls within 277 to 553 and the second no earlier than
        // 692.
        round.__set_Time(int16_t(step * (i + 1) + int(uniform(-step / 3.0, step / 3.0))));

        // Three attackers (the last one shoots) and three defenders (the last one keeps goal).
        std::set<int32_t> used;
        auto choose = [&](const std::vector<PlayerRatings>& side, double keeperW, double defW, double midW,
                          double fwdW) -> const PlayerRatings* {
            std::vector<double> weights;
            for (const PlayerRatings& r : side) {
                const tq::PositionBand band = tq::positionBand(r.position);
                double w = band == tq::PositionBand::Keeper     ? keeperW
                           : band == tq::PositionBand::Defence  ? defW
                           : band == tq::PositionBand::Midfield ? midW
                                                                : fwdW;
                // Keeps a player from filling two places in the same round.
                if (used.count(r.id) != 0) w = 0;
                if (hp[r.id] <= 0) w *= 0.05;  // tired players still play, rarely
                weights.push_back(w);
            }
            const int chosen = pick(weights);
            if (chosen < 0) return nullptr;
            used.insert(side[size_t(chosen)].id);
            return &side[size_t(chosen)];
        };
        Slot attack[3], defend[3];
        attack[0].player = choose(sides[a], 0, 1, 3, 2);
        attack[1].player = choose(sides[a], 0, 1, 3, 3);
        attack[2].player = choose(sides[a], 0, 0.5, 2, 4);
        defend[2].player = choose(sides[d], 1, 0, 0, 0);
        if (defend[2].player == nullptr) defend[2].player = choose(sides[d], 0, 3, 1, 0.5);
        defend[0].player = choose(sides[d], 0, 3, 2, 1);
        defend[1].player = choose(sides[d], 0, 3, 2, 1);

        auto rating = [](const PlayerRatings* p, int duel, bool attacking) {
            if (p == nullptr) return 0.0;
            if (attacking)
                return duel == 0 ? p->control : duel == 1 ? (p->control + p->attack) / 2 : p->attack;
            return duel == 2 ? std::max(p->keep, p->defence * 0.5) : p->defence;
        };
        bool won[3];
        for (int k = 0; k < 3; ++k) {
            attack[k].power = rating(attack[k].player, k, true) * uniform(0.8, 1.2);
            defend[k].power = rating(defend[k].player, k, false) * uniform(0.8, 1.2);
            // A tie goes to the defence, so a missing attacker, with power 0, cannot win.
            won[k] = attack[k].power > defend[k].power;
        }
        // A forced outcome bends the duels it needs: the side that must lose a duel plays it
        // below the winner's power.
        auto bend = [&](int k, bool attackWins) {
            if (won[k] == attackWins) return;
            Slot& winner = attackWins ? attack[k] : defend[k];
            Slot& loser = attackWins ? defend[k] : attack[k];
            if (winner.player == nullptr) return;  // nobody to win it
            // With zero power the loser could not be put below the winner.
            if (winner.power <= 0) winner.power = 1;
            // A winner at 200 leaves the loser between 120 and 190, so the recorded powers agree
            // with the outcome.
            loser.power = winner.power * uniform(0.6, 0.95);
            won[k] = attackWins;
        };
        if (goalRound[size_t(i)] == 1) {
            for (int k = 0; k < 3; ++k) bend(k, true);
        } else if (goalRound[size_t(i)] == 0 && won[0] && won[1] && won[2]) {
            // Losing only the last duel keeps the shot but turns it into a save. Rounds that
            // already failed need no change.
            bend(2, false);
        }
        const bool hasShoot = won[0] && won[1] && attack[2].player != nullptr;
        const bool goal = hasShoot && won[2];

        auto fill = [&](Slot& slot, int32_t& id, double& power, int16_t& skill, double& hpLeft, double cost) {
            id = slot.player ? slot.player->id : -1;
            power = slot.power;
            skill = slot.player ? slot.player->activeSkill : int16_t(-1);
            if (slot.player) {
                // HP is charged after the duels, so it affects later choices but not this round's
                // power. It stops at zero.
                hp[id] = std::max(0.0, hp[id] - cost);
                hpLeft = hp[id];
            }
        };
        double unusedHp = 0;
        fill(attack[0], round.AttackPlayer0, round.AttackPower0, round.AttackSkill0, round.AttackHp0, 6);
        fill(attack[1], round.AttackPlayer1, round.AttackPower1, round.AttackSkill1, round.AttackHp1, 6);
        fill(attack[2], round.AttackPlayer2, round.AttackPower2, round.AttackSkill2, round.AttackHp2, 8);
        fill(defend[0], round.DefendPlayer0, round.DefendPower0, round.DefendSkill0, round.DefendHp0, 4);
        fill(defend[1], round.DefendPlayer1, round.DefendPower1, round.DefendSkill1, round.DefendHp1, 4);
        fill(defend[2], round.DefendPlayer2, round.DefendPower2, round.DefendSkill2, round.DefendHp2, 2);
        (void)unusedHp;

        double taken = 0;
        if (hasShoot) {
            const double share =
                std::clamp(attack[2].power / std::max(1.0, attack[2].power + defend[2].power), 0.1, 0.9);
            // A goal costs twice as much as a save. Powers of 300 against 200 give a share of 0.6,
            // so 7500 for a goal and 3750 for a save, capped at what the goal has left.
            taken = std::min(goalHp[d], kGoalHp * share / (goal ? 4 : 8));
            goalHp[d] -= taken;
        }
        round.__set_HasShoot(hasShoot);
        round.__set_IsAttackWin(goal);
        // The two fields differ in kind: this one is the HP the shot took from the defending goal,
        // the next is what remains of the attacking club's own goal.
        round.__set_DefendGkHp(taken);
        round.__set_AttackGkHp(goalHp[a]);
        if (goal) ++score[a];
        result.RoundRecords.push_back(round);
    }
    // The score is counted from the rounds as played, so it matches the recorded goals.
    result.__set_Score0(int16_t(score[0]));
    result.__set_Score1(int16_t(score[1]));
    return result;
}

}  // namespace clubsim::gameserver
