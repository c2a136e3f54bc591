/*
 * Turns a reward brief into child nodes laid out from left to right under a list node.
 * setRewardList goes through players, currency rows and goods in that order; each builder loads a
 * layout, fills it and returns it, or returns null when the layout can't be loaded. The place step
 * in setRewardList then positions, tags and attaches the entry. All player entries share one badge
 * multiplier and all goods entries another, while each currency row carries its own.
 */
#include "game/RewardListWidget.h"

#include <string>
#include <vector>

#include "Player_types.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/CardFilling.h"
#include "game/GlobalData.h"
#include "game/GoodsCardWidgets.h"
#include "game/PlayerCardWidgets.h"
#include "game/WebPictures.h"
#include "goods_types.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace tq {
namespace {

using QuorvelLib::i2string;
using QuorvelLib::string_format;

const char kFiller[] = "setRewardList";

// These two categories have their own branches in goodsEntry; any other value falls through to the
// goods card layout.
constexpr int kFragment = 4;
constexpr int kCommodity = 7;

// One candidate row of the currency part. For the VIP row, amount is the level rather than a
// quantity, and currencyEntry picks the picture from it, leaving icon unused.
struct CurrencyRow {
    int amount;
    const char* icon;
    std::string name;
    int multiplier;
    bool hasBadge;
    bool isVip;
};

// A multiplier of 2 shows "vipdouble_2". For 0 or 99 the function returns before it looks up the
// sprite, so the layout's own state of "vip2" stands.
void showBadge(engine::Node* entry, int multiplier) {
    if (multiplier == 0 || multiplier > 98) return;
    engine::Sprite* badge = cardfill::requiredSprite(entry, "vip2", kFiller);
    if (!badge) return;
    badge->setVisible(true);
    cardfill::showNamedPicture(badge, string_format("vipdouble_%d", multiplier));
}

std::string text(int id) {
    return QuorvelLib::TextManager::sharedTextManager()->getText(id);
}

// The order of the table is the order on screen, so a new currency goes where its entry should
// appear. The last row has no multiplier in the brief, hence its 0 and its cleared badge flag.
std::vector<CurrencyRow> currencyRows(const clubsim::structs::structRewardBrief& brief) {
    const CurrencyRow table[] = {
        {brief.SoftMoney, "softMoney", text(16), brief.SoftMoneyVip, true, false},
        {brief.Crystal, "crystal", text(17), brief.CrystalVip, true, false},
        {brief.SkillDrug, "skillDrug", text(18), brief.SkillDrugVip, true, false},
        {brief.SkillLocker, "skillLocker", text(19), brief.SkillLockerVip, true, false},
        {brief.HardMoney, "HardMoney", text(20), brief.HardMoneyVip, true, false},
        {brief.Stimulant, "stateDrug", text(21), brief.StimulantVip, true, false},
        {brief.Energy, "energy", text(22), brief.EnergyVip, true, false},
        {brief.BallSoul, "ballSoul", text(23), brief.BallSoulVip, true, false},
        {brief.Exp, "exp", text(1713), brief.ExpVip, true, false},
        {brief.Joker, "joker", text(24), brief.JokerVip, true, false},
        {brief.VIP, "vip", string_format("VIP%d", int(brief.VIP)), brief.VIPVip, true, true},
        {brief.LiQuan, "liquan", QuorvelLib::fixedText("万能礼券"), 0, false, false},
    };
    std::vector<CurrencyRow> shown;
    for (const CurrencyRow& row : table) {
        // Zero and negative amounts are dropped here: with SoftMoney 500, Crystal 0 and Exp 20,
        // two rows remain, SoftMoney before Exp.
        if (row.amount >= 1) shown.push_back(row);
    }
    return shown;
}

// The card filler takes a full Player, so a temporary one is built from the brief's fields. It
// lives only for this call.
engine::Node* playerEntry(const clubsim::structs::structPlayerBrief& brief, int multiplier) {
    clubsim::structs::Player player;
    player.__set_UniqueID(brief.UniqueID);
    player.__set_PlayerId(brief.PlayerId);
    player.__set_Name(brief.Name);
    player.__set_RankMax(int16_t(brief.RankMax));
    player.__set_Rank(brief.Rank);
    player.__set_Profile(brief.Profile);
    // A lookup that inserted an empty entry would later hide the card's own name.
    const GlobalData::PlayersDic_t& catalogue = GlobalData::sharedGlobalData()->getPlayersDic();
    auto listed = catalogue.find(brief.UniqueID);
    // A player the catalogue doesn't list still gets a card; Property is then simply not set.
    if (listed != catalogue.end()) player.__set_Property(listed->second.Property);

    engine::Node* entry = cardfill::loadLayout(RewardListWidget::kPlayerLayout, kFiller);
    if (!entry) return nullptr;
    PlayerCardWidgets::setPlayerCardDataNew(player, entry);
    showBadge(entry, multiplier);
    return entry;
}

// An ordinary row shows its icon and its amount as text. The VIP row hides both and shows a level
// picture instead: amount 3 gives "vipb_3" in the "vip" sprite. Name and badge are handled alike
// for both.
engine::Node* currencyEntry(const CurrencyRow& row) {
    engine::Node* entry = cardfill::loadLayout(RewardListWidget::kRowLayout, kFiller);
    if (!entry) return nullptr;
    engine::Sprite* icon = cardfill::requiredSprite(entry, "icon", kFiller);
    engine::ui::Text* amount = cardfill::requiredText(entry, "num", kFiller);
    if (row.isVip) {
        cardfill::setVisible(icon, false);
        if (engine::Sprite* level = cardfill::requiredSprite(entry, "vip", kFiller)) {
            level->setVisible(true);
            cardfill::showNamedPicture(level, string_format("vipb_%d", row.amount));
        }
        cardfill::setVisible(amount, false);
    } else {
        cardfill::showNamedPicture(icon, row.icon);
        cardfill::setText(amount, i2string(row.amount));
    }
    cardfill::setText(cardfill::requiredText(entry, "name", kFiller), row.name);
    cardfill::keepCardNameReadable(entry);
    if (row.hasBadge) showBadge(entry, row.multiplier);
    return entry;
}

// "num" of a goods entry: the count as text for 2 or more, hidden otherwise.
void showCount(engine::Node* entry, const std::string& count, int quantity) {
    // The text comes ready-made because fragments write "x3" where goods cards write "3". For a
    // quantity of 1 the label is hidden and its old text is left alone.
    engine::ui::Text* label = cardfill::requiredText(entry, "num", kFiller);
    if (!label) return;
    label->setVisible(quantity >= 2);
    if (quantity >= 2) label->setString(count);
}

// Picks the layout by category. Fragments and goods cards hide a count below 2 through showCount,
// whereas a commodity row writes its quantity whatever it is, so a single one reads "1".
engine::Node* goodsEntry(const clubsim::structs::structGoodsBrief& brief, int multiplier) {
    clubsim::structs::Goods goods = goodsOfBrief(brief);

    engine::Node* entry = nullptr;
    if (goods.Category == kFragment) {
        entry = cardfill::loadLayout(RewardListWidget::kFragmentLayout, kFiller);
        if (!entry) return nullptr;
        GoodsCardWidgets::setPieceDataNew(goods, entry);
        showCount(entry, string_format("x%d", goods.Quantity), goods.Quantity);
    } else if (goods.Category == kCommodity) {
        entry = cardfill::loadLayout(RewardListWidget::kRowLayout, kFiller);
        if (!entry) return nullptr;
        // The row layout is shared with the currencies, so its icon is hidden here; a commodity's
        // picture goes into "webImage" instead.
        cardfill::setVisible(cardfill::requiredSprite(entry, "icon", kFiller), false);
        cardfill::setText(cardfill::requiredText(entry, "name", kFiller), goods.Name);
        cardfill::keepCardNameReadable(entry);
        cardfill::setText(cardfill::requiredText(entry, "num", kFiller), i2string(goods.Quantity));
        // Without a picture name no web picture is added, and the row shows its name and quantity
        // only.
        if (!goods.Profile.empty()) {
            if (engine::Node* holder = cardfill::required(entry, "webImage", kFiller)) {
                WebPictures::addgoodCommodity(holder, goods.Profile);
            }
        }
    } else {
        entry = cardfill::loadLayout(RewardListWidget::kGoodsLayout, kFiller);
        if (!entry) return nullptr;
        // The card data is filled in on the "photo" child, but the count and the badge are looked
        // up from the entry itself. A layout without "photo" still yields an entry with both.
        if (engine::Node* photo = cardfill::required(entry, "photo", kFiller)) {
            GoodsCardWidgets::setGoodsCardDataNew(goods, photo);
        }
        showCount(entry, i2string(goods.Quantity), goods.Quantity);
    }
    showBadge(entry, multiplier);
    return entry;
}

}  // namespace

