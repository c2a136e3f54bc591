// The gift hub's own claims: the camp rewards (answers/receiveCampRewards.json), received once,
// the online-time rewards of the configuration (listOnlineRewards), one after another, each its
// online time after the previous one, and the daily quiz (answers/getWinningQuestions.json), each
// question answered once a server day.
#include <algorithm>
#include "answerWinningQuestions_types.h"

#include "getUserVals_types.h"
#include "getWinningQuestions_types.h"
#include "receiveCampRewards_types.h"
#include "receiveOnlineRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/calls/CallHelpers.h"
#include "tools/gameserver/calls/RewardKeys.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// Camp rewards, online rewards and quiz answers taken are kept with the tasks (RewardKeys.h).
constexpr int32_t kCampRewardsKey = rewardkeys::kCamp;
constexpr int32_t kOnlineRewardsKey = rewardkeys::kOnline;
constexpr int32_t kQuizKey = rewardkeys::kQuiz;
constexpr int32_t kQuizKeysPerQuestion = rewardkeys::kQuizPerQuestion;

// The answer key the user gave to the question (-1 a time-out), or -2 when it is unanswered.
int32_t quizAnswerOf(const UserState& user, int32_t questionId) {
    const int32_t first = kQuizKey + questionId * kQuizKeysPerQuestion;
    auto found = user.taskRewards.lower_bound(first);
    if (found == user.taskRewards.end() || *found >= first + kQuizKeysPerQuestion) return -2;
    return *found - first - 1;
}

// The quiz is the day's: a new server day forgets the answers of the day before.
void startQuizDay(CallContext& context, UserState& user) {
    const int64_t today = calendar::dayOf(context.now);
    if (user.quizDay == today) return;
    user.quizDay = today;
    user.taskRewards.erase(user.taskRewards.lower_bound(kQuizKey), user.taskRewards.end());
    context.changed = true;
}

// The world's sheet as the user has it: answered questions marked, with the chosen answer; the
// correct marks of unanswered questions kept back.
clubsim::structs::structSheet sheetOf(CallContext& context, const UserState& user) {
    ts::getWinningQuestions::Response world;
    if (const rapidjson::Value* json = context.world.answerFor("getWinningQuestions")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&world, *json, &ignored);
    }
    for (auto& question : world.Sheet.QuestionList) {
        const int32_t chosen = quizAnswerOf(user, question.questionId);
        question.__set_isAnswered(chosen != -2);
        for (auto& [key, answer] : question.AnswerMap) {
            if (chosen == -2) answer.__set_isCorrect(false);
            answer.__set_selected(key == chosen);
        }
    }
    return world.Sheet;
}

// The number of online rewards the user took: the index of the current one.
int32_t onlineRewardsTaken(const UserState& user) {
    int32_t k = 0;
    while (user.taskRewards.count(kOnlineRewardsKey + k) != 0) ++k;
    return k;
}

// 170: every waiting camp reward at once; nothing waits once they were taken.
void answerCampRewards(CallContext& context, const ts::receiveCampRewards::Request&,
                       ts::receiveCampRewards::Response& answer) {
    UserState& user = *context.user;
    ts::receiveCampRewards::Response waiting;
    if (const rapidjson::Value* json = context.world.answerFor("receiveCampRewards")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&waiting, *json, &ignored);
    }
    if (user.taskRewards.count(kCampRewardsKey) != 0 || waiting.RewardsList.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("No camp rewards wait.");
        return;
    }
    user.taskRewards.insert(kCampRewardsKey);
    for (const auto& rewards : waiting.RewardsList) addRewards(context, user, rewards);
    answer.__set_Result(0);
    answer.__set_RewardsList(waiting.RewardsList);
}

// When the user's current online reward is due: its online time after the last claim (or the
// first look at the rewards); -1 once the series is done.
int64_t onlineRewardDue(CallContext& context, UserState& user) {
    const auto& series = context.world.config.listOnlineRewards;
    const int32_t current = onlineRewardsTaken(user);
    if (size_t(current) >= series.size()) return -1;
    if (user.onlineSince <= 0) user.onlineSince = context.now;
    return user.onlineSince + std::max<int64_t>(0, series[size_t(current)].onlineDuration);
}

