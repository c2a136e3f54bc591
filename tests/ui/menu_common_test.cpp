// The menu base through the screen harness: the failure path of answers, the currency and bag
// checks, the bars, red dots, position tags, the player-upgrade gate and the function key.
#include <gtest/gtest.h>

#include "framework/StringUtils.h"
#include "getFriends_types.h"
#include "getHelp_types.h"
#include "getUserBase_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/ScreenTest.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenCreators.h"
#include "ui/StandInScreen.h"
#include "ui/TextFormat.h"

namespace {

using testsupport::Key;
using testsupport::LayoutFile;
using testsupport::LayoutNode;

// MenuCommonTest::SetUp writes the fixture layout under this path and TestMenu::onInit loads it
// back, so both have to go through the same constant.
constexpr const char* kMenuLayout = "res/uis/TestMenuCommon.csb";

// A menu on a small layout with the bar placeholders, red dots, position tags and a help
// button; it sends getUserBase on request and follows the answer convention.
class TestMenu : public tq::MenuCommon {
public:
    // The layout has to exist by the time a test opens the menu, which is why the fixture writes
    // it in SetUp. The result of loadCSB is not looked at: a missing layout shows up later, as
    // nodes that cannot be found.
    bool onInit() override {
        loadCSB(kMenuLayout);
        return true;
    }
    // Sends one request that waits for its answer (the loading panel shows).
    void ask() {
        // The request goes out under code 0, the code under which the tests queue their scripted
        // getUserBase answers.
        clubsim::transport::getUserBase::Request request;
        sendBinaryRequestone(0, &request, nullptr);
        // Raises the request count by one. It must be lowered exactly once per answer, by the
        // handler below on success or by the base class's failure path, or the loading panel stays
        // up.
        showWebHint();
    }
    // Handles an answer in a fixed order: base class first, then the transport check, the request
    // code, the lowering of the count and last the decoding. A test reads handled and lastResult
    // for accepted answers, and failures for refused ones.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        tq::MenuCommon::onHttpRequestCompleted(client, response);
        if (!response->isSucceed()) return;
        // Answers to other requests leave here, so they neither lower the count that ask() raised
        // nor get decoded as a user record.
        if (requestCode(response) != 0) return;
        hideWebHint();
        clubsim::transport::getUserBase::Response answer;
        // False for a failing verdict as well as for a body that does not decode. Both reach
        // confirmWebResponceFail and must not count as handled.
        if (!takeAnswer(response, answer)) return;
        ++handled;
        // Read after takeAnswer, which has already removed the achievement flag: a sent 0x40
        // arrives here as 0.
        lastResult = answer.Result;
    }
    // Notes the result before the base class decides what to show, so that results which open no
    // dialog, such as -98, can still be checked.
    void confirmWebResponceFail(const std::string& message, int result, void* response) override {
        failures.push_back(result);
        tq::MenuCommon::confirmWebResponceFail(message, result, response);
    }
    int handled = 0;
    // Starts outside the range of the int8_t result field (-128 to 127), so no answer can be
    // mistaken for the initial value.
    int lastResult = -1000;
    // Results in order of arrival; a test compares the whole list, which also proves that no
    // failure was reported twice.
    std::vector<int> failures;
};

// Tests of the menu base on a freshly written layout. The usual course is to open a TestMenu,
// queue a verdict for code 0, call ask(), let settle() deliver the answer and then look at the
// screen on top, the dialog and the request count.
class MenuCommonTest : public testsupport::ScreenTest {
protected:
    // The node names are what the menu base looks up: the three placeholders receive the bars, and
    // the red dot writes into its child "count". The position tags start hidden, so a visible one
    // was switched on by setplayerpostag. The help button's tag 12 comes back as the PageId of the
    // help request.
    void SetUp() override {
        ScreenTest::SetUp();
        LayoutFile file(LayoutNode::panel("root").size(1364, 768).children(
            {LayoutNode::node("nodeSoftMoney").position(200, 700),
             LayoutNode::node("nodeHardMoney").position(500, 700),
             LayoutNode::node("nodeCapacity").position(800, 700),
             LayoutNode::imageView("redDot", "").position(300, 300).children({LayoutNode::text("count", "")}),
             LayoutNode("sprite", "posTag1").position(100, 100).visible(false),
             LayoutNode("sprite", "posTag2").position(140, 100).visible(false),
             LayoutNode("sprite", "posTag3").position(180, 100).visible(false),
             LayoutNode::button("onHelp").tag(12).position(1300, 700).size(60, 60)}));
        testsupport::writeLayout(roots(), kMenuLayout, file);
    }

