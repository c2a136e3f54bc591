// Tasks and quests on the server clock: the world's task list (answers/getTasks.json) and rewards
// (answers/getTaskRewards.json), and the quests (answers/userQuest.json) counted from the club's
// own record (quests.json).
//
// - The first top-up (1) and the level gifts (267 to 286) are taken once.
// - The daily sign-in (2) and the newcomer gift (6) are series of one gift a server day: day k of
//   the list on the k-th day the club takes one. The sign-in starts again after its last day; the
//   newcomer gift ends.
// - The daily energy gifts (3, 4) are taken once a day inside their window (calendar.json).
// - The weekly VIP gifts (257 to 266) are taken once a week, from the VIP level 256 + id on.
// - A quest counts its counter in all, today or this week, and is claimed once in that period.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "getUserVals_types.h"
#include "receiveTaskRewards_types.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "userQuest_types.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

template <class T>
T worldAnswer(CallContext& context, const char* call) {
    T answer;
    if (const rapidjson::Value* json = context.world.answerFor(call)) {
        std::string ignored;
        tools::records::fillRecordFromJson(&answer, *json, &ignored);
    }
    return answer;
}

constexpr int32_t kFirstDepositTask = 1;
constexpr int32_t kSignInTask = 2;
constexpr int32_t kNewcomerTask = 6;
constexpr int32_t kEnergyNoonTask = 3;
constexpr int32_t kEnergyNightTask = 4;
// The weekly VIP gifts: task 256 + level, offered from that VIP level on.
constexpr int32_t kVipGiftFirst = 257;
constexpr int32_t kVipGiftLast = 266;
constexpr int32_t kLevelGiftFirst = 267;
constexpr int32_t kLevelGiftLast = 286;

bool isDailySeries(int32_t taskId) {
    return taskId == kSignInTask || taskId == kNewcomerTask;
}
bool isEnergyGift(int32_t taskId) {
    return taskId == kEnergyNoonTask || taskId == kEnergyNightTask;
}
bool isVipGift(int32_t taskId) {
    return taskId >= kVipGiftFirst && taskId <= kVipGiftLast;
}
bool isLevelGift(int32_t taskId) {
    return taskId >= kLevelGiftFirst && taskId <= kLevelGiftLast;
}

// The length of a task's reward list.
size_t listLength(const ts::getTaskRewards::Response& rewards, int32_t taskId) {
    auto found = rewards.AllTasksRewardsList.find(taskId);
    return found == rewards.AllTasksRewardsList.end() ? 0 : found->second.size();
}

// A gift that comes back, as the club has it. The first time a club's series is seen, it starts
// where the world (or the club's demo account) puts it: RewardIndex days taken before, and with
// CanReceive false today's taken too. A gift the state kept as received before gifts came back
// counts as taken once, on the club's last day.
Renewal& renewalOf(CallContext& context, int32_t taskId, const ts::getTasks::structRewardInfo& world) {
    UserState& user = *context.user;
    auto found = user.renewals.find(taskId);
    if (found != user.renewals.end()) return found->second;
    Renewal renewal;
    const int64_t today = calendar::dayOf(context.now);
    if (isDailySeries(taskId)) {
        renewal.taken = std::max<int32_t>(0, world.RewardIndex) + (world.CanReceive ? 0 : 1);
        if (!world.CanReceive) renewal.period = today;
    }
    if (user.taskRewards.erase(taskId) != 0) {
        renewal.taken = std::max<int32_t>(renewal.taken, 1);
        renewal.period = isVipGift(taskId) ? calendar::weekOf(user.day * calendar::kDay) : user.day;
    }
    context.changed = true;
    return user.renewals[taskId] = renewal;
}

