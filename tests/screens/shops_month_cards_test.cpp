// The month card and the big month card against the stand-in game server's world and the
// platform's payment stand-in, each for a new club of its own: the views their status answers
// choose, the month card's day grid, its special offer claimed by itself and the daily claim, the
// big card's purchase road 129 → 11 → 10 → popup, and the purchase results that differ from the
// diamond shop's.
#include <gtest/gtest.h>

#include <map>

#include "claimBigMonthRewards_types.h"
#include "claimPaymentPlanRewards_types.h"
#include "iapCheck_types.h"
#include "initBigMonthInfo_types.h"
#include "net/Iapmgr.h"
#include "platform/android/SdkPort.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "queryPaymentPlanStatus_types.h"
#include "screens/shops/MenuBigMonthCard.h"
#include "screens/shops/MenuMonthCard.h"
#include "tests/screens/StandInStory.h"
#include "ui/ConfirmDialog.h"
#include "ui/MenuFragResult.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"

namespace {

namespace ts = clubsim::transport;
using android::SdkMethod;
using android::SdkPort;
using testsupport::Key;
using tq::ScreenType;

// The world's cards (tools/gameserver/world): the month card "com.clubsim.tv.m1" for 30 USD, 30
// days of 100 diamonds and a special offer of 300 diamonds and 5000 coins; the big month card
// "com.clubsim.tv.bm1", 980 diamonds on purchase and 150 a day.
constexpr const char* kMonthCard = "com.clubsim.tv.m1";
constexpr const char* kBigCard = "com.clubsim.tv.bm1";

// Each test gets its own login and its own pay handler. The handler reads platformAnswer at the
// moment of payment, so a test may change the answer at any time before buy().
class MonthCardsTest : public storytest::StandInStoryTest {
protected:
    void SetUp() override {
        StandInStoryTest::SetUp();
        // A fatal assertion inside the login helper returns only from that helper; this wrapper
        // stops SetUp as well.
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("month-card-player")));
        ASSERT_TRUE(Iapmgr::getme()->init());
        // The platform answers every payment from a thread of its own, before pay returns.
        SdkPort::shared().setHandler(SdkMethod::pay, [this](const std::vector<std::optional<std::string>>&) {
            // The get() waits for the delivering thread, so the result has been handed over before
            // pay returns and the two frames in buy() can find it. The answer is pasted into the
            // JSON unescaped, so it must hold no quotes: "true" gives {"payResult":"true"}.
            SdkPort::shared().deliverPayResultOnNewThread("{\"payResult\":\"" + platformAnswer + "\"}").get();
            return std::optional<std::string>("");
        });
    }

    // Pushes the screen and lets its opening status exchange finish before a test looks at it. The
    // result is null when the screen on top is of another type, so callers check it before use.
    template <class Screen>
    Screen* openCard(ScreenType type) {
        // Only an EXPECT, since a function with a return value cannot use ASSERT; a failed push
        // goes on to the cast below.
        EXPECT_TRUE(tq::ScreenCreators::shared().push(type));
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<Screen*>(top());
    }

    // Presses the buy button, then lets the platform's result be handled.
    void buy(const char* button = "btnBuy") {
        tap(button);
        frame();  // the bridge hands the result over
        frame();  // the screen handles it
    }

    // Searches the whole text of save1 for the order. An empty order would be found in any text,
    // so the answer means something only for an order that has been given its GUID.
    bool receiptKept(const std::string& order) { return savedFile("save1").find(order) != std::string::npos; }
    // The tests expect 1 while a purchase check is on its way and 0 once it has been answered,
    // whether confirmed or refused.
    float pollingLock() { return tq::NotificationScene::shared()->getIAPCheckLocked(); }

    // The codes sent of those given, in order.
    std::vector<int> sentOf(const std::vector<int>& codes) {
        // Repeats are kept and the order is that of sending, not that of the codes given: asking
        // for {129, 164, 165} can give {164, 129, 164, 165}.
        std::vector<int> seenCodes;
        for (const auto& request : server().sent()) {
            if (std::find(codes.begin(), codes.end(), request.code) != codes.end()) seenCodes.push_back(request.code);
        }
        return seenCodes;
    }

    // One plan of type 1 with one state per day. Tests use the result both as the server's answer
    // to 164 and, through its StatusList, as the plans already in the store.
    ts::queryPaymentPlanStatus::Response planStatus(std::vector<int8_t> days, bool offer) {
        ts::queryPaymentPlanStatus::PaymentPlanStatus plan;
        plan.__set_Type(1);
        plan.__set_SpecialOfferAvailable(offer);
        plan.__set_OfferStatus(days);
        ts::queryPaymentPlanStatus::Response status;
        status.__set_StatusList({plan});
        return status;
    }

    // A reward strip: n entries 140 apart, its inner size theirs, not swallowing touches.
    void expectStrip(const char* name, size_t entries) {
        // With 140 an entry, two entries ask for 280 and three for 420; a strip wider than that
        // keeps its own width as the inner width.
        auto* strip = dynamic_cast<engine::ui::ScrollView*>(find(name));
        ASSERT_NE(strip, nullptr) << name;
        EXPECT_EQ(strip->getInnerContainer()->getChildrenCount(), entries) << name;
        // Never narrower than the strip itself.
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().width,
                        std::max(strip->getContentSize().width, 140.0f * float(entries)))
            << name;
        EXPECT_FLOAT_EQ(strip->getInnerContainerSize().height, 162.0f) << name;
        EXPECT_FALSE(strip->isSwallowTouches()) << name;
    }

    // Closes the reward popup on top once its cards are dealt; the screen beneath runs again.
    void closePopup(QuorvelLib::Scene* beneath) {
        // The popup must be running before its time is counted. The last step waits for the scene
        // beneath but does not compare it with the top, so callers assert that themselves.
        untilRunning(top());
        wait(3.0);
        press(Key::Enter);
        untilRunning(beneath);
    }

    // The payResult the platform gives: "true" leads on to the server's check, while the tests use
    // "false" and "cancelled" for payments that end without one.
    std::string platformAnswer = "true";
};

