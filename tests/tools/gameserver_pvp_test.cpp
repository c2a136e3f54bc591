// The stand-in server's PvP figures: the weekly credit, kept over a restart and started again
// every Monday, and today's PvP count started again every day.
#include "tests/tools/gameserver_fixture.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// 1'700'000'000 is a Tuesday, 22:13 UTC.
constexpr int64_t kTuesday = 1'700'000'000;

class PvPServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        logIn();
    }

    void logIn() {
        ts::autoLogin::Request login;
        login.__set_UserId(1001);
        login.__set_AccountToken("demo-account-token");
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0);
        userId = 1001;
        gameToken = answer.NewGameToken;
    }

    template <int Code, class Request = tq::RequestFor<Code>>
    Thriftserialize::ResponseFor<Code> ask(Request request = Request()) {
        request.__set_ClientInfo(header());
        request.__set_UserId(userId);
        return call<Code>(request);
    }

    // The saved state of the user changed while no server runs, then a server over it again.
    void editSavedUser(
        const std::function<void(rapidjson::Value& user, rapidjson::Document::AllocatorType&)>& edit) {
        server.reset();
        const std::string path = state + "/state.json";
        rapidjson::Document json;
        json.Parse(testsupport::TempRoots::readFile(path).c_str());
        ASSERT_TRUE(json.IsObject());
        bool found = false;
        for (auto& user : json["Users"].GetArray()) {
            if (user["Id"].GetInt() != userId) continue;
            edit(user, json.GetAllocator());
            found = true;
        }
        ASSERT_TRUE(found);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        json.Accept(writer);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.GetString();
        startServer();
        logIn();
    }
};

TEST_F(PvPServerTest, TheWeeklyCreditIsKeptUntilMonday) {
    clockNow = kTuesday;
    const auto fresh = ask<37>();
    EXPECT_EQ(fresh.Result, 0);
    EXPECT_EQ(fresh.weeklyPvPCredit, 0) << "a new club has no credit";
    editSavedUser([](rapidjson::Value& user, auto&) { user["WeeklyPvPCredit"].SetInt(140); });
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 140) << "kept over a restart";
    // Sunday 23:59 is still the same week; Monday 00:00 starts a new one.
    const int64_t monday = (kTuesday / 86400 + 6) * 86400;
    clockNow = monday - 60;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 140);
    clockNow = monday;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 0);
    clockNow = monday + 86400;
    EXPECT_EQ(ask<37>().weeklyPvPCredit, 0);
}

TEST_F(PvPServerTest, TodaysPvPCountStartsAgainEveryDay) {
    clockNow = kTuesday;
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 0);
    editSavedUser([](rapidjson::Value& user, auto& a) {
        rapidjson::Value& base = user["UserBase"];
        if (base.HasMember("pvpCount"))
            base["pvpCount"].SetInt(3);
        else
            base.AddMember("pvpCount", 3, a);
    });
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 3) << "the same day";
    clockNow = (kTuesday / 86400 + 1) * 86400;
    EXPECT_EQ(ask<0>().UserBase.pvpCount, 0) << "the next day";
}

}  // namespace
}  // namespace gameservertest
