/*
 * Sells diamond products for real money and follows each confirmed payment with the requests that
 * bring the game up to date. onBuy starts the purchase, payresult hands its result over, onUpdate
 * drives it on, and onIapCheck reads the outcome. A first purchase then claims a task reward
 * before the task list is fetched; other purchases go straight to the task list. gotFirstIAP
 * carries that difference to onTasks, the end of the chain, where the reward popup opens. Rows are
 * queued first and built from the product list during updates.
 */
#include "screens/shops/MenuShopDiamond.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "game/GlobalData.h"
#include "game/ServerArithmetic.h"
#include "getTasks_types.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveTaskRewards_types.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

// Both picture tables are indexed by a product's position in ShopDef, and buildRow guards the
// index with kMaxProducts. That limit must not exceed the six entries here, and more products need
// more pictures in both tables.
const char* const shopGoodsNames[6] = {
    "res/images/ui/shop/jewel_ui_01.png", "res/images/ui/shop/jewel_ui_02.png",
    "res/images/ui/shop/jewel_ui_03.png", "res/images/ui/shop/jewel_ui_04.png",
    "res/images/ui/shop/jewel_ui_05.png", "res/images/ui/shop/jewel_ui_06.png",
};
const char* const shopGoodsImages[6] = {
    "res/images/ui/shop/shop_icon_01.png", "res/images/ui/shop/shop_icon_02.png",
    "res/images/ui/shop/shop_icon_03.png", "res/images/ui/shop/shop_icon_04.png",
    "res/images/ui/shop/shop_icon_05.png", "res/images/ui/shop/shop_icon_06.png",
};

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kRowPointer(150, 200);
// The wording of the row's bonus diamonds (one integer).
constexpr int kBonusText = 2108;
constexpr int kCreditedText = 28;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

int activeUserId() {
    return data()->getAccountSystem().ActiveLoginInfo.UserId;
}

using lookup::setLabel;

// The first-purchase bonus state of a product: true while it still carries its bonus.
bool carriesFirstBonus(const std::string& key) {
    const auto& status = data()->getPaymentRewardStatus().StatusPerProduct;
    // A product the status does not list counts as having no bonus, so its row shows no marker.
    auto found = status.find(key);
    return found != status.end() && found->second;
}

}  // namespace

size_t MenuShopDiamond::productCount() {
    const size_t products = data()->getGlobalVals().ShopDef.size();
    if (products > kMaxProducts) {
        engine::log("diamond shop: %zu products, the first %zu are shown", products, kMaxProducts);
        return kMaxProducts;
    }
    return products;
}

bool MenuShopDiamond::onInit() {
    loadCSB(kLayout);
    initex(this);
    showMoney();
    auto* list = seek<engine::ui::ScrollView>(getRootNode(), "goodsList");
    goodsListFocus.scrollView = list;
    // The list has to be bound before queueRows, which gets the scroll view from pendingRows.
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { buildRow(row); }, rowPitch, LazyList::Axis::Horizontal);
    queueRows();
    pendingRows.update();
    return true;
}

void MenuShopDiamond::showMoney() {
    setLabel(getRootNode(), "money", QuorvelLib::i2string(data()->getUserbase().HardMoney));
}

void MenuShopDiamond::queueRows() {
    engine::ui::ScrollView* list = pendingRows.list();
    // Rows still waiting from an earlier call are dropped, since a first purchase queues the whole
    // list again and they would otherwise be built twice.
    pendingRows.clear();
    const size_t count = productCount();
    for (size_t d = 0; d < count; ++d) pendingRows.add(JiLvinfo{rowPitch * float(d), 0, int(d), 0, 0});
    if (list && count > rowsWithoutScroll) {
        // The width has room for one pitch beyond the last row: for 6 products it is 7 pitches.
        list->setInnerContainerSize(engine::Size(rowPitch * float(count + 1), listHeight));
    }
}

