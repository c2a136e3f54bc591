#include "tools/gameserver/State.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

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

std::string stringOf(const rapidjson::Value& object, const char* name) {
    return object.HasMember(name) && object[name].IsString() ? object[name].GetString() : "";
}

int intOf(const rapidjson::Value& object, const char* name, int fallback = 0) {
    return object.HasMember(name) && object[name].IsInt() ? object[name].GetInt() : fallback;
}

rapidjson::Value intArray(const std::set<int32_t>& values, Allocator& a) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (int32_t v : values) array.PushBack(v, a);
    return array;
}

void readIntArray(const rapidjson::Value& object, const char* name, std::set<int32_t>* out) {
    if (!object.HasMember(name) || !object[name].IsArray()) return;
    for (const auto& v : object[name].GetArray())
        if (v.IsInt()) out->insert(v.GetInt());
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
    if (!tools::records::parseJsonText(bytes.str(), &json, &why) || !json.IsObject()) {
        *error = std::string(kStateFile) + ": " + (why.empty() ? "not a JSON object" : why);
        return false;
    }
    nextUserId_ = intOf(json, "NextUserId", nextUserId_);
    nextGoodsId_ = intOf(json, "NextGoodsId", nextGoodsId_);
    nextDevice_ = intOf(json, "NextDevice", nextDevice_);
    if (json.HasMember("Accounts") && json["Accounts"].IsArray()) {
        for (const auto& item : json["Accounts"].GetArray()) {
            AccountState account;
            account.accountId = stringOf(item, "AccountId");
            account.tokenDigest = stringOf(item, "TokenDigest");
            account.platformUserId = stringOf(item, "PlatformUserId");
            account.banned = item.HasMember("Banned") && item["Banned"].IsBool() && item["Banned"].GetBool();
            readIntArray(item, "Users", &account.users);
            if (!account.accountId.empty()) accounts[account.accountId] = account;
        }
    }
    if (json.HasMember("Phones") && json["Phones"].IsArray()) {
        for (const auto& item : json["Phones"].GetArray()) {
            PhoneState phone;
            phone.phoneNo = stringOf(item, "PhoneNo");
            phone.platformUserId = stringOf(item, "PlatformUserId");
            phone.salt = stringOf(item, "Salt");
            phone.passwordDigest = stringOf(item, "PasswordDigest");
            if (!phone.phoneNo.empty()) phones[phone.phoneNo] = phone;
        }
    }
    if (json.HasMember("Users") && json["Users"].IsArray()) {
        size_t index = 0;
        for (const auto& item : json["Users"].GetArray()) {
            const std::string where = std::string(kStateFile) + ".Users[" + std::to_string(index++) + "]";
            UserState user;
            user.id = intOf(item, "Id");
            user.accountId = stringOf(item, "AccountId");
            user.serverId = int16_t(intOf(item, "ServerId", 1));
            user.gameTokenDigest = stringOf(item, "GameTokenDigest");
            if (item.HasMember("Day") && item["Day"].IsInt64()) user.day = item["Day"].GetInt64();
            if (!takeRecord(item, "UserBase", &user.base, where, error) ||
                !takeRecord(item, "Team", &user.team, where, error) ||
                !takeRecord(item, "CupTeam", &user.cupTeam, where, error))
                return false;
            if (item.HasMember("Bag") && item["Bag"].IsArray()) {
                for (const auto& goodsJson : item["Bag"].GetArray()) {
                    clubsim::structs::Goods goods;
                    if (!tools::records::fillRecordFromJson(&goods, goodsJson, &why)) {
                        *error = where + ".Bag: " + why;
                        return false;
                    }
                    user.bag[goods.UniqueID] = goods;
                }
            }
            if (item.HasMember("Stages") && item["Stages"].IsObject()) {
                for (const auto& stage : item["Stages"].GetObject()) {
                    StageProgress progress;
                    progress.stars = intOf(stage.value, "Stars");
                    progress.dailyCount = intOf(stage.value, "DailyCount");
                    progress.extraCount = intOf(stage.value, "ExtraCount");
                    user.stages[std::atoi(stage.name.GetString())] = progress;
                }
            }
            readIntArray(item, "ChapterRewards", &user.chapterRewards);
            readIntArray(item, "TaskRewards", &user.taskRewards);
            if (item.HasMember("GiftCodes") && item["GiftCodes"].IsArray()) {
                for (const auto& code : item["GiftCodes"].GetArray())
                    if (code.IsString()) user.giftCodes.insert(code.GetString());
            }
            if (user.id > 0) users[user.id] = user;
        }
    }
    return true;
}

bool State::save(std::string* error) const {
    if (dir_.empty()) return true;
    rapidjson::Document json(rapidjson::kObjectType);
    Allocator& a = json.GetAllocator();
    json.AddMember("NextUserId", nextUserId_, a);
    json.AddMember("NextGoodsId", nextGoodsId_, a);
    json.AddMember("NextDevice", nextDevice_, a);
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
        item.AddMember("ChapterRewards", intArray(user.chapterRewards, a), a);
        item.AddMember("TaskRewards", intArray(user.taskRewards, a), a);
        rapidjson::Value codes(rapidjson::kArrayType);
        for (const std::string& code : user.giftCodes) codes.PushBack(text(code, a), a);
        item.AddMember("GiftCodes", codes, a);
        userList.PushBack(item, a);
    }
    json.AddMember("Users", userList, a);
    return writeFileAtomically(dir_ + "/" + kStateFile, tools::records::writeJsonText(json), error);
}

bool startDay(UserState& user, int64_t now) {
    const int64_t today = now / 86400;
    if (today == user.day) return false;
    user.day = today;
    for (auto& stage : user.stages) {
        stage.second.dailyCount = 0;
        stage.second.extraCount = 0;
    }
    user.base.__set_BuyEnergyCount(0);
    user.base.__set_BuySoftCount(0);
    user.base.__set_CallHelpCount(0);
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
