// The user's own record: user base and game data, configuration, user values, nickname, avatar,
// gift codes.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "codec/Thriftserialize.h"
#include "getAvatarSystem_types.h"
#include "getGlobalVals_types.h"
#include "getUserBase_types.h"
#include "getUserGameData_types.h"
#include "getUserVals_types.h"
#include "inputCDKey_types.h"
#include "platform/engine/Md5.h"
#include "randName_types.h"
#include "setAvatar_types.h"
#include "setName_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// 0
void answerUserBase(CallContext& context, const ts::getUserBase::Request&,
                    ts::getUserBase::Response& answer) {
    answer.__set_UserBase(answeredBase(context, *context.user));
}

// 1: the whole club; every player of a line-up in use is flagged as such (playerStatesOf). While
// a PvP match of the club runs, Result 1 and the seconds it still runs (the login waits them out).
void answerGameData(CallContext& context, const ts::getUserGameData::Request&,
                    ts::getUserGameData::Response& answer) {
    UserState& user = *context.user;
    if (context.now < user.pvpMatchUntil) {
        answer.__set_Result(1);
        answer.__set_Message("A match of the club is being played.");
        answer.__set_BlockCountDown(int8_t(std::min<int64_t>(127, user.pvpMatchUntil - context.now)));
        return;
    }
    answer.__set_UserBaseInfo(answeredBase(context, user));
    answer.__set_UserTeam(pricedTeam(user.team));
    answer.__set_UserBag(user.bag);
    answer.__set_PlayersState(playerStatesOf(user));
    answer.__set_UserUnlockedAchievements(achievementFlagsOf(context, user));
}

// 4: Result 1 and no configuration when the client's MD5 is that of the answer it would get.
void answerGlobalVals(CallContext& context, const ts::getGlobalVals::Request& request,
                      ts::getGlobalVals::Response& answer) {
    answer.__set_GlobalVals(context.world.config);
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&answer, &length);
    if (bytes && request.ClientMD5 == engine::Md5::ofBuffer(bytes.get(), size_t(length))) {
        answer = ts::getGlobalVals::Response();
        answer.__set_Result(1);
    }
}

// 127: the hub's counters and flags, with the notice centre's unread counts.
void answerUserVals(CallContext& context, const ts::getUserVals::Request&,
                    ts::getUserVals::Response& answer) {
    UserState& user = *context.user;
    ts::getUserVals::structUserVals values;
    values.__set_FriendsCount(int32_t(context.world.friends.Friends.size()));
    values.__set_HelpRemainTime(std::max<int32_t>(0, user.base.CallingHelpEndTime - int32_t(context.now)));
    values.__set_WipeOutCount(int16_t(user.wipeOutCount));  // the sweeps used today
    values.__set_isCDKEYActive(!context.world.giftCodes.empty());
    // The orders the platform reported paid that no check has credited yet; the platform keeps
    // their receipts, so none goes with them.
    for (const auto& [order, product] : user.paidOrders) {
        if (user.orders.count(order) != 0) continue;
        values.OrdersNeedReceive.push_back({{"OrderGUID", order}, {"Receipt", ""}});
    }
    values.__isset.OrdersNeedReceive = !values.OrdersNeedReceive.empty();
    // The leaderboard counts down to the end of this week's PvP credit period.
    values.__set_CreditEndTime(int32_t(creditWeekEnd(context.now)));
    // The coin exchange's next price and coins, as the exchange (28) charges them.
    const auto& config = context.world.config;
    values.__set_curBuySoftHardCost(
        int16_t(config.BuySoft_CostHardBase + config.BuySoft_CostHardStep * user.base.BuySoftCount));
    values.__set_curNewBuySoftGot(config.BuySoft_GotSoft);
    // The hub's carousel: the club of the highest level and the richest one, by caption.
    std::map<std::string, clubsim::structs::structUserBriefBase> leaders;
    const UserState* byLevel = nullptr;
    const UserState* byCoins = nullptr;
    for (const auto& entry : context.state.users) {
        const UserState& other = entry.second;
        if (!byLevel || other.base.Level > byLevel->base.Level) byLevel = &other;
        if (!byCoins || other.base.SoftMoney > byCoins->base.SoftMoney) byCoins = &other;
    }
    for (const auto& leader : {std::make_pair("Top level", byLevel), std::make_pair("Most coins", byCoins)}) {
        if (!leader.second) continue;
        clubsim::structs::structUserBriefBase brief;
        brief.__set_Id(leader.second->base.Id);
        brief.__set_Name(leader.second->base.Name);
        brief.__set_Level(leader.second->base.Level);
        brief.__set_SoftMoney(leader.second->base.SoftMoney);
        brief.__set_Profile(leader.second->base.Profile);
        leaders[leader.first] = brief;
    }
    values.__set_LeadBoardTop1List(leaders);
    fillOnlineRewardValues(context, user, values);
    fillQuestCounts(context, user, values);
    fillNoticeCounts(context, values);
    // Today's windows of the daily energy gifts, in server time.
    std::map<int32_t, std::vector<int32_t>> energyWindows;
    for (const auto& [task, window] : context.world.calendar.energyGifts)
        energyWindows[task] = {int32_t(window.opensToday(context.now)),
                               int32_t(window.closesToday(context.now))};
    values.__set_EnergyGiftTime(energyWindows);
    // The credit reward of the week before, while it waits (BoardCalls.cpp).
    values.__set_CreditRewardCount(creditRewardsWaiting(context, user));
    // The friend requests waiting and the friends calling for help, as 44 and 50 list them.
    int32_t requests = 0;
    for (int32_t id : user.friendRequests)
        if (context.state.user(id) != nullptr) ++requests;
    values.__set_FriendRequestCount(requests);
    values.__set_HasFriendsCallingHelp(hasFriendsCallingHelp(context, user));
    // The boosters and open slots: the hub tells the slots full only when they are.
    values.__set_BoostCountIHave(int8_t(boostersOf(context, user)));
    values.__set_BoostSlotCountIhave(int8_t(openBoostSlots(context, user)));
    answer.__set_UserVals(values);
    answer.__set_UserBase(answeredBase(context, user));
}

