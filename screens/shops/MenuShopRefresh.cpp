/*
 * Shows a grid of offers, sells them singly and asks the server for a new set, either when the
 * player pays for it or when the refresh time comes. The rows carry what a purchase needs: the
 * row's tag is the offer's key, the tag of its "sellout" mark is the currency and its "price" text
 * the price, all written by updateItems and read back by onBuy and by the purchase answer. Buying
 * and refreshing share one pending flag, so one request runs at a time, and both answers arrive in
 * onHttpRequestCompleted. itemMap and autoRefreshTime have to be set before onInit, which builds
 * the screen from them.
 */
#include "screens/shops/MenuShopRefresh.h"

#include <cmath>
#include <cstdlib>

#include "buyRefreshItem_types.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/PagedShop.h"
#include "screens/shops/ShopRules.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;
namespace ts = clubsim::transport;

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kBagPointer(220, 0);
// Currency codes as they stand in an offer, in refreshCurrencyType and in the tag of a row's
// "sellout" mark.
constexpr int kDiamond = 1;
constexpr int kCoin = 2;
constexpr int kCoinsName = 16;
constexpr int kDiamondsName = 20;
constexpr int kBuyTitle = 1187;
constexpr int kBuyText = 1726;
constexpr int kRefreshTitle = 1719;
constexpr int kRefreshText = 1725;
constexpr int kUnknownTime = 1720;
constexpr int kSoldOut = 1727;
// The two goods categories with a picture layout of their own; other goods use kGoodsLayout.
constexpr int kFragment = 4;
constexpr int kCommodity = 7;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// A part the layout does not have is passed over.
void hide(engine::Node* root, const char* name) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(false);
}

// Gives the time in the device's time zone, or false when it cannot be converted. localtime_r
// fills the caller's struct, so the two times in updateRefreshTime do not share one buffer.
bool localTime(int seconds, std::tm& out) {
    const std::time_t value = seconds;
    return localtime_r(&value, &out) != nullptr;
}

}  // namespace

// Returns the text id for the refresh day: 1721 for the same date or an earlier one, 1722 for the
// next, 1723 for the one after, 1724 beyond that. Dates count, not hours: from 23:00 on the 1st to
// 01:00 on the 2nd is one day, though only two hours pass.
int MenuShopRefresh::dayWordOf(const std::tm& now, const std::tm& refresh) {
    // The calendar days between the two dates, counted at noon so no clock change moves a date.
    std::tm a{};
    a.tm_year = now.tm_year;
    a.tm_mon = now.tm_mon;
    a.tm_mday = now.tm_mday;
    a.tm_hour = 12;
    // -1 lets mktime work out for each date whether summer time applies.
    a.tm_isdst = -1;
    // Copied for the noon hour and the -1, before mktime changes the fields of a.
    std::tm b = a;
    b.tm_year = refresh.tm_year;
    b.tm_mon = refresh.tm_mon;
    b.tm_mday = refresh.tm_mday;
    const double seconds = std::difftime(std::mktime(&b), std::mktime(&a));
    // Rounding takes up a clock change: a day of 23 hours is 82800 / 86400 = 0.96 and one of 25
    // hours 1.04, and both count as 1. Cutting off would turn the first into 0.
    const long days = std::lround(seconds / 86400.0);
    if (days <= 0) return 1721;
    if (days == 1) return 1722;
    if (days == 2) return 1723;
    return 1724;
}

bool MenuShopRefresh::onInit() {
    loadCSB(kLayout);
    // Stands before initbutton, which searches the two money nodes for their add buttons.
    buildBars();
    initbutton();
    updateItems();
    updateRefreshTime();
    return true;
}

void MenuShopRefresh::buildBars() {
    showBagCapacityNew();
    showSoftMoneyNew(true, false);
    showHardMoneyNew(true, false);
}

void MenuShopRefresh::onEnterExt() {
    MenuCommon::onEnterExt();
    // Builds the bars again on entering, so a balance changed on another screen, such as the coin
    // purchase opened by onAddCoin, is shown on return.
    buildBars();
}

