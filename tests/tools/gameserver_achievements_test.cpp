// The stand-in's achievements over loopback: the club's counters (84), the confirmation of the
// levels the client reports (83) against the world's conditions, claim-all (85) crediting every
// confirmed level once, and the confirmed and received levels in the game data (1) after a
// restart.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class AchievementsTest : public ServerTest {
protected:
    // The world's club that reached the first two levels of the club-level achievement.
    void logIn(int32_t id, const std::string& token) {
        ts::autoLogin::Request login;
        login.__set_UserId(id);
        login.__set_AccountToken(token);
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0) << answer.Message;
        userId = id;
        gameToken = answer.NewGameToken;
    }


    ts::verifyAchievements::Response verify(const std::vector<int16_t>& ids) {
        ts::verifyAchievements::Request request;
        request.__set_AchievementIDList(ids);
        return ask<83>(request);
    }

    ts::getAchievementReward::Response claim(int32_t id = 0) {
        ts::getAchievementReward::Request request;
        request.__set_AchievementId(id);
        return ask<85>(request);
    }
};

TEST_F(AchievementsTest, TheServerConfirmsOnlyLevelsWhoseConditionTheClubMeets) {
    ASSERT_NO_FATAL_FAILURE(logIn(1003, "demo-achiever-token"));
    const auto params = ask<84>();
    ASSERT_EQ(params.Result, 0);
    EXPECT_EQ(params.AchievementParams.at("Level"), 30.0);
    EXPECT_EQ(params.AchievementParams.at("Fans"), 1000.0);
    EXPECT_GT(params.AchievementParams.at("Players"), 0.0);

    // 101 and 102 need levels 25 and 30; 103 level 40, 111 50,000 fans; 999 is no level.
    const auto verdicts = verify({101, 102, 103, 111, 999});
    ASSERT_EQ(verdicts.Result, 0);
    const std::map<int16_t, bool> expected{
        {101, true}, {102, true}, {103, false}, {111, false}, {999, false}};
    EXPECT_EQ(verdicts.AchievementVerifyResult, expected);

    // The starter club of a quick start meets none of them.
    ASSERT_NO_FATAL_FAILURE(logIn(1001, "demo-account-token"));
    EXPECT_EQ(ask<84>().AchievementParams.at("Level"), 1.0);
    EXPECT_EQ(verify({101, 102}).AchievementVerifyResult,
              (std::map<int16_t, bool>{{101, false}, {102, false}}));
    EXPECT_EQ(claim().Result, -3) << "nothing confirmed, nothing to claim";
    EXPECT_TRUE(ask<1>().UserUnlockedAchievements.empty());
}

TEST_F(AchievementsTest, ClaimAllCreditsEveryConfirmedLevelOnceAndTheMarksOutliveARestart) {
    ASSERT_NO_FATAL_FAILURE(logIn(1003, "demo-achiever-token"));
    const clubsim::structs::Userbase before = ask<0>().UserBase;
    EXPECT_EQ(claim().Result, -3) << "nothing confirmed yet";
    verify({101, 102});
    EXPECT_EQ(ask<1>().UserUnlockedAchievements, (std::map<int32_t, bool>{{101, false}, {102, false}}));

    const auto granted = claim();
    ASSERT_EQ(granted.Result, 0) << granted.Message;
    EXPECT_EQ(granted.AchievementIdList, (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(granted.UserBase.SoftMoney, before.SoftMoney + 2000);
    EXPECT_EQ(granted.UserBase.HardMoney, before.HardMoney + 20);
    EXPECT_EQ(claim().Result, -3) << "credited once";
    EXPECT_EQ(claim(101).Result, -3);

    startServer();
    EXPECT_EQ(ask<1>().UserUnlockedAchievements, (std::map<int32_t, bool>{{101, true}, {102, true}}));
    EXPECT_EQ(ask<0>().UserBase.SoftMoney, before.SoftMoney + 2000);
    EXPECT_EQ(claim().Result, -3);
}

}  // namespace
}  // namespace gameservertest
