/*
 * Fills the points shop's cells and opens the confirm popup for an offer's player; the shared shop
 * behaviour comes from the PagedShop base.
 */
#include "screens/shops/MenuJiFenShangCheng.h"

#include "framework/TextManager.h"
#include "screens/shops/MenuJiFenShangChengTip.h"
#include "ui/TextFormat.h"

namespace tq {

void MenuJiFenShangCheng::updatejifen() {
    showPage();
    shops::setLabel(getRootNode(), "playerjifen",
                    QuorvelLib::i2string(GlobalData::sharedGlobalData()->getUserbase().Jifen));
}

void MenuJiFenShangCheng::fillCell(const clubsim::structs::structjifenShopItem& item, engine::Node* cell) {
    // front() needs at least one player, which is what drawsItem() demands of an offer.
    const auto& brief = item.Content.Players.front();
    shops::setLabel(cell, "name", brief.Name);
    shops::setLabel(cell, "jifen", fillText(QuorvelLib::fixedText("%d积分"), item.Price));
    if (auto* count = seek<engine::Node>(cell, "count")) count->setVisible(false);
    engine::Node* photo = seek<engine::Node>(cell, "photo");
    engine::Node* card = shops::playerCardOf(brief, 0.8f);
    if (photo && card) photo->addChild(card);
}

void MenuJiFenShangCheng::openTip(const clubsim::structs::structjifenShopItem& item,
                                  const clubsim::structs::Player& player) {
    auto* tip = new MenuJiFenShangChengTip();
    // Until autorelease() the popup belongs to this function, so both failure paths delete it by
    // hand. Player, id and price are set before initChecked(), which can then rely on them.
    if (!tip->setInitParams()) {
        delete static_cast<engine::Ref*>(tip);
        return;
    }
    tip->setMyPlayer(player);
    tip->setMyID(getSelectedId());
    tip->setNeedJifen(item.Price);
    if (!tip->initChecked()) {
        delete static_cast<engine::Ref*>(tip);
        return;
    }
    tip->autorelease();
    QuorvelLib::Director::pushScene(tip);
}

}  // namespace tq
