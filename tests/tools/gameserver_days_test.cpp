// The stand-in server's days and weeks, each through its calls over loopback on a clock the test
// moves: the daily sign-in and the newcomer gift one day at a time over eight days, the daily
// energy gifts inside their windows, the weekly VIP gift from Monday to Monday, the quiz once a
// server day, the quests counted from the club's own record and started again as their kind
// says, and points and coupons by a gift code the game's digit pad can enter. Every effect is
// read again after a restart of the server over the same state folder.
#include "tests/tools/gameserver_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "all_record_headers.h"
#include "tools/gameserver/ServerClock.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
namespace cal = clubsim::gameserver::calendar;

// The fixture's first moment is a Tuesday at 22:13 UTC; the tests start on the Wednesday after.
const int64_t kFirstDay = cal::dayOf(1'700'000'000) + 1;

class DaysTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        at(0, 9);
        ASSERT_NO_FATAL_FAILURE(newClub("days-player"));
    }

    // The server clock `day` days after the first at hh:mm UTC.
    void at(int day, int hour, int minute = 0) { clockNow = cal::moment(kFirstDay + day, hour, minute); }

    // A restart over the same state folder; the club's token still answers.
    void restart() { startServer(); }

    clubsim::structs::Userbase base() { return ask<0>().UserBase; }

    ts::getTasks::structRewardInfo task(int32_t id) {
        const auto tasks = ask<93>().Tasks;
        auto found = tasks.find(id);
        EXPECT_NE(found, tasks.end()) << id;
        return found == tasks.end() ? ts::getTasks::structRewardInfo() : found->second;
    }

    ts::receiveTaskRewards::Response claim(int32_t id) {
        ts::receiveTaskRewards::Request request;
        request.__set_TaskId(id);
        return ask<95>(request);
    }

    std::vector<clubsim::structs::structRewardBrief> rewardList(int32_t id) {
        return ask<94>().AllTasksRewardsList.at(id);
    }

    // A stage of the first chapter won with that score.
    ts::calcMatch::Response win(int score0, int score1) {
        const auto chapters = ask<5>();
        server->faults().setNextMatch({score0, score1});
        ts::calcMatch::Request request;
        request.__set_TeamId0(userId);
        request.__set_TeamId1(chapters.ChaptersNormal.at(0).ClubList.at(0).Id);
        request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        return ask<38>(request);
    }

    ts::userQuest::structQuest quest(int32_t id, const ts::userQuest::Request& request = {}) {
        for (const auto& q : ask<173>(request).Quests)
            if (q.QuestId == id) return q;
        ADD_FAILURE() << "no quest " << id;
        return {};
    }
};

// The sign-in over eight server days: day 1 at once, then one a day, the series round again
// after day 7; a day's gift twice is refused, and each day taken outlives a restart.
TEST_F(DaysTest, TheSignInGivesOneGiftAServerDayAndStartsAgainAfterTheSeventh) {
    const auto gifts = rewardList(2);
    ASSERT_EQ(gifts.size(), 7u);
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE(day);
        at(day, day % 2 == 0 ? 0 : 23, day % 2 == 0 ? 0 : 59);  // the first and the last minute of a day
        const int index = day % 7;
        ts::getTasks::structRewardInfo signIn = task(2);
        EXPECT_TRUE(signIn.CanReceive);
        EXPECT_EQ(int(signIn.RewardIndex), index);
        const int coins = base().SoftMoney;
        const auto taken = claim(2);
        ASSERT_EQ(taken.Result, 0) << taken.Message;
        EXPECT_EQ(taken.Rewards.HardMoney, gifts[size_t(index)].HardMoney);
        EXPECT_EQ(base().SoftMoney, coins + gifts[size_t(index)].SoftMoney);
        EXPECT_EQ(claim(2).Result, -3) << "once a day";
        restart();
        signIn = task(2);
        EXPECT_FALSE(signIn.CanReceive) << "kept over a restart";
        EXPECT_EQ(int(signIn.RewardIndex), index + 1) << "the panel shows today's as taken";
    }
}