    // Builds an answer with nothing but a result and a message. The result is narrowed to int8_t,
    // so values passed in have to lie between -128 and 127; -100 and 0x40 (64) both fit.
    clubsim::transport::getUserBase::Response verdict(int result, const std::string& message) {
        clubsim::transport::getUserBase::Response answer;
        answer.__set_Result(static_cast<int8_t>(result));
        answer.__set_Message(message);
        return answer;
    }
};

// The worked example of docs/screen-tests.md.
TEST_F(MenuCommonTest, AnswerWithAFailingVerdictShowsTheServersMessageInACloseDialog) {
    auto* menu = open<TestMenu>();
    // Any negative result without special treatment takes this path; -5 stands for all of those,
    // as -7 does in the table test below.
    server().answer(0, verdict(-5, "The club is busy"));
    menu->ask();
    // Checked before settle(): the panel goes up with the request and not with the answer.
    EXPECT_TRUE(loadingShown());
    settle();

    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), "");
    EXPECT_EQ(dialogMessage(), "The club is busy");
    EXPECT_EQ(dialog()->getButtonCodes(), std::vector<int>{0});
    EXPECT_EQ(dialog()->getDialogId(), 0);
    // With no delegate the dialog reports its button to nobody, so closing it has no further
    // effect on the menu.
    EXPECT_EQ(dialog()->getDelegate(), nullptr);
    // ask() raised the count to 1 and the failure path lowered it to 0.
    EXPECT_EQ(menu->getWebLockCount(), 0);
    EXPECT_FALSE(loadingShown());

    press(Key::Enter);  // the close button has the focus
    EXPECT_EQ(top(), menu);
}

