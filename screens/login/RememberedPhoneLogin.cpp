#include "screens/login/RememberedPhoneLogin.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace tq {

namespace {

RememberedPhoneLogin::Record& installed() {
    static RememberedPhoneLogin::Record record;
    static const bool hooked = (engine::Runtime::onReset([] { record = nullptr; }), true);
    (void)hooked;
    return record;
}

}  // namespace

void RememberedPhoneLogin::install(Record record) {
    installed() = std::move(record);
}

bool RememberedPhoneLogin::available() {
    return static_cast<bool>(installed());
}

bool RememberedPhoneLogin::load(std::string& account, std::string& password) {
    account.clear();
    password.clear();
    if (!available()) {
        engine::log("remembered login: no record of the title screen is installed");
        return false;
    }
    installed()(true, account, password);
    return true;
}

bool RememberedPhoneLogin::save(const std::string& account, const std::string& password) {
    if (!available()) {
        engine::log("remembered login: no record of the title screen is installed");
        return false;
    }
    std::string accountText = account;
    std::string passwordText = password;
    installed()(false, accountText, passwordText);
    return true;
}

}  // namespace tq
