#pragma once
// One player of a match club: its own copy of the player card, its place in the club, its
// stamina in the match, the score and active skill that a tactic gave it, and the values per
// active skill that the power computation fills. The club owns its players through shared
// pointers; tactic candidates hold copies by value, a default-built player with IsNullPlayer
// set standing for an empty slot.
#include <map>
#include <string>

#include "Player_types.h"
#include "skillSystem_types.h"

namespace tq {

class AClub;

class APlayer {
public:
    // Values per active skill id; the key -1 holds the values with no active skill in use.
    using ValuesBySkill_t = std::map<int, float>;

    APlayer() = default;
    explicit APlayer(clubsim::structs::Player& card);
    APlayer(const APlayer& other) = default;
    APlayer& operator=(const APlayer& other) = default;

    virtual clubsim::structs::Player& getPlayerData() { return PlayerData; }
    virtual void setPlayerData(const clubsim::structs::Player& card) { PlayerData = card; }
    virtual float getHP() const { return HP; }
    virtual void setHP(float hp) { HP = hp; }
    virtual AClub* getCurrentClub() const { return CurrentClub; }
    virtual void setCurrentClub(AClub* club) { CurrentClub = club; }
    virtual float getFightValue() const { return FightValue; }
    virtual void setFightValue(float value) { FightValue = value; }
    virtual int getInstantId() const { return InstantId; }
    virtual void setInstantId(int id) { InstantId = id; }
    virtual bool getIsNullPlayer() const { return IsNullPlayer; }
    virtual void setIsNullPlayer(bool isNull) { IsNullPlayer = isNull; }
    virtual int getActiveSkillId() const { return ActiveSkillId; }
    virtual void setActiveSkillId(int id) { ActiveSkillId = id; }
    // A working-context value that points at this player is cleared.
    virtual ~APlayer();

    // The code of the first position, in ascending code order, that the club's current
    // formation gives this player; -1 without club, formation or position.
    int getCurrentPosition();
    // "F" (140 and above), "AM" (110-139), "M" (80-109), "DM" (50-79), "D" (20-49), "GK" (10),
    // "" for any other code and for a player without position.
    std::string getPlayerLine();

    // The passive-table record of the first lead skill (a missing one is entered as an empty
    // record); null without lead skills.
    clubsim::structs::PassiveSkillInfo* getLeadSkillInfo();
    // The first own active skill the Lua filter accepts (each tested as the working active
    // skill); failing that, one drawn at random among the table's normal skills that it
    // accepts; null when none does.
    clubsim::structs::ActiveSkillInfo* getActiveSkillByFilter(const std::string& filter);
    // The first own active skill whose key string holds every non-empty comma-separated key.
    clubsim::structs::ActiveSkillInfo* getActiveSkillByKeys(const std::string& keys);
    // "Attack", "Defence", "Control", "Keep" or "HP" under the active skill that the filter
    // picks (key -1 when none is picked or none was computed for it); a missing entry is
    // entered as 0. Any other name gives 0.
    float getFixedProperty(const std::string& name, const std::string& filter);

    // Fills the five value tables, HP and InitHp from the card, the position's weights and
    // line, the passive skills, the captain's lead skills and each active skill.
    void preCalculatePower();

    // Sets HP and InitHp.
    void setInitHp(float hp);
    // HP back to InitHp.
    void refresh();
    // The card's display name.
    const std::string& getName();

    clubsim::structs::Player PlayerData;
    float HP = 4.0f;
    AClub* CurrentClub = nullptr;  // not owned
    float FightValue = 0.0f;
    int InstantId = 0;
    bool IsNullPlayer = false;
    int ActiveSkillId = -1;
    ValuesBySkill_t AttackBySkill;
    ValuesBySkill_t ControlBySkill;
    ValuesBySkill_t DefenceBySkill;
    ValuesBySkill_t KeepBySkill;
    ValuesBySkill_t HpBySkill;
    // Starts as HP does, so refreshing a player that has no initial HP yet keeps its HP.
    float InitHp = 4.0f;
};

}  // namespace tq
