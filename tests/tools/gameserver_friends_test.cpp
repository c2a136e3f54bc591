// The friends club's calls against the stand-in server: requests between two clubs of the server,
// removal, help calls, boosts filling the caller's slots, slot purchases and friendly matches,
// each with its refusals, and what they change surviving a restart.
#include "tests/tools/gameserver_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

// Every test starts with two logged-in clubs on one server, demo and other. The calls go out as
// whichever club userId and gameToken name, so a test switches speaker with as() before a call,
// and helpers such as friendIds() and base() answer for the club that spoke last.
class FriendCallsTest : public ServerTest {
protected:
    // The token is the game token a login answers, not the account token used to log in. The tests
    // go on using it after startServer() without a new login.
    struct Identity {
        int32_t id = 0;
        std::string token;
    };

    // A fatal failure in here keeps the test body from running, so the tests can rely on both
    // identities being filled.
    void SetUp() override {
        ServerTest::SetUp();
        // The world's friends' club: the world's friend 2001 calls it for help.
        ts::autoLogin::Request login;
        login.__set_UserId(1005);
        login.__set_AccountToken("demo-friends-token");
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0);
        demo = {1005, answer.NewGameToken};
        // A second club of the server, on an account of its own.
        ts::quickStart::Request start;
        start.__set_ServerId(1);
        start.__set_UUID("friend-device");
        // Quick start answers an account token only, so the new club still has to log in through
        // 124 to get the game token its calls carry.
        const auto created = call<123>(start);
        ASSERT_EQ(created.Result, 0);
        ts::autoLogin::Request second;
        second.__set_UserId(created.UserId);
        second.__set_AccountToken(created.AccountToken);
        const auto loggedIn = call<124>(second);
        ASSERT_EQ(loggedIn.Result, 0);
        other = {created.UserId, loggedIn.NewGameToken};
        // The demo club is left as the speaker: a test that makes no as() call of its own speaks
        // as 1005.
        as(demo);
    }

    void as(const Identity& who) {
        userId = who.id;
        gameToken = who.token;
    }


    // The order of the answer is kept, so comparing the result with a vector checks the server's
    // order as well as the ids.
    static std::vector<int32_t> idsOf(const std::vector<clubsim::structs::structUserBriefBase>& list) {
        std::vector<int32_t> ids;
        for (const auto& entry : list) ids.push_back(entry.Id);
        return ids;
    }

    std::vector<int32_t> friendIds() { return idsOf(ask<45>().Friends); }

    // The other club asks the demo club, and the demo club passes.
    void becomeFriends() {
        // The request has to come from the other club and the answer from the demo club, and the
        // demo club stays the speaker afterwards. A failed assertion leaves only this helper; the
        // calling test stops only if it wraps the call in ASSERT_NO_FATAL_FAILURE.
        as(other);
        ts::requestFriend::Request asking;
        asking.__set_RequestFriendId(demo.id);
        ASSERT_EQ(ask<42>(asking).Result, 0);
        as(demo);
        ts::responceFriend::Request pass;
        pass.__set_ResponceFriendId(other.id);
        pass.__set_SolveResult(ts::responceFriend::FriendResponceType::FRP_PASS);
        ASSERT_EQ(ask<43>(pass).Result, 0);
    }

    // Asked anew on each call, so a value to compare against must be taken before the call whose
    // price is measured.
    clubsim::structs::Userbase base() { return ask<0>().UserBase; }

    Identity demo;
    Identity other;
};

