#pragma once
// A match club: the match-side view of one team record, with one match player per card of the
// record (shared pointers, by player id), line counts of the current formation, the players'
// HP from the server, and the tactics choice of one attack against an opponent club. Clubs
// live while a match is prepared, previewed, played back or replayed, and during one team
// strength computation. Main thread only.
#include <boost/shared_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "TeamFormation_types.h"
#include "game/APlayer.h"
#include "game/PositionCodes.h"
#include "tacticsSystem_types.h"
#include "userteam_types.h"

namespace tq {

struct SelectTactics;

class AClub {
public:
    using APlayers_t = std::map<int, boost::shared_ptr<APlayer>>;
    using Candidates_t = std::vector<boost::shared_ptr<SelectTactics>>;

    // An empty club.
    AClub() = default;
    // A copy of the team record with a match player for every card of it.
    explicit AClub(clubsim::structs::Userteam& team);
    AClub(const AClub&) = delete;
    AClub& operator=(const AClub&) = delete;

    virtual clubsim::structs::Userteam& getTeamData() { return TeamData; }
    // Replaces the record; the match players are not rebuilt.
    virtual void setTeamData(const clubsim::structs::Userteam& team) { TeamData = team; }
    // The stored captain pointer, which only setCaptain changes (compare getCaptain()).
    virtual APlayer* getCaptain() const { return Captain; }
    virtual void setCaptain(APlayer* captain) { Captain = captain; }
    virtual double getGkHp() const { return GkHp; }
    virtual void setGkHp(double hp) { GkHp = hp; }
    virtual double getGkHpInit() const { return GkHpInit; }
    virtual void setGkHpInit(double hp) { GkHpInit = hp; }
    virtual std::string getProfile() const { return Profile; }
    virtual void setProfile(std::string profile) { Profile = std::move(profile); }
    virtual ~AClub();

    // One match player per card of TeamData, each pointing back at this club, then refreshed.
    void initAPlayers();
    // The line-up under the current formation id, or null.
    clubsim::structs::TeamFormation* getCurrentFormation();
    // The match player under the id, or null.
    APlayer* getPlayer(int id);
    // The match player named captain by the current formation, or null.
    APlayer* getCaptain();
    // Filled positions of the current formation among the forwards (140 and above),
    // midfielders (50-139) and defenders (20-49).
    int getFCount();
    int getMCount();
    int getDCount();
    // Every player's HP and initial HP from the map; an id the map lacks is entered in it
    // with 0.
    void initHpsFromServer(std::map<int, double>& hps);
    // preCalculatePower on every player, ascending id.
    void preCalcutePowers();
    // refresh on every player, ascending id.
    void refreshPlayers();

    // --- Tactics choice ---------------------------------------------------------------------
    // Every tactic of the store's table may be used its TriggerMax times.
    void initTacticsSystem();
    // The remaining uses; an unknown tactic is entered with 0.
    int getTacticsRemainTriggerCount(std::string tacticId);
    // One use less, never below 0.
    void subTacticsRemainTriggerCount(std::string tacticId);
    // The tactic's HP cost per attacker: CostHp over the number of attack filters set.
    float getAttackHpCost2(clubsim::structs::TacticsInfo& tactic);
    // The best candidate that the filter admits among those with at least minHp, rated by the
    // sorter (which sets its fight value) with the technique filter as active-skill filter;
    // it is taken out of the map. Null when none is admitted.
    APlayer* getPlayerBy(APlayers_t& candidates, std::string& filter, std::string& sorter,
                         std::string& tecFilter, float minHp);
    // The three players of this club for the tactic's attack (empty when the tactic is used up
    // or a slot finds nobody) or for its defence against the given attackers.
    boost::shared_ptr<SelectTactics> get3Player(clubsim::structs::TacticsInfo& tactic, bool attack,
                                                std::vector<APlayer*>* oppoAttackers);
    // Appends this club's three defenders of the tactic (null for an empty slot).
    void getDefendPlayers(std::vector<APlayer*>& defenders, clubsim::structs::TacticsInfo& tactic,
                          std::vector<APlayer*>* attackers);
    // Appends every candidate of the sorted list that equals the reference in cost and in the
    // six players; the reference itself always.
    void getEqualTactics(Candidates_t& sorted, SelectTactics* reference, Candidates_t* equal);
    // Chooses the tactic of one attack on the opponent: the best candidates by the tactic
    // order, one of the equal best drawn at random. Appends the chosen attackers of this club
    // and defenders of the opponent, copies the row and returns the candidate; empty (outputs
    // untouched) when no tactic can be played.
    boost::shared_ptr<SelectTactics> getTeamTactics(std::vector<APlayer*>& attackers,
                                                    std::vector<APlayer*>& defenders,
                                                    clubsim::structs::TacticsInfo& tactic, AClub* opponent);

    clubsim::structs::Userteam TeamData;
    APlayer* Captain = nullptr;  // not owned
    double GkHp = 0.0;
    double GkHpInit = 0.0;
    std::string Profile;
    APlayers_t APlayers;
    std::map<std::string, int> TacticsRemainTriggerCounts;

private:
    int countFilledPositions(PositionBand band);
};

}  // namespace tq
