// The quiz, opened from the main menu's quiz button with the sheet answered by the test's
// server: the entry screen's offer, a question's options, countdown, answer and verdict, the
// result's figures, and a refused answer leaving the question pending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answerWinningQuestions_types.h"
#include "getWinningQuestions_types.h"
#include "platform/engine/Director.h"
#include "screens/rewards/MenuKnowledgeChallenge.h"
#include "screens/rewards/MenuQAResult.h"
#include "screens/rewards/MenuQuestion.h"
#include "tests/screens/hub_test_support.h"

namespace {

using hubtest::Key;
using tq::ScreenType;
namespace ts = clubsim::transport;
namespace cs = clubsim::structs;

// A question of four options, option `correct` right; answered with `chosen` (0: not yet).
cs::structQuestion question(int id, int correct, int chosen = 0) {
    // Answer keys run from 1 to 4, so a chosen of 0 matches no option: question(5, 1) comes out
    // unanswered with nothing selected, while question(2, 1, 2) is answered wrongly, option 2
    // picked and option 1 right.
    cs::structQuestion q;
    q.__set_questionId(id);
    q.__set_title("Question text " + std::to_string(id));
    q.__set_isAnswered(chosen != 0);
    for (int key = 1; key <= 4; ++key) {
        cs::structAnswer a;
        a.__set_answerId(static_cast<int8_t>(key));
        a.__set_option("Option " + std::to_string(key));
        a.__set_isCorrect(key == correct);
        a.__set_selected(key == chosen);
        q.AnswerMap[key] = a;
    }
    return q;
}

ts::getWinningQuestions::Response sheetAnswer(const std::vector<cs::structQuestion>& questions,
                                              cs::SHEET_TYPE::type type = cs::SHEET_TYPE::ST_DAILY) {
    // The sheet id is fixed at 9, the value a test later expects back in the answer request.
    ts::getWinningQuestions::Response answer;
    answer.Sheet.__set_sheetId(9);
    answer.Sheet.__set_SheetType(type);
    answer.Sheet.__set_QuestionList(questions);
    return answer;
}

// A result of 0 is an accepted answer, right or wrong by `correct`; the refusal test passes -3.
// The message is filled in for both kinds, so the result is what tells them apart.
ts::answerWinningQuestions::Response verdict(int result, bool correct, int diamonds = 0,
                                             int sheetDiamonds = 0) {
    ts::answerWinningQuestions::Response answer;
    answer.__set_Result(static_cast<int8_t>(result));
    answer.__set_Message("The quiz is closed.");
    answer.__set_isCorrect(correct);
    answer.QuestionReward.__set_HardMoney(diamonds);
    answer.SheetReward.__set_HardMoney(sheetDiamonds);
    return answer;
}

// A test calls openQuiz, then pressOffer, then choose for an option. Each helper works on whatever
// screen is on top, so that order matters.
class QuizTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The bonus texts rest on these two amounts: four right of five give 4 * 10 = 40, and five
        // of five give 5 * 10 + 50 = 100.
        store().getGlobalVals().waRewardOnce.__set_HardMoney(10);
        store().getGlobalVals().waRewardAll.__set_HardMoney(50);
    }

    // The main menu's quiz button pressed by remote; the sheet answered.
    tq::MenuKnowledgeChallenge* openQuiz(const ts::getWinningQuestions::Response& sheet) {
        hub_ = openHub();
        // The answer is registered before the button is pressed, so the request the press raises
        // finds it.
        server().answer(154, sheet);
        pressHubButton(hub_, "zhishidajiangsai");
        untilRunning(top());
        settle();
        frame();
        return dynamic_cast<tq::MenuKnowledgeChallenge*>(top());
    }

    // The entry screen's offer pressed by remote; the screen that slid in.
    QuorvelLib::Scene* pressOffer() {
        press(Key::Enter);
        // Both conditions are needed: the slide must be over and the running scene must be the top
        // one. The result of the wait is not checked here, so callers test the type of the screen
        // they get.
        stepUntil(
            [this] { return !engine::Director::shared().isRunningTransitionScene() && running() == top(); });
        frame();
        return top();
    }

    // Options are found by answer key, 1 to 4, as their tag in the grid. The result is null when
    // the grid or the option is not there.
    engine::Node* option(int key) {
        engine::Node* grid = find("grdOptions");
        return grid ? grid->getChildByTag(key) : nullptr;
    }

    // The focus moved to an option by remote, then Enter.
    void choose(int key) {
        // The focus sits on the option's "onSelect" child and not on the option node itself.
        engine::Node* button = option(key) ? option(key)->getChildByName("onSelect") : nullptr;
        ASSERT_NE(button, nullptr);
        // Going up first and then down finds the button from any starting row: four presses are
        // enough to cross a column of four options.
        for (int i = 0; i < 4 && focusedNode() != button; ++i) press(Key::Up);
        for (int i = 0; i < 4 && focusedNode() != button; ++i) press(Key::Down);
        // Checked before Enter, so that a wrong option is not submitted. A failed ASSERT returns
        // from this helper alone; the calling test goes on.
        ASSERT_EQ(focusedNode(), button);
        press(Key::Enter);
    }

    // Set again by each openQuiz; tests compare it with the top screen to see that Back or OK led
    // to the main menu.
    tq::MenuMain* hub_ = nullptr;
};

