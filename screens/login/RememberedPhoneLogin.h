#pragma once
// The remembered phone login of the title screen (its record "yonghuxieyi.bin" with the
// password in the credential store), as the account screens read and write it: the account
// picker loads it, the phone login saves what was confirmed. The consent flag is left as it is.
//
// The title screen owns the record and its load-or-save; it is installed here once
// (MenuLoginMain::loadorsaveYonghuxieyi, from the screen table), so these screens reach it
// without depending on the title screen. Until then nothing is remembered. A runtime reset
// uninstalls it.
#include <functional>
#include <string>

namespace tq {

struct RememberedPhoneLogin {
    // Loads (load true) the account and password texts from the record, or saves them.
    using Record = std::function<void(bool load, std::string& account, std::string& password)>;

    // The record's load-or-save; an empty one uninstalls.
    static void install(Record record);
    static bool available();
    // False when no record is installed: both texts are then empty.
    static bool load(std::string& account, std::string& password);
    // False when no record is installed (nothing is stored).
    static bool save(const std::string& account, const std::string& password);
};

}  // namespace tq
