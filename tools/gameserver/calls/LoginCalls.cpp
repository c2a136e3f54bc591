// The login server's calls: device id, server list, quick start, automatic login.
#include "autoLogin_types.h"
#include "getServerList_types.h"
#include "getUDID_types.h"
#include "quickStart_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace udid = clubsim::transport::getUDID;
namespace servers = clubsim::transport::getServerList;
namespace quick = clubsim::transport::quickStart;
namespace autologin = clubsim::transport::autoLogin;

// 126: a fresh device id, once per device.
void answerDeviceId(CallContext& context, const udid::Request&, udid::Response& answer) {
    answer.__set_UDID("device-" + std::to_string(context.state.nextDeviceNumber()) + "-" +
                      freshToken().substr(0, 12));
    context.changed = true;
}

// 122: the world's servers, an empty address meaning this server.
void answerServerList(CallContext& context, const servers::Request&, servers::Response& answer) {
    answer = context.world.servers;
    for (auto& entry : answer.ServerList) {
        if (entry.second.Host.empty()) entry.second.__set_Host(context.selfBase);
        if (entry.second.ChatServer.empty())
            entry.second.__set_ChatServer(context.selfBase + kChatAddressPath);
    }
    answer.__set_Result(0);
}

int16_t knownServer(CallContext& context, int16_t serverId) {
    const auto& list = context.world.servers.ServerList;
    if (list.count(serverId) != 0) return serverId;
    if (list.count(context.world.servers.DefaultServerId) != 0) return context.world.servers.DefaultServerId;
    return list.begin()->first;
}

// 123: a new club on the chosen server; the platform user's account is made on its first quick
// start. A fresh account token goes back each time (the state keeps only digests).
void answerQuickStart(CallContext& context, const quick::Request& request, quick::Response& answer) {
    const std::string accountToken = freshToken();
    AccountState* account = context.state.accountByPlatformUser(request.UUID);
    if (account == nullptr) {
        account = &context.state.addAccount("account-" + freshToken().substr(0, 12), accountToken);
        account->platformUserId = request.UUID;
    } else {
        account->tokenDigest = tokenDigest(accountToken);
    }
    const int32_t userId = context.state.nextUserId();
    UserState& user =
        createUser(context, userId, account->accountId, knownServer(context, request.ServerId), "");
    account->users.insert(userId);
    const std::string gameToken = freshToken();
    user.gameTokenDigest = tokenDigest(gameToken);
    answer.__set_UserId(userId);
    answer.__set_NewGameToken(gameToken);
    answer.__set_AccountToken(accountToken);
    context.changed = true;
}

// 124: the account token names the account; the user must be one of its clubs (UserId 0 or less:
// its first club). A fresh game token goes back.
void answerAutoLogin(CallContext& context, const autologin::Request& request, autologin::Response& answer) {
    AccountState* account = accountOfToken(context, request.AccountToken);
    if (account == nullptr) {
        answer.__set_Result(-5);
        answer.__set_Message("This account is not known. Please log in again.");
        return;
    }
    int32_t userId = request.UserId;
    if (userId <= 0 && !account->users.empty()) userId = *account->users.begin();
    UserState* user = account->users.count(userId) != 0 ? context.state.user(userId) : nullptr;
    if (user == nullptr) {
        answer.__set_Result(-1);
        answer.__set_Message("This account has no such club.");
        return;
    }
    const std::string gameToken = freshToken();
    user->gameTokenDigest = tokenDigest(gameToken);
    user->serverId = knownServer(context, user->serverId);
    answer.__set_ServerId(user->serverId);
    answer.__set_NewGameToken(gameToken);
    context.changed = true;
}

}  // namespace

void registerLoginCalls(CallTable& table) {
    table.on<126>(answerDeviceId);
    table.on<122>(answerServerList);
    table.on<123>(answerQuickStart);
    table.on<124>(answerAutoLogin);
}

}  // namespace clubsim::gameserver