// Walks the special results. -100 and -99 show fixed texts and make the menu the dialog's delegate
// under id 1, -98 and -81 are only logged, and other failures such as -7 show the server's own
// message with a plain close button.
TEST_F(MenuCommonTest, FailureTableByResult) {
    struct Case {
        int result;
        const char* message;
        bool dialogShown;
        std::string title;
        std::string body;
        std::vector<int> codes;
        int dialogId;
        // Whether the menu itself is to receive the dialog's button, as it must for the update and
        // maintenance dialogs.
        bool delegated;
    };
    // In the -100 row the message is not shown to the player: it carries the download URL, which
    // ends up in the store and is checked after the loop.
    const Case cases[] = {
        {-100, "https://update.example/clubsim.apk", true, text(147), text(148), {70, 80}, 1, true},
        {-99, "maintenance", true, text(145), text(146), {70}, 1, true},
        {-98, "silent", false, "", "", {}, 0, false},
        {-81, "ERROR-81", false, "", "", {}, 0, false},
        {-7, "Not allowed now", true, "", "Not allowed now", {0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A new menu per row, so that failures, handled and the request count start from zero each
        // time.
        auto* menu = open<TestMenu>();
        server().answer(0, verdict(c.result, c.message));
        menu->ask();
        settle();
        EXPECT_EQ(menu->failures, std::vector<int>{c.result});
        EXPECT_EQ(menu->handled, 0);
        EXPECT_EQ(menu->getWebLockCount(), 0);
        EXPECT_FALSE(loadingShown());
        if (!c.dialogShown) {
            EXPECT_EQ(top(), menu);
            // The silent results leave this log line as their one visible trace.
            EXPECT_TRUE(logged(QuorvelLib::string_format("result %d", c.result)));
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialogTitle(), c.title);
            EXPECT_EQ(dialogMessage(), c.body);
            EXPECT_EQ(dialog()->getButtonCodes(), c.codes);
            EXPECT_EQ(dialog()->getDialogId(), c.dialogId);
            // The cast turns the menu into the type the dialog holds. The delegate is a base of
            // the menu, and with several bases its address may differ from that of the menu
            // object, so the comparison has to be made on the delegate type.
            EXPECT_EQ(dialog()->getDelegate(),
                      c.delegated ? static_cast<tq::ConfirmDialogDelegate*>(menu) : nullptr);
            // Takes down the dialog; the pop after the branch takes down the menu. Rows without a
            // dialog need just the second pop, and the frame after each lets the scene change take
            // effect before the next step.
            QuorvelLib::Director::popScene();
            frame();
        }
        QuorvelLib::Director::popScene();
        frame();
    }
    // The URL came with the first row and the four later failures have not overwritten it.
    EXPECT_EQ(store().getUpdateUrl(), "https://update.example/clubsim.apk");
}

// The body is built with an explicit length of 7 because it contains a zero byte, at which a
// string made from the bare literal would end.
TEST_F(MenuCommonTest, BodyThatDoesNotDecodeIsLoggedAsMinus81AndShowsNothing) {
    auto* menu = open<TestMenu>();
    // A message field that announces far more bytes than the body holds.
    server().answerBody(0, std::string("\x0b\x00\x02\x7f\xff\xff\xff", 7));
    menu->ask();
    settle();
    // There is no result to read in such a body, so the menu base supplies -81 itself and then
    // follows the same silent path as a server that sends -81.
    EXPECT_EQ(menu->failures, std::vector<int>{-81});
    EXPECT_EQ(top(), menu);
}

// Both failures must be reported to confirmWebResponceFail, yet the dialog of the first one stays
// as it is. The second message is dropped, not queued behind it.
TEST_F(MenuCommonTest, SecondFailureWhileTheDialogIsUpShowsNothingMore) {
    auto* menu = open<TestMenu>();
    server().answer(0, verdict(-5, "first"));
    server().answer(0, verdict(-6, "second"));
    // One after the other: two requests in flight may be answered in either order.
    menu->ask();
    settle();
    menu->ask();
    settle();
    EXPECT_EQ(menu->failures, (std::vector<int>{-5, -6}));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "first");
    // One pop has to be enough to get back to the menu; a second dialog stacked on the first would
    // still be on top here.
    QuorvelLib::Director::popScene();
    frame();
    EXPECT_EQ(top(), menu);
}

// A failed answer lowers the count once: the second request still in flight keeps the panel.
TEST_F(MenuCommonTest, FailedAnswerLowersTheRequestCountOnce) {
    auto* menu = open<TestMenu>();
    // -98 shows no dialog, so the menu stays on top and the loading panel can be judged by the
    // count alone.
    server().answer(0, verdict(-98, ""));
    server().http().respond("/never", testsupport::Reply::ok(""));
    menu->ask();
    menu->showWebHint();  // a second request of the screen, still unanswered
    settle();
    // Two from ask() and the extra showWebHint, less one for the failed answer. A failure path
    // that lowered the count twice would give 0 and hide the panel under a request that is still
    // out.
    EXPECT_EQ(menu->getWebLockCount(), 1);
    EXPECT_TRUE(loadingShown());
    menu->hideWebHint();
    EXPECT_FALSE(loadingShown());
}

// 0x40 is a flag in the result and not a refusal: the answer is handled as a success with the flag
// taken off, and the overlay sends request 84 for the achievement values.
TEST_F(MenuCommonTest, AchievementFlagIsClearedAndAsksTheOverlay) {
    auto* menu = open<TestMenu>();
    server().answer(0, verdict(0x40, ""));
    menu->ask();
    settle();
    EXPECT_EQ(menu->handled, 1);
    EXPECT_EQ(menu->lastResult, 0);
    EXPECT_EQ(server().count(84), 1u);
}

