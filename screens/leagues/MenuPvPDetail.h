#pragma once
// The PvP opponent search: finds an opponent on the server (coins per search), shows it (name,
// level, coins, fans, picture, line-up on a pitch, what a win earns and a loss costs, and the
// pieces a win can take), lets the user lock pieces for diamonds and challenges it; the
// server's match goes to the match preview. An opponent is held for 60 seconds, then the screen
// closes itself and the PvP entry runs again. The PvP entry opens it after its own checks.
//
// Layout "res/uis/ccbPvpOpDetailNew.csb": timelines "searching", "opDetail", "error", "teamin",
// "teamout"; buttons "btnSearch", "btnChallenge", "duishouzhengxing"; labels "cost", "errorMsg",
// "userName", "level", "coin", "fans", "earnFans", "earnCoin", "lostFans", "timer",
// "curFormation", "diamondUsed", "LockedNum"; nodes "opDetailNode", "avatar", "noCard",
// "nodeCost", "lblClickToLock", "teamPanel", "realCardLayer"; the scroll view "rewardsGrid".
// The pitch "res/uis/ctrls/CtrlTeamFormation.csb" with the slot markers of
// "res/uis/ccbFormations.csb"; pieces "res/uis/ctrls/CtrlDropOutListItem.csb" ("card",
// "selected") holding "res/uis/card/CardGoods.csb" ("btnCardGoods").
#include <vector>

#include "game/ServerArithmetic.h"
#include "searchOpponent_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuPvPDetail : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbPvpOpDetailNew.csb";
    static constexpr const char* kTeamLayout = "res/uis/ctrls/CtrlTeamFormation.csb";
    static constexpr const char* kFormationsLayout = "res/uis/ccbFormations.csb";
    static constexpr const char* kPieceLayout = "res/uis/ctrls/CtrlDropOutListItem.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardGoods.csb";
    static constexpr int kSearchCode = 34;
    static constexpr int kConfirmCode = 35;
    static constexpr int kChallengeCode = 38;
    static constexpr float kHoldSeconds = 60.0f;

    // The pieces' focus state, which the screen leaves (its own buttons take the focus again)
    // without forgetting its entries.
    class PieceFocus : public keyControl_MenuSigninReward {
    public:
        void leave() { uninstall(); }
    };

    ~MenuPvPDetail() override = default;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    // A search, unless one was tried within the last second or one is out.
    void trySearch();
    void doSearch();
    void showOpponentInfo();
    void initFormation(int formationId, std::map<int16_t, clubsim::structs::structPlayerBrief>& players);
    void setDropOutList();
    void setLockedCardNumAndCost(int cost, int count);
    void onCardGoods(engine::Ref* sender);
    void onTeamDetail();
    void onChallenge();
    // Every second while the opponent shows and nothing is asked of the server.
    void scheduleUpdate(float dt);

    // Left gives the focus to the pieces, right back to the buttons.
    void left() override;
    void right() override;

    const std::vector<int>& getLockedPieces() const { return lockedPieces; }
    int getLockedCost() const { return saturate32(lockedCost); }
    float getCountdown() const { return countdown; }
    int getSearchCost() const { return searchCost; }
    bool isOpponentShown() const { return opponentShown; }
    const clubsim::transport::searchOpponent::Response& getOpponent() const { return opponent; }
    PieceFocus& getPieceFocus() { return pieceFocus; }

private:
    void answerSearch(engine::HttpResponse* response);
    void answerChallenge(engine::HttpResponse* response);
    void playTimeline(const char* name);
    void showError(const std::string& message);

    float gridWidth = 415.0f;
    float gridHeight = 217.0f;
    int singleRowLimit = 3;
    PieceFocus pieceFocus;
    float searchInterval = 2.0f;
    clubsim::transport::searchOpponent::Response opponent;
    int searchCost = 0;
    float countdown = kHoldSeconds;
    float rowHeight = 185.0f;
    float columnWidth = 145.0f;
    engine::Node* detailNode = nullptr;
    std::vector<int> lockedPieces;
    // The sum of the locked pieces' prices, in 64 bits: each price is the server's.
    int64_t lockedCost = 0;
    int columns = 3;
    engine::ui::ScrollView* grid = nullptr;
    bool opponentShown = false;
    bool searchPending = false;
    bool challengePending = false;
};

}  // namespace tq
