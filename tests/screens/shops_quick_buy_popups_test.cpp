// The quick buys of shields, stimulant and betting money against the stand-in game server's
// world (three shield offers of 20, 50 and 120 diamonds; a stimulant pack of 1 for 10 diamonds; a
// new club holds 300 diamonds and 40 stimulant): each charges what the server charges, a shortfall
// sends nothing, and the betting-money exchange chooses its amount without sending anything.
#include <gtest/gtest.h>

#include "buyShield_types.h"
#include "buyStimulant_types.h"
#include "getUserGameData_types.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "screens/login/MenuZidingyi.h"
#include "screens/shops/MenuBuyGamblingMoney.h"
#include "screens/shops/MenuBuySheild.h"
#include "screens/shops/MenuBuyStimulant.h"
#include "tests/screens/StandInStory.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/TextFormat.h"

namespace {

namespace ts = clubsim::transport;
using testsupport::Key;
using tq::ScreenType;

// What a new club holds on the server. Tests that need another amount change only the client's
// copy through user(), and the server keeps this one.
constexpr int kStartDiamonds = 300;

class QuickBuyPopupTest : public storytest::StandInStoryTest {
protected:
    // The shared login chain fills the store, so no global values are fetched by hand here; the
    // tests read the offers and prices straight from it.
    void SetUp() override {
        StandInStoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInAsTheLoginChain(createClub("quick-buyer")));
    }

    // A new answer from the server that is not put in the store, so it can be held against the
    // client's copy after a purchase.
    clubsim::structs::Userbase serverUser() {
        ts::getUserGameData::Request request;
        request.__set_UserId(user().Id);
        return serve<1>(request).UserBaseInfo;
    }

    // Pushes the screen and draws one frame, so that positions and the focus are settled when the
    // caller looks. The result is null if another type of scene is on top.
    template <class T>
    T* openPopup(ScreenType type) {
        EXPECT_TRUE(tq::ScreenCreators::shared().push(type));
        untilRunning(top());
        frame();
        return dynamic_cast<T*>(top());
    }

    // The cards are children of the scroll view's inner container, not of the view itself. They
    // are copied into a vector in child order, and a missing list gives an empty one.
    std::vector<engine::Node*> cards() {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(find("sheildList"));
        if (!list) return {};
        const auto& children = list->getInnerContainer()->getChildren();
        return std::vector<engine::Node*>(children.begin(), children.end());
    }
};

TEST_F(QuickBuyPopupTest, TheShieldCardsShowTheOffersInOrderAndAFourthMakesTheListScroll) {
    // This is a reference into the store, not a copy. The three offers are checked first because
    // the positions and pictures below depend on that number.
    const auto& offers = store().getGlobalVals().ShieldDef;
    ASSERT_EQ(offers.size(), 3u);
    clubsim::structs::ShieldItem fourth;
    fourth.__set_ShieldId(9);
    fourth.__set_HardCost(200);
    fourth.__set_ShieldTime(604800);
    fourth.__set_Brief("A week of protection");
    const struct {
        bool withFourth;
        std::vector<std::string> pictures;
        // The width of the cards side by side, 410 each: 3 * 410 = 1230 and 4 * 410 = 1640.
        float innerWidth;
    } cases[] = {
        {false, {"01", "03", "04"}, 1230},
        {true, {"01", "03", "04", "05"}, 1640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures.size());
        // The added offer stays in the store, so the case with three cards has to run first.
        if (c.withFourth) store().getGlobalVals().ShieldDef.push_back(fourth);
        ASSERT_NE(openPopup<tq::MenuBuySheild>(ScreenType::MenuBuySheild), nullptr);
        const auto shown = cards();
        ASSERT_EQ(shown.size(), c.pictures.size());
        const auto& list = store().getGlobalVals().ShieldDef;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FLOAT_EQ(shown[i]->getPositionX(), 410.0f * float(i));
            EXPECT_EQ(shown[i]->getTag(), list[i].ShieldId);
            EXPECT_EQ(textOf("sheildName", shown[i]), list[i].Brief);
            EXPECT_EQ(textOf("price", shown[i]), std::to_string(list[i].HardCost));
            // Two tags with different meanings: the card carries the shield's id, its button the
            // price.
            EXPECT_EQ(find("btnBuy", shown[i])->getTag(), list[i].HardCost);
            const std::string picture =
                dynamic_cast<engine::Sprite*>(find("sheildImage", shown[i]))->getTexturePath();
            // Only the end of the texture path is compared, because the folder in front of it
            // depends on where the resources lie. The min keeps the start position from going
            // below zero, which would wrap round to a huge number, when the path is shorter than
            // the expected name.
            const std::string named = "/res/images/ui/union/protect_ui_" + c.pictures[i] + ".png";
            EXPECT_EQ(picture.substr(picture.size() - std::min(picture.size(), named.size())), named);
        }
        EXPECT_FLOAT_EQ(
            dynamic_cast<engine::ui::ScrollView*>(find("sheildList"))->getInnerContainerSize().width,
            c.innerWidth);
        EXPECT_EQ(focusedNode(), find("btnBuy", shown[0]));
        EXPECT_TRUE(seenText(list[0].Brief));
        EXPECT_TRUE(seenText(std::to_string(list[2].HardCost)));
        picture("quick-buy-shields-" + std::to_string(shown.size()));
        // Closes the popup so that the next case builds a new one from the longer list.
        press(Key::Back);
        frame();
    }
}