void MenuShopRefresh::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

engine::Node* MenuShopRefresh::rowAt(size_t index) const {
    engine::Node* grid = seek<engine::Node>(getRootNode(), "grid");
    // The nth offer belongs to the nth child of the grid, so the order of the children in the
    // layout decides where an offer appears. Null past the last child.
    if (!grid || index >= grid->getChildren().size()) return nullptr;
    return grid->getChildren()[index];
}

// Finds the row by the offer key in its tag, the same number the server's purchase answer gives as
// InstanceID.
engine::Node* MenuShopRefresh::rowOfInstance(int instance) const {
    engine::Node* grid = seek<engine::Node>(getRootNode(), "grid");
    if (!grid) return nullptr;
    for (engine::Node* row : grid->getChildren())
        if (row->getTag() == instance) return row;
    return nullptr;
}

// Meant to run once, from onInit: rowCounter is not set back, so a second run would begin after
// the rows already wired.
void MenuShopRefresh::initbutton() {
    engine::Node* root = getRootNode();
    for (const auto& offer : itemMap) {
        engine::Node* row = rowAt(size_t(rowCounter));
        // Offers beyond the grid's rows are logged and not shown; updateItems stops at the same
        // place.
        if (!row) {
            engine::log("refreshing shop: %zu offers, the grid shows %d", itemMap.size(), rowCounter);
            break;
        }
        if (auto* buy = seek<engine::ui::Button>(row, "btnBuy0")) {
            buy->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onBuy(sender, type); });
            // Rows register under their number, "0", "1" and so on, in grid order.
            focusState.registersimplebutton(QuorvelLib::i2string(rowCounter).c_str(), buy, kPointer);
        }
        row->setTag(offer.first);
        ++rowCounter;
    }
    if (auto* refreshButton = seek<engine::ui::Button>(root, "btnRefresh")) {
        enableoutline(refreshButton);
        refreshButton->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onRefresh(sender, type); });
        focusState.registersimplebutton("btnRefresh", refreshButton, kPointer);
    }
    if (auto* bag = seek<engine::ui::Button>(root, "btncangku", Seek::Optional))
        focusState.registersimplebutton("btncangku", bag, kBagPointer);
    // The shared money bar shows no add button on the coin bar; a layout with "btnCtrlMoney" there
    // gets the coin purchase on it.
    if (auto* coins = seek<engine::Node>(root, "nodeSoftMoney")) {
        if (auto* add = seek<engine::ui::Button>(coins, "btnCtrlMoney", Seek::Optional)) {
            add->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onAddCoin(sender, type); });
            focusState.registersimplebutton("btnCtrlMoney", add, kPointer);
        }
    }
    if (auto* diamonds = seek<engine::Node>(root, "nodeHardMoney")) {
        if (auto* add = seek<engine::ui::Button>(diamonds, "onAddDiamond", Seek::Optional))
            focusState.registersimplebutton("onAddDiamond", add, kPointer);
    }
    focusState.setfilename(kNeighbours);
    focusState.initex(this, kPointer);
}

