#pragma once
// The storage: the player cards of the user's team and the goods of the bag in five filtered
// grids (players, money cards, girl cards, suit cards, items), each card showing one piece of
// information the switch button (or the remote's function key) cycles, built as the grid
// scrolls. A card opens its detail popup, which sells it through this screen
// (chushouplayercard, chushougoods: sellGoodsPlayers, 24); an item row's use button uses it
// (useCommodity, 156), through the count picker when more than one unit fits the bag. The
// formation button replaces the screen with the line-up.
//
// Layout "res/uis/ccbStorage.csb": filter buttons "playerCard", "moneyCard", "girlCard",
// "suitCard", "items" (tags 1 to 5), grids "cardGrid1" to "cardGrid5", labels "labelCardDesc"
// and "empty", buttons "btnSwitchInfo" and "btnFormation", holders "nodeCapacity" and
// "nodeSoftMoney", back button "fanhui". Cards "res/uis/card/CardInStorageItem.csb", item rows
// "res/uis/ctrls/CtrlStorageItem.csb".
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Player_types.h"
#include "goods_types.h"
#include "ui/LazyList.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenOf.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/keyControl_MenuSigninReward.h"

namespace engine {
namespace ui {
class Button;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

namespace tq {

// Description and category-name texts by filter index + 1 (entry 0: no filter chosen).
extern const int cardDescs[6];
extern const int cardCategaryName[6];

// Players by the store's sort value, highest first.
bool compSortValue(clubsim::structs::Player* first, clubsim::structs::Player* second);
// Goods by Rank, highest first.
bool compRank(clubsim::structs::Goods* first, clubsim::structs::Goods* second);

// A grid's focus, which the screen installs (the keys go into the grid) and drops (back to the
// buttons) while keeping its entries.
class StorageGridFocus : public keyControl_MenuSigninReward {
public:
    void activate(KeyMgr* manager) { installIn(manager); }
    void drop() { uninstall(); }
    bool bound = false;
};

class MenuStorage : public MenuCommon, public CommodityUser, public ScreenOf<ScreenType::MenuStorage> {
public:
    static constexpr const char* kLayout = "res/uis/ccbStorage.csb";
    static constexpr const char* kCardLayout = "res/uis/card/CardInStorageItem.csb";
    static constexpr const char* kItemLayout = "res/uis/ctrls/CtrlStorageItem.csb";
    static constexpr int kStatesCode = 2;
    static constexpr int kSellCode = 24;
    static constexpr int kUseCode = 156;
    static constexpr int kFilters = 5;
    static constexpr int kItemsFilter = 4;
    static constexpr float kGridWidth = 1020.0f;
    static constexpr float kViewHeight = 490.0f;
    static constexpr float kCellWidth = 170.0f;
    static constexpr float kCellHeight = 220.0f;
    static constexpr int kColumns = 6;
    static constexpr int kCardsThatFit = 12;
    static constexpr int kRowsThatFit = 2;
    // The card item is 230 high; it is drawn a little smaller so that it fits its 220-high cell.
    static constexpr float kCardScale = kCellHeight / 230.0f;
    // How long a card takes to slide to its new place after a removal.
    static constexpr float kSlideSeconds = 0.3f;

    // Per filter index + 1, the position within the filter's info kinds of the kind shown now;
    // kept for the whole run, so the choice survives closing and reopening the screen.
    static int s_cardInfoType[6];

    ~MenuStorage() override;
    bool onInit() override;
    void onEnter() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;
    void keyFunctionClicked() override;
    void left() override;
    void right() override;
    void up() override;
    void down() override;
    void chushouplayercard(int playerId) override;
    void chushougoods(int goodsId) override;
    void onSetUseCommodityNumber(int count) override;

    void onFilter(engine::Ref* sender, engine::ui::TouchEventType type);
    void onSwitchInfo(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCardPlayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void onCardGoods(engine::Ref* sender, engine::ui::TouchEventType type);
    void onFormation(engine::Ref* sender, engine::ui::TouchEventType type);
    void onUseCommodity(engine::Ref* sender, engine::ui::TouchEventType type);
    void setStorageCardGrid();
    void setCardItem(engine::Node* card);
    void showEmptyMsg(bool show);
    int removecardorgoods(const std::vector<int>& ids);
    int removegoolds();

    bool addPlayerToSellList(int playerId);
    bool addGoodsToSellList(int goodsId);
    // The coins a card of that rank and level sells for: CardPriceGrid at row rank, column
    // level - 1; 0 (logged) outside the table.
    static int caulatePlayerPrice(int rank, int level);
    void onSaleAll();

    // Where item i of n sits in a card grid, or in the item list.
    static engine::Vec2 cardPosition(int i, int n);
    static engine::Vec2 itemPosition(int i, int n);
    // The info kinds of a filter index (-1: none chosen).
    static const std::vector<int>& infoKinds(int filter);

    int getCurrentFilter() const { return currentFilter; }
    engine::ui::ScrollView* getGrid(int filter) const { return grids[size_t(filter)]; }
    const LazyList& getPending(int filter) const { return rows[size_t(filter)]; }
    StorageGridFocus& getGridFocus(int filter) { return focuses[size_t(filter)]; }
    // The built cards or rows of a filter's grid, in child order (each tagged with its id).
    std::vector<engine::Node*> builtCards(int filter) const;
    const std::map<int, int>& getPlayerSaleList() const { return playerSaleList; }
    const std::map<int, int>& getGoodsSaleList() const { return goodsSaleList; }

private:
    void initbutton();
    void requestStates();
    void realcreatavatar(const JiLvinfo& row, int filter);
    void switchInfo();
    // Lays out entry j of n of the current grid (card or item rules), and the inner size.
    int relayout(bool itemRules);
    void takeOut(int id);
    void onSellAnswer(engine::HttpResponse* response);
    void onUseAnswer(engine::HttpResponse* response);
    StorageGridFocus* activeGridFocus();
    bool focusOnScreenButton(const char* name) const;

    int currentFilter = -1;
    std::array<engine::ui::Button*, kFilters> filterButtons{};
    std::array<engine::ui::ScrollView*, kFilters> grids{};
    std::array<LazyList, kFilters> rows;
    std::array<StorageGridFocus, kFilters> focuses;
    engine::ui::Text* labelCardDesc = nullptr;
    std::map<int, int> playerSaleList;
    std::map<int, int> goodsSaleList;
    bool saleInFlight = false;
    bool useInFlight = false;
};

}  // namespace tq