TEST_F(QuickBuyPopupTest, AShieldCostsThePressedOffersPriceOnceAndKeepsTheServersEnd) {
    auto* popup = openPopup<tq::MenuBuySheild>(ScreenType::MenuBuySheild);
    ASSERT_NE(popup, nullptr);
    // The answer is held so that the second Enter arrives while the first purchase is still open.
    // Without the wait, two presses could charge twice.
    world_->holdNext(36);
    // The focus starts on the first card, so one Right reaches the second offer: id 2, for 50
    // diamonds.
    press({Key::Right, Key::Enter});
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    press(Key::Enter);
    EXPECT_EQ(server().count(36), 1u) << "a second press waits for the first answer";
    ts::buyShield::Request sent;
    ASSERT_TRUE(server().sent(36).back().decode(sent));
    EXPECT_EQ(sent.ShieldId, 2);
    EXPECT_EQ(sent.UserId, user().Id);
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_NE(top(), popup) << "the popup closes";
    // The end of the protection is an absolute time in seconds: the start of the story's clock
    // plus one day of 86400.
    EXPECT_EQ(user().ShieldTime, kStartTime + 86400);
    EXPECT_EQ(user().HardMoney, kStartDiamonds - 50);
    EXPECT_EQ(serverUser().ShieldTime, user().ShieldTime);
    EXPECT_EQ(serverUser().HardMoney, user().HardMoney);
}

// There are two gates: the client's own check of its diamonds, which stops the call, and the
// server's refusal, which comes after it. Neither may touch the diamonds or the shield's end.
TEST_F(QuickBuyPopupTest, AShieldBeyondTheDiamondsOrRefusedChangesNothing) {
    // Short of diamonds: the shop's question, nothing sent.
    user().__set_HardMoney(30);
    auto* popup = openPopup<tq::MenuBuySheild>(ScreenType::MenuBuySheild);
    ASSERT_NE(popup, nullptr);
    press({Key::Right, Key::Enter});
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
    EXPECT_EQ(server().count(36), 0u);
    // Takes the dialog away directly, without answering its question. The popup below still has
    // its focus on the second offer, so the Enter further down presses the same button again.
    QuorvelLib::Director::popScene();
    frame();

    // Refused by the server: its message, the popup stays and nothing changes.
    user().__set_HardMoney(kStartDiamonds);
    ts::buyShield::Response refused;
    refused.__set_Result(-5);
    refused.__set_Message("Shields are closed");
    // With 300 diamonds the client's check passes, so the call really goes out and meets this
    // prepared refusal.
    server().answer(36, refused);
    press(Key::Enter);
    settle();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Shields are closed");
    EXPECT_EQ(user().HardMoney, kStartDiamonds);
    EXPECT_EQ(user().ShieldTime, 0);
}

