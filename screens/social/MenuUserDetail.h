#pragma once
// Another user's club card: name, level, fans, coins, current formation with the cards on their
// places, the guild and the profile picture. Every list of users opens it (the story's friends,
// the leaderboards, the guild member list, ...) after storing the user's brief with
// GlobalData::setCurUserBrief. The user's own brief fills it from the local state at once; any
// other user's line-up is asked of the server (82) and shown when it comes. Closed by "fanhui"
// or the remote's Back.
//
// Layout "res/uis/ccbUserInfoDetail.csb": "content" (everything that the fade-in shows),
// "formationHolder", labels "userName", "level", "fans", "coin", "curFormation", "guildNode"
// with "unionName" and "unionFans", picture node "avatar", card layer "realCardLayer", back
// button "fanhui"; animation "fadein". The formation view "res/uis/ctrls/CtrlTeamFormation.csb"
// ("actorPos") holds the slot layout "res/uis/ccbFormations.csb" (a node per place number).
#include <map>

#include "getUserBriefPlayers_types.h"
#include "ui/MenuCommon.h"

namespace tq {

class MenuUserDetail : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbUserInfoDetail.csb";
    static constexpr const char* kFormationViewLayout = "res/uis/ctrls/CtrlTeamFormation.csb";
    static constexpr const char* kSlotsLayout = "res/uis/ccbFormations.csb";
    static constexpr int kBriefPlayersCode = 82;
    // A card's box before its scale, and the scale it stands at on the pitch.
    static constexpr float kCardWidth = 258.0f;
    static constexpr float kCardHeight = 326.0f;
    static constexpr float kCardScale = 0.4f;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    // The own club from the local state, or the request for another user's line-up.
    void onOpened();
    // Another user's line-up: a card per place that the slot layout has.
    void initCards(int formationId, std::map<int16_t, clubsim::structs::structPlayerBrief>& briefs);

private:
    // The labels both roads fill alike.
    void showUser(const std::string& name, int level, int fans, int coins, const std::string& profile);
    // The card of the player on the slot of that place number; false (nothing added) when the
    // slot layout has no such place.
    bool placeCard(int16_t place, clubsim::structs::Player& player);
    engine::Node* slotLayout() const;
};

}  // namespace tq
