#pragma once
// The result screen of a replayed match (watched again from the settlement screen, a
// championship bracket or the notice centre), pushed over the playback instead of ScnGameEnd:
// the same names, scores and goal list under a neutral end animation, no analysis, no music
// change. Its next button goes back to where the replay was started: two screens down to a
// settlement screen still on the stack, otherwise through the return-loading screen in replay
// mode. The back key does nothing.
#include "match/GameEndScreen.h"

namespace tq {

// Against ScnGameEnd: its own layout, whose next button is "btn_next"; the neutral "actionend"
// animation with its whistle and star sound in place of the win or loss and the stars; no
// analysis button; the music, the guild-replay flag and the achievement check left alone.
class ScnGameEndReplay : public GameEndScreen {
public:
    static constexpr const char* kLayout = "res/ingames/ccbGameEndReplay.csb";

    bool onInit() override;

    void initbutton();
    void onNext(engine::Ref* sender, engine::ui::TouchEventType type);
};

}  // namespace tq
