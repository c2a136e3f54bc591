#pragma once
// The two seconds before a live match: the opponent's line-up as full cards and its club name,
// with the story modes' badge; then the playback of the stored match takes its place through a
// one-second tile fade toward the lower-left corner. The back key does nothing here.
//
// The match starters store both clubs, the result, the mode and the replay flags in the state
// store before they show it (the script global "PLAYMATCH" among them, through
// setPreviewSceneCreator).
#include <vector>

#include "framework/Scene.h"

namespace tq {

class APlayer;

// The order of the preview's cards, a key on the player alone: a player without a real portrait
// (an empty Profile, or one holding "default") comes before one with a portrait; the rest are
// equal. orderPreviewPlayers uses it.
bool sorta(APlayer* a, APlayer* b);
// The preview's order of players given in formation order: those without a portrait first, in
// the reverse of their formation order, then the others in formation order.
void orderPreviewPlayers(std::vector<APlayer*>& players);

class ScnPreview : public QuorvelLib::Scene {
public:
    static constexpr const char* kLayout = "res/ingames/ccbPreview.csb";
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 1.0f;
    // Each card's size and anchor on its holder.
    static constexpr float kCardWidth = 258.0f;
    static constexpr float kCardHeight = 326.0f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void back() override {}

    // Fills the holders "C0", "C1", ... with the opponent's players and "teamName" with its name.
    void initTeam();
    // Builds the playback of the stored match and puts it in the preview's place.
    void gotoGame();

    float getElapsedTime() const { return elapsedTime; }
    bool hasHandedOver() const { return handedOver; }

private:
    float elapsedTime = 0;
    // The playback took the preview's place: it is made once.
    bool handedOver = false;
    bool setupFailureLogged = false;
};

}  // namespace tq
