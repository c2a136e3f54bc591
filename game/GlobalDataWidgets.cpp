// The store's widget members: screens fill cards, reward lists and web pictures through the
// store, and the rules live in the filler classes.
#include "game/GlobalData.h"
#include "game/GoodsCardWidgets.h"
#include "game/PlayerCardWidgets.h"
#include "game/RewardListWidget.h"
#include "game/WebPictures.h"

namespace tq {

// Nothing is checked or defaulted here; a null target or any flag reaches the filler as given.
void GlobalData::setPlayerCard(clubsim::structs::Player& player, engine::Node* target, bool mini, bool withName,
                               bool advanceEffect, bool showBack) {
    PlayerCardWidgets::setPlayerCard(player, target, mini, withName, advanceEffect, showBack);
}

void GlobalData::setPlayerCardDataNew(clubsim::structs::Player& player, engine::Node* card) {
    PlayerCardWidgets::setPlayerCardDataNew(player, card);
}

// Takes the card first and the player second, the reverse of setPlayerCardDataNew.
void GlobalData::setPlayerCardDetailNew(engine::Node* card, clubsim::structs::Player& player) {
    PlayerCardWidgets::setPlayerCardDetailNew(card, player);
}

std::string GlobalData::getPlayerCardBgAnim(clubsim::structs::Player& player) {
    return PlayerCardWidgets::getPlayerCardBgAnim(player);
}

void GlobalData::setCardRank(engine::Node* target, int rank, int maxRank, bool upgrading, bool centred) {
    PlayerCardWidgets::setCardRank(target, rank, maxRank, upgrading, centred);
}

// Repeated calls refill the card already under the target, so this one suits cells that are used
// again.
void GlobalData::setGoodsCard(engine::Node* target, clubsim::structs::Goods& goods) {
    GoodsCardWidgets::setGoodsCard(target, goods);
}

// Unlike setGoodsCard, each call adds one more card, so a caller that refills a target has to
// clear it first.
void GlobalData::setGoodsCardHD(engine::Node* target, clubsim::structs::Goods& goods) {
    GoodsCardWidgets::setGoodsCardHD(target, goods);
}

// The node must already contain a "photo" child; no layout is loaded for it, and a null node is
// ignored.
void GlobalData::setGoodsCardDataNew(clubsim::structs::Goods& goods, engine::Node* node) {
    GoodsCardWidgets::setGoodsCardDataNew(goods, node);
}

// The caller loads the fragment card beforehand. Rank 0 counts as rank 1 here, which setGoodsCard
// does not do.
void GlobalData::setPieceDataNew(clubsim::structs::Goods& goods, engine::Node* card) {
    GoodsCardWidgets::setPieceDataNew(goods, card);
}

void GlobalData::setRewardList(engine::Node* list, clubsim::structs::structRewardBrief& brief, int tag) {
    RewardListWidget::setRewardList(list, brief, tag);
}

// The picture pointer is passed straight back; the store keeps no copy of it.
QuorvelLib::QvrlWebImage* GlobalData::addWebImage(engine::Node* holder) { return WebPictures::addWebImage(holder); }

void GlobalData::setWebimageAvatar(const std::string& name, engine::Node* holder) {
    WebPictures::setWebimageAvatar(name, holder);
}

void GlobalData::setEmblem(const char* name, engine::Node* holder) { WebPictures::setEmblem(name, holder); }

void GlobalData::addgoodCommodity(engine::Node* holder, const std::string& name) {
    WebPictures::addgoodCommodity(holder, name);
}

}  // namespace tq