TEST_F(FriendCallsTest, ARequestPassedMakesBothFriendsUntilOneRemovesTheOther) {
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002})) << "the world's friends";
    as(other);
    ts::requestFriend::Request asking;
    asking.__set_RequestFriendId(demo.id);
    ASSERT_EQ(ask<42>(asking).Result, 0);
    as(demo);
    // The waiting request is listed for the club that was asked, which is why the speaker changes
    // before 44 is called.
    EXPECT_EQ(idsOf(ask<44>().FriendsWithRequest), (std::vector<int32_t>{other.id}));
    EXPECT_EQ(ask<127>().UserVals.FriendRequestCount, 1) << "the hub's count of the requests";

    ts::responceFriend::Request pass;
    pass.__set_ResponceFriendId(other.id);
    pass.__set_SolveResult(ts::responceFriend::FriendResponceType::FRP_PASS);
    const auto passed = ask<43>(pass);
    ASSERT_EQ(passed.Result, 0);
    EXPECT_TRUE(passed.FriendsWithRequest.empty());
    // The same answer sent twice: the first one used up the request, so the second finds nothing
    // to solve.
    EXPECT_EQ(ask<43>(pass).Result, -1) << "no request waits any more";
    EXPECT_EQ(ask<127>().UserVals.FriendRequestCount, 0);
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002, other.id}));
    as(other);
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002, demo.id}));
    EXPECT_EQ(ask<42>(asking).Result, -1) << "friends already";

    startServer();  // a new server over the same state folder
    // Still speaking as the other club, whose side of the friendship must have been kept too.
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002, demo.id}));

    EXPECT_FALSE(ask<127>().UserVals.HasFriendsCallingHelp) << "no world friend calls a new club";
    as(demo);
    EXPECT_TRUE(ask<127>().UserVals.HasFriendsCallingHelp) << "the world's friend 2001 calls";
    ts::deleteFriend::Request removal;
    // The other club goes first and 2001 second, so the help flag checked afterwards can only have
    // been cleared by a removal, with 2002 still on the list.
    removal.__set_DeleteFriendId(other.id);
    EXPECT_EQ(ask<52>(removal).Result, 0);
    removal.__set_DeleteFriendId(2001);
    EXPECT_EQ(ask<52>(removal).Result, 0);
    EXPECT_FALSE(ask<127>().UserVals.HasFriendsCallingHelp) << "nobody calls once 2001 is off the list";
    EXPECT_EQ(ask<52>(removal).Result, -1) << "not a friend any more";
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2002}));
    as(other);
    // The demo club did the removing, yet the other club's list has lost it as well: a removal
    // ends the friendship on both sides.
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002}));
}

// A friend's card tells the friend's coins: the world's friends their own, a friend of the server
// what it holds now.
TEST_F(FriendCallsTest, EveryFriendsBriefCarriesItsCoins) {
    ASSERT_NO_FATAL_FAILURE(becomeFriends());
    as(other);
    const int32_t coins = base().SoftMoney;
    // With no coins at all, a card that left the amount at zero would match by accident.
    ASSERT_GT(coins, 0);
    as(demo);
    std::map<int32_t, int32_t> shown;
    for (const auto& friendBrief : ask<45>().Friends) shown[friendBrief.Id] = friendBrief.SoftMoney;
    EXPECT_EQ(shown, (std::map<int32_t, int32_t>{{2001, 5200}, {2002, 8400}, {other.id, coins}}));
}

TEST_F(FriendCallsTest, ARefusedRequestMakesNoFriendsAndTheSearchFindsClubsByName) {
    as(other);
    ts::requestFriend::Request asking;
    asking.__set_RequestFriendId(demo.id);
    ASSERT_EQ(ask<42>(asking).Result, 0);
    as(demo);
    ts::responceFriend::Request refuse;
    refuse.__set_ResponceFriendId(other.id);
    refuse.__set_SolveResult(ts::responceFriend::FriendResponceType::FRP_REFUSE);
    ASSERT_EQ(ask<43>(refuse).Result, 0);
    // A refusal also takes the request off the waiting list; it just adds nobody to the friends.
    EXPECT_TRUE(ask<44>().FriendsWithRequest.empty());
    EXPECT_EQ(friendIds(), (std::vector<int32_t>{2001, 2002}));

    ts::searchFriends::Request search;
    search.__set_SearchKey("Harbour");
    EXPECT_EQ(idsOf(ask<41>(search).FoundPreFriends), (std::vector<int32_t>{2102}));
    search.__set_SearchKey("");
    EXPECT_EQ(ask<41>(search).Result, -1);

    // The recommended clubs: the world's and the server's other club, not the user or friends.
    const auto recommended = idsOf(ask<146>().RecommendFriendsList);
    EXPECT_EQ(std::count(recommended.begin(), recommended.end(), demo.id), 0);
    EXPECT_EQ(std::count(recommended.begin(), recommended.end(), 2001), 0);
    EXPECT_EQ(std::count(recommended.begin(), recommended.end(), other.id), 1);
    // The request object is used again with a new target, now sent by the demo club, not by the
    // other club as above.
    asking.__set_RequestFriendId(2101);
    EXPECT_EQ(ask<42>(asking).Result, 0) << "a recommended club of the world can be asked";
    const auto after = idsOf(ask<146>().RecommendFriendsList);
    EXPECT_EQ(std::count(after.begin(), after.end(), 2101), 0) << "not recommended once asked";
}