// 99: the current online reward once it is due, credited; Result 1 before then and once the
// series is done.
void answerOnlineReward(CallContext& context, const ts::receiveOnlineRewards::Request&,
                        ts::receiveTaskRewards::Response& answer) {
    UserState& user = *context.user;
    const auto& series = context.world.config.listOnlineRewards;
    const int32_t current = onlineRewardsTaken(user);
    const int64_t due = onlineRewardDue(context, user);
    if (due < 0 || context.now < due) {
        answer.__set_Result(1);
        answer.__set_Message(due < 0 ? "Every online reward was taken." : "This reward is not due yet.");
        return;
    }
    user.taskRewards.insert(kOnlineRewardsKey + current);
    user.onlineSince = context.now;
    const clubsim::structs::structRewards given = rewardsOf(series[size_t(current)].onlineRewardBrief);
    addRewards(context, user, given);
    answer.__set_Result(0);
    answer.__set_Rewards(given);
}

// 154: the daily sheet.
void answerSheet(CallContext& context, const ts::getWinningQuestions::Request&,
                 ts::getWinningQuestions::Response& answer) {
    startQuizDay(context, *context.user);
    answer.__set_Result(0);
    answer.__set_Sheet(sheetOf(context, *context.user));
}

// 155: one answer, judged: a correct one pays waRewardOnce, and the last answer of a sheet
// answered entirely correctly waRewardAll too. A question is answered once.
void answerQuestion(CallContext& context, const ts::answerWinningQuestions::Request& request,
                    ts::answerWinningQuestions::Response& answer) {
    UserState& user = *context.user;
    startQuizDay(context, user);
    const clubsim::structs::structSheet sheet = sheetOf(context, user);
    const clubsim::structs::structQuestion* asked = nullptr;
    for (const auto& question : sheet.QuestionList)
        if (question.questionId == request.questionId) asked = &question;
    if (request.sheetId != sheet.sheetId || !asked) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such question.");
        return;
    }
    if (asked->isAnswered) {
        answer.__set_Result(-2);
        answer.__set_Message("This question was answered already.");
        return;
    }
    const int32_t key = request.answerId;
    if (key < -1 || key >= kQuizKeysPerQuestion - 1) {
        answer.__set_Result(-3);
        answer.__set_Message("There is no such answer.");
        return;
    }
    user.taskRewards.insert(kQuizKey + request.questionId * kQuizKeysPerQuestion + key + 1);
    // The marks as the world has them (the sheet above keeps them back for this question).
    ts::getWinningQuestions::Response world;
    if (const rapidjson::Value* json = context.world.answerFor("getWinningQuestions")) {
        std::string ignored;
        tools::records::fillRecordFromJson(&world, *json, &ignored);
    }
    auto isRight = [&world](int32_t questionId, int32_t chosen) {
        for (const auto& question : world.Sheet.QuestionList) {
            if (question.questionId != questionId) continue;
            auto found = question.AnswerMap.find(chosen);
            return found != question.AnswerMap.end() && found->second.isCorrect;
        }
        return false;
    };
    const bool correct = isRight(request.questionId, key);
    const auto& config = context.world.config;
    clubsim::structs::structRewards once;
    if (correct) once.__set_HardMoney(config.waRewardOnce.HardMoney);
    bool perfect = true;
    for (const auto& question : world.Sheet.QuestionList) {
        const int32_t chosen = quizAnswerOf(user, question.questionId);
        perfect = perfect && chosen != -2 && isRight(question.questionId, chosen);
    }
    clubsim::structs::structRewards all;
    if (perfect) all.__set_HardMoney(config.waRewardAll.HardMoney);
    addRewards(context, user, once);
    addRewards(context, user, all);
    answer.__set_Result(0);
    answer.__set_isCorrect(correct);
    answer.__set_QuestionReward(once);
    answer.__set_SheetReward(all);
}

}  // namespace

void fillOnlineRewardValues(CallContext& context, UserState& user,
                            clubsim::transport::getUserVals::structUserVals& values) {
    values.__set_OnlineRewardIndex(int8_t(onlineRewardsTaken(user)));
    // -1 after the last reward: the main menu hides its button.
    values.__set_OnlineRewardCanRecieveTime(int32_t(onlineRewardDue(context, user)));
}

void registerRewardCalls(CallTable& table) {
    table.on<99>(answerOnlineReward);
    table.on<154>(answerSheet);
    table.on<155>(answerQuestion);
    table.on<170>(answerCampRewards);
}

}  // namespace clubsim::gameserver
