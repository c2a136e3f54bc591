/*
 * Sells catalogue goods for diamonds in a fixed chain of steps. A row's button stores its index,
 * the number picker or a direct call passes a count to onBuyConfirm, the yes/no box leads to
 * onBuy, and the answer updates bag and balance. The row and count travel between the steps in the
 * int table and the goods id in chosenCommodityId, so each step depends on the one before. While
 * pending is set, no step starts another purchase.
 */
#include "screens/shops/MenuShopCommodity.h"

#include <cstdint>

#include "buyCommodity_types.h"
#include "framework/Director.h"
#include "framework/ScreenOpen.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/MenuNumberSelector.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kRowPointer(200, 200);
constexpr const char* kIndex = "index";
constexpr const char* kBuyCount = "buyCount";
constexpr int kConfirmTitle = 396;
constexpr int kConfirmText = 397;
constexpr int kDiamondsName = 20;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

using lookup::setLabel;

// The catalogue entry of a row, or null (with a log line) for an index past the catalogue.
const clubsim::structs::Goods* entryAt(int index) {
    const auto& catalogue = data()->getGlobalVals().CommodityListDef;
    if (index < 0 || size_t(index) >= catalogue.size()) {
        engine::log("item shop: no catalogue entry %d", index);
        return nullptr;
    }
    // The pointer leads into the stored catalogue, so it is used at once and looked up again in
    // the next step, not kept.
    return &catalogue[size_t(index)];
}

}  // namespace

bool MenuShopCommodity::onInit() {
    loadCSB(kLayout);
    if (layoutFailed()) return false;
    showMoney();
    initPackList();
    pendingRows.update();
    return true;
}

void MenuShopCommodity::showMoney() {
    setLabel(getRootNode(), "moneyC", QuorvelLib::i2string(data()->getUserbase().HardMoney));
}

void MenuShopCommodity::initPackList() {
    auto* list = seek<engine::ui::ScrollView>(getRootNode(), "goodsList");
    goodsListFocus.scrollView = list;
    // Queued rows are not built here: the list calls back into realcreateinfo from
    // pendingRows.update.
    pendingRows.bind(
        list, [this](const JiLvinfo& row) { realcreateinfo(row); }, rowPitch, LazyList::Axis::Horizontal);
    const size_t count = data()->getGlobalVals().CommodityListDef.size();
    for (size_t i = 0; i < count; ++i) pendingRows.add(JiLvinfo{rowPitch * float(i), 0, int(i), 0, 0});
    if (list && count > rowsWithoutScroll) {
        // The scrolled width is one pitch more than the rows take: 5 entries give 270 * 6 = 1620.
        // Up to four entries keep the width of the layout.
        list->setInnerContainerSize(engine::Size(rowPitch * float(count + 1), listHeight));
    }
}

void MenuShopCommodity::realcreateinfo(const JiLvinfo& info) {
    const clubsim::structs::Goods* entry = entryAt(info.index);
    if (!entry || !pendingRows.list()) return;
    engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
    if (!row) return;
    if (auto* buy = seek<engine::ui::Button>(row, "btnBuy")) {
        buy->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onSetBuyNumber(sender, type); });
        // Touches pass on to the list as well, so a drag that starts on a button can still scroll.
        buy->setSwallowTouches(false);
        // The tag is the catalogue index that onSetBuyNumber reads back.
        buy->setTag(info.index);
        // Has to be asked before the button is registered, since afterwards the list is no longer
        // empty. The first row built takes the focus.
        const bool first = goodsListFocus.getButtons().empty();
        goodsListFocus.registersimplebutton("", buy, kRowPointer);
        if (first) goodsListFocus.initex(this, kPointer);
    }
    setLabel(row, "name", entry->Name);
    setLabel(row, "desc", entry->Brief);
    setLabel(row, "price", QuorvelLib::i2string(entry->MoneyValue));
    // The picture comes from the entry's Profile through "webImage", so the layout's own image is
    // hidden.
    if (auto* image = seek<engine::Node>(row, "image")) image->setVisible(false);
    if (auto* picture = seek<engine::Node>(row, "webImage"))
        data()->addgoodCommodity(picture, entry->Profile);
    row->setPosition(info.x, info.y);
    pendingRows.list()->addChild(row);
}

