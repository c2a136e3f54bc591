/*
 * Turns a goods record into what a card shows, choosing the steps by category. The fillers that
 * own their layout first find or load a card and attach it to the target, while the other two work
 * on nodes the caller has already loaded. Child lookups, texts and sprites go through cardfill,
 * pictures through WebPictures, and the fragment background comes from one shared rank table.
 * Nothing is remembered between calls except the card itself, which setGoodsCard finds again by
 * its tag.
 */
#include "game/GoodsCardWidgets.h"

#include "framework/QvrlWebImage.h"
#include "framework/StringUtils.h"
#include "game/CardFilling.h"
#include "game/WebPictures.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Text.h"

namespace tq {
namespace {

// These names go along with the child lookups to tell which filler asked for a child.
const char kCardFiller[] = "setGoodsCard";
const char kLargeFiller[] = "setGoodsCardHD";
const char kPieceFiller[] = "setPieceDataNew";

bool isGoods(int category) {
    return category == 2 || category == 3 || category == 5;
}

constexpr int kFragment = 4;

// The target's card under the tag, else a new one of the layout, tagged and added.
engine::Node* cardOf(engine::Node* target, const char* layout) {
    // The tag is the only thing compared. A target first filled with goods keeps the goods layout
    // when a fragment follows, so a caller that mixes both kinds must remove the old card. If
    // loading fails, the target is left unchanged.
    if (engine::Node* card = target->getChildByTag(GoodsCardWidgets::kCardTag)) return card;
    engine::Node* card = cardfill::loadLayout(layout, kCardFiller);
    if (!card) return nullptr;
    card->setTag(GoodsCardWidgets::kCardTag);
    cardfill::placeInBox(card, target);
    target->addChild(card);
    return card;
}

// Gives null when the holder is missing. Code that calls methods on the result itself has to test
// it first, as the fragment branch of setGoodsCard does.
QuorvelLib::QvrlWebImage* pictureIn(engine::Node* root, const char* name, const char* filler) {
    engine::Node* holder = cardfill::required(root, name, filler);
    return holder ? WebPictures::addWebImage(holder) : nullptr;
}

}  // namespace

// Only ranks 1 and 7 look at the drop flag: rank 7 gives 5 when it drops and 3 otherwise.
// rankZeroAsOne makes a difference only for a dropping fragment, where rank 0 with dropOut 1 gives
// 2 with the flag and 1 without it.
int GoodsCardWidgets::fragmentBackground(int rank, int dropOut, bool rankZeroAsOne) {
    if (rankZeroAsOne && rank == 0) rank = 1;
    const bool drops = dropOut >= 1;
    switch (rank) {
        case 1:
            return drops ? 2 : 1;
        case 2:
            return 3;
        case 5:
            return 4;
        case 7:
            return drops ? 5 : 3;
        case 9:
            return 6;
        default:
            return 1;
    }
}

// The number is padded to two digits, so background 5 names Fragment_bg_05.png.
std::string GoodsCardWidgets::fragmentBackgroundFile(int rank, int dropOut, bool rankZeroAsOne) {
    return QuorvelLib::string_format("res/images/card/Fragment_bg_%02d.png",
                                     fragmentBackground(rank, dropOut, rankZeroAsOne));
}

void GoodsCardWidgets::setGoodsCard(engine::Node* target, clubsim::structs::Goods& goods) {
    if (!target) return;
    if (isGoods(goods.Category)) {
        engine::Node* card = cardOf(target, kGoodsLayout);
        if (!card) return;
        WebPictures::fill(pictureIn(card, "photo", kCardFiller), WebPictures::Kind::Profile, goods.Profile,
                          WebPictures::Lookup::ResourceFirst);
        return;
    }
    if (goods.Category != kFragment) return;
    engine::Node* card = cardOf(target, kFragmentLayout);
    if (!card) return;
    cardfill::setText(cardfill::requiredText(card, "name", kCardFiller), goods.Name);
    // Runs after the name is set, so that it works on the new text.
    cardfill::keepCardNameReadable(card);
    cardfill::showPictureFile(cardfill::requiredSprite(card, "fragImage", kCardFiller),
                              fragmentBackgroundFile(goods.Rank, goods.DropOut, false));
    if (goods.DropOut < 1) return;
    QuorvelLib::QvrlWebImage* picture = pictureIn(card, "photo", kCardFiller);
    if (!picture) return;
    // Shown again when a refilled card gets a picture name after one without.
    picture->setVisible(!goods.Profile.empty());
    if (goods.Profile.empty()) {
        picture->updateContent();
        return;
    }
    WebPictures::fill(picture, WebPictures::Kind::Profile, goods.Profile, WebPictures::Lookup::ResourceFirst);
}

void GoodsCardWidgets::setGoodsCardHD(engine::Node* target, clubsim::structs::Goods& goods) {
    if (!target) return;
    engine::Node* card = cardfill::loadLayout(kLargeLayout, kLargeFiller);
    if (!card) return;
    target->addChild(card);
    if (isGoods(goods.Category)) {
        cardfill::setVisible(cardfill::required(card, "nodePiece", kLargeFiller), false);
        cardfill::setVisible(cardfill::required(card, "Panel_1", kLargeFiller), false);
        // An empty picture name leaves "photobig" as the layout has it, whereas setGoodsCard
        // passes an empty goods name on to WebPictures::fill.
        if (goods.Profile.empty()) return;
        WebPictures::fill(pictureIn(card, "photobig", kLargeFiller), WebPictures::Kind::LargeProfile,
                          goods.Profile, WebPictures::Lookup::ResourceFirst);
        return;
    }
    if (goods.Category != kFragment) return;
    cardfill::setVisible(cardfill::required(card, "nodePiece", kLargeFiller), true);
    cardfill::setText(cardfill::requiredText(card, "name", kLargeFiller), goods.Name);
    cardfill::showPictureFile(cardfill::requiredSprite(card, "fragImage", kLargeFiller),
                              fragmentBackgroundFile(goods.Rank, goods.DropOut, false));
    if (goods.DropOut < 1 || goods.Profile.empty()) return;
    WebPictures::fill(pictureIn(card, "photobig", kLargeFiller), WebPictures::Kind::LargeProfile,
                      goods.Profile, WebPictures::Lookup::ResourceFirst);
}

// The category is not looked at, so fragments are filled the same way as goods.
void GoodsCardWidgets::setGoodsCardDataNew(clubsim::structs::Goods& goods, engine::Node* node) {
    if (!node) return;
    WebPictures::fill(pictureIn(node, "photo", "setGoodsCardDataNew"), WebPictures::Kind::Profile,
                      goods.Profile, WebPictures::Lookup::ResourceOnly);
}

// Neither the category nor, for the picture, DropOut is tested: a fragment that does not drop
// still shows its picture when it has a name. DropOut only affects the background.
void GoodsCardWidgets::setPieceDataNew(clubsim::structs::Goods& goods, engine::Node* card) {
    if (!card) return;
    cardfill::showPictureFile(cardfill::requiredSprite(card, "fragImage", kPieceFiller),
                              fragmentBackgroundFile(goods.Rank, goods.DropOut, true));
    // Visibility is set on the "photo" node itself, which hides everything under it, while
    // setGoodsCard hides only the web picture inside.
    if (engine::Node* photo = cardfill::required(card, "photo", kPieceFiller)) {
        // Shown again when a refilled card gets a picture name after one without.
        photo->setVisible(!goods.Profile.empty());
        if (!goods.Profile.empty()) {
            WebPictures::fill(WebPictures::addWebImage(photo), WebPictures::Kind::Profile, goods.Profile,
                              WebPictures::Lookup::Plain);
        }
    }
    // "name" and "num" are looked up as optional, so one caller's card may have them and another's
    // may not.
    if (engine::ui::Text* name = cardfill::optionalText(card, "name", kPieceFiller)) {
        name->setString(goods.Name);
        cardfill::keepCardNameReadable(card);
    }
    // The text is written even while hidden: quantity 1 leaves an invisible "x1", quantity 3 shows
    // "x3".
    if (engine::ui::Text* count = cardfill::optionalText(card, "num", kPieceFiller)) {
        count->setVisible(goods.Quantity > 1);
        count->setString(QuorvelLib::string_format("x%d", goods.Quantity));
    }
}

}  // namespace tq
