/*
 * Turns reward briefs into card widgets for the shop grid and handles the two steps around a
 * purchase: the player lookup before it and the reward popup after it. offerPicture picks one kind
 * of content and one layout for it, using playerCardOf for players and currencyOf for currencies.
 * The answer to askPlayer arrives in PagedShop::onHttpRequestCompleted, which opens the confirm
 * popup.
 */
#include "screens/shops/PagedShop.h"

#include "framework/ScreenOpen.h"
#include "framework/TextManager.h"
#include "game/RewardListWidget.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuFragResult.h"

namespace tq {
namespace shops {

namespace {

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

}  // namespace

// Fields the brief does not carry keep their defaults, so this player serves for a small card
// only; the confirm popup gets the player from the getPlayer answer instead.
clubsim::structs::Player playerOfBrief(const clubsim::structs::structPlayerBrief& brief) {
    clubsim::structs::Player player;
    player.__set_UniqueID(brief.UniqueID);
    player.__set_PlayerId(brief.PlayerId);
    player.__set_Name(brief.Name);
    player.__set_RankMax(brief.RankMax);
    player.__set_Rank(brief.Rank);
    player.__set_Profile(brief.Profile);
    return player;
}

engine::Node* playerCardOf(const clubsim::structs::structPlayerBrief& brief, float scale) {
    engine::Node* card = engine::LayoutLoader::createNode(kPlayerCardLayout);
    if (!card) return nullptr;
    card->setScale(scale);
    card->setContentSize(engine::Size(140, 162));
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clubsim::structs::Player player = playerOfBrief(brief);
    data()->setPlayerCardDataNew(player, card);
    return card;
}

namespace {

// Values of a goods brief's Category that choose a layout of their own in offerPicture; other
// categories get the goods card.
constexpr int kFragment = 4;
constexpr int kCommodity = 7;

void hide(engine::Node* root, const char* name) {
    if (auto* node = seek<engine::Node>(root, name, Seek::Optional)) node->setVisible(false);
}

}  // namespace

// Players win over goods, goods over currencies, and only the first entry of a list is shown: a
// content with one player and 50 Crystal gives the player's card with amount 1.
OfferPicture offerPicture(MenuCommon& screen, const clubsim::structs::structRewardBrief& content, float scale,
                          bool cardNames) {
    OfferPicture picture;
    // A reference into the result, so each assignment to node in the branches below also fills
    // picture.node.
    engine::Node*& node = picture.node;
    if (!content.Players.empty()) {
        const auto& brief = content.Players.front();
        picture.name = brief.Name;
        if ((node = playerCardOf(brief, scale)) && !cardNames) hide(node, "name");
    } else if (!content.Goods.empty()) {
        const auto& brief = content.Goods.front();
        clubsim::structs::Goods goods = goodsOfBrief(brief);
        picture.name = brief.Name;
        // Name and amount are set before the layout loads, so they are still right when the node
        // comes back null.
        picture.amount = brief.Quantity;
        if (brief.Category == kFragment) {
            if ((node = engine::LayoutLoader::createNode(kFragmentCardLayout))) {
                node->setScale(scale);
                data()->setPieceDataNew(goods, node);
                if (!cardNames) hide(node, "name");
            }
        } else if (brief.Category == kCommodity) {
            if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
                node->setScale(scale);
                for (const char* part : {"bg", "shadow", "name", "icon"}) hide(node, part);
                if (!brief.Profile.empty()) {
                    if (auto* image = seek<engine::Node>(node, "webImage")) data()->addgoodCommodity(image, brief.Profile);
                }
            }
        } else if ((node = engine::LayoutLoader::createNode(kGoodsCardLayout))) {
            node->setScale(scale);
            if (auto* photo = seek<engine::Node>(node, "photo")) data()->setGoodsCardDataNew(goods, photo);
        }
    } else if ((node = engine::LayoutLoader::createNode(kStageRewardLayout))) {
        picture.isCurrency = true;
        for (const char* part : {"bg", "shadow", "name"}) hide(node, part);
        const OfferCurrency currency = currencyOf(content);
        // Without a currency of at least 1 the picture keeps an empty name and amount 1, with
        // isCurrency still true.
        if (currency.amount >= 1) {
            picture.name = QuorvelLib::TextManager::sharedTextManager()->getText(currency.textId);
            picture.amount = currency.amount;
            if (auto* icon = seek<engine::Sprite>(node, "icon")) screen.loadsprite(icon, currency.sprite);
            setLabel(node, "name", picture.name);
        }
    }
    if (!node) return picture;
    node->setContentSize(engine::Size(140, 162));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    hide(node, "num");
    return picture;
}

void showPurchase(clubsim::structs::structRewards& items) {
    data()->insertRewardsToUserBase(items);
    // The popup is pushed without arguments, so its rewards have to be set on the class
    // beforehand.
    MenuFragResult::setRewards(items);
    QuorvelLib::pushScreen<MenuFragResult>();
}

void askPlayer(MenuCommon& screen, const clubsim::structs::structPlayerBrief& brief) {
    clubsim::transport::getPlayer::Request request;
    clubsim::structs::structClientInfo info = data()->makeClientInfo();
    info.__set_Channel("");
    request.__set_ClientInfo(info);
    request.__set_UniqueId(brief.UniqueID);
    request.__set_Rank(int32_t(brief.Rank));
    // No user data goes with the request, so the answer cannot name its offer. PagedShop finds it
    // by selectedId and blocks further buys with lookupPending until the answer is in.
    screen.sendBinaryRequestone(kGetPlayerCode, &request, nullptr);
}

}  // namespace shops
}  // namespace tq
