#pragma once
// What the points shop and the coupon shop share: a grid of at most eight offers a page (four
// columns, two rows) with previous and next page buttons, whose cells the shop draws; the player
// lookup before a player offer is bought; the confirm popup with the player's full card and its
// purchase. Each shop gives its layout, its currency and what a cell shows.
#include <map>
#include <string>
#include <vector>

#include "Player_types.h"
#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "getPlayer_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "rewardBrief_types.h"
#include "reward_types.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuCommon.h"
#include "ui/PlayerCardView.h"
#include "ui/ScreenLookup.h"
#include "ui/focus/keyControl_gezi.h"

namespace tq {
namespace shops {

constexpr const char* kCellLayout = "res/uis/ctrls/CtrlJiFenLiQuan.csb";
constexpr const char* kPlayerCardLayout = "res/uis/card/CardPlayerWN.csb";
constexpr const char* kFragmentCardLayout = "res/uis/card/CardFragmentWN.csb";
constexpr const char* kGoodsCardLayout = "res/uis/card/CardGoodsWN.csb";
constexpr const char* kStageRewardLayout = "res/uis/ctrls/CtrlStageReward.csb";
constexpr const char* kTipLayout = "res/uis/ccbPlayerCard.csb";
constexpr int kGetPlayerCode = 192;
// The card layout's confirm button buys here.
constexpr const char* kBuyTitle = "Buy";

// The catalogue card of an offer's player brief, as the shops draw and look it up.
clubsim::structs::Player playerOfBrief(const clubsim::structs::structPlayerBrief& brief);
// A player card widget of the brief at the scale, 140 by 162 about its middle; null when the
// card layout does not load.
engine::Node* playerCardOf(const clubsim::structs::structPlayerBrief& brief, float scale);
// What an offer's content shows in a shop cell: the picture (the player's card, the fragment's
// card, the commodity's picture, the goods card, or the currency's icon) at the scale, 140 by 162
// about its middle, with its own count "num" hidden; the content's name; and its amount (the
// goods' quantity, the currency's amount; 1 for a player or a currency of none). Without
// cardNames the name a player or fragment card writes on itself is hidden too.
struct OfferPicture {
    engine::Node* node = nullptr;  // null when its layout did not load
    std::string name;
    int amount = 1;
    bool isCurrency = false;
};
OfferPicture offerPicture(MenuCommon& screen, const clubsim::structs::structRewardBrief& content, float scale,
                          bool cardNames);
// The reward of a purchase into the user record and the reward popup over the screen.
void showPurchase(clubsim::structs::structRewards& items);
// Sends getPlayer for the brief (the client header without its channel).
void askPlayer(MenuCommon& screen, const clubsim::structs::structPlayerBrief& brief);
using lookup::setLabel;

// The shop grid over the offers of one list answer, keyed and walked in ascending key order.
template <class Item>
class PagedShop : public MenuCommon {
public:
    using ItemMap = std::map<int, Item>;

    virtual ItemMap getItemMap() const { return itemMap; }
    virtual void setItemMap(const ItemMap& items) { itemMap = items; }

    bool onInit() override {
        loadCSB(layout());
        if (layoutFailed()) return false;
        const int n = int(itemMap.size());
        pageCount = (n - 1) / itemsPerPage + 1;
        initbutton();
        updateItems();
        return true;
    }

    void onEnterExt() override {
        MenuCommon::onEnterExt();
        showSoftMoneyNew(false, false);
        showHardMoneyNew(false, false);
        updateBalance();
    }

    void Shangye(engine::Ref*, engine::ui::TouchEventType type) {
        if (!clicked(type) || curPage <= 1) return;
        --curPage;
        updateItems();
    }

    void Xiaye(engine::Ref*, engine::ui::TouchEventType type) {
        if (!clicked(type) || curPage >= pageCount) return;
        ++curPage;
        updateItems();
    }

