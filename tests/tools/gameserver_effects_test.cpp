// The server-side effects the screens rely on, each through its call over loopback: nickname and
// avatar changes, gift codes, tasks and quests, help calls, sweeps, chapter rewards and the grade
// league the hub reads.
#include "tests/tools/gameserver_fixture.h"

#include <httplib.h>

#include <cstdlib>
#include <fstream>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// Checks what the game server's calls do to a club, by acting through one numbered call and
// reading the result back through others. Each test begins with its own server on loopback and the
// demo club logged in, and ask sends every call under that club's id and token. An answer's result
// code is paired with a fresh read of the club's record, so a refusal must also leave the record
// unchanged. State builds up within a test: most tables of cases depend on their order. Time
// stands still unless a test sets clockNow, which lets remaining times be compared exactly.
class EffectsTest : public ServerTest {
protected:
    // The base creates the screen and the server that the login needs, so it goes first. An ASSERT
    // inside a helper only leaves that helper; the wrapper stops the set-up here instead of going
    // on without a token.
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }


    // Each use is a new round trip, so a value saved before an action is a snapshot to compare
    // with a later read.
    clubsim::structs::Userbase base() { return ask<0>().UserBase; }

    // A won stage with the given score.
    ts::calcMatch::Response win(int32_t stage, int score0 = 3, int score1 = 0) {
        // The score is handed straight to the in-process server and has to be in place before call
        // 38 asks for the match.
        server->faults().setNextMatch({score0, score1});
        ts::calcMatch::Request request;
        request.__set_TeamId0(userId);
        request.__set_TeamId1(stage);
        request.__set_TeamType1(ts::calcMatch::MatchTeamType::MTT_STORY);
        return ask<38>(request);
    }
};

TEST_F(EffectsTest, NicknamesAreCheckedAndKept) {
    // The lengths 24 and 25 sit on both sides of the limit. Both last cases are accepted, so the
    // plain name replaces the long one and is the name checked after the loop.
    const struct {
        const char* name;
        std::string text;
        int result;
    } cases[] = {
        {"empty", "", -1},
        {"too long", std::string(25, 'a'), -1},
        {"a control character", "Gull\nRock", -1},
        {"the longest", std::string(24, 'b'), 0},
        {"a plain name", "Gull Rock FC", 0},
    };
    for (const auto& c : cases) {
        ts::setName::Request request;
        request.__set_Name(c.text);
        EXPECT_EQ(ask<109>(request).Result, c.result) << c.name;
    }
    EXPECT_EQ(base().Name, "Gull Rock FC");
    // The name is read through two calls, 0 and 1, because the club's record and the squad each
    // carry it.
    EXPECT_EQ(ask<1>().UserTeam.Name, "Gull Rock FC");

    // Another club may not take it; the dice offers a name nobody has.
    ts::quickStart::Request start;
    start.__set_UUID("someone-else");
    // The second club uses call instead of ask, since ask would overwrite the header with the demo
    // club's id and token. The fixture's userId and gameToken stay untouched, so the dice call
    // below goes out as the first club again.
    const auto other = call<123>(start);
    ts::autoLogin::Request login;
    login.__set_UserId(other.UserId);
    login.__set_AccountToken(other.AccountToken);
    const auto otherLogin = call<124>(login);
    ts::setName::Request taken;
    clubsim::structs::structClientInfo otherHeader;
    otherHeader.__set_UserId(other.UserId);
    otherHeader.__set_Token(otherLogin.NewGameToken);
    taken.__set_ClientInfo(otherHeader);
    taken.__set_Name("Gull Rock FC");
    EXPECT_EQ(call<109>(taken).Result, -2);
    const auto dice = ask<111>();
    EXPECT_EQ(dice.Result, 0);
    EXPECT_FALSE(dice.Name.empty());
    EXPECT_NE(dice.Name, "Gull Rock FC");
}