// A day missed is no day taken: the next gift is the next of the series. The newcomer gift ends
// after its seventh day.
TEST_F(DaysTest, TheNewcomerGiftGivesItsSevenDaysOneADayAndEnds) {
    const auto gifts = rewardList(6);
    ASSERT_EQ(gifts.size(), 7u);
    int day = 0;
    for (int taken = 0; taken < 7; ++taken, day += taken == 3 ? 2 : 1) {  // day 4 is missed
        SCOPED_TRACE(taken);
        at(day, 12);
        EXPECT_EQ(int(task(6).RewardIndex), taken);
        const auto got = claim(6);
        ASSERT_EQ(got.Result, 0) << got.Message;
        EXPECT_EQ(got.Rewards.HardMoney, gifts[size_t(taken)].HardMoney);
        EXPECT_EQ(got.Rewards.SoftMoney, gifts[size_t(taken)].SoftMoney);
    }
    at(day + 1, 12);
    restart();
    const auto over = task(6);
    EXPECT_FALSE(over.CanReceive);
    EXPECT_EQ(int(over.RewardIndex), 7) << "every day shows taken";
    EXPECT_LT(claim(6).Result, 0);
}

// The daily energy gifts by the time of day: claimable inside their window (start included, end
// not), refused outside it, once a day; the user values give today's windows.
TEST_F(DaysTest, TheEnergyGiftsAreClaimedInsideTheirWindowOnceADay) {
    const struct {
        int hour, minute, task, result;
    } cases[] = {
        {11, 59, 3, -2}, {14, 0, 3, -2},
        {13, 59, 3, 0},  // the noon window: before, its end, its last minute
        {12, 0, 3, -3},  {17, 59, 4, -2},
        {18, 0, 4, 0},  // taken already; the night window opens at 18:00
        {19, 59, 4, -3}, {20, 0, 3, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " task " +
                     std::to_string(c.task));
        at(0, c.hour, c.minute);
        const int energy = base().Energy;
        EXPECT_EQ(claim(c.task).Result, c.result);
        EXPECT_EQ(base().Energy, energy + (c.result == 0 ? 30 : 0));
    }
    const auto windows = ask<127>().UserVals.EnergyGiftTime;
    const int64_t midnight = cal::moment(kFirstDay, 0);
    EXPECT_EQ(windows.at(3),
              (std::vector<int32_t>{int32_t(midnight + 12 * 3600), int32_t(midnight + 14 * 3600)}));
    EXPECT_EQ(windows.at(4),
              (std::vector<int32_t>{int32_t(midnight + 18 * 3600), int32_t(midnight + 20 * 3600)}));
    EXPECT_FALSE(task(3).CanReceive);
    EXPECT_FALSE(task(4).CanReceive);

    // The next day both come back, after a restart too.
    at(1, 12, 30);
    restart();
    EXPECT_TRUE(task(3).CanReceive);
    EXPECT_TRUE(task(4).CanReceive);
    EXPECT_EQ(claim(3).Result, 0);
    EXPECT_EQ(ask<127>().UserVals.EnergyGiftTime.at(3).front(), int32_t(midnight + cal::kDay + 12 * 3600));
    at(1, 20, 0);
    EXPECT_EQ(claim(4).Result, -2) << "the night window has ended, its gift not taken";
}

