#pragma once
// The card draw: up to five draw kinds of the configuration's GachaDef, each free (the recurring
// free draw is due), open at its normal price, direct (a diamond price while not open) or not
// available. The server picks the cards (getGacha, 15); each drawn card is revealed with an
// animation by its grade and parked in the strip of the last six, from where it opens its
// detail (which may sell it through chushouplayercard) or all drawn cards are sold at once
// (sellGoodsPlayers, 24). A one-second tick counts the free draw down and asks for the user
// record (getUserBase, 0) when it falls due.
//
// Layout "res/uis/ccbGachaNew.csb": draw buttons "btnGirl1" to "btnGirl5" (tags 0 to 4), the
// kinds' pictures "girl2" to "girl5", the price holders "gachaBtn1" to "gachaBtn5" (each gets a
// "res/uis/ctrls/CtrlGachaBtn.csb"), the guarantee labels "gacha4Count" and "gacha5Count",
// "nodeFreeGachaTimer" with "freeGachaTimer", "btnSellAllCard", the reveal point "cardPos0",
// the strip places "cardPos1" to "cardPos6" inside the clipping holder "cardCacheClip",
// "mask", "nodeShine", the particle "effect" and the hint "newmsg". Strip cards are
// "res/uis/card/CardPlayerLocked.csb" ("locked", "nodeCard").
#include <map>
#include <vector>

#include "Player_types.h"
#include "gachaItem_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/focus/keyControl_gezi_MenuFormation.h"

namespace engine {
class Node;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace tq {

class MenuGachaNew : public MenuCommon, public ScreenOf<ScreenType::MenuGachaNew> {
public:
    static constexpr const char* kLayout = "res/uis/ccbGachaNew.csb";
    static constexpr const char* kButtonLayout = "res/uis/ctrls/CtrlGachaBtn.csb";
    static constexpr const char* kStripCardLayout = "res/uis/card/CardPlayerLocked.csb";
    static constexpr const char* kCoinIcon = "res/images/ui/gacha/jewel_icon_01.png";
    static constexpr const char* kDiamondIcon = "res/images/ui/gacha/jewel_icon_02.png";
    static constexpr int kDrawCode = 15;
    static constexpr int kSellCode = 24;
    static constexpr int kUserBaseCode = 0;
    static constexpr int kKinds = 5;
    static constexpr int kStripSize = 6;
    // The tag of a strip card's view inside its "nodeCard".
    static constexpr int kCardViewTag = 255;

    // What a draw kind is now, by the user's GachaStatus.
    struct KindState {
        bool free = false;
        bool open = false;
        bool direct = false;
        bool available = false;
    };
    static KindState kindState(const clubsim::structs::structGachaItem& kind, int status);

    ~MenuGachaNew() override;
    bool onInit() override;
    void onEnterExt() override;
    void onExitExt() override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void chushouplayercard(int playerId) override;

    void onGacha(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSellAllCards(engine::Ref* sender, engine::ui::TouchEventType type);
    void onRealSellAllCards();
    void onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onUpdatePreSecond(float dt);

    void setGachaBtns();
    void setGacha4and5Count();
    void setFreeGachaTimer();
    void setSellBtnState();
    bool addPlayerToSellList(int playerId);
    void onSaleAll();

    bool isReady() const { return ready; }
    int getPressedRow() const { return pressedRow; }
    // The strip, newest first.
    const std::vector<engine::Node*>& getStrip() const { return strip; }
    // The drawn cards that a sale of all would sell, newest first.
    std::vector<int> sellableCards() const;
    const std::map<int, int>& getSaleList() const { return saleList; }
    engine::Node* getKindButton(int row) const { return kindButtons[size_t(row)]; }
    bool isRefreshPending() const { return refreshPending; }
    keyControl_gezi_MenuFormation& getFocusState() { return focusState; }

private:
    void realzhuce();
    void addNewCardToCache(int playerId, clubsim::structs::Player& player);
    void onNewCardScaled();
    void onShineEffect();
    void onNewCardMoveToCache(engine::Node* card);
    void onDrawAnswer(engine::HttpResponse* response);
    void onSellAnswer(engine::HttpResponse* response);
    void onUserBaseAnswer(engine::HttpResponse* response);
    // The position of the strip place "cardPos<place>" in the space of the node's parent.
    engine::Vec2 placeIn(engine::Node* parent, int place) const;
    static engine::Node* cardViewOf(engine::Node* stripCard);

    bool ready = false;
    int pressedRow = 0;
    // The GachaStatus when the draw was sent, which decides what it cost.
    int statusAtDraw = 0;
    // Cards of the last reply still on their way into the strip.
    int cardsArriving = 0;
    bool refreshPending = false;
    int openedCard = -1;
    engine::Node* kindButtons[kKinds] = {};
    std::vector<engine::Node*> strip;
    std::map<int, int> saleList;
    keyControl_gezi_MenuFormation focusState;
};

}  // namespace tq
