#pragma once
// Advancing: one card of the squad takes its next advance step. The step of its current
// Advance in the configuration (allAdvanceItem) names the crystals, the coins and how many cards
// of its own kind it takes as offerings; the card's UpRate grows by the step's factor. The
// screen shows the card now and after the step, the costs and one slot per offering, each
// opening the offering picker (MenuChooseAdvancePlayer); after its checks it sends advance (22),
// mirrors the answer (the offerings leave the squad and every line-up) and flips the card. The
// arrows switch to the previous or next card of the squad. The development mode menu opens it.
//
// Layout "res/uis/ccbAdvance.csb": "list" (the three step nodes), "btnLeftMove", "btnrmove",
// "btnAdvance", "noMoreAdvance", "nodeBreakCard", "nodeOfferCards", "costCoin", "effectLayer",
// "rankupEffect". Step nodes "res/uis/card/CardPlayerWithRank.csb" ("nodeCard", "nodeScale",
// "using", "training") and "res/uis/ctrls/CtrlPlayerAbilityUp.csb" ("nodeCost", "Lv1".."gkAbility1",
// "Lv2".."gkAbility2"); cost and slots "res/uis/ctrls/CtrlAdvanceItem.csb" (animations "crystal",
// "choose", "card"; "name", "number", "needRank", "btnSelectPlayer", "btnChangePlayer", "nodeCard").
#include <vector>

#include "Player_types.h"
#include "advanceItem_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace tq {

class MenuAdvance : public MenuCommon,
                    public PlayerDevelopmentEntry,
                    public ScreenOf<ScreenType::MenuAdvance> {
public:
    static constexpr const char* kLayout = "res/uis/ccbAdvance.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardPlayerWithRank.csb";
    static constexpr const char* kAbilityLayout = "res/uis/ctrls/CtrlPlayerAbilityUp.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlAdvanceItem.csb";
    static constexpr int kAdvanceCode = 22;

    MenuAdvance();

    virtual int getPlayerId() const { return playerId; }
    void setPlayerId(int id) override { playerId = id; }
    virtual int getCurMode() const { return mode; }
    void setCurMode(int value) override { mode = value; }
    void setBreakThrough(bool) override {}

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void initbutton();
    void setCurPlayer(long long id);
    void initAdvanceStepList();
    void setOfferingCards();
    void advanceEffect();
    // The picker's choice for the slot it was opened from.
    void onSelectCallBack(int playerId);
    void onFlipEffect();
    void onStarEffect();
    void onNewPos();
    void onEffectEnd();

    void onPrevPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onNextPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAdvance(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSelectPlayer(engine::Ref* sender, engine::ui::TouchEventType type);

    bool isIdle() const { return idle; }
    const std::vector<int>& getChosenOfferings() const { return offerings; }
    const clubsim::structs::Player& getCard() const { return card; }
    const clubsim::structs::Player& getPreview() const { return preview; }
    // The step of the card's current Advance, or null.
    const clubsim::structs::structAdvanceItem* step() const;
    engine::Node* getStepList() const { return stepList; }
    // The offering slot of the index, or null.
    engine::Node* slotNode(int index) const;
    keyControl_gezi_MenuFormation& getFocus() { return focus; }
    engine::Node* getMovingCard() const { return movingCard; }

private:
    // The previous (-1) or next (1) card of the squad.
    void stepPlayer(int step);

    int playerId = 0;
    int mode = 0;
    engine::Node* stepList = nullptr;
    bool idle = true;
    keyControl_gezi_MenuFormation focus;
    std::vector<engine::ui::Button*> offeringButtons;
    std::vector<int> offerings;
    // The slot the picker was opened from.
    int selectPlayerIndex = 0;
    engine::Node* movingCard = nullptr;
    engine::Node* cardNode = nullptr;
    clubsim::structs::Player card;
    clubsim::structs::Player preview;
};

}  // namespace tq
