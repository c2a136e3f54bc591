#pragma once
// What the players' calls change, kept per user and written to the state folder after every
// change (state.json, written atomically: a temporary file in the same folder, flushed, renamed),
// so that progress survives a restart. Without a state folder it lives in memory only.
//
// Tokens and phone passwords are never kept as issued: the state holds their SHA-256 digests (the
// passwords' salted), so a state file that leaks gives no login away.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "getPvPMatchLog_types.h"
#include "getRCHistory_types.h"
#include "getReputationHistory_types.h"
#include "getTrainroom_types.h"
#include "goods_types.h"
#include "guild_types.h"
#include "userGradeLeague_types.h"
#include "userbase_types.h"
#include "userteam_types.h"

namespace clubsim::gameserver {

struct StageProgress {
    int stars = 0;
    int dailyCount = 0;
    int extraCount = 0;  // extra challenges bought today
};

// A gift that comes back (a daily series, a daily window's gift, a weekly gift, the week's credit
// reward): how often it was taken and the period (server day or week) of the last time.
struct Renewal {
    int32_t taken = 0;
    int64_t period = INT64_MIN;  // calendar::kNever
};

// What a club did, counted for its quests: in all, on the server day `day` and in the week `week`.
struct Tally {
    int64_t total = 0;
    int64_t day = 0;
    int32_t today = 0;
    int64_t week = 0;
    int32_t thisWeek = 0;
};

struct UserState {
    int32_t id = 0;
    std::string accountId;
    int16_t serverId = 1;
    std::string gameTokenDigest;
    clubsim::structs::Userbase base;
    clubsim::structs::Userteam team;
    // The cup team's line-ups (Formations and CurrentFormationId; its cards are the squad's).
    clubsim::structs::Userteam cupTeam;
    std::map<int32_t, clubsim::structs::Goods> bag;  // by the goods' unique id
    std::map<int32_t, StageProgress> stages;         // by stage club id
    std::set<int32_t> chapterRewards;                // chapters whose reward was received
    std::set<std::string> giftCodes;                 // codes already used
    std::set<int32_t> taskRewards;                   // tasks whose reward was received
    std::set<int32_t> questsSeen;                    // quests no longer new to the user
    std::set<int32_t> lockedPlayers;                 // cards the user locked against sale
    std::set<std::string> orders;                    // paid orders credited (iapCheck), by order id
    int64_t day = 0;                                 // the server day (UTC) of the last call
    int wipeOutCount = 0;                            // sweeps of the day, against the VIP allowance
    std::set<int32_t> blocked;                       // users on the chat blacklist
    std::set<int32_t> friendRequests;                // users who asked to become friends
    std::set<int32_t> friends;                       // users of this server made friends (requests passed)
    std::set<int32_t> removedFriends;                // the world's friends taken off the list
    std::set<int32_t> sentRequests;                  // the world's clubs asked to become friends
    std::set<int32_t> friendlyPlayed;                // friends met in a friendly match today
    std::set<int32_t> boostedToday;                  // callers boosted today
    std::set<int32_t> boostedBy;                     // friends who boosted the user's help call now open
    int32_t slotsBought = 0;                         // boost slots bought past the free ones
    std::map<int32_t, int64_t> cupSignUps;           // cup instance id -> the server day signed up on
    std::map<int32_t, std::vector<int32_t>> stakes;  // betting match id -> the stakes on A, B, a draw
    int32_t guildId = 0;                             // the world guild the club is a member of; 0 none
    int32_t appliedGuildId = 0;                      // the guild whose approval the club waits for; 0 none
    int32_t guildRole = 0;                           // GUILD_ROLE in that guild: 0 member, 1 manager, 2 owner
    int32_t weeklyPvPCredit = 0;                     // PvP credit earned in the week of creditWeek
    int64_t creditWeek = 0;                          // weeks since the epoch's first Monday
    int32_t pvpOpponent = 0;                         // the PvP opponent of the last search, 0 none
    int64_t reputationCollectAt = 0;                 // when the next ladder collection is due
    clubsim::transport::getReputationHistory::Response ladderLog;  // ladder matches, latest first
    clubsim::transport::getRCHistory::Response exchanges;          // ladder exchanges by offer
    int32_t marketRound = 0;                         // the refreshing shop's offer list now shown
    int64_t marketRefreshAt = 0;                     // server time of its next automatic refresh, 0 none yet
    std::set<int32_t> marketBought;                  // offers of that list already bought
    int64_t onlineSince = 0;                         // when the current online reward's time began, 0 not yet
    int32_t gradeCardBatch = 0;  // the reward-card batch of the last won grade-league match, 0 none
    std::set<int32_t> gradeDraws;  // the draw numbers (1 to 6) already made on that batch
    // The club's grade-league standing (grade, group table, matches, grade changes, power);
    // GradeId 0 until the club first asks for it.
    clubsim::transport::userGradeLeague::Response gradeLeague;
    // The month card (the first of PaymentPlans): the server day of its first day (0: none held),
    // its days, the days claimed (by their index from the first) and whether its special offer
    // still waits to be claimed.
    int64_t monthCardStart = 0;
    int32_t monthCardDays = 0;
    std::set<int32_t> monthCardClaimed;
    bool monthCardOffer = false;
    // The big month card: the last server day it runs (0: never bought), the server day of its
    // last daily claim, and the purchases whose immediate reward is still to be claimed.
    int64_t bigCardLastDay = 0;
    int64_t bigCardClaimDay = 0;
    int32_t bigCardFirstPending = 0;
    // The training rooms (AllTrainRoom), in room order; empty until the club first asks for them.
    clubsim::transport::getTrainroom::Response trainRooms;
    // Gifts that come back, by their key among the task rewards (a task's id; RewardKeys.h).
    std::map<int32_t, Renewal> renewals;
    // The club's counters for its quests, by the counter's name (quests.json of the world).
    std::map<std::string, Tally> tallies;
    int64_t quizDay = 0;         // the server day the quiz answers kept with the tasks are of
    int32_t lastWeekCredit = 0;  // PvP credit earned in the week lastCreditWeek (the one before creditWeek)
    int64_t lastCreditWeek = 0;
    int64_t leaguePhase = 0;  // the grade-league phase the club's table is of
    // The club's own PvP logs (its matches and the attacks on it), the latest first; matchTime is
    // the server time of the match here (the answers give its age).
    clubsim::transport::getPvPMatchLog::Response pvpLog;
    int64_t pvpSince = 0;      // when the club first played PvP; 0 never: no club attacks it
    int64_t attacksUntil = 0;  // the attacks on the club are settled up to this server time
    int32_t nextLogId = 0;     // the club's last PvP log id
};

// A new server day (UTC) gives back the day's attempts and purchases: each stage's attempts and
// bought attempts, the day's sweeps, the energy, coin, help and boost counts of the user record,
// the friendly matches and the boosts given.
// True when it did.
bool startDay(UserState& user, int64_t now);

struct AccountState {
    std::string accountId;
    std::string tokenDigest;
    std::string platformUserId;  // the UUID of a quick start
    std::set<int32_t> users;
    bool banned = false;  // cancelled by its platform user (banUser): it logs in no more
};

// A phone account: a phone number and a password bound to one platform user, whose clubs the
// phone login finds from any device. The password is kept as a salted SHA-256 digest.
struct PhoneState {
    std::string phoneNo;
    std::string platformUserId;
    std::string salt;
    std::string passwordDigest;

