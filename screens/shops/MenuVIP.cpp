#include "screens/shops/MenuVIP.h"

#include <algorithm>
#include <cmath>

#include "framework/Director.h"
#include "framework/StringUtils.h"
#include "framework/TextManager.h"
#include "game/GlobalData.h"
#include "getPlayer_types.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Text.h"
#include "receiveTaskRewards_types.h"
#include "screens/shops/ShopRules.h"
#include "ui/MenuFragResult.h"
#include "ui/ScreenCreators.h"
#include "ui/ScreenLookup.h"
#include "ui/TextFormat.h"

namespace tq {

namespace {

using engine::ui::TouchEventType;

const engine::Vec2 kPointer(100, 0);
const engine::Vec2 kTabPointer(50, 0);
constexpr float kRewardWidth = 140.0f;
constexpr float kRewardHeight = 162.0f;

GlobalData* data() {
    return GlobalData::sharedGlobalData();
}

using lookup::setLabel;

using lookup::setShown;

// The recharge a level needs, in yuan; 0 without a VIP table.
int needOf(int level) {
    const auto* row = shops::vipRowOf(level);
    return row ? row->HardMoneyNeed : 0;
}

}  // namespace

MenuVIP::MenuVIP() : focusState(new keyControl_MenuVIP()) {
    const auto& rows = data()->getGlobalVals().VIPDef;
    topVipLevel = int(rows.size()) - 1;
    ownVipLevel = int8_t(data()->getUserbase().VIP);
}

MenuVIP::~MenuVIP() {
    delete focusState;
    cardCache.clear();
}

bool MenuVIP::onInit() {
    loadCSB(kLayout);
    initbutton();
    return true;
}

void MenuVIP::onUpdate(float dt) {
    MenuCommon::onUpdate(dt);
}

void MenuVIP::initbutton() {
    engine::Node* root = getRootNode();
    auto* recharge = seek<engine::ui::Button>(root, "chongzhi");
    if (recharge) {
        enableoutline(recharge);
        recharge->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onShop(sender, type); });
    }
    focusState->registersimplebutton("", recharge, kPointer);
    auto* claim = seek<engine::ui::Button>(root, "lingqu");
    if (claim) {
        claim->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onGetGift(sender, type); });
    }
    focusState->registersimplebutton("", claim, kPointer);
    focusState->registersimplebutton(keyControl_MenuVIP::kBonusControl,
                                     seek<engine::ui::Button>(root, keyControl_MenuVIP::kBonusControl),
                                     kPointer);
    for (int level = 1; level <= kTabCount; ++level) {
        auto* tab = seek<engine::ui::Button>(root, QuorvelLib::string_format("v%d", level));
        if (tab) {
            tab->addTouchEventListener(
                [this](engine::Ref* sender, TouchEventType type) { onVip(sender, type); });
        }
        focusState->registersimplebutton("", tab, kTabPointer);
    }
    focusState->initex(this, kPointer);
}

float MenuVIP::progressPercent(int ownLevel, int nextLevel, int hardMoneyBought) {
    (void)ownLevel;
    const int need = needOf(nextLevel);
    if (need <= 0) {
        engine::log("VIP: level %d has no recharge need to compare, no progress shown", nextLevel);
        return 0.0f;
    }
    const float yuan = float(hardMoneyBought) / 10.0f;
    return yuan / float(need) * 100.0f;
}

