#pragma once
// The remembered phone login of the title screen (its record "yonghuxieyi.bin" with the
// password in the credential store), as the account screens read and write it: the account
// picker loads it, the phone login saves what was confirmed. The consent flag is left as it is.
#include <string>

namespace tq {

struct RememberedPhoneLogin {
    // False when nothing could be read: both texts are then empty.
    static bool load(std::string& account, std::string& password);
    // False when the record or the password could not be stored.
    static bool save(const std::string& account, const std::string& password);
};

}  // namespace tq
