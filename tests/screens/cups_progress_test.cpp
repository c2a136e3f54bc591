// The cup screens of one cup: the base's countdown and state answers, the step titles, the
// sign-up screen's panels and sign-up, and the progress screen's buttons by state, its results
// and its line-up buttons.
#include <gtest/gtest.h>

#include <climits>

#include "framework/TimeUtils.h"
#include "getChampionTeamFormation_types.h"
#include "getChampionshipResults_types.h"
#include "getChampionshipSchedule_types.h"
#include "getChampionshipVsMap_types.h"
#include "screens/cups/MenuAChampionship.h"
#include "screens/cups/MenuChampionshipFlow.h"
#include "screens/cups/MenuChart16.h"
#include "screens/squad/MenuFormation.h"
#include "signUpChampion_types.h"
#include "tests/screens/cups_test_support.h"
#include "ui/MessageBoxEx_Tq.h"

namespace {

using namespace cupstest;
using tq::ScreenType;

class CupProgressTest : public CupTest {
protected:
    // Opens cup 41 of championship 7 in state 0. start, end and now are seconds on the server's
    // clock; now is where the screen's own clock starts, and frames add to it from there.
    tq::MenuAChampionship* openSignUp(bool signedUp, int start, int end, int now, int season = 2) {
        return open<tq::MenuAChampionship>([&](tq::MenuAChampionship* screen) {
            screen->setIsSignUp(signedUp);
            auto c = cup(41, 7, 0, season);
            c.__set_HardCost(20);
            c.__set_Reward1(500);
            c.__set_lastChampionName("Old Champs");
            c.__set_RuleBrief("Play well.");
            screen->setChampionship(c);
            screen->setChampionshipState(0);
            screen->setStartTime(start);
            screen->setEndTime(end);
            screen->setServerTime(now);
        });
    }
    // Opens cup 42 of championship 8, season 3, at server time 100. The default end leaves 9900
    // seconds, so the window stays open throughout a test; an end of 100 makes it run out at once.
    tq::MenuChampionshipFlow* openFlow(int state, bool signedUp, int end = 10000) {
        return open<tq::MenuChampionshipFlow>([&](tq::MenuChampionshipFlow* screen) {
            screen->setChampionship(cup(42, 8, state, 3));
            screen->setChampionshipState(state);
            screen->setIsSignUp(signedUp);
            screen->setStartTime(0);
            screen->setEndTime(end);
            screen->setServerTime(100);
        });
    }
};

TEST_F(CupProgressTest, TheCountdownWaitsForTheStartThenRunsToTheEndAndAsksOnce) {
    // The server's time is 1000, the start 1010 and the end 1030: 10 seconds to wait, then a
    // window of 20.
    auto* screen = openSignUp(false, 1010, 1030, 1000);
    EXPECT_TRUE(shown("n2"));
    EXPECT_FALSE(shown("n3"));
    // Before the start the buttons are moved far out of the picture instead of being hidden, so
    // their position is what tells; it is back at -59 once the cup runs.
    EXPECT_FLOAT_EQ(find("buttons")->getPositionY(), 100000.0f);
    EXPECT_EQ(textOf("time0"), QuorvelLib::timeSnap2StringShort(10));

    frame(10.0f);  // now 1010: not yet after the start
    EXPECT_TRUE(shown("n2"));
    frame(1.0f);  // 1011: strictly after it
    EXPECT_FALSE(shown("n2"));
    EXPECT_TRUE(shown("n3"));
    EXPECT_FLOAT_EQ(find("buttons")->getPositionY(), -59.0f);
    // 1030 - 1011 = 19 seconds to the end.
    EXPECT_EQ(textOf("time1"), QuorvelLib::timeSnap2StringShort(19));
    EXPECT_EQ(server().count(57), 0u);

    // The answer is held back so that the request stays open while more frames pass; an immediate
    // answer would bring a new end and hide a second request.
    server().answerHeld(57, stateAnswer(0, 1030, 1090, 1031, false));
    // The clock goes from 1011 to 1036, 6 seconds past the end, and the time left is shown as 0
    // instead of a negative value.
    frame(25.0f);  // past the end: the form of no time, and one request
    EXPECT_EQ(textOf("time1"), QuorvelLib::timeSnap2StringShort(0));
    ASSERT_TRUE(untilHeld(1));
    frame(1.0f);
    frame(1.0f);
    EXPECT_EQ(server().count(57), 1u) << "the countdown asks once";
    EXPECT_TRUE(screen->getStateRequestPending());
    server().http().releaseAll();
    ASSERT_TRUE(settle());
    // The answer starts the countdown afresh: its end 1090 replaces 1030 and the elapsed time goes
    // back to 0, since it is counted from the answer's own server time, 1031.
    EXPECT_EQ(screen->getEndTime(), 1090);
    EXPECT_FLOAT_EQ(screen->getElapsedTime(), 0.0f);
}

TEST_F(CupProgressTest, ACupOpenedAtItsStartShowsItRunning) {
    // The start at 1010: the sign-up countdown one second before it, the running cup at it and
    // one second after it.
    const struct {
        int now;
        bool before;
    } cases[] = {{1009, true}, {1010, false}, {1011, false}};
    // Opening at exactly 1010 counts as running, while a screen already waiting still shows its
    // wait at 1010 and changes after it. frame(0.0f) updates the screen without moving the clock,
    // so the times of the table are met exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        openSignUp(false, 1010, 1030, c.now);
        frame(0.0f);
        EXPECT_EQ(shown("n2"), c.before);
        EXPECT_EQ(shown("n3"), !c.before);
        EXPECT_TRUE(seen(c.before ? "time0" : "time1"));
        press(Key::Back);
        settle();
    }
}

