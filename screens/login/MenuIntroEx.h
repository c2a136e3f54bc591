#pragma once
// The logo splash: one picture in the middle of the screen for one second, then the start-up
// scene (MenuIntro) runs alone in its place.
#include "ui/MenuCommon.h"

namespace tq {

class MenuIntroEx : public MenuCommon {
public:
    static constexpr const char* kLogo = "images/resui/buttons/OTT-LOGO.jpg";
    static constexpr float kShowSeconds = 1.0f;

    bool onInit() override;
    void onUpdate(float dt) override;

    float getCountdown() const { return countdown; }

private:
    float countdown = kShowSeconds;
    // The start-up scene was handed to the director; the switch happens at the next frame.
    bool leaving = false;
};

}  // namespace tq
