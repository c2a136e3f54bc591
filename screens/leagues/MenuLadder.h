#pragma once
// The reputation ladder: the clubs the player may challenge for ladder rank, the player's rank,
// reputation and what the rank earns per collection, the countdown to the next collection and
// its collect button, today's challenges against the VIP level's allowance, and two side bars:
// the reputation each rank earns (left) and the player's recent ladder matches (right). It leads
// to the reputation exchange and the VIP screen. The game-mode hub opens it; a ladder match
// returns to it, and every entry asks the server for the opponent list again.
//
// Layout "res/uis/ccbLadder.csb": holders "sbLeft", "sbRight"; "nodeTop" (no opponents),
// "lstPlayers", buttons "btnExchange", "btnRecieve", "btnshengyu"; labels "challengeRemain",
// "name", "rank", "popularity", "popularityBonus", "nextTime"; nodes "avatar", "nextNode",
// "noPop". Side bars "res/uis/ccbSideBar.csb" and "res/uis/ccbSideBarRight.csb" ("onSideBar",
// "lstContent"; animations "fadein", "fadeout"). Rows "res/uis/ctrls/CtrlLadderItem.csb",
// "CtrlLadderHistoryItem.csb", "CtrlLadderRuleItem.csb".
#include <string>
#include <vector>

#include "getReputationHistory_types.h"
#include "screens/leagues/keyControl_MenuLadder.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_MenuSigninReward.h"
#include "userBriefInfo_types.h"

namespace engine {
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuLadder : public MenuCommon, public ScreenOf<ScreenType::MenuLadder> {
public:
    static constexpr const char* kLayout = "res/uis/ccbLadder.csb";
    static constexpr const char* kLeftBar = "res/uis/ccbSideBar.csb";
    static constexpr const char* kRightBar = "res/uis/ccbSideBarRight.csb";
    static constexpr const char* kOpponentRow = "res/uis/ctrls/CtrlLadderItem.csb";
    static constexpr const char* kHistoryRow = "res/uis/ctrls/CtrlLadderHistoryItem.csb";
    static constexpr const char* kRuleRow = "res/uis/ctrls/CtrlLadderRuleItem.csb";
    static constexpr const char* kKeyMap = "res/texts/MenuLadder.json";
    static constexpr int kOpListCode = 100;
    static constexpr int kCollectCode = 101;
    static constexpr int kHistoryCode = 104;
    static constexpr int kChallengeCode = 38;
    // The tag of a side bar's button while the bar is open.
    static constexpr int kBarOpen = 1024;

    // The opponent rows' focus, which the screen makes current again without refocusing.
    class ListFocus : public keyControl_MenuSigninReward {
    public:
        void resume(KeyMgr* manager) { installIn(manager); }
    };

    MenuLadder() : keyState(this) {}

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton(engine::Node* leftBar, engine::Node* rightBar);
    void updateChallengeCount();
    void initRule();
    void realcreatavatar(const JiLvinfo& row);
    void getLadderInfo();
    void getHistory();
    // The opponent rows, built as they come into view (queued from the top down).
    void refreshOpList(std::vector<clubsim::structs::structUserBriefBase> list);
    void buildOpponent(const JiLvinfo& row);
    void refreshLadderHistory(const std::vector<clubsim::transport::getReputationHistory::MatchLog>& logs);
    void initUserInfo();
    // The reputation one collection gives at that rank: 0 below 0, the table's last entry past
    // its end, 0 for an empty table.
    static int getReputationByRank(int rank);
    void updateTimeInfo(float dt);

    void onExchange();
    void onSideBarleft(engine::Node* sender);
    void onSideBarright(engine::Node* sender);
    void onRecieve();
    void onVIP();
    void onChallenge(engine::Node* sender);
    // The focus into the opponent list (its first row the first time).
    void initScrollView();

    // Back to the screen's buttons where the list cannot move further.
    void left() override;
    void right() override;
    void up() override;

    keyControl_MenuLadder& getKeyState() { return keyState; }
    ListFocus& getOpListFocus() { return opListFocus; }
    const LazyList& getRuleRows() const { return ruleRows; }
    const LazyList& getOpponentRows() const { return opRows; }
    float getNextCollectCountdown() const { return nextCollectCountdown; }
    bool isChallengePending() const { return challengePending; }

private:
    // Makes the buttons' focus current on the named button.
    void backToButtons(const char* name);
    void answerChallenge(engine::HttpResponse* response);

    float ruleListWidth = 236;
    float ruleListHeight = 344;
    int ruleVisibleRows = 8;
    ListFocus opListFocus;
    // The opponents of the last answer, in the order of the list (the top one first when it
    // does not scroll), and their rows.
    std::vector<clubsim::structs::structUserBriefBase> opponents;
    LazyList opRows;
    LazyList ruleRows;
    engine::ui::ScrollView* ruleList = nullptr;
    keyControl_MenuLadder keyState;
    float nextCollectCountdown = 0;
    float historyListHeight = 556;
    float historyListWidth = 360;
    float listRowHeight = 105;
    int historyVisibleRows = 5;
    bool focusExchangeOnRefresh = false;
    float opListHeight = 464;
    float opListWidth = 475;
    int opVisibleRows = 4;
    float ruleRowHeight = 40;
    engine::Node* leftBar = nullptr;
    engine::Node* rightBar = nullptr;
    // The opponent list's focus was bound since its rows were last rebuilt.
    bool opListBound = false;
    // A challenge is out: a second press sends nothing.
    bool challengePending = false;
};

}  // namespace tq