// Follows one club from the buy view through purchase, offer and daily claim to a second opening.
// The steps build on each other, so their order cannot be changed.
TEST_F(MonthCardsTest, TheBuyViewShowsThePriceAndOfferAndAPurchaseOpensTheSignGrid) {
    auto* card = openCard<tq::MenuMonthCard>(ScreenType::MenuMonthCard);
    ASSERT_NE(card, nullptr) << "the real screen, not its stand-in";
    EXPECT_TRUE(seenText("30 USD"));
    EXPECT_TRUE(seenText(tq::MenuMonthCard::planOnSale().Brief));
    EXPECT_TRUE(seen("btnBuy"));
    EXPECT_FALSE(shown("btnSign"));
    EXPECT_FALSE(shown("nodeSign"));
    EXPECT_EQ(focusName(), "btnBuy");
    // There is a single back button, moved between the parents of the two views; the same lookup
    // finds it under Sign_fanhui after the purchase.
    EXPECT_EQ(find("fanhui")->getParent(), find("buy_fanhui")) << "the back button of the view shown";
    expectStrip("rewardList", 2);
    // Up reaches the offer strip, Down comes back to the buy button.
    press(Key::Up);
    EXPECT_EQ(focusName(), "btnGetBonus");
    press(Key::Down);
    EXPECT_EQ(focusName(), "btnBuy");

    // Set before the press, so that the check stays unanswered and the receipt, the lock and the
    // request can be looked at in between.
    world_->holdNext(129);
    buy();
    // Kept in a local so that the same order can be looked for again after the answer, when its
    // receipt must be gone.
    const std::string order = card->getOrderGUID();
    // Fatal, because the checks below describe the time between sending and answer and mean
    // nothing if no request is held.
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(receiptKept(order)) << "the receipt is in save1 before the check leaves";
    EXPECT_FLOAT_EQ(pollingLock(), 1.0f);
    ts::iapCheck::Request sent;
    ASSERT_TRUE(server().sent(129).front().decode(sent));
    EXPECT_EQ(sent.ProductId, kMonthCard);
    EXPECT_EQ(sent.AppleRequest.OrderGUID, order);
    // Lets the held answer through. Of the four codes expected next, the first 164 belongs to the
    // opening of the screen; the purchase itself adds 129, 164 and 165.
    server().http().releaseAll();
    settle();
    frame();
    // Confirmed: the status again, which holds the card with its offer, claimed at once.
    EXPECT_EQ(sentOf({129, 164, 165}), (std::vector<int>{164, 129, 164, 165}));
    ts::claimPaymentPlanRewards::Request offer;
    // The last 165 is decoded, here and after the daily claim, since earlier claims stay in the
    // server's list.
    ASSERT_TRUE(server().sent(165).back().decode(offer));
    EXPECT_TRUE(offer.SpecialOffer);
    EXPECT_FALSE(offer.Offer);
    EXPECT_FALSE(receiptKept(order));
    EXPECT_FLOAT_EQ(pollingLock(), 0.0f);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr) << "the special offer's rewards show";
    // No further 164 follows the claim, so the flag in the store has to be cleared by the claim
    // itself. Left set, it would let the next opening claim the offer again.
    EXPECT_FALSE(store().getMonthCardList().front().SpecialOfferAvailable);
    EXPECT_EQ(textOf("langMsg", card), text(1451)) << "the purchase's message";
    // Taken after the special offer has been credited, so that the comparison after the daily
    // claim counts the day's 100 diamonds alone.
    const int diamonds = user().HardMoney;
    closePopup(card);
    ASSERT_EQ(top(), card);

    // The sign view: the back button moved along, today's day claimable.
    frame();
    EXPECT_TRUE(seen("btnSign"));
    EXPECT_FALSE(shown("btnBuy"));
    EXPECT_FALSE(shown("recieved"));
    EXPECT_EQ(find("fanhui")->getParent(), find("Sign_fanhui"));
    EXPECT_EQ(focusName(), "btnSign");
    // One cell a day, in order: the cell at index 1 stands for day 2. A claimable day hides its
    // number, which is why cell 0 is checked for the absence of it.
    engine::Node* grid = find("signGrid");
    ASSERT_EQ(grid->getChildrenCount(), 30u);
    EXPECT_FALSE(shown("dayNum", grid->getChildren()[0])) << "today's cell shows its reward";
    EXPECT_EQ(textOf("dayNum", grid->getChildren()[1]), "2");

    // The daily claim: once; afterwards the button is gone and nothing more can be sent.
    press(Key::Enter);
    settle();
    frame();
    ts::claimPaymentPlanRewards::Request daily;
    ASSERT_TRUE(server().sent(165).back().decode(daily));
    EXPECT_FALSE(daily.SpecialOffer);
    EXPECT_TRUE(daily.Offer);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // The month card's daily reward is 100 diamonds, added to the balance noted before the popup
    // was closed.
    EXPECT_EQ(user().HardMoney, diamonds + 100);
    closePopup(card);
    ASSERT_EQ(top(), card);
    frame();
    // State 2 marks a claimed day; the first entry is the day just claimed.
    EXPECT_EQ(store().getMonthCardList().front().OfferStatus[0], 2);
    EXPECT_FALSE(shown("btnSign"));
    EXPECT_TRUE(seen("recieved"));
    const size_t claims = server().count(165);
    // Called directly because a hidden button cannot be pressed. It shows that the handler itself
    // refuses a second claim and does not rely on the button being out of reach.
    card->onSign(find("btnSign"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(server().count(165), claims) << "a hidden claim button sends nothing";

    // Opened again the next time, the card is held: the sign view at once, no offer left.
    QuorvelLib::Director::popScene();
    // Gives the pop a frame to take effect before the same screen type is pushed again.
    frame();
    openCard<tq::MenuMonthCard>(ScreenType::MenuMonthCard);
    EXPECT_TRUE(shown("nodeSign"));
    // Opening asks for the status again, yet the count of claims stays the same: the offer is
    // claimed on opening only while it is available.
    EXPECT_EQ(server().count(165), claims);
}

TEST_F(MonthCardsTest, TheDayGridHasEightCellsARowAndShowsEachDayState) {
    // Days start in state 0, which shows just the number. The entries below set one day for each
    // other state: 1 claimable, 2 claimed, 3 marked.
    std::vector<int8_t> days(30, 0);
    days[1] = 1;
    days[2] = 2;
    days[3] = 3;
    days[4] = 7;  // a state the grid does not know
    // Given before the screen opens, because the status is asked for during the opening.
    server().answer(164, planStatus(days, false));
    auto* card = openCard<tq::MenuMonthCard>(ScreenType::MenuMonthCard);
    ASSERT_NE(card, nullptr);
    engine::Node* grid = find("signGrid");
    ASSERT_EQ(grid->getChildrenCount(), 30u);
    std::map<float, int> perRow;
    for (size_t i = 0; i < 30; ++i) {
        engine::Node* cell = grid->getChildren()[i];
        // Columns are 80 apart and start again every eight cells: cell 9 is in column 1, at x 80.
        EXPECT_FLOAT_EQ(cell->getPositionX(), float(i % 8) * 80.0f) << i;
        ++perRow[cell->getPositionY()];
    }
    // Rows go down by 70 from 202. Three full rows hold 24 of the 30 cells, which leaves six for
    // the fourth row at -8.
    EXPECT_EQ(perRow, (std::map<float, int>{{202.0f, 8}, {132.0f, 8}, {62.0f, 8}, {-8.0f, 6}}));
    // Known states show either the number or a picture. The unknown state 7 shows both nodes, with
    // an empty number and the signed picture.
    const struct {
        size_t day;
        bool number;      // the day number shows
        std::string text;  // its text
        bool icon;        // the picture shows
        const char* picture;
    } cells[] = {
        {0, true, "1", false, nullptr},
        {1, false, "", true, tq::MenuMonthCard::kClaimableIcon},
        {2, false, "", true, "res/images/ui/shop/month_signed.png"},
        {3, false, "", true, tq::MenuMonthCard::kMarkedIcon},
        {4, true, "", true, "res/images/ui/shop/month_signed.png"},
        {29, true, "30", false, nullptr},
    };
    frame();
    for (const auto& c : cells) {
        SCOPED_TRACE(c.day);
        engine::Node* cell = grid->getChildren()[c.day];
        EXPECT_EQ(shown("dayNum", cell), c.number);
        if (c.number) EXPECT_EQ(textOf("dayNum", cell), c.text);
        EXPECT_EQ(shown("icon", cell), c.icon);
        if (c.icon) {
            auto* icon = dynamic_cast<engine::Sprite*>(find("icon", cell));
            ASSERT_NE(icon, nullptr);
            const std::string path = icon->getTexturePath();
            // Compares only the end of the path, so a leading folder does not matter. The min
            // keeps the start at 0 for a path shorter than the expected name; without it the
            // unsigned subtraction would wrap and substr would throw.
            EXPECT_EQ(path.substr(path.size() - std::min(path.size(), std::string(c.picture).size())), c.picture)
                << path;
        }
    }
    EXPECT_TRUE(seen(grid->getChildren()[29])) << "the fourth row is on the screen";
    EXPECT_TRUE(seen("btnSign")) << "a day is claimable";
    // The answer was built with its offer flag false, so opening the screen must not send a claim.
    EXPECT_EQ(server().count(165), 0u) << "no offer waiting, nothing claimed";
}

// The request fails in both rounds, so the view can come only from what the store held before: an
// empty list gives the buy view, a held plan the sign view.
TEST_F(MonthCardsTest, WithoutAStatusAnswerTheStoredPlansChooseTheView) {
    const struct {
        bool held;
        bool signView;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        store().setMonthCardList(c.held ? planStatus(std::vector<int8_t>(30, 2), false).StatusList
                                        : tq::GlobalData::MonthCards_t());
        // Covers a single exchange, so it is set again in each round before the screen asks.
        server().failNext(164);
        auto* card = openCard<tq::MenuMonthCard>(ScreenType::MenuMonthCard);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(shown("nodeSign"), c.signView);
        EXPECT_EQ(shown("nodeBuy"), !c.signView);
        // A failed request has to take the loading overlay away too, or the player could not go
        // on.
        EXPECT_FALSE(loadingShown());
        if (c.signView) EXPECT_TRUE(seen("recieved")) << "every day claimed";
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(MonthCardsTest, TheBigCardsViewFollowsLeftDaysAndTodaysClaim) {
    // Days left decide the view, and today's flag matters only within the sign view. Just the
    // value 1 allows a claim: both 0 and 2 disable it and send the focus to btnXuFei. With 0 days
    // left the buy view shows although today's flag is 1.
    const struct {
        int32_t leftDays;
        int32_t todayEnable;
        bool signView;
        bool claimEnabled;
        const char* focus;
    } cases[] = {
        {0, 1, false, true, "btnBuy"},
        {1, 1, true, true, "btnLingqu"},
        {1, 0, true, false, "btnXuFei"},
        {12, 2, true, false, "btnXuFei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftDays) + " days, today " + std::to_string(c.todayEnable));
        // Starts from the world's own answer and replaces only the fields under test, so the rest
        // of the status stays as the server would send it.
        ts::initBigMonthInfo::Response status = serve<10>({});
        status.__set_LeftDays(c.leftDays);
        status.__set_IsTodayEnable(c.todayEnable);
        // A positive result other than the achievement bit still shows the state.
        status.__set_Result(c.leftDays == 12 ? 3 : 0);
        server().answer(10, status);
        auto* card = openCard<tq::MenuBigMonthCard>(ScreenType::MenuBigMonthCard);
        ASSERT_NE(card, nullptr) << "the real screen, not its stand-in";
        EXPECT_TRUE(seenText(std::to_string(c.leftDays)));
        EXPECT_EQ(shown("nodeBuy"), !c.signView);
        EXPECT_EQ(shown("btnBuy"), !c.signView);
        EXPECT_EQ(shown("nodeSign"), c.signView);
        EXPECT_EQ(shown("btnXuFei"), c.signView);
        EXPECT_EQ(shown("LijiLingQu"), c.signView);
        EXPECT_EQ(shown("MeiRiLiangqu"), c.signView && !c.claimEnabled);
        // In the buy view the claim button is left unchecked; claimEnabled in the first row has no
        // meaning there.
        if (c.signView) {
            auto* claim = dynamic_cast<engine::ui::Button*>(find("btnLingqu"));
            EXPECT_TRUE(shown("btnLingqu"));
            EXPECT_EQ(claim->isEnabled(), c.claimEnabled);
        }
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_EQ(card->getMonthBrief().AppleKey, kBigCard);
        // Both strips are filled in either view: three entries for LiJirewardList and two for
        // MeiRirewardList.
        expectStrip("LiJirewardList", 3);
        expectStrip("MeiRirewardList", 2);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(MonthCardsTest, ABigCardBoughtClaimsItsRewardAndShowsItOnceTheStatusIsIn) {
    auto* card = openCard<tq::MenuBigMonthCard>(ScreenType::MenuBigMonthCard);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(focusName(), "btnBuy");
    const int diamonds = user().HardMoney;
    // Drops the status request made by the opening; otherwise the list of codes below would begin
    // with an extra 10.
    server().forgetSent();
    // Set only after the screen is open, so that it catches the status that follows the claim and
    // not the one sent on opening.
    world_->holdNext(10);
    buy();
    const std::string order = card->getOrderGUID();
    // 129, the purchase's reward (11), then the status, held: no popup before it is in.
    ASSERT_TRUE(untilHeld(1));
    // Extra frames give a popup that comes too early the chance to show itself before the top is
    // checked.
    for (int i = 0; i < 3; ++i) frame(0);
    EXPECT_EQ(textOf("langMsg", card), tq::MenuBigMonthCard::kBoughtMessage.text());
    EXPECT_EQ(sentOf({129, 11, 10}), (std::vector<int>{129, 11, 10}));
    ts::claimBigMonthRewards::Request prize;
    ASSERT_TRUE(server().sent(11).front().decode(prize));
    // PrizeType tells the two claims of code 11 apart: 1 for the reward of the purchase, 0 for the
    // daily one.
    EXPECT_EQ(int(prize.PrizeType), 1);
    EXPECT_EQ(top(), card) << "the popup waits for the status";
    // Receipt and lock depend on the check alone: both are already cleared while the status is
    // still held.
    EXPECT_FALSE(receiptKept(order));
    EXPECT_FLOAT_EQ(pollingLock(), 0.0f);
    server().http().releaseAll();
    settle();
    frame();
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    EXPECT_EQ(user().HardMoney, diamonds + 980);
    closePopup(card);
    ASSERT_EQ(top(), card);
    frame();
    EXPECT_TRUE(seenText("30")) << "the refreshed days left";
    EXPECT_TRUE(shown("nodeSign"));
    EXPECT_EQ(focusName(), "btnLingqu");

    // Today's reward: 11 with PrizeType 0, then the status, then the popup; claimed, the renewal
    // takes the focus.
    press(Key::Enter);
    settle();
    frame();
    // The purchase's own 11 is still the first in the list, so the daily claim is the last one.
    ASSERT_TRUE(server().sent(11).back().decode(prize));
    EXPECT_EQ(int(prize.PrizeType), 0);
    ASSERT_NE(dynamic_cast<tq::MenuFragResult*>(top()), nullptr);
    // Both rewards are counted from the balance before the purchase: 980 and then 150, 1130 in
    // all.
    EXPECT_EQ(user().HardMoney, diamonds + 980 + 150);
    closePopup(card);
    ASSERT_EQ(top(), card);
    frame();
    EXPECT_FALSE(dynamic_cast<engine::ui::Button*>(find("btnLingqu"))->isEnabled());
    EXPECT_TRUE(seen("MeiRiLiangqu"));
    EXPECT_EQ(focusName(), "btnXuFei");
}

// Two ways to fail, each on both screens: the platform refuses and no check is sent, or the
// platform accepts and the server answers the check with a negative result.
TEST_F(MonthCardsTest, PurchasesThePlatformOrTheServerRefuse) {
    const struct {
        ScreenType type;
        const char* screen;
        const char* platform;
        int check;          // the check's Result, when one is sent
        bool failureDialog;  // the month card shows a refused check, the big card does not
    } cases[] = {
        {ScreenType::MenuMonthCard, "MenuMonthCard", "false", 0, false},
        {ScreenType::MenuBigMonthCard, "MenuBigMonthCard", "cancelled", 0, false},
        {ScreenType::MenuMonthCard, "MenuMonthCard", "true", -3, true},
        {ScreenType::MenuBigMonthCard, "MenuBigMonthCard", "true", -3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.platform);
        // The two branches give pointers to different screen classes; the cast to Scene gives the
        // conditional one common type. The template argument has to match the type pushed, or the
        // result is null.
        QuorvelLib::Scene* card = c.type == ScreenType::MenuMonthCard
                                      ? static_cast<QuorvelLib::Scene*>(openCard<tq::MenuMonthCard>(c.type))
                                      : openCard<tq::MenuBigMonthCard>(c.type);
        ASSERT_NE(card, nullptr);
        platformAnswer = c.platform;
        // Drops the requests of the opening, so the counts below belong to the purchase alone.
        server().forgetSent();
        if (c.check != 0) {
            ts::iapCheck::Response refused;
            refused.__set_Result(int8_t(c.check));
            refused.__set_Message("The order is not known.");
            server().answer(129, refused);
        }
        // Taken once the screen is open, so that only changes made by the purchase count as a
        // difference.
        const std::string before = savedFile("save1");
        buy();
        settle();
        frame();
        if (c.check == 0) {
            // For the first row the line reads "failed,MenuMonthCard,reason,false".
            const std::string line = std::string("failed,") + c.screen + ",reason," + c.platform;
            ASSERT_TRUE(logged(line));
            ASSERT_NE(messageBox(), nullptr);
            EXPECT_TRUE(seenText("Purchase failed!"));
            EXPECT_EQ(savedFile("save1"), before) << "save1 untouched";
            EXPECT_EQ(server().count(129), 0u);
            press(Key::Enter);
        } else {
            EXPECT_EQ(server().count(129), 1u);
            EXPECT_NE(savedFile("save1"), before) << "the receipt stays for the overlay";
            EXPECT_FLOAT_EQ(pollingLock(), 0.0f);
            EXPECT_EQ(dialog() != nullptr, c.failureDialog);
            if (c.failureDialog) {
                EXPECT_EQ(dialogMessage(), "The order is not known.");
                press(Key::Enter);
            }
            // One sum serves both screens: after a confirmed check the month card would send 164
            // and the big card 11.
            EXPECT_EQ(server().count(164) + server().count(11), 0u) << "nothing follows a refusal";
        }
        EXPECT_EQ(top(), card);
        QuorvelLib::Director::popScene();
        frame();
    }
}

TEST_F(MonthCardsTest, WithoutAPlanOnSaleNothingIsBought) {
    // Emptied before the screen opens. The buy button still shows, so it is the press that finds
    // nothing to sell, and it ends before the platform is called.
    store().getGlobalVals().__set_PaymentPlans({});
    ASSERT_NE(openCard<tq::MenuMonthCard>(ScreenType::MenuMonthCard), nullptr);
    EXPECT_TRUE(seen("btnBuy"));
    buy();
    settle();
    EXPECT_TRUE(SdkPort::shared().calls(SdkMethod::pay).empty());
    EXPECT_TRUE(logged("month card: the configuration offers no payment plan, nothing to buy"));
    EXPECT_EQ(server().count(129), 0u);
    // A missing plan is only logged; the failure box seen after a refused payment does not appear.
    EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(MonthCardsTest, TheConfirmDialogsButtonOpensTheBigCard) {
    // The button 140 opens the screen by itself: the test pushes nothing, it only shows the dialog
    // and presses that button.
    tq::ConfirmDialog::confirm("t", "m", 140, nullptr, 0, 0);
    frame();
    pressDialogButton(140);
    untilRunning(top());
    settle();
    frame();
    EXPECT_NE(dynamic_cast<tq::MenuBigMonthCard*>(top()), nullptr);
    EXPECT_EQ(focusName(), "btnBuy");
}

}  // namespace
