#include "screens/ScreenTable.h"

#include "game/MatchCommandBridge.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "screens/story/MenuChapter.h"
#include "screens/story/MenuChapterRewards.h"
#include "screens/story/MenuStage.h"
#include "ui/ScreenCreators.h"

namespace tq {

void installScreenTable() {
    ScreenCreators& creators = ScreenCreators::shared();
    // One line per screen as its subsystem lands, with the screen's header included above.
    // Until then a type is a stand-in.
    creators.add<ScnPreview>(ScreenType::ScnPreview);
    creators.add<ScnGameEnd>(ScreenType::ScnGameEnd);
    creators.add<ScnGameEndReplay>(ScreenType::ScnGameEndReplay);
    // The script global "PLAYMATCH" shows the preview too.
    setPreviewSceneCreator([] { return ScreenCreators::shared().create(ScreenType::ScnPreview); });
    creators.add<MenuChapter>(ScreenType::MenuChapter);
    creators.add<MenuStage>(ScreenType::MenuStage);
    creators.add<MenuChapterRewards>(ScreenType::MenuChapterRewards);
}

}  // namespace tq
