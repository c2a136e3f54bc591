#include "screens/ScreenTable.h"

#include "screens/login/LoginScreens.h"
#include "ui/ScreenCreators.h"

namespace tq {

void installScreenTable() {
    ScreenCreators& creators = ScreenCreators::shared();
    // One line per screen as its subsystem lands, for example
    //     creators.add<MenuShopDiamond>(ScreenType::MenuShopDiamond);
    // with the screen's header included above. Until then every type is a stand-in.
    (void)creators;
    installLoginScreens();
}

}  // namespace tq