TEST_F(QuickBuyPopupTest, StimulantIsBoughtWhileTheDiamondsCoverAPackAndThePopupStays) {
    const auto& values = store().getGlobalVals();
    const std::string cost = std::to_string(values.BuyStimulantCost);
    const std::string pack = std::to_string(values.StimulantPackSize);
    // The two sentences take the same numbers in opposite order: cost then pack for the offer,
    // pack then cost for the shortfall.
    const std::string affordable = tq::fillTexts(text(1474), {cost, pack});
    const std::string tooDear = tq::fillTexts(text(1475), {pack, cost});
    // Copied before the purchase, since user() changes with the answer.
    const int held = user().Stimulant;

    // The last pack the diamonds cover: the line switches to the shortfall's.
    user().__set_HardMoney(values.BuyStimulantCost);
    auto* popup = openPopup<tq::MenuBuyStimulant>(ScreenType::MenuBuyStimulant);
    ASSERT_NE(popup, nullptr);
    // Holding exactly the cost still counts as enough: 10 diamonds for a price of 10.
    EXPECT_EQ(textOf("msg"), affordable);
    EXPECT_TRUE(seenText(affordable));
    EXPECT_EQ(textOf("capacity"), std::to_string(held));
    EXPECT_EQ(focusedNode(), find("btnBack")) << "the popup spends diamonds: it starts on Back";
    picture("quick-buy-stimulant");
    world_->holdNext(31);
    press({Key::Right, Key::Enter});
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();
    frame();
    EXPECT_EQ(top(), popup);
    // 40 and one pack of 1 make 41. Only the stimulant is compared with the server below, because
    // the diamonds were lowered to 10 on the client alone and the server's amount was never 10.
    EXPECT_EQ(user().Stimulant, held + values.StimulantPackSize);
    EXPECT_EQ(user().HardMoney, 0);
    EXPECT_EQ(serverUser().Stimulant, user().Stimulant);
    EXPECT_EQ(textOf("capacity"), std::to_string(user().Stimulant));
    EXPECT_EQ(textOf("msg"), tooDear);
    EXPECT_TRUE(seenText(tq::fillText(text(1476), values.StimulantPackSize)));

    // Now short: the shop's question and nothing sent.
    press(Key::Enter);
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
    EXPECT_EQ(server().count(31), 1u);
}

// The maximum is the larger of the diamonds held and 1, so even a club with none gets a range to
// choose from. The amount starts at 1 in all three cases.
TEST_F(QuickBuyPopupTest, TheBettingMoneyMaximumIsTheDiamondsHeldAndAtLeastOne) {
    const struct { int diamonds, max; } cases[] = {{0, 1}, {1, 1}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        user().__set_HardMoney(c.diamonds);
        auto* popup = openPopup<tq::MenuBuyGamblingMoney>(ScreenType::MenuBuyGamblingMoney);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getExchangeMax(), c.max);
        EXPECT_TRUE(seenText(std::to_string(c.max)));
        EXPECT_EQ(textOf("number"), "1");
        press(Key::Back);
        frame();
    }
}

