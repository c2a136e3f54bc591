#pragma once
// The number picker: a count between a minimum and a maximum chosen with a slider, minus and
// plus buttons (or the remote's left and right past the last button) and OK, which pops the
// picker and hands the count to the screen that opened it: the item shop buys that many, the
// bag uses that many.
//
// Mappings: the slider shows (count - 1) / (max - 1) × 100 percent, cut toward zero; a slider
// moved by the user gives percent / 100 × max, cut toward zero, at least the minimum. A
// maximum of 1 or less leaves the slider at 0. Setting the slider in code raises no slider
// event (the engine's rule), so the picker's own moves never feed back.
//
// Layout "res/uis/ccbNumberSelector.csb": buttons "onDec", "onInc", "btnok", slider "Slider",
// text "number".
#include "framework/Scene.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine {
namespace ui {
class Slider;
enum class SliderEventType;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuNumberSelector : public QuorvelLib::Scene {
public:
    static constexpr const char* kLayout = "res/uis/ccbNumberSelector.csb";

    // Made by the creation idiom with the four values and pushed; null when the picker cannot
    // be made or its layout did not load. The caller then sets itself as the picker's parent
    // screen.
    static MenuNumberSelector* show(int minimum, int maximum, int current, bool flag);

    bool onInit() override;
    void onUpdate(float dt) override;
    void left() override;
    void right() override;

    void onOk(engine::Ref* sender, engine::ui::TouchEventType type);
    void onDec(engine::Ref* sender, engine::ui::TouchEventType type);
    void onInc(engine::Ref* sender, engine::ui::TouchEventType type);
    void select(engine::Ref* sender, engine::ui::SliderEventType type);
    void updatenumber();

    int getMinNumber() const { return minNumber; }
    int getMaxNumber() const { return maxNumber; }
    int getCurNumber() const { return curNumber; }
    bool getExtraFlag() const { return extraFlag; }
    // The slider percent that shows the count.
    static int percentOf(int count, int maximum);
    // The count that a slider percent chooses.
    static int countOf(int percent, int minimum, int maximum);

private:
    void step(int delta);

    int minNumber = 0;
    int maxNumber = 100;
    int curNumber = 0;
    bool extraFlag = false;
    engine::ui::Slider* slider = nullptr;
    keyControl_gezi keyState;
};

}  // namespace tq