void MenuShopCommodity::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
    pendingRows.update();
}

void MenuShopCommodity::onSetBuyNumber(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type) || pending) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int index = button ? button->getTag() : -1;
    const clubsim::structs::Goods* entry = entryAt(index);
    if (!entry) return;
    getIntTable()[kIndex] = index;
    const int unit = entry->MoneyValue;
    // A price of nothing would divide the balance by 0 and give the goods away: not for sale.
    if (unit <= 0) {
        engine::log("item shop: %s has the price %d and cannot be bought", entry->Name.c_str(), unit);
        return;
    }
    if (!checkIsDiamondEnough(unit, true)) return;
    // The whole number of units the balance pays for: 250 diamonds at a price of 100 give 2 and
    // open the picker from 1 to 2, while 150 give 1 and go straight to the confirmation.
    const int most = data()->getUserbase().HardMoney / unit;
    if (most <= 1) {
        onBuyConfirm(1);
        return;
    }
    if (MenuNumberSelector* picker = MenuNumberSelector::show(1, most, 1, false))
        picker->setParentScene(this);
}

void MenuShopCommodity::onBuyConfirm(int count) {
    if (count < 1 || pending) return;
    // The entry is looked up anew from the stored index, and its price is tested again because
    // this method can be entered from the picker.
    const clubsim::structs::Goods* entry = entryAt(getIntTable()[kIndex]);
    if (!entry || entry->MoneyValue <= 0) return;
    chosenCommodityId = entry->Id;
    // A total past the range of the balance can never be paid: it is checked as the largest one.
    const long long wide = (long long)count * entry->MoneyValue;
    // 3000 units at 1000000 make 3000000000, which does not fit an int and is checked as
    // 2147483647.
    const int total = wide > INT32_MAX ? INT32_MAX : int(wide);
    if (!checkIsDiamondEnough(total, true)) return;
    getIntTable()[kBuyCount] = count;
    // The values fill the text in this order: count, name, total, currency name.
    const std::string message = fillTexts(
        text(kConfirmText),
        {QuorvelLib::i2string(count), entry->Name, QuorvelLib::i2string(total), text(kDiamondsName)});
    MessageBoxEx_Tq* box = MessageBoxEx_Tq::showYesNoFocusBack(text(kConfirmTitle), message, this,
                                                               engine::CallFunc::create([this] { onBuy(); }));
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    if (box) box->setParentScene(this);
}

void MenuShopCommodity::onBuy() {
    if (pending) return;
    QuorvelLib::Director::s_forceTransition = true;
    clubsim::transport::buyCommodity::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_CommodityId(chosenCommodityId);
    auto found = getIntTable().find(kBuyCount);
    // The count confirmed last; if none was stored, 0 is sent.
    request.__set_buyCount(found == getIntTable().end() ? 0 : found->second);
    sendBinaryRequestone(kBuyCode, &request, nullptr);
    // Diamonds are spent: the panel stays up until the answer, and no second purchase leaves.
    showWebHint();
    pending = true;
}

void MenuShopCommodity::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyCode) return;
    // Cleared before the success test, so a failed request does not lock the shop against another
    // try.
    pending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyCommodity::Response answer;
    if (!takeAnswer(response, answer)) return;
    data()->insertRewardsToUserBase(answer.CommodityGot);
    // Comes after the rewards are inserted, so the server's user record has the last word on the
    // balance. showMoney then reads the new figure.
    data()->setUserbase(answer.newUserBase);
    showMoney();
    MenuFragResult::setRewards(answer.CommodityGot);
    QuorvelLib::pushScreen<MenuFragResult>();
}

}  // namespace tq
