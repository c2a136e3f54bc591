#include "tools/gameserver/State.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "tools/gameserver/ServerClock.h"
#include "tools/records/RecordFill.h"
#include "tools/records/RecordJson.h"

namespace clubsim::gameserver {
namespace {

const char kStateFile[] = "state.json";

std::string hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

using Allocator = rapidjson::Document::AllocatorType;

rapidjson::Value text(const std::string& s, Allocator& a) {
    return rapidjson::Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

template <class T>
bool putRecord(rapidjson::Value& object, const char* name, const T& record, Allocator& a,
               std::string* error) {
    rapidjson::Document json;
    if (!tools::records::recordToJson(record, &json, error)) return false;
    rapidjson::Value copy(json, a);
    object.AddMember(rapidjson::StringRef(name), copy, a);
    return true;
}

template <class T>
bool takeRecord(const rapidjson::Value& object, const char* name, T* record, const std::string& where,
                std::string* error) {
    if (!object.HasMember(name)) return true;
    std::string why;
    if (!tools::records::fillRecordFromJson(record, object[name], &why)) {
        *error = where + "." + name + ": " + why;
        return false;
    }
    return true;
}

// Reads the members of one object of state.json, each checked against the type it must have;
// the first wrong one is kept with its place ("state.json.Users[0].Id: expected an integer").
class Fields {
public:
    Fields(const rapidjson::Value& object, std::string where, std::string* fault)
        : object_(object), where_(std::move(where)), fault_(fault) {
        if (!object_.IsObject()) fail(where_, "expected an object");
    }

    bool ok() const { return fault_->empty(); }
    const std::string& where() const { return where_; }

    // The member when it is there and of the type; null when absent or wrong (then a fault).
    const rapidjson::Value* get(const char* name, bool (rapidjson::Value::*is)() const, const char* what) {
        if (!ok() || !object_.IsObject()) return nullptr;
        auto found = object_.FindMember(name);
        if (found == object_.MemberEnd()) return nullptr;
        if (!(found->value.*is)()) {
            fail(where_ + "." + name, what);
            return nullptr;
        }
        return &found->value;
    }
    void text(const char* name, std::string* out) {
        if (const rapidjson::Value* v = get(name, &rapidjson::Value::IsString, "expected a text"))
            out->assign(v->GetString(), v->GetStringLength());
    }
    template <class Int>
    void number(const char* name, Int* out) {
        constexpr bool wide = sizeof(Int) > 4;
        if (const rapidjson::Value* v = get(
                name, wide ? &rapidjson::Value::IsInt64 : &rapidjson::Value::IsInt, "expected an integer")) {
            const int64_t n = v->GetInt64();
            if (n < int64_t(std::numeric_limits<Int>::min()) || n > int64_t(std::numeric_limits<Int>::max()))
                fail(where_ + "." + name, "out of range");
            else
                *out = Int(n);
        }
    }
    void flag(const char* name, bool* out) {
        if (const rapidjson::Value* v = get(name, &rapidjson::Value::IsBool, "expected true or false"))
            *out = v->GetBool();
    }
    void numbers(const char* name, std::set<int32_t>* out) {
        const rapidjson::Value* list = array(name);
        if (!list) return;
        for (rapidjson::SizeType i = 0; i < list->Size() && ok(); ++i) {
            if ((*list)[i].IsInt())
                out->insert((*list)[i].GetInt());
            else
                fail(where_ + "." + name + "[" + std::to_string(i) + "]", "expected an integer");
        }
    }
    void texts(const char* name, std::set<std::string>* out) {
        const rapidjson::Value* list = array(name);
        if (!list) return;
        for (rapidjson::SizeType i = 0; i < list->Size() && ok(); ++i) {
            if ((*list)[i].IsString())
                out->insert((*list)[i].GetString());
            else
                fail(where_ + "." + name + "[" + std::to_string(i) + "]", "expected a text");
        }
    }
    const rapidjson::Value* array(const char* name) {
        return get(name, &rapidjson::Value::IsArray, "expected an array");
    }
    const rapidjson::Value* object(const char* name) {
        return get(name, &rapidjson::Value::IsObject, "expected an object");
    }
    void fail(const std::string& place, const std::string& what) {
        if (ok()) *fault_ = place + ": " + what;
    }

private:
    const rapidjson::Value& object_;
    std::string where_;
    std::string* fault_;
};

rapidjson::Value intArray(const std::set<int32_t>& values, Allocator& a) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (int32_t v : values) array.PushBack(v, a);
    return array;
}

// A stage key: the decimal stage club id.
bool stageId(const char* text, int32_t* id) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    *id = int32_t(value);
    return true;
}

// Numbers of one array, each a 64-bit integer; false when it is not an array of `count` of them.
bool wideNumbers(const rapidjson::Value& value, size_t count, int64_t* out) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!value[i].IsInt64()) return false;
        out[i] = value[i].GetInt64();
    }
    return true;
}