TEST_F(EffectsTest, AvatarsAreFreeOrPaidInDiamonds) {
    const int32_t diamonds = base().HardMoney;  // 300 in the starter record
    // The balances are totals after each case, not prices. From 300 diamonds, avatar 2 costs
    // nothing, avatar 4 is refused, avatar 3 leaves 200, and choosing avatar 3 again still leaves
    // 200. The refused cases must keep the picture of avatar 2.
    const struct {
        const char* name;
        int32_t avatar;
        int result;
        int32_t diamondsAfter;
        const char* profileAfter;  // the picture the club's record names then
    } cases[] = {
        {"a free one", 2, 0, diamonds, "avatar2.png"},
        {"no such avatar", 99, -1, diamonds, "avatar2.png"},
        {"too dear", 4, -2, diamonds, "avatar2.png"},
        {"an elite one", 3, 0, diamonds - 100, "avatar3.png"},
        {"the one worn", 3, 0, diamonds - 100, "avatar3.png"},
    };
    for (const auto& c : cases) {
        ts::setAvatar::Request request;
        request.__set_AvatarId(c.avatar);
        EXPECT_EQ(ask<108>(request).Result, c.result) << c.name;
        EXPECT_EQ(base().HardMoney, c.diamondsAfter) << c.name;
        EXPECT_EQ(base().Profile, c.profileAfter) << c.name;
    }
    EXPECT_EQ(base().AvatarId, 3);
    // The new server opens the same state folder. No login follows, so the token issued before the
    // restart has to be accepted as well.
    startServer();
    EXPECT_EQ(base().Profile, "avatar3.png") << "kept over a restart";
    EXPECT_EQ(ask<1>().UserBaseInfo.Profile, "avatar3.png") << "the game data the hub loads";
    ts::getAvatarSystem::Request owned;
    const auto catalogue = ask<107>(owned);
    EXPECT_TRUE(catalogue.Avatars.at(3).Owned);
    EXPECT_FALSE(catalogue.Avatars.at(4).Owned);
    // The same request now asks for free avatars only. Avatar 3 is owned but was paid for, so it
    // must be missing from this list.
    owned.__set_FreeOnly(true);
    EXPECT_EQ(ask<107>(owned).Avatars.count(3), 0u);
}

TEST_F(EffectsTest, GiftCodesTasksAndQuestsGiveOnce) {
    const int32_t coins = base().SoftMoney;
    ts::inputCDKey::Request gift;
    // The second WELCOME gets its own refusal, -2, unlike the unknown code's -1, and the coins
    // rise by 500 only once.
    for (const auto& c :
         std::vector<std::pair<std::string, int>>{{"NOPE", -1}, {"WELCOME", 0}, {"WELCOME", -2}}) {
        gift.__set_CDKey(c.first);
        EXPECT_EQ(ask<152>(gift).Result, c.second) << c.first;
    }
    EXPECT_EQ(base().SoftMoney, coins + 500);

    // The club's first day: the sign-in's day 1 and the newcomer gift's, each once.
    EXPECT_TRUE(ask<93>().Tasks.at(2).CanReceive);
    ts::receiveTaskRewards::Request task;
    task.__set_TaskId(2);
    EXPECT_EQ(ask<95>(task).Rewards.SoftMoney, 300);
    EXPECT_EQ(ask<95>(task).Result, -3);
    EXPECT_FALSE(ask<93>().Tasks.at(2).CanReceive);
    EXPECT_TRUE(ask<93>().Tasks.at(6).CanReceive);
    task.__set_TaskId(6);
    // Taken after task 2 has paid out, so the difference below is the reward of task 6 alone.
    const int32_t diamonds = base().HardMoney;
    const auto received = ask<95>(task);
    EXPECT_EQ(received.Result, 0);
    EXPECT_EQ(received.Rewards.HardMoney, 100);
    EXPECT_EQ(base().HardMoney, diamonds + 100);
    EXPECT_EQ(ask<95>(task).Result, -3);
    EXPECT_FALSE(ask<93>().Tasks.at(6).CanReceive);
    task.__set_TaskId(77);
    EXPECT_EQ(ask<95>(task).Result, -1);
    // 500 coins from the gift code and 300 from task 2 make 800. Task 6 paid in diamonds, and the
    // refused claims added nothing.
    EXPECT_EQ(base().SoftMoney, coins + 800);

    // A quest the club has not done yet gives nothing (gameserver_days_test.cpp counts them).
    ts::userQuest::Request quest;
    quest.ClaimQuestReward.__set_IsDefined(true);
    for (int32_t id : {1, 2}) {
        quest.ClaimQuestReward.__set_Value(id);
        const auto refused = ask<173>(quest);
        EXPECT_EQ(refused.Result, -1) << id;
        EXPECT_FALSE(refused.RewardsSet) << id;
    }
    EXPECT_EQ(base().SoftMoney, coins + 800);
}