// Every currency is tried with 101, 100 and 99 against a price of 100: holding exactly the price
// is enough, one less is not. The last argument of a check decides whether a shortage is also
// shown to the player.
TEST_F(MenuCommonTest, CurrencyChecksTellWhatIsMissingAndOfferTheShop) {
    struct Case {
        const char* name;
        // Holds a pointer to a member function; the menu is handed over as the first argument of
        // the call.
        std::function<bool(tq::MenuCommon*, int, bool)> check;
        // Sets the player's balance of the currency in question.
        std::function<void(int)> hold;
        std::string message;
        int shopButton;  // 0: a self-dismissing message instead of a dialog
    };
    // Has to be a reference: the lambdas below capture it and write the balances into the stored
    // user that the checks read.
    auto& u = user();
    const Case cases[] = {
        {"coins", &tq::MenuCommon::checkIsCoinEnough, [&u](int v) { u.SoftMoney = v; }, text(161), 120},
        {"diamonds", &tq::MenuCommon::checkIsDiamondEnough, [&u](int v) { u.HardMoney = v; }, text(163), 30},
        {"points", &tq::MenuCommon::checkIsJiFenEnough, [&u](int v) { u.Jifen = v; }, "Not enough points!",
         30},
        {"coupons", &tq::MenuCommon::checkIsLiQuanEnough, [&u](int v) { u.LiQuan = v; },
         "Not enough coupons!", 140},
        {"betting", &tq::MenuCommon::checkIsGamblingMoneyEnough, [&u](int v) { u.GamblingMoney = v; },
         text(1530), 130},
        {"energy", &tq::MenuCommon::checkIsEnergyEnough, [&u](int v) { u.Energy = v; }, text(164), 110},
        {"potions", &tq::MenuCommon::checkIsSkillDrugEnough, [&u](int v) { u.SkillDrug = v; }, text(162), 0},
    };
    auto* menu = open<TestMenu>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(101);
        EXPECT_TRUE(c.check(menu, 100, true)) << "more than the amount";
        c.hold(100);
        EXPECT_TRUE(c.check(menu, 100, true));
        EXPECT_EQ(top(), menu);
        c.hold(99);
        // With the last argument false the check just answers, and the menu stays on top without a
        // dialog.
        EXPECT_FALSE(c.check(menu, 100, false));
        EXPECT_EQ(top(), menu);
        EXPECT_FALSE(c.check(menu, 100, true));
        // Potions have no shop to offer. Their shortage appears in the message box on the menu, so
        // there is no dialog to pop and the row ends here.
        if (c.shopButton == 0) {
            EXPECT_EQ(top(), menu);
            EXPECT_EQ(textOf("langMsg", menu->getAutoReleaseMsgBox()), c.message);
            continue;
        }
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialogTitle(), text(110));
        EXPECT_EQ(dialogMessage(), c.message);
        // Code 0 closes the dialog; the other button is the shop that sells this currency, for
        // example 120 for coins.
        EXPECT_EQ(dialog()->getButtonCodes(), (std::vector<int>{0, c.shopButton}));
        EXPECT_EQ(dialog()->getDelegate(), nullptr);
        // Back to the menu, since the next row expects it on top after its successful checks.
        QuorvelLib::Director::popScene();
        frame();
    }
}

// The check compares used slots with the capacity and ignores how many items are to be added. With
// one slot free even 50 items pass; with none free even 0 items fail.
TEST_F(MenuCommonTest, BagIsFullWhenTheUsedSlotsReachTheCapacityWhateverTheCount) {
    auto* menu = open<TestMenu>();
    clubsim::structs::Goods item;
    item.__set_Id(7);
    item.__set_Quantity(3);
    item.__set_Size(1);
    store().getBag()[1] = item;
    // Taken from the store instead of being written down as a number, so the test does not depend
    // on how slots are counted for the item above.
    const int used = store().getBagUsedSize();
    ASSERT_GT(used, 0);
    user().BagSize = static_cast<int16_t>(used + 1);
    EXPECT_TRUE(menu->checkBagCapacity(50, true));
    user().BagSize = static_cast<int16_t>(used);
    for (int count : {0, 1, 20}) EXPECT_FALSE(menu->checkBagCapacity(count, false));
    // The three refusals in the loop asked for no message, so no box may have been created yet.
    EXPECT_EQ(menu->getAutoReleaseMsgBox(), nullptr);
    EXPECT_FALSE(menu->checkBagCapacity(0, true));
    EXPECT_EQ(textOf("langMsg", menu->getAutoReleaseMsgBox()), text(165));
}