// Makes the picture for an offer and reports its name and amount. The first player counts, else
// the first goods, else the currency; further players or goods are not shown. The name is set only
// where one is found, so the caller passes an empty string. Returns null when the layout cannot be
// loaded, but name and amount may be filled even then.
engine::Node* MenuShopRefresh::setShopItemInfo(const clubsim::structs::structRewardBrief& content,
                                               std::string& name, int& amount) {
    amount = 1;
    engine::Node* node = nullptr;
    if (!content.Players.empty()) {
        const auto& brief = content.Players.front();
        clubsim::structs::Player player = shops::playerOfBrief(brief);
        name = brief.Name;
        if ((node = engine::LayoutLoader::createNode(kPlayerCardLayout))) {
            node->setScale(0.7f);
            data()->setPlayerCardDataNew(player, node);
        }
    } else if (!content.Goods.empty()) {
        const auto& brief = content.Goods.front();
        // The drawing calls take a full Goods, so the fields of the brief are copied into one.
        clubsim::structs::Goods goods;
        goods.__set_Id(brief.Id);
        goods.__set_UniqueID(brief.UniqueID);
        goods.__set_Name(brief.Name);
        goods.__set_Category(brief.Category);
        goods.__set_Rank(brief.Rank);
        goods.__set_DropOut(brief.DropOut);
        goods.__set_Profile(brief.Profile);
        goods.__set_Quantity(brief.Quantity);
        name = brief.Name;
        amount = brief.Quantity;
        if (brief.Category == kFragment) {
            if ((node = engine::LayoutLoader::createNode(kFragmentLayout))) {
                node->setScale(0.7f);
                data()->setPieceDataNew(goods, node);
            }
        } else if (brief.Category == kCommodity) {
            if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
                node->setScale(0.7f);
                // The layout's own icon makes way for the picture named by Profile; with an empty
                // Profile nothing is drawn in its place.
                hide(node, "bg");
                hide(node, "icon");
                if (!brief.Profile.empty()) {
                    if (auto* picture = seek<engine::Node>(node, "webImage"))
                        data()->addgoodCommodity(picture, brief.Profile);
                }
            }
        } else if ((node = engine::LayoutLoader::createNode(kGoodsLayout))) {
            node->setScale(0.7f);
            if (auto* photo = seek<engine::Node>(node, "photo")) data()->setGoodsCardDataNew(goods, photo);
        }
    } else if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
        hide(node, "bg");
        const shops::OfferCurrency currency = shops::currencyOf(content);
        // Content without players, goods or a currency of at least 1 keeps an empty name and the
        // amount 1.
        if (currency.amount >= 1) {
            name = text(currency.textId);
            amount = currency.amount;
            if (auto* icon = seek<engine::Sprite>(node, "icon")) loadsprite(icon, currency.sprite);
        }
    }
    if (!node) return nullptr;
    // The same size and a centred anchor for each kind of picture, so they sit alike in the row.
    node->setContentSize(engine::Size(140, 162));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The row has name and count texts of its own. These parts are hidden, not removed, so a deep
    // search through the row can still meet them.
    for (const char* part : {"shadow", "name", "num"}) hide(node, part);
    return node;
}

void MenuShopRefresh::updateItems() {
    size_t i = 0;
    for (const auto& entry : itemMap) {
        engine::Node* row = rowAt(i);
        if (!row) break;
        const auto& offer = entry.second;
        // Without this, each refresh would lay a new picture over the old one.
        if (auto* actor = seek<engine::Node>(row, "actor")) actor->removeAllChildren();
        if (auto* icon = seek<engine::Sprite>(row, "priceicon")) {
            // With a currency other than these two the icon stays as it was.
            if (offer.Currency == kDiamond) loadsprite(icon, "diamond");
            if (offer.Currency == kCoin) loadsprite(icon, "coin");
        }
        std::string name;
        int amount = 1;
        engine::Node* node = setShopItemInfo(offer.Content, name, amount);
        // Looks at direct children only, because the picture under "actor" can have a part called
        // "name" too.
        if (auto* nameText = dynamic_cast<engine::ui::Text*>(row->getChildByName("name")))
            nameText->setString(name);
        if (auto* count = dynamic_cast<engine::ui::Text*>(row->getChildByName("count"))) {
            count->setString(QuorvelLib::string_format("x%d", amount));
            // A single item shows no count; "x5" appears for five.
            count->setVisible(amount > 1);
        }
        if (node) {
            if (auto* actor = seek<engine::Node>(row, "actor")) actor->addChild(node);
        }
        // onBuy and the purchase answer read this text back with atoi, so it has to stay plain
        // digits: "1,200" would be read as 1.
        shops::setLabel(row, "price", QuorvelLib::i2string(offer.Price));
        if (auto* soldOut = seek<engine::Node>(row, "sellout")) {
            soldOut->setVisible(offer.Purchased);
            // The tag keeps the currency for onBuy and for the charge after the purchase; it is
            // set whether or not the mark is visible.
            soldOut->setTag(offer.Currency);
        }
        row->setTag(entry.first);
        ++i;
    }
}

