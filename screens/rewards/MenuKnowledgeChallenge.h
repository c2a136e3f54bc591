#pragma once
// The quiz's entry screen, behind the main menu's quiz button: fetches the daily sheet
// (getWinningQuestions, 154) and then offers either the first unanswered question
// ("btnChallenge") or the result ("btnCheckResult"); each replaces this screen, so leaving any
// quiz screen returns to the main menu.
//
// Layout "res/uis/ccbKnowledgeChallenge.csb".
#include "ui/MenuCommon.h"

namespace tq {

class MenuKnowledgeChallenge : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbKnowledgeChallenge.csb";
    static constexpr int kSheetCode = 154;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void getQuestions();
    void initbutton();
    void onChallenge(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCheckResult(engine::Ref* sender, engine::ui::TouchEventType type);

    int getAnsweredCount() const { return answered; }
    bool isLoaded() const { return loaded; }

private:
    int answered = 0;
    bool loaded = false;
};

// Replaces the running quiz screen with the next one, sliding in from the right; nothing for
// null (a screen that did not set up).
void replaceQuizScreen(QuorvelLib::Scene* next);

}  // namespace tq
