/*
 * Moves login tokens between an account record and the credential store. A single walk, eachToken,
 * pairs each token field with its entry name, and the operations differ only in what they do with
 * a pair, so reading and writing cannot disagree on a name. The filled fields of the record decide
 * what is written and what is kept, so file and forgetOthers need the record with its tokens still
 * in it.
 */
#include "game/AccountSecrets.h"

#include <vector>

#include "platform/android/CredentialStore.h"
#include "platform/engine/Log.h"

namespace tq {
namespace {

// Must stay above the two names below, which are built from it during static initialisation in
// order of definition.
const std::string kPrefix = "accountsystem/";
const std::string kDefaultEntry = kPrefix + "default";
const std::string kActiveEntry = kPrefix + "active";

std::string accountEntry(const std::string& key) {
    return kPrefix + "account/" + key;
}

// The user id comes last and is a number, so no two (key, id) pairs share a name.
std::string clubEntry(const std::string& key, int32_t userId) {
    return kPrefix + "club/" + key + "/" + std::to_string(userId);
}

bool ours(const std::string& name) {
    return name.compare(0, kPrefix.size(), kPrefix) == 0;
}

// Applies fn(token, entry name) to every token field of the record.
template <class Record, class Fn>
void eachToken(Record& accounts, Fn fn) {
    // Record is deduced as const for the read-only callers, which then get const tokens from the
    // same walk.
    fn(accounts.DefaultAccountToken, kDefaultEntry);
    fn(accounts.ActiveLoginInfo.GameToken, kActiveEntry);
    for (auto& account : accounts.Accounts) {
        fn(account.second.Token, accountEntry(account.first));
        for (auto& club : account.second.Users)
            fn(club.second.GameToken, clubEntry(account.first, club.first));
    }
}

}  // namespace

bool AccountSecrets::holdsTokens(const AccountSystem_t& accounts) {
    bool any = false;
    eachToken(accounts,
              [&any](const std::string& token, const std::string&) { any = any || !token.empty(); });
    return any;
}

void AccountSecrets::stripTokens(AccountSystem_t& accounts) {
    eachToken(accounts, [](std::string& token, const std::string&) { token.clear(); });
}

void AccountSecrets::restore(AccountSystem_t& accounts) {
    eachToken(accounts, [this](std::string& token, const std::string& name) {
        if (!token.empty()) return;
        // With no stored entry the field simply stays empty.
        if (auto stored = store_.get(name)) token = *stored;
    });
}

bool AccountSecrets::migrate(AccountSystem_t& accounts) {
    bool filed = true;
    eachToken(accounts, [this, &filed](std::string& token, const std::string& name) {
        if (auto stored = store_.get(name)) {
            token = *stored;
        } else if (!token.empty()) {
            // The put comes first in the expression, so one failed write does not stop the later
            // tokens from being written.
            filed = store_.put(name, token) && filed;
        }
    });
    return filed;
}

std::map<std::string, std::string> AccountSecrets::entries(const AccountSystem_t& accounts) {
    std::map<std::string, std::string> wanted;
    eachToken(accounts, [&wanted](const std::string& token, const std::string& name) {
        if (!token.empty()) wanted[name] = token;
    });
    return wanted;
}

bool AccountSecrets::file(const AccountSystem_t& accounts) {
    const std::map<std::string, std::string> wanted = entries(accounts);
    bool filed = true;
    for (const auto& entry : wanted) {
        auto stored = store_.get(entry.first);
        // An unchanged token costs a read but no write.
        if (stored && *stored == entry.second) continue;
        filed = store_.put(entry.first, entry.second) && filed;
    }
    return filed;
}

void AccountSecrets::forgetOthers(const AccountSystem_t& accounts) {
    const std::map<std::string, std::string> wanted = entries(accounts);
    for (const std::string& name : store_.names()) {
        // A record whose tokens were stripped wants nothing, so every entry under the prefix would
        // be erased here.
        if (ours(name) && wanted.find(name) == wanted.end()) store_.erase(name);
    }
}

}  // namespace tq
