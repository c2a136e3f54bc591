#pragma once
// The stand-in server's world: a folder of readable JSON (records in the record tool's JSON form,
// docs/gameserver.md lists the files) read once at start. It holds what every player sees the same:
// the server list, the configuration record, the avatar and emblem catalogues, the starter squad,
// the story chapters with their opponent clubs, notices, broadcasts, friends and the line-ups of
// the world's other clubs, gift codes, the
// answers of calls that have no effect of their own, and the pictures folder.
//
// The ids of formations, tactics, skills and avatars that the world uses are listed once, in
// ids.json, and every other file is checked against that list when the world loads; aligning the
// world with other data tables is then an edit of that one file.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "clubBase_types.h"
#include "getAvatarSymbol_types.h"
#include "getBroadcasting_types.h"
#include "getChapters_types.h"
#include "getFriends_types.h"
#include "getServerList_types.h"
#include "getSystemNotice_types.h"
#include "getTasks_types.h"
#include "globalVals_types.h"
#include "goods_types.h"
#include "guild_types.h"
#include "reward_types.h"
#include "tools/gameserver/ServerClock.h"
#include "userbase_types.h"
#include "userteam_types.h"

namespace clubsim::gameserver {

// The ids the world may name, from ids.json.
struct WorldIds {
    std::set<int16_t> formations;
    std::vector<std::string> tactics;  // in file order: the match draws from them
    std::set<int16_t> activeSkills;
    std::set<int16_t> passiveSkills;
    std::set<int32_t> avatars;
    std::set<int32_t> symbols;
};

// A line-up of catalogue cards: the formation and the card ids (PlayersDic keys), one per
// position of the formation in its order, and the captain's card (0: the first card).
struct LineUp {
    int32_t formationId = 0;
    std::vector<int32_t> cards;
    int32_t captain = 0;
    std::vector<int32_t> bench;  // cards that join the squad without a position
};

// A story stage's opponent: its club base (costs and gains), its line-up and its drops.
struct StageClub {
    int32_t id = 0;
    std::string name;
    clubsim::structs::ClubBase base;
    LineUp lineUp;
    std::vector<int32_t> drops;  // GoodsDic ids: one of each with every win
    int chapterId = 0;
    int mode = 0;  // 0 normal, 1 hard, 2 event
};

// An account the world brings along (a demo login): its token and its one user.
struct WorldAccount {
    std::string accountId;
    std::string accountToken;
    int32_t userId = 0;
    std::string name;
    int16_t serverId = 1;
    int level = 0;  // the club's level; 0: the starter's
    int exp = 0;    // the club's experience within its level; 0: the starter's
    // The club's own gift states (task id to state), over those of answers/getTasks.json.
    std::map<int32_t, clubsim::transport::getTasks::structRewardInfo> tasks;
    // The world's friends (friends.json, by Id) calling this club for help every day; other
    // clubs have no world friend calling.
    std::vector<int32_t> friendsCallingHelp;
    // The new-player intro ahead of the club (its record's Tutorial) until it has set its name.
    bool tutorial = false;
    // A PvP match of the club running when it first logs in, for that many seconds (1 to 127,
    // the game data's BlockCountDown); 0: none.
    int pvpMatchSeconds = 0;
};

// The server clock's rules of the world (calendar.json): the windows, cycles and phases the server
// keeps; times of a day are seconds after midnight (UTC).
struct WorldCalendar {
    // The daily energy gifts' windows, by task id (3 noon, 4 night).
    std::map<int32_t, calendar::DailyWindow> energyGifts;
    // The cups: a new edition every cupCycle seconds from midnight; its states 1 to 11 each
    // cupStateLength seconds after its sign-up, the cup closed (12) after them until the next.
    int32_t cupCycle = 7200;
    int32_t cupStateLength = 300;
    // A grade-league phase: leaguePhase seconds from midnight.
    int32_t leaguePhase = 86400;
    // When the world's clubs attack every club that has played PvP, each day.
    std::vector<int32_t> attacks;
};

// What a quest counts in the club's own record and when it starts again (quests.json).
struct QuestRule {
    enum class Reset { Never, Daily, Weekly };
    std::string counts;  // a counter of kQuestCounters
    Reset reset = Reset::Never;
};

// The counters a club's record keeps for its quests.
extern const char* const kQuestCounters[];

class World {
public:
    // Reads every file of the folder; false with the file and the JSON path of the first fault.
    bool load(const std::string& dir, std::string* error);

    const std::string& dir() const { return dir_; }
    std::string picturesDir() const { return dir_ + "/pictures"; }

    // The team of a line-up: one card per position under instance ids instanceBase + 1, + 2, ...
    // in PlayerId, the key of the squad (the card's catalogue id stays in UniqueID), its formation
    // as the current one.
    clubsim::structs::Userteam makeTeam(const LineUp& lineUp, int32_t teamId, const std::string& name,
                                        int32_t instanceBase, bool isUserTeam) const;

    // The world's default answer of a call without an effect of its own (answers/<call>.json),
    // or null.
    const rapidjson::Value* answerFor(const std::string& call) const;

    const StageClub* stage(int32_t clubId) const;

    WorldIds ids;
    clubsim::transport::getServerList::Response servers;
    clubsim::structs::structGlobalVals config;
    clubsim::transport::getAvatarSymbol::Response avatars;
    clubsim::transport::getChapters::Response chapters;
    std::map<int32_t, StageClub> stages;
    clubsim::structs::Userbase starterBase;
    LineUp starterLineUp;
    std::vector<clubsim::structs::Goods> starterBag;
    std::vector<WorldAccount> accounts;
    clubsim::transport::getSystemNotice::Response notices;
    clubsim::transport::getBroadcasting::Response broadcasts;
    clubsim::transport::getFriends::Response friends;
    std::map<std::string, clubsim::structs::structRewards> giftCodes;
    std::vector<std::string> randomNames;
    // The line-ups of the world's other clubs (friends, guild members) by user id, from
    // lineups.json: what another user's detail shows of them.
    std::map<int32_t, LineUp> lineUps;
    // The guilds of the world by id, from guilds.json: their base record and members (the clubs
    // of the world); the server adds its own players to them as they join.
    std::map<int32_t, clubsim::structs::structGuildDetail> guilds;
    WorldCalendar calendar;
    // The quests' rules by quest id (quests.json): every quest of answers/userQuest.json has one.
    std::map<int32_t, QuestRule> questRules;

private:
    bool check(std::string* error) const;

    std::string dir_;
    std::map<std::string, std::shared_ptr<rapidjson::Document>> answers_;
};

}  // namespace clubsim::gameserver
