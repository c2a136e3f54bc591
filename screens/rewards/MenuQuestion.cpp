// One quiz question (MenuQuestion.h). Layouts "res/uis/ccbQuestion.csb" and
// "res/uis/ctrls/CtrlOption.csb".
#include "screens/rewards/MenuQuestion.h"

#include <string>

#include "answerWinningQuestions_types.h"
#include "framework/SoundUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/Director.h"
#include "platform/engine/HttpResponse.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/rewards/MenuKnowledgeChallenge.h"
#include "screens/rewards/MenuQAResult.h"
#include "screens/rewards/QuizSheet.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Runs one question of the sheet held in GlobalData, from showing its options to handing over to
// the next screen. A tap or an expired limit goes through answer, which sends the key and stops
// the clock; the response handler writes the judgement into the shared sheet and plays the
// verdict, whose end leads through onClose to nextQuestion. Each question is a new screen, so
// progress passes between them through the shared sheet and the question index. answerPending
// keeps taps from sending a second answer meanwhile.
constexpr const char* kClickSound = "res/sounds/Menu_click.mp3";
constexpr const char* kResultAnimation = "result";
const engine::Vec2 kFocusOffset(100, 0);

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

void show(engine::Node* root, const char* name, bool shown) {
    if (auto* node = seek<engine::Node>(root, name)) node->setVisible(shown);
}

bool isOnce(const clubsim::structs::structSheet& sheet) {
    return sheet.SheetType == clubsim::structs::SHEET_TYPE::ST_ONCE;
}

}  // namespace

// Returns an autoreleased screen on which onInit has not run yet. onInit reads questionIndex, so
// the caller sets the index first and then calls initChecked, as nextQuestion does.
MenuQuestion* MenuQuestion::create_noinit() {
    auto* question = new MenuQuestion();
    if (!question->setInitParams()) {
        delete static_cast<engine::Ref*>(question);
        return nullptr;
    }
    question->autorelease();
    return question;
}

bool MenuQuestion::onInit() {
    loadCSB(kLayout);
    answerPending = false;
    engine::Director::shared().setDepthTest(false);
    engine::Node* root = getRootNode();
    const clubsim::structs::structSheet& sheet = data()->getSheet();
    const int n = int(sheet.QuestionList.size());
    setText(root, "num", textWith(375, questionIndex + 1));
    if (questionIndex >= 0 && questionIndex < n) {
        const auto& question = sheet.QuestionList[size_t(questionIndex)];
        setText(root, "question", question.title);
        engine::Node* grid = seek<engine::Node>(root, "grdOptions");
        int r = 0;
        // Rows are placed by the running count r and not by the key, so gaps between keys leave no
        // empty rows. The first option lands at 280 - 67 = 213, the second at 146.
        for (const auto& [key, option] : question.AnswerMap) {
            engine::Node* control = engine::LayoutLoader::createNode(kOptionLayout);
            if (!control || !grid) break;
            ++r;
            // Keys are expected to start at 1: 64 + 1 is 'A' and 64 + 2 is 'B'.
            setText(control, "index", std::string(1, char(64 + key)));
            setText(control, "title", option.option);
            if (auto* button = seek<engine::ui::Button>(control, "onSelect")) {
                button->addTouchEventListener(
                    [this](engine::Ref* sender, TouchEventType type) { onSelect(sender, type); });
                optionFocus.registersimplebutton("", button, kFocusOffset);
            }
            // onSelect gets the answer key back from this tag through the button's parent, so the
            // tag must be the key and not the row number.
            control->setTag(key);
            control->setPosition(engine::Vec2(8.0f, kOptionsTop - kOptionPitch * float(r)));
            grid->addChild(control);
        }
    } else {
        engine::log("quiz question %d is not in the sheet (%d questions)", questionIndex, n);
    }

    // The limit has to be set before the onUpdate(0) below. The member starts at 0 with the timer
    // running, so on a sheet that is not one-time the call would otherwise count as a time-out and
    // send -1 at once. With the limit set, it just writes "25" before the first frame.
    timeLimit = kTimeLimit;
    onUpdate(0);
    optionFocus.initex(this, kFocusOffset);

    const int correct = correctCount(sheet);
    const int onceBonus = data()->getGlobalVals().waRewardOnce.HardMoney;
    setText(root, "correctCount", textWith(373, correct));
    setText(root, "bonusCount", textWith(374, onceBonus));
    if (isOnce(sheet)) {
        show(root, "timeNode", false);
        setText(root, "lbl1", QuorvelLib::TextManager::sharedTextManager()->getText(376));
        setText(root, "lbl2", textWith(377, n - correct));
    } else if (correct == questionIndex) {
        setText(root, "lbl2", textWith(378, n - correct));
    } else {
        show(root, "lbl2", false);
    }
    return true;
}