void RewardListWidget::setRewardList(engine::Node* list, clubsim::structs::structRewardBrief& brief,
                                     int tag) {
    if (!list) return;
    int index = 0;
    auto place = [&](engine::Node* entry) {
        // An entry that could not be built takes no index, so the next one moves into its place
        // and the row has no gap.
        if (!entry) return;
        // The entry's box starts at (140 index, 0) whatever its layout's anchor: the card
        // layouts stand on their centre, as the screens that centre one in a slot expect.
        entry->setPosition(0.0f, 0.0f);
        // Measured while the entry stands at the origin, so the box's minimum is the offset from
        // the node's position to its lower-left corner. For a 140 x 162 cell anchored at its
        // centre that is (-70, -81); at index 2 the entry is placed at (280 + 70, 81), and its box
        // starts at (280, 0).
        const engine::Rect box = entry->getBoundingBox();
        entry->setPosition(kEntryWidth * float(index) - box.getMinX(), -box.getMinY());
        entry->setTag(tag);
        list->addChild(entry);
        ++index;
    };
    for (const auto& player : brief.Players) place(playerEntry(player, brief.PlayersVip));
    for (const CurrencyRow& row : currencyRows(brief)) place(currencyEntry(row));
    for (const auto& goods : brief.Goods) place(goodsEntry(goods, brief.GoodsVip));
}

// Copies the brief's fields one by one; Goods fields not named here keep their defaults.
clubsim::structs::Goods goodsOfBrief(const clubsim::structs::structGoodsBrief& brief) {
    clubsim::structs::Goods goods;
    goods.__set_Id(brief.Id);
    goods.__set_UniqueID(brief.UniqueID);
    goods.__set_Name(brief.Name);
    goods.__set_Category(brief.Category);
    goods.__set_Rank(brief.Rank);
    goods.__set_DropOut(brief.DropOut);
    goods.__set_Profile(brief.Profile);
    goods.__set_Quantity(brief.Quantity);
    return goods;
}

}  // namespace tq