// Renewals: {"<key>": [taken, period]}.
void readRenewals(Fields& item, const char* name, std::map<int32_t, Renewal>* out) {
    const rapidjson::Value* renewals = item.object(name);
    if (!renewals) return;
    for (auto entry = renewals->MemberBegin(); entry != renewals->MemberEnd() && item.ok(); ++entry) {
        const std::string key = entry->name.GetString();
        int32_t id = 0;
        int64_t two[2];
        if (!stageId(key.c_str(), &id) || !wideNumbers(entry->value, 2, two) || two[0] < 0 ||
            two[0] > INT32_MAX) {
            item.fail(item.where() + "." + name + "." + key, "not a key and [taken, period]");
            return;
        }
        (*out)[id] = Renewal{int32_t(two[0]), two[1]};
    }
}

rapidjson::Value renewalsJson(const std::map<int32_t, Renewal>& renewals, Allocator& a) {
    rapidjson::Value object(rapidjson::kObjectType);
    for (const auto& [key, renewal] : renewals) {
        rapidjson::Value two(rapidjson::kArrayType);
        two.PushBack(renewal.taken, a).PushBack(int64_t(renewal.period), a);
        object.AddMember(text(std::to_string(key), a), two, a);
    }
    return object;
}

// Tallies: {"<counter>": [total, day, today, week, thisWeek]}.
void readTallies(Fields& item, const char* name, std::map<std::string, Tally>* out) {
    const rapidjson::Value* tallies = item.object(name);
    if (!tallies) return;
    for (auto entry = tallies->MemberBegin(); entry != tallies->MemberEnd() && item.ok(); ++entry) {
        const std::string key = entry->name.GetString();
        int64_t five[5];
        if (key.empty() || !wideNumbers(entry->value, 5, five) || five[2] < 0 || five[2] > INT32_MAX ||
            five[4] < 0 || five[4] > INT32_MAX) {
            item.fail(item.where() + "." + name + "." + key,
                      "not a counter and [total, day, today, week, thisWeek]");
            return;
        }
        (*out)[key] = Tally{five[0], five[1], int32_t(five[2]), five[3], int32_t(five[4])};
    }
}

rapidjson::Value talliesJson(const std::map<std::string, Tally>& tallies, Allocator& a) {
    rapidjson::Value object(rapidjson::kObjectType);
    for (const auto& [key, tally] : tallies) {
        rapidjson::Value five(rapidjson::kArrayType);
        five.PushBack(int64_t(tally.total), a)
            .PushBack(int64_t(tally.day), a)
            .PushBack(tally.today, a)
            .PushBack(int64_t(tally.week), a)
            .PushBack(tally.thisWeek, a);
        object.AddMember(text(key, a), five, a);
    }
    return object;
}

}  // namespace

std::string tokenDigest(const std::string& token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return hex(digest, sizeof digest);
}