TEST_F(QuickBuyPopupTest, TheBettingMoneyAmountFollowsTheKeypadTheSliderAndTheButtons) {
    // With 200 diamonds one percent of the slider stands for 2, and at a rate of 0.5 the price is
    // the amount divided by the rate: 50 costs 100.
    user().__set_HardMoney(200);
    store().setGamblingMoneyRateHard(0.5);
    auto* popup = openPopup<tq::MenuBuyGamblingMoney>(ScreenType::MenuBuyGamblingMoney);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap("btnzidingyi"));
    ASSERT_TRUE(stepUntil([&] { return dynamic_cast<tq::MenuZidingyi*>(running()); }));
    // The keypad is a separate scene and takes its upper limit from this static member, so the
    // popup must have set it before the keypad opened.
    EXPECT_EQ(tq::MenuZidingyi::m_maxmoney, 200);
    EXPECT_EQ(textOf("bmTitle"), tq::MenuBuyGamblingMoney::kKeypadTitle.text());
    for (const char* key : {"btnNum5", "btnNum0", "btnOk"}) ASSERT_TRUE(tap(key));
    ASSERT_TRUE(stepUntil([&] { return running() == popup; }));
    frame();
    EXPECT_EQ(popup->getExchangeAmount(), 50);
    EXPECT_EQ(popup->getSlider()->getPercent(), 25);
    EXPECT_EQ(textOf("number"), "50");
    EXPECT_EQ(textOf("price"), "100");
    picture("quick-buy-betting-money");

    // The slider by hand, then plus and minus within 0 and the maximum.
    popup->getSlider()->setPercentByUser(60);
    // The slider works the other way round as well: 60 percent of 200 is 120.
    EXPECT_EQ(popup->getExchangeAmount(), 120);
    // Covers both ends, where a further press changes nothing, and the rounding of the slider: an
    // amount of 3 out of 200 is 1.5 percent and shows as 1. The amount itself stays 3 and is not
    // read back from the slider.
    const struct {
        const char* button;
        int start, amount, percent;
    } steps[] = {{"onInc", 199, 200, 100},
                 {"onInc", 200, 200, 100},
                 {"onDec", 1, 0, 0},
                 {"onDec", 0, 0, 0},
                 {"onInc", 2, 3, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " from " + std::to_string(step.start));
        // Walks to the starting amount one press at a time, beginning at the 120 left by the
        // slider. It ends because a press moves the amount by one and the starts lie between 0 and
        // the maximum.
        while (popup->getExchangeAmount() != step.start) {
            ASSERT_TRUE(tap(popup->getExchangeAmount() < step.start ? "onInc" : "onDec"));
        }
        ASSERT_TRUE(tap(step.button));
        EXPECT_EQ(popup->getExchangeAmount(), step.amount);
        EXPECT_EQ(popup->getSlider()->getPercent(), step.percent);
        EXPECT_EQ(textOf("number"), std::to_string(step.amount));
        EXPECT_EQ(textOf("price"), std::to_string(step.amount * 2));
    }

    // Without a rate the price is 0.
    store().setGamblingMoneyRateHard(0);
    // The press is needed to work the price out again after the rate has changed. The amount goes
    // from 3 to 4, and a rate of 0 gives the price 0 instead of a division.
    ASSERT_TRUE(tap("onInc"));
    EXPECT_EQ(textOf("price"), "0");
    EXPECT_TRUE(logged("betting money rate not set"));
}

TEST_F(QuickBuyPopupTest, WithoutARateTheExchangeIsNotOfferedAndNothingChanges) {
    user().__set_HardMoney(200);
    user().__set_GamblingMoney(7);
    store().setGamblingMoneyRateHard(0);
    auto* popup = openPopup<tq::MenuBuyGamblingMoney>(ScreenType::MenuBuyGamblingMoney);
    ASSERT_NE(popup, nullptr);
    // Four presses take the amount from 1 to 5, so a real question would have been filled with 5
    // and 5. That is the text which must not appear below.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tap("onInc"));
    ASSERT_TRUE(tap("btnOk"));
    ASSERT_TRUE(stepUntil([&] { return messageBox() != nullptr; }));
    frame();
    EXPECT_TRUE(seenText(text(tq::MenuBuyGamblingMoney::kNotAvailableText)));
    EXPECT_NE(textOf("msg", messageBox()), tq::fillTexts(text(1526), {"5", "5"})) << "no exchange asked";
    EXPECT_EQ(dialog(), nullptr) << "not the diamond shop's question either";
    EXPECT_FALSE(seen(find("btnBack", messageBox()))) << "an OK box: no Yes and No to choose between";
    press(Key::Enter);
    ASSERT_TRUE(stepUntil([&] { return running() == popup; }));
    settle();
    // Looks at all requests, not at one service, so no call of any kind may have gone out.
    EXPECT_TRUE(server().sent().empty());
    EXPECT_EQ(user().GamblingMoney, 7);
    EXPECT_EQ(user().HardMoney, 200);
}

