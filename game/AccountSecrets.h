#pragma once
// Keeps the account store's tokens in the device's protected credential store, so that the
// saved "accountsystem" file never carries them: the account tokens filed by account key, each
// club's game token by account key and user id, the active login's game token and the default
// account token under one entry each. Every entry name starts with "accountsystem/"; other
// users of the credential store are never touched.
#include <map>
#include <string>

#include "getAccountUserList_types.h"

namespace android {
class CredentialStore;
}

namespace tq {

class AccountSecrets {
public:
    using AccountSystem_t = clubsim::transport::getAccountUserList::AccountSystem;

    explicit AccountSecrets(android::CredentialStore& store) : store_(store) {}

    // Whether any token field of the record is filled (a file written before tokens moved out).
    static bool holdsTokens(const AccountSystem_t& accounts);
    // Empties every token field.
    static void stripTokens(AccountSystem_t& accounts);

    // Fills every empty token field from the credential store; a filled one is kept.
    void restore(AccountSystem_t& accounts);
    // Moves the tokens of a file written before tokens moved out into the credential store, which
    // only takes those it lacks: a credential it holds is the one the record takes, so a damaged
    // file that still decodes can neither replace a real token nor erase an entry. The record's
    // other empty token fields are filled from the store as by restore. False when a write failed.
    bool migrate(AccountSystem_t& accounts);
    // Files every filled token of the record. False when a write failed.
    bool file(const AccountSystem_t& accounts);
    // Removes the entries of tokens the record no longer holds: dropped accounts and clubs,
    // emptied tokens. Called once the file that no longer names them is written.
    void forgetOthers(const AccountSystem_t& accounts);

private:
    // Entry name to token for every filled token field of the record.
    static std::map<std::string, std::string> entries(const AccountSystem_t& accounts);

    android::CredentialStore& store_;
};

}  // namespace tq
