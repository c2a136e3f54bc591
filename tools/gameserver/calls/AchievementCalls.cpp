// The achievements: the star levels are the configuration's rows (config.json, `Achievements`);
// a club's counters (84) come from its own record, squad and stages; the client reports the
// levels whose condition it found met (83) and the server confirms those whose condition holds
// for those counters; claim-all (85) credits every confirmed level not yet received. Confirmed
// and received levels are kept with the club's task rewards, under keys of their own, so they
// outlive a restart, and the game data (1) hands them to the login as the unlocked levels.
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "getAchievementParams_types.h"
#include "getAchievementReward_types.h"
#include "getUserGameData_types.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/RewardKeys.h"
#include "verifyAchievements_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// Keys among a club's task rewards: a confirmed star level, and its bonus received.
constexpr int32_t kUnlockedKeys = rewardkeys::kAchievementUnlocked;
constexpr int32_t kReceivedKeys = rewardkeys::kAchievementReceived;

int32_t unlockedKey(int32_t id) {
    return kUnlockedKeys - id;
}

int32_t receivedKey(int32_t id) {
    return kReceivedKeys - id;
}

bool isUnlocked(const UserState& user, int32_t id) {
    return user.taskRewards.count(unlockedKey(id)) != 0;
}

bool isReceived(const UserState& user, int32_t id) {
    return user.taskRewards.count(receivedKey(id)) != 0;
}

// The counters the achievement scripts read through ASP.
std::map<std::string, double> paramsOf(const UserState& user) {
    int stars = 0;
    for (const auto& stage : user.stages) stars += stage.second.stars;
    return {
        {"Level", double(user.base.Level)},
        {"Fans", double(user.base.Fans)},
        {"SoftMoney", double(user.base.SoftMoney)},
        {"HardMoney", double(user.base.HardMoney)},
        {"Players", double(user.team.Players.size())},
        {"Stars", double(stars)},
    };
}

// Whether the condition holds for the counters. The world writes every condition in one form,
// `result = ASP("<counter>") >= <number> and 1 or 0` (the overlay reads "result" as a number),
// which the server reads itself (it runs no script); a condition of any other form, or of an
// unknown counter, never holds.
bool conditionHolds(const std::string& condition, const std::map<std::string, double>& params) {
    size_t at = 0;
    auto blanks = [&] {
        while (at < condition.size() && std::isspace(static_cast<unsigned char>(condition[at]))) ++at;
    };
    auto take = [&](const char* word) {
        blanks();
        const size_t n = std::strlen(word);
        if (condition.compare(at, n, word) != 0) return false;
        at += n;
        return true;
    };
    if (!take("result") || !take("=") || !take("ASP") || !take("(") || !take("\"")) return false;
    const size_t nameStart = at;
    while (at < condition.size() && std::isalpha(static_cast<unsigned char>(condition[at]))) ++at;
    const std::string name = condition.substr(nameStart, at - nameStart);
    if (name.empty() || !take("\"") || !take(")") || !take(">=")) return false;
    blanks();
    const size_t digitsStart = at;
    while (at < condition.size() && std::isdigit(static_cast<unsigned char>(condition[at]))) ++at;
    const size_t digits = at - digitsStart;
    if (digits == 0 || digits > 9) return false;
    const double need = std::stod(condition.substr(digitsStart, digits));
    if (!take("and") || !take("1") || !take("or") || !take("0")) return false;
    blanks();
    if (at < condition.size() && condition[at] == ';') ++at;
    blanks();
    if (at != condition.size()) return false;
    auto counter = params.find(name);
    return counter != params.end() && counter->second >= need;
}

const clubsim::structs::AchievementRow* rowOf(CallContext& context, int32_t id) {
    for (const auto& row : context.world.config.Achievements)
        if (row.ID == id) return &row;
    return nullptr;
}

// 84: the club's counters.
void answerParams(CallContext& context, const ts::getAchievementParams::Request&,
                  ts::getAchievementParams::Response& answer) {
    answer.__set_AchievementParams(paramsOf(*context.user));
    answer.__set_Result(0);
}

// 83: each reported level confirmed when it is a level of the configuration and its condition
// holds; a confirmed level is kept.
void answerVerify(CallContext& context, const ts::verifyAchievements::Request& request,
                  ts::verifyAchievements::Response& answer) {
    UserState& user = *context.user;
    const std::map<std::string, double> params = paramsOf(user);
    std::map<int16_t, bool> verdicts;
    for (int16_t id : request.AchievementIDList) {
        const clubsim::structs::AchievementRow* row = rowOf(context, id);
        const bool holds = row && (isUnlocked(user, id) || conditionHolds(row->FinishCondition, params));
        verdicts[id] = holds;
        if (holds && !isUnlocked(user, id)) {
            user.taskRewards.insert(unlockedKey(id));
            context.changed = true;
        }
    }
    answer.__set_AchievementVerifyResult(verdicts);
    answer.__set_Result(0);
}

// 85: the bonus of the confirmed levels not yet received, every one of them for id 0, else the
// one named; -3 when none waits.
void answerClaim(CallContext& context, const ts::getAchievementReward::Request& request,
                 ts::getAchievementReward::Response& answer) {
    UserState& user = *context.user;
    std::vector<int32_t> granted;
    for (const auto& row : context.world.config.Achievements) {
        if (request.AchievementId != 0 && row.ID != request.AchievementId) continue;
        if (!isUnlocked(user, row.ID) || isReceived(user, row.ID)) continue;
        user.taskRewards.insert(receivedKey(row.ID));
        clubsim::structs::structRewards bonus;
        bonus.__set_SoftMoney(row.BonusSoftMoney);
        bonus.__set_HardMoney(row.BonusHardMoney);
        addRewards(context, user, bonus);
        granted.push_back(row.ID);
    }
    if (granted.empty()) {
        answer.__set_Result(-3);
        answer.__set_Message("No achievement reward waits.");
        return;
    }
    context.changed = true;
    answer.__set_Result(0);
    answer.__set_UserBase(answeredBase(context, user));
    answer.__set_AchievementIdList(granted);
}

}  // namespace

std::map<int32_t, bool> achievementFlagsOf(CallContext& context, const UserState& user) {
    std::map<int32_t, bool> flags;
    for (const auto& row : context.world.config.Achievements)
        if (isUnlocked(user, row.ID)) flags[row.ID] = isReceived(user, row.ID);
    return flags;
}

void registerAchievementCalls(CallTable& table) {
    table.on<83>(answerVerify);
    table.on<84>(answerParams);
    table.on<85>(answerClaim);
}

}  // namespace clubsim::gameserver