    bool matches(const std::string& password) const;
    void setPassword(const std::string& password);
};

class State {
public:
    // Reads state.json from the folder when there is one; an empty folder name keeps the state in
    // memory. False with the reason for a file that does not read (it is left as it is).
    bool open(const std::string& dir, std::string* error);
    // Writes state.json atomically; true without a folder. A failed write is reported and the old
    // file stays.
    bool save(std::string* error) const;
    const std::string& dir() const { return dir_; }

    UserState* user(int32_t id);
    AccountState* accountById(const std::string& accountId);
    AccountState* accountByToken(const std::string& token);
    AccountState* accountByPlatformUser(const std::string& uuid);

    PhoneState* phone(const std::string& phoneNo);
    PhoneState* phoneOfPlatformUser(const std::string& uuid);

    AccountState& addAccount(const std::string& accountId, const std::string& token);
    UserState& addUser(int32_t id);
    int32_t nextUserId() { return nextUserId_++; }
    int32_t nextGoodsId() { return nextGoodsId_++; }
    int nextDeviceNumber() { return nextDevice_++; }
    int32_t nextGuildId() { return nextGuildId_++; }

    std::map<int32_t, UserState> users;
    std::map<std::string, AccountState> accounts;
    std::map<std::string, PhoneState> phones;  // by phone number
    // Guilds founded by the server's players (their summaries; members are the players whose
    // guildId names them), by guild id.
    std::map<int32_t, clubsim::structs::structGuildBase> guilds;
    // Guilds (of the world or founded here) whose members voted to take part in the guild cup.
    std::set<int32_t> cupVotedGuilds;

private:
    std::string dir_;
    int32_t nextUserId_ = 1101;
    int32_t nextGoodsId_ = 500001;
    int nextDevice_ = 1;
    int32_t nextGuildId_ = 5001;
};

// 64 lower-case hexadecimal digits of the SHA-256 digest of the text.
std::string tokenDigest(const std::string& token);
// A fresh random token: 32 lower-case hexadecimal digits.
std::string freshToken();
// Writes the bytes as the whole file, atomically; false with the reason.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace clubsim::gameserver
