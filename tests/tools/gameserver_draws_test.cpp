// The card draw's and the fragments' calls over loopback: what a draw costs by the kind's state
// and what it refuses, the free draw falling due again, and the refusals of the exchange, the
// clone and the disassembly.
#include "tests/tools/gameserver_fixture.h"

#include "all_record_headers.h"

namespace gameservertest {
namespace {

namespace ts = clubsim::transport;

class DrawsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAccount());
    }

    clubsim::structs::Userbase base() { return ask<0>().UserBase; }
    ts::getGacha::Response draw(int kind, bool direct) {
        ts::getGacha::Request request;
        request.__set_GachaId(int8_t(kind));
        request.__set_IsDirect(direct);
        return ask<15>(request);
    }
};

// The world's kinds: 1 coins (1000), 2 direct 30 / open 100, 3 open 200, 4 open 280, 5 never.
// A new club's status is 27: the free draw due and kinds 1, 3 and 4 open.
TEST_F(DrawsTest, EachDrawCostsWhatItsKindsStateSaysAndRefusesTheRest) {
    const clubsim::structs::Userbase start = base();
    ASSERT_EQ(int(start.GachaStatus), 27);
    const struct {
        const char* what;
        int kind;
        bool direct;
        int result;  // 0, or the refusal
        int hard;    // diamonds taken
        int soft;    // coins taken
    } cases[] = {
        {"the kind is not open: a direct draw", 2, false, -3, 0, 0},
        {"never open, no direct price", 5, false, -1, 0, 0},
        {"free while due", 2, true, 0, 0, 0},
        {"then direct", 2, true, 0, 30, 0},
        {"open, diamonds", 3, false, 0, 200, 0},
        {"open, coins", 1, false, 0, 0, 1000},
        {"no such kind", 9, false, -1, 0, 0},
    };
    int hard = start.HardMoney;
    int soft = start.SoftMoney;
    size_t cards = ask<1>().UserTeam.Players.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ts::getGacha::Response answer = draw(c.kind, c.direct);
        EXPECT_EQ(int(answer.Result), c.result) << answer.Message;
        hard -= c.hard;
        soft -= c.soft;
        const clubsim::structs::Userbase now = base();
        EXPECT_EQ(now.HardMoney, hard);
        EXPECT_EQ(now.SoftMoney, soft);
        if (c.result == 0) {
            ASSERT_EQ(answer.Players.size(), 1u);
            ++cards;
            EXPECT_EQ(int(answer.GachaStatus), int(now.GachaStatus));
        } else {
            EXPECT_TRUE(answer.Players.empty());
        }
        EXPECT_EQ(ask<1>().UserTeam.Players.size(), cards);
    }
    EXPECT_EQ(base().GachaStatus & 1, 0) << "the free draw is used";
}

TEST_F(DrawsTest, TheFreeDrawFallsDueADayAfterTheLastOne) {
    ASSERT_EQ(draw(2, true).Result, 0);
    EXPECT_EQ(base().GachaStatus & 1, 0);
    clockNow += 86400;
    EXPECT_EQ(base().GachaStatus & 1, 1);
    const int hard = base().HardMoney;
    ASSERT_EQ(draw(2, true).Result, 0);
    EXPECT_EQ(base().HardMoney, hard) << "free again";
}

TEST_F(DrawsTest, FragmentCallsRefuseWhatTheClubCannotDo) {
    ts::inputCDKey::Request code;
    code.__set_CDKey("FRAGMENTS");
    ASSERT_EQ(ask<152>(code).Result, 0);
    const auto data = ask<1>();
    int collecting = 0;
    for (const auto& entry : data.UserBag)
        if (entry.second.Id == 6102) collecting = entry.first;
    ASSERT_NE(collecting, 0);
    // Five of ten pieces: three general fragments may stand in, five are missing.
    ts::usePieces::Request exchange;
    exchange.__set_GoodsIdList({collecting});
    EXPECT_EQ(ask<16>(exchange).Result, -2);

    // A copy of a kind the squad does not hold; then one it holds, for its price.
    ts::copyPlayer::Request clone;
    clone.__set_UniqueID(999);
    EXPECT_EQ(ask<18>(clone).Result, -1);
    const auto& squad = data.UserTeam.Players;
    ASSERT_FALSE(squad.empty());
    clone.__set_UniqueID(squad.begin()->second.UniqueID);
    const int price = squad.begin()->second.Joker;
    ASSERT_GT(price, 0) << "every card carries its clone price";
    const int jokers = base().Joker;
    const auto copied = ask<18>(clone);
    if (jokers >= price) {
        EXPECT_EQ(copied.Result, 0) << copied.Message;
        EXPECT_EQ(copied.Joker, jokers - price);
    } else {
        EXPECT_EQ(copied.Result, -2);
    }

    // A card of the line-up in use is not broken down; a free one is, for the yield it shows.
    const auto states = ask<2>().PlayersState;
    ts::disassemblyPlayers::Request split;
    int inUse = 0;
    int free = 0;
    for (const auto& entry : ask<1>().UserTeam.Players) {
        if (states.count(entry.first))
            inUse = entry.first;
        else
            free = entry.first;
    }
    ASSERT_NE(inUse, 0);
    ASSERT_NE(free, 0);
    split.__set_Players2Disassembly({inUse});
    EXPECT_EQ(ask<17>(split).Result, -2);
    clubsim::structs::structRewards shown;
    const std::string yield = ask<1>().UserTeam.Players.at(free).preDisGot;
    ASSERT_TRUE(Thriftserialize::deserialize(&shown, yield.data(), int(yield.size())));
    split.__set_Players2Disassembly({free});
    const auto broken = ask<17>(split);
    ASSERT_EQ(broken.Result, 0) << broken.Message;
    EXPECT_EQ(broken.RewardGot.SoftMoney, shown.SoftMoney);
    EXPECT_EQ(broken.RewardGot.Joker, shown.Joker);
    EXPECT_EQ(ask<1>().UserTeam.Players.count(free), 0u);
}

}  // namespace
}  // namespace gameservertest
