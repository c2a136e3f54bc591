#pragma once
// The login road's world on a loopback HTTP server for runs of the whole game: every call path
// of the URL table is answered by testsupport::LoginWorld, whose server list names this server
// as the game server too, and the codes of the requests are kept in arrival order.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "game/AccountSecrets.h"
#include "getAccountUserList_types.h"
#include "net/ServerCalls.h"
#include "platform/android/CredentialStore.h"
#include "tests/screens/LoginWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace testsupport {

class LoginRoadServer {
public:
    LoginRoadServer() : world_(http_.url("")) {
        for (const tq::ServerCall* call = tq::serverCallsBegin(); call != tq::serverCallsEnd(); ++call) {
            const std::string path = tq::serverCallPath(*call);
            if (!routed_.insert(path).second) continue;
            const int code = call->code;
            http_.respondWith(path, [this, code](const CapturedRequest& request) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    codes_.push_back(code == 14 ? 93 : code);
                }
                std::string body;
                if (!world_.answer(code, request.body, body)) return Reply::error(404);
                return Reply::ok(body);
            });
        }
    }

    // "http://127.0.0.1:<port>".
    std::string base() const { return http_.url(""); }
    LoginWorld& world() { return world_; }
    std::vector<int> codes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return codes_;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        codes_.clear();
    }

private:
    LoopbackHttpServer http_;
    LoginWorld world_;
    std::set<std::string> routed_;
    mutable std::mutex mutex_;
    std::vector<int> codes_;
};

constexpr int kSeededClub = 5001;

// The club a seeded account store logs in with.
struct SeededClub {
    int32_t userId = kSeededClub;
    int16_t serverId = LoginWorld::kServerId;
    std::string accountId = "account-1";
    std::string accountToken = "seeded-account-token";
    std::string gameToken = "seeded-game-token";
    std::string name = "Seeded FC";
};

// The account store a player who has played before leaves: one account with one club, that
// club the active login; the tokens in the credential store only.
// False when a file or a credential could not be written.
inline bool seedAccountStore(const std::string& writable, const SeededClub& seed = SeededClub()) {
    clubsim::transport::getAccountUserList::LoginInfo club;
    club.__set_UserId(seed.userId);
    club.__set_ServerId(seed.serverId);
    club.__set_GameToken(seed.gameToken);
    club.__set_AccountId(seed.accountId);
    club.__set_UserName(seed.name);
    clubsim::transport::getAccountUserList::AccountSystem accounts;
    clubsim::transport::getAccountUserList::AccountRecord account;
    account.__set_GUID(seed.accountId);
    account.__set_Token(seed.accountToken);
    account.Users[seed.userId] = club;
    account.__isset.Users = true;
    accounts.Accounts[seed.accountId] = account;
    accounts.__isset.Accounts = true;
    accounts.__set_ActiveLoginInfo(club);

    android::CredentialStore& store = android::CredentialStore::shared();
    if (!store.setDirectory(writable + "Library/secure")) return false;
    bool ok = tq::AccountSecrets(store).file(accounts);
    store.reset();
    tq::AccountSecrets::stripTokens(accounts);
    const std::string save = QuorvelLib::CCFileManager::getPathInLibrary("save");
    ok = QuorvelLib::CCFileManager::serializeToFile(&accounts, (save + "accountsystem").c_str()) && ok;
    return ok;
}

}  // namespace testsupport
