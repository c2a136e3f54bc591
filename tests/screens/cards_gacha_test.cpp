// The card draw, opened from the main menu's "btnGachaDoor" by the remote: each draw kind's
// state (free, open, direct, not available) on its button, in its request and in what it
// costs; the guarantee labels; the free draw falling due; the strip of the last six cards and
// the node it reuses; a reply of two cards; the sale of all drawn cards and of one; and the
// buttons working again after a draw that brought nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/TimeUtils.h"
#include "getGacha_types.h"
#include "getUserBase_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "screens/cards/MenuGachaNew.h"
#include "sellGoodsPlayers_types.h"
#include "tests/screens/hub_test_support.h"
#include "tests/support/ScreenLists.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace {

using namespace hubtest;
using testsupport::Key;
using tq::MenuGachaNew;
namespace ts = clubsim::transport;

// Seconds between two free draws. A free draw taken at kStartTime is next due an hour later, so
// the tests that keep the fixture's times do not run into it.
constexpr int kFreeDuration = 3600;

// One row of the draw table. Ids count from 1 while rows and getKindButton count from 0, so row 2
// is sent as GachaId 3.
clubsim::structs::structGachaItem kind(int id, int soft, int hard, int direct) {
    clubsim::structs::structGachaItem row;
    row.__set_GachaId(int8_t(id));
    row.__set_CostSoft(soft);
    row.__set_CostHard(int16_t(hard));
    row.__set_CostDirect(int16_t(direct));
    return row;
}

// Makes a drawn card. The id serves as UniqueID too, so no two cards are of one kind. The defaults
// give a plain card; the reveal test passes rank 6 of 7 to get the top-grade show.
clubsim::structs::Player card(int id, int rank = 1, int rankMax = 4) {
    clubsim::structs::Player player;
    player.__set_PlayerId(id);
    player.__set_UniqueID(id);
    player.__set_Name("Drawn " + std::to_string(id));
    player.__set_Rank(clubsim::structs::RankDef::type(rank));
    player.__set_RankMax(int16_t(rankMax));
    player.__set_Level(3);
    return player;
}

// Makes a draw reply. The players land in a map keyed by id, so the order in which a test lists
// them is lost. The status replaces the user's, so a test that draws again has to pass the bits
// that keep its kind open.
ts::getGacha::Response drawn(const std::vector<clubsim::structs::Player>& players, int status,
                             int freeTime = 0) {
    ts::getGacha::Response answer;
    for (const auto& player : players) answer.Players[player.PlayerId] = player;
    // The map was filled without its setter, so its presence is flagged by hand.
    answer.__isset.Players = true;
    answer.__set_GachaStatus(int8_t(status));
    answer.__set_LastGachaFreeTime(freeTime);
    return answer;
}

class GachaTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        auto& vals = store().getGlobalVals();
        // Row 0 has no bit of its own set in most cases and no direct price; row 1 is the
        // direct one; rows 2 and 3 open by their bits; row 4 is never available.
        vals.__set_GachaDef({kind(1, 5000, 0, 0), kind(2, 0, 100, 30), kind(3, 0, 200, -1),
                             kind(4, 0, 280, -1), kind(5, 0, 600, -1)});
        vals.__set_GachaFreeDuration(kFreeDuration);
        // Draws until the guarantee of the fourth and the fifth kind. The different lengths show
        // in the labels: at a count of 9 the fourth still has one to go, and the fifth is there.
        vals.__set_Gacha4Duration(10);
        vals.__set_Gacha5Duration(9);
        // Gives each rank and level a price of its own, with level 1 in column 0: rank 1 at level
        // 3 is 100 * 1 + 3 = 103.
        std::vector<std::vector<int32_t>> grid(10, std::vector<int32_t>(10, 0));
        for (int rank = 0; rank < 10; ++rank)
            for (int level = 1; level <= 10; ++level)
                grid[size_t(rank)][size_t(level - 1)] = 100 * rank + level;
        vals.CardPriceDef.__set_CardPriceGrid(grid);
        user().__set_SoftMoney(9000);
        user().__set_HardMoney(1000);
        user().__set_BagSize(100);
        // The bit that opens a row is 2 shifted left by the row number: 2 for row 0, 4 for row 1,
        // 8 for row 2 and 16 for row 3. Bit 1 stands apart and means that the free draw is due.
        user().__set_GachaStatus(8 | 16);  // rows 2 and 3 open
        user().__set_LastGachaFreeTime(int32_t(kStartTime));
        store().setUserTeam(clubsim::structs::Userteam());
        store().setPlayerStates({});
    }

    // The draw from the hub's "btnGachaDoor": Right, Up, Right from the mode button.
    MenuGachaNew* openDraw() {
        if (!hub) hub = openHub();
        // Sets a fixed starting point, since the hub is kept between calls and its focus would
        // otherwise depend on what the test did before.
        hub->getKeyControl().setkeybyname("btnMode");
        frame();
        press({Key::Right, Key::Up, Key::Right});
        EXPECT_EQ(focusName(), "btnGachaDoor");
        press(Key::Enter);
        auto* screen = dynamic_cast<MenuGachaNew*>(top());
        EXPECT_NE(screen, nullptr) << "the hub opens the card draw itself, not a stand-in";
        if (!screen) return nullptr;
        untilRunning(screen);
        frame();
        return screen;
    }
    // Does nothing when another screen is on top, so that Back does not go to a dialog or close
    // something else.
    void close(MenuGachaNew* screen) {
        if (top() != screen) return;
        press(Key::Back);
        frame();
    }

    // Presses the draw button of the row and lets the reply's cards reach the strip.
    void drawRow(MenuGachaNew* screen, int row) {
        tap("btnGirl" + std::to_string(row + 1));
        settle();
        // A drawn card is shown first and then moves to the strip; the screen is ready again after
        // that. The limit of 600 steps ends the wait if this never happens, and the checks that
        // follow then fail.
        stepUntil([screen] { return screen->isReady(); }, 600);
        frame();
    }
    // Decodes the latest draw request. If none was sent it returns a default request, so callers
    // check the count first or compare a field that a default would not match.
    static ts::getGacha::Request lastDraw(testsupport::ScreenServer& server) {
        ts::getGacha::Request request;
        const auto sent = server.sent(15);
        if (!sent.empty()) EXPECT_TRUE(sent.back().decode(request));
        return request;
    }
    engine::Node* kindView(MenuGachaNew* screen, int row) { return screen->getKindButton(row); }
    // Strip tags from the newest card on. A tag is the card's PlayerId, or -1 for a node whose
    // card has left the count.
    static std::vector<int> tagsOf(const std::vector<engine::Node*>& strip) {
        std::vector<int> tags;
        for (engine::Node* c : strip) tags.push_back(c->getTag());
        return tags;
    }

    tq::MenuMain* hub = nullptr;
};