// The weekly VIP gift of the club's VIP level: once a week, again from Monday 00:00 UTC.
TEST_F(DaysTest, TheVipGiftComesBackEveryMonday) {
    ts::iapCheck::Request pay;
    pay.AppleRequest.__set_OrderGUID("days-order-1");
    pay.AppleRequest.__set_UserId(userId);
    pay.__set_ProductId("com.clubsim.tv.d4");  // 1280 diamonds: VIP 1
    ASSERT_EQ(ask<129>(pay).Result, 0);
    const int vip = base().VIP;
    ASSERT_GE(vip, 1);
    const int32_t gift = 256 + vip;
    EXPECT_TRUE(task(gift).CanReceive);
    EXPECT_FALSE(task(gift + 1).CanReceive) << "the next level's gift waits for that level";
    EXPECT_EQ(claim(gift).Result, 0);
    EXPECT_EQ(claim(gift).Result, -3);
    // kFirstDay is a Wednesday: Sunday 23:59 is the same week, Monday 00:00 the next.
    ASSERT_EQ(cal::weekOf(cal::moment(kFirstDay + 4, 23, 59)), cal::weekOf(cal::moment(kFirstDay, 0)));
    at(4, 23, 59);
    restart();
    EXPECT_FALSE(task(gift).CanReceive);
    EXPECT_EQ(claim(gift).Result, -3);
    at(5, 0, 0);
    EXPECT_TRUE(task(gift).CanReceive);
    EXPECT_EQ(claim(gift).Result, 0);
}

// The quiz is the day's: each question answered once a day, the sheet fresh again the next day.
TEST_F(DaysTest, TheQuizIsAnsweredOnceAServerDay) {
    auto sheet = ask<154>().Sheet;
    ASSERT_FALSE(sheet.QuestionList.empty());
    ts::answerWinningQuestions::Request answer;
    answer.__set_sheetId(sheet.sheetId);
    answer.__set_questionId(sheet.QuestionList.front().questionId);
    answer.__set_answerId(1);
    EXPECT_EQ(ask<155>(answer).Result, 0);
    EXPECT_EQ(ask<155>(answer).Result, -2) << "once a day";
    restart();
    EXPECT_TRUE(ask<154>().Sheet.QuestionList.front().isAnswered);
    at(1, 0);
    sheet = ask<154>().Sheet;
    EXPECT_FALSE(sheet.QuestionList.front().isAnswered) << "a new day's sheet";
    EXPECT_EQ(ask<155>(answer).Result, 0);
}

// Quests count the club's own record: a new club has done none; wins, three-star wins and
// matches count today, a card draw and the purchases too; a claim pays once in its period; the
// next day the daily ones start again, the week's ones on Monday.
TEST_F(DaysTest, QuestsCountTheClubsOwnRecordAndStartAgainAsTheirKindSays) {
    ts::userQuest::Request claimRequest;
    claimRequest.ClaimQuestReward.__set_IsDefined(true);
    auto claimQuest = [&](int32_t id) {
        claimRequest.ClaimQuestReward.__set_Value(id);
        return ask<173>(claimRequest);
    };
    for (int32_t id : {1, 2, 3, 6, 7}) EXPECT_EQ(quest(id).Val, 0) << id;
    EXPECT_EQ(claimQuest(1).Result, -1) << "not done";

    // A loss and two wins, one of them with three stars.
    win(0, 1);
    win(1, 0);
    win(3, 0);
    const struct {
        int32_t quest;
        int val, status;
    } afterMatches[] = {{1, 1, 3}, {2, 1, 3}, {3, 3, 0}};
    for (const auto& c : afterMatches) {
        const auto q = quest(c.quest);
        EXPECT_EQ(q.Val, c.val) << c.quest;
        // A new quest (world Status 1) stays new until its type is viewed.
        EXPECT_EQ(int(q.Status), c.quest == 1 ? 1 : c.status) << c.quest;
    }
    ts::userQuest::Request view;
    view.ViewQuestsOfType.__set_IsDefined(true);
    view.ViewQuestsOfType.__set_Value(1);
    EXPECT_EQ(int(quest(1, view).Status), 3);

    const int coins = base().SoftMoney;
    const auto claimed = claimQuest(1);
    EXPECT_EQ(claimed.Result, 0);
    EXPECT_TRUE(claimed.RewardsSet);
    EXPECT_EQ(base().SoftMoney, coins + 200);
    EXPECT_EQ(claimQuest(1).Result, -1) << "once a day";
    EXPECT_EQ(int(quest(1).Status), 2);

    // A card draw (the free one) and three purchases of coins.
    ts::getGacha::Request draw;
    draw.__set_GachaId(1);
    draw.__set_IsDirect(false);
    const auto drawn = ask<15>(draw);
    EXPECT_EQ(drawn.Result, 0) << drawn.Message;
    EXPECT_EQ(quest(6).Val, drawn.Result == 0 ? 1 : 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ask<28>().Result, 0) << i;
    EXPECT_EQ(quest(7).Val, 3);
    EXPECT_EQ(claimQuest(7).Result, 0);

    // Kept over a restart; the next day (a Thursday) starts the daily quests again, not the week's.
    restart();
    EXPECT_EQ(int(quest(1).Status), 2);
    at(1, 8);
    EXPECT_EQ(quest(1).Val, 0);
    EXPECT_EQ(int(quest(1).Status), 0);
    EXPECT_EQ(quest(3).Val, 0);
    EXPECT_EQ(quest(7).Val, 3);
    EXPECT_EQ(int(quest(7).Status), 2) << "claimed this week";
    win(2, 0);
    EXPECT_EQ(int(quest(1).Status), 3);
    EXPECT_EQ(claimQuest(1).Result, 0) << "a new day's claim";
    // Monday: the week's purchases start again.
    at(5, 8);
    EXPECT_EQ(quest(7).Val, 0);
    EXPECT_EQ(int(quest(7).Status), 0);
}