TEST_F(EffectsTest, AHelpCallWaitsAnHour) {
    // No test step moves the clock between these calls, so the answer, the later query and the
    // user values must all show the full 3600 seconds.
    const auto first = ask<46>();
    EXPECT_EQ(first.Result, 0);
    EXPECT_EQ(first.LeftTime, 3600);
    EXPECT_EQ(ask<46>().Result, -1) << "one call an hour";
    EXPECT_EQ(ask<47>().LeftTime, 3600) << "the server clock stands still in the test";
    ts::getUserVals::Request values;
    EXPECT_EQ(ask<127>(values).UserVals.HelpRemainTime, 3600);
}

TEST_F(EffectsTest, AFinishedChapterOffersItsRewardsOnce) {
    // The first chapter's stages, 101 to 103, each won with three stars.
    for (int32_t stage : {101, 102, 103}) ASSERT_EQ(win(stage).Stars, 3) << stage;
    // The value is the chapter number times ten, the same form as the chapter ids sent to call 98
    // below.
    EXPECT_EQ(base().ChapterReward, 10) << "chapter 1 of the normal campaign";
    EXPECT_EQ(base().LastNormalId, 201) << "the next chapter opens";

    const size_t squad = ask<1>().UserTeam.Players.size();
    ts::receiveChapterReward::Request reward;
    reward.__set_ChapterReward(10);
    reward.__set_ItemIndex(1);
    const auto got = ask<96>(reward);
    ASSERT_EQ(got.Result, 0) << got.Message;
    ASSERT_EQ(got.Rewards.Players.size(), 1u);
    EXPECT_EQ(ask<1>().UserTeam.Players.size(), squad + 1) << "the card joins the squad";
    EXPECT_EQ(base().ChapterReward, 0);
    // The successful claim has cleared the pending reward to 0, so the same request no longer
    // finds anything to claim.
    EXPECT_EQ(ask<96>(reward).Result, -1) << "claimed";

    // The diamonds for a chapter with full stars are claimed apart from the card above. They come
    // once: the repeat gives -3, while a chapter still lacking stars gives -2.
    const int32_t diamonds = base().HardMoney;
    ts::receiveChapterHardMoney::Request full;
    full.__set_ChapterId(1 * 10);
    EXPECT_EQ(ask<98>(full).Result, 0);
    EXPECT_EQ(base().HardMoney, diamonds + 50);
    EXPECT_EQ(ask<98>(full).Result, -3);
    EXPECT_TRUE(ask<5>().ChaptersNormal[0].RewardHardMoneyReceived);
    full.__set_ChapterId(2 * 10);
    EXPECT_EQ(ask<98>(full).Result, -2) << "chapter 2 has stages without three stars";
}