// A daily series now: the day it is on (RewardIndex) and whether that day's gift waits. Taken
// today, RewardIndex is the day after today's (the panel shows today's as taken).
void settleSeries(CallContext& context, int32_t taskId, size_t length, ts::getTasks::structRewardInfo& task) {
    const Renewal& renewal = renewalOf(context, taskId, task);
    const bool repeats = taskId == kSignInTask;
    const int32_t n = int32_t(length);
    if (n == 0) {
        task.__set_RewardIndex(0);
        task.__set_CanReceive(false);
        return;
    }
    if (renewal.period == calendar::dayOf(context.now)) {
        const int32_t next = repeats ? (renewal.taken - 1) % n + 1 : std::min(renewal.taken, n);
        task.__set_RewardIndex(int8_t(next));
        task.__set_CanReceive(false);
    } else if (!repeats && renewal.taken >= n) {
        task.__set_RewardIndex(int8_t(n));
        task.__set_CanReceive(false);
    } else {
        task.__set_RewardIndex(int8_t(repeats ? renewal.taken % n : renewal.taken));
        task.__set_CanReceive(true);
    }
}

// The world's tasks as this user has them now.
ts::getTasks::Response tasksOf(CallContext& context, const ts::getTaskRewards::Response& rewards) {
    auto answer = worldAnswer<ts::getTasks::Response>(context, "getTasks");
    UserState& user = *context.user;
    // A demo club of the world may bring gift states of its own.
    for (const WorldAccount& account : context.world.accounts)
        if (account.userId == user.id)
            for (const auto& task : account.tasks) answer.Tasks[task.first] = task.second;
    const int64_t today = calendar::dayOf(context.now);
    const int64_t week = calendar::weekOf(context.now);
    for (auto& [id, task] : answer.Tasks) {
        if (isDailySeries(id)) {
            settleSeries(context, id, listLength(rewards, id), task);
        } else if (isEnergyGift(id)) {
            task.__set_CanReceive(context.world.calendar.energyGifts.count(id) != 0 &&
                                  renewalOf(context, id, task).period != today);
        } else if (isVipGift(id)) {
            task.__set_CanReceive(user.base.VIP >= id - 256 && renewalOf(context, id, task).period != week);
        } else if (id == kFirstDepositTask) {
            // The first-deposit reward, once the user has a credited purchase.
            task.__set_CanReceive(!user.orders.empty() && user.taskRewards.count(id) == 0);
        } else if (isLevelGift(id)) {
            // A level gift waits from its level on.
            task.__set_CanReceive(user.base.Level >= task.RewardIndex && user.taskRewards.count(id) == 0);
        } else if (user.taskRewards.count(id) != 0) {
            task.__set_CanReceive(false);
        }
    }
    return answer;
}

void answerTasks(CallContext& context, const ts::getTasks::Request&, ts::getTasks::Response& answer) {
    answer = tasksOf(context, worldAnswer<ts::getTaskRewards::Response>(context, "getTaskRewards"));
    answer.__set_Result(0);
}

void answerTaskRewards(CallContext& context, const ts::getTaskRewards::Request&,
                       ts::getTaskRewards::Response& answer) {
    answer = worldAnswer<ts::getTaskRewards::Response>(context, "getTaskRewards");
    answer.__set_Result(0);
}

std::string clockText(int64_t secondOfDay) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", int(secondOfDay / 3600 % 24), int(secondOfDay / 60 % 60));
    return text;
}