    void Buy(engine::Ref* sender, engine::ui::TouchEventType type) {
        if (!clicked(type) || lookupPending) return;
        auto* button = dynamic_cast<engine::Node*>(sender);
        engine::Node* cell = button ? button->getParent() : nullptr;
        if (!cell) return;
        selectedId = cell->getTag();
        auto item = itemMap.find(selectedId);
        if (item == itemMap.end()) return;
        const auto& players = item->second.Content.Players;
        if (!players.empty()) {
            // The panel holds the keys until the card is in, so a second press cannot change the
            // offer the popup buys.
            showWebHint();
            askPlayer(*this, players.front());
            lookupPending = true;
            return;
        }
        buyWithoutPlayer(item->second, cell);
    }

    void updateItems() {
        engine::Node* grid = seek<engine::Node>(getRootNode(), "grid");
        for (engine::ui::Button* button : cellButtons) gridKeys.unregisterTapButton(button);
        cellButtons.clear();
        if (grid) grid->removeAllChildren();
        if (auto* previous = seek<engine::Node>(getRootNode(), "shangye")) previous->setVisible(curPage != 1);
        if (auto* next = seek<engine::Node>(getRootNode(), "xiaye")) next->setVisible(curPage < pageCount);
        int i = 0;
        for (const auto& entry : itemMap) {
            if (i < itemsPerPage * (curPage - 1) || i >= itemsPerPage * curPage) {
                ++i;
                continue;
            }
            // An offer this shop cannot draw gives its place to the next one.
            if (!drawsItem(entry.second)) continue;
            buildCell(grid, entry.first, entry.second, i);
            ++i;
        }
        gridKeys.initex(this, engine::Vec2(100, 0));
        // The first visible control in registration order takes the focus at once, so the
        // pointer never waits on a hidden page button.
        const auto& entries = gridKeys.getButtons();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (entry->second.node && entry->second.node->isVisible()) {
                gridKeys.setcurbtn(entry);
                break;
            }
        }
        updateBalance();
    }

    int getCurPage() const { return curPage; }
    int getPageCount() const { return pageCount; }
    int getSelectedId() const { return selectedId; }
    const std::vector<engine::ui::Button*>& getCellButtons() const { return cellButtons; }

protected:
    virtual const char* layout() const = 0;
    // "yeshu" and the balance of the shop's currency in "playerjifen".
    virtual void updateBalance() = 0;
    virtual bool drawsItem(const Item& item) const = 0;
    // The cell's picture, name, price and count.
    virtual void fillCell(const Item& item, engine::Node* cell) = 0;
    // An offer without a player is bought from the grid, where the shop allows it.
    virtual void buyWithoutPlayer(const Item&, engine::Node*) {}
    // The confirm popup for the card of the chosen offer.
    virtual void openTip(const Item& item, const clubsim::structs::Player& player) = 0;

    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        MenuCommon::onHttpRequestCompleted(client, response);
        if (requestCode(response) != kGetPlayerCode) return;
        lookupPending = false;
        if (!response->isSucceed()) return;
        hideWebHint();
        clubsim::transport::getPlayer::Response answer;
        if (!takeAnswer(response, answer) || answer.Result != 0) return;
        auto item = itemMap.find(selectedId);
        auto player = answer.Players.find(0);
        if (item == itemMap.end() || player == answer.Players.end()) {
            engine::log("shop: the player lookup brought no card for offer %d", selectedId);
            return;
        }
        openTip(item->second, player->second);
    }

    void showPage() {
        setLabel(getRootNode(), "yeshu", QuorvelLib::string_format("%d/%d", curPage, pageCount));
    }