// 109: a name of 1 to 24 bytes, no control characters.
void answerSetName(CallContext& context, const ts::setName::Request& request, ts::setName::Response& answer) {
    bool plain = !request.Name.empty() && request.Name.size() <= 24;
    for (unsigned char c : request.Name) plain = plain && c >= 0x20 && c != 0x7f;
    if (!plain) {
        answer.__set_Result(-1);
        answer.__set_Message("A club name has 1 to 24 characters.");
        return;
    }
    for (const auto& other : context.state.users) {
        if (other.first != context.user->id && other.second.base.Name == request.Name) {
            answer.__set_Result(-2);
            answer.__set_Message("Another club has this name.");
            return;
        }
    }
    context.user->base.__set_Name(request.Name);
    context.user->team.__set_Name(request.Name);
    // The intro ends in the name the club must choose: with it, no intro is ahead any more.
    context.user->base.__set_Tutorial(false);
    context.changed = true;
}

// 111: one of the world's names that no club has yet.
void answerRandomName(CallContext& context, const ts::randName::Request&, ts::randName::Response& answer) {
    for (const std::string& name : context.world.randomNames) {
        bool taken = false;
        for (const auto& user : context.state.users) taken = taken || user.second.base.Name == name;
        if (!taken) {
            answer.__set_Name(name);
            return;
        }
    }
    answer.__set_Name("Club " + std::to_string(context.state.nextDeviceNumber()));
    context.changed = true;
}

// 107: the avatar catalogue with what the user owns; FreeOnly keeps the free ones.
void answerAvatars(CallContext& context, const ts::getAvatarSystem::Request& request,
                   ts::getAvatarSystem::Response& answer) {
    for (auto entry : context.world.avatars.Avatars) {
        if (request.FreeOnly && entry.second.AType != tq::AvatarType::FREE) continue;
        entry.second.__set_Owned(entry.second.AType == tq::AvatarType::FREE ||
                                 entry.first == context.user->base.AvatarId);
        answer.Avatars[entry.first] = entry.second;
    }
}

// 108: a free avatar, or one the user can pay for in premium currency; the club's record takes
// its id and its picture's name.
void answerSetAvatar(CallContext& context, const ts::setAvatar::Request& request,
                     ts::setAvatar::Response& answer) {
    auto avatar = context.world.avatars.Avatars.find(request.AvatarId);
    if (avatar == context.world.avatars.Avatars.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("There is no such avatar.");
        return;
    }
    UserState& user = *context.user;
    const bool free = avatar->second.AType == tq::AvatarType::FREE || user.base.AvatarId == request.AvatarId;
    if (!free) {
        if (user.base.HardMoney < avatar->second.Prize) {
            answer.__set_Result(-2);
            answer.__set_Message("Not enough diamonds.");
            return;
        }
        user.base.__set_HardMoney(user.base.HardMoney - avatar->second.Prize);
    }
    // The record names the picture too: what the hub and every brief of the club show.
    user.base.__set_AvatarId(request.AvatarId);
    user.base.__set_Profile(avatar->second.Name);
    context.changed = true;
}

// 152: a gift code of the world, once per user.
void answerGiftCode(CallContext& context, const ts::inputCDKey::Request& request,
                    ts::inputCDKey::Response& answer) {
    auto code = context.world.giftCodes.find(request.CDKey);
    if (code == context.world.giftCodes.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("This gift code is not valid.");
        return;
    }
    if (!context.user->giftCodes.insert(request.CDKey).second) {
        answer.__set_Result(-2);
        answer.__set_Message("This gift code has been used.");
        return;
    }
    addRewards(context, *context.user, code->second);
    answer.__set_Rewards(code->second);
}

}  // namespace

void registerUserCalls(CallTable& table) {
    table.on<0>(answerUserBase);
    table.on<1>(answerGameData);
    table.on<4>(answerGlobalVals);
    table.on<107>(answerAvatars);
    table.on<108>(answerSetAvatar);
    table.on<109>(answerSetName);
    table.on<111>(answerRandomName);
    table.on<127>(answerUserVals);
    table.on<152>(answerGiftCode);
}

}  // namespace clubsim::gameserver