std::string freshToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // The system's random source failed; a token nobody can guess is still needed.
        std::ifstream random("/dev/urandom", std::ios::binary);
        random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    }
    return hex(bytes, sizeof bytes);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = temporary + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        *error = temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool State::open(const std::string& dir, std::string* error) {
    dir_ = dir;
    if (dir.empty()) return true;
    std::ifstream in(dir + "/" + kStateFile, std::ios::binary);
    if (!in) return true;  // a fresh state
    std::ostringstream bytes;
    bytes << in.rdbuf();
    rapidjson::Document json;
    std::string why;
    if (!tools::records::parseJsonText(bytes.str(), &json, &why)) {
        *error = std::string(kStateFile) + ": " + why;
        return false;
    }
    // Read into a fresh state and kept only when every field is right: a wrong one stops the start
    // (and so no later write can drop what it held).
    State read;
    read.dir_ = dir;
    std::string fault;
    Fields top(json, kStateFile, &fault);
    top.number("NextUserId", &read.nextUserId_);
    top.number("NextGoodsId", &read.nextGoodsId_);
    top.number("NextDevice", &read.nextDevice_);
    top.number("NextGuildId", &read.nextGuildId_);
    top.numbers("CupVotedGuilds", &read.cupVotedGuilds);
    if (const rapidjson::Value* list = top.array("Accounts")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            Fields item((*list)[i], top.where() + ".Accounts[" + std::to_string(i) + "]", &fault);
            AccountState account;
            item.text("AccountId", &account.accountId);
            item.text("TokenDigest", &account.tokenDigest);
            item.text("PlatformUserId", &account.platformUserId);
            item.flag("Banned", &account.banned);
            item.numbers("Users", &account.users);
            if (item.ok() && account.accountId.empty()) item.fail(item.where() + ".AccountId", "missing");
            if (item.ok()) read.accounts[account.accountId] = account;
        }
    }
    if (const rapidjson::Value* list = top.array("Phones")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            Fields item((*list)[i], top.where() + ".Phones[" + std::to_string(i) + "]", &fault);
            PhoneState phone;
            item.text("PhoneNo", &phone.phoneNo);
            item.text("PlatformUserId", &phone.platformUserId);
            item.text("Salt", &phone.salt);
            item.text("PasswordDigest", &phone.passwordDigest);
            if (item.ok() && phone.phoneNo.empty()) item.fail(item.where() + ".PhoneNo", "missing");
            if (item.ok()) read.phones[phone.phoneNo] = phone;
        }
    }
    if (const rapidjson::Value* list = top.array("Users")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            const rapidjson::Value& value = (*list)[i];
            Fields item(value, top.where() + ".Users[" + std::to_string(i) + "]", &fault);
            UserState user;
            item.number("Id", &user.id);
            item.text("AccountId", &user.accountId);
            item.number("ServerId", &user.serverId);
            item.text("GameTokenDigest", &user.gameTokenDigest);
            item.number("Day", &user.day);
            item.number("WipeOutCount", &user.wipeOutCount);
            item.number("GuildId", &user.guildId);
            item.number("AppliedGuildId", &user.appliedGuildId);
            item.number("GuildRole", &user.guildRole);
            item.number("WeeklyPvPCredit", &user.weeklyPvPCredit);
            item.number("CreditWeek", &user.creditWeek);
            item.number("PvPOpponent", &user.pvpOpponent);
            item.number("ReputationCollectAt", &user.reputationCollectAt);
            item.number("GradeCardBatch", &user.gradeCardBatch);
            item.numbers("GradeDraws", &user.gradeDraws);
            item.number("MonthCardStart", &user.monthCardStart);
            item.number("MonthCardDays", &user.monthCardDays);
            item.numbers("MonthCardClaimed", &user.monthCardClaimed);
            item.flag("MonthCardOffer", &user.monthCardOffer);
            item.number("BigCardLastDay", &user.bigCardLastDay);
            item.number("BigCardClaimDay", &user.bigCardClaimDay);
            item.number("BigCardFirstPending", &user.bigCardFirstPending);
            if (item.object("LadderLog") && !takeRecord(value, "LadderLog", &user.ladderLog, item.where(), &fault))
                break;
            if (item.object("Exchanges") && !takeRecord(value, "Exchanges", &user.exchanges, item.where(), &fault))
                break;
            if (item.object("GradeLeague") &&
                !takeRecord(value, "GradeLeague", &user.gradeLeague, item.where(), &fault))
                break;
            item.number("MarketRound", &user.marketRound);
            item.number("MarketRefreshAt", &user.marketRefreshAt);
            item.numbers("MarketBought", &user.marketBought);
            item.number("OnlineSince", &user.onlineSince);
            item.number("QuizDay", &user.quizDay);
            item.number("LastWeekCredit", &user.lastWeekCredit);
            item.number("LastCreditWeek", &user.lastCreditWeek);
            item.number("LeaguePhase", &user.leaguePhase);
            item.number("PvPSince", &user.pvpSince);
            item.number("AttacksUntil", &user.attacksUntil);
            item.number("NextLogId", &user.nextLogId);
            readRenewals(item, "Renewals", &user.renewals);
            readTallies(item, "Tallies", &user.tallies);
            if (item.object("PvPLog") && !takeRecord(value, "PvPLog", &user.pvpLog, item.where(), &fault))
                break;
            if (item.object("TrainRooms") &&
                !takeRecord(value, "TrainRooms", &user.trainRooms, item.where(), &fault))
                break;
            if (item.object("UserBase") && !takeRecord(value, "UserBase", &user.base, item.where(), &fault))
                break;
            if (item.object("Team") && !takeRecord(value, "Team", &user.team, item.where(), &fault)) break;
            if (item.object("CupTeam") && !takeRecord(value, "CupTeam", &user.cupTeam, item.where(), &fault))
                break;
            if (const rapidjson::Value* bag = item.array("Bag")) {
                for (rapidjson::SizeType g = 0; g < bag->Size() && item.ok(); ++g) {
                    clubsim::structs::Goods goods;
                    if (!tools::records::fillRecordFromJson(&goods, (*bag)[g], &why))
                        item.fail(item.where() + ".Bag[" + std::to_string(g) + "]", why);
                    else
                        user.bag[goods.UniqueID] = goods;
                }
            }
            if (const rapidjson::Value* stages = item.object("Stages")) {
                for (auto stage = stages->MemberBegin(); stage != stages->MemberEnd() && item.ok(); ++stage) {
                    const std::string key = stage->name.GetString();
                    int32_t id = 0;
                    if (!stageId(key.c_str(), &id)) {
                        item.fail(item.where() + ".Stages." + key, "not a stage id");
                        break;
                    }
                    Fields progress(stage->value, item.where() + ".Stages." + key, &fault);
                    StageProgress stageProgress;
                    progress.number("Stars", &stageProgress.stars);
                    progress.number("DailyCount", &stageProgress.dailyCount);
                    progress.number("ExtraCount", &stageProgress.extraCount);
                    user.stages[id] = stageProgress;
                }
            }
            if (const rapidjson::Value* cups = item.object("CupSignUps")) {
                for (auto cup = cups->MemberBegin(); cup != cups->MemberEnd() && item.ok(); ++cup) {
                    const std::string key = cup->name.GetString();
                    int32_t id = 0;
                    if (!stageId(key.c_str(), &id) || !cup->value.IsInt64()) {
                        item.fail(item.where() + ".CupSignUps." + key, "not a cup id and a day");
                        break;
                    }
                    user.cupSignUps[id] = cup->value.GetInt64();
                }
            }
            if (const rapidjson::Value* stakes = item.object("Stakes")) {
                for (auto match = stakes->MemberBegin(); match != stakes->MemberEnd() && item.ok(); ++match) {
                    const std::string key = match->name.GetString();
                    int32_t id = 0;
                    std::vector<int32_t> three;
                    if (stageId(key.c_str(), &id) && match->value.IsArray() && match->value.Size() == 3)
                        for (const auto& stake : match->value.GetArray())
                            if (stake.IsInt()) three.push_back(stake.GetInt());
                    if (three.size() != 3) {
                        item.fail(item.where() + ".Stakes." + key, "not a match id and three stakes");
                        break;
                    }
                    user.stakes[id] = three;
                }
            }
            item.numbers("ChapterRewards", &user.chapterRewards);
            item.numbers("TaskRewards", &user.taskRewards);
            item.numbers("QuestsSeen", &user.questsSeen);
            item.numbers("LockedPlayers", &user.lockedPlayers);
            item.texts("GiftCodes", &user.giftCodes);
            item.numbers("Blocked", &user.blocked);
            item.numbers("FriendRequests", &user.friendRequests);
            item.numbers("Friends", &user.friends);
            item.numbers("RemovedFriends", &user.removedFriends);
            item.numbers("SentRequests", &user.sentRequests);
            item.numbers("FriendlyPlayed", &user.friendlyPlayed);
            item.numbers("BoostedToday", &user.boostedToday);
            item.numbers("BoostedBy", &user.boostedBy);
            item.number("SlotsBought", &user.slotsBought);
            item.texts("Orders", &user.orders);
            if (item.ok() && user.id <= 0) item.fail(item.where() + ".Id", "missing or not above 0");
            if (item.ok()) read.users[user.id] = user;
        }
    }
    if (const rapidjson::Value* list = top.array("Guilds")) {
        for (rapidjson::SizeType i = 0; i < list->Size() && top.ok(); ++i) {
            clubsim::structs::structGuildBase guild;
            if (!tools::records::fillRecordFromJson(&guild, (*list)[i], &why) || guild.Id <= 0) {
                fault = top.where() + ".Guilds[" + std::to_string(i) + "]: " + (why.empty() ? "no Id above 0" : why);
                break;
            }
            read.guilds[guild.Id] = guild;
        }
    }
    if (!fault.empty()) {
        *error = fault;
        return false;
    }
    *this = std::move(read);
    return true;
}