// Start, end and server times at the ends of the int range: the time left and the clock that
// runs on from the server's time are worked out in 64 bits, saturated.
TEST_F(CupProgressTest, TheCountdownAtTheEndsOfTheRangeSaturates) {
    // INT_MAX - INT_MIN is 4294967295, about twice what an int holds, so the time left is capped
    // at INT_MAX. One second later it is 4294967294, still above the cap, and the text does not
    // change.
    openSignUp(false, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_TRUE(shown("n2"));
    EXPECT_EQ(textOf("time0"), QuorvelLib::timeSnap2StringShort(INT_MAX));
    EXPECT_TRUE(seenText(QuorvelLib::timeSnap2StringShort(INT_MAX)));
    frame(1.0f);
    EXPECT_EQ(textOf("time0"), QuorvelLib::timeSnap2StringShort(INT_MAX));
    press(Key::Back);
    settle();

    // Running from a server time at the top of the range: the clock stays there, the end has come
    // and the state is asked once.
    server().answerHeld(57, stateAnswer(0, INT_MIN, INT_MAX, INT_MAX, false));
    // Now equals the end, so no time is left. One more second must not wrap the clock round to
    // INT_MIN, which would put it before the end again and show a huge time left.
    auto* screen = openSignUp(false, INT_MIN, INT_MAX, INT_MAX);
    frame(1.0f);
    EXPECT_TRUE(shown("n3"));
    EXPECT_EQ(textOf("time1"), QuorvelLib::timeSnap2StringShort(0));
    ASSERT_TRUE(untilHeld(1));
    frame(1.0f);
    EXPECT_EQ(server().count(57), 1u);
    server().http().releaseAll();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->getServerTime(), INT_MAX);
}

