// The guild team's formation view (MenuUnionFormation.h). Layout "res/uis/ccbTeamManage.csb".
#include "screens/social/MenuUnionFormation.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "screens/social/MenuUnionFormations.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

bool MenuUnionFormation::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    nodeplayanim(kLayout, getRootNode(), "union", false);
    return true;
}

void MenuUnionFormation::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuUnionFormation::onBack(engine::Ref*) {
    QuorvelLib::Director::popScene();
}

void MenuUnionFormation::back() {
    onBack(nullptr);
}

// Takes the role from the user's own member entry. A user without an entry counts as role 0, the
// same as a member without a role, so both operations below refuse them.
int MenuUnionFormation::ownRole() {
    const clubsim::structs::structGuildMember* self = data()->getGuildMemberSelf();
    return self ? int(self->Role) : 0;
}

void MenuUnionFormation::onCaption(engine::Ref*) {
    if (ownRole() == 0) {
        MessageBoxEx_Tq::showOk("", QuorvelLib::TextManager::sharedTextManager()->getText(477), nullptr,
                                nullptr);
        return;
    }
    slotIndex = 0;
    // The replacement screen gets pointers into the stored guild, not copies: what it changes
    // through them changes the team in GlobalData directly.
    clubsim::structs::Userteam* team = &data()->getMyGuild().GuildTeam;
    // A guild team without an entry for its formation gets an empty one.
    clubsim::structs::TeamFormation* formation = &team->Formations[team->CurrentFormationId];
    // The captain is null when the formation's Captain id is not among the team's Players, so the
    // replacement screen can be opened with no current captain.
    auto found = team->Players.find(formation->Captain);
    clubsim::structs::Player* captain = found == team->Players.end() ? nullptr : &found->second;
    const int slot = slotIndex;
    // The lambda captures the pointers and the slot by value because it may run after this
    // method's locals are gone. The cast leaves a screen that does not implement
    // ReplacePlayerEntry without a target.
    ScreenCreators::shared().push(ScreenType::MenuReplacePlayer, [=](QuorvelLib::Scene* scene) {
        if (auto* entry = dynamic_cast<ReplacePlayerEntry*>(scene))
            entry->setReplaceTarget(team, formation, captain, slot, true, true);
    });
}

void MenuUnionFormation::onFormations(engine::Ref*, engine::ui::TouchEventType) {
    if (ownRole() != 2) {
        MessageBoxEx_Tq::showOk("", QuorvelLib::TextManager::sharedTextManager()->getText(22307), nullptr,
                                nullptr);
        return;
    }
    // The formation in use has to be set before the push: the grid reads this static in its onInit
    // and while building its tiles, and gets no other argument.
    MenuUnionFormations::setCurrentFormationId(data()->getMyGuild().GuildTeam.CurrentFormationId);
    QuorvelLib::pushScreen<MenuUnionFormations>();
}

}  // namespace tq
