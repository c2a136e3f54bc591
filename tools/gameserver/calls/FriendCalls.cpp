// The friends club: the friends (45: the world's friends.json less those removed, and the users of
// this server made friends), the requests waiting (44) and their answers (43), the search (41),
// the recommended clubs (146: answers/recommendFriends.json and the server's users), removal
// (52); help calls (46, 47), the friends calling for help (50: the world's friends a demo account
// of accounts.json names in FriendsCallingHelp, and the server's friends whose call is open),
// boosts (51), the boost slots (48) and their purchase (49); and the friendly match (38 in
// MODE_FRIENDLY, handed over by MatchCalls.cpp).
#include <algorithm>

#include "boostFriend_types.h"
#include "buySlot_types.h"
#include "calcMatch_types.h"
#include "callHelp_types.h"
#include "deleteFriend_types.h"
#include "getBoosters_types.h"
#include "getFriendRequests_types.h"
#include "getFriendsCallingHelp_types.h"
#include "getFriends_types.h"
#include "recommendFriends_types.h"
#include "responceFriend_types.h"
#include "searchFriends_types.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/MatchEngine.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {

namespace ts = clubsim::transport;
namespace cm = clubsim::transport::calcMatch;
using clubsim::structs::structUserBriefBase;

namespace {

// How long a help call lasts before the next one may go out.
const int32_t kHelpSeconds = 3600;
// Boost slots every club has unlocked.
const int32_t kFreeSlots = 3;
// Search results at most.
const size_t kMaxFound = 20;

structUserBriefBase briefOfUser(const UserState& user) {
    structUserBriefBase brief;
    brief.__set_Id(user.id);
    brief.__set_Name(user.base.Name);
    brief.__set_Level(user.base.Level);
    brief.__set_Fans(user.base.Fans);
    brief.__set_SoftMoney(user.base.SoftMoney);
    brief.__set_LastNormalId(user.base.LastNormalId);
    brief.__set_Profile(user.base.Profile);
    brief.__set_AvatarId(user.base.AvatarId);
    brief.__set_LeftMatchCount(1);
    return brief;
}

// The list of a world answer file's field (answers/<call>.json), empty without one.
template <class Response>
std::vector<structUserBriefBase> worldList(CallContext& context, const char* call,
                                           std::vector<structUserBriefBase> Response::*field) {
    Response answer;
    if (const rapidjson::Value* json = context.world.answerFor(call)) {
        std::string ignored;
        tools::records::fillRecordFromJson(&answer, *json, &ignored);
    }
    return answer.*field;
}

// The user's friends: the world's (less those removed) and the server's users made friends, each
// with one friendly match left unless met today.
std::vector<structUserBriefBase> friendsOf(CallContext& context, UserState& user) {
    std::vector<structUserBriefBase> list;
    for (const auto& known : context.world.friends.Friends)
        if (user.removedFriends.count(known.Id) == 0) list.push_back(known);
    for (int32_t id : user.friends)
        if (UserState* other = context.state.user(id)) list.push_back(briefOfUser(*other));
    for (auto& entry : list) entry.__set_LeftMatchCount(user.friendlyPlayed.count(entry.Id) ? 0 : 1);
    return list;
}

bool isFriend(CallContext& context, UserState& user, int32_t id) {
    for (const auto& entry : friendsOf(context, user))
        if (entry.Id == id) return true;
    return false;
}

// The friends calling for help now that the user has not boosted today.
std::vector<structUserBriefBase> callersOf(CallContext& context, UserState& user) {
    std::vector<structUserBriefBase> list;
    // Only a demo club of the world has world friends calling, so a new club's hub stays calm.
    for (const WorldAccount& account : context.world.accounts) {
        if (account.userId != user.id) continue;
        for (int32_t id : account.friendsCallingHelp)
            for (const auto& known : context.world.friends.Friends)
                if (known.Id == id && user.boostedToday.count(id) == 0 && user.removedFriends.count(id) == 0)
                    list.push_back(known);
    }
    for (int32_t id : user.friends) {
        UserState* other = context.state.user(id);
        if (other && other->base.CallingHelpEndTime > int32_t(context.now) &&
            user.boostedToday.count(id) == 0)
            list.push_back(briefOfUser(*other));
    }
    return list;
}

int32_t priceOf(CallContext& context, const char* key, int32_t slot) {
    const auto& costs = context.world.config.BuySlotCost;
    auto entry = costs.find(key);
    if (entry == costs.end() || slot < 0 || size_t(slot) >= entry->second.size()) return 0;
    return entry->second[size_t(slot)];
}

// Every slot the configuration prices; the free ones and those bought are open.
int32_t slotCount(CallContext& context) {
    auto entry = context.world.config.BuySlotCost.find("costSoft");
    const int32_t priced =
        entry == context.world.config.BuySlotCost.end() ? 0 : int32_t(entry->second.size());
    return std::max(priced, kFreeSlots);
}

int32_t openSlots(CallContext& context, const UserState& user) {
    return std::min(slotCount(context), kFreeSlots + std::max<int32_t>(0, user.slotsBought));
}

// 45: the friends, and the friendly matches played today.
void answerFriends(CallContext& context, const ts::getFriends::Request&, ts::getFriends::Response& answer) {
    answer.__set_Friends(friendsOf(context, *context.user));
    answer.__set_GuildFriends(context.world.friends.GuildFriends);
    answer.__set_AlreadyFriendlyCount(int32_t(context.user->friendlyPlayed.size()));
}

// 44: the users whose request waits.
void answerRequests(CallContext& context, const ts::getFriendRequests::Request&,
                    ts::getFriendRequests::Response& answer) {
    std::vector<structUserBriefBase> list;
    for (int32_t id : context.user->friendRequests)
        if (UserState* asker = context.state.user(id)) list.push_back(briefOfUser(*asker));
    answer.__set_FriendsWithRequest(list);
}

// 43: a waiting request passed (both become friends) or refused; it goes either way.
// The game reads the answer as the requests' record: the requests still waiting come with it.
void answerRequest(CallContext& context, const ts::responceFriend::Request& request,
                   ts::getFriendRequests::Response& answer) {
    UserState& user = *context.user;
    const int32_t asker = request.ResponceFriendId;
    if (user.friendRequests.erase(asker) == 0) {
        answer.__set_Result(-1);
        answer.__set_Message("That club has not asked to be your friend.");
        return;
    }
    context.changed = true;
    UserState* other = context.state.user(asker);
    if (request.SolveResult == ts::responceFriend::FriendResponceType::FRP_PASS && other != nullptr) {
        user.friends.insert(asker);
        other->friends.insert(user.id);
        other->friendRequests.erase(user.id);
    }
    std::vector<structUserBriefBase> waiting;
    for (int32_t id : user.friendRequests)
        if (UserState* still = context.state.user(id)) waiting.push_back(briefOfUser(*still));
    answer.__set_FriendsWithRequest(waiting);
}

// 41: the clubs whose name holds the key (the server's users, the world's friends and
// recommended clubs), not the user itself.
void answerSearch(CallContext& context, const ts::searchFriends::Request& request,
                  ts::searchFriends::Response& answer) {
    if (request.SearchKey.empty()) {
        answer.__set_Result(-1);
        answer.__set_Message("Give a name to search for.");
        return;
    }
    std::vector<structUserBriefBase> found;
    auto consider = [&](const structUserBriefBase& brief) {
        if (found.size() >= kMaxFound || brief.Id == context.user->id) return;
        if (brief.Name.find(request.SearchKey) == std::string::npos) return;
        for (const auto& known : found)
            if (known.Id == brief.Id) return;
        found.push_back(brief);
    };
    for (const auto& entry : context.state.users) consider(briefOfUser(entry.second));
    for (const auto& known : context.world.friends.Friends) consider(known);
    for (const auto& other :
         worldList(context, "recommendFriends", &ts::recommendFriends::Response::RecommendFriendsList))
        consider(other);
    answer.__set_FoundPreFriends(found);
}

// 146: the world's recommended clubs and the server's other users, less friends and clubs asked.
void answerRecommended(CallContext& context, const ts::recommendFriends::Request&,
                       ts::recommendFriends::Response& answer) {
    UserState& user = *context.user;
    std::vector<structUserBriefBase> list;
    auto offer = [&](const structUserBriefBase& brief) {
        if (brief.Id == user.id || user.sentRequests.count(brief.Id) || isFriend(context, user, brief.Id))
            return;
        if (UserState* other = context.state.user(brief.Id))
            if (other->friendRequests.count(user.id)) return;
        list.push_back(brief);
    };
    for (const auto& other :
         worldList(context, "recommendFriends", &ts::recommendFriends::Response::RecommendFriendsList))
        offer(other);
    for (const auto& entry : context.state.users) offer(briefOfUser(entry.second));
    answer.__set_RecommendFriendsList(list);
}

// 52: a friend off the list (both sides for a user of this server).
void answerDelete(CallContext& context, const ts::deleteFriend::Request& request,
                  ts::deleteFriend::Response& answer) {
    UserState& user = *context.user;
    const int32_t id = request.DeleteFriendId;
    if (!isFriend(context, user, id)) {
        answer.__set_Result(-1);
        answer.__set_Message("That club is not your friend.");
        return;
    }
    if (user.friends.erase(id)) {
        if (UserState* other = context.state.user(id)) other->friends.erase(user.id);
    } else {
        user.removedFriends.insert(id);
    }
    context.changed = true;
}

// 46: a help call, once an hour, within the VIP row's calls of the day, for Level x
// CallHelpCostSoftMoney coins; the slots it fills start empty.
void answerCallHelp(CallContext& context, const ts::callHelp::Request&, ts::callHelp::Response& answer) {
    UserState& user = *context.user;
    const int32_t left = user.base.CallingHelpEndTime - int32_t(context.now);
    if (left > 0) {
        answer.__set_Result(-1);
        answer.__set_Message("Your friends have been asked already.");
        answer.__set_LeftTime(left);
        return;
    }
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (vip == nullptr || int8_t(user.base.CallHelpCount) >= int8_t(vip->CallHelpCount)) {
        answer.__set_Result(-3);
        answer.__set_Message("No help calls left today.");
        return;
    }
    const int32_t cost = int32_t(user.base.Level) * context.world.config.CallHelpCostSoftMoney;
    if (user.base.SoftMoney < cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough coins to call for help.");
        return;
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - cost);
    user.base.__set_CallingHelpEndTime(int32_t(context.now) + kHelpSeconds);
    user.base.__set_CallHelpCount(int8_t(user.base.CallHelpCount + 1));
    user.boostedBy.clear();
    answer.__set_LeftTime(kHelpSeconds);
    context.changed = true;
}

// 47 (the help call's records): the time left until the next call.
void answerHelpTime(CallContext& context, const ts::callHelp::Request&, ts::callHelp::Response& answer) {
    answer.__set_LeftTime(std::max<int32_t>(0, context.user->base.CallingHelpEndTime - int32_t(context.now)));
}

// 50: the friends calling for help.
void answerCallers(CallContext& context, const ts::getFriendsCallingHelp::Request&,
                   ts::getFriendsCallingHelp::Response& answer) {
    answer.__set_Friends(callersOf(context, *context.user));
}

// 51: a boost of a friend calling for help, within the VIP row's boosts of the day, for
// BoostCostSoftMoney coins and BoostExpGot experience; a server user's open slot takes the
// booster. Result 1: the friend no longer calls; 2: the friend's slots are full.
void answerBoost(CallContext& context, const ts::boostFriend::Request& request,
                 ts::boostFriend::Response& answer) {
    UserState& user = *context.user;
    const clubsim::structs::structVipItem* vip = vipRow(context, user);
    if (vip == nullptr || int8_t(user.base.BoostFriendCount) >= int8_t(vip->BoostFriendCount)) {
        answer.__set_Result(-3);
        answer.__set_Message("No boosts left today.");
        return;
    }
    bool calling = false;
    for (const auto& caller : callersOf(context, user)) calling = calling || caller.Id == request.FriendId;
    if (!calling) {
        answer.__set_Result(1);
        answer.__set_UserBase(answeredBase(context, user));
        return;
    }
    UserState* caller = context.state.user(request.FriendId);
    if (caller && int32_t(caller->boostedBy.size()) >= openSlots(context, *caller)) {
        answer.__set_Result(2);
        answer.__set_UserBase(answeredBase(context, user));
        return;
    }
    const int32_t cost = context.world.config.BoostCostSoftMoney;
    if (user.base.SoftMoney < cost) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough coins to boost.");
        return;
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - cost);
    user.base.__set_Exp(user.base.Exp + context.world.config.BoostExpGot);
    user.base.__set_BoostFriendCount(int8_t(user.base.BoostFriendCount + 1));
    settleLevel(context, user);
    user.boostedToday.insert(request.FriendId);
    if (caller) caller->boostedBy.insert(user.id);
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

// 48: every slot in order: the open ones (the boosters of the call now open first, by id), then
// the locked ones. A slot without a booster carries Id -1.
void answerBoosters(CallContext& context, const ts::getBoosters::Request&,
                    ts::getBoosters::Response& answer) {
    const UserState& user = *context.user;
    const bool callOpen = user.base.CallingHelpEndTime > int32_t(context.now);
    std::vector<int32_t> boosters;
    if (callOpen) boosters.assign(user.boostedBy.begin(), user.boostedBy.end());
    const int32_t open = openSlots(context, user);
    std::vector<clubsim::structs::Booster> slots;
    for (int32_t i = 0; i < slotCount(context); ++i) {
        clubsim::structs::Booster slot;
        slot.__set_Slot(int8_t(i));
        slot.__set_Lock(int8_t(i < open ? 0 : 1));
        slot.__set_Id(-1);
        if (i < open && size_t(i) < boosters.size()) {
            slot.__set_Id(boosters[size_t(i)]);
            if (UserState* booster = context.state.user(boosters[size_t(i)])) {
                slot.__set_Name(booster->base.Name);
                slot.__set_Profile(booster->base.Profile);
            }
        }
        slots.push_back(slot);
    }
    answer.__set_Boosters(slots);
}

// 49: the first locked slot, for its BuySlotCost price.
void answerBuySlot(CallContext& context, const ts::buySlot::Request& request, ts::buySlot::Response& answer) {
    UserState& user = *context.user;
    const int32_t slot = request.Slot;
    if (slot != openSlots(context, user) || slot >= slotCount(context)) {
        answer.__set_Result(-1);
        answer.__set_Message("That slot cannot be bought now.");
        return;
    }
    const int32_t coins = priceOf(context, "costSoft", slot);
    const int32_t diamonds = priceOf(context, "costHard", slot);
    if (user.base.SoftMoney < coins || user.base.HardMoney < diamonds) {
        answer.__set_Result(-2);
        answer.__set_Message("Not enough to buy the slot.");
        return;
    }
    user.base.__set_SoftMoney(user.base.SoftMoney - coins);
    user.base.__set_HardMoney(user.base.HardMoney - diamonds);
    user.slotsBought = std::max<int32_t>(0, user.slotsBought) + 1;
    context.changed = true;
}

// 42 to a club of the world's recommendations: kept as asked (nobody there answers).
bool askWorldClub(CallContext& context, int32_t id) {
    for (const auto& other :
         worldList(context, "recommendFriends", &ts::recommendFriends::Response::RecommendFriendsList)) {
        if (other.Id != id) continue;
        context.user->sentRequests.insert(id);
        context.changed = true;
        return true;
    }
    return false;
}

}  // namespace