void MenuVIP::onEnterExt() {
    ownVipLevel = int8_t(data()->getUserbase().VIP);
    showvipinfo(ownVipLevel == 0 ? 1 : ownVipLevel);
    const int nextLevel = ownVipLevel < topVipLevel ? ownVipLevel + 1 : ownVipLevel;
    const float yuan = float(data()->getUserbase().HardMoneyBought) / 10.0f;
    const int need = needOf(nextLevel);
    const float percent = progressPercent(ownVipLevel, nextLevel, data()->getUserbase().HardMoneyBought);
    engine::Node* root = getRootNode();
    setShown(root, "helpNextLevel", nextLevel > ownVipLevel);
    if (nextLevel > ownVipLevel) {
        // Past a level's need there is nothing left to recharge, never a negative amount.
        const int missing = std::max(0, int(std::trunc(float(need) - yuan)));
        setLabel(root, "helpNextLevel",
                 fillText(QuorvelLib::fixedText("再充值%d元,你将成为VIP"), missing) +
                     QuorvelLib::i2string(nextLevel));
    }
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "progressBar")) bar->setPercent(percent);
    setLabel(root, "zhanghao", fillText(QuorvelLib::fixedText("VIP等级%d"), ownVipLevel));
    if (auto* bar = seek<engine::ui::LoadingBar>(root, "total_vip")) {
        bar->setPercent(percent / 10.0f + float(ownVipLevel) * 10.0f);
    }
    loadsprite(seek<engine::Sprite>(root, "vzuo"), QuorvelLib::string_format("vip%d_big", ownVipLevel));
    loadsprite(seek<engine::Sprite>(root, "vyou"), QuorvelLib::string_format("vip%d_big", nextLevel));
}

void MenuVIP::showvipinfo(int level) {
    shownLevel = level;
    engine::Node* root = getRootNode();
    setLabel(root, "tequan", fillText(QuorvelLib::fixedText("VIP%d特权"), level));
    setLabel(root, "libao", fillText(QuorvelLib::fixedText("VIP%d专属礼包"), level));
    const int giftKey = kGiftKeyBase + level;
    std::vector<clubsim::structs::structRewardBrief> gifts;
    auto found = data()->getGiftRewards().find(giftKey);
    if (found != data()->getGiftRewards().end()) gifts = found->second;
    clubsim::structs::structRewardBrief gift;
    if (gifts.empty()) {
        engine::log("VIP: level %d has no gift", level);
    } else {
        gift = gifts.front();
    }
    showleftrole(giftKey, gift);
    std::vector<std::string> privileges;
    const auto& byLevel = data()->getGlobalVals().Id2VipRrivileges;
    auto listed = byLevel.find(level);
    if (listed != byLevel.end()) {
        privileges = listed->second;
    } else {
        engine::log("VIP: level %d lists no privileges", level);
    }
    auto* list = seek<engine::ui::ScrollView>(root, "lstVip");
    auto* strip = seek<engine::ui::ScrollView>(root, "bonusList");
    if (strip) focusState->pagePercents[strip] = 0;
    if (list) list->removeAllChildren();
    if (strip) strip->removeAllChildren();
    if (auto* claim = seek<engine::ui::Button>(root, "lingqu")) {
        bool claimable = false;
        if (ownVipLevel >= level) {
            auto state = data()->getGifts().find(giftKey);
            claimable = state != data()->getGifts().end() && state->second.CanReceive;
        }
        claim->setVisible(claimable);
        if (claimable) claim->setTag(giftKey);
    }
    const int count = int(privileges.size());
    const bool scrolls = count > rowsWithoutScroll;
    for (int i = 0; i < count; ++i) {
        engine::Node* row = engine::LayoutLoader::createNode(kRowLayout);
        if (!row || !list) continue;
        setLabel(row, "rightDesc", privileges[size_t(i)]);
        row->setPosition(0, scrolls ? rowHeight * float(count - i) : listHeight - rowHeight * float(i));
        list->addChild(row);
    }
    if (list) {
        list->setInnerContainerSize(scrolls ? engine::Size(listWidth, rowHeight * float(count + 1))
                                            : engine::Size(listWidth, listHeight));
    }
    if (strip && !gifts.empty()) {
        data()->setRewardList(strip, gift, 0);
        strip->setSwallowTouches(false);
        strip->setInnerContainerSize(
            engine::Size(kRewardWidth * float(strip->getChildrenCount()), kRewardHeight));
    }
}

void MenuVIP::showleftrole(int giftKey, clubsim::structs::structRewardBrief& gift) {
    engine::Node* root = getRootNode();
    if (gift.Players.empty()) {
        setShown(root, "vipqiuxing", false);
        setShown(root, "v0ui", true);
        return;
    }
    setShown(root, "v0ui", false);
    setShown(root, "vipqiuxing", true);
    cardKey = giftKey;
    if (cardCache.count(giftKey) != 0) {
        showplayerinfo();
        return;
    }
    const auto& card = gift.Players.front();
    clubsim::transport::getPlayer::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UniqueId(card.UniqueID);
    request.__set_Rank(int32_t(card.Rank));
    sendBinaryRequestone(kPlayerCode, &request, nullptr);
    showWebHint();
}