bool State::save(std::string* error) const {
    if (dir_.empty()) return true;
    rapidjson::Document json(rapidjson::kObjectType);
    Allocator& a = json.GetAllocator();
    json.AddMember("NextUserId", nextUserId_, a);
    json.AddMember("NextGoodsId", nextGoodsId_, a);
    json.AddMember("NextDevice", nextDevice_, a);
    json.AddMember("NextGuildId", nextGuildId_, a);
    rapidjson::Value accountList(rapidjson::kArrayType);
    for (const auto& entry : accounts) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("AccountId", text(entry.second.accountId, a), a);
        item.AddMember("TokenDigest", text(entry.second.tokenDigest, a), a);
        item.AddMember("PlatformUserId", text(entry.second.platformUserId, a), a);
        if (entry.second.banned) item.AddMember("Banned", true, a);
        std::set<int32_t> ids(entry.second.users.begin(), entry.second.users.end());
        item.AddMember("Users", intArray(ids, a), a);
        accountList.PushBack(item, a);
    }
    json.AddMember("Accounts", accountList, a);
    rapidjson::Value phoneList(rapidjson::kArrayType);
    for (const auto& entry : phones) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("PhoneNo", text(entry.second.phoneNo, a), a);
        item.AddMember("PlatformUserId", text(entry.second.platformUserId, a), a);
        item.AddMember("Salt", text(entry.second.salt, a), a);
        item.AddMember("PasswordDigest", text(entry.second.passwordDigest, a), a);
        phoneList.PushBack(item, a);
    }
    json.AddMember("Phones", phoneList, a);
    rapidjson::Value userList(rapidjson::kArrayType);
    for (const auto& entry : users) {
        const UserState& user = entry.second;
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("Id", user.id, a);
        item.AddMember("AccountId", text(user.accountId, a), a);
        item.AddMember("ServerId", int(user.serverId), a);
        item.AddMember("GameTokenDigest", text(user.gameTokenDigest, a), a);
        item.AddMember("Day", int64_t(user.day), a);
        item.AddMember("WipeOutCount", user.wipeOutCount, a);
        item.AddMember("GuildId", user.guildId, a);
        item.AddMember("AppliedGuildId", user.appliedGuildId, a);
        item.AddMember("GuildRole", user.guildRole, a);
        item.AddMember("WeeklyPvPCredit", user.weeklyPvPCredit, a);
        item.AddMember("CreditWeek", int64_t(user.creditWeek), a);
        item.AddMember("PvPOpponent", user.pvpOpponent, a);
        item.AddMember("ReputationCollectAt", int64_t(user.reputationCollectAt), a);
        item.AddMember("GradeCardBatch", user.gradeCardBatch, a);
        item.AddMember("GradeDraws", intArray(user.gradeDraws, a), a);
        item.AddMember("MonthCardStart", int64_t(user.monthCardStart), a);
        item.AddMember("MonthCardDays", user.monthCardDays, a);
        item.AddMember("MonthCardClaimed", intArray(user.monthCardClaimed, a), a);
        item.AddMember("MonthCardOffer", user.monthCardOffer, a);
        item.AddMember("BigCardLastDay", int64_t(user.bigCardLastDay), a);
        item.AddMember("BigCardClaimDay", int64_t(user.bigCardClaimDay), a);
        item.AddMember("BigCardFirstPending", user.bigCardFirstPending, a);
        if (!putRecord(item, "LadderLog", user.ladderLog, a, error) ||
            !putRecord(item, "Exchanges", user.exchanges, a, error) ||
            !putRecord(item, "GradeLeague", user.gradeLeague, a, error) ||
            !putRecord(item, "TrainRooms", user.trainRooms, a, error))
            return false;
        item.AddMember("MarketRound", user.marketRound, a);
        item.AddMember("MarketRefreshAt", int64_t(user.marketRefreshAt), a);
        item.AddMember("MarketBought", intArray(user.marketBought, a), a);
        item.AddMember("OnlineSince", int64_t(user.onlineSince), a);
        item.AddMember("QuizDay", int64_t(user.quizDay), a);
        item.AddMember("LastWeekCredit", user.lastWeekCredit, a);
        item.AddMember("LastCreditWeek", int64_t(user.lastCreditWeek), a);
        item.AddMember("LeaguePhase", int64_t(user.leaguePhase), a);
        item.AddMember("PvPSince", int64_t(user.pvpSince), a);
        item.AddMember("AttacksUntil", int64_t(user.attacksUntil), a);
        item.AddMember("NextLogId", user.nextLogId, a);
        item.AddMember("Renewals", renewalsJson(user.renewals, a), a);
        item.AddMember("Tallies", talliesJson(user.tallies, a), a);
        if (!putRecord(item, "PvPLog", user.pvpLog, a, error)) return false;
        if (!putRecord(item, "UserBase", user.base, a, error) ||
            !putRecord(item, "Team", user.team, a, error) ||
            !putRecord(item, "CupTeam", user.cupTeam, a, error))
            return false;
        rapidjson::Value bag(rapidjson::kArrayType);
        for (const auto& goods : user.bag) {
            rapidjson::Document goodsJson;
            if (!tools::records::recordToJson(goods.second, &goodsJson, error)) return false;
            bag.PushBack(rapidjson::Value(goodsJson, a), a);
        }
        item.AddMember("Bag", bag, a);
        rapidjson::Value stages(rapidjson::kObjectType);
        for (const auto& stage : user.stages) {
            rapidjson::Value progress(rapidjson::kObjectType);
            progress.AddMember("Stars", stage.second.stars, a);
            progress.AddMember("DailyCount", stage.second.dailyCount, a);
            progress.AddMember("ExtraCount", stage.second.extraCount, a);
            stages.AddMember(text(std::to_string(stage.first), a), progress, a);
        }
        item.AddMember("Stages", stages, a);
        rapidjson::Value cupSignUps(rapidjson::kObjectType);
        for (const auto& cup : user.cupSignUps)
            cupSignUps.AddMember(text(std::to_string(cup.first), a), rapidjson::Value(int64_t(cup.second)),
                                 a);
        item.AddMember("CupSignUps", cupSignUps, a);
        rapidjson::Value stakes(rapidjson::kObjectType);
        for (const auto& match : user.stakes) {
            rapidjson::Value three(rapidjson::kArrayType);
            for (int32_t stake : match.second) three.PushBack(stake, a);
            stakes.AddMember(text(std::to_string(match.first), a), three, a);
        }
        item.AddMember("Stakes", stakes, a);
        item.AddMember("ChapterRewards", intArray(user.chapterRewards, a), a);
        item.AddMember("TaskRewards", intArray(user.taskRewards, a), a);
        item.AddMember("QuestsSeen", intArray(user.questsSeen, a), a);
        item.AddMember("LockedPlayers", intArray(user.lockedPlayers, a), a);
        rapidjson::Value codes(rapidjson::kArrayType);
        for (const std::string& code : user.giftCodes) codes.PushBack(text(code, a), a);
        item.AddMember("GiftCodes", codes, a);
        item.AddMember("Blocked", intArray(user.blocked, a), a);
        item.AddMember("FriendRequests", intArray(user.friendRequests, a), a);
        item.AddMember("Friends", intArray(user.friends, a), a);
        item.AddMember("RemovedFriends", intArray(user.removedFriends, a), a);
        item.AddMember("SentRequests", intArray(user.sentRequests, a), a);
        item.AddMember("FriendlyPlayed", intArray(user.friendlyPlayed, a), a);
        item.AddMember("BoostedToday", intArray(user.boostedToday, a), a);
        item.AddMember("BoostedBy", intArray(user.boostedBy, a), a);
        item.AddMember("SlotsBought", user.slotsBought, a);
        rapidjson::Value orders(rapidjson::kArrayType);
        for (const std::string& order : user.orders) orders.PushBack(text(order, a), a);
        item.AddMember("Orders", orders, a);
        userList.PushBack(item, a);
    }
    json.AddMember("Users", userList, a);
    rapidjson::Value guildList(rapidjson::kArrayType);
    for (const auto& entry : guilds) {
        rapidjson::Document guildJson;
        if (!tools::records::recordToJson(entry.second, &guildJson, error)) return false;
        guildList.PushBack(rapidjson::Value(guildJson, a), a);
    }
    json.AddMember("Guilds", guildList, a);
    json.AddMember("CupVotedGuilds", intArray(cupVotedGuilds, a), a);
    return writeFileAtomically(dir_ + "/" + kStateFile, tools::records::writeJsonText(json), error);
}

