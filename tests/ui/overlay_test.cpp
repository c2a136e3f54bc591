// The app-wide overlay through the screen harness: loading panel, toasts, broadcasts, the
// service tick with its clock and timers, match speed and the return to running.
#include <gtest/gtest.h>

#include "framework/Director.h"
#include "framework/QvrlStringLantern.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Tap.h"
#include "ui/NotificationScene.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenRoles.h"
#include "ui/StandInScreen.h"

namespace {

using testsupport::Key;

// SetUp writes a layout to this path and ButtonsMenu::onInit loads it, so the two must go on
// sharing the constant.
constexpr const char* kLayout = "res/uis/TestOverlayMenu.csb";

// A menu with two buttons; each press of a button is counted.
class ButtonsMenu : public tq::MenuCommon {
public:
    // Looks both buttons up by the names SetUp gave them and casts without a null check, so the
    // layout must hold "btnA" and "btnB". The captured name points at a string literal, which
    // outlives the loop and the menu.
    bool onInit() override {
        loadCSB(kLayout);
        for (const char* name : {"btnA", "btnB"}) {
            auto* button = static_cast<engine::ui::Button*>(testsupport::findByName(getRootNode(), name));
            button->addTouchEventListener([this, name](engine::Ref*, engine::ui::TouchEventType type) {
                // Counting on Ended means that a Began without its Ended leaves the list
                // unchanged.
                if (type == engine::ui::TouchEventType::Ended) presses.push_back(name);
            });
            registersimplebutton(name, button, engine::Vec2(100, 0));
        }
        initex(this);
        return true;
    }
    // Names in the order of the presses, with repeats kept, so a comparison checks order and
    // number together.
    std::vector<std::string> presses;
};

class OverlayTest : public testsupport::ScreenTest {
protected:
    // The layout is written before a test body runs, so a ButtonsMenu can load it as soon as it is
    // opened. The buttons share y 400 with btnA on the left, which is why Key::Right leads from
    // btnA to btnB.
    void SetUp() override {
        ScreenTest::SetUp();
        using testsupport::LayoutNode;
        testsupport::writeLayout(roots(), kLayout,
                                 testsupport::LayoutFile(LayoutNode::panel("root").size(1364, 768).children(
                                     {LayoutNode::button("btnA").position(400, 400).size(120, 60),
                                      LayoutNode::button("btnB").position(800, 400).size(120, 60)})));
    }
    // Makes one record per text in the given order and sets the content alone; the other fields
    // keep their defaults.
    std::vector<clubsim::structs::ABroadcasting> broadcasts(std::initializer_list<const char*> texts) {
        std::vector<clubsim::structs::ABroadcasting> list;
        for (const char* text : texts) {
            clubsim::structs::ABroadcasting b;
            b.__set_content(text);
            list.push_back(b);
        }
        return list;
    }
    // The index of the first captured line that contains the text, or -1.
    int lineOf(const std::string& text) {
        // Tests compare two of these indexes to tell which line was logged earlier, so a caller
        // has to rule out -1 first.
        const auto lines = logLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(OverlayTest, LoadingPanelSwallowsTouchesBackAndEnterUntilItHides) {
    auto* menu = open<ButtonsMenu>();
    menu->showWebHint();
    frame();
    EXPECT_TRUE(loadingShown());
    // Both halves of a touch are sent because the listener counts on Ended; a lone Began would
    // prove nothing about the panel.
    testsupport::touch(find("btnA"), engine::EventTouch::EventCode::Began);
    testsupport::touch(find("btnA"), engine::EventTouch::EventCode::Ended);
    press(Key::Enter);
    press(Key::Back);
    // The empty list covers the touch and the centre key together, and the unchanged top screen
    // shows that Back was swallowed too.
    EXPECT_TRUE(menu->presses.empty());
    EXPECT_EQ(top(), menu);
    press(Key::Right);  // arrows are never swallowed
    EXPECT_EQ(focusName(), "btnB");

    menu->hideWebHint();
    EXPECT_FALSE(loadingShown());
    ASSERT_TRUE(tap("btnA"));
    // The focus moved to btnB while the panel was up, so the tap counts for btnA and this key
    // press for btnB.
    press(Key::Enter);
    EXPECT_EQ(menu->presses, (std::vector<std::string>{"btnA", "btnB"}));
}

// A screen that goes while its answer is out takes its loading panel with it, so the screen
// beneath gets Back and the centre key again; the panel stays while that screen waits too.
TEST_F(OverlayTest, AScreenThatGoesWithItsAnswerOutTakesItsLoadingPanelAlong) {
    // The lower screen of the first round is not popped, so the second round opens above it. Its
    // menus are new objects with empty press lists, which is why both rounds expect a single
    // "btnA".
    for (bool belowWaits : {false, true}) {
        SCOPED_TRACE(belowWaits ? "the screen beneath waits as well" : "only the screen that goes waits");
        auto* below = open<ButtonsMenu>();
        if (belowWaits) below->showWebHint();
        auto* above = open<ButtonsMenu>();
        above->showWebHint();
        frame();
        ASSERT_TRUE(loadingShown());
        // The scene is popped directly because the loading panel would swallow a Back key here.
        QuorvelLib::Director::popScene();
        stepUntil([&] { return top() == below; }, 10);
        frame();
        frame();
        EXPECT_EQ(top(), below);
        EXPECT_EQ(loadingShown(), belowWaits);
        // With the panel still up the centre key below would be swallowed, so the waiting screen
        // has to give up its hint first.
        if (belowWaits) below->hideWebHint();
        press(Key::Enter);
        EXPECT_EQ(below->presses, (std::vector<std::string>{"btnA"}));
    }
}

TEST_F(OverlayTest, LoadingTipComesFromTheTipListAndAnEmptyListKeepsTheLabel) {
    auto* menu = open<ButtonsMenu>();
    const std::string before = textOf("loadingHint", overlay());
    menu->showWebHint();
    EXPECT_EQ(textOf("loadingHint", overlay()), before);
    menu->hideWebHint();
    store().getGlobalVals().TipsList = {"Train every day", "Rest your stars"};
    // Either tip may be picked on a given showing, so the check accepts both and is repeated five
    // times; it does not demand that both turn up.
    for (int i = 0; i < 5; ++i) {
        menu->showWebHint();
        const std::string tip = textOf("loadingHint", overlay());
        EXPECT_TRUE(tip == "Train every day" || tip == "Rest your stars") << tip;
        menu->hideWebHint();
    }
}

TEST_F(OverlayTest, TwoToastsBackToBack) {
    engine::Node* info = find("info", overlay());
    // The resting height and the height of the panel give both ends of the slide: a toast that is
    // fully out stands at y0 - h, and an idle panel at y0.
    const float y0 = info->getPosition().y;
    const float h = info->getContentSize().height;
    overlay()->queueToast("first");
    overlay()->queueToast("second");
    frame();  // the tick starts the first
    EXPECT_EQ(toastShown(), "first");
    EXPECT_EQ(toastsQueued(), std::vector<std::string>{"second"});
    // The waits add up to 0.3, 2.3 and 2.6 s. The toast is fully out at the first mark, still out
    // at the second and gone at the third.
    wait(0.3);
    EXPECT_NEAR(info->getPosition().y, y0 - h, 0.01f);
    wait(2.0);
    EXPECT_EQ(toastShown(), "first");
    EXPECT_NEAR(info->getPosition().y, y0 - h, 0.01f);
    wait(0.3);
    // 2.6 s after it began the first has slid back and the second starts at once.
    EXPECT_EQ(toastShown(), "second");
    EXPECT_TRUE(toastsQueued().empty());
    wait(2.6);
    EXPECT_EQ(toastShown(), "");
    EXPECT_NEAR(info->getPosition().y, y0, 0.01f);
}

// Before a heartbeat or a screen gives the clock, it is the store's server clock (the device
// clock corrected by the user record's server time); once given, it runs on from that value.
TEST_F(OverlayTest, ServerClockFollowsTheUserRecordUntilTheServerGivesIt) {
    clubsim::structs::Userbase base = user();
    // Puts the server 5000 s ahead of the device clock. When the device clock then moves on by 10
    // s the expected time is 5010 s past the start, so it is the offset that is kept and not the
    // value.
    base.__set_CurServerTime(int32_t(kStartTime + 5000));
    store().setUserbase(base);
    frame();
    EXPECT_NEAR(overlay()->getServerTime(), double(kStartTime + 5000), 1.0);
    setNow(kStartTime + 10);
    frame();
    EXPECT_NEAR(overlay()->getServerTime(), double(kStartTime + 5010), 1.0);
    overlay()->setServerTime(1000.0);
    // Ten seconds on top of the given 1000 make 1010, far from the device clock and its 5000 s
    // offset.
    wait(10, 1.0f);
    EXPECT_NEAR(overlay()->getServerTime(), 1010.0, 1e-3) << "given: the store's clock no longer sets it";
}

TEST_F(OverlayTest, ServerClockRunsInRealTimeWhileTimersRunInMatchTime) {
    // Giving the clock first cuts it loose from the store's clock, so from here on it moves by
    // elapsed time alone.
    overlay()->setServerTime(1000.0);
    engine::Director::shared().setTimeScale(3.0f);
    // The timer may already have run during set-up, so its growth is measured and not its absolute
    // value.
    const float before = overlay()->getHeartBeatTimer();
    // 30 frames of 0.1 s of real time are 9 s of match time.
    for (int i = 0; i < 30; ++i) frame(0.1f);
    EXPECT_NEAR(overlay()->getServerTime(), 1003.0, 1e-3);
    EXPECT_NEAR(overlay()->getHeartBeatTimer() - before, 9.0f, 1e-3);
    // The director is shared, so the scale is put back to 1 before the test ends.
    engine::Director::shared().setTimeScale(1.0f);
}

TEST_F(OverlayTest, HeartbeatOnlyAfterLoginWithAKnownUserEvery420Seconds) {
    // 500 s is longer than the heartbeat interval, so the missing login is what holds the request
    // back.
    wait(500, 1.0f);
    settle();
    EXPECT_EQ(server().count(106), 0u);

    overlay()->setHasLogin(true);
    // An Id of 0 counts as no known user, which blocks the heartbeat even with the login flag set.
    user().Id = 0;
    wait(10, 1.0f);
    settle();
    EXPECT_EQ(server().count(106), 0u);
    user().Id = kUserId;
    // The space and the line break around the digits check that the answer is still read as a
    // number.
    server().answerBody(106, " 1800000123\n");
    // The interval ran out long ago, so the first frame with both a login and an Id sends the
    // request without another 420 s of waiting.
    frame();
    settle();
    ASSERT_EQ(server().count(106), 1u);
    EXPECT_EQ(server().sent(106)[0].form(),
              (std::map<std::string, std::string>{{"ServerId", "1"}, {"UserId", "1001"}}));
    EXPECT_NEAR(overlay()->getServerTime(), 1800000123.0, 1.0);

    server().answerBody(106, "12:30");
    // 419 s stays just short of the interval and the 2 s after it cross it, which brings the
    // second request and its unreadable answer.
    wait(419, 1.0f);
    settle();
    EXPECT_EQ(server().count(106), 1u);
    wait(2, 1.0f);
    settle();
    EXPECT_EQ(server().count(106), 2u);
    EXPECT_TRUE(logged("heartbeat answer not a number"));
    // About 421 s have run since the clock was given, so it must still lie less than 500 s beyond
    // that value.
    EXPECT_LT(overlay()->getServerTime(), 1800000123.0 + 500);
}

TEST_F(OverlayTest, CachePurgeEvery240Seconds) {
    const int before = engine::Director::shared().getPurgeCount();
    // The running totals are 239, 241 and 482 s: before the first 240 s mark, just past it, and
    // just past the second at 480 s.
    wait(239, 1.0f);
    EXPECT_EQ(engine::Director::shared().getPurgeCount(), before);
    wait(2, 1.0f);
    EXPECT_EQ(engine::Director::shared().getPurgeCount(), before + 1);
    wait(241, 1.0f);
    EXPECT_EQ(engine::Director::shared().getPurgeCount(), before + 2);
}

// In one frame where the energy refresh and the heartbeat are both due, the refresh goes out
// first: the tick's order is key update, platform loop, chat, clock, energy, toasts, purge,
// heartbeat.
TEST_F(OverlayTest, ServiceTickSendsTheEnergyRefreshBeforeTheHeartbeat) {
    overlay()->setHasLogin(true);
    // Leaves the heartbeat half a second short of its 420 s, so the single one-second frame below
    // makes it due. The energy figures are changed after this wait so that the refresh falls into
    // the same frame.
    wait(419.5, 0.5f);
    user().Energy = 10;
    user().EnergyMax = 50;
    user().CurServerTime = static_cast<int32_t>(nowSeconds() - 100);
    user().EnergyUpdateTime = 0;
    store().getGlobalVals().EnergyIncreaseStep = 300;
    // Drops the lines of the long wait, so that lineOf finds requests of the next frame alone.
    engine::Log::clearCaptured();
    frame(1.0f);
    const int refresh = lineOf("/tq/getUserBase.php");
    const int heartbeat = lineOf("/tq/heartBeat.php");
    // Without these two checks a missing refresh would give -1 and pass the comparison below.
    ASSERT_GE(refresh, 0);
    ASSERT_GE(heartbeat, 0);
    EXPECT_LT(refresh, heartbeat);
    settle();
}

TEST_F(OverlayTest, MatchSpeedTable) {
    struct Case {
        int speed;
        int scale;
        bool shown;
    };
    // Speeds 0 to 2 run the match at one to three times the normal rate with animations shown;
    // speed 3 goes back to a scale of 2 and hides them.
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {2, 3, true}, {3, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        overlay()->setAnimSpeed(c.speed);
        overlay()->setAnimationSpeed();
        EXPECT_EQ(store().getTimeScale(), c.scale);
        EXPECT_EQ(store().getShouldShowAnim(), c.shown);
        EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), static_cast<float>(c.scale));
    }
    // A speed beyond the table ends up like speed 3: scale 2, no animations.
    overlay()->setAnimSpeed(7);
    overlay()->setAnimationSpeed();
    EXPECT_EQ(store().getTimeScale(), 2);
    EXPECT_FALSE(store().getShouldShowAnim());
    // Raises the scale to 3 first, so that the reset has something to undo.
    overlay()->setAnimSpeed(2);
    overlay()->setAnimationSpeed();
    overlay()->resetAnimSpeed();
    EXPECT_EQ(overlay()->getAnimSpeed(), 0);
    EXPECT_FLOAT_EQ(engine::Director::shared().getTimeScale(), 1.0f);
    EXPECT_TRUE(store().getShouldShowAnim());
}

TEST_F(OverlayTest, BroadcastsReachTheTopmostMainMenuCoveredOrNot) {
    // No main menu is open yet, so the overlay keeps the strings itself and the index moves from
    // its initial -1 to 0.
    overlay()->setLanternStrings(broadcasts({"a", "b"}), true);
    EXPECT_EQ(overlay()->getBroadcastStrings(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(overlay()->getCurrrentBroadcastingIndex(), 0);

    // Whatever the table builds for the main menu (the real one once registered) takes the
    // broadcasts through its marquee role.
    tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain);
    frame();
    // The cast gives null for a screen without the marquee role, hence the assertion before the
    // pointer is used.
    auto* lower = dynamic_cast<tq::MarqueeOwner*>(top());
    ASSERT_NE(lower, nullptr);
    tq::ScreenCreators::shared().push(tq::ScreenType::MenuMain);
    frame();
    auto* upper = dynamic_cast<tq::MarqueeOwner*>(top());
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(upper, lower);
    tq::ScreenCreators::shared().push(tq::ScreenType::MenuVIP);  // covers both
    frame();

    // An index left over from the old list could point past the end of a shorter one; setting 5
    // here shows that a new list starts again at 0.
    overlay()->setCurrrentBroadcastingIndex(5);
    overlay()->setLanternStrings(broadcasts({"news", "more news"}), false);
    EXPECT_EQ(overlay()->getCurrrentBroadcastingIndex(), 0);
    EXPECT_EQ(upper->getLantern()->getStrings(), (std::vector<std::string>{"news", "more news"}));
    EXPECT_FALSE(upper->getLantern()->getRandom());
    EXPECT_TRUE(lower->getLantern()->getStrings().empty());

    // Takes the covering VIP screen away, so the same upper menu now gets the strings as the top
    // screen.
    press(Key::Back);
    overlay()->setLanternStrings(broadcasts({"again"}), true);
    EXPECT_EQ(upper->getLantern()->getStrings(), std::vector<std::string>{"again"});
    EXPECT_TRUE(upper->getLantern()->getRandom());
}

TEST_F(OverlayTest, ReturnToRunningRestartsUnlessTheLoginFlowRuns) {
    // Recording stand-ins of the login flow and the start-up screen: the overlay knows them by
    // type, and the start-up screen's stand-in shows what the overlay called on it.
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuLoginFlow);
    tq::ScreenCreators::shared().remove(tq::ScreenType::MenuIntro);
    // Set beforehand so that its clearing on the return can be seen.
    overlay()->setHasLogin(true);
    tq::ScreenCreators::shared().push(tq::ScreenType::MenuLoginFlow);
    frame();
    // The pause followed by a frame brings on the return to running. With the login flow on the
    // stack the flag is cleared but the screens stay.
    QuorvelLib::Director::pause();
    frame();
    EXPECT_FALSE(overlay()->getHasLogin());
    EXPECT_TRUE(topIs(tq::ScreenType::MenuLoginFlow));

    // Once the login flow is gone, the next return replaces the whole stack with a single start-up
    // screen.
    press(Key::Back);
    QuorvelLib::Director::pause();
    frame();
    frame();
    ASSERT_TRUE(topIs(tq::ScreenType::MenuIntro));
    EXPECT_EQ(QuorvelLib::Director::s_sceneStack.size(), 1u);
    EXPECT_EQ(static_cast<tq::StandInScreen*>(top())->calls(), std::vector<std::string>{"setFirstLunch 0"});
    EXPECT_TRUE(logged("NotificationScene::onReturnRunning"));
}

TEST_F(OverlayTest, DefaultsOfTheSharedFlags) {
    EXPECT_TRUE(overlay()->getEnableSkip());
    EXPECT_TRUE(overlay()->getEnableSpeed());
    EXPECT_FALSE(overlay()->getHasLogin());
    EXPECT_EQ(overlay()->getCurrrentBroadcastingIndex(), -1);
    EXPECT_FLOAT_EQ(overlay()->getIAPCheckLocked(), 0.0f);
    // The flags are written through the MatchSwitches base and read through the overlay, so both
    // views must share one state.
    tq::MatchSwitches* switches = overlay();
    switches->setEnableSkip(false);
    switches->setEnableSpeed(false);
    EXPECT_FALSE(overlay()->getEnableSkip());
    EXPECT_FALSE(overlay()->getEnableSpeed());
    EXPECT_EQ(QuorvelLib::Scene::overlayServices(), static_cast<QuorvelLib::OverlayServices*>(overlay()));
}

}  // namespace
