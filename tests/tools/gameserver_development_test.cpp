// The stand-in server's player development over loopback: training by feeding and by ball soul
// (never past the club's level), advancing with offerings, rank-up with a kit, and where a kit
// drops.
#include "tests/tools/gameserver_fixture.h"

#include <set>

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;
using clubsim::structs::Player;

class DevelopmentCallsTest : public ServerTest {
protected:
    // A world account logged in, its squad and bag read.
    void logIn(int32_t id, const std::string& token) {
        ts::autoLogin::Request login;
        login.__set_UserId(id);
        login.__set_AccountToken(token);
        const auto answer = call<124>(login);
        ASSERT_EQ(answer.Result, 0);
        userId = id;
        gameToken = answer.NewGameToken;
        refresh();
    }


    void refresh() {
        data = ask<1>();
        std::set<int> placed;
        const auto& team = data.UserTeam;
        for (const auto& place : team.Formations.at(team.CurrentFormationId).TeamPositions.position2players)
            placed.insert(int(place.second));
        lineUp.clear();
        bench.clear();
        for (const auto& card : team.Players)
            (placed.count(card.first) ? lineUp : bench).push_back(card.first);
    }
    int goodsOf(clubsim::structs::CategoryType::type category) const {
        for (const auto& item : data.UserBag)
            if (item.second.Category == category) return item.first;
        return 0;
    }
    const Player& card(int id) const { return data.UserTeam.Players.at(id); }

    ts::levelUp::Response feed(int target, std::vector<int32_t> cards, std::vector<int32_t> goods) {
        ts::levelUp::Request request;
        request.__set_TargetPlayerId(target);
        request.__set_SourcePlayerIdList(cards);
        request.__set_SourceGoodsIdList(goods);
        return ask<19>(request);
    }

    ts::getUserGameData::Response data;
    std::vector<int> lineUp;
    std::vector<int> bench;
};

TEST_F(DevelopmentCallsTest, AtTheClubLevelTrainingStopsOnePointShortOfTheNextLevel) {
    logIn(1001, "demo-account-token");  // club level 1
    const int target = lineUp.front();
    const int shirt = goodsOf(clubsim::structs::CategoryType::Exp);
    ASSERT_NE(shirt, 0);
    const int coins = data.UserBaseInfo.SoftMoney;
    // 3 × 50 from the stack of three shirts and 40 from a level-1 card of rank 0: past the first
    // need (60), but the club is at level 1.
    const ts::levelUp::Response fed = feed(target, {bench.front()}, {shirt});
    ASSERT_EQ(fed.Result, 0) << fed.Message;
    EXPECT_EQ(fed.UpdatedPlayer.at(target).Level, 1);
    EXPECT_EQ(fed.UpdatedPlayer.at(target).Exp, 59);
    EXPECT_EQ(fed.UsedPlayerIdList, std::vector<int32_t>{bench.front()});
    EXPECT_EQ(fed.SoftMoney, coins - 50) << "20 for the card, 50 / 5 for each of the three shirts";
    const int gone = bench.front();
    refresh();
    EXPECT_EQ(data.UserTeam.Players.count(gone), 0u);
    EXPECT_EQ(data.UserBag.count(shirt), 0u) << "the goods entry is used up";
    EXPECT_EQ(card(target).Exp, 59);

    const int other = lineUp[1];
    const struct {
        const char* what;
        int target;
        std::vector<int32_t> cards;
        int result;
    } refusals[] = {
        {"the club level reached", target, {bench.front()}, 2},
        {"a card in the line-up", other, {lineUp.back()}, 2},
        {"the card itself", other, {other}, -1},
        {"a card twice", other, {bench.front(), bench.front()}, -1},
        {"nothing", other, {}, 2},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        const ts::levelUp::Response refused = feed(c.target, c.cards, {});
        EXPECT_EQ(refused.Result, c.result) << refused.Message;
    }
    refresh();
    EXPECT_EQ(card(target).Exp, 59);
    EXPECT_EQ(data.UserTeam.Players.size(), lineUp.size() + bench.size());
}

// A fed stack leaves the bag whole, as the game takes it out: each of its units gives its
// experience and costs its coins, and a restart finds the card, the coins and the bag so.
TEST_F(DevelopmentCallsTest, EveryShirtOfAFedStackGivesItsExperience) {
    logIn(1002, "demo-veteran-token");  // club level 20
    const int target = bench.front();
    const int shirt = goodsOf(clubsim::structs::CategoryType::Exp);
    ASSERT_NE(shirt, 0);
    ASSERT_EQ(data.UserBag.at(shirt).Quantity, 3);
    ASSERT_EQ(card(target).Level, 1);
    ASSERT_EQ(card(target).Exp, 0);
    const int coins = data.UserBaseInfo.SoftMoney;
    // 150: the 60 of level 1 and the 80 of level 2, 10 into level 3; 3 × 50 / 5 coins.
    const ts::levelUp::Response fed = feed(target, {}, {shirt});
    ASSERT_EQ(fed.Result, 0) << fed.Message;
    EXPECT_EQ(fed.UpdatedPlayer.at(target).Level, 3);
    EXPECT_EQ(fed.UpdatedPlayer.at(target).Exp, 10);
    EXPECT_EQ(fed.SoftMoney, coins - 30);

    startServer();
    refresh();
    EXPECT_EQ(card(target).Level, 3);
    EXPECT_EQ(card(target).Exp, 10);
    EXPECT_EQ(data.UserBaseInfo.SoftMoney, coins - 30);
    EXPECT_EQ(data.UserBag.count(shirt), 0u);
    EXPECT_EQ(feed(target, {}, {shirt}).Result, -1) << "the stack is used up";
}

