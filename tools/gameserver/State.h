#pragma once
// What the players' calls change, kept per user and stored in the state folder's database
// (state.db, StateStore.h) as each call ends: one transaction per call with the records the call
// reached that changed, so that progress survives a restart, a call's changes are stored all
// together or not at all, and a call costs what it changes. A state.json of earlier versions is
// imported once (and left as it was). Without a state folder it lives in memory only.
//
// A call reaches a record for writing through user(), the account and phone look-ups, addUser,
// addAccount, or the non-const find and operator[] of the maps (TrackedMap.h): those are the
// records the store compares and writes. Iterating the maps is read-only.
//
// Tokens and phone passwords are never kept as issued: the state holds their SHA-256 digests (the
// passwords' salted), so a state file that leaks gives no login away.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "getPvPMatchLog_types.h"
#include "getRCHistory_types.h"
#include "getReputationHistory_types.h"
#include "getTrainroom_types.h"
#include "goods_types.h"
#include "guild_types.h"
#include "tools/gameserver/TrackedMap.h"
#include "userGradeLeague_types.h"
#include "userbase_types.h"
#include "userteam_types.h"

namespace clubsim::gameserver {

class StateStore;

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
    std::map<std::string, std::string> paidOrders;   // orders the platform reported paid: order id to product
    std::set<std::string> productsBought;            // diamond packs bought at least once (their first-purchase bonus used)
    int64_t guildCupVote = -1;                       // the guild cup edition the club voted its guild into (79), -1 none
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
    // The cup editions the club played before its latest sign-up of each cup: [cup id, edition],
    // oldest first (a new sign-up moves the one it replaces here once that edition is over).
    std::vector<std::pair<int32_t, int64_t>> cupHistory;
    std::map<int32_t, std::vector<int32_t>> stakes;  // betting match id -> the stakes on A, B, a draw
    int32_t guildId = 0;                             // the world guild the club is a member of; 0 none
    int32_t appliedGuildId = 0;                      // the guild whose approval the club waits for; 0 none
    int32_t guildRole = 0;                           // GUILD_ROLE in that guild: 0 member, 1 manager, 2 owner
    int32_t guildCaptain = 0;                        // the guild team's captain this club chose last; 0 none
    int32_t weeklyPvPCredit = 0;                     // PvP credit earned in the week of creditWeek
    int64_t creditWeek = 0;                          // weeks since the epoch's first Monday
    int32_t pvpOpponent = 0;                         // the PvP opponent of the last search, 0 none
    int64_t reputationCollectAt = 0;                 // when the next ladder collection is due
    clubsim::transport::getReputationHistory::Response ladderLog;  // ladder matches, latest first
    clubsim::transport::getRCHistory::Response exchanges;          // ladder exchanges by offer
    int32_t marketRound = 0;                         // the refreshing shop's offer list now shown
    int64_t marketRefreshAt = 0;                     // server time of its next automatic refresh, 0 none yet
    std::set<int32_t> marketBought;                  // offers of that list already bought
    int64_t pvpMatchUntil = 0;                       // a PvP match of the club runs until then (0 none)
    int64_t onlineSince = 0;                         // when the current online reward's time began, 0 not yet
    int32_t gradeCardBatch = 0;  // the reward-card batch of the last won grade-league match, 0 none
    std::set<int32_t> gradeDraws;  // the draw numbers (1 to 6) already made on that batch
    std::set<int32_t> gradeDrawnCards;  // the batch's cards (0 to 5) those draws dealt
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
    State();
    ~State();
    State(State&&) noexcept;
    State& operator=(State&&) noexcept;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Opens the folder's state.db (made when there is none, from the folder's state.json when
    // there is one of an earlier version: imported once, the file left as it was); an empty
    // folder name keeps the state in memory. False with the reason for a state that does not read
    // or that cannot be right (a NextUserId at or below a club, a club or account twice): the
    // files are left as they are.
    bool open(const std::string& dir, std::string* error);
    // Ends a call: the records it reached that changed, and the counters, go to the store in one
    // transaction. True without a folder or when nothing changed. On failure nothing of the call
    // is stored and the state in memory is put back as it was before the call; `refused` tells a
    // change that cannot be stored as it is (a text that is not UTF-8) from a store that failed.
    bool commit(std::string* error, bool* refused = nullptr);
    const std::string& dir() const { return dir_; }
    // Whether open() imported a state.json (for the log).
    bool imported() const { return imported_; }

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

