#pragma once
// The post-match analysis of the user's club, pushed over the result screen of a story match: a
// one-line verdict built from three texts chosen by the score, and a row for every player of the
// user's club who lost a duel (card, a text naming the player and the duels lost, a bar of how
// far short of the opponent he fell, a button into the player upgrade hub). Two buttons lead to
// the card draw and the player-pack shop; a note shows when nobody lost a duel. It reads only
// the stored match and sends no request; back closes it.
//
// Duels by their powers, all three alike: the defender wins with a strictly greater power, a
// tie goes to the attacker. In a defence every defender beaten before the first who holds is
// counted; in an attack only the attacker of the first lost duel.
#include <map>
#include <string>

#include "GameResult_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace tq {

// Text ids of the verdict: by goal difference Score0 - Score1 (index difference + 5, read with
// the difference held to -5..5), and by goals (index 0-5 the user's, 6-11 the opponent's, each
// score held to 0..5).
extern const int resultname[11];
extern const int appraise[12];

// The lost duels of the user's players in a match, by player id (ascending).
struct DuelTally {
    std::map<int, int> lostDefences;
    std::map<int, float> defenceShortfall;
    std::map<int, float> defencePower;
    std::map<int, int> lostAttacks;
    std::map<int, float> attackShortfall;
    std::map<int, float> attackPower;
};

// The row list's focus state: it keeps its rows and its focus while the screen's own buttons
// have the keys, and takes them back where it left off.
class MatchAnalysisListFocus : public keyControl_MenuSigninReward {
public:
    bool isBound() const { return bound; }
    // The first time, the list state's initex (the focus on the first row); later it is
    // installed again as it was.
    void take(KeyMgr* manager, const engine::Vec2& origin);
    // Hands the keys back to the screen's key manager; rows and focus stay.
    void release() { uninstall(); }

private:
    bool bound = false;
};

class MenuMatchAnalysis : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbMatchAnalysis.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlMatchAnalysisItem.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayerWN.csb";
    static constexpr float kRowHeight = 220.0f;

    bool onInit() override;
    // Up moves the keys into the row list, down out of it.
    void up() override;
    void down() override;

    void initbutton();
    void refreshAnalysisList();
    void onGacha(engine::Ref* sender, engine::ui::TouchEventType type);
    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    // The per-frame update stays the menu's; this one is the rows' "btnUpdate" touch handler.
    using MenuCommon::onUpdate;
    void onUpdate(engine::Ref* sender, engine::ui::TouchEventType type);

    // "<difference text>,<own goals text>。<goals against text>".
    static std::string verdict(int score0, int score1);
    static DuelTally tallyDuels(const clubsim::structs::GameResult& result);
    // The bar of a row: shortfall as a percentage of the power, 0 to 100 (a negative shortfall
    // is an empty bar; a power of 0 a full one when the player fell short at all).
    static float shortfallPercent(float shortfall, float power);

    const DuelTally& getTally() const { return tally; }
    MatchAnalysisListFocus& getListFocus() { return listFocus; }

private:
    void addRow(int playerId, int count, int textId, float shortfall, float power, int index, int rows);

    const float listWidth = 600;
    const float viewHeight = 420;
    const int visibleRows = 2;
    MatchAnalysisListFocus listFocus;
    DuelTally tally;
    engine::ui::ScrollView* list = nullptr;
};

}  // namespace tq