// What a kind's button shows and what pressing it sends and costs, by the status bits.
TEST_F(GachaTest, EachKindShowsItsStateAndDrawsAtItsPriceFromTheStatusBeforeTheReply) {
    struct Case {
        const char* what;
        int status;
        int row;
        const char* price;  // null: the price is hidden (free)
        bool coinIcon;
        bool normal;  // "normal" shown, else "hide"
        bool sent;
        bool isDirect;
        int hardTaken;
        int softTaken;
    };
    // Bit 4 decides between the direct price of 30 and the full 100 for row 1. Bit 1 makes the
    // same draw free but does not change the direct flag: status 5 sends false and status 1 sends
    // true. Row 0 looks open with status 0 and is still refused, since its bit 2 is clear.
    const Case cases[] = {
        {"direct: bit clear", 0, 1, "30", false, false, true, true, 30, 0},
        {"open: bit set", 4, 1, "100", false, true, true, false, 100, 0},
        {"free draw due", 1 | 4, 1, nullptr, false, true, true, false, 0, 0},
        {"free draw of a direct kind", 1, 1, nullptr, false, false, true, true, 0, 0},
        {"open coin kind", 2, 0, "5000", true, true, true, false, 0, 5000},
        {"first kind shown open, not open", 0, 0, "5000", true, true, false, false, 0, 0},
        {"not available", 0, 4, "600", false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user().__set_GachaStatus(int8_t(c.status));
        // Each case starts from the same balances, so the amounts taken can be checked against
        // 9000 and 1000 directly.
        user().__set_SoftMoney(9000);
        user().__set_HardMoney(1000);
        server().forgetSent();
        MenuGachaNew* screen = openDraw();
        ASSERT_NE(screen, nullptr);
        engine::Node* view = kindView(screen, c.row);
        ASSERT_NE(view, nullptr);
        if (c.price) {
            EXPECT_EQ(textOf("price", view), c.price);
            EXPECT_TRUE(seen(find("price", view)));
            EXPECT_FALSE(shown("desc", view));
            auto* icon = tq::seek<engine::Sprite>(view, "money");
            ASSERT_NE(icon, nullptr);
            // The path is searched for the icon's name, so the folder and extension around it may
            // differ.
            EXPECT_NE(icon->getTexturePath().find(c.coinIcon ? "jewel_icon_01" : "jewel_icon_02"),
                      std::string::npos)
                << icon->getTexturePath();
            EXPECT_TRUE(seen(icon));
            // The two pictures exclude each other: exactly one of them is shown beside a price.
            EXPECT_EQ(shown("normal", view), c.normal);
            EXPECT_EQ(shown("hide", view), !c.normal);
        } else {
            EXPECT_TRUE(seen(find("desc", view)));
            EXPECT_EQ(textOf("desc", view), text(245));
            EXPECT_FALSE(shown("price", view));
            EXPECT_FALSE(shown("money", view)) << "no price icon under the free draw's text";
        }
        if (c.row == 1 && c.status == 0) picture("card-draw-kinds");
        if (c.row == 4) EXPECT_FALSE(shown("girl5")) << "a kind that cannot be drawn hides its picture";

        // The reply's status differs from the one the draw was sent with.
        if (c.sent) server().answer(15, drawn({card(500 + c.row)}, c.status ^ 4, int32_t(kStartTime)));
        drawRow(screen, c.row);
        // A closed kind is stopped in the screen: the message comes up, and no reply was laid
        // ready because no request goes out.
        if (!c.sent) {
            EXPECT_EQ(server().count(15), 0u);
            EXPECT_TRUE(seenText(text(243)));
        } else {
            ASSERT_EQ(server().count(15), 1u);
            const ts::getGacha::Request sent = lastDraw(server());
            EXPECT_EQ(sent.GachaId, c.row + 1);
            EXPECT_EQ(sent.IsDirect, c.isDirect);
            // The reply flips bit 4, so a price worked out after it would be wrong. In the first
            // case the reply opens the kind, which would cost 100, yet 30 is taken because the
            // draw was sent as direct.
            EXPECT_EQ(user().HardMoney, 1000 - c.hardTaken);
            EXPECT_EQ(user().SoftMoney, 9000 - c.softTaken);
            EXPECT_EQ(int(user().GachaStatus), c.status ^ 4) << "the status follows the reply";
            EXPECT_EQ(store().getUserTeam().Players.count(500 + c.row), 1u);
        }
        close(screen);
    }
}

TEST_F(GachaTest, MoneyChecksStopADrawTheUserCannotPay) {
    user().__set_GachaStatus(0);
    // One diamond short of the direct price of 30, the closest balance that must still be refused.
    user().__set_HardMoney(29);
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    tap("btnGirl2");  // direct, 30 diamonds
    frame();
    EXPECT_EQ(server().count(15), 0u);
    // The refusal must leave the screen ready, or its buttons would stay dead once the offer is
    // closed.
    EXPECT_TRUE(screen->isReady());
    EXPECT_NE(top(), screen) << "the check offers the shop";
}

TEST_F(GachaTest, AFullBagStopsADrawWithItsMessageAndNoRequest) {
    // A bag of 3: the squad's cards fill it one below, at and one past its size.
    struct Case {
        int cards;
        bool draws;
    };
    // The bag counts as full from 3 cards on. Two leave room for the one drawn, and four show that
    // the check is not a bare test for equality.
    const Case cases[] = {{2, true}, {3, false}, {4, false}};
    user().__set_BagSize(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        clubsim::structs::Userteam team;
        for (int id = 1; id <= c.cards; ++id) team.Players[id] = card(id);
        // Also drops card 700, which the first case added and which would otherwise count towards
        // the bag.
        store().setUserTeam(team);
        user().__set_HardMoney(1000);
        server().forgetSent();
        MenuGachaNew* screen = openDraw();
        ASSERT_NE(screen, nullptr);
        // A reply is laid ready just for the case that draws; an unused one could be taken by a
        // later request.
        if (c.draws) server().answer(15, drawn({card(700)}, 8 | 16));
        drawRow(screen, 2);
        EXPECT_EQ(server().count(15), c.draws ? 1u : 0u);
        // Compares two truths, so it fails both when the message is missing and when it appears
        // beside a draw that went out.
        EXPECT_EQ(riseUpText(screen) == text(165), !c.draws);
        if (!c.draws) {
            EXPECT_TRUE(seenText(text(165)));
            EXPECT_EQ(user().HardMoney, 1000) << "nothing is taken";
        }
        close(screen);
    }
}

TEST_F(GachaTest, TheGuaranteeLabelsCountDownAndTheFourthKindWrapsItsCount) {
    // The fourth kind has a length of 10 and the fifth one of 9. At 9 the first label says 1 to go
    // and the second has changed to the text for a guarantee that is reached; at 10 both have.
    for (int count : {0, 1, 9, 10}) {
        SCOPED_TRACE(count);
        user().__set_Gacha4Count(int8_t(count));
        user().__set_Gacha5Count(int8_t(count));
        MenuGachaNew* screen = openDraw();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(textOf("gacha4Count"), count < 10 ? tq::textWith(246, 10 - count) : text(244));
        EXPECT_EQ(textOf("gacha5Count"), count < 9 ? tq::textWith(246, 9 - count) : text(244));
        close(screen);
    }
    // The count is at its full length, so the next draw of this kind is the guaranteed one and
    // starts the count again at 0, with 10 to go. The three draws cost 280 + 280 + 200 = 760,
    // within the 1000 diamonds at hand.
    user().__set_Gacha4Count(10);
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    server().answer(15, drawn({card(601)}, 8 | 16));
    drawRow(screen, 3);
    EXPECT_EQ(int(user().Gacha4Count), 0);
    EXPECT_EQ(textOf("gacha4Count"), tq::textWith(246, 10));
    server().answer(15, drawn({card(602)}, 8 | 16));
    drawRow(screen, 3);
    EXPECT_EQ(int(user().Gacha4Count), 1);
    server().answer(15, drawn({card(603)}, 8 | 16));
    drawRow(screen, 2);
    EXPECT_EQ(int(user().Gacha4Count), 1) << "other kinds leave the count";
    // Still the 10 that the loop set last: draws of the third and fourth kinds do not move the
    // fifth kind's count.
    EXPECT_EQ(int(user().Gacha5Count), 10);
}

TEST_F(GachaTest, TheFreeDrawFallingDueAsksForTheUserRecordOnce) {
    // Row 1 is open and the free bit is clear, so the screen has a wait to count down.
    user().__set_GachaStatus(int8_t(4));
    // Due three seconds after the screen opens.
    user().__set_LastGachaFreeTime(int32_t(kStartTime - kFreeDuration + 3));
    // The timer is last time plus duration minus server time: (start - 3600 + 3) + 3600 - start =
    // 3 seconds.
    user().__set_CurServerTime(int32_t(kStartTime));
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    frame();
    EXPECT_TRUE(seen("freeGachaTimer"));
    EXPECT_EQ(textOf("freeGachaTimer"), "00:03");

    clubsim::structs::Userbase base = user();
    // The returned record differs from the user's in the free bit alone, so a change on the panel
    // can only come from that.
    base.__set_GachaStatus(int8_t(1 | 4));
    ts::getUserBase::Response refreshed;
    refreshed.__set_UserBase(base);
    // The reply is held back so that the time between request and answer can be looked at.
    server().answerHeld(0, refreshed);
    // Two seconds past the moment the draw falls due.
    setNow(kStartTime + 5);
    wait(4.0);
    EXPECT_FALSE(shown("nodeFreeGachaTimer"));
    // The refresh reaches the server in the HTTP worker's own time: count it once it is held.
    ASSERT_TRUE(untilHeld(1));
    // Another second gives the screen the chance to ask again; the pending refresh must stop it.
    wait(1.0);
    EXPECT_EQ(server().count(0), 1u) << "one refresh while it is out";
    EXPECT_TRUE(screen->isRefreshPending());
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_FALSE(screen->isRefreshPending());
    EXPECT_TRUE(seen(find("desc", kindView(screen, 1)))) << "the panel follows the returned status";
    // With the free bit set there is no wait left to end, so the timer must not start a new
    // request.
    wait(3.0);
    EXPECT_EQ(server().count(0), 1u) << "the free draw is due: nothing more to ask";
}

// Free-draw times and prices at the ends of the int range: the last free draw plus its duration
// is taken in 64 bits, so the timer shows the true wait (or the longest one, or none once due),
// and a price the server gives as INT_MIN books a saturated balance.
TEST_F(GachaTest, FreeDrawTimesAndPricesAtTheEndsOfTheRangeShowTheTrueWait) {
    // Row 1 overflows an int by one in the sum, hence the cast before the addition. Rows 2 and 3
    // come out above INT_MAX and are capped there; row 3 reaches 4294967295, as subtracting
    // INT_MIN adds. Rows 4 and 5 are far below zero, which means due now.
    const struct {
        int last;
        int duration;
        int serverNow;
        int64_t wait;  // 0: no timer
    } cases[] = {
        {INT_MAX, 1, int(kStartTime), int64_t(INT_MAX) + 1 - kStartTime},
        {INT_MAX, INT_MAX, int(kStartTime), INT_MAX},
        {INT_MAX, 0, INT_MIN, INT_MAX},
        {INT_MIN, -1, int(kStartTime), 0},
        {-1, INT_MIN, INT_MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " + " << c.duration << " - " << c.serverNow);
        store().getGlobalVals().__set_GachaFreeDuration(c.duration);
        clubsim::structs::Userbase base = user();
        base.__set_GachaStatus(int8_t(4));
        base.__set_LastGachaFreeTime(c.last);
        base.__set_CurServerTime(c.serverNow);
        store().setUserbase(base);
        // A free draw that is due asks for the user record once a second has passed; the
        // answer, unchanged, is held while the screen is looked at.
        ts::getUserBase::Response same;
        same.__set_UserBase(base);
        if (c.wait == 0) server().answerHeld(0, same);
        // The requests of earlier cases are not forgotten here, so a case without a refresh
        // compares with the count before it opened the screen.
        const size_t asked = server().count(0);
        MenuGachaNew* screen = openDraw();
        ASSERT_NE(screen, nullptr);
        wait(1.1);
        if (c.wait > 0) {
            EXPECT_TRUE(seen("freeGachaTimer"));
            // The expected text takes the same way through a float as the timer's. A float cannot
            // hold each second at this size: INT_MAX becomes 2147483648.
            EXPECT_EQ(textOf("freeGachaTimer"), QuorvelLib::time2String(float(c.wait)));
            EXPECT_EQ(server().count(0), asked);
        } else {
            ASSERT_TRUE(untilHeld(1));
            EXPECT_FALSE(drawLog().drawn(find("freeGachaTimer")));
            // The held reply is let go before the screen closes, so that it does not reach into
            // the next case.
            server().http().releaseAll();
            settle();
        }
        close(screen);
        settle();
    }

    // The table shrinks to two kinds. Paying INT_MIN raises the balance: 9000 + 2147483648 does
    // not fit an int, and the result must stop at INT_MAX instead of wrapping round to a negative
    // number.
    store().getGlobalVals().__set_GachaDef({kind(1, INT_MIN, 0, 0), kind(2, 0, 100, 30)});
    user().__set_GachaStatus(int8_t(2));
    user().__set_SoftMoney(9000);
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf("price", kindView(screen, 0)), "-2147483648");
    server().answer(15, drawn({card(701)}, 2, int32_t(kStartTime)));
    drawRow(screen, 0);
    ASSERT_EQ(server().count(15), 1u);
    EXPECT_EQ(user().SoftMoney, INT_MAX);
}