// The count stops at the first unanswered question. In "out of order" questions 1 and 3 are
// answered, yet the count is 1 and question 2 is offered. An empty sheet has nothing to ask and
// goes to the result.
TEST_F(QuizTest, TheEntryOffersTheFirstUnansweredQuestionOrTheResult) {
    const struct {
        const char* name;
        std::vector<cs::structQuestion> questions;
        bool challenge;
        int answered;
    } cases[] = {
        {"4 of 5",
         {question(1, 1, 1), question(2, 1, 2), question(3, 1, 1), question(4, 1, 1), question(5, 1)},
         true,
         4},
        {"5 of 5",
         {question(1, 1, 1), question(2, 1, 2), question(3, 1, 1), question(4, 1, 1), question(5, 1, 3)},
         false,
         5},
        {"out of order", {question(1, 1, 1), question(2, 1), question(3, 1, 1)}, true, 1},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tq::MenuKnowledgeChallenge* entry = openQuiz(sheetAnswer(c.questions));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getAnsweredCount(), c.answered);
        EXPECT_EQ(shown("btnChallenge"), c.challenge);
        EXPECT_EQ(shown("btnCheckResult"), !c.challenge);
        EXPECT_TRUE(seen(c.challenge ? "btnChallenge" : "btnCheckResult"));
        // The newest request is taken, as the loop opens the quiz once for each case.
        ts::getWinningQuestions::Request request;
        ASSERT_TRUE(server().sent(154).back().decode(request));
        EXPECT_EQ(request.SheetType, 0);
        QuorvelLib::Scene* next = pressOffer();
        if (c.challenge) {
            auto* asked = dynamic_cast<tq::MenuQuestion*>(next);
            ASSERT_NE(asked, nullptr);
            // The index counts from 0 and the label from 1: with four answered, the index is 4 and
            // the label reads "Question 5".
            EXPECT_EQ(asked->getQuestionIndex(), c.answered);
            EXPECT_EQ(textOf("num"), "Question " + std::to_string(c.answered + 1));
        } else {
            ASSERT_NE(dynamic_cast<tq::MenuQAResult*>(next), nullptr);
        }
        press(Key::Back);
        untilRunning(top());
        EXPECT_EQ(top(), hub_) << "the quiz screens replace one another over the main menu";
    }
}