// Code 1 is the tutorial reward: one of the configuration's tutorial players by index.
TEST_F(EffectsTest, TheTutorialRewardIsOneOfTheTutorialPlayers) {
    // The starter record is edited in a copy, so the world the other tests share stays as it is.
    const std::string world = roots.base() + "/world-tutorial";
    ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
    std::string starter = testsupport::TempRoots::readFile(world + "/starter.json");
    const std::string tutorial = "\"Tutorial\": false,";
    // The edit is a plain text replacement and needs this exact spacing in starter.json. The
    // trailing comma is part of the match, so the inserted field lands between two others and the
    // JSON stays valid.
    const size_t at = starter.find(tutorial);
    ASSERT_NE(at, std::string::npos);
    starter.replace(at, tutorial.size(), tutorial + " \"ChapterReward\": 1,");
    std::ofstream(world + "/starter.json") << starter;
    auto o = options();
    o.worldDir = world;
    // The demo club already logged in over the fixture's own state folder. An empty folder makes
    // the server build the club from the edited starter record.
    o.stateDir = roots.base() + "/state-tutorial";
    ASSERT_EQ(std::system(("mkdir -p '" + o.stateDir + "'").c_str()), 0);
    startServer(o);
    ts::autoLogin::Request login;
    login.__set_UserId(1001);
    login.__set_AccountToken("demo-account-token");
    const auto loggedIn = call<124>(login);
    ASSERT_EQ(loggedIn.Result, 0);
    // The set-up has already set userId to 1001, so only the token has to be replaced for ask to
    // work with this server.
    gameToken = loggedIn.NewGameToken;
    ASSERT_EQ(base().ChapterReward, 1);
    const auto tutorialPlayers = ask<4>().GlobalVals.TutorialRewardPlayerList;
    ASSERT_EQ(tutorialPlayers.size(), 3u);

    const size_t squad = ask<1>().UserTeam.Players.size();
    ts::receiveChapterReward::Request reward;
    reward.__set_ChapterReward(1);
    // The list has three players, so index 3 is one past its end and -1 lies before it. Both
    // refusals must leave the reward pending, or the valid index 2 would fail. The second 2 is
    // refused because the reward is gone.
    const struct {
        int index;
        int result;
    } claims[] = {{3, -1}, {-1, -1}, {2, 0}, {2, -1}};
    for (const auto& c : claims) {
        SCOPED_TRACE(c.index);
        reward.__set_ItemIndex(int8_t(c.index));
        const auto got = ask<96>(reward);
        EXPECT_EQ(got.Result, c.result) << got.Message;
        if (c.result != 0) continue;
        ASSERT_EQ(got.Rewards.Players.size(), 1u);
        EXPECT_EQ(got.Rewards.Players.begin()->second.PlayerId, tutorialPlayers[2].PlayerId);
        EXPECT_EQ(ask<1>().UserTeam.Players.size(), squad + 1);
        EXPECT_EQ(base().ChapterReward, 0) << "claimed";
    }
}

