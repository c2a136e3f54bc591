// The login server's account calls: the clubs of an account, of the platform user or of a phone
// account (125); binding a new club to an account (115); binding a phone account to the platform
// user (186), its lookup (189) and its password change (188). The account service's e-mail check
// (119), whose answer the game does not read, keeps the default answer: no address verified.
#include "bindPhone_types.h"
#include "bindUser_types.h"
#include "getAccountUserList_types.h"
#include "getPhoneByUUID_types.h"
#include "modifyPhonePwd_types.h"
#include "tools/gameserver/calls/CallHelpers.h"

namespace clubsim::gameserver {
namespace {

namespace accounts = clubsim::transport::getAccountUserList;
namespace bindUser = clubsim::transport::bindUser;
namespace bindPhone = clubsim::transport::bindPhone;
namespace phoneLookup = clubsim::transport::getPhoneByUUID;
namespace phonePassword = clubsim::transport::modifyPhonePwd;

// What the game itself refuses to send: a phone number or password of fewer characters.
constexpr size_t kMinLength = 6;
const char kWrongPhoneLogin[] = "The phone number or the password is not right.";

template <class Answer>
void refuse(Answer& answer, int result, const std::string& message) {
    answer.__set_Result(int8_t(result));
    answer.__set_Message(message);
}

// The clubs of the account as login records (no game token goes back).
std::map<int32_t, accounts::LoginInfo> clubsOf(CallContext& context, const AccountState& account) {
    std::map<int32_t, accounts::LoginInfo> clubs;
    for (int32_t id : account.users) {
        UserState* user = context.state.user(id);
        if (user == nullptr) continue;
        accounts::LoginInfo info;
        info.__set_UserId(id);
        info.__set_ServerId(user->serverId);
        info.__set_AccountId(account.accountId);
        info.__set_UserName(user->base.Name);
        info.__set_Profile(user->base.Profile);
        info.__set_ProfileId(user->base.AvatarId);
        info.__set_Level(user->base.Level);
        info.__set_LoginTime(user->base.CurServerTime);
        clubs[id] = info;
    }
    return clubs;
}

// 125. The game asks three ways: with an account token (a stored account), with the platform
// user's id as both GUID and token (this device's user), and the latter with a phone number and
// password (a phone login: the clubs of the platform user the phone account is bound to). A
// phone account that does not match is refused; no clubs at all is Result 1.
void answerAccountUsers(CallContext& context, const accounts::Request& request, accounts::Response& answer) {
    const bool platformUser = !request.GUID.empty() && request.GUID == request.Token;
    if (!platformUser) {
        AccountState* account = accountOfToken(context, request.Token);
        if (account == nullptr) {
            refuse(answer, -5, "This account is not known. Please log in again.");
            return;
        }
        answer.__set_LoginInfoList(clubsOf(context, *account));
        return;
    }
    std::string owner = request.GUID;
    if (!request.PhoneNo.empty()) {
        PhoneState* phone = context.state.phone(request.PhoneNo);
        if (phone == nullptr || !phone->matches(request.Passwd)) {
            refuse(answer, -1, kWrongPhoneLogin);
            return;
        }
        owner = phone->platformUserId;
    }
    AccountState* account = context.state.accountByPlatformUser(owner);
    if (account != nullptr) answer.__set_LoginInfoList(clubsOf(context, *account));
    if (answer.LoginInfoList.empty()) answer.__set_Result(1);
}

// 115: a club made by a quick start joins the account whose token is given. Only a club still in
// the quick start's account (the platform user's) can be bound, so no other account's club is
// taken over.
void answerBindUser(CallContext& context, const bindUser::Request& request, bindUser::Response& answer) {
    AccountState* target = context.state.accountById(request.GUID);
    if (target == nullptr || target != context.state.accountByToken(request.Token)) {
        refuse(answer, -5, "This account is not known. Please log in again.");
        return;
    }
    UserState* user = context.state.user(request.UserId);
    AccountState* current = user ? context.state.accountById(user->accountId) : nullptr;
    if (user == nullptr) {
        refuse(answer, -1, "There is no such club.");
        return;
    }
    if (current == target) return;
    if (current != nullptr && current->platformUserId.empty()) {
        refuse(answer, -3, "This club belongs to another account.");
        return;
    }
    if (current != nullptr) current->users.erase(user->id);
    target->users.insert(user->id);
    user->accountId = target->accountId;
    context.changed = true;
}

// 186: the phone account of the platform user, once per phone number and platform user.
void answerBindPhone(CallContext& context, const bindPhone::Request& request, bindPhone::Response& answer) {
    if (request.GUID.empty() || request.PhoneNo.size() < kMinLength || request.Passwd.size() < kMinLength) {
        refuse(answer, -1, "A phone number and a password of six characters or more are needed.");
        return;
    }
    if (context.state.phone(request.PhoneNo) != nullptr) {
        refuse(answer, -3, "This phone number is bound already.");
        return;
    }
    if (context.state.phoneOfPlatformUser(request.GUID) != nullptr) {
        refuse(answer, -3, "A phone number is bound to this user already.");
        return;
    }
    PhoneState& phone = context.state.phones[request.PhoneNo];
    phone.phoneNo = request.PhoneNo;
    phone.platformUserId = request.GUID;
    phone.setPassword(request.Passwd);
    context.changed = true;
}

// 189: the phone number bound to the platform user, empty when none is.
void answerPhoneLookup(CallContext& context, const phoneLookup::Request& request,
                       phoneLookup::Response& answer) {
    if (PhoneState* phone = context.state.phoneOfPlatformUser(request.GUID))
        answer.__set_PhoneNo(phone->phoneNo);
}

// 188: a new password for a phone account whose old one is given.
void answerPhonePassword(CallContext& context, const phonePassword::Request& request,
                         phonePassword::Response& answer) {
    PhoneState* phone = context.state.phone(request.PhoneNo);
    if (phone == nullptr || !phone->matches(request.OldPwd)) {
        refuse(answer, -1, kWrongPhoneLogin);
        return;
    }
    if (request.NewPwd.size() < kMinLength) {
        refuse(answer, -1, "The new password needs six characters or more.");
        return;
    }
    phone->setPassword(request.NewPwd);
    context.changed = true;
}

}  // namespace

void registerAccountCalls(CallTable& table) {
    table.on<125>(answerAccountUsers);
    table.on<115>(answerBindUser);
    table.on<186>(answerBindPhone);
    table.on<189>(answerPhoneLookup);
    table.on<188>(answerPhonePassword);
}

}  // namespace clubsim::gameserver
