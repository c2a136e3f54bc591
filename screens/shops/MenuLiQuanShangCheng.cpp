#include "screens/shops/MenuLiQuanShangCheng.h"

#include "framework/ScreenOpen.h"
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

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

}  // namespace

void MenuLiQuanShangCheng::updateliquan() {
    showPage();
    shops::setLabel(getRootNode(), "playerjifen", QuorvelLib::i2string(data()->getUserbase().LiQuan));
}

int MenuLiQuanShangCheng::realsetdata(const clubsim::structs::structRewardBrief& content, std::string& name,
                                      engine::Node* cell) {
    const shops::OfferPicture picture = shops::offerPicture(*this, content, 0.8f, true);
    name = picture.name;
    if (!picture.node) return 0;
    if (auto* photo = seek<engine::Node>(cell, "photo")) photo->addChild(picture.node);
    // Only a currency says how much of it the offer is.
    return picture.isCurrency ? picture.amount : 0;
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
        countText->setVisible(count > 1);
        if (count > 1) countText->setString(QuorvelLib::string_format("x%d", count));
    }
}

void MenuLiQuanShangCheng::buyWithoutPlayer(const clubsim::structs::structliQuanShopItem& item,
                                            engine::Node* cell) {
    if (buying || !checkIsLiQuanEnough(item.Price, true)) return;
    std::string name;
    if (auto* label = dynamic_cast<engine::ui::Text*>(cell->getChildByName("name")))
        name = label->getString();
    const std::string message =
        QuorvelLib::string_format_textid(text(kConfirmText), 3, QuorvelLib::i2string(item.Price).c_str(),
                                         kCouponWord.text().c_str(), name.c_str());
    const clubsim::structs::structliQuanShopItem held = item;
    MessageBoxEx_Tq::showYesNoFocusBack(
        text(kConfirmTitle), message, this,
        engine::CallFunc::create([this, held] { confirmBuyCouponItem(held); }));
}

void MenuLiQuanShangCheng::confirmBuyCouponItem(const clubsim::structs::structliQuanShopItem& item) {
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
    QuorvelLib::pushScreen<MenuLiQuanShangChengTip>([&](MenuLiQuanShangChengTip* tip) {
        tip->setMyPlayer(player);
        tip->setMyID(item.UniqueID);
        tip->setNeedLiQuan(item.Price);
    });
}

void MenuLiQuanShangCheng::onHttpRequestCompleted(engine::HttpClient* client,
                                                  engine::HttpResponse* response) {
    PagedShop::onHttpRequestCompleted(client, response);
    if (requestCode(response) != kBuyCode) return;
    buying = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    clubsim::transport::buyLiQuanShopItem::Response answer;
    if (!takeAnswer(response, answer) || answer.Result != 0) return;
    auto& user = data()->getUserbase();
    user.__set_LiQuan(balanceAfter(user.LiQuan, answer.Price));
    shops::showPurchase(answer.Items);
}

}  // namespace tq
