#pragma once
// The short show of the power a grade-league match uses: its animation plays once, then the
// match preview opens over it. The match choice puts it in its own place after setPower.
//
// Layout "res/uis/ccbGradeLeaguePowerEffect.csb": timeline animation "animation", text
// "powerEffect", node "rotateBall" (turning).
#include "ui/MenuCommon.h"

namespace tq {

class MenuGradeLeaguePowerEffect : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbGradeLeaguePowerEffect.csb";
    static constexpr const char* kAnimation = "animation";
    static constexpr float kSecondsPerTurn = 2.0f;

    virtual int getPower() const { return power; }
    virtual void setPower(int value) { power = value; }

    bool onInit() override;
    void onUpdate(float dt) override;
    // The animation's end: the match preview over this screen.
    void onEnd();

private:
    int power = 0;
};

}  // namespace tq
