// The store's club rules for the menus: a card's abilities, whether it fits a position, the
// strength of a line-up, and the HP cost shares of a tactic.
#include <climits>
#include <cmath>

#include "game/AClub.h"
#include "game/GlobalData.h"
#include "game/PassiveSkillEffect.h"
#include "game/PositionCodes.h"
#include "game/SelectTactics.h"
#include "game/WorkingContext.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// Ability factor by card rank, single-precision constants used widened to double.
const float kRankFactor[] = {1.0f, 1.2f, 1.5f, 1.8f, 2.25f, 2.7f, 3.375f, 4.05f, 5.0625f, 6.075f};
const int kRankCount = int(sizeof kRankFactor / sizeof kRankFactor[0]);

// A rank outside the table takes its nearest end.
double rankFactor(int rank) {
    if (rank < 0 || rank >= kRankCount) {
        const int clamped = rank < 0 ? 0 : kRankCount - 1;
        engine::log("card rank %d outside the rank factors, rank %d used", rank, clamped);
        rank = clamped;
    }
    return kRankFactor[rank];
}

double ability(const clubsim::structs::Player& card, double base) {
    double a = std::pow(1.018399376, base);
    a = a * 100;
    a = a * (1 + 0.05 * card.Level);
    a = a * rankFactor(int(card.Rank));
    return card.UpRate * a;
}

// The position codes and the card flag that fits each.
struct PositionFlag {
    short code;
    int8_t clubsim::structs::Player::*flag;
};
using Card = clubsim::structs::Player;
const PositionFlag kPositionFlags[] = {
    {10, &Card::GK},   {20, &Card::DL},   {30, &Card::DC},  {31, &Card::DC},  {32, &Card::DC},
    {40, &Card::DR},   {50, &Card::ML},   {80, &Card::ML},  {110, &Card::ML}, {60, &Card::MC},
    {61, &Card::MC},   {62, &Card::MC},   {90, &Card::MC},  {91, &Card::MC},  {92, &Card::MC},
    {120, &Card::MC},  {121, &Card::MC},  {122, &Card::MC}, {70, &Card::MR},  {100, &Card::MR},
    {130, &Card::MR},  {140, &Card::LFR}, {150, &Card::ST}, {151, &Card::ST}, {152, &Card::ST},
    {160, &Card::RFR},
};

// The weights of a position in a formation of the table; zeros when either is missing.
clubsim::structs::PosExtraWeights positionWeights(GlobalData& store, int32_t formationId, int16_t code) {
    const auto& formations = store.getFormationSystem().Id2DefaultFormations;
    auto formation = formations.find(int16_t(formationId));
    if (formation == formations.end()) return clubsim::structs::PosExtraWeights();
    auto weights = formation->second.Pos2Weights.find(code);
    return weights != formation->second.Pos2Weights.end() ? weights->second
                                                          : clubsim::structs::PosExtraWeights();
}

// Truncation toward zero that stays defined for values beyond the int range.
int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= double(INT_MAX)) return INT_MAX;
    if (value <= double(INT_MIN)) return INT_MIN;
    return int(value);
}

}  // namespace

double GlobalData::getPlayerAbility(clubsim::structs::Player& player, PlayerAbilityTypes type) {
    switch (type) {
        case ABILITY_ATTACK:
            return ability(player, player.AttackBase);
        case ABILITY_CONTROL:
            return ability(player, player.ControlBase);
        case ABILITY_DEFENCE:
            return ability(player, player.DefenceBase);
        case ABILITY_KEEP:
            return ability(player, player.GKAbilityBase);
    }
    return ability(player, 0.0);
}

bool GlobalData::isPlayerFitPos(clubsim::structs::Player& player, short position) {
    for (const PositionFlag& entry : kPositionFlags) {
        if (entry.code == position) return player.*entry.flag == 1;
    }
    return false;
}

int GlobalData::getTeamStrength(clubsim::structs::Userteam& team,
                                clubsim::structs::TeamFormation& formation) {
    // Skill formulas ask about the working player, which must belong to a club; this one lives
    // for the computation only, and the scope puts the context back before it goes.
    AClub club(team);
    WorkingContextScope scope;

    const auto& places = formation.TeamPositions.position2players;
    int forwards = 0, midfielders = 0, defenders = 0;
    for (const auto& place : places) {
        const PositionBand band = positionBand(place.first);
        forwards += int(band == PositionBand::Forward);
        midfielders += int(band == PositionBand::Midfield);
        defenders += int(band == PositionBand::Defence);
    }
    const double misfit = 0.7f;
    const double tenth = 0.1f, fifth = 0.2f, most = 0.8f;
    auto& passives = SkillSystem.PassiveSkills;
    auto applySkills = [&passives](const std::vector<clubsim::structs::Skill>& skills, double& attack,
                                   double& defence, double& control, double& keep) {
        for (const clubsim::structs::Skill& skill : skills) {
            auto definition = passives.find(skill.Id);
            if (definition == passives.end()) continue;
            calcPassiveSkillEffect(&attack, &defence, &control, &keep, definition->second, skill.Level);
        }
    };

    double total = 0.0;
    for (const auto& place : places) {
        const int32_t playerId = int32_t(place.second);
        auto card = team.Players.find(playerId);
        if (card == team.Players.end()) continue;
        const int16_t code = place.first;
        const PositionBand band = positionBand(code);
        const clubsim::structs::PosExtraWeights weights = positionWeights(*this, formation.FormationId, code);
        const double attackBonus = band == PositionBand::Forward ? forwards : 0;
        const double controlBonus = band == PositionBand::Midfield ? midfielders : 0;
        const double defenceBonus = band == PositionBand::Defence ? defenders : 0;
        const double keepBonus = band == PositionBand::Keeper ? defenders : 0;

        clubsim::structs::Player& player = card->second;
        double attack = ability(player, player.AttackBase) * (weights.AttackWeight + 100 + attackBonus) / 100;
        double control =
            ability(player, player.ControlBase) * (weights.ControlWeight + 100 + controlBonus) / 100;
        double defence =
            ability(player, player.DefenceBase) * (weights.DefendWeight + 100 + defenceBonus) / 100;
        double keep = ability(player, player.GKAbilityBase) * (weights.KeepWeight + 100 + keepBonus) / 100;
        if (!isPlayerFitPos(player, code)) {
            attack *= misfit;
            control *= misfit;
            defence *= misfit;
            keep *= misfit;
        }

        setWorkingPlayer(club.getPlayer(playerId));
        applySkills(player.PassiveSkills, attack, defence, control, keep);
        auto captain = team.Players.find(formation.Captain);
        if (captain != team.Players.end())
            applySkills(captain->second.LeadSkills, attack, defence, control, keep);

        switch (band) {
            case PositionBand::Forward:
                total += fifth * control + most * attack;
                break;
            case PositionBand::Midfield:
                total += tenth * attack + tenth * defence + most * control;
                break;
            case PositionBand::Defence:
                total += fifth * control + most * defence;
                break;
            case PositionBand::Keeper:
                total += keep;
                break;
            case PositionBand::None:
                break;
        }
    }
    return truncateToInt(total / 11);
}

float GlobalData::getDefendHpCost(clubsim::structs::TacticsInfo& tactic) {
    return hpCostPerPlayer(tactic, tactic.OTecFilter0, tactic.OTecFilter1, tactic.OTecFilter2);
}

float GlobalData::getAttackHpCost(clubsim::structs::TacticsInfo& tactic) {
    return hpCostPerPlayer(tactic, tactic.TecFilter0, tactic.TecFilter1, tactic.TecFilter2);
}

}  // namespace tq