// Finds a row by the tag buildRow gave it. A row that is still queued has no node yet, so the
// result can be null.
engine::Node* MenuShopDiamond::rowOf(int index) const {
    engine::ui::ScrollView* list = pendingRows.list();
    if (!list) return nullptr;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        if (child->getTag() == index) return child;
    }
    return nullptr;
}

void MenuShopDiamond::buildRow(const JiLvinfo& info) {
    const auto& products = data()->getGlobalVals().ShopDef;
    // The first bound protects the product list, the second the picture tables.
    if (info.index < 0 || size_t(info.index) >= products.size() || size_t(info.index) >= kMaxProducts) return;
    const auto& product = products[size_t(info.index)];
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    // Row and button carry the same index for different readers: rowOf looks for the row's tag,
    // onBuy reads the button's.
    row->setTag(info.index);
    if (auto* buy = seek<engine::ui::Button>(row, "btnBuy")) {
        buy->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onBuy(sender, type); });
        buy->setSwallowTouches(false);
        buy->setTag(info.index);
        // Read before the button is registered, because only the first button starts the list's
        // focus.
        const bool first = goodsListFocus.getButtons().empty();
        goodsListFocus.registersimplebutton("", buy, kRowPointer);
        if (first) {
            goodsListFocus.initex(this, kPointer);
            focusBound = true;
        }
    }
    if (auto* name = seek<engine::Sprite>(row, "goodsName")) name->setTexture(shopGoodsNames[info.index]);
    if (auto* image = seek<engine::Sprite>(row, "image")) image->setTexture(shopGoodsImages[info.index]);
    setLabel(row, "num", QuorvelLib::i2string(product.Count));
    if (auto* extra = seek<engine::Node>(row, "extra")) extra->setVisible(product.Extra > 0);
    setLabel(row, "gift", textWith(kBonusText, product.Extra));
    if (auto* marker = seek<engine::Node>(row, "firstTime"))
        marker->setVisible(carriesFirstBonus(product.AppleKey));
    setLabel(
        row, "price",
        QuorvelLib::string_format("%d %s", int(product.Cost), data()->getPackageSpecial().ShopUnit.c_str()));
    row->setPosition(info.x, info.y);
    pendingRows.list()->addChild(row);
}

void MenuShopDiamond::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
    // payresult only passes the payment's result to purchase; the work on it goes on from here.
    purchase.update(*this);
}

void MenuShopDiamond::up() {
    // Moves the focus back to the list when it is elsewhere and the list has buttons to take it.
    // In other cases the key gets its usual handling.
    if (getState() != &goodsListFocus && !goodsListFocus.getButtons().empty()) {
        goodsListFocus.initex(this, kPointer);
        return;
    }
    KeyMgr::up();
}

void MenuShopDiamond::down() {
    // The list leaves the focus to the screen's own buttons, when it has any: without them the
    // focus would be nowhere to be seen.
    if (getState() == &goodsListFocus && !getButtons().empty()) {
        goodsListFocus.shutdown();
        return;
    }
    KeyMgr::down();
}

void MenuShopDiamond::onBuy(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    const auto& products = data()->getGlobalVals().ShopDef;
    const int index = button ? button->getTag() : -1;
    // Covers a sender that is not a node, whose index is -1, and a tag past the current product
    // list.
    if (index < 0 || size_t(index) >= products.size()) return;
    purchase.start(this, &MenuShopDiamond::payresult, products[size_t(index)].AppleKey);
}

void MenuShopDiamond::payresult(engine::Node*, void* result) {
    purchase.keep(result);
}

void MenuShopDiamond::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    switch (requestCode(response)) {
        case kIapCheckCode:
            onIapCheck(response);
            break;
        case kClaimCode:
            onClaim(response);
            break;
        case kTasksCode:
            onTasks(response);
            break;
        default:
            break;
    }
}