    TrackedMap<int32_t, UserState> users;
    TrackedMap<std::string, AccountState> accounts;
    TrackedMap<std::string, PhoneState> phones;  // by phone number
    // Guilds founded by the server's players (their summaries; members are the players whose
    // guildId names them), by guild id.
    TrackedMap<int32_t, clubsim::structs::structGuildBase> guilds;
    // Guilds (of the world or founded here) whose members voted to take part in the guild cup;
    // compared whole when a call ends (a few ids).
    std::set<int32_t> cupVotedGuilds;

    // The whole state as one JSON document in the form of the state.json of earlier versions:
    // for a look with JSON tools (clubsim_gameserver --export) and for the tests. Reads the
    // folder's state.db, or its state.json when there is no database yet; changes nothing.
    static bool exportJson(const std::string& dir, std::string* text, std::string* error);

private:
    // The records to encode: each list names the keys, none (nullopt) means every record.
    struct Selection {
        std::optional<std::vector<int32_t>> users;
        std::optional<std::vector<std::string>> accounts;
        std::optional<std::vector<std::string>> phones;
        std::optional<std::vector<int32_t>> guilds;
    };
    struct Counters {
        int32_t nextUserId = 0;
        int32_t nextGoodsId = 0;
        int nextDevice = 0;
        int32_t nextGuildId = 0;
    };

    // The records of a document in the state.json form into this state, each field checked;
    // `where` names the document in a fault ("state.json.Users[0].Id: expected an integer").
    bool decode(const rapidjson::Value& json, const std::string& where, std::string* error);
    // The selected records (and the counters) in the state.json form.
    bool encode(const Selection& which, rapidjson::Document* json, std::string* error) const;
    // The members of the state.json form beside the records, the counters and the cup votes (a
    // member added to encode() and decode()), each as its JSON text, by name.
    bool otherMembers(std::map<std::string, std::string>* texts, std::string* error) const;
    // The counters against the records: every id they hand out must be new.
    bool checkCounters(const std::string& where, std::string* error) const;
    bool loadStore(const std::string& where, std::string* error);
    bool importFolder(const std::string& dir, std::string* error);
    bool storeAll(std::string* error);
    Counters counters() const;
    void setCounters(const Counters& counters);
    void track();
    void undo();
    void settle();
    void reindex();

    std::string dir_;
    int32_t nextUserId_ = 1101;
    int32_t nextGoodsId_ = 500001;
    int nextDevice_ = 1;
    int32_t nextGuildId_ = 5001;
    bool imported_ = false;

    // What the store holds: each record's digest (of its stored JSON), the counters and the cup
    // votes, to tell what a call changed.
    std::unique_ptr<StateStore> store_;
    std::map<int32_t, std::string> storedUsers_;
    std::map<std::string, std::string> storedAccounts_;
    std::map<std::string, std::string> storedPhones_;
    std::map<int32_t, std::string> storedGuilds_;
    std::map<std::string, std::string> storedOthers_;
    Counters storedCounters_;
    std::set<int32_t> storedCupVotes_;
    // The look-ups by token, platform user and phone owner, as of the last commit (the records a
    // call reached are looked at directly), and what each account and phone was indexed by.
    std::map<std::string, std::set<std::string>> accountsByToken_;
    std::map<std::string, std::set<std::string>> accountsByPlatformUser_;
    std::map<std::string, std::set<std::string>> phonesByPlatformUser_;
    std::map<std::string, std::pair<std::string, std::string>> accountIndexedAs_;
    std::map<std::string, std::string> phoneIndexedAs_;
};

// 64 lower-case hexadecimal digits of the SHA-256 digest of the text.
std::string tokenDigest(const std::string& token);
// A fresh random token: 32 lower-case hexadecimal digits.
std::string freshToken();
// Writes the bytes as the whole file, atomically; false with the reason.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace clubsim::gameserver