TEST_F(GachaTest, TheSixthCardLeavesTheCountAndTheSeventhReusesItsNode) {
    // Seven draws at 200 cost 1400, more than the 1000 of the fixture.
    user().__set_HardMoney(5000);
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(seen("newmsg"));
    EXPECT_FALSE(shown("btnSellAllCard")) << "nothing drawn to sell";
    for (int id = 101; id <= 106; ++id) {
        server().answer(15, drawn({card(id)}, 8 | 16));
        drawRow(screen, 2);
    }
    EXPECT_FALSE(shown("newmsg"));
    ASSERT_EQ(screen->getStrip().size(), 6u);
    // The sixth node stays in the strip with the tag -1. Card 101 is therefore out of the count
    // and out of the sale, while its node waits to be used again.
    EXPECT_EQ(tagsOf(screen->getStrip()), (std::vector<int>{106, 105, 104, 103, 102, -1}));
    EXPECT_EQ(screen->sellableCards(), (std::vector<int>{106, 105, 104, 103, 102}));
    // The pointer is taken before the seventh draw, so that the comparison below shows the same
    // node at the front and not an equal new one.
    engine::Node* oldest = screen->getStrip().back();
    engine::Node* clip = find("cardCacheClip");
    for (engine::Node* parked : screen->getStrip()) EXPECT_EQ(parked->getParent(), clip);
    EXPECT_TRUE(seen(screen->getStrip().front()));

    server().answer(15, drawn({card(107)}, 8 | 16));
    drawRow(screen, 2);
    ASSERT_EQ(screen->getStrip().size(), 6u);
    EXPECT_EQ(screen->getStrip().front(), oldest) << "the oldest node is drawn again";
    EXPECT_EQ(tagsOf(screen->getStrip()), (std::vector<int>{107, 106, 105, 104, 103, -1}));
}