void MenuShopRefresh::updateRefreshTime() {
    const int now = data()->getCurServerTime();
    std::tm nowTime{};
    std::tm refreshTime{};
    // A refresh time already past, or one that cannot be converted, gives only a message: the
    // label is not changed and no timer is started.
    if (autoRefreshTime < now || !localTime(now, nowTime) || !localTime(autoRefreshTime, refreshTime)) {
        showAutoReleseMsgBox(text(kUnknownTime), RiseUpMsgType_Text);
        return;
    }
    const int dayWord = dayWordOf(nowTime, refreshTime);
    // Only text 1724 has a place for a number, which gets the day of the month.
    const std::string day = dayWord == 1724 ? textWith(1724, refreshTime.tm_mday) : text(dayWord);
    shops::setLabel(
        getRootNode(), "timeInterval",
        QuorvelLib::string_format("%s%2d:%02d", day.c_str(), refreshTime.tm_hour, refreshTime.tm_min));
    // Drops the timer of the earlier refresh time, so that only the new one runs.
    unschedule(&MenuShopRefresh::refreshTimer);
    scheduleOnce(&MenuShopRefresh::refreshTimer, float(secondsUntil(autoRefreshTime, now)));
}

void MenuShopRefresh::refreshTimer(float) {
    refresh(ts::refreshShop::RefreshType::RefreshAuto);
}

// Serves both the timer and the button. The balance is not checked here: onRefresh does that
// before asking, and an automatic refresh is not charged.
void MenuShopRefresh::refresh(int refreshType) {
    if (pending) return;
    ts::refreshShop::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_ShopType(static_cast<ts::refreshShop::RefreshShopType::type>(shopType));
    request.__set_RefreshType(static_cast<ts::refreshShop::RefreshType::type>(refreshType));
    showWebHint();
    sendBinaryRequestone(kRefreshCode, &request, nullptr);
    // Blocks both kinds of request until an answer to either code arrives, successful or not.
    pending = true;
}

void MenuShopRefresh::onBuyImpl() {
    if (pending) return;
    ts::buyRefreshItem::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    // Stored by onBuy before the box opened. The answer names its offer itself, so the later
    // charge does not depend on this value.
    request.__set_InstanceID(selectedId);
    showWebHint();
    sendBinaryRequestone(kBuyCode, &request, nullptr);
    pending = true;
}

// Fills in the currency's name for the question, even when the balance is too low. An unknown
// currency returns false with the name untouched, so nothing is asked or sent.
bool MenuShopRefresh::canBuyOrRefresh(int currency, int price, std::string& name) {
    if (currency == kCoin) {
        name = text(kCoinsName);
        return checkIsCoinEnough(price, true);
    }
    if (currency == kDiamond) {
        name = text(kDiamondsName);
        return checkIsDiamondEnough(price, true);
    }
    return false;
}

void MenuShopRefresh::onBuy(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    engine::Node* row = button ? button->getParent() : nullptr;
    if (!row) return;
    selectedId = row->getTag();
    auto* soldOut = seek<engine::Node>(row, "sellout");
    if (soldOut && soldOut->isVisible()) {
        showAutoReleseMsgBox(text(kSoldOut), RiseUpMsgType_Text);
        return;
    }
    // Whatever is not marked as coins counts as diamonds, also when the row has no "sellout" mark;
    // the purchase answer uses the same rule.
    const int currency = soldOut && soldOut->getTag() == kCoin ? kCoin : kDiamond;
    auto* priceText = seek<engine::ui::Text>(row, "price");
    const int price = priceText ? std::atoi(priceText->getString().c_str()) : 0;
    std::string currencyName;
    if (!canBuyOrRefresh(currency, price, currencyName)) return;
    // The row's own name, not the hidden one of the picture in "actor".
    auto* nameText = dynamic_cast<engine::ui::Text*>(row->getChildByName("name"));
    const std::string message =
        QuorvelLib::string_format_textid(text(kBuyText), 3, QuorvelLib::i2string(price).c_str(),
                                         currencyName.c_str(), nameText ? nameText->getString().c_str() : "");
    MessageBoxEx_Tq::showYesNo(text(kBuyTitle), message, this,
                               engine::CallFunc::create([this] { onBuyImpl(); }));
}

