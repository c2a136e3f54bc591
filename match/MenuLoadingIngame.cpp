// Layout: "res/uis/ccbLoading.csb" (loading bar "progressSize", node "ball").
#include "match/MenuLoadingIngame.h"

#include "framework/Director.h"
#include "match/LoadingProgress.h"
#include "match/MatchStart.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Log.h"

namespace tq {

bool MenuLoadingIngame::onInit() {
    loadCSB(kLoadingLayout);
    if (layoutFailed()) return false;
    startLoadingLook(getRootNode());
    elapsedTime = 0;
    return true;
}

void MenuLoadingIngame::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    elapsedTime += dt;
    if (elapsedTime > 1.0f && !handedOver) {
        StoredMatch match;
        match.club0 = club0;
        match.club1 = club1;
        match.result = gameResult;
        if (ScnAmazingBattle* battle = createAmazingBattle(match)) {
            QuorvelLib::Director::replaceScene(battle);
            // A replace refused while a screen change is pending drops the playback (it never
            // ran); the next frame makes another.
            handedOver = QuorvelLib::Director::getCurrentScene() == battle;
        } else if (!setupFailureLogged) {
            setupFailureLogged = true;
            engine::log("match: the replay's playback did not set up");
        }
    }
    showLoadingProgress(getRootNode(), elapsedTime);
}

}  // namespace tq
