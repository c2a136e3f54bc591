#pragma once
// The chat's privacy panel, pushed over the chat by its privacy button: the switch that refuses
// private messages from strangers (kept in the saved settings, field CurrentUpdatePackId: 1
// refuses, 0 allows) and the button to the blacklist screen. The chat applies a changed
// setting with its next blacklist answer.
//
// Layout "res/uis/ccbChat_PingBi.csb": "Button_SiLiao" (the switch), "JinZhi" (shown while
// strangers are refused), "Button_PingBi" (the blacklist).
#include "ui/MenuCommon.h"

namespace tq {

class MenuChatPingBi : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChat_PingBi.csb";

    bool onInit() override;
    void initbutton();

private:
    void onJinZhiSiLiao(engine::Ref* sender, engine::ui::TouchEventType type);
    void onHeiMingDan(engine::Ref* sender, engine::ui::TouchEventType type);
    void showMark();
};

}  // namespace tq
