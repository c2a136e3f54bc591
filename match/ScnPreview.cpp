// Layout: "res/ingames/ccbPreview.csb" (holders "C0" up, text "teamName", badge "mode"; animation
// "normal").
#include "match/ScnPreview.h"

#include <algorithm>

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/AClub.h"
#include "game/APlayer.h"
#include "game/GlobalData.h"
#include "match/MatchStart.h"
#include "match/ScnAmazingBattle.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransitionScene.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenLookup.h"
#include "userteam_types.h"

namespace tq {

namespace {

// The search takes "default" anywhere in Profile, so a path such as "img/default_1.png" counts as
// no portrait just as an empty text does.
bool withoutPortrait(APlayer* player) {
    const std::string& profile = player->getPlayerData().Profile;
    return profile.empty() || profile.find("default") != std::string::npos;
}

}  // namespace

// True only when a lacks a portrait and b has one, so two players of the same kind compare false
// both ways. That keeps it the strict ordering std::stable_sort requires.
bool sorta(APlayer* a, APlayer* b) {
    return withoutPortrait(a) && !withoutPortrait(b);
}

void orderPreviewPlayers(std::vector<APlayer*>& players) {
    // Stability keeps formation order inside both groups, which the reversal below relies on. With
    // portraits for A and D only, A B C D becomes B C A D here and C B A D after the reversal.
    std::stable_sort(players.begin(), players.end(), sorta);
    const auto firstWithPortrait = std::find_if(players.begin(), players.end(),
                                                [](APlayer* player) { return !withoutPortrait(player); });
    std::reverse(players.begin(), firstWithPortrait);
}

bool ScnPreview::onInit() {
    loadCSB(kLayout, true, false, "normal");
    // A failed layout ends the set-up before any node is sought or the music changes.
    if (layoutFailed()) return false;
    if (GlobalData::sharedGlobalData()->getCurGameMode() >= 2) {
        if (auto* mode = seek<engine::Node>(getRootNode(), "mode")) mode->setVisible(false);
    }
    initTeam();
    engine::Director::shared().purgeCachedData();
    QuorvelLib::SoundUtils::switchMusic("res/sounds/battle.mp3", -1);
    return true;
}

void ScnPreview::initTeam() {
    GlobalData* store = GlobalData::sharedGlobalData();
    const boost::shared_ptr<AClub> club = store->CurrentClub1;
    if (!club) {
        engine::log("match: the preview has no opponent club");
        return;
    }
    std::vector<APlayer*> players;
    if (clubsim::structs::TeamFormation* formation = club->getCurrentFormation()) {
        for (const auto& position : formation->TeamPositions.position2players) {
            // A position whose value is zero or less, or names no player of the club, adds
            // nothing, so the cards after it close the gap.
            if (position.second <= 0) continue;
            if (APlayer* player = club->getPlayer(position.second)) players.push_back(player);
        }
    }
    orderPreviewPlayers(players);
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string name = QuorvelLib::string_format("C%d", int(i));
        auto* holder = seek<engine::Node>(getRootNode(), name, Seek::Optional);
        // Holders are taken in sequence, so the first missing one ends the cards: with C0 to C4
        // and six players, the sixth is logged and left out. The club name below is still set.
        if (!holder) {
            engine::log("match: the preview has no holder %s for player %d", name.c_str(),
                        players[i]->getInstantId());
            break;
        }
        store->setPlayerCard(players[i]->getPlayerData(), holder, false, false, false, false);
        if (engine::Node* card = holder->getChildByTag(255)) {
            card->setContentSize(engine::Size(kCardWidth, kCardHeight));
            card->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        }
        if (auto* state = seek<engine::Node>(holder, "state", Seek::Optional)) state->setVisible(false);
    }
    if (auto* teamName = seek<engine::ui::Text>(getRootNode(), "teamName")) {
        teamName->setString(club->getTeamData().Name);
    }
}

void ScnPreview::onUpdate(float dt) {
    QuorvelLib::Scene::onUpdate(dt);
    elapsedTime += dt;
    // Strictly more than kShowSeconds: with steps of 0.5 the fourth reaches 2.0 and waits, and the
    // fifth hands over. Until handedOver is set, later frames try again.
    if (elapsedTime > kShowSeconds && !handedOver) gotoGame();
}

void ScnPreview::gotoGame() {
    GlobalData* store = GlobalData::sharedGlobalData();
    StoredMatch match;
    match.club0 = store->CurrentClub0;
    match.club1 = store->CurrentClub1;
    match.result = store->getGameResult();
    ScnAmazingBattle* battle = createAmazingBattle(match);
    if (!battle) {
        // handedOver stays false, so the next frame builds again; the flag limits a repeating
        // failure to one log line.
        if (!setupFailureLogged) engine::log("match: the playback did not set up");
        setupFailureLogged = true;
        return;
    }
    QuorvelLib::Director::replaceScene(battle, engine::TransitionFadeBL::create(kFadeSeconds, battle));
    // A replace refused while a screen change is pending drops the playback and the fade (neither
    // ran); the next frame makes them again.
    handedOver = QuorvelLib::Director::getCurrentScene() == battle;
}

}  // namespace tq