bool hasFriendsCallingHelp(CallContext& context, UserState& user) {
    return !callersOf(context, user).empty();
}

int32_t boostersOf(CallContext& context, const UserState& user) {
    return user.base.CallingHelpEndTime > int32_t(context.now) ? int32_t(user.boostedBy.size()) : 0;
}

int32_t openBoostSlots(CallContext& context, const UserState& user) {
    return openSlots(context, user);
}

bool askFriendOutsideServer(CallContext& context, int32_t id) {
    return askWorldClub(context, id);
}

bool isFriendOf(CallContext& context, UserState& user, int32_t id) {
    return isFriend(context, user, id);
}

// 38 in the friendly mode: against a friend's squad (a user of this server, or the world's
// line-up), once per friend a day and at most MaxFriendlyCount a day. A win takes one fragment of
// the catalogue into the bag (RobPieces).
void answerFriendlyMatch(CallContext& context, const cm::Request& request, cm::Response& answer) {
    UserState& user = *context.user;
    const int32_t friendId = request.TeamId1;
    const std::vector<structUserBriefBase> friends = friendsOf(context, user);
    const auto named =
        std::find_if(friends.begin(), friends.end(),
                     [friendId](const structUserBriefBase& entry) { return entry.Id == friendId; });
    if (named == friends.end()) {
        answer.__set_Result(-1);
        answer.__set_Message("Friendly matches are played against friends.");
        return;
    }
    if (int32_t(user.friendlyPlayed.size()) >= context.world.config.MaxFriendlyCount) {
        answer.__set_Result(-3);
        answer.__set_Message("No friendly matches left today.");
        return;
    }
    if (user.friendlyPlayed.count(friendId)) {
        answer.__set_Result(-3);
        answer.__set_Message("You have met this friend today.");
        return;
    }
    clubsim::structs::Userteam opponent;
    if (UserState* other = context.state.user(friendId)) {
        opponent = other->team;
    } else {
        auto lineUp = context.world.lineUps.find(friendId);
        if (lineUp == context.world.lineUps.end()) {
            answer.__set_Result(-1);
            answer.__set_Message("That friend has no team.");
            return;
        }
        // The world's line-up plays under the friend's club name, which the match's scoreboard and
        // its result show.
        opponent = context.world.makeTeam(lineUp->second, friendId, named->Name, friendId * 100, false);
    }
    const clubsim::structs::Userbase before = answeredBase(context, user);
    std::optional<ForcedScore> forced = context.faults ? context.faults->takeNextMatch() : std::nullopt;
    if (context.faults) {
        if (std::optional<uint64_t> seed = context.faults->takeSeed()) context.match.seed(*seed);
    }
    const clubsim::structs::GameResult result = context.match.play(user.team, opponent, forced);
    answer.__set_MatchResult(result);
    answer.__set_opTeam(opponent);
    answer.__set_oldUserBase(before);
    user.friendlyPlayed.insert(friendId);
    if (result.Score0 > result.Score1) {
        for (const auto& entry : context.world.config.GoodsDic) {
            if (entry.second.Category != clubsim::structs::CategoryType::Piece) continue;
            clubsim::structs::Goods piece = entry.second;
            piece.__set_Quantity(1);
            piece.__set_UniqueID(context.state.nextGoodsId());
            piece.__set_GetTime(int32_t(context.now));
            user.bag[piece.UniqueID] = piece;
            answer.__set_RobPieces({piece});
            break;
        }
    }
    answer.__set_UserBase(answeredBase(context, user));
    context.changed = true;
}

void registerFriendCalls(CallTable& table) {
    table.on<41>(answerSearch);
    table.on<43>(answerRequest);
    table.on<44>(answerRequests);
    table.on<45>(answerFriends);
    table.on<46>(answerCallHelp);
    table.on<47>(answerHelpTime);
    table.on<48>(answerBoosters);
    table.on<49>(answerBuySlot);
    table.on<50>(answerCallers);
    table.on<51>(answerBoost);
    table.on<52>(answerDelete);
    table.on<146>(answerRecommended);
}

}  // namespace clubsim::gameserver
