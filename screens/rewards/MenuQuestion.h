#pragma once
// One quiz question: its text and options (A, B, ...), a 25-second limit counted down each frame
// (a daily sheet sends the time-out as answer −1; a one-time sheet waits at 0), the chosen option
// sent to the server (answerWinningQuestions, 155), which judges it; the verdict plays, then the
// next question or the result takes this screen's place.
//
// A refused answer (a negative result, an answer that does not decode) shows the failure
// dialog and leaves the question as after a lost answer: nothing marked, no verdict, the answer
// pending and the timer stopped; the player leaves with back, and the next visit resumes from
// the server's sheet.
//
// Layout "res/uis/ccbQuestion.csb" (timeline "result"); options "res/uis/ctrls/CtrlOption.csb".
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuQuestion : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbQuestion.csb";
    static constexpr const char* kOptionLayout = "res/uis/ctrls/CtrlOption.csb";
    static constexpr int kAnswerCode = 155;
    static constexpr double kTimeLimit = 25.0;
    static constexpr float kOptionsTop = 280.0f;
    static constexpr float kOptionPitch = 67.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    virtual int getQuestionIndex() const { return questionIndex; }
    virtual void setQuestionIndex(int index) { questionIndex = index; }
    virtual double getTimeLimit() const { return timeLimit; }
    virtual void setTimeLimit(double seconds) { timeLimit = seconds; }

    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);
    // Sends the answer key (−1: the time ran out).
    void answer(int key);
    void onClose();
    void nextQuestion();

    bool isTimerRunning() const { return timerRunning; }
    bool isAnswerPending() const { return answerPending; }
    keyControl_gezi& getOptionFocus() { return optionFocus; }

private:
    int questionIndex = 0;
    double timeLimit = 0;
    bool timerRunning = true;
    bool answerPending = false;
    keyControl_gezi optionFocus;
};

}  // namespace tq
