#pragma once
// The quiz's result: correct and wrong answers of the stored sheet, the share of correct ones and
// the diamonds won (per correct answer, plus the whole-sheet bonus when every question of a
// sheet that has questions was answered correctly). "btnOk" closes it like back.
//
// Layout "res/uis/ccbKnowledgeResult.csb".
#include "ui/MenuCommon.h"

namespace tq {

class MenuQAResult : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbKnowledgeResult.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    void initbutton();
};

}  // namespace tq