// One box serves both forms. Text shows the long line, while a currency type such as diamonds
// shows the icon group with the short line, and each switch has to hide the part the other form
// used.
TEST_F(MenuCommonTest, SelfDismissingMessageSwitchesBetweenLongAndShortForms) {
    auto* menu = open<TestMenu>();
    menu->showAutoReleseMsgBox("long words", tq::RiseUpMsgType_Text);
    engine::Node* box = menu->getAutoReleaseMsgBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 999);
    EXPECT_TRUE(shown("langMsg", box));
    EXPECT_FALSE(shown("nodeMsgWithIcon", box));
    EXPECT_EQ(engine::Timeline::findOn(box)->getAnimationName(), "text");

    menu->showAutoReleseMsgBox("+50", tq::RiseUpMsgType_Diamond);
    // The second message reuses the node of the first instead of stacking another box on the menu.
    EXPECT_EQ(menu->getAutoReleaseMsgBox(), box);
    EXPECT_FALSE(shown("langMsg", box));
    EXPECT_TRUE(shown("nodeMsgWithIcon", box));
    EXPECT_EQ(textOf("shortMsg", box), "+50");
    // Accepts either case: the diamond picture is in the sprite map, or its absence was logged.
    // The test therefore does not depend on which pictures are at hand.
    EXPECT_TRUE(logged("not find Autodiamond") || store().SpriteMap.count("Autodiamond"));

    menu->showAutoReleseMsgBox("again long", tq::RiseUpMsgType_Text);
    EXPECT_TRUE(shown("langMsg", box));
    EXPECT_FALSE(shown("nodeMsgWithIcon", box));
}

// The first call builds a bar under its placeholder; later calls keep that node and refresh the
// amount. The flags of the second coin call are swapped on purpose, to show that the animation
// chosen at building time stays.
TEST_F(MenuCommonTest, BarsAreBuiltOnceAndRefreshed) {
    auto* menu = open<TestMenu>();
    user().SoftMoney = 120;
    menu->showSoftMoneyNew(true, false);
    engine::Node* coins = menu->getSoftMoneyBar();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getParent(), find("nodeSoftMoney", menu));
    EXPECT_EQ(engine::Timeline::findOn(coins)->getAnimationName(), "coinAdd");
    EXPECT_EQ(textOf("moneyC", coins), "120");
    user().SoftMoney = 80;
    menu->showSoftMoneyNew(false, true);
    EXPECT_EQ(menu->getSoftMoneyBar(), coins);
    // Still one child: a second call that built again would leave two bars on top of each other.
    EXPECT_EQ(find("nodeSoftMoney", menu)->getChildrenCount(), 1u);
    EXPECT_EQ(engine::Timeline::findOn(coins)->getAnimationName(), "coinAdd");
    EXPECT_EQ(textOf("moneyL", coins), "80");

    user().HardMoney = 33;
    menu->showHardMoneyNew(true, false);
    EXPECT_EQ(engine::Timeline::findOn(menu->getHardMoneyBar())->getAnimationName(), "diamondAdd");
    EXPECT_EQ(textOf("moneyC", menu->getHardMoneyBar()), "33");
    frame();
    // Searched inside the diamond bar, because the button belongs to the bar's own layout and not
    // to the menu's.
    ASSERT_TRUE(tap(find("onAddDiamond", menu->getHardMoneyBar())));
    EXPECT_TRUE(topIs(tq::ScreenType::MenuShopDiamond));
    QuorvelLib::Director::popScene();
    frame();

    user().BagSize = 60;
    menu->showBagCapacityNew();
    engine::Node* bag = menu->getBagCapacityBar();
    // The used size is read from the store, so the expected text follows whatever the bag holds at
    // the start.
    EXPECT_EQ(textOf("capacity", bag), QuorvelLib::string_format("%d / 60", store().getBagUsedSize()));
    menu->showBagCapacityNew();
    EXPECT_EQ(menu->getBagCapacityBar(), bag);
    ASSERT_TRUE(tap("btncangku"));
    EXPECT_TRUE(topIs(tq::ScreenType::MenuStorageExpansion));
    QuorvelLib::Director::popScene();
    frame();
}

