#include "screens/login/LoginScreens.h"

#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "game/AccountScreens.h"
#include "platform/engine/TransitionScene.h"
#include "screens/login/MenuIntro.h"
#include "screens/login/MenuLoginFlow.h"
#include "screens/login/MenuLoginMain.h"
#include "screens/login/RememberedPhoneLogin.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenRoles.h"

namespace tq {

namespace {

class LoginRoadScreens : public AccountScreens {
public:
    bool openAutoLogin(bool popAll) override {
        auto* flow = QuorvelLib::makeScreen<MenuLoginFlow>(
            [](MenuLoginFlow* made) { made->setStartState(MenuLoginFlow::LF_AUTO_LOGIN); });
        if (!flow) return false;
        if (popAll) {
            QuorvelLib::Director::popAllAndRunWithScene(flow);
        } else {
            QuorvelLib::Director::replaceScene(flow, engine::TransitionFade::create(0.8f, flow));
        }
        return true;
    }

    bool openAccountPicker() override {
        return ScreenCreators::shared().replace(ScreenType::MenuAccountEnter, [](QuorvelLib::Scene* scene) {
            if (auto* picker = dynamic_cast<AccountPickerEntry*>(scene)) picker->setRefreshAccounts(true);
        });
    }
};

}  // namespace

void installLoginScreens() {
    static LoginRoadScreens screens;
    AccountScreens::install(&screens);
    ScreenCreators& creators = ScreenCreators::shared();
    creators.add<MenuIntro>(ScreenType::MenuIntro);
    creators.add<MenuLoginFlow>(ScreenType::MenuLoginFlow);
    creators.add<MenuLoginMain>(ScreenType::MenuLoginMain);
    // The phone login and the account picker remember through the title screen's record.
    RememberedPhoneLogin::install(&MenuLoginMain::loadorsaveYonghuxieyi);
}

}  // namespace tq
