#pragma once
// The six data tables packaged with the game, decoded at start-up in their fixed order:
// formations, tactics, skills, avatars, match command sequences, then the per-channel build
// settings. A table that is missing or does not decode leaves its record as it was (at its
// defaults on a fresh record) with the log line; the others still load and start-up goes on.
#include "AvatarSystem_types.h"
#include "animationFlowSystem_types.h"
#include "formationSystem_types.h"
#include "packageSpecial_types.h"
#include "skillSystem_types.h"
#include "tacticsSystem_types.h"

namespace Thriftserialize {

// The resource names, in load order.
constexpr const char* kFormationsTable = "res/datas/formations.dat";
constexpr const char* kTacticsTable = "res/datas/tactics.dat";
constexpr const char* kSkillsTable = "res/datas/skills.dat";
constexpr const char* kAvatarsTable = "res/datas/avatars.dat";
constexpr const char* kTacticsFlowTable = "res/datas/tacticsflow.dat";
constexpr const char* kPackageSpecialTable = "res/datas/sp.dat";

// Where each table goes; the caller keeps the records for the life of the game.
struct DataTableRecords {
    clubsim::structs::FormationSystem* formations = nullptr;
    clubsim::structs::TacticsSystem* tactics = nullptr;
    clubsim::structs::SkillSystem* skills = nullptr;
    tq::AvatarSystem* avatars = nullptr;
    clubsim::structs::CommandSeqSystem* commandSeqs = nullptr;
    clubsim::structs::PackageSpecial* packageSpecial = nullptr;
};

// Loads the six tables in order, each looked up through the search paths and decoded at once.
// A table that does not load logs "deserialize failed" and "data table not loaded,,<name>".
// True when all six loaded. A null record is skipped and counts as not loaded.
bool loadDataTables(const DataTableRecords& records);

}  // namespace Thriftserialize