TEST_F(DevelopmentCallsTest, AVeteranTrainsAdvancesAndRanksUpACard) {
    logIn(1002, "demo-veteran-token");  // club level 20
    int grower = 0, twin = 0;
    for (int a : lineUp)
        for (int b : bench)
            if (card(a).UniqueID == card(b).UniqueID) grower = a, twin = b;
    ASSERT_TRUE(grower && twin);

    // Soul training: 60 missing at 0.5 a point is 30 souls; 30 souls at 2 coins.
    const int souls = data.UserBaseInfo.BallSoul;
    const int coins = data.UserBaseInfo.SoftMoney;
    ts::levelUpSoul::Request soul;
    soul.__set_TargetPlayerId(grower);
    const ts::levelUpSoul::Response souled = ask<20>(soul);
    ASSERT_EQ(souled.Result, 0) << souled.Message;
    EXPECT_EQ(souled.UpdatedPlayer.Level, 2);
    EXPECT_EQ(souled.BallSoulLeft, souls - 30);
    EXPECT_EQ(souled.SoftMoneyLeft, coins - 60);
    EXPECT_EQ(ask<20>(soul).Result, 2) << "the souls left do not pay for the next level";

    // Advancing: an offering of another kind or in the line-up is refused; the twin is taken.
    const struct {
        const char* what;
        std::vector<int32_t> offered;
        int result;
    } offers[] = {
        {"none", {}, 2},
        {"another kind", {bench.front() == twin ? bench.back() : bench.front()}, 2},
        {"the twin", {twin}, 0},
    };
    for (const auto& c : offers) {
        SCOPED_TRACE(c.what);
        ts::advance::Request request;
        request.__set_TargetPlayerId(grower);
        request.__set_SourcePlayersIdList(c.offered);
        const ts::advance::Response answer = ask<22>(request);
        EXPECT_EQ(answer.Result, c.result) << answer.Message;
        if (c.result != 0) continue;
        EXPECT_EQ(answer.AdvancedPlayer.Advance, 1);
        EXPECT_DOUBLE_EQ(answer.AdvancedPlayer.UpRate, 1.1);
        EXPECT_EQ(answer.Crystal, 15);
    }
    refresh();
    EXPECT_EQ(data.UserTeam.Players.count(twin), 0u);

    // Rank-up with the starter's kit of rank 1, slot by slot; the breakthrough is refused below
    // the maximum rank.
    std::vector<int32_t> kit(5, 0);
    for (const auto& item : data.UserBag)
        if (item.second.Category == clubsim::structs::CategoryType::Uniform && item.second.Rank == 1 &&
            item.second.Group >= 1 && item.second.Group <= 5)
            kit[size_t(item.second.Group - 1)] = item.first;
    ts::rankUp::Request rankUp;
    rankUp.__set_TargetPlayerId(grower);
    rankUp.__set_SourceGoodsIdList({kit[1], kit[0], kit[2], kit[3], kit[4]});
    EXPECT_EQ(ask<21>(rankUp).Result, 2) << "the slots out of order";
    ts::breakthrough::Request through;
    through.__set_TargetPlayerId(grower);
    through.__set_SourceGoodsIdList(kit);
    EXPECT_EQ(ask<23>(through).Result, 2);
    rankUp.__set_SourceGoodsIdList(kit);
    const ts::rankUp::Response ranked = ask<21>(rankUp);
    ASSERT_EQ(ranked.Result, 0) << ranked.Message;
    EXPECT_EQ(int(ranked.RankupPlayer.Rank), 1);
    refresh();
    for (int32_t id : kit) EXPECT_EQ(data.UserBag.count(id), 0u);
    EXPECT_EQ(ask<21>(rankUp).Result, 2) << "the kit is used up";

    // Where the next rank's kits drop: 7011 on stage 101 (reached), 7013 only on 103 (not yet).
    ts::getTargetClub::Request where;
    where.__set_PieceUniqueId(7011);
    const ts::getTargetClub::Response found = ask<7>(where);
    EXPECT_EQ(found.Result, 0);
    EXPECT_EQ(found.targetClubId, 101);
    EXPECT_EQ(found.clubMode, 0);
    where.__set_PieceUniqueId(7013);
    EXPECT_EQ(ask<7>(where).Result, 1);
}

}  // namespace
}  // namespace gameservertest