TEST_F(QuickBuyPopupTest, ConfirmingAnExchangeAsksFirstAndSendsNothing) {
    user().__set_HardMoney(200);
    user().__set_GamblingMoney(7);
    store().setGamblingMoneyRateHard(0.5);
    auto* popup = openPopup<tq::MenuBuyGamblingMoney>(ScreenType::MenuBuyGamblingMoney);
    ASSERT_NE(popup, nullptr);
    // No amount: the rising message alone.
    ASSERT_TRUE(tap("onDec"));
    // One minus has brought the amount from 1 to 0. The popup must still be on top afterwards:
    // this message rises over it and opens no scene that would need closing.
    ASSERT_TRUE(tap("btnOk"));
    frame();
    EXPECT_EQ(top(), popup);
    EXPECT_TRUE(seenText(text(1527)));

    // Starts from 0 this time, so five presses are needed for an amount of 5.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap("onInc"));
    ASSERT_TRUE(tap("btnOk"));
    ASSERT_TRUE(stepUntil([&] { return messageBox() != nullptr; }));
    frame();
    EXPECT_EQ(textOf("title", messageBox()), tq::MenuBuyGamblingMoney::brokenTitle(text(1525)));
    EXPECT_EQ(textOf("msg", messageBox()), tq::fillTexts(text(1526), {"5", "5"}));
    ASSERT_TRUE(tap(find("btnOk", messageBox())));
    ASSERT_TRUE(stepUntil([&] { return running() == popup; }));
    settle();
    // Yes closes the box and nothing more: no request, and both balances as they were.
    EXPECT_TRUE(server().sent().empty());
    EXPECT_EQ(user().GamblingMoney, 7);
    EXPECT_EQ(user().HardMoney, 200);

    // More than the diamonds held (none held: the maximum is still 1).
    user().__set_HardMoney(0);
    // The amount is still 5 from before, now against 0 diamonds, so the question about diamonds
    // comes in place of the exchange's own.
    ASSERT_TRUE(tap("btnOk"));
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), text(163));
}

TEST(BettingMoneyTitle, WordsBreakAtTheSpaceNearestTheMiddleAndWideCharactersFromTheMiddle) {
    // Distances decide among spaces. "Betting money exchange" has 22 characters and spaces at 7
    // and 13; 13 is nearer to 11, so the break falls there. "Exchange betting money" has them at 8
    // and 16, and 8 wins.
    const struct {
        std::string title, broken;
    } cases[] = {
        // Words: the space nearest the middle becomes the break.
        {"Betting money exchange", "Betting money\nexchange"},
        {"Exchange betting money", "Exchange\nbetting money"},
        {"ab cd", "ab\ncd"},
        {"a bc de f", "a bc\nde f"},
        // Spaces at the ends are no place to break; a single plain word stays whole.
        {" exchange ", " exchange "},
        {"abcde", "abcde"},
        {"abcd", "abcd"},
        {"", ""},
        // Without spaces, multi-byte text: the first character boundary from (length / 2) + 2.
        {"abcd\xC3\xA9"
         "f",
         "abcd\xC3\xA9\nf"},
        {"请输入兑换数量", "请输入兑\n换数量"},
        {"兑换", "兑换"},
    };
    // Positions in multi-byte text are bytes. The seven Chinese characters take 21 bytes, so the
    // search starts at 21 / 2 + 2 = 12, just after the fourth. Two characters take 6 bytes; from 5
    // the next boundary is the end, so no break is put in. In the text with the accented letter, 5
    // falls inside that letter and the break moves on to 6.
    for (const auto& c : cases)
        EXPECT_EQ(tq::MenuBuyGamblingMoney::brokenTitle(c.title), c.broken) << c.title;
}

}  // namespace