TEST_F(CupProgressTest, TheCountdownStandsAboveThePanelClearOfTheTitleAndBack) {
    // The sign-up screen before the start, the progress screen while a round runs: each shows
    // its countdown in the top bar, not across the panel's frame.
    struct Case {
        const char* what;
        const char* holder;
    };
    const Case cases[] = {{"sign-up", "n2"}, {"progress", "n3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison goes through std::string because two char pointers would be compared by
        // address and not by text.
        if (std::string(c.what) == "sign-up") {
            openSignUp(false, 1010, 1030, 1000);
        } else {
            // State 5 is a round being played and the server's time 100 lies after the start at 0,
            // so the running countdown n3 is the one to measure.
            openFlow(5, true, 100000);
        }
        wait(0.5);
        ASSERT_TRUE(shown(c.holder));
        const engine::Rect countdown = drawnRect(c.holder);
        // A countdown without height could pass the position checks below without being drawn.
        ASSERT_GT(countdown.size.height, 0.0f);
        // The countdown has to fit between the top edge of the panel's frame and y = 768, with y
        // pointing up, and keep clear of the title and of fanhui in the same bar.
        EXPECT_GE(countdown.getMinY(), drawnRect("frameBack").getMaxY());
        EXPECT_LE(countdown.getMaxY(), 768.0f);
        EXPECT_FALSE(countdown.intersectsRect(drawnRect("cupName")));
        EXPECT_FALSE(countdown.intersectsRect(drawnRect("fanhui")));
        EXPECT_TRUE(seen(c.holder));
        ASSERT_TRUE(settle());
        QuorvelLib::Director::popScene();
        frame();
        ASSERT_TRUE(settle());
    }
}

TEST_F(CupProgressTest, StateAnswersMoveOnRetryAfterTheRunOutOrChangeNothing) {
    struct Case {
        const char* what;
        int answerState;
        bool runOut;  // the window had run out when the answer came
        bool fail;    // transport failure
        int result;   // the answer's Result
        bool movesOn;
        bool retries;
    };
    // The screen stands in state 1 in each row. A later state moves it on. The same state leads to
    // a retry only if the window had already run out; with time left the countdown will ask by
    // itself. A failed answer changes nothing and starts no retry.
    const Case cases[] = {
        {"later state", 3, true, false, 0, true, false},
        {"same state after the run-out", 1, true, false, 0, false, true},
        {"same state before the run-out", 1, false, false, 0, false, false},
        {"negative result", 3, true, false, -4, false, false},
        {"undecodable", 3, true, false, -81, false, false},
        {"transport failure", 3, true, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An end of 100 equals the server's time of 100, so that window has run out from the
        // start.
        auto* flow = openFlow(1, true, c.runOut ? 100 : 100000);
        if (c.fail) {
            // Result -81 in the table selects a body that cannot be decoded; no answer with that
            // Result is sent. Being negative, it falls under the unchanged cases below like a real
            // negative result.
            server().failNext(57);
        } else if (c.result == -81) {
            server().answerBody(57, "not a record");
        } else {
            auto answer = stateAnswer(c.answerState, 500, 1100, 600, true);
            answer.__set_Result(int8_t(c.result));
            answer.__set_Message("busy");
            server().answer(57, answer);
        }
        flow->getChampionshipStateTime();
        ASSERT_TRUE(settle());
        frame();
        EXPECT_EQ(flow->getChampionshipState(), c.movesOn ? c.answerState : 1);
        // A good answer brings its times even when the state stays the same, so the end becomes
        // 1100 in those rows and keeps its old value in the failed ones.
        const bool changed = !c.fail && c.result >= 0;
        EXPECT_EQ(flow->getEndTime(), changed ? 1100 : (c.runOut ? 100 : 100000));
        EXPECT_EQ(flow->getActionByTag(tq::MenuChampionshipBase::kRetryTag) != nullptr, c.retries);
        if (c.retries) {
            const size_t before = server().count(57);
            server().answer(57, stateAnswer(2, 0, 5000, 600, true));
            // The retry comes after 4 seconds: at 3.9 no request has gone out, at 4.1 one has. Its
            // answer is state 2, and the screen that is already open moves on to it.
            frame(3.9f);
            EXPECT_EQ(server().count(57), before);
            frame(0.2f);
            ASSERT_TRUE(settle());
            EXPECT_EQ(server().count(57), before + 1);
            EXPECT_EQ(flow->getChampionshipState(), 2);
        }
        while (top() != flow) {
            QuorvelLib::Director::popScene();
            frame();
        }
        QuorvelLib::Director::popScene();
        frame();
        ASSERT_TRUE(settle());
    }
}

TEST_F(CupProgressTest, ALostSignUpIsToldAndTheSignUpPanelComesBack) {
    auto* screen = openSignUp(true, 0, 100000, 10);
    wait(0.5);
    EXPECT_TRUE(shown("n1"));
    // This answer reports two changes at once, state 3 and a lost sign-up. The loss is told first
    // and the state stays 0; moving on is left to the next answer.
    server().answer(57, stateAnswer(3, 0, 200000, 20, false));
    screen->getChampionshipStateTime();
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogTitle(), text(84));
    EXPECT_EQ(dialogMessage(), text(85));
    EXPECT_FALSE(screen->getIsSignUp());
    EXPECT_EQ(screen->getChampionshipState(), 0) << "not moved on in that answer";
    // Closing the dialog shows the screen again, which asks at once; that answer moves on.
    server().answer(57, stateAnswer(1, 0, 200000, 30, false));
    pressDialogButton(40);
    ASSERT_TRUE(settle());
    frame();
    auto* flow = dynamic_cast<tq::MenuChampionshipFlow*>(top());
    ASSERT_NE(flow, nullptr);
    EXPECT_FALSE(flow->getIsSignUp());
    EXPECT_TRUE(shown("notJoin"));
}

TEST_F(CupProgressTest, StepTitlesNameTheRoundAndThePhase) {
    // States up to 11 go in pairs: text 86 + state / 2 names the round and 92 or 93 the phase,
    // even or odd. State 7 gives 86 + 3 = 89 followed by 93. State 12 has text 94 alone, and 13
    // and 14 lie past the last round, so just the phase is left.
    for (int state = 0; state <= 14; ++state) {
        SCOPED_TRACE(state);
        std::string expected;
        if (state == 12)
            expected = text(94);
        else
            expected = (state <= 11 ? text(86 + state / 2) : "") + text(state % 2 ? 93 : 92);
        EXPECT_EQ(tq::MenuChampionshipBase::stepTitleOf(state), expected);
    }
    openFlow(7, false);
    EXPECT_EQ(textOf("steptitle"), text(89) + text(93));
}

TEST_F(CupProgressTest, TheSignUpScreenShowsItsPanelSignsUpAndAsksForTheSeasonBefore) {
    // Season 0, the first one, is chosen for the last-season request at the end of the test.
    auto* screen = openSignUp(false, 0, 100000, 10, 0);
    wait(0.5);
    EXPECT_TRUE(shown("n0"));
    EXPECT_FALSE(shown("n1"));
    EXPECT_EQ(textOf("prcie"), "20");
    EXPECT_EQ(textOf("r0"), "500");
    EXPECT_EQ(textOf("championName"), "Old Champs");
    EXPECT_TRUE(seen("onSignUp"));
    EXPECT_EQ(missingGlyphs(), 0) << testing::PrintToString(textsWithMissingGlyphs());
    picture("cups-sign-up-panel");

    // A positive Result refuses the sign-up. Its message is shown, the flag stays off and the
    // panel n0 remains, so the same button can be pressed again.
    ts::signUpChampion::Response refused;
    refused.__set_Result(3);
    refused.__set_Message("Signed up elsewhere");
    server().answer(66, refused);
    ASSERT_EQ(focusedNode(), find("onSignUp"));
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialogMessage(), "Signed up elsewhere");
    pressDialogButton(40);
    ASSERT_TRUE(settle());  // shown again, the screen asks for the state
    EXPECT_FALSE(screen->getIsSignUp());
    EXPECT_TRUE(shown("n0"));

    // Result is left at its default, which counts as accepted. The dialog then has title 49, and
    // n1 takes the place of n0.
    ts::signUpChampion::Response accepted;
    accepted.__set_Message("Welcome");
    server().answer(66, accepted);
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(dialogTitle(), text(49));
    pressDialogButton(40);
    ASSERT_TRUE(settle());
    wait(0.5);
    EXPECT_TRUE(screen->getIsSignUp());
    EXPECT_TRUE(shown("n1"));
    EXPECT_FALSE(shown("n0"));

    // The first season's last-season button asks for season -1 all the same.
    server().answer(58, ts::getChampionshipVsMap::Response());
    ASSERT_TRUE(tap("LastSeason"));
    ASSERT_TRUE(settle());
    ts::getChampionshipVsMap::Request sent;
    ASSERT_TRUE(server().sent(58).back().decode(sent));
    // 0 - 1 = -1 is sent as it is, and the chart opens with it. The last-season button in the cup
    // list behaves differently and sends nothing for a cup in season 0.
    EXPECT_EQ(sent.Season, -1);
    EXPECT_EQ(sent.ChampionshipId, 7);
    auto* chart = dynamic_cast<tq::MenuChart16*>(top());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->getSeason(), -1);
}