// Opens the base class itself, which does not load the test layout. Without nodeSoftMoney,
// nodeHardMoney and nodeCapacity the calls have to return quietly and leave the bar pointers null.
TEST_F(MenuCommonTest, BarsWithoutTheirPlaceholderDoNothing) {
    auto* menu = open<tq::MenuCommon>();
    menu->showSoftMoneyNew(true, false);
    menu->showHardMoneyNew(true, false);
    menu->showBagCapacityNew();
    EXPECT_EQ(menu->getSoftMoneyBar(), nullptr);
    EXPECT_EQ(menu->getHardMoneyBar(), nullptr);
    EXPECT_EQ(menu->getBagCapacityBar(), nullptr);
}

TEST_F(MenuCommonTest, RedDotsAndPositionTags) {
    auto* menu = open<TestMenu>();
    menu->setCountRedPointNew("redDot", 3);
    EXPECT_TRUE(shown("redDot", menu));
    EXPECT_EQ(textOf("count", menu), "3");
    // A count of zero hides the dot; it must not stay visible with a "0" in it.
    menu->setCountRedPointNew("redDot", 0);
    EXPECT_FALSE(shown("redDot", menu));
    // The text form shows the words as given, and has to bring back a dot that the zero before it
    // had hidden.
    menu->setCountRedPointNew("redDot", std::string("new"));
    EXPECT_TRUE(shown("redDot", menu));
    EXPECT_EQ(textOf("count", menu), "new");

    // A player with two positions fills the first two tags from the left and leaves the third
    // hidden.
    clubsim::structs::Player player;
    player.GK = 1;
    player.ST = 1;
    menu->setplayerpostag(player);
    EXPECT_TRUE(shown("posTag1", menu));
    EXPECT_TRUE(shown("posTag2", menu));
    EXPECT_FALSE(shown("posTag3", menu));
    // The forward's tag first, then the keeper's, each with its picture of the sprite index.
    auto* first = dynamic_cast<engine::Sprite*>(find("posTag1", menu));
    auto* second = dynamic_cast<engine::Sprite*>(find("posTag2", menu));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // An empty tail is refused because it would match any path, which would let a missing picture
    // pass. The size is compared before the subtraction, since an unsigned difference would wrap
    // around for a short path.
    auto endsWith = [](const std::string& path, const std::string& tail) {
        return !tail.empty() && path.size() >= tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(first->getTexturePath(), store().getfilepath("f"))) << first->getTexturePath();
    EXPECT_TRUE(endsWith(second->getTexturePath(), store().getfilepath("k"))) << second->getTexturePath();
    // If both names led to the same picture, the two checks above could not tell the order of the
    // tags.
    EXPECT_NE(store().getfilepath("f"), store().getfilepath("k"));
    EXPECT_FALSE(logged("not find"));
}

// The gate compares the player's level with 3. Below it a message appears on the menu that was
// passed in, and from 3 on the upgrade screen opens and receives the player id.
TEST_F(MenuCommonTest, PlayerUpgradeOpensFromLevelThree) {
    // The mode menu's stand-in records what the entry hands it.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuPlayerUpdate_newTV);
    auto* menu = open<TestMenu>();
    user().Level = 2;
    tq::MenuCommon::EnterPlayerUpdateMenu(menu, 7);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(textOf("langMsg", menu->getAutoReleaseMsgBox()), tq::fillText(text(1469), 3));
    // Without a menu there is nowhere to put the message; the call has to do nothing instead of
    // using the null pointer.
    tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, 7);
    EXPECT_EQ(top(), menu);

    user().Level = 3;
    // A null menu is no obstacle once the level is reached, as the menu serves for the refusal
    // message alone.
    tq::MenuCommon::EnterPlayerUpdateMenu(nullptr, 7);
    ASSERT_TRUE(topIs(tq::ScreenType::MenuPlayerUpdate_newTV));
    // The cast relies on the creator having been removed at the top of the test, which makes the
    // opened screen a StandInScreen.
    EXPECT_EQ(static_cast<tq::StandInScreen*>(top())->calls(), std::vector<std::string>{"setPlayerId 7"});
    press(Key::Back);
    EXPECT_EQ(top(), menu);
}

