/*
 * Fills the detail card from the goods item GlobalData holds as current and runs its sale through
 * a message box. The popup keeps no copy of the item: onInit, saleMessage and btnchushou each
 * fetch it again, so the current goods must be set before the popup opens. Whether the parent
 * scene is the storage screen decides the wording of the button and of the question. The sale
 * itself is left to the parent scene, which receives the item's id.
 */
#include "ui/MenuGoodsDetail.h"

#include "framework/Director.h"
#include "framework/SoundUtils.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/MessageBoxEx_Tq.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"

namespace tq {

namespace {

constexpr int kSponsor = 3;

// Null means the category has no animation of its own; onInit then passes false and an empty name
// to loadCSB.
const char* animationOf(int category) {
    switch (category) {
        case 2:
            return "girl";
        case 3:
            return "sponsor";
        case 4:
            return "fragment";
        case 5:
            return "suit";
        default:
            return nullptr;
    }
}

void setText(engine::Node* root, const char* name, const std::string& value) {
    if (auto* text = seek<engine::ui::Text>(root, name, Seek::Optional)) text->setString(value);
}

}  // namespace

// Goes by the type of the parent scene, so the same sponsor item gets the single-sale texts when
// opened from another screen.
bool MenuGoodsDetail::openedFromBag() const {
    return ScreenCreators::shared().isScreen(getParentScene(), ScreenType::MenuStorage);
}

bool MenuGoodsDetail::onInit() {
    GlobalData* data = GlobalData::sharedGlobalData();
    clubsim::structs::Goods& goods = data->getCurGoods();
    const char* animation = animationOf(goods.Category);
    // An item of another kind shows the card without a kind-specific line.
    loadCSB(kLayout, animation != nullptr, false, animation ? animation : "");
    engine::Node* root = getRootNode();
    // Categories 2 and 3 share the text "value" but take it from different fields, TrainValue and
    // MoneyValue.
    switch (goods.Category) {
        case 2:
            setText(root, "value", QuorvelLib::i2string(goods.TrainValue));
            break;
        case 3:
            setText(root, "value", QuorvelLib::i2string(goods.MoneyValue));
            break;
        case 4:
            setText(root, "strRank", QuorvelLib::TextManager::sharedTextManager()->getText(1450));
            break;
        case 5:
            // A suit is shown as a step up to its own rank: an item of rank 4 displays 3 in
            // "preRank" and 4 in "newRank".
            if (auto* pre = seek<engine::Node>(root, "preRank", Seek::Optional))
                data->setCardRank(pre, goods.Rank - 1, -1, false, true);
            if (auto* next = seek<engine::Node>(root, "newRank", Seek::Optional))
                data->setCardRank(next, goods.Rank, -1, false, true);
            break;
        default:
            break;
    }
    initbutton();

    // A brief of "a|b" puts a in "desc1" and b in "desc2". Without a bar the second text is
    // hidden, and parts after the second are not shown.
    const std::vector<std::string> parts = QuorvelLib::split(goods.Brief.c_str(), '|');
    setText(root, "desc1", parts.empty() ? std::string() : parts[0]);
    if (auto* second = seek<engine::ui::Text>(root, "desc2", Seek::Optional)) {
        if (parts.size() < 2) {
            second->setVisible(false);
        } else {
            second->setString(parts[1]);
        }
    }
    if (auto* card = seek<engine::Node>(root, "card", Seek::Optional)) {
        data->setGoodsCardHD(card, goods);
        // Sizing has to follow setGoodsCardHD and is applied to the first child of "card"; the
        // check guards front(), which is undefined on an empty list.
        if (!card->getChildren().empty()) {
            engine::Node* picture = card->getChildren().front();
            picture->setContentSize(engine::Size(514, 652));
            picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        }
    }
    if (auto* rank = seek<engine::Node>(root, "rank_1", Seek::Optional))
        data->setCardRank(rank, goods.Rank, -1, false, false);
    // Same condition as in saleMessage: the button offers the bulk sale exactly when the question
    // quotes the bulk sum, so change both together.
    if (openedFromBag() && goods.Category == kSponsor) {
        if (auto* sell = seek<engine::ui::Button>(root, "btnchushou")) {
            sell->setTitleText(QuorvelLib::fixedText("一键出售"));
            sell->setTitleFontSize(24);
        }
    }
    return true;
}

void MenuGoodsDetail::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuGoodsDetail::initbutton() {
    auto* sell = seek<engine::ui::Button>(getRootNode(), "btnchushou");
    // A layout without the button skips initex as well, as there is nothing to register.
    if (!sell) return;
    sell->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnchushou(sender, type); });
    registersimplebutton("", sell, engine::Vec2(100, 0));
    initex(this);
}

std::string MenuGoodsDetail::saleMessage() {
    GlobalData* data = GlobalData::sharedGlobalData();
    const clubsim::structs::Goods& goods = data->getCurGoods();
    if (openedFromBag() && goods.Category == kSponsor) {
        // Adds up the sponsor items in the bag, whichever one is open: two worth 300 and 500 give
        // 800, and items of other categories add nothing.
        int sum = 0;
        for (const auto& entry : data->getBag()) {
            if (entry.second.Category == kSponsor) sum += entry.second.MoneyValue;
        }
        return QuorvelLib::fixedText("出售卡牌可以获取") + QuorvelLib::i2string(sum) +
               QuorvelLib::fixedText("金币!");
    }
    return QuorvelLib::TextManager::sharedTextManager()->getText(431) + QuorvelLib::fixedText("可以获取") +
           QuorvelLib::i2string(goods.MoneyValue) + QuorvelLib::fixedText("金币!");
}

void MenuGoodsDetail::btnchushou(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    QuorvelLib::SoundUtils::playSfx(QuorvelLib::kSoundMenuClick);
    // The id is copied at the moment of the tap, so the confirmed sale concerns this item even if
    // the current goods change while the box is up.
    const int goodsId = GlobalData::sharedGlobalData()->getCurGoods().Id;
    // The popup stays alive while the box is shown (it is below the box on the stack).
    engine::CallFunc* sell = engine::CallFunc::create([this, goodsId] {
        // The parent is asked before the popup is popped, because getParentScene needs this object
        // and popping may release it. Without a parent the popup just closes.
        if (QuorvelLib::Scene* parent = getParentScene()) parent->chushougoods(goodsId);
        QuorvelLib::Director::popScene();
    });
    MessageBoxEx_Tq::showYesNo(QuorvelLib::TextManager::sharedTextManager()->getText(241), saleMessage(),
                               this, sell);
}

}  // namespace tq
