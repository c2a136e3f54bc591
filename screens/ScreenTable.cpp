#include "screens/ScreenTable.h"

#include "game/MatchCommandBridge.h"
#include "match/ScnGameEnd.h"
#include "match/ScnGameEndReplay.h"
#include "match/ScnPreview.h"
#include "screens/login/LoginScreens.h"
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
    installLoginScreens();
}

}  // namespace tq