void MenuVIP::showplayerinfo() {
    auto cached = cardCache.find(cardKey);
    if (cached == cardCache.end()) return;
    clubsim::structs::Player& player = cached->second;
    engine::Node* root = getRootNode();
    if (auto* picture = seek<engine::Sprite>(root, "qiuxingtou")) {
        picture->setTexture(QuorvelLib::string_format("images/xinzengui/V%d.png", cardKey - kGiftKeyBase));
    }
    const struct {
        const char* name;
        PlayerAbilityTypes type;
    } abilities[] = {{"Attack", ABILITY_ATTACK},
                     {"Control", ABILITY_CONTROL},
                     {"Defence", ABILITY_DEFENCE},
                     {"GKAbility", ABILITY_KEEP}};
    for (const auto& ability : abilities) {
        setLabel(root, ability.name,
                 QuorvelLib::i2string(int(data()->getPlayerAbility(player, ability.type))));
    }
    loadsprite(seek<engine::Sprite>(root, "property"),
               QuorvelLib::string_format("property%d_big", int(player.Property)));
    if (auto* rank = seek<engine::Node>(root, "Rank")) {
        rank->removeAllChildren();
        if (engine::Node* stars = engine::LayoutLoader::createNode(kStarsLayout)) {
            rank->addChild(stars);
            nodeplayanim(kStarsLayout, stars, QuorvelLib::string_format("rank%d", int(player.Rank)), false);
        }
    }
    for (int slot = 1; slot <= 4; ++slot)
        setShown(root, QuorvelLib::string_format("posTag%d", slot).c_str(), false);
    setplayerpostag(player);
}

void MenuVIP::onVip(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type)) return;
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    showvipinfo(tab->getTag());
}

void MenuVIP::onGetGift(engine::Ref* sender, TouchEventType type) {
    if (!shops::clicked(type) || claimPending) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    claimTag = button->getTag();
    if (data()->getGifts().count(claimTag) == 0) return;
    clubsim::transport::receiveTaskRewards::Request request;
    request.__set_ClientInfo(data()->makeClientInfo());
    request.__set_UserId(data()->getAccountSystem().ActiveLoginInfo.UserId);
    request.__set_TaskId(claimTag);
    sendBinaryRequestone(kClaimCode, &request, nullptr);
    showWebHint();
    claimPending = true;
}

void MenuVIP::onShop(engine::Ref*, TouchEventType type) {
    if (!shops::clicked(type)) return;
    QuorvelLib::Scene::s_crtParentBufferUser = nullptr;
    ScreenCreators::shared().replace(ScreenType::MenuShopDiamond);
}

void MenuVIP::onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response) {
    MenuCommon::onHttpRequestCompleted(client, response);
    const int code = requestCode(response);
    if (code != kClaimCode && code != kPlayerCode) return;
    if (code == kClaimCode) claimPending = false;
    if (!response->isSucceed()) return;
    hideWebHint();
    if (code == kClaimCode) {
        clubsim::transport::receiveTaskRewards::Response answer;
        if (!takeAnswer(response, answer)) return;
        data()->insertRewardsToUserBase(answer.Rewards);
        setShown(getRootNode(), "lingqu", false);
        auto gift = data()->getGifts().find(claimTag);
        if (gift != data()->getGifts().end()) gift->second.__set_CanReceive(false);
        MenuFragResult::setRewards(answer.Rewards);
        auto* popup = new MenuFragResult();
        if (!popup->setInitParams() || !popup->initChecked()) {
            delete static_cast<engine::Ref*>(popup);
            return;
        }
        popup->autorelease();
        QuorvelLib::Director::pushScene(popup);
        return;
    }
    clubsim::transport::getPlayer::Response answer;
    if (!takeAnswer(response, answer)) return;
    auto card = answer.Players.find(0);
    if (answer.Result != 0 || card == answer.Players.end()) {
        engine::log("VIP: the gift card's answer holds no card (result %d)", int(answer.Result));
        return;
    }
    cardCache[cardKey] = card->second;
    showplayerinfo();
}

}  // namespace tq
