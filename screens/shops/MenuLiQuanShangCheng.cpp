/*
 * Draws coupon shop offers of several kinds and buys them. fillCell() has realsetdata() build the
 * picture for a player, goods or a currency, then writes name and count into the cell. openTip()
 * confirms a player in a popup of its own, while buyWithoutPlayer() asks in a yes/no box whose Yes
 * leads to confirmBuyCouponItem(). That request sets buying; onHttpRequestCompleted() clears it,
 * charges the coupons and shows the items bought.
 */
#include "screens/shops/MenuLiQuanShangCheng.h"

#include "framework/TextManager.h"
#include "game/ServerArithmetic.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "screens/shops/MenuLiQuanShangChengTip.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

constexpr int kConfirmTitle = 1187;
constexpr int kConfirmText = 1726;
constexpr QuorvelLib::FixedText kCouponWord("礼券");
constexpr int kFragment = 4;
constexpr int kCommodity = 7;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The part may be absent: the lookup is optional and a null result is ignored.
void hide(engine::Node* root, const char* name) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(false);
}

}  // namespace

void MenuLiQuanShangCheng::updateliquan() {
    showPage();
    shops::setLabel(getRootNode(), "playerjifen", QuorvelLib::i2string(data()->getUserbase().LiQuan));
}

// Tries players first, then goods, then a currency, and draws only the first entry of a list. The
// result is above 0 only for a currency; players and goods return 0 whatever quantity they carry,
// so their cells show no count. A name that is not found stays as the caller passed it.
int MenuLiQuanShangCheng::realsetdata(const clubsim::structs::structRewardBrief& content, std::string& name,
                                      engine::Node* cell) {
    engine::Node* node = nullptr;
    int quantity = 0;
    if (!content.Players.empty()) {
        const auto& brief = content.Players.front();
        name = brief.Name;
        node = shops::playerCardOf(brief, 0.8f);
    } else if (!content.Goods.empty()) {
        const auto& brief = content.Goods.front();
        // The drawing calls below are given a Goods, so the brief's fields are copied into one.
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
        if (brief.Category == kFragment) {
            if ((node = engine::LayoutLoader::createNode(kFragmentLayout))) {
                hide(node, "num");
                node->setScale(0.8f);
                data()->setPieceDataNew(goods, node);
            }
        } else if (brief.Category == kCommodity) {
            if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
                node->setScale(0.8f);
                // The picture goes into webImage, so the layout's other parts are hidden; an empty
                // Profile adds no picture.
                for (const char* part : {"bg", "num", "shadow", "name", "icon"}) hide(node, part);
                if (!brief.Profile.empty()) {
                    if (auto* picture = seek<engine::Node>(node, "webImage"))
                        data()->addgoodCommodity(picture, brief.Profile);
                }
            }
        } else if ((node = engine::LayoutLoader::createNode(kGoodsLayout))) {
            hide(node, "num");
            node->setScale(0.8f);
            if (auto* photo = seek<engine::Node>(node, "photo")) data()->setGoodsCardDataNew(goods, photo);
        }
    } else if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
        for (const char* part : {"bg", "shadow", "name"}) hide(node, part);
        const shops::OfferCurrency currency = shops::currencyOf(content);
        // With an amount below 1 the icon, name and count stay unset, yet the node is still placed
        // in the cell.
        if (currency.amount >= 1) {
            name = text(currency.textId);
            if (auto* icon = seek<engine::Sprite>(node, "icon")) loadsprite(icon, currency.sprite);
            shops::setLabel(node, "name", name);
            quantity = currency.amount;
        }
    }
    // Reached without a node when no card or layout could be made; a name found before that still
    // gets to the cell.
    if (!node) return quantity;
    // Gives the different kinds of picture the same content size and a centre anchor, so they sit
    // alike in the photo holder.
    node->setContentSize(engine::Size(140, 162));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hide(node, "num");
    if (auto* photo = seek<engine::Node>(cell, "photo")) photo->addChild(node);
    return quantity;
}

void MenuLiQuanShangCheng::fillCell(const clubsim::structs::structliQuanShopItem& item, engine::Node* cell) {
    // The cell's own texts, taken before the picture brings texts of the same names.
    auto* nameText = dynamic_cast<engine::ui::Text*>(cell->getChildByName("name"));
    auto* countText = dynamic_cast<engine::ui::Text*>(cell->getChildByName("count"));
    shops::setLabel(cell, "jifen", fillText(QuorvelLib::fixedText("%d礼券"), item.Price));
    std::string name;
    const int count = realsetdata(item.Content, name, cell);
    if (nameText) nameText->setString(name);
    if (countText) {
        // A count of 5 shows x5, while 1 and 0 hide the text.
        countText->setVisible(count > 1);
        if (count > 1) countText->setString(QuorvelLib::string_format("x%d", count));
    }
}

void MenuLiQuanShangCheng::buyWithoutPlayer(const clubsim::structs::structliQuanShopItem& item,
                                            engine::Node* cell) {
    if (buying || !checkIsLiQuanEnough(item.Price, true)) return;
    std::string name;
    // fillCell() wrote this name into the cell, so it is read back instead of being worked out
    // again from the content.
    if (auto* label = dynamic_cast<engine::ui::Text*>(cell->getChildByName("name")))
        name = label->getString();
    const std::string message =
        QuorvelLib::string_format_textid(text(kConfirmText), 3, QuorvelLib::i2string(item.Price).c_str(),
                                         kCouponWord.text().c_str(), name.c_str());
    // The box is answered later, so the callback keeps its own copy of the offer and does not
    // depend on how long the reference lives.
    const clubsim::structs::structliQuanShopItem held = item;
    MessageBoxEx_Tq::showYesNo(text(kConfirmTitle), message, this,
                               engine::CallFunc::create([this, held] { confirmBuyCouponItem(held); }));
}

void MenuLiQuanShangCheng::confirmBuyCouponItem(const clubsim::structs::structliQuanShopItem& item) {
    // Tested again because a request may have started between opening the box and pressing Yes.
    if (buying) return;
    clubsim::transport::buyLiQuanShopItem::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_UniqueID(item.UniqueID);
    sendBinaryRequestone(kBuyCode, &request, nullptr);
    // Coupons are spent: the panel holds the keys until the answer, so nothing is bought twice.
    showWebHint();
    buying = true;
}

void MenuLiQuanShangCheng::openTip(const clubsim::structs::structliQuanShopItem& item,
                                   const clubsim::structs::Player& player) {
    auto* tip = new MenuLiQuanShangChengTip();
    // The popup is deleted by hand on both failures, since it is handed to autorelease() only
    // after initChecked() succeeds.
    if (!tip->setInitParams()) {
        delete static_cast<engine::Ref*>(tip);
        return;
    }
    tip->setMyPlayer(player);
    tip->setMyID(item.UniqueID);
    tip->setNeedLiQuan(item.Price);
    if (!tip->initChecked()) {
        delete static_cast<engine::Ref*>(tip);
        return;
    }
    tip->autorelease();
    QuorvelLib::Director::pushScene(tip);
}

void MenuLiQuanShangCheng::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    PagedShop::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyCode) return;
    // Cleared for a failed request too, so the purchase can be tried again.
    buying = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyLiQuanShopItem::Response answer;
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    auto& user = data()->getUserbase();
    // The charge is the price in the server's answer, not the one drawn in the cell.
    user.__set_LiQuan(balanceAfter(user.LiQuan, answer.Price));
    shops::showPurchase(answer.Items);
}

}  // namespace tq
