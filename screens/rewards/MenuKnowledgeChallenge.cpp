// The quiz's entry screen (MenuKnowledgeChallenge.h). Layout "res/uis/ccbKnowledgeChallenge.csb".
#include "screens/rewards/MenuKnowledgeChallenge.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/SoundUtils.h"
#include "game/GlobalData.h"
#include "getWinningQuestions_types.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/Button.h"
#include "screens/rewards/MenuQAResult.h"
#include "screens/rewards/MenuQuestion.h"
#include "screens/rewards/QuizSheet.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr float kSlideSeconds = 0.3f;
const engine::Vec2 kFocusOffset(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

void replaceQuizScreen(QuorvelLib::Scene* next) {
    if (!next) return;
    QuorvelLib::Director::replaceScene(next, engine::TransitionSlideInR::create(kSlideSeconds, next));
}

// Setup does not wait for the sheet. The request goes out first, the buttons are wired and hidden,
// and onHttpRequestCompleted later shows the one that applies.
bool MenuKnowledgeChallenge::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    getQuestions();
    initbutton();
    return true;
}

void MenuKnowledgeChallenge::onUpdate(float dt) {
    // The base update is held back until a sheet has been taken. An answer that takeAnswer refuses
    // leaves loaded false, so the screen stays in its waiting state.
    if (loaded) MenuCommon::onUpdate(dt);
}

// The answer comes back to onHttpRequestCompleted, which recognises it by kSheetCode and takes
// down the hint shown here.
void MenuKnowledgeChallenge::getQuestions() {
    clubsim::transport::getWinningQuestions::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_SheetType(0);
    sendBinaryRequestone(kSheetCode, &request, nullptr);
    showWebHint();
}

void MenuKnowledgeChallenge::initbutton() {
    auto* challenge = seek<engine::ui::Button>(getRootNode(), "btnChallenge");
    auto* result = seek<engine::ui::Button>(getRootNode(), "btnCheckResult");
    if (challenge) {
        enableoutline(challenge);
        challenge->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onChallenge(sender, type); });
        registersimplebutton("", challenge, kFocusOffset);
    }
    if (result) {
        enableoutline(result);
        result->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onCheckResult(sender, type); });
        registersimplebutton("", result, kFocusOffset);
    }
    // Both buttons are registered and the focus attached before they are hidden; until the sheet
    // arrives nobody can tell which of them applies.
    initex(this);
    if (challenge) challenge->setVisible(false);
    if (result) result->setVisible(false);
}

void MenuKnowledgeChallenge::onHttpRequestCompleted(engine::HttpClient* client,
                                                    engine::HttpResponse* response) {
    // The base class sees each answer first, including failed ones and those of other requests;
    // the test below then lets through just the sheet.
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kSheetCode) return;
    hideWebHint();
    clubsim::transport::getWinningQuestions::Response answer;
    if (!takeAnswer(response, answer)) return;
    // The whole sheet goes into the shared data before a button is shown, so it is in place by the
    // time a tap can open the next quiz screen.
    data()->setSheet(answer.Sheet);
    answered = answeredCount(answer.Sheet);
    // With 5 questions and 2 answered the challenge button shows; with 5 answered the result
    // button does. An empty sheet gives 0 < 0, which is false, so it offers the result too.
    const bool more = answered < int(answer.Sheet.QuestionList.size());
    if (auto* challenge = seek<engine::Node>(getRootNode(), "btnChallenge")) challenge->setVisible(more);
    if (auto* result = seek<engine::Node>(getRootNode(), "btnCheckResult")) result->setVisible(!more);
    loaded = true;
}

void MenuKnowledgeChallenge::onChallenge(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    engine::Director::shared().setDepthTest(true);
    // The count of answered questions doubles as the index to open: after 2 answers, index 2 is
    // passed on. If the screen does not set up, the null result makes replaceQuizScreen leave this
    // one running.
    replaceQuizScreen(QuorvelLib::makeScreen<MenuQuestion>([this](MenuQuestion* question) {
        question->setQuestionIndex(answered);
    }));
}

void MenuKnowledgeChallenge::onCheckResult(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    replaceQuizScreen(QuorvelLib::makeScreen<MenuQAResult>());
}

}  // namespace tq