    ItemMap itemMap;

private:
    void initbutton() {
        engine::Node* root = getRootNode();
        if (auto* previous = seek<engine::ui::Button>(root, "shangye")) {
            previous->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { Shangye(sender, type); });
            gridKeys.registersimplebutton("", previous, engine::Vec2(50, 0));
        }
        if (auto* next = seek<engine::ui::Button>(root, "xiaye")) {
            next->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { Xiaye(sender, type); });
            gridKeys.registersimplebutton("", next, engine::Vec2(-20, 0));
        }
    }

    void buildCell(engine::Node* grid, int key, const Item& item, int i) {
        engine::Node* cell = engine::LayoutLoader::createNode(kCellLayout);
        if (!cell || !grid) return;
        if (auto* buy = seek<engine::ui::Button>(cell, "btnBuy")) {
            buy->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { Buy(sender, type); });
            gridKeys.registersimplebutton("", buy, engine::Vec2(150, 100));
            cellButtons.push_back(buy);
        }
        cell->setTag(key);
        const int p = i % itemsPerPage;
        const int row = p / columns;
        const int col = p - columns * row;
        cell->setPosition(cellWidth * float(col), gridTop - cellHeight * float(row + 1));
        grid->addChild(cell);
        fillCell(item, cell);
    }

    const float gridTop = 490.0f;
    const int itemsPerPage = 8;
    std::vector<engine::ui::Button*> cellButtons;
    keyControl_gezi gridKeys;
    int curPage = 1;
    int pageCount = 1;
    const int columns = 4;
    int selectedId = 0;
    const float cellWidth = 280.0f;
    const float cellHeight = 250.0f;
    bool lookupPending = false;
};

// The confirm popup of a player offer: the card, the buy button (the price checked first) and
// the cancel button. It stays open after a purchase, under the reward popup, and can buy again.
template <int Code, class Request, class Response>
class PagedShopTip : public MenuCommon {
public:
    static constexpr int kBuyCode = Code;

    virtual clubsim::structs::Player getMyPlayer() const { return myPlayer; }
    virtual void setMyPlayer(clubsim::structs::Player player) { myPlayer = player; }
    virtual int getMyID() const { return myID; }
    virtual void setMyID(int id) { myID = id; }

    bool onInit() override {
        loadCSB(kTipLayout);
        if (layoutFailed()) return false;
        fillPlayerCard(*this, myPlayer);
        engine::Node* root = getRootNode();
        if (auto* bt = seek<engine::Node>(root, "nodeBT")) bt->setVisible(false);
        auto* ok = seek<engine::ui::Button>(root, "btn_ok");
        auto* cancel = seek<engine::ui::Button>(root, "btn_quxiao");
        if (ok) {
            ok->setTitleText(kBuyTitle);
            ok->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { Buy(sender, type); });
        }
        if (cancel) {
            cancel->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { Quxiao(sender, type); });
        }
        registersimplebutton("", ok, engine::Vec2(100, 0));
        registersimplebutton("", cancel, engine::Vec2(100, 0));
        initex(this);
        return true;
    }

    void Buy(engine::Ref*, engine::ui::TouchEventType type) {
        if (!clicked(type) || pending) return;
        if (!enough(need())) return;
        Request request;
        GlobalData* data = GlobalData::sharedGlobalData();
        request.__set_ClientInfo(data->makeClientInfo());
        request.__set_UserId(data->getAccountSystem().ActiveLoginInfo.UserId);
        request.__set_UniqueID(myID);
        showWebHint();
        sendBinaryRequestone(Code, &request, nullptr);
        pending = true;
    }

    void Quxiao(engine::Ref*, engine::ui::TouchEventType type) {
        if (!clicked(type)) return;
        QuorvelLib::Director::popScene();
    }

    bool isPending() const { return pending; }

protected:
    virtual int need() const = 0;
    // The currency check with its dialog.
    virtual bool enough(int amount) = 0;
    // The answer's price off the shop's currency.
    virtual void pay(int price) = 0;

    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) override {
        MenuCommon::onHttpRequestCompleted(client, response);
        if (requestCode(response) != Code) return;
        pending = false;
        if (!response->isSucceed()) return;
        hideWebHint();
        Response answer;
        if (!takeAnswer(response, answer) || answer.Result != 0) return;
        pay(answer.Price);
        showPurchase(answer.Items);
    }

    clubsim::structs::Player myPlayer;
    int myID = 0;

private:
    bool pending = false;
};

}  // namespace shops
}  // namespace tq
