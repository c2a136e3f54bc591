#pragma once
// The refreshing shop: the offers of the server's current list, one per row of the layout's grid,
// each bought once for diamonds or coins after a yes/no box; the list is renewed on the server's
// schedule (a one-shot timer for the next refresh, whose day and time show) or by a paid refresh.
// The main menu opens it with a list answer (RefreshShopEntry).
//
// Layout "res/uis/ccbShopRefresh.csb": "grid" (its children are the rows: button "btnBuy0",
// holder "actor", sprite "priceicon", texts "name", "count", "price", marker "sellout"), text
// "timeInterval", button "btnRefresh", the bag bar's place "nodeCapacity", the coin and diamond
// bars' places "nodeSoftMoney" and "nodeHardMoney"; the back button "fanhui". Neighbours of the
// focus: "res/texts/MenuShopRefresh.json".
#include <ctime>
#include <map>
#include <string>

#include "refreshShop_types.h"
#include "ui/MenuCommon.h"
#include "ui/ScreenRoles.h"
#include "ui/focus/key_config.h"

namespace tq {

class MenuShopRefresh : public MenuCommon, public RefreshShopEntry {
public:
    using ItemMap = std::map<int32_t, clubsim::structs::structRefreshShopItem>;

    static constexpr const char* kLayout = "res/uis/ccbShopRefresh.csb";
    static constexpr const char* kNeighbours = "res/texts/MenuShopRefresh.json";
    static constexpr int kRefreshCode = 32;
    static constexpr int kBuyCode = 33;

    virtual int getShopType() const { return shopType; }
    void setShopType(int type) override { shopType = type; }
    virtual ItemMap getItemMap() const { return itemMap; }
    void setItemMap(const ItemMap& items) override { itemMap = items; }
    virtual int getRefreshCurrencyType() const { return refreshCurrencyType; }
    void setRefreshCurrencyType(int currency) override { refreshCurrencyType = currency; }
    virtual int getRefreshPrice() const { return refreshPrice; }
    void setRefreshPrice(int price) override { refreshPrice = price; }
    virtual int getAutoRefreshTime() const { return autoRefreshTime; }
    void setAutoRefreshTime(int time) override { autoRefreshTime = time; }

    bool onInit() override;
    void onEnterExt() override;
    void onUpdate(float dt) override;
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override;

    void refresh(int refreshType);
    void refreshTimer(float dt);
    void onBuyImpl();
    // The affordability test with its shortfall dialog; the currency's name into name.
    bool canBuyOrRefresh(int currency, int price, std::string& name);
    // The icon node of an offer, its name and its amount.
    engine::Node* setShopItemInfo(const clubsim::structs::structRewardBrief& content, std::string& name,
                                  int& amount);
    void updateItems();
    void updateRefreshTime();

    void onBuy(engine::Ref* sender, engine::ui::TouchEventType type);
    void onRefresh(engine::Ref* sender, engine::ui::TouchEventType type);
    void onAddCoin(engine::Ref* sender, engine::ui::TouchEventType type);

    // The text id of the day of the refresh: the local calendar days from now to it, 0 today
    // (1721), 1 tomorrow (1722), 2 (1723), else 1724 with the day of the month.
    static int dayWordOf(const std::tm& now, const std::tm& refresh);
    int getSelectedId() const { return selectedId; }
    bool isPending() const { return pending; }
    key_config& getFocusState() { return focusState; }

private:
    void initbutton();
    void buildBars();
    engine::Node* rowAt(size_t index) const;
    engine::Node* rowOfInstance(int instance) const;
    void charge(int currency, int price);

    int shopType = 1;
    ItemMap itemMap;
    int refreshCurrencyType = 1;
    int refreshPrice = 0;
    int rowCounter = 0;
    int autoRefreshTime = 0;
    int selectedId = 0;
    key_config focusState;
    bool pending = false;
};

}  // namespace tq