bool startDay(UserState& user, int64_t now) {
    const int64_t today = calendar::dayOf(now);
    if (today == user.day) return false;
    user.day = today;
    user.wipeOutCount = 0;
    for (auto& stage : user.stages) {
        stage.second.dailyCount = 0;
        stage.second.extraCount = 0;
    }
    user.base.__set_BuyEnergyCount(0);
    user.base.__set_BuySoftCount(0);
    user.base.__set_CallHelpCount(0);
    user.base.__set_pvpCount(0);
    user.base.__set_ReputationCount(0);
    for (auto& offer : user.exchanges.RCHistory) offer.second.__set_DailyCount(0);
    user.base.__set_BoostFriendCount(0);
    user.friendlyPlayed.clear();
    user.boostedToday.clear();
    return true;
}

UserState* State::user(int32_t id) {
    auto found = users.find(id);
    return found == users.end() ? nullptr : &found->second;
}

AccountState* State::accountById(const std::string& accountId) {
    auto found = accounts.find(accountId);
    return found == accounts.end() ? nullptr : &found->second;
}

AccountState* State::accountByToken(const std::string& token) {
    if (token.empty()) return nullptr;
    const std::string digest = tokenDigest(token);
    for (auto& entry : accounts)
        if (entry.second.tokenDigest == digest) return &entry.second;
    return nullptr;
}

