// Tasks and quests: the world's task list (answers/getTasks.json) and rewards
// (answers/getTaskRewards.json), each task's reward received once.
#include <algorithm>
#include <string>

#include "getTaskRewards_types.h"
#include "getTasks_types.h"
#include "receiveTaskRewards_types.h"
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

// The weekly VIP gifts: task 256 + level, offered from that VIP level on.
constexpr int32_t kVipGiftFirst = 257;
constexpr int32_t kFirstDepositTask = 1;
constexpr int32_t kVipGiftLast = 266;
constexpr int32_t kLevelGiftFirst = 267;
constexpr int32_t kLevelGiftLast = 286;

// The daily sign-in and the new-player series: the world's RewardIndex is today's day, and the
// reward is that day's entry of the task's list.
bool isDailySeries(int32_t taskId) {
    return taskId == 2 || taskId == 6;
}

// The world's tasks as this user has them: a VIP gift offered from its level on, a received
// task no more.
ts::getTasks::Response tasksOf(CallContext& context) {
    auto answer = worldAnswer<ts::getTasks::Response>(context, "getTasks");
    // A demo club of the world may bring gift states of its own.
    for (const WorldAccount& account : context.world.accounts)
        if (account.userId == context.user->id)
            for (const auto& task : account.tasks) answer.Tasks[task.first] = task.second;
    for (auto& task : answer.Tasks) {
        // The first-deposit reward, once the user has a credited purchase.
        if (task.first == kFirstDepositTask) task.second.__set_CanReceive(!context.user->orders.empty());
        if (task.first >= kVipGiftFirst && task.first <= kVipGiftLast) {
            task.second.__set_CanReceive(context.user->base.VIP >= task.first - 256);
        }
        // A level gift waits from its level on.
        if (task.first >= kLevelGiftFirst && task.first <= kLevelGiftLast)
            task.second.__set_CanReceive(context.user->base.Level >= task.second.RewardIndex);
        if (context.user->taskRewards.count(task.first) != 0) {
            task.second.__set_CanReceive(false);
            // A daily series moves on to the next day once today's reward is taken.
            if (isDailySeries(task.first)) task.second.__set_RewardIndex(int8_t(task.second.RewardIndex + 1));
        }
    }
    return answer;
}

void answerTasks(CallContext& context, const ts::getTasks::Request&, ts::getTasks::Response& answer) {
    answer = tasksOf(context);
    answer.__set_Result(0);
}

void answerTaskRewards(CallContext& context, const ts::getTaskRewards::Request&,
                       ts::getTaskRewards::Response& answer) {
    answer = worldAnswer<ts::getTaskRewards::Response>(context, "getTaskRewards");
    answer.__set_Result(0);
}

// 95: a task that can be received now gives its reward: the day's entry of a daily series, the
// first entry of any other list. A level gift above the user's level is refused (Result 1).
void answerReceiveTask(CallContext& context, const ts::receiveTaskRewards::Request& request,
                       ts::receiveTaskRewards::Response& answer) {
    const auto tasks = tasksOf(context);
    const auto rewards = worldAnswer<ts::getTaskRewards::Response>(context, "getTaskRewards");
    auto task = tasks.Tasks.find(request.TaskId);
    auto reward = rewards.AllTasksRewardsList.find(request.TaskId);
    if (context.user->taskRewards.count(request.TaskId) != 0) {
        answer.__set_Result(-2);
        answer.__set_Message("This reward has been received.");
        return;
    }
    if (task != tasks.Tasks.end() && request.TaskId >= kLevelGiftFirst && request.TaskId <= kLevelGiftLast &&
        context.user->base.Level < task->second.RewardIndex) {
        answer.__set_Result(1);
        answer.__set_Message("Reach level " + std::to_string(int(task->second.RewardIndex)) +
                             " to claim this gift.");
        return;
    }
    if (task == tasks.Tasks.end() || !task->second.CanReceive ||
        reward == rewards.AllTasksRewardsList.end() || reward->second.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("This task has no reward to receive.");
        return;
    }
    size_t day = 0;
    if (isDailySeries(request.TaskId) && task->second.RewardIndex > 0)
        day = std::min(size_t(task->second.RewardIndex), reward->second.size() - 1);
    const clubsim::structs::structRewardBrief& brief = reward->second[day];
    context.user->taskRewards.insert(request.TaskId);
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
    addRewards(context, *context.user, given);
    answer.__set_Rewards(given);
}

// 173: the world's quests. A quest the world marks new (Status 1) stays new until its type is
// viewed (ViewQuestsOfType); a seen quest answers 3 when done (Val reaches Goal), else 0. A done
// quest, new or seen, gives its reward once when claimed and is then shown as claimed (Status 2).
void answerQuests(CallContext& context, const ts::userQuest::Request& request,
                  ts::userQuest::Response& answer) {
    answer = worldAnswer<ts::userQuest::Response>(context, "userQuest");
    answer.__set_Result(0);
    UserState& user = *context.user;
    for (auto& quest : answer.Quests) {
        const bool done = quest.Goal <= 0 || quest.Val >= quest.Goal;
        if (request.ViewQuestsOfType.IsDefined && request.ViewQuestsOfType.Value == quest.Type)
            user.questsSeen.insert(quest.QuestId);
        if (user.questsSeen.count(quest.QuestId) != 0 && quest.Status == 1) quest.__set_Status(done ? 3 : 0);
        // Quests are kept with the tasks, apart from them by their sign.
        const int32_t key = -quest.QuestId;
        const bool claimed = user.taskRewards.count(key) != 0;
        if (claimed) quest.__set_Status(2);
        if (request.ClaimQuestReward.IsDefined && request.ClaimQuestReward.Value == quest.QuestId) {
            if (claimed || !done) {
                answer.__set_Result(-1);
                answer.__set_Message("This quest has no reward to claim.");
                continue;
            }
            user.taskRewards.insert(key);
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

void registerTaskCalls(CallTable& table) {
    table.on<93>(answerTasks);
    table.on<94>(answerTaskRewards);
    table.on<95>(answerReceiveTask);
    table.on<173>(answerQuests);
}

}  // namespace clubsim::gameserver
