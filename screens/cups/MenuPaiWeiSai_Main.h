#pragma once
// The ranked-season prototype hub: the season rules, the player's division, experience and
// rank, a top five, and buttons to the season's pages, the line-up and matchmaking (which does
// not start yet). Everything it shows is fixed placeholder content; it sends no request. No
// screen of the game opens it yet; the table of screen creators knows it by its type.
//
// Layout "res/uis/PaiWeiSai/ccbPaiWeiSai_Main.csb": buttons "Btnbangdan", "BtnStartPiPei",
// "BtnZhenRong", "BtnTingShang", "BtnZhanJi", "BtnMingRenTang", "BtnRongYu"; label "guize_txt"
// in the scroll view "guize"; node "jindu" (the experience ring's holder); sprites "curduanwei",
// "duanweiicon", "duanwei", "duanweismall"; label "curjingyan"; panel "mine" ("paiming",
// "playername", "playerpaiming", sprite "mineduanwei"); node "paihangbang" (the top five rows
// "res/uis/ctrls/CtrlPaiWeiSai_PaiHangSmall.csb"). The rules are "res/texts/yonghu.txt".
// The seven buttons are in a grid focus state that has the keys.
#include "ui/MenuCommon.h"
#include "ui/focus/keyControl_gezi.h"

namespace engine {
class ProgressTimer;
}  // namespace engine

namespace tq {

class MenuPaiWeiSai_Main : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/PaiWeiSai/ccbPaiWeiSai_Main.csb";
    static constexpr const char* kRowLayout = "res/uis/ctrls/CtrlPaiWeiSai_PaiHangSmall.csb";
    static constexpr const char* kRulesFile = "res/texts/yonghu.txt";
    static constexpr const char* kTopBackground = "res/images/PaiWeiSai/paihang_%d.png";
    static constexpr float kRulesWidth = 336;
    static constexpr int kTopRows = 5;
    static constexpr int kTopBadge = 2;
    static constexpr int kExperiencePercent = 30;

    bool onInit() override;
    void onUpdate(float dt) override { MenuCommon::onUpdate(dt); }

    void initbutton();
    // The rules text, trimmed, in its scroll view.
    void setguize();
    // The own division panel.
    void setpaihangbang();
    // The top five.
    void initpaihangbang();

    void onPaiHangBang(engine::Ref* sender);
    void onStartPiPei(engine::Ref* sender);
    void onZhenRong(engine::Ref* sender);
    void onTingShang(engine::Ref* sender);
    void onZhanJi(engine::Ref* sender);
    void onMingRen(engine::Ref* sender);
    void onRongYu(engine::Ref* sender);

    keyControl_gezi& getKeyState() { return keyState; }
    engine::ProgressTimer* getExperienceRing() const { return ring; }

private:
    keyControl_gezi keyState;
    float listHeight = 256;
    float rowHeight = 52;
    engine::ProgressTimer* ring = nullptr;
};

}  // namespace tq
