#include "screens/login/RememberedPhoneLogin.h"

#include "platform/engine/Log.h"

#if __has_include("screens/login/MenuLoginMain.h")
#include "screens/login/MenuLoginMain.h"
#define TQ_HAS_TITLE_SCREEN 1
#endif

namespace tq {

bool RememberedPhoneLogin::load(std::string& account, std::string& password) {
#ifdef TQ_HAS_TITLE_SCREEN
    return MenuLoginMain::loadorsaveYonghuxieyi(true, account, password);
#else
    account.clear();
    password.clear();
    engine::log("remembered login: the title screen's record is not built in");
    return false;
#endif
}

bool RememberedPhoneLogin::save(const std::string& account, const std::string& password) {
#ifdef TQ_HAS_TITLE_SCREEN
    std::string accountText = account;
    std::string passwordText = password;
    return MenuLoginMain::loadorsaveYonghuxieyi(false, accountText, passwordText);
#else
    engine::log("remembered login: the title screen's record is not built in");
    return false;
#endif
}

}  // namespace tq