TEST_F(GachaTest, AReplyOfTwoCardsParksBothTheHigherIdInFront) {
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    // The top-grade card has the higher id, so it is in front in the strip.
    server().answer(15, drawn({card(202, 6, 7), card(201)}, 8 | 16));
    // Tapped directly, because drawRow would wait until the reveal is over, and the mask and the
    // card above it are checked while it runs.
    tap("btnGirl3");
    settle();
    EXPECT_FALSE(screen->isReady());
    EXPECT_TRUE(shown("mask")) << "a top-grade card darkens the screen while it shows";
    wait(0.8);
    EXPECT_TRUE(seen(screen->getStrip().front())) << "the top card shows above the mask";
    picture("card-draw-reveal");
    stepUntil([screen] { return screen->isReady(); }, 600);
    frame();
    EXPECT_FALSE(shown("mask"));
    EXPECT_EQ(store().getUserTeam().Players.count(201), 1u);
    EXPECT_EQ(store().getUserTeam().Players.count(202), 1u);
    ASSERT_EQ(tagsOf(screen->getStrip()), (std::vector<int>{202, 201}));
    // Each card sits at its own strip place inside the clip, not both at the first.
    engine::Node* clip = find("cardCacheClip");
    for (size_t k = 0; k < 2; ++k) {
        engine::Node* parked = screen->getStrip()[k];
        ASSERT_EQ(parked->getParent(), clip);
        engine::Node* place = find("cardPos" + std::to_string(k + 1));
        // The place markers hang under another parent than the parked cards, so their positions go
        // through world space into the clip's own space before they are compared.
        const engine::Vec2 want =
            clip->convertToNodeSpace(place->getParent()->convertToWorldSpace(place->getPosition()));
        EXPECT_NEAR(parked->getPositionX(), want.x, 0.5f);
        EXPECT_NEAR(parked->getPositionY(), want.y, 0.5f);
    }
    EXPECT_TRUE(seen(screen->getStrip()[1]));
    picture("card-draw-two-cards");
}