AccountState* State::accountByPlatformUser(const std::string& uuid) {
    if (uuid.empty()) return nullptr;
    for (auto& entry : accounts)
        if (entry.second.platformUserId == uuid) return &entry.second;
    return nullptr;
}

PhoneState* State::phone(const std::string& phoneNo) {
    auto found = phones.find(phoneNo);
    return found == phones.end() ? nullptr : &found->second;
}

PhoneState* State::phoneOfPlatformUser(const std::string& uuid) {
    if (uuid.empty()) return nullptr;
    for (auto& entry : phones)
        if (entry.second.platformUserId == uuid) return &entry.second;
    return nullptr;
}

bool PhoneState::matches(const std::string& password) const {
    return !passwordDigest.empty() && tokenDigest(salt + password) == passwordDigest;
}

void PhoneState::setPassword(const std::string& password) {
    salt = freshToken();
    passwordDigest = tokenDigest(salt + password);
}

AccountState& State::addAccount(const std::string& accountId, const std::string& token) {
    AccountState& account = accounts[accountId];
    account.accountId = accountId;
    account.tokenDigest = tokenDigest(token);
    return account;
}

UserState& State::addUser(int32_t id) {
    UserState& user = users[id];
    user.id = id;
    if (id >= nextUserId_) nextUserId_ = id + 1;
    return user;
}

}  // namespace clubsim::gameserver
