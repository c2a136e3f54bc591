#pragma once
// The new-player intro: plays its animation once for a user with the tutorial ahead; at its end,
// or on skip, the nickname screen takes its place in its forced mode.
#include "platform/engine/ui/Widget.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuGameIntro : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbGameIntro.csb";

    bool onInit() override;
    void onUpdate(float dt) override;
    void initbutton();
    void onSkip(engine::Ref* sender, engine::ui::TouchEventType type);
    void onEnd();

private:
    bool ended = false;
};

}  // namespace tq
