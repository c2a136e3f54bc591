#include "screens/ScreenTable.h"

#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "ui/ScreenCreators.h"

namespace tq {

void installScreenTable() {
    ScreenCreators& creators = ScreenCreators::shared();
    // One line per screen as its subsystem lands, with the screen's header included above;
    // every type not listed here is a stand-in.
    creators.add<MenuChapter>(ScreenType::MenuChapter);
    creators.add<MenuStage>(ScreenType::MenuStage);
    creators.add<MenuChapterRewards>(ScreenType::MenuChapterRewards);
}

}  // namespace tq