// 95: a task that can be received now gives its reward: the day's entry of a daily series, the
// first entry of any other list. A level gift above the user's level is refused (Result 1); a
// daily energy gift outside its window too (-2), and a gift taken in its period (-3).
void answerReceiveTask(CallContext& context, const ts::receiveTaskRewards::Request& request,
                       ts::receiveTaskRewards::Response& answer) {
    const auto rewards = worldAnswer<ts::getTaskRewards::Response>(context, "getTaskRewards");
    const auto tasks = tasksOf(context, rewards);
    UserState& user = *context.user;
    const int32_t id = request.TaskId;
    auto task = tasks.Tasks.find(id);
    auto reward = rewards.AllTasksRewardsList.find(id);
    const bool comesBack = isDailySeries(id) || isEnergyGift(id) || isVipGift(id);
    if (task == tasks.Tasks.end() || reward == rewards.AllTasksRewardsList.end() || reward->second.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("This task has no reward to receive.");
        return;
    }
    if ((comesBack && !task->second.CanReceive && (!isVipGift(id) || user.base.VIP >= id - 256)) ||
        (!comesBack && user.taskRewards.count(id) != 0)) {
        answer.__set_Result(-3);
        answer.__set_Message(isVipGift(id) ? "This week's gift has been received."
                             : comesBack   ? "Today's gift has been received."
                                           : "This reward has been received.");
        return;
    }
    if (isLevelGift(id) && user.base.Level < task->second.RewardIndex) {
        answer.__set_Result(1);
        answer.__set_Message("Reach level " + std::to_string(int(task->second.RewardIndex)) +
                             " to claim this gift.");
        return;
    }
    if (isEnergyGift(id)) {
        const calendar::DailyWindow& window = context.world.calendar.energyGifts.at(id);
        if (!window.contains(context.now)) {
            answer.__set_Result(-2);
            answer.__set_Message("This gift waits from " + clockText(window.start) + " to " +
                                 clockText(window.end) + " (UTC).");
            return;
        }
    }
    if (!task->second.CanReceive) {
        answer.__set_Result(-1);
        answer.__set_Message("This task has no reward to receive.");
        return;
    }
    size_t entry = 0;
    if (isDailySeries(id) && task->second.RewardIndex > 0)
        entry = std::min(size_t(task->second.RewardIndex), reward->second.size() - 1);
    const clubsim::structs::structRewardBrief& brief = reward->second[entry];
    if (comesBack) {
        Renewal& renewal = user.renewals[id];
        ++renewal.taken;
        renewal.period = isVipGift(id) ? calendar::weekOf(context.now) : calendar::dayOf(context.now);
    } else {
        user.taskRewards.insert(id);
    }
    clubsim::structs::structRewards given = rewardsOf(brief);
    // A reward's player cards are the catalogue's, at the rank the reward names.
    int32_t key = 0;
    for (const auto& card : brief.Players) {
        auto found = context.world.config.PlayersDic.find(card.UniqueID);
        if (found == context.world.config.PlayersDic.end()) continue;
        clubsim::structs::Player player = found->second;
        player.__set_Rank(card.Rank);
        given.Players[key++] = player;
    }
    addRewards(context, user, given);
    answer.__set_Rewards(given);
}

// The period a quest's count and claim belong to: the server day, the week, or one for ever.
int64_t questPeriod(const QuestRule& rule, int64_t now) {
    switch (rule.reset) {
        case QuestRule::Reset::Daily:
            return calendar::dayOf(now);
        case QuestRule::Reset::Weekly:
            return calendar::weekOf(now);
        case QuestRule::Reset::Never:
            break;
    }
    return 0;
}

// Where a quest of the world stands for the club now: its count in its period, done, still new
// (the world marks it new, Status 1, until its type is viewed) and claimed in its period.
struct QuestView {
    int64_t count = 0;
    bool done = false;
    bool isNew = false;
    bool claimed = false;
    bool renews = false;
    int64_t period = 0;
    int32_t key = 0;  // quests are kept with the tasks, apart from them by their sign
};

QuestView viewOf(const CallContext& context, const UserState& user, const QuestRule& rule,
                 const ts::userQuest::structQuest& quest) {
    QuestView view;
    view.count = talliedFor(user, rule.counts, rule.reset, context.now);
    view.done = quest.Goal <= 0 || view.count >= quest.Goal;
    view.isNew = quest.Status == 1 && user.questsSeen.count(quest.QuestId) == 0;
    view.key = -quest.QuestId;
    view.period = questPeriod(rule, context.now);
    view.renews = rule.reset != QuestRule::Reset::Never;
    // One that starts again keeps the period of its claim.
    auto renewal = user.renewals.find(view.key);
    view.claimed = view.renews ? renewal != user.renewals.end() && renewal->second.period == view.period
                               : user.taskRewards.count(view.key) != 0;
    return view;
}