TEST_F(QuizTest, AQuestionShowsItsOptionsAndTheVerdictThenTheNextQuestion) {
    openQuiz(sheetAnswer({question(1, 2, 2), question(2, 3), question(3, 1)}));
    auto* asked = dynamic_cast<tq::MenuQuestion*>(pressOffer());
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->getQuestionIndex(), 1);
    // The rows are 67 apart with option 1 at the top: 213, 146, 79, 12.
    const std::vector<float> ys = {213, 146, 79, 12};
    for (int key = 1; key <= 4; ++key) {
        SCOPED_TRACE(key);
        ASSERT_NE(option(key), nullptr);
        EXPECT_FLOAT_EQ(option(key)->getPositionX(), 8);
        EXPECT_FLOAT_EQ(option(key)->getPositionY(), ys[size_t(key - 1)]);
        // Keys map to letters from A, so key 3 shows "C".
        EXPECT_EQ(textOf("index", option(key)), std::string(1, char('A' + key - 1)));
        EXPECT_TRUE(seen(find("title", option(key))));
    }
    EXPECT_EQ(textOf("question"), "Question text 2");
    EXPECT_EQ(textOf("correctCount"), "1");
    EXPECT_EQ(textOf("bonusCount"), "Bonus: 10 diamonds");
    EXPECT_TRUE(shown("lbl2")) << "every earlier answer was right";
    EXPECT_EQ(missingGlyphs(), 0);
    picture("quiz-question");

    // The answer is held back so that the state between sending and verdict can be checked:
    // pending, with the clock stopped.
    server().answerHeld(155, verdict(0, true, 10));
    choose(3);
    ASSERT_TRUE(untilHeld(1));
    EXPECT_TRUE(asked->isAnswerPending());
    EXPECT_FALSE(asked->isTimerRunning());
    choose(1);  // a second tap while the first answer is out changes nothing
    server().http().releaseAll();
    settle();
    ASSERT_EQ(server().sent(155).size(), 1u);
    ts::answerWinningQuestions::Request request;
    ASSERT_TRUE(server().sent(155)[0].decode(request));
    EXPECT_EQ(request.sheetId, 9);
    EXPECT_EQ(request.questionId, 2);
    EXPECT_EQ(int(request.answerId), 3);
    EXPECT_TRUE(shown("nodeCorrect"));
    EXPECT_FALSE(shown("nodeWrong"));
    // The verdict is written back to the stored sheet. List index 1 is question 2, and the map key
    // is the chosen answer.
    EXPECT_TRUE(store().getSheet().QuestionList[1].AnswerMap[3].selected);
    EXPECT_TRUE(store().getSheet().QuestionList[1].AnswerMap[3].isCorrect);
    picture("quiz-verdict");

    // The verdict plays for a second, then the next question slides in.
    stepUntil([this, asked] { return top() != asked && running() == top(); });
    auto* third = dynamic_cast<tq::MenuQuestion*>(top());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getQuestionIndex(), 2);
    // The new screen counts the answer just given: question 1 was right beforehand and question 2
    // was right now.
    EXPECT_EQ(textOf("correctCount"), "2");
    // Result 0 with isCorrect false is an accepted wrong answer, so the quiz still moves on,
    // unlike after a refusal.
    server().answer(155, verdict(0, false));
    choose(4);
    settle();
    EXPECT_TRUE(shown("nodeWrong"));
    stepUntil([this, third] { return top() != third && running() == top(); });
    ASSERT_NE(dynamic_cast<tq::MenuQAResult*>(top()), nullptr) << "after the last question, the result";
}

TEST_F(QuizTest, ADailyQuestionTimesOutOnceAOneTimeQuestionWaits) {
    openQuiz(sheetAnswer({question(1, 1), question(2, 1)}));
    auto* asked = dynamic_cast<tq::MenuQuestion*>(pressOffer());
    ASSERT_NE(asked, nullptr);
    // The clock starts at 25 once the slide-in is over.
    EXPECT_GT(asked->getTimeLimit(), 24.0);
    EXPECT_LE(asked->getTimeLimit(), 25.0);
    // The label shows whole seconds with the fraction dropped, so a clock just under 25 reads
    // "24".
    EXPECT_EQ(textOf("time"), "24");
    server().answer(155, verdict(0, false));
    // This leaves at most half a second of the 25: the label already reads "0", but nothing has
    // been sent yet.
    wait(24.5);
    EXPECT_EQ(server().count(155), 0u);
    EXPECT_EQ(textOf("time"), "0");
    ASSERT_TRUE(stepUntil([asked] { return asked->isAnswerPending(); }));
    settle();
    EXPECT_EQ(server().count(155), 1u) << "sent once";
    ts::answerWinningQuestions::Request request;
    ASSERT_TRUE(server().sent(155)[0].decode(request));
    // A time-out is sent as an answer with the id -1, which matches no option key.
    EXPECT_EQ(int(request.answerId), -1);
    EXPECT_TRUE(shown("nodeTimeOut"));
    stepUntil([this, asked] { return top() != asked && running() == top(); });
    EXPECT_NE(dynamic_cast<tq::MenuQuestion*>(top()), nullptr);
    press(Key::Back);
    untilRunning(top());

    // A one-time sheet: no clock, the time stays at 0 and nothing is sent.
    openQuiz(sheetAnswer({question(1, 1)}, cs::SHEET_TYPE::ST_ONCE));
    asked = dynamic_cast<tq::MenuQuestion*>(pressOffer());
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(shown("timeNode"));
    EXPECT_EQ(textOf("lbl1"), text(376));
    // Longer than the 25 seconds of a daily question, so a running clock would have expired by
    // now.
    wait(30.0);
    EXPECT_DOUBLE_EQ(asked->getTimeLimit(), 0.0);
    // The count covers the whole test: the one request is the time-out of the daily sheet above.
    EXPECT_EQ(server().count(155), 1u);
    // Its answer credits the diamonds on the device and says so.
    server().answer(155, verdict(0, true, 10, 50));
    const int diamonds = user().HardMoney;
    choose(1);
    settle();
    // The single question is also the whole sheet, so both rewards are paid: 10 + 50 = 60.
    EXPECT_EQ(user().HardMoney, diamonds + 60);
}

