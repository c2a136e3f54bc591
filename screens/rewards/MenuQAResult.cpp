// The quiz's result (MenuQAResult.h). Layout "res/uis/ccbKnowledgeResult.csb".
#include "screens/rewards/MenuQAResult.h"

#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/rewards/QuizSheet.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

// Fills the quiz result screen from the sheet and reward settings held in GlobalData. onInit works
// out the counts, the share and the bonus once and writes them through this helper, which skips a
// text the layout lacks. The bonus is for display: no balance is changed here.
void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name)) text->setString(value);
}

}  // namespace

bool MenuQAResult::onInit() {
    loadCSB(kLayout);
    GlobalData* data = GlobalData::sharedGlobalData();
    const clubsim::structs::structSheet& sheet = data->getSheet();
    const int correct = correctCount(sheet);
    const int n = int(sheet.QuestionList.size());
    engine::Node* root = getRootNode();
    setText(root, "lblCorrect", textWith(373, correct));
    // Whatever is not counted as correct is shown as wrong, including a question without an
    // answer.
    setText(root, "lblWrong", textWith(373, n - correct));
    // An empty sheet has no share to divide: 0.0 %, and no whole-sheet bonus.
    const float percent = n > 0 ? float(correct) * 100.0f / float(n) : 0.0f;
    setText(root, "lblCorrectPercent", QuorvelLib::string_format("%.1f %%", double(percent)));
    // With 10 diamonds per correct answer and 20 for the whole sheet, 4 of 5 correct gives 40, and
    // 5 of 5 gives 50 + 20 = 70.
    int bonus = priceTimes(correct, data->getGlobalVals().waRewardOnce.HardMoney);
    if (n > 0 && correct == n) bonus = saturatingAdd(bonus, data->getGlobalVals().waRewardAll.HardMoney);
    setText(root, "lblBonus", textWith(374, bonus));
    initbutton();
    return true;
}

void MenuQAResult::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuQAResult::initbutton() {
    if (auto* ok = seek<engine::ui::Button>(getRootNode(), "btnOk")) {
        enableoutline(ok);
        ok->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onBack(sender, type); });
        registersimplebutton("", ok, engine::Vec2(100, 0));
    }
    initex(this);
}

}  // namespace tq