void MenuShopRefresh::onRefresh(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    std::string currencyName;
    // Price and currency are those of the last answer, or those set before the screen opened.
    if (!canBuyOrRefresh(refreshCurrencyType, refreshPrice, currencyName)) return;
    const std::string message = QuorvelLib::string_format_textid(
        text(kRefreshText), 2, QuorvelLib::i2string(refreshPrice).c_str(), currencyName.c_str());
    MessageBoxEx_Tq::showYesNo(text(kRefreshTitle), message, this, engine::CallFunc::create([this] {
                                   refresh(ts::refreshShop::RefreshType::RefreshManual);
                               }));
}

void MenuShopRefresh::onAddCoin(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    ScreenCreators::shared().push(ScreenType::MenuBuyCoin);
}

void MenuShopRefresh::charge(int currency, int price) {
    // The server has charged already: a balance that looks short here is not lowered below it,
    // and no shortfall dialog follows a purchase that went through.
    auto& user = data()->getUserbase();
    if (currency == kCoin) {
        // With 80 coins and a price of 100 the balance stays 80; the bar is drawn again either
        // way.
        if (checkIsCoinEnough(price, false)) user.__set_SoftMoney(balanceAfter(user.SoftMoney, price));
        showSoftMoneyNew(true, false);
    } else {
        if (checkIsDiamondEnough(price, false)) user.__set_HardMoney(balanceAfter(user.HardMoney, price));
        showHardMoneyNew(true, false);
    }
}

void MenuShopRefresh::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (code != kRefreshCode && code != kBuyCode) return;
    // Cleared before success is tested, so a failed request does not block the next one.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    if (code == kBuyCode) {
        ts::buyRefreshItem::Response answer;
        if (!takeAnswer(response, answer)) return;
        // The row is found by the answer's key, not by selectedId; price and currency are then
        // read from that row.
        if (engine::Node* row = rowOfInstance(answer.InstanceID)) {
            auto* soldOut = seek<engine::Node>(row, "sellout");
            if (soldOut) soldOut->setVisible(true);
            auto* priceText = seek<engine::ui::Text>(row, "price");
            const int price = priceText ? std::atoi(priceText->getString().c_str()) : 0;
            charge(soldOut && soldOut->getTag() == kCoin ? kCoin : kDiamond, price);
            auto found = itemMap.find(answer.InstanceID);
            // Keeps the map in step with the mark; otherwise the next updateItems would show the
            // offer as unsold again.
            if (found != itemMap.end()) found->second.__set_Purchased(true);
        } else {
            engine::log("refreshing shop: the purchase names offer %d, which no row shows",
                        answer.InstanceID);
        }
        // Shown even when no row matched, since the server has made the purchase.
        shops::showPurchase(answer.Items);
        return;
    }
    ts::refreshShop::Response answer;
    if (!takeAnswer(response, answer)) return;
    // Has to come before the setters below, which store the price of the next refresh: if this one
    // cost 50 and the answer says 100, 50 is charged.
    if (answer.RefreshType == ts::refreshShop::RefreshType::RefreshManual)
        charge(refreshCurrencyType, refreshPrice);
    setItemMap(answer.Items);
    setRefreshCurrencyType(answer.Currency);
    setRefreshPrice(answer.RefreshPrice);
    setAutoRefreshTime(answer.RefreshTime);
    // Reads the map just set and gives the rows their new keys, so later clicks name the new
    // offers.
    updateItems();
    // Starts the timer for the time just received, which keeps the automatic refreshes going.
    updateRefreshTime();
}

}  // namespace tq