void MenuShopDiamond::onIapCheck(engine::HttpResponse* response) {
    const shops::PaidOrder::Check check = shops::PaidOrder::read(*this, response);
    // A refused check is silent here: the receipt stays for the overlay's polling.
    if (check.answered && check.result == 0) {
        const auto& answer = check.answer;
        // A reference to the stored status, so clearing the bonus below lasts. It has to happen
        // before rows are rebuilt, because buildRow reads it for the "firstTime" marker.
        auto& status = data()->getPaymentRewardStatus().StatusPerProduct;
        auto bonus = status.find(answer.ProductId);
        if (bonus != status.end()) bonus->second = false;
        data()->setUserbase(answer.UserBase);
        showMoney();
        // The message gives one figure: 600 bought and 60 as reward are shown as 660.
        showAutoReleseMsgBox(
            textWith(kCreditedText, saturatingAdd(answer.HardMoneyBought, answer.HardMoneyReward)),
            RiseUpMsgType_Text);
        // Kept until the next confirmed order, since onTasks runs two answers later and has no
        // other sign of a first purchase.
        gotFirstIAP = answer.FirstIAP;
        if (answer.FirstIAP) {
            // The built rows are removed before all are queued again; otherwise the new ones would
            // lie over the old.
            if (auto* list = pendingRows.list()) list->removeAllChildren();
            goodsListFocus.shutdown();
            queueRows();
            // Starts building at once instead of leaving the list empty until the next onUpdate.
            pendingRows.update();
            clubsim::transport::receiveTaskRewards::Request claim;
            claim.__set_ClientInfo(data()->makeClientInfo());
            claim.__set_UserId(activeUserId());
            claim.__set_TaskId(kFirstDepositTask);
            sendBinaryRequestone(kClaimCode, &claim, nullptr);
            showWebHint();
        } else {
            const auto& products = data()->getGlobalVals().ShopDef;
            int index = 0;
            // The answer names the product by key, while rows are found by index.
            for (size_t i = 0; i < products.size(); ++i) {
                if (products[i].AppleKey == answer.ProductId) {
                    index = int(i);
                    break;
                }
            }
            // A row not built yet needs no change here: it will read the cleared bonus state when
            // it is built.
            if (engine::Node* row = rowOf(index)) {
                if (auto* marker = seek<engine::Node>(row, "firstTime")) marker->setVisible(false);
            }
            askTasks();
        }
    }
    // Reached for refused and unanswered checks too, so each check that was read is also finished.
    shops::PaidOrder::finish(check);
}

void MenuShopDiamond::askTasks() {
    clubsim::transport::getTasks::Request tasks;
    tasks.__set_ClientInfo(data()->makeClientInfo());
    tasks.__set_UserId(activeUserId());
    sendBinaryRequestone(kTasksCode, &tasks, nullptr);
    showWebHint();
}

void MenuShopDiamond::onClaim(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::receiveTaskRewards::Response answer;
    if (!takeAnswer(response, answer)) return;
    data()->insertRewardsToUserBase(answer.Rewards);
    // The rewards are only set here. The popup waits for onTasks, so the task list is fetched
    // before the new screen covers the shop.
    MenuFragResult::setRewards(answer.Rewards);
    showMoney();
    // The claim has changed the tasks, so the list is fetched again; this also puts the waiting
    // panel back up.
    askTasks();
}

void MenuShopDiamond::onTasks(engine::HttpResponse* response) {
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::getTasks::Response answer;
    if (!takeAnswer(response, answer)) return;
    // A non-zero Result keeps the old task list but does not hold back the popup below.
    if (answer.Result == 0) data()->setGifts(GlobalData::Gifts_t(answer.Tasks.begin(), answer.Tasks.end()));
    if (!gotFirstIAP) return;
    auto* popup = new MenuFragResult();
    if (!popup->setInitParams() || !popup->initChecked()) {
        // Nothing else owns the popup at this point, so a failed setup has to delete it here.
        delete static_cast<engine::Ref*>(popup);
        return;
    }
    // From here the creating reference is given up to the pool, so the popup must not be deleted
    // by hand any more.
    popup->autorelease();
    QuorvelLib::Director::pushScene(popup);
}

}  // namespace tq
