#pragma once
// The PvP entry: the weekly PvP score, today's PvP matches against the VIP level's allowance,
// the fans, the coin price of one opponent search and the shield's remaining time. Its search
// opens the opponent detail (ending a running shield after a question); it also leads to the
// shield shop and the VIP screen. The main menu opens it in the PvP game mode, and a PvP match
// returns to it, so every entry redraws it from the stored user record and asks for the score.
//
// Layout "res/uis/ccbPvPSearch.csb": buttons "btnSearch", "btnBuySheild", "addd"; background
// hosts "circle_zuo", "circle_you"; labels "cost", "shieldTime", "pvpCount", "fans", "score";
// the sprite "shield" (frames "protected", "noprotected"); the score's group "weekScore".
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {

class MenuPvPSearch : public MenuCommon, public ScreenOf<ScreenType::MenuPvPSearch> {
public:
    static constexpr const char* kLayout = "res/uis/ccbPvPSearch.csb";
    static constexpr const char* kBackground = "images/ui/chapter/chapter_bg_01.png";
    static constexpr int kWeeklyCreditCode = 37;

    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void onSearchWithCheck();
    void onBuySheild();
    void onVIP();
    // Ends the shield and opens the opponent detail.
    void onSearch();
    // "shieldTime": the time left, red below one second, else green.
    void updateSheildTime();
    void scheduleUpdateExt(float dt);

    int getSearchCost() const { return searchCost; }
    keyControl_gezi& getKeyState() { return keyState; }

private:
    int searchCost = 0;
    keyControl_gezi keyState;
    // The last weekly score asked was refused: the entry that closing its dialog makes asks
    // nothing.
    bool creditRefused = false;
};

}  // namespace tq
