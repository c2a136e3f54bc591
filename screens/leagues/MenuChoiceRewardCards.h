#pragma once
// The reward-card draw after a won grade-league match, over the grade league: the six cards of the
// stored reward cards are shown face up, turned face down, gathered, burst and dealt back; then
// the player picks a card at a time, up to six draws, each priced by the stored draw costs. The
// server says what a pick yields; the picked card turns to show it and it is credited as sent.
//
// Layout "res/uis/ccbChoiceRewardCards.csb": timeline animation "default", card nodes
// "RewardCard0" to "RewardCard5" (tags 0 to 5) each with a button "btnReward", the particle
// "giftEffect", the text "labelCostHint", the buttons "btnAddDiamond" and "btnExit", the diamond
// bar's holder "nodeHardMoney" and the back button "fanhui". Neighbours in
// "res/texts/MenuChoiceRewardCards.json".
#include <vector>

#include "getRewardCard_types.h"
#include "platform/engine/Geometry.h"
#include "reward_types.h"
#include "ui/MenuCommon.h"
#include "ui/focus/key_config.h"

namespace tq {

class MenuChoiceRewardCards : public MenuCommon {
public:
    static constexpr const char* kLayout = "res/uis/ccbChoiceRewardCards.csb";
    static constexpr const char* kKeyMap = "res/texts/MenuChoiceRewardCards.json";
    static constexpr const char* kCardBack = "res/images/card/cardall_bg_01.png";
    static constexpr int kDrawCode = 176;
    static constexpr int kCardCount = 6;
    // The tags of a card's back and of its reward display; a card tagged kUnpickable is ignored.
    static constexpr int kBackTag = 1;
    static constexpr int kFaceTag = 2;
    static constexpr int kUnpickable = 100;
    static constexpr int kConfirmDialogId = 1;
    static constexpr int kConfirmButton = 10;

    bool onInit() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void SolveConfirmDialogResult(int dialogId, int buttonCode, int param) override;

    void InitChoiceCards();
    void initbutton();

    // The dealing show, each step run once by a one-shot schedule.
    void FlipAllCards(float);
    void OnForce(float);
    void OnBomb(float);
    void OnGoNewPos(float);
    void OnStartChoice(float);
    void OnShowAgainBtn(float);

    void OnFlipCard(int index);
    void ChangeFrontBack(engine::Node* card);

    void oncard(engine::Ref* sender);
    void onGiveup();
    void addzuanshi();

    void ConfirmTouchCard();
    void RequestRewardCard();
    void zaiciInitCard(int index, const clubsim::structs::structRewards& rewards);
    void CostMoney();
    void UpdateCostHint();

    bool canPickCards() const { return canPick; }
    int getDrawNumber() const { return drawNumber; }
    int getChosenCard() const { return chosenCard; }
    engine::Node* getCard(int index) const;
    key_config& getKeyState() { return keyState; }

private:
    // The stored cost entry of the current draw number, null when the list has none.
    const clubsim::transport::getRewardCard::DrawCardCost* currentCost() const;
    // No draw is left: the cost hint and both buttons go, picks stay ignored.
    void endDrawing();

    key_config keyState;
    std::vector<engine::Node*> cards;
    engine::Vec2 homePositions[kCardCount];
    int chosenCard = -1;
    int drawNumber = 1;
    clubsim::structs::structRewards drawnRewards;
    bool canPick = false;
};

}  // namespace tq