// The key stands for a tap on onHelp, so the request carries that button's tag as its page. The
// reply is held back to make the panel observable while the request is out, and then fails.
TEST_F(MenuCommonTest, FunctionKeyPressesTheHelpButtonOnlyWhileTheMenuRuns) {
    auto* menu = open<TestMenu>();
    server().failHeld(185);
    press(Key::Menu);
    EXPECT_TRUE(loadingShown());
    // Waits until the server really holds the request; releasing earlier would find nothing to
    // release.
    ASSERT_TRUE(untilHeld(1));
    server().http().releaseAll();
    settle();  // no answer: the panel goes again
    EXPECT_FALSE(loadingShown());
    ASSERT_EQ(server().count(185), 1u);
    clubsim::transport::getHelp::Request asked;
    ASSERT_TRUE(server().sent(185)[0].decode(asked));
    EXPECT_EQ(asked.PageId, 12);

    // Puts a dialog over the menu, which stops the menu from being the running scene.
    tq::ConfirmDialog::confirm("t", "m", 0, nullptr, 0, 0);
    frame();
    // Called directly instead of through a key press, so the menu's own check is tested and not
    // the routing of keys to the dialog on top.
    menu->keyFunctionClicked();
    settle();
    EXPECT_EQ(server().count(185), 1u);
}

// The first two calls differ from the accepted pair (dialog 0, button 50) in one value each, so
// either value alone must not be enough.
TEST_F(MenuCommonTest, DefaultDialogAnswerOpensTheGuildHubOnlyForDialogZeroButtonFifty) {
    auto* menu = open<TestMenu>();
    // Set beforehand so that the accepted answer, which clears the flag before the guild hub is
    // shown, leaves a visible change.
    store().setIsInGuild(true);
    menu->SolveConfirmDialogResult(1, 50, 0);
    menu->SolveConfirmDialogResult(0, 40, 0);
    EXPECT_EQ(top(), menu);
    EXPECT_TRUE(store().getIsInGuild());
    menu->SolveConfirmDialogResult(0, 50, 0);
    EXPECT_FALSE(store().getIsInGuild());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuUnion));
}

TEST_F(MenuCommonTest, ChampionshipEntryByState) {
    // The stand-ins record what the menu base hands the guild cup screens (the screens themselves
    // are tested with the cups).
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuGuildChampionship);
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuGuildChampionshipFlow);
    struct Case {
        int state;
        bool opens;
        tq::ScreenType type;
    };
    // State 0 leads to the cup screen and 1 to 12 are tested at both ends for the flow screen.
    // State 13 opens nothing, so its type is a filler that is never compared. State 14 is tried
    // after the loop, because it shows a dialog.
    const Case cases[] = {{0, true, tq::ScreenType::MenuGuildChampionship},
                          {1, true, tq::ScreenType::MenuGuildChampionshipFlow},
                          {12, true, tq::ScreenType::MenuGuildChampionshipFlow},
                          {13, false, tq::ScreenType::Count}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto* menu = open<TestMenu>();
        // Start 10, end 20 and server time 15 are all different, so a mix-up in the order of
        // arguments shows in the recorded calls.
        menu->enterChampionship(c.state, 10, 20, 15);
        frame();
        if (!c.opens) {
            EXPECT_EQ(top(), menu);
            continue;
        }
        ASSERT_TRUE(topIs(c.type));
        EXPECT_EQ(
            static_cast<tq::StandInScreen*>(top())->calls(),
            (std::vector<std::string>{"setChampionship 0", "setChampionshipState " + std::to_string(c.state),
                                      "setStartTime 10", "setEndTime 20", "setServerTime 15"}));
    }
    auto* menu = open<TestMenu>();
    menu->enterChampionship(14, 0, 0, 0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(99));
    EXPECT_EQ(dialogMessage(), text(98));
}

}  // namespace
