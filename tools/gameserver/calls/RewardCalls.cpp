// The gift hub's own claims: the camp rewards (answers/receiveCampRewards.json), received once,
// and the online-time rewards of the configuration (listOnlineRewards), one after another.
#include "getUserVals_types.h"
#include "receiveCampRewards_types.h"
#include "receiveOnlineRewards_types.h"
#include "receiveTaskRewards_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// Camp rewards taken are kept with the tasks, under the id no task has.
constexpr int32_t kCampRewardsKey = 0;
// Online rewards taken are kept there too, reward k under kOnlineRewardsKey + k.
constexpr int32_t kOnlineRewardsKey = 1000;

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

// 99: the current online reward, credited; Result 1 once the series is done.
void answerOnlineReward(CallContext& context, const ts::receiveOnlineRewards::Request&,
                        ts::receiveTaskRewards::Response& answer) {
    UserState& user = *context.user;
    const auto& series = context.world.config.listOnlineRewards;
    const int32_t current = onlineRewardsTaken(user);
    if (size_t(current) >= series.size()) {
        answer.__set_Result(1);
        answer.__set_Message("Every online reward was taken.");
        return;
    }
    user.taskRewards.insert(kOnlineRewardsKey + current);
    const clubsim::structs::structRewards given = rewardsOf(series[size_t(current)].onlineRewardBrief);
    addRewards(context, user, given);
    answer.__set_Result(0);
    answer.__set_Rewards(given);
}

}  // namespace

void fillOnlineRewardValues(CallContext& context, const UserState& user,
                            clubsim::transport::getUserVals::structUserVals& values) {
    const int32_t current = onlineRewardsTaken(user);
    values.__set_OnlineRewardIndex(int8_t(current));
    // The stand-in counts no online time: the current reward is due at once; none is left
    // after the last (-1: the main menu hides its button).
    const bool left = size_t(current) < context.world.config.listOnlineRewards.size();
    values.__set_OnlineRewardCanRecieveTime(left ? int32_t(context.now) : -1);
}

void registerRewardCalls(CallTable& table) {
    table.on<99>(answerOnlineReward);
    table.on<170>(answerCampRewards);
}

}  // namespace clubsim::gameserver