TEST_F(GachaTest, SellingAllSellsTheUnlockedDrawnCardsNewestFirst) {
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    for (int id = 301; id <= 304; ++id) {
        server().answer(15, drawn({card(id)}, 8 | 16));
        drawRow(screen, 2);
    }
    // Card 302 is locked and has to stay out of the question, the request and the strip's
    // clearing. The three others are sold.
    store().setPlayerStates({{302, 0x20}});
    frame();
    EXPECT_TRUE(seen("btnSellAllCard"));
    picture("card-draw-strip");
    tap("btnSellAllCard");
    frame();
    ASSERT_NE(messageBox(), nullptr);
    // Three of the four drawn cards: the question counts what will be sold, not what the strip
    // shows.
    EXPECT_EQ(textOf("msg", top()), tq::textWith(242, 3));
    EXPECT_EQ(textOf("title", top()), text(241));
    ts::sellGoodsPlayers::Response sold;
    // The gain shown is the new balance minus the old, here 300. The price grid would give 3 * 103
    // = 309, so the message cannot have come from there.
    sold.__set_SoftMoney(user().SoftMoney + 300);
    sold.__set_SoldPlayerIdList({304, 303, 301});
    server().answer(24, sold);
    press({Key::Right, Key::Enter});  // the sale's question starts on Back: Right onto OK
    settle();
    frame();
    ASSERT_EQ(server().count(24), 1u);
    ts::sellGoodsPlayers::Request request;
    ASSERT_TRUE(server().sent(24).front().decode(request));
    // Newest first, the same order as in the strip, with the locked 302 left out.
    EXPECT_EQ(request.Players2Sell, (std::vector<int32_t>{304, 303, 301}));
    EXPECT_TRUE(request.Goods2Sell.empty());
    EXPECT_EQ(user().SoftMoney, 9000 + 300);
    EXPECT_TRUE(seenText(tq::textWith(240, 300)));
    EXPECT_EQ(tagsOf(screen->getStrip()), std::vector<int>{302});
    EXPECT_EQ(store().getUserTeam().Players.count(304), 0u);
    EXPECT_EQ(store().getUserTeam().Players.count(302), 1u);
    EXPECT_FALSE(shown("btnSellAllCard")) << "the locked card is all that is left";
}

