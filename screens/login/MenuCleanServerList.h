#pragma once
// The server picker of club creation: one item per server of the server list, in id order; the
// chosen one is marked and stored as the state store's current server at once, and back returns
// to club creation, which shows the new server's name.
//
// Layouts "res/uis/ccbCleanServerList.csb" ("grdServers") and "res/uis/ctrls/CtrlServerItem.csb"
// ("name", "selected", "onSelect", "bgSelect", "bgNormal").
#include "ui/MenuCommon.h"

namespace tq {

class MenuCleanServerList : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbCleanServerList.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlServerItem.csb";
    static constexpr float kItemStep = 290.0f;
    static constexpr float kItemY = 300.0f;

    bool onInit() override;
    void onUpdate(float dt) override;

    // Unmarks the current choice, makes the server the current one and marks it.
    void selectServer(int serverId);
    void onSelect(engine::Ref* sender, engine::ui::TouchEventType type);
};

}  // namespace tq