TEST_F(FriendCallsTest, ABoostFillsTheCallersSlotAndSlotsAreBoughtInOrder) {
    becomeFriends();
    const auto slots = ask<48>().Boosters;
    ASSERT_EQ(slots.size(), 8u);
    EXPECT_EQ(ask<127>().UserVals.BoostCountIHave, 0) << "the hub's boosters";
    EXPECT_EQ(ask<127>().UserVals.BoostSlotCountIhave, 3) << "the hub's open slots";
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].Slot, int8_t(i));
        // Lock 0 is an open slot and 1 a locked one: slots 0 to 2 start open and 3 to 7 locked,
        // and an Id of -1 means nobody fills the slot.
        EXPECT_EQ(slots[i].Lock, i < 3 ? 0 : 1) << i;
        EXPECT_EQ(slots[i].Id, -1) << i;
    }
    const auto before = base();
    const auto called = ask<46>();
    ASSERT_EQ(called.Result, 0) << called.Message;
    EXPECT_EQ(called.LeftTime, 3600);
    // Calling for help costs 100 coins a level, so a club of level 3 would pay 300. The level is
    // taken from before the call.
    EXPECT_EQ(base().SoftMoney, before.SoftMoney - 100 * before.Level);

    as(other);
    const auto callers = idsOf(ask<50>().Friends);
    EXPECT_EQ(callers, (std::vector<int32_t>{demo.id})) << "no world friend calls a new club";
    const auto boosterBefore = base();
    ts::boostFriend::Request boost;
    boost.__set_FriendId(demo.id);
    const auto boosted = ask<51>(boost);
    ASSERT_EQ(boosted.Result, 0) << boosted.Message;
    EXPECT_EQ(boosted.UserBase.SoftMoney, boosterBefore.SoftMoney - 200);
    EXPECT_EQ(boosted.UserBase.BoostFriendCount, 1);
    // Each level counts as 100 experience, so a level gained while Exp drops back still shows as a
    // gain: 95 at level 1 makes 195, 5 at level 2 makes 205.
    EXPECT_GT(boosted.UserBase.Exp + 100 * boosted.UserBase.Level,
              boosterBefore.Exp + 100 * boosterBefore.Level);
    // A repeated boost answers 1, unlike the -1 of the refused slot purchases below.
    EXPECT_EQ(ask<51>(boost).Result, 1) << "boosted already today";
    EXPECT_TRUE(ask<50>().Friends.empty());

    as(demo);
    EXPECT_EQ(idsOf(ask<50>().Friends), (std::vector<int32_t>{2001})) << "the world's friend calls";
    boost.__set_FriendId(2001);
    ASSERT_EQ(ask<51>(boost).Result, 0);
    EXPECT_TRUE(ask<50>().Friends.empty()) << "boosted today";
    const auto filled = ask<48>().Boosters;
    // A boost fills a slot of the club that called, not of the one that boosts: the other club
    // sits in slot 0, while the demo club's own boost of 2001 leaves slot 1 empty.
    EXPECT_EQ(filled[0].Id, other.id);
    EXPECT_FALSE(filled[0].Name.empty());
    EXPECT_EQ(filled[1].Id, -1);
    EXPECT_EQ(ask<127>().UserVals.BoostCountIHave, 1);

    ts::buySlot::Request buy;
    // Slots count from 0, so with three open the next to buy is 3; 4 is refused until 3 is bought.
    buy.__set_Slot(4);
    EXPECT_EQ(ask<49>(buy).Result, -1) << "the first locked slot only";
    buy.__set_Slot(3);
    const auto money = base().SoftMoney;
    ASSERT_EQ(ask<49>(buy).Result, 0);
    EXPECT_EQ(base().SoftMoney, money - 1000);
    EXPECT_EQ(ask<48>().Boosters[3].Lock, 0);
    EXPECT_EQ(ask<127>().UserVals.BoostSlotCountIhave, 4);
    EXPECT_EQ(ask<49>(buy).Result, -1) << "bought already";

    startServer();
    EXPECT_EQ(ask<48>().Boosters[3].Lock, 0) << "kept over a restart";
    EXPECT_EQ(ask<48>().Boosters[0].Id, other.id);
    // Moves the clock by the 3600 that 46 gave as LeftTime, after which the booster no longer
    // counts.
    clockNow += 3600;
    EXPECT_EQ(ask<127>().UserVals.BoostCountIHave, 0) << "the help call is over";
}

