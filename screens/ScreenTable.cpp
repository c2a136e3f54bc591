#include "screens/ScreenTable.h"

#include "screens/login/MenuAccountEnter.h"
#include "screens/login/MenuCreateNewPlayer.h"
#include "screens/login/MenuDengLv.h"
#include "ui/ScreenCreators.h"

namespace tq {

void installScreenTable() {
    ScreenCreators& creators = ScreenCreators::shared();
    // One line per screen that another subsystem opens, with the screen's header included
    // above. A type without a line here is shown by a stand-in.
    creators.add<MenuAccountEnter>(ScreenType::MenuAccountEnter);
    creators.add<MenuCreateNewPlayer>(ScreenType::MenuCreateNewPlayer);
    creators.add<MenuDengLv>(ScreenType::MenuDengLv);
}

}  // namespace tq