// 173: the world's quests, counted from the club's record. A quest the world marks new (Status 1)
// stays new until its type is viewed (ViewQuestsOfType); a seen quest answers 3 when done (its
// count reaches Goal), else 0. A done quest, new or seen, gives its reward once in its period when
// claimed and is shown claimed (Status 2) until the period ends.
void answerQuests(CallContext& context, const ts::userQuest::Request& request,
                  ts::userQuest::Response& answer) {
    answer = worldAnswer<ts::userQuest::Response>(context, "userQuest");
    answer.__set_Result(0);
    UserState& user = *context.user;
    for (auto& quest : answer.Quests) {
        auto rule = context.world.questRules.find(quest.QuestId);
        if (rule == context.world.questRules.end()) continue;  // the world's check names every quest
        if (request.ViewQuestsOfType.IsDefined && request.ViewQuestsOfType.Value == quest.Type &&
            user.questsSeen.insert(quest.QuestId).second)
            context.changed = true;
        const QuestView view = viewOf(context, user, rule->second, quest);
        quest.__set_Val(int32_t(std::min<int64_t>(view.count, std::max<int32_t>(quest.Goal, 0))));
        quest.__set_Status(view.claimed ? 2 : view.isNew ? 1 : view.done ? 3 : 0);
        if (request.ClaimQuestReward.IsDefined && request.ClaimQuestReward.Value == quest.QuestId) {
            if (view.claimed || !view.done) {
                answer.__set_Result(-1);
                answer.__set_Message("This quest has no reward to claim.");
                continue;
            }
            if (view.renews) {
                Renewal& taken = user.renewals[view.key];
                ++taken.taken;
                taken.period = view.period;
            } else {
                user.taskRewards.insert(view.key);
            }
            quest.__set_Status(2);
            const clubsim::structs::structRewards given = rewardsOf(quest.RewardBrief);
            addRewards(context, user, given);
            answer.__set_Rewards(given);
            answer.__set_RewardsSet(true);
        }
    }
    answer.__set_UserBase(answeredBase(context, user));
}

}  // namespace

void tally(CallContext& context, UserState& user, const std::string& counter, int32_t count) {
    Tally& tally = user.tallies[counter];
    const int64_t day = calendar::dayOf(context.now);
    const int64_t week = calendar::weekOf(context.now);
    if (tally.day != day) {
        tally.day = day;
        tally.today = 0;
    }
    if (tally.week != week) {
        tally.week = week;
        tally.thisWeek = 0;
    }
    tally.total += count;
    tally.today += count;
    tally.thisWeek += count;
    context.changed = true;
}

int64_t talliedFor(const UserState& user, const std::string& counter, QuestRule::Reset reset, int64_t now) {
    auto found = user.tallies.find(counter);
    if (found == user.tallies.end()) return 0;
    const Tally& tally = found->second;
    switch (reset) {
        case QuestRule::Reset::Daily:
            return tally.day == calendar::dayOf(now) ? tally.today : 0;
        case QuestRule::Reset::Weekly:
            return tally.week == calendar::weekOf(now) ? tally.thisWeek : 0;
        case QuestRule::Reset::Never:
            break;
    }
    return tally.total;
}

// The calls that are purchases in the shops: bag slots, energy, formations, coins, packs,
// stimulant, the refreshing shop, shields, the coupon shop, diamonds, items and the points shop.
constexpr int kPurchaseCalls[] = {25, 26, 27, 28, 29, 31, 33, 36, 114, 129, 157, 191};

void countCall(CallContext& context) {
    if (!context.user || context.result != 0) return;
    if (std::find(std::begin(kPurchaseCalls), std::end(kPurchaseCalls), context.code) !=
        std::end(kPurchaseCalls))
        tally(context, *context.user, "purchases");
    else if (context.code == 15)
        tally(context, *context.user, "cardDraws");
    else if (context.code == 22)
        tally(context, *context.user, "advances");
    else if (context.code == 66)
        tally(context, *context.user, "cupSignUps");
}

void fillQuestCounts(CallContext& context, const UserState& user,
                     ts::getUserVals::structUserVals& values) {
    const auto quests = worldAnswer<ts::userQuest::Response>(context, "userQuest").Quests;
    int16_t fresh = 0;
    int16_t done = 0;
    for (const auto& quest : quests) {
        auto rule = context.world.questRules.find(quest.QuestId);
        if (rule == context.world.questRules.end()) continue;
        const QuestView view = viewOf(context, user, rule->second, quest);
        if (view.claimed) continue;
        if (view.isNew)
            ++fresh;
        else if (view.done)
            ++done;
    }
    values.__set_NewQuestCount(fresh);
    values.__set_DoneQuestCount(done);
}

void registerTaskCalls(CallTable& table) {
    table.on<93>(answerTasks);
    table.on<94>(answerTaskRewards);
    table.on<95>(answerReceiveTask);
    table.on<173>(answerQuests);
}

}  // namespace clubsim::gameserver
