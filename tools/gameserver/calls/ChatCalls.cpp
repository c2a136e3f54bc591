// The chat's blacklist: reading it (179), adding to it (120) and taking off it (121); and the
// friend request the chat's avatar popup sends (42).
#include "addBlack_types.h"
#include "delBlack_types.h"
#include "getBlackList_types.h"
#include "requestFriend_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace ts = clubsim::transport;

// The brief of a user of the state, else of a world friend; the id alone when neither knows it.
clubsim::structs::structBlackBrief briefOf(CallContext& context, int32_t id) {
    clubsim::structs::structBlackBrief brief;
    brief.__set_Id(id);
    if (UserState* user = context.state.user(id)) {
        brief.__set_Name(user->base.Name);
        brief.__set_Profile(user->base.Profile);
        return brief;
    }
    for (const auto& known : context.world.friends.Friends) {
        if (known.Id != id) continue;
        brief.__set_Name(known.Name);
        brief.__set_Profile(known.Profile);
        brief.__set_AvatarId(known.AvatarId);
    }
    return brief;
}

void answerBlackList(CallContext& context, const ts::getBlackList::Request&,
                     ts::getBlackList::Response& answer) {
    answer.__set_IsBlack(0);
    std::vector<clubsim::structs::structBlackBrief> list;
    for (int32_t id : context.user->blocked) list.push_back(briefOf(context, id));
    answer.__set_BlackList(list);
}

void answerAddBlack(CallContext& context, const ts::addBlack::Request& request,
                    ts::addBlack::Response& answer) {
    if (request.BlackId <= 0 || request.BlackId == context.user->id) {
        answer.__set_Result(-1);
        answer.__set_Message("That user cannot be blacklisted.");
        return;
    }
    context.user->blocked.insert(request.BlackId);
    context.changed = true;
    answer.__set_Message("已加入黑名单!");
}

void answerDelBlack(CallContext& context, const ts::delBlack::Request& request,
                    ts::delBlack::Response& answer) {
    if (context.user->blocked.erase(request.BlackId) == 0) {
        answer.__set_Result(-1);
        answer.__set_Message("That user is not on the blacklist.");
        return;
    }
    context.changed = true;
    answer.__set_Message("已移除黑名单!");
}

// 42: the request waits with the user asked (a user of this server; a club of the world's
// recommendations is kept as asked); asking oneself, a friend or nobody is refused.
void answerRequestFriend(CallContext& context, const ts::requestFriend::Request& request,
                         ts::requestFriend::Response& answer) {
    const int32_t asked = request.RequestFriendId;
    const bool known = isFriendOf(context, *context.user, asked);
    UserState* target = context.state.user(asked);
    if (!known && !target && asked != context.user->id && askFriendOutsideServer(context, asked)) return;
    if (asked == context.user->id || known || !target) {
        answer.__set_Result(-1);
        answer.__set_Message(known ? "You are friends already." : "No such user can be asked.");
        return;
    }
    target->friendRequests.insert(context.user->id);
    context.changed = true;
}

}  // namespace

void registerChatCalls(CallTable& table) {
    table.on<179>(answerBlackList);
    table.on<120>(answerAddBlack);
    table.on<121>(answerDelBlack);
    table.on<42>(answerRequestFriend);
}

}  // namespace clubsim::gameserver