void MenuQuestion::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    if (timerRunning) {
        timeLimit -= double(dt);
        if (timeLimit <= 0) {
            timeLimit = 0;
            if (!isOnce(data()->getSheet())) {
                // With the timer stopped, the next frame cannot send the time-out again. On a
                // one-time sheet the timer keeps running, but the limit is set back to 0 each
                // frame and nothing is sent.
                timerRunning = false;
                answer(-1);
            }
        }
    } else if (timeLimit < 0) {
        timeLimit = 0;
    }
    // The fraction is cut off, so 24.9 shows as 24, and 0 is already shown during the last second.
    setText(getRootNode(), "time", std::to_string(int(timeLimit)));
}

void MenuQuestion::onSelect(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(kClickSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // answerPending stays set from sending until onClose, so further taps play the click sound but
    // send nothing.
    if (!button || !button->getParent() || answerPending) return;
    answer(button->getParent()->getTag());
}

void MenuQuestion::answer(int key) {
    answerPending = true;
    const clubsim::structs::structSheet& sheet = data()->getSheet();
    clubsim::transport::answerWinningQuestions::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_sheetId(sheet.sheetId);
    if (questionIndex >= 0 && size_t(questionIndex) < sheet.QuestionList.size())
        request.__set_questionId(sheet.QuestionList[size_t(questionIndex)].questionId);
    request.__set_answerId(int8_t(key));
    // The key is kept here because the response handler reads it back to know which option was
    // judged.
    getIntTable()["option"] = key;
    sendBinaryRequestone(kAnswerCode, &request, nullptr);
    showWebHint();
    timerRunning = false;
}

void MenuQuestion::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (!response->isSucceed() || requestCode(response) != kAnswerCode) return;
    hideWebHint();
    clubsim::transport::answerWinningQuestions::Response answer;
    // A refused answer stays pending (the failure dialog says why).
    if (!takeAnswer(response, answer)) return;

    clubsim::structs::structSheet& sheet = data()->getSheet();
    const int key = getIntTable()["option"];
    if (questionIndex >= 0 && size_t(questionIndex) < sheet.QuestionList.size()) {
        // The sheet is a reference to the shared one, so the next question's count sees this mark.
        // On a time-out the key is -1, and operator[] adds an entry if there is none under it,
        // which records the question as answered.
        clubsim::structs::structAnswer& chosen = sheet.QuestionList[size_t(questionIndex)].AnswerMap[key];
        chosen.__set_isCorrect(answer.isCorrect);
        chosen.__set_selected(true);
    }
    engine::Node* root = getRootNode();
    const int questionDiamonds = answer.QuestionReward.HardMoney;
    const int sheetDiamonds = answer.SheetReward.HardMoney;
    if (isOnce(sheet)) {
        auto& user = data()->getUserbase();
        // Widening to 64 bits before the addition keeps the sum of the two rewards from
        // overflowing before saturatingAdd limits the balance.
        user.HardMoney = saturatingAdd(user.HardMoney, int64_t(questionDiamonds) + sheetDiamonds);
        const std::string message =
            sheetDiamonds != 0 ? fillTexts(QuorvelLib::TextManager::sharedTextManager()->getText(380),
                                           {std::to_string(questionDiamonds), std::to_string(sheetDiamonds)})
                               : textWith(379, questionDiamonds);
        showRiseUpMsg(message, RiseUpMsgType_Text, false);
    } else if (key == -1) {
        show(root, "nodeTimeOut", true);
    } else if (answer.isCorrect) {
        showRiseUpMsg(textWith(379, questionDiamonds + sheetDiamonds), RiseUpMsgType_Text, false);
        show(root, "nodeCorrect", true);
    } else {
        show(root, "nodeWrong", true);
    }
    // The verdict's end is what moves the quiz on, so the player sees the result before the screen
    // is replaced.
    if (engine::Timeline* timeline = nodeplayanim(kLayout, root, kResultAnimation, false))
        timeline->setAnimationEndCallFunc(kResultAnimation, [this] { onClose(); });
}

void MenuQuestion::onClose() {
    answerPending = false;
    nextQuestion();
}

void MenuQuestion::nextQuestion() {
    const int n = int(data()->getSheet().QuestionList.size());
    // n is signed, so an empty sheet gives -1 here and goes to the result, where an unsigned size
    // would wrap round. Of five questions, indexes 0 to 3 open another question and index 4 opens
    // the result.
    if (questionIndex < n - 1) {
        MenuQuestion* next = create_noinit();
        if (!next) return;
        next->setQuestionIndex(questionIndex + 1);
        // The next question is already autoreleased, so it needs no delete on failure. The result
        // below is not autoreleased until it has initialised, and is therefore deleted by hand.
        if (!next->initChecked()) return;
        replaceQuizScreen(next);
        return;
    }
    auto* result = new MenuQAResult();
    if (!result->setInitParams() || !result->initChecked()) {
        delete static_cast<engine::Ref*>(result);
        return;
    }
    result->autorelease();
    replaceQuizScreen(result);
}

}  // namespace tq
