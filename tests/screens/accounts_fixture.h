#pragma once
// What the account-screen tests share: the platform user, a server list on the harness's
// server, stored accounts, and a record of what the state store hands over to once a club is
// logged in (the login road implements that hand-over; here it is recorded).
#include <memory>
#include <string>
#include <vector>

#include "game/AccountScreens.h"
#include "getAccountUserList_types.h"
#include "getServerList_types.h"
#include "net/Iapmgr.h"
#include "platform/android/CredentialStore.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "tests/support/ScreenTest.h"

namespace accountstest {

constexpr const char* kPlatformUser = "platform-user-7";

class RecordingAccountScreens : public tq::AccountScreens {
public:
    bool openAutoLogin(bool popAll) override {
        calls.push_back(popAll ? "autoLogin alone" : "autoLogin fade");
        return true;
    }
    bool openAccountPicker() override {
        calls.push_back("accountPicker");
        return true;
    }
    std::vector<std::string> calls;
};

// Stands in for the title screen's remembered-login record, which that screen owns and installs:
// the phone number kept here, the password in the credential store as the title screen keeps it.
// The store's files go to the folder given; the test resets the store when it ends.
inline void installTitleRecord(const std::string& secretsDir) {
    android::CredentialStore::shared().setDirectory(secretsDir);
    auto account = std::make_shared<std::string>();
    tq::RememberedPhoneLogin::install([account](bool load, std::string& phone, std::string& password) {
        android::CredentialStore& secrets = android::CredentialStore::shared();
        if (load) {
            phone = *account;
            password = secrets.get("remembered-phone-password").value_or("");
        } else {
            *account = phone;
            secrets.put("remembered-phone-password", password);
        }
    });
}

class AccountsTest : public testsupport::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Iapmgr::getme()->userId = kPlatformUser;
        setServers({{1, "North"}, {2, "South"}});
        store().getAccountSystem().Accounts.clear();
        tq::AccountScreens::install(&handOver);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        tq::AccountScreens::install(nullptr);
        android::CredentialStore::shared().reset();
    }

    // The server list: ids and names, every server on the harness's server.
    void setServers(const std::vector<std::pair<int, std::string>>& servers) {
        tq::GlobalData::ServerList_t list;
        for (const auto& entry : servers) {
            clubsim::transport::getServerList::ServerInfo info;
            info.__set_Id(static_cast<int16_t>(entry.first));
            info.__set_Name(entry.second);
            info.__set_Host(server().base());
            list[static_cast<short>(entry.first)] = info;
        }
        store().setId2ServerList(list);
    }
    void storeAccount(const std::string& guid, int type, const std::string& token) {
        clubsim::transport::getAccountUserList::AccountRecord account;
        account.__set_GUID(guid);
        account.__set_GType(type);
        account.__set_Token(token);
        store().getAccountSystem().Accounts[guid] = account;
    }

    RecordingAccountScreens handOver;
};

}  // namespace accountstest