TEST_F(GachaTest, OneCardIsSoldFromItsDetailUnlessItHasAState) {
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    for (int id = 401; id <= 402; ++id) {
        server().answer(15, drawn({card(id)}, 8 | 16));
        drawRow(screen, 2);
    }
    // The card opens its detail as the sale's parent.
    press(Key::Down);
    // The front of the strip is the card drawn last, which is why 402 becomes the current card.
    tap(tq::seek<engine::Node>(screen->getStrip().front(), "btnCardPlayer"));
    frame();
    EXPECT_TRUE(topIs(tq::ScreenType::MenuPlayerDetail));
    EXPECT_EQ(store().getCurPlayer().PlayerId, 402);
    press(Key::Back);
    untilRunning(screen);

    store().setPlayerStates({{401, 1}});
    // The sale is called directly here instead of from the detail screen. The state entry stops it
    // before a request is made.
    screen->chushouplayercard(401);
    EXPECT_EQ(server().count(24), 0u) << "a card in a line-up is not sold";
    ts::sellGoodsPlayers::Response sold;
    // The balance stays as it was, so the gain is 0 and the message about coins must not appear.
    sold.__set_SoftMoney(user().SoftMoney);
    sold.__set_SoldPlayerIdList({402});
    server().answer(24, sold);
    screen->chushouplayercard(402);
    settle();
    frame();
    ts::sellGoodsPlayers::Request request;
    ASSERT_EQ(server().count(24), 1u);
    ASSERT_TRUE(server().sent(24).front().decode(request));
    EXPECT_EQ(request.Players2Sell, std::vector<int32_t>{402});
    EXPECT_FALSE(seenTextContaining("coins")) << "no gain, no message";
    EXPECT_EQ(tagsOf(screen->getStrip()), std::vector<int>{401});
}