TEST_F(CupProgressTest, TheProgressButtonsFollowTheStateAndTheSignUp) {
    struct Case {
        int state;
        bool signedUp;
        bool checkTeam, formation;
    };
    // A signed-up club sees btnCheckTeam while a round is played (1) and btnFormation while one is
    // prepared (4). Without the sign-up neither shows, whatever the phase (5 and 6), and the
    // closed cup (12) shows neither even to a club that signed up.
    const Case cases[] = {{1, true, true, false},
                          {4, true, false, true},
                          {5, false, false, false},
                          {6, false, false, false},
                          {12, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        openFlow(c.state, c.signedUp);
        wait(0.5);
        EXPECT_EQ(shown("btnCheckTeam"), c.checkTeam);
        EXPECT_EQ(shown("btnFormation"), c.formation);
        EXPECT_EQ(shown("notJoin"), !c.signedUp);
        // A club that did not sign up is not told it is still in the running.
        EXPECT_EQ(shown("washout"), c.signedUp);
        EXPECT_EQ(shown("s1"), c.state % 2 == 1);
        // The closed cup has no next round to prepare for.
        EXPECT_EQ(shown("s0"), c.state % 2 == 0 && c.state != 12);
        // nodeCB is hidden in the closed cup and the two remaining buttons move to new places.
        EXPECT_EQ(shown("nodeCB"), c.state != 12);
        if (c.state == 12) {
            // The two buttons close up where the holder stood.
            EXPECT_NEAR(find("btnSchedule")->getPositionX(), 532.0f, 0.5f);
            EXPECT_NEAR(find("btnChart16")->getPositionX(), 832.0f, 0.5f);
        }
        ASSERT_TRUE(settle());
        QuorvelLib::Director::popScene();
        frame();
        ASSERT_TRUE(settle());
    }
}

TEST_F(CupProgressTest, ResultsComeEveryTenSecondsUntilTheCloseAndAnEliminationTakesTheLineUpAway) {
    auto* flow = openFlow(5, true, 100000);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().count(68), 1u);
    ts::getChampionshipResults::Request sent;
    ASSERT_TRUE(server().sent(68).back().decode(sent));
    EXPECT_EQ(sent.ChampionshipInstanceId, 42);
    EXPECT_EQ(sent.GuildId, -1);
    // 9.0 + 0.5 = 9.5 seconds, still short of ten, so just the request from the opening has gone
    // out. The 0.6 added below makes 10.1 and brings the second, which is why the elimination is
    // queued in between.
    frame(9.0f);
    frame(0.5f);
    EXPECT_EQ(server().count(68), 1u);
    ts::getChampionshipResults::Response out;
    out.__set_WashedOut(true);
    server().answer(68, out);
    frame(0.6f);
    ASSERT_TRUE(settle());
    frame();
    EXPECT_EQ(server().count(68), 2u);
    // An elimination moves the line-up holder far below the screen instead of hiding it, so the
    // test looks at its position. The schedule stays within reach.
    EXPECT_FLOAT_EQ(find("nodeCB")->getPositionY(), -102400.0f);
    EXPECT_FALSE(shown("washout"));
    EXPECT_TRUE(shown("btnSchedule"));
    EXPECT_TRUE(flow->getIsWashedOut());

    // The cup closes with 100000 as its end, so the window is still open and the 11 seconds that
    // follow are longer than the results interval: the missing request is due to state 12 alone.
    flow->gotoNextChampionshipStep(12, 0, 100000, 100);
    const size_t asked = server().count(68);
    frame(11.0f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server().count(68), asked) << "a closed cup asks for no results";
}