TEST_F(EffectsTest, TheHubReadsTheGradeLeague) {
    const auto leagues = ask<174>();
    ASSERT_EQ(leagues.Result, 0);
    ASSERT_FALSE(leagues.GradeLeagues.empty());
    // The next round must have a positive length and, by the line below, start after the time the
    // fixture's clock stands at.
    EXPECT_GT(leagues.NextEndTime, leagues.NextStartTime);
    EXPECT_GT(leagues.NextStartTime, 1'700'000'000);
    ts::userGradeLeague::Request mine;
    mine.__set_FetchLeaderboard(true);
    const auto standing = ask<175>(mine);
    ASSERT_EQ(standing.Result, 0);
    EXPECT_EQ(leagues.GradeLeagues.count(standing.GradeId), 1u) << "a grade the hub knows";
    ASSERT_FALSE(standing.Leaderboard.empty());
    EXPECT_EQ(standing.Leaderboard[0].UserBriefBase.Id, userId);
    EXPECT_GT(standing.Power, 0);
}

TEST_F(EffectsTest, TheHubsCarouselNamesTheTopClubs) {
    ts::getUserVals::Request request;
    const auto values = ask<127>(request).UserVals;
    // The count is checked first, because the loop would pass over an empty list without checking
    // anything.
    ASSERT_EQ(values.LeadBoardTop1List.size(), 2u);
    for (const auto& entry : values.LeadBoardTop1List) {
        SCOPED_TRACE(entry.first);
        EXPECT_EQ(entry.second.Id, userId) << "the only club of the world leads both";
        EXPECT_FALSE(entry.second.Name.empty());
    }
}

// The leaderboard's countdown: the credit period (the week that 37 and the credit board count)
// ends at the next Monday 00:00 UTC.
TEST_F(EffectsTest, TheCreditPeriodEndsAtTheNextMonday) {
    // The week from here runs across New Year, to 4 January 2027.
    constexpr int64_t kMonday = 1798416000;  // 28 December 2026, 00:00 UTC
    struct Case {
        const char* when;
        int64_t now;
        int64_t left;
    };
    // At Monday midnight a whole new week is left, not zero. Thursday noon is 3.5 days in, with
    // 3.5 days left, and the last second of Sunday leaves 1. All three give the same end,
    // 1799020800.
    const Case cases[] = {
        {"Monday at midnight", kMonday, 7 * 86400},
        {"Thursday at noon", kMonday + 3 * 86400 + 43200, 3 * 86400 + 43200},
        {"the last second of Sunday", kMonday + 7 * 86400 - 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The server reads its clock through the fixture's callback, so the new time counts from
        // the next call without a restart.
        clockNow = c.now;
        ts::getUserVals::Request request;
        EXPECT_EQ(int64_t(ask<127>(request).UserVals.CreditEndTime), c.now + c.left);
    }
}

// Energy and coins for diamonds: the prices of the configuration, as many as the VIP row allows
// (VIP 0: two energy purchases at 10 and 20, three coin purchases at 10, 15 and 20).
TEST_F(EffectsTest, PurchasesFollowThePriceTablesAndTheVipRow) {
    const clubsim::structs::Userbase start = base();
    // Spending and energy are running totals: 10, then 10 + 20 = 30 diamonds, for 60 and then 120
    // energy. The third purchase is refused and repeats the second row's totals.
    const struct {
        int result;
        int32_t diamondsSpent;
        int32_t energyGot;
    } energy[] = {{0, 10, 60}, {0, 30, 120}, {-3, 30, 120}};
    for (size_t i = 0; i < std::size(energy); ++i) {
        const auto answer = ask<26>();
        EXPECT_EQ(answer.Result, energy[i].result) << i;
        const clubsim::structs::Userbase now = base();
        EXPECT_EQ(now.HardMoney, start.HardMoney - energy[i].diamondsSpent) << i;
        EXPECT_EQ(now.Energy, start.Energy + energy[i].energyGot) << i;
    }
    const int32_t diamonds = base().HardMoney;
    // Here the costs are per purchase and sum to 45. The third answer still quotes a next price of
    // 25, although the allowance is used up; the refusal itself reports 0 for both.
    const struct {
        int result;
        int16_t cost, next;
    } coins[] = {{0, 10, 15}, {0, 15, 20}, {0, 20, 25}, {-3, 0, 0}};
    int32_t spent = 0;
    for (size_t i = 0; i < std::size(coins); ++i) {
        const auto answer = ask<28>();
        EXPECT_EQ(answer.Result, coins[i].result) << i;
        EXPECT_EQ(answer.thisHardCost, coins[i].cost) << i;
        EXPECT_EQ(answer.nextHardCost, coins[i].next) << i;
        spent += coins[i].cost;
    }
    EXPECT_EQ(base().HardMoney, diamonds - spent);
    // Coins are compared with the very start, as the energy purchases cost only diamonds. The
    // three coin purchases bring 3000 together.
    EXPECT_EQ(base().SoftMoney, start.SoftMoney + 3000);
}

TEST_F(EffectsTest, TheCardStatesFlagTheLineUpAsTheGameDataDoes) {
    const auto data = ask<1>();
    const auto states = ask<2>();
    ASSERT_EQ(states.Result, 0) << states.Message;
    // The formation in use is looked up by its id; in its map the value, not the key, is the
    // card's id, which is what the card states are keyed by.
    const auto& lineUp = data.UserTeam.Formations.at(data.UserTeam.CurrentFormationId).TeamPositions.position2players;
    ASSERT_FALSE(lineUp.empty());
    EXPECT_EQ(states.PlayersState.size(), lineUp.size()) << "one entry per card of the line-up";
    for (const auto& place : lineUp) {
        SCOPED_TRACE(place.second);
        ASSERT_EQ(states.PlayersState.count(int32_t(place.second)), 1u);
        EXPECT_EQ(int(states.PlayersState.at(int32_t(place.second))),
                  int(clubsim::structs::PLAYER_STATE::STATE_CURRENT_FORMATION));
    }
    EXPECT_EQ(states.PlayersState, data.PlayersState);
    // Without cards outside the line-up, the size check above could not tell a list of the line-up
    // from a list of the whole squad.
    EXPECT_LT(lineUp.size(), data.UserTeam.Players.size()) << "the bench has no entry";
}

}  // namespace
}  // namespace gameservertest