// Points and coupons by a gift code of digits, which the game's gift-code pad enters.
TEST_F(DaysTest, ADigitGiftCodeBringsPointsAndCoupons) {
    const auto before = base();
    ts::inputCDKey::Request code;
    code.__set_CDKey("2468");
    EXPECT_EQ(ask<152>(code).Result, 0);
    EXPECT_EQ(ask<152>(code).Result, -2) << "once per club";
    restart();
    const auto after = base();
    EXPECT_EQ(after.Jifen, before.Jifen + 300);
    EXPECT_EQ(after.LiQuan, before.LiQuan + 200);
}

// A world whose clock rules do not hold stops the start naming the file and the rule.
TEST(WorldCalendarTest, AWorldWithAWrongClockRuleDoesNotStart) {
    testsupport::TempRoots roots;
    const struct {
        const char* file;
        std::string text;
        const char* error;
    } cases[] = {
        {"calendar.json", R"({"EnergyGifts": {"3": [50400, 43200]}})", "calendar.json.EnergyGifts.3"},
        {"calendar.json", R"({"EnergyGifts": {"5": [0, 60]}})", "calendar.json.EnergyGifts.5"},
        {"calendar.json", R"({"CupCycle": 7000})", "calendar.json.CupCycle: a cycle divides the day"},
        {"calendar.json", R"({"CupStateLength": 400})", "answers/getChampionships.json: cup 501"},
        {"calendar.json", R"({"LeaguePhase": 5400})", "calendar.json.LeaguePhase: a phase is whole hours"},
        {"calendar.json", R"({"Attacks": [86400]})", "calendar.json.Attacks"},
        {"quests.json", R"({"1": {"Counts": "goals", "Resets": "day"}})", "quests.json[\"1\"].Counts"},
        {"quests.json", R"({"1": {"Counts": "wins", "Resets": "month"}})", "quests.json[\"1\"].Resets"},
        {"quests.json", R"({"1": {"Counts": "wins", "Resets": "day"}})", "quests.json: quest 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string world = roots.base() + "/world";
        std::filesystem::remove_all(world);
        ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
        testsupport::TempRoots::writeFile(world + "/" + c.file, c.text);
        clubsim::gameserver::ServerOptions options;
        options.worldDir = world;
        options.logSink = [](const std::string&) {};
        clubsim::gameserver::Server refused(options);
        EXPECT_EQ(refused.start(0), 0);
        EXPECT_NE(refused.error().find(c.error), std::string::npos) << refused.error();
    }
}

}  // namespace
}  // namespace gameservertest
