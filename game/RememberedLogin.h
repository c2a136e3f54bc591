#pragma once
// Where the remembered login lives: the record "yonghuxieyi.bin" in the save directory (the
// phone number of the last phone login, an always empty password slot and the consent flag)
// and, in the device's protected credential store, the entry of its remembered password. The
// title screen reads and writes them; the profile's consent withdrawal forgets both, so the
// next start asks for consent again and remembers no login.
#include <string>

namespace tq {

class RememberedLogin {
public:
    static constexpr const char* kFileName = "yonghuxieyi.bin";
    // The credential-store entry of the remembered password.
    static constexpr const char* kPasswordEntry = "yonghuxieyi/password";

    // The record's path in the save directory.
    static std::string path();
    // Removes the record and the password entry. True when both are gone afterwards (also when
    // there was nothing to remove); a failure is logged.
    static bool forget();
};

}  // namespace tq