TEST_F(CupProgressTest, TheLineUpOpensAtOnceWithAFetchedStoreAndAfterTheFetchWithout) {
    // Marks the line-up as not fetched, so the first tap has to send request 62 and open the
    // line-up screen once the answer is stored.
    store().getChampionFormation().isSet = false;
    openFlow(3, true);
    ASSERT_TRUE(settle());
    ts::getChampionTeamFormation::Response formations;
    formations.FormationList[2].__set_FormationId(2);
    formations.__set_currentFormationId(2);
    server().answer(62, formations);
    ASSERT_TRUE(tap("btnCheckTeam"));
    ASSERT_TRUE(settle());
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuFormation));
    EXPECT_EQ(tq::MenuFormation::s_isEnableEditing, 0) << "the check-team view is read-only";
    EXPECT_TRUE(store().getChampionFormation().isSet);
    EXPECT_EQ(store().getChampionFormation().currentFormationId, 2);
    EXPECT_EQ(store().getCurFormationType(), 1);
    QuorvelLib::Director::popScene();
    frame();
    ASSERT_TRUE(settle());  // shown again, the screen asks for the state

    auto* flow = dynamic_cast<tq::MenuChampionshipFlow*>(top());
    ASSERT_NE(flow, nullptr);
    // State 4 prepares a round, so btnFormation takes over from the btnCheckTeam of state 3. The
    // line-up is in the store by now, and the button opens it without a further request 62, this
    // time for editing.
    flow->gotoNextChampionshipStep(4, 0, 10000, 100);
    wait(0.5);
    const size_t fetched = server().count(62);
    ASSERT_TRUE(tap("btnFormation"));
    frame();
    EXPECT_TRUE(topIs(ScreenType::MenuFormation));
    EXPECT_EQ(server().count(62), fetched) << "the store is present";
    EXPECT_EQ(tq::MenuFormation::s_isEnableEditing, 1);
}

