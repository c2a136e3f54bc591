#pragma once
// The fixture of the login road's screen tests: the screen harness with the login world
// answering every call that a test did not queue an answer for, the one server of the world in
// the server list, and an account store whose active login is the harness user on that server.
#include <memory>
#include <string>
#include <vector>

#include "codec/CCFileManagerRecords.h"
#include "framework/CCFileManager.h"
#include "game/GlobalData.h"
#include "tests/screens/LoginWorld.h"
#include "tests/support/ScreenServer.h"
#include "tests/support/ScreenTest.h"
#include "ui/ScreenCreators.h"

namespace testsupport {

class LoginScreenWorld : public ScreenWorld {
public:
    explicit LoginScreenWorld(std::shared_ptr<LoginWorld> world) : world_(std::move(world)) {}
    bool answer(int code, const CapturedRequest& request, Reply& reply) override {
        std::string body;
        if (!world_->answer(code, request.body, body)) return false;
        reply = Reply::ok(body);
        return true;
    }

private:
    std::shared_ptr<LoginWorld> world_;
};

class LoginTest : public ScreenTest {
protected:
    static constexpr const char* kAccountId = "account-of-the-test-user";
    static constexpr const char* kAccountToken = "account-token-of-the-test-user";
    static constexpr const char* kDefaultToken = "default-account-token";

    void SetUp() override {
        ScreenTest::SetUp();
        // The screens the login road hands over to are recording stand-ins here, so that a test
        // sees what the road gave them; they are tested on their own.
        for (tq::ScreenType type : {tq::ScreenType::MenuAccountEnter, tq::ScreenType::MenuCreateNewPlayer,
                                    tq::ScreenType::MenuDengLv, tq::ScreenType::MenuMain,
                                    tq::ScreenType::MenuChangeNickName}) {
            tq::ScreenCreators::shared().remove(type);
        }
        world_ = std::make_shared<LoginWorld>(server().base());
        server().setWorld(std::make_shared<LoginScreenWorld>(world_));
        tq::GlobalData::ServerList_t servers;
        clubsim::transport::getServerList::ServerInfo info;
        info.__set_Id(LoginWorld::kServerId);
        info.__set_Host(server().base());
        servers[LoginWorld::kServerId] = info;
        store().setId2ServerList(servers);

        auto& accounts = store().getAccountSystem();
        accounts.ActiveLoginInfo.__set_ServerId(LoginWorld::kServerId);
        accounts.ActiveLoginInfo.__set_ProfileId(10001);
        tq::GlobalData::AccountRecord_t account;
        account.__set_GUID("guid-of-the-test-user");
        account.__set_Token(kAccountToken);
        accounts.Accounts[kAccountId] = account;
        accounts.__isset.Accounts = true;
        accounts.__set_DefaultAccountToken(kDefaultToken);
    }

    LoginWorld& world() { return *world_; }

    // The codes of the requests sent so far, in order, without the overlay's background calls.
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (const SentRequest& request : server().sent()) {
            if (request.code != 106) codes.push_back(chainCode(request.code));
        }
        return codes;
    }

    // The gift list's path answers codes 14 and 93; the server names its requests 14.
    static int chainCode(int code) { return code == 14 ? 93 : code; }

    // The last request of the code, decoded.
    template <class R>
    R lastSent(int code) {
        R record;
        const auto requests = server().sent(code);
        if (requests.empty()) {
            ADD_FAILURE() << "no request of code " << code;
            return record;
        }
        EXPECT_TRUE(requests.back().decode(record)) << "code " << code;
        return record;
    }

    static std::string savePath(const std::string& name) {
        return QuorvelLib::CCFileManager::getPathInLibrary("save") + name;
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    static bool exists(const std::string& path) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file) std::fclose(file);
        return file != nullptr;
    }

private:
    std::shared_ptr<LoginWorld> world_;
};

}  // namespace testsupport
