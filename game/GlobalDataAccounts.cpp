// The state store's account store: which accounts were used on this device, the clubs each
// owns and the active login, saved as "accountsystem" in two checked copies, so that one damaged
// file never makes the device forget a club. Tokens never reach that file: they are filed in the
// protected credential store (AccountSecrets) and put back when the file is read.
#include <iterator>

#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "framework/StringUtils.h"
#include "game/AccountScreens.h"
#include "game/AccountSecrets.h"
#include "game/GlobalData.h"
#include "net/Server.h"
#include "platform/android/CredentialStore.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

const char kAccountFile[] = "accountsystem";

// The credential store lives beside the save files unless the host has placed it already.
android::CredentialStore& credentials() {
    android::CredentialStore& store = android::CredentialStore::shared();
    if (store.directory().empty()) store.setDirectory(QuorvelLib::CCFileManager::getLibraryPath() + "secure");
    return store;
}

std::string accountFilePath() {
    return GlobalData::getSavePath() + kAccountFile;
}

}  // namespace

void GlobalData::loadAccountSystem() {
    AccountSystem_t loaded;
    if (!QuorvelLib::CCFileManager::deserializeFromCheckedFile(&loaded, accountFilePath().c_str())) {
        // Missing, or damaged and moved aside: the store starts empty, and no credential comes
        // back from the credential store into it, the active login or the request header.
        setAccountSystem(loaded);
        return;
    }
    AccountSecrets secrets(credentials());
    if (!AccountSecrets::holdsTokens(loaded)) {
        secrets.restore(loaded);
        setAccountSystem(loaded);
        return;
    }
    // Written before tokens moved to the credential store: move them there and rewrite the
    // file without them at once. Should the credential store refuse them, the file keeps them
    // until a save can file them, rather than losing the logins. The rewrite erases nothing
    // from the credential store.
    engine::log("accountsystem: moving its tokens to the credential store");
    const bool filed = secrets.migrate(loaded);
    setAccountSystem(loaded);
    if (!filed) return;
    AccountSystem_t onDisk = loaded;
    AccountSecrets::stripTokens(onDisk);
    QuorvelLib::CCFileManager::serializeToCheckedFile(&onDisk, accountFilePath().c_str());
}

bool GlobalData::writeAccountSystem() {
    AccountSecrets secrets(credentials());
    if (!secrets.file(AccountSystem)) {
        // The file keeps naming what the credential store holds: it stays as last saved.
        engine::log(
            "saveAccountSystem: the credential store did not take every token; accountsystem not written");
        return false;
    }
    // The file is written from a copy without tokens; the live store keeps them.
    AccountSystem_t onDisk = AccountSystem;
    AccountSecrets::stripTokens(onDisk);
    if (!QuorvelLib::CCFileManager::serializeToCheckedFile(&onDisk, accountFilePath().c_str())) return false;
    // Only once the file no longer names them may the tokens of dropped accounts go.
    secrets.forgetOthers(AccountSystem);
    return true;
}

bool GlobalData::saveAccountSystem() {
    auto& accounts = AccountSystem.Accounts;
    for (auto it = accounts.begin(); it != accounts.end();) {
        const bool unusable =
            QuorvelLib::Trim(it->first).empty() || it->second.Token.empty() || it->second.GUID.empty();
        it = unusable ? accounts.erase(it) : std::next(it);
    }
    const LoginInfo_t& active = AccountSystem.ActiveLoginInfo;
    for (auto& account : accounts) {
        auto club = account.second.Users.find(active.UserId);
        if (club != account.second.Users.end()) {
            club->second = active;
            break;
        }
    }
    return writeAccountSystem();
}

void GlobalData::addAccountUser(AccountRecord_t& record, LoginInfo_t& info) {
    const std::string key = record.GUID;
    auto stored = AccountSystem.Accounts.find(key);
    if (stored != AccountSystem.Accounts.end()) record.Users = stored->second.Users;
    AccountRecord_t& account = AccountSystem.Accounts[key];
    assignFrom(account, record);
    account.Users[info.UserId] = info;
    AccountSystem.__isset.Accounts = true;
    if (!saveAccountSystem()) engine::log("addAccountUser: the account store was not saved");
}

void GlobalData::refreshAccountUserList(std::string guid, LoginInfoMap_t& users) {
    auto account = AccountSystem.Accounts.find(guid);
    if (account == AccountSystem.Accounts.end()) return;
    LoginInfoMap_t& known = account->second.Users;
    for (auto& entry : users) {
        auto old = known.find(entry.first);
        if (old == known.end()) continue;
        LoginInfo_t& fresh = entry.second;
        if (fresh.Profile.empty()) {
            fresh.__set_ProfileId(old->second.ProfileId);
            fresh.__set_Profile(old->second.Profile);
            fresh.__set_UserName(old->second.UserName);
        }
        if (fresh.UserId == AccountSystem.ActiveLoginInfo.UserId) {
            AccountSystem.ActiveLoginInfo.__set_ServerStatus(fresh.ServerStatus);
        }
    }
    known = users;
}

GlobalData::LoginInfo_t* GlobalData::getLoginInfoByUserId(int32_t userId) {
    for (auto& account : AccountSystem.Accounts) {
        auto club = account.second.Users.find(userId);
        if (club != account.second.Users.end()) return &club->second;
    }
    return nullptr;
}

std::string GlobalData::getAccountId() {
    return AccountSystem.ActiveLoginInfo.AccountId;
}

void GlobalData::login(LoginInfo_t& info, bool popAll) {
    LoginInfo_t& active = AccountSystem.ActiveLoginInfo;
    assignFrom(active, info);
    if (!active.AccountId.empty()) {
        auto account = AccountSystem.Accounts.find(active.AccountId);
        if (account != AccountSystem.Accounts.end()) active.__set_GType(account->second.GType);
    }

    AccountScreens* screens = AccountScreens::current();
    auto server = Id2ServerList.find(active.ServerId);
    if (server == Id2ServerList.end()) {
        // The club's server is gone from the list: the player chooses again.
        if (!screens || !screens->openAccountPicker()) engine::log("login: the account picker did not open");
        return;
    }
    Server* urls = Server::sharedServer();
    urls->setHostIp(server->second.Host);
    urls->refreshUrls();
    if (!saveAccountSystem()) engine::log("login: the account store was not saved");
    if (!screens || !screens->openAutoLogin(popAll)) engine::log("login: the login flow did not open");
}

bool GlobalData::logout() {
    AccountSystem.ActiveLoginInfo.__set_UserId(-1);
    return saveAccountSystem();
}

}  // namespace tq