TEST_F(GachaTest, ADrawThatBringsNoCardLeavesTheButtonsWorking) {
    // Four ways to get no card: a reply with a negative result, a failed request, a good reply
    // with no players, and a body that does not decode.
    enum class Reply { Refused, Failed, Empty, Broken };
    for (Reply reply : {Reply::Refused, Reply::Failed, Reply::Empty, Reply::Broken}) {
        SCOPED_TRACE(int(reply));
        server().forgetSent();
        user().__set_HardMoney(1000);
        MenuGachaNew* screen = openDraw();
        ASSERT_NE(screen, nullptr);
        switch (reply) {
            case Reply::Refused: {
                ts::getGacha::Response refused;
                refused.__set_Result(-5);
                refused.__set_Message("No draw now");
                server().answer(15, refused);
                break;
            }
            case Reply::Failed:
                server().failNext(15);
                break;
            case Reply::Empty:
                server().answer(15, drawn({}, 8 | 16));
                break;
            case Reply::Broken:
                server().answerBody(15, "not a record");
                break;
        }
        // Tapped without drawRow, which would go on stepping until the screen is ready. After
        // settling, the screen must be ready without that help.
        tap("btnGirl3");
        settle();
        frame();
        EXPECT_TRUE(screen->isReady());
        EXPECT_TRUE(screen->getStrip().empty());
        EXPECT_EQ(user().HardMoney, 1000) << "nothing is taken";
        // Some of these replies bring up a dialog and others may not, so dialogs are closed until
        // the screen is on top or none is left.
        while (top() != screen && dialog()) {
            press(Key::Enter);
            frame();
        }
        ASSERT_EQ(top(), screen);
        server().answer(15, drawn({card(700)}, 8 | 16));
        drawRow(screen, 2);
        // Two requests in this pass: the one that brought nothing and the one after it, which
        // shows that the button was not left locked.
        EXPECT_EQ(server().count(15), 2u) << "the next draw goes out";
        close(screen);
        // Card 700 is drawn again in the next pass and must be new to the team then.
        store().getUserTeam().Players.clear();
    }
}

TEST_F(GachaTest, TheRemoteWalksTheKindsAndReachesTheStrip) {
    MenuGachaNew* screen = openDraw();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(focusName(), "1");
    testsupport::expectFocusOrder([this](Key key) { press(key); }, [this] { return focusName(); },
                                  {Key::Right, Key::Right, Key::Right, Key::Right, Key::Left},
                                  {"2", "3", "4", "5", "4"});
    server().answer(15, drawn({card(801)}, 8 | 16));
    // The walk ended on the fourth kind, so one Left reaches the third, which the fixture's status
    // has open.
    press({Key::Left, Key::Enter});
    settle();
    stepUntil([screen] { return screen->isReady(); }, 600);
    frame();
    EXPECT_EQ(lastDraw(server()).GachaId, 3) << "Enter draws the focused kind";
    // From the first kind down to the drawn card below it.
    press({Key::Left, Key::Left});
    EXPECT_EQ(focusName(), "1");
    // The strip can take the focus now that a card is in it; Down goes to that card's own button.
    press(Key::Down);
    EXPECT_EQ(focusedNode(), tq::seek<engine::Node>(screen->getStrip().front(), "btnCardPlayer"));
    press(Key::Up);
    EXPECT_NE(focusName(), "");
    press(Key::Back);
    frame();
    EXPECT_EQ(top(), hub);
}

}  // namespace