TEST_F(CupProgressTest, TheArrowsRunAgainstTheRegistrationOrderAndTheScheduleShows) {
    openFlow(5, true);
    ASSERT_TRUE(settle());
    frame();
    ASSERT_EQ(focusedNode(), find("btnCheckTeam"));
    // Left goes from btnCheckTeam to btnSchedule and on to btnChart16, and Right goes back by one.
    // The focus ends on btnSchedule, which the Enter below relies on.
    press(Key::Left);
    EXPECT_EQ(focusedNode(), find("btnSchedule"));
    press(Key::Left);
    EXPECT_EQ(focusedNode(), find("btnChart16"));
    press(Key::Right);
    EXPECT_EQ(focusedNode(), find("btnSchedule"));

    ts::getChampionshipSchedule::Response schedule;
    schedule.Schedule = {"Last 16 10:40", "Final 11:40"};
    server().answer(59, schedule);
    press(Key::Enter);
    ASSERT_TRUE(settle());
    frame();
    ts::getChampionshipSchedule::Request sent;
    ASSERT_TRUE(server().sent(59).back().decode(sent));
    // The schedule is asked for by the championship id, 8, and not by the instance id 42.
    EXPECT_EQ(sent.ChampionshipId, 8);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_TRUE(seenTextContaining("Final 11:40"));
}

}  // namespace