TEST_F(FriendCallsTest, AFriendlyMatchPlaysAFriendOnceADay) {
    // Fixes the score of the next match, so it has to be set before 38 is called; the first number
    // belongs to TeamId0, here the caller.
    server->faults().setNextMatch({2, 0});
    ts::calcMatch::Request match;
    match.__set_TeamId0(demo.id);
    match.__set_TeamId1(2001);
    match.__set_MatchMode(clubsim::structs::MatchMode::MODE_FRIENDLY);
    const auto bagBefore = ask<1>().UserBag.size();
    const auto won = ask<38>(match);
    ASSERT_EQ(won.Result, 0) << won.Message;
    EXPECT_EQ(won.MatchResult.Score0, 2);
    EXPECT_EQ(won.opTeam.Players.size(), 11u) << "the friend's line-up";
    EXPECT_EQ(won.opTeam.Name, "Quayside Town") << "under the friend's club name";
    ASSERT_EQ(won.RobPieces.size(), 1u);
    EXPECT_EQ(int(won.RobPieces[0].Category), int(clubsim::structs::CategoryType::Piece));
    EXPECT_EQ(ask<1>().UserBag.size(), bagBefore + 1);

    const auto friends = ask<45>();
    EXPECT_EQ(friends.AlreadyFriendlyCount, 1);
    // The friends come in list order, so entry 0 is 2001, just played, and entry 1 is 2002, whose
    // match of the day is still open. The limit is per friend, not shared.
    EXPECT_EQ(friends.Friends[0].LeftMatchCount, 0);
    EXPECT_EQ(friends.Friends[1].LeftMatchCount, 1);
    EXPECT_EQ(ask<38>(match).Result, -3) << "once per friend a day";
    match.__set_TeamId1(2003);
    EXPECT_EQ(ask<38>(match).Result, -1) << "not a friend";

    startServer();
    EXPECT_EQ(ask<45>().AlreadyFriendlyCount, 1);
    // A full day later the match count of 2001 is back at 1.
    clockNow += 86400;
    EXPECT_EQ(ask<45>().Friends[0].LeftMatchCount, 1) << "a new day";
}

TEST_F(FriendCallsTest, AWorldWhoseClubNamesAnUnknownCallerDoesNotStart) {
    // The cases edit a copy under the test's own folder, so the committed world stays as it is for
    // the other tests.
    const std::string world = roots.base() + "/world";
    // The macro is joined to the literals around it, so it must be a string literal itself. The
    // single quotes keep a path with spaces one argument.
    ASSERT_EQ(std::system(("cp -r '" CLUBSIM_GAMESERVER_WORLD "' '" + world + "'").c_str()), 0);
    std::stringstream committed;
    committed << std::ifstream(world + "/accounts.json").rdbuf();
    const std::string accounts = committed.str();
    const std::string given = "\"FriendsCallingHelp\": [2001]";
    // If the text were not found, the replace below would get npos as its position and throw.
    ASSERT_NE(accounts.find(given), std::string::npos);
    const struct {
        const char* label;
        const char* callers;
    } cases[] = {
        {"not a list", "\"FriendsCallingHelp\": 2001"},
        {"a club that is not a world friend", "\"FriendsCallingHelp\": [2001, 2101]"},
        {"an id not a number", "\"FriendsCallingHelp\": [\"2001\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the untouched text, so the changes do not pile up.
        std::string changed = accounts;
        changed.replace(changed.find(given), given.size(), c.callers);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the server reads it.
        std::ofstream(world + "/accounts.json") << changed;
        auto o = options();
        o.worldDir = world;
        clubsim::gameserver::Server refused(std::move(o));
        EXPECT_EQ(refused.start(0), 0);
        // The closing bracket and field name tie the refusal to this field of a list entry; a
        // start that failed for another reason would not pass.
        EXPECT_NE(refused.error().find("].FriendsCallingHelp: "), std::string::npos) << refused.error();
    }
}

}  // namespace
}  // namespace gameservertest