TEST_F(QuizTest, ARefusedAnswerLeavesTheQuestionPendingAndBackLeaves) {
    openQuiz(sheetAnswer({question(1, 1), question(2, 1)}));
    auto* asked = dynamic_cast<tq::MenuQuestion*>(pressOffer());
    ASSERT_NE(asked, nullptr);
    const struct {
        const char* name;
        bool undecodable;
    } cases[] = {{"refused", false}, {"undecodable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.undecodable) {
            // The length is given because the text holds a zero byte; without it the string would
            // end after the first byte.
            server().answerBody(155, std::string("\x0b\x00\x02\xff\xff", 5));
        } else {
            server().answer(155, verdict(-3, false));
        }
        // Called directly and not by remote: the first case leaves the question pending, and a
        // pending question ignores taps, so the second case could not be sent with a key press.
        asked->answer(2);
        settle();
        // A refusal shows the failure dialog; an answer that does not decode is logged.
        if (!c.undecodable) {
            ASSERT_NE(dialog(), nullptr) << "the failure dialog";
            press(Key::Enter);
        }
        EXPECT_EQ(top(), asked);
        EXPECT_TRUE(asked->isAnswerPending());
        EXPECT_FALSE(asked->isTimerRunning());
        EXPECT_FALSE(shown("nodeWrong"));
        EXPECT_FALSE(store().getSheet().QuestionList[0].AnswerMap[2].selected) << "nothing marked";
        // Longer than the second a verdict plays before the next question slides in.
        wait(2.0);
        EXPECT_EQ(top(), asked) << "no move on";
    }
    choose(3);
    // The two requests are one from each case above; the tap on option 3 added none.
    EXPECT_EQ(server().count(155), 2u) << "taps stay ignored";
    press(Key::Back);
    untilRunning(top());
    EXPECT_EQ(top(), hub_);
}

// Every question in these sheets is answered, so the entry screen leads straight to the result.
// Four of five gives 80.0 %; the empty sheet gives 0.0 % and earns no whole-sheet bonus, although
// it has no wrong answer.
TEST_F(QuizTest, TheResultCountsTheSheet) {
    const struct {
        const char* name;
        std::vector<cs::structQuestion> questions;
        std::string correct, wrong, percent, bonus;
    } cases[] = {
        {"4 of 5",
         {question(1, 1, 1), question(2, 1, 1), question(3, 1, 1), question(4, 1, 1), question(5, 1, 2)},
         "4",
         "1",
         "80.0 %",
         "Bonus: 40 diamonds"},
        {"5 of 5",
         {question(1, 1, 1), question(2, 1, 1), question(3, 1, 1), question(4, 1, 1), question(5, 1, 1)},
         "5",
         "0",
         "100.0 %",
         "Bonus: 100 diamonds"},
        {"empty", {}, "0", "0", "0.0 %", "Bonus: 0 diamonds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openQuiz(sheetAnswer(c.questions));
        ASSERT_NE(dynamic_cast<tq::MenuQAResult*>(pressOffer()), nullptr);
        EXPECT_EQ(textOf("lblCorrect"), c.correct);
        EXPECT_EQ(textOf("lblWrong"), c.wrong);
        EXPECT_EQ(textOf("lblCorrectPercent"), c.percent);
        EXPECT_EQ(textOf("lblBonus"), c.bonus);
        EXPECT_TRUE(seen("lblCorrectPercent"));
        if (std::string(c.name) == "4 of 5") picture("quiz-result");
        press(Key::Enter);  // OK closes it
        untilRunning(top());
        EXPECT_EQ(top(), hub_);
    }
}

}  // namespace
