#pragma once
// The result screen of a live match, pushed over the playback when it ends: whether the user's
// club won (penalty-shootout goals counted), the stars the server gave the match with their
// sounds, both clubs' names, the scores and the lazily built list of the goals. Its next button
// goes on to the settlement screen or back towards the menus by match mode and score; in the
// story modes its analysis button opens the post-match analysis. The back key does nothing.
#include "match/GameEndScreen.h"

namespace tq {

class ScnGameEnd : public GameEndScreen {
public:
    static constexpr const char* kLayout = "res/ingames/ccbGameEnd.csb";

    bool onInit() override;

    void initbutton();
    void onNext(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAnalysis(engine::Ref* sender, engine::ui::TouchEventType type);

    // The quick-time-event feature is switched off.
    bool isCurrentQTEOn() const { return false; }

    // The user's club won: regular plus penalty-shootout goals above the opponent's.
    static bool isWin(const clubsim::structs::GameResult& result);
    // The star animation's number: the match's stars held to 1..3.
    static int starAnimation(int stars);
};

}  // namespace tq
