#pragma once
// The guild team's formation view, opened by the guild home. It carries the guild team's two
// management operations: the captain choice (managers and the leader) and the formation list
// (the leader), where a chosen formation is voted for the guild. No widget of its layout starts
// them; Back or "fanhui" closes it.
//
// Layout "res/uis/ccbTeamManage.csb" (the line-up's file), its animation "union" played once.
#include "ui/MenuCommon.h"

namespace tq {

class MenuUnionFormation : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbTeamManage.csb";

    virtual void registerCallBackFuncs() {}
    using MenuCommon::onBack;
    virtual void onBack(engine::Ref* sender);
    virtual void onSetPlayer(engine::Ref*) {}
    // The guild team's captain, by the replacement screen in its captain and guild modes; a
    // member without a role is told that only managers choose (text 477).
    virtual void onCaption(engine::Ref* sender);
    virtual void onSelectPlayer(engine::Ref*, engine::ui::TouchEventType) {}
    virtual void onRemove(engine::Ref*, engine::ui::TouchEventType) {}
    virtual void onReset(engine::Ref*, engine::ui::TouchEventType) {}
    virtual void onDetailInfo(engine::Ref*) {}
    // The formation list for the leader (role 2); anyone else is told that only the leader
    // changes it (text 22307).
    virtual void onFormations(engine::Ref* sender, engine::ui::TouchEventType type);

    bool onInit() override;
    void onEnterExt() override {}
    void onUpdate(float dt) override;
    void back() override;

    void initMyUnionFormation() {}
    void setFavoriteFormation(int) {}
    void replacePlayer() {}
    void setFormationPlayers() {}
    void initButtonlist() {}

    int getSlotIndex() const { return slotIndex; }

private:
    // The user's role in the guild: 0 without an own member entry.
    static int ownRole();

    int slotIndex = -1;
};

}  // namespace tq
